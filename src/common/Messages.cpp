/*
 * Sends every message box, input box and file or folder dialog through one replaceable service
 * held for the whole process. The free wrappers fill in the title and call whichever service
 * messages() returns. The Qt service builds a QMessageBox from the style bits and maps the button
 * that was clicked back to its classic answer.
 */
#include "common/Messages.h"

#include "common/DialogFit.h"
#include "common/FileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The service is created lazily, on the first messages() call.
std::unique_ptr<MessageService>& serviceSlot() {
    static std::unique_ptr<MessageService> service;
    return service;
}

// A box shown without a title of its own bears the application's title.
QString defaultTitle(const QString& title) {
    return title.isEmpty() ? QStringLiteral("Vesk+") : title;
}

} // namespace

MessageService& messages() {
    auto& slot = serviceSlot();
    // The slot is empty on first use or after setMessageService(nullptr), and then gets the Qt
    // service.
    if (!slot)
        slot = std::make_unique<QtMessageService>();
    return *slot;
}

void setMessageService(std::unique_ptr<MessageService> service) {
    // The previous service is destroyed here.
    serviceSlot() = std::move(service);
}

int MsgBox(const QString& text, int style, const QString& title) {
    return messages().msgBox(text, style, defaultTitle(title));
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    return messages().inputBox(prompt, defaultTitle(title), defaultText);
}

QString DialogoAbrirArchivo(const QString& title, const QString& filter,
                            const QString& initialName) {
    return messages().openFile(title, filter, initialName);
}

QString SeleccionarCarpeta(const QString& title, const QString& root) {
    return messages().selectFolder(title, root);
}

// textoError(5, "x") gives "Se ha producido el siguiente error:\r\n5, x".
QString textoError(long number, const QString& description) {
    return QStringLiteral("Se ha producido el siguiente error:\r\n") + QString::number(number) +
           QStringLiteral(", ") + description;
}

void MostrarError(const QString& title, long number, const QString& description) {
    MsgBox(textoError(number, description), MsgStyle::vbOKOnly, title);
}

int QtMessageService::msgBox(const QString& text, int style, const QString& title) {
    using namespace MsgStyle;
    QMessageBox box;
    // Callers of messages().msgBox that skip the wrapper still get a title.
    box.setWindowTitle(defaultTitle(title));
    box.setText(text);
    // Worked example: vbYesNo + vbQuestion + vbDefaultButton2 = 292. 292 & 0x70 = 32 gives the
    // Question icon, and 292 & 0x7 = 4 gives Sí and No.
    switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct Button {
        QString caption;
        int answer;
    };
    QList<Button> buttons;
    switch (style & 0x7) {
    case vbOKCancel: buttons = {{"Acceptar", MsgAnswer::vbOK}, {"Cancel·lar", MsgAnswer::vbCancel}}; break;
    case vbAbortRetryIgnore:
        buttons = {{"Abandonar", MsgAnswer::vbAbort}, {"Reintentar", MsgAnswer::vbRetry},
                   {"Ignorar", MsgAnswer::vbIgnore}};
        break;
    case vbYesNoCancel:
        buttons = {{"Sí", MsgAnswer::vbYes}, {"No", MsgAnswer::vbNo}, {"Cancel·lar", MsgAnswer::vbCancel}};
        break;
    case vbYesNo: buttons = {{"Sí", MsgAnswer::vbYes}, {"No", MsgAnswer::vbNo}}; break;
    case vbRetryCancel: buttons = {{"Reintentar", MsgAnswer::vbRetry}, {"Cancel·lar", MsgAnswer::vbCancel}}; break;
    default: buttons = {{"Acceptar", MsgAnswer::vbOK}}; break;
    }
    // With both flags set (768), button 3 wins. An index past the last button, as in button 3 of a
    // two-button box, leaves the default to Qt.
    const int defaultIndex = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    QList<QPushButton*> pushButtons;
    // Every button has the same role, so the buttons keep the order in which they were added. The
    // answer comes from the index, not from the role.
    for (const Button& b : buttons)
        pushButtons << box.addButton(b.caption, QMessageBox::ActionRole);
    if (defaultIndex < pushButtons.size())
        box.setDefaultButton(pushButtons[defaultIndex]);
    // Escape and the close box answer Cancel·lar where the box has it, OK
    // where OK is its only button; any other box takes neither.
    for (qsizetype i = 0; i < buttons.size(); ++i)
        if (buttons[i].answer == MsgAnswer::vbCancel)
            box.setEscapeButton(pushButtons[i]);
    // The box fixes its own size, as wide as its text needs.
    DialogFit::apply(&box, DialogFit::Size::Free);
    box.exec();
    // clickedButton is null when no button was clicked, and indexOf then gives -1.
    const qsizetype clicked = pushButtons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    if (clicked < 0) // closed with Escape: the cancelling answer
        return buttons.size() == 1 ? MsgAnswer::vbOK : buttons.last().answer;
    return buttons[clicked].answer;
}

QString QtMessageService::inputBox(const QString& prompt, const QString& title,
                                   const QString& defaultText) {
    QInputDialog box;
    box.setWindowTitle(defaultTitle(title));
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    DialogFit::apply(&box, DialogFit::Size::Fixed);
    // A cancelled box and an accepted empty text both return an empty string.
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

QString QtMessageService::openFile(const QString& title, const QString& filter,
                                   const QString& initialName) {
    // Returns whatever the dialog built by FileDialogs::openFile gives when run.
    return FileDialogs::run(*FileDialogs::openFile(title, filter, initialName));
}

QString QtMessageService::selectFolder(const QString& title, const QString& root) {
    return FileDialogs::run(*FileDialogs::folder(title, root));
}
