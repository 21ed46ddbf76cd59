/*
 * Asks for the password of a certificate's key through the provider, when one is set, and
 * otherwise through a password dialog over the active window.
 */
#include "reports/pdf/PasswordPrompt.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

namespace {
// A function-local static is built on first use, whatever order the statics are built in.
PasswordPrompt::Provider& provider() {
    static PasswordPrompt::Provider instance;
    return instance;
}
} // namespace

QString PasswordPrompt::ask(const QString& certificate) {
    if (provider())
        return provider()(certificate);
    bool ok = false;
    const QString text = QInputDialog::getText(
        QApplication::activeWindow(), QStringLiteral("Contrasenya"),
        QStringLiteral("Contrasenya del certificat ") + certificate + QStringLiteral(":"),
        QLineEdit::Password, QString(), &ok);
    // A cancelled dialog and an empty answer both give an empty text.
    return ok ? text : QString();
}

void PasswordPrompt::setProvider(Provider provider_) {
    provider() = std::move(provider_);
}
