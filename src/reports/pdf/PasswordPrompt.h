#pragma once

#include <QString>

#include <functional>

// Asks for the password of a certificate's key, hidden as it is typed. Tests
// install a provider that answers instead of the dialog.
class PasswordPrompt {
public:
    // The password typed, or an empty text when cancelled.
    static QString ask(const QString& certificate);

    using Provider = std::function<QString(const QString& certificate)>;
    // nullptr restores the dialog.
    static void setProvider(Provider provider);
};
