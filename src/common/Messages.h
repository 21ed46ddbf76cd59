#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// Message-box styles and answers with the classic numeric values, so a style
// reads as the sum of its parts (vbYesNo + vbQuestion + vbDefaultButton2).
namespace MsgStyle {
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;
} // namespace MsgStyle

namespace MsgAnswer {
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;
} // namespace MsgAnswer

// Every message box, input box and file or folder dialog of the program goes
// through this interface. The program uses the Qt dialogs; tests install a
// scripted stand-in that answers and records what was asked.
class MessageService {
public:
    virtual ~MessageService() = default;

    virtual int msgBox(const QString& text, int style, const QString& title) = 0;
    // The text typed, or an empty text when cancelled.
    virtual QString inputBox(const QString& prompt, const QString& title,
                             const QString& defaultText) = 0;
    // Full path of the file chosen, or "" when cancelled. The filter is a Qt
    // name filter ("Imatges (*.bmp *.jpg)").
    virtual QString openFile(const QString& title, const QString& filter,
                             const QString& initialName) = 0;
    // Path of the folder chosen, or "" when cancelled.
    virtual QString selectFolder(const QString& title, const QString& root) = 0;
};

// The service in use; the Qt one unless a test installed another.
MessageService& messages();
// Installs a service (tests); nullptr restores the Qt one.
void setMessageService(std::unique_ptr<MessageService> service);

// Convenience wrappers with the classic names.
int MsgBox(const QString& text, int style = MsgStyle::vbOKOnly, const QString& title = QString());
QString InputBox(const QString& prompt, const QString& title = QString(),
                 const QString& defaultText = QString());
QString DialogoAbrirArchivo(const QString& title, const QString& filter,
                            const QString& initialName = QString());
QString SeleccionarCarpeta(const QString& title, const QString& root = QString());

// The standard error box: "Se ha producido el siguiente error:", a line break,
// the number, ", " and the description; OK button only; titled as given.
void MostrarError(const QString& title, long number, const QString& description);
QString textoError(long number, const QString& description);

// The Qt implementation.
class QtMessageService : public MessageService {
public:
    int msgBox(const QString& text, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    QString openFile(const QString& title, const QString& filter,
                     const QString& initialName) override;
    QString selectFolder(const QString& title, const QString& root) override;
};
