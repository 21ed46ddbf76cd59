#pragma once

#include <QList>
#include <QString>

#include <functional>

class ClickingUser;
class QWidget;

// What a user does to make one certificate of each type from its data form:
// the chooser's button, the questions before the form, the technician, the
// boxes filled in so that Acceptar stores it.
struct CertificateForm {
    int tipo = 0;
    QString name;          // the test row
    QString chooserButton; // the type chooser's button
    QString menuPrefix;    // the menu items are this followed by Cre, Imp, ...
    QString form;          // the data form's object name
    bool technician = true;
    // A question before the form opens, with its answer (the receiving
    // inspection's pressure).
    QString firstQuestion;
    QString firstAnswer;
    // Fills the form; questions that come on the way are answered by `user`.
    // False when something a user needs is not there.
    std::function<bool(QWidget* form, ClickingUser& user)> fill;
    // What Acceptar asks or says when the form is complete, and its answer.
    QString saveMessage = QStringLiteral("Vol guardar el Projecte Actual?");
    QString saveAnswer = QStringLiteral("Sí");
    // The view ends with "Fi de la visualització" (not the sketches').
    bool viewEndMessage = true;
    // The batch PDF asks for the declaration.
    bool declaration = false;
};

// Every type that a menu and the type chooser create, in the chooser's order.
const QList<CertificateForm>& certificateForms();
const CertificateForm* certificateForm(int tipo);

// The number under which the last project of the type was stored.
int lastProject(int tipo);
// How many rows a table holds (-1 when it cannot be read).
int rowCount(const QString& table);
