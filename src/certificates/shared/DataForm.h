#pragma once

#include "certificates/shared/ControlBinding.h"
#include "certificates/shared/MainWindowLock.h"
#include "database/Db.h"

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class ScreenFit;
struct CertificateType;

// The base of every certificate data form. It carries the steps the types
// share and asks the type only for what is its own:
//  - opening: the opener sets Accion (and NumProyecto, EsNova for a stored
//    project) and shows the form through the window registry;
//  - loading (load()): the main window disabled, the type's lists, the
//    company snapshot, the type's reset, then a new project (date, defaults,
//    next number) or the stored one loaded and shown through the control
//    bindings;
//  - "Cancel·lar": asks, then closes without saving; the title bar's close
//    box does the same, without asking when nothing was changed;
//  - "Acceptar": the type's checks in order (the first failure stops with its
//    "Falta..." box), then every number box in tab order (a text its member
//    cannot take stops with "El valor de ... no és un número vàlid."), the
//    save question, the controls copied back into the record through the
//    bindings, the type's save under the number shown (a new project's number
//    is taken again as it is saved, and the user told when it changed); a
//    failed save keeps the form open with the input;
//  - the main window is enabled again on every way out.
// The record routines (reset, load, save) and the numbering come from the
// type's description (CertificateType).
class DataForm : public QWidget {
    Q_OBJECT
public:
    // What differs between the types' forms.
    struct Options {
        // "Vol guardar el Projecte Actual?" before the save.
        bool askSave = true;
        // Shown after a save that succeeded (empty: none).
        QString savedMessage;
        // The company snapshot is taken on loading.
        bool companySnapshot = true;
        // The question of Cancel·lar (empty: the common one).
        QString closeQuestion;
    };

    ~DataForm() override;

    // The number the form saves under (the text of lbNum).
    std::int32_t projectNumber() const;
    QLabel* numberLabel() const { return m_lbNum; }
    QLineEdit* dateBox() const { return m_txtData; }

public slots:
    void acceptar();
    void cancelar();

protected:
    DataForm(int tipo, const QString& objectName, const QString& caption, const Options& options);
    DataForm(int tipo, const QString& objectName, const QString& caption);

    // Runs the loading; the type calls it at the end of its constructor.
    void load();

    // The type's description.
    const CertificateType& type() const { return *m_type; }

    // The controls, bound to the record members in tab order. The bindings'
    // widgets, then Acceptar and Cancel·lar (unless a binding places them),
    // make the tab chain.
    void bind(const ControlBinding& binding);
    void bind(const QList<ControlBinding>& bindings);
    // The checks of "Acceptar", in order: a rule whose condition does not
    // hold shows its "Falta..." text (a critical "Error" box) and stops;
    // a custom check shows its own message.
    void require(std::function<bool()> holds, const QString& message);
    void check(std::function<bool()> custom);

    // Record -> controls and back, through the bindings.
    void fillControls();
    void copyControls();

    // What each type may give.
    virtual void fillLists() {}
    virtual void prepareNew() {}
    // After the stored project is shown (notes, computed labels).
    virtual void afterFill() {}
    // After the controls are copied back (look-ups, computed members).
    virtual void afterCopy() {}
    // The record routines; by default the description's.
    virtual void resetRecord();
    virtual void openStored(std::int32_t numProyecto);
    virtual bool checkAndCopy();
    virtual bool saveRecord(std::int32_t& numProyecto);

    // A failed check: the critical "Error" box with the text; returns false.
    static bool fail(const QString& text);

    // Failures of a step that goes on; shown once, titled with the caption,
    // by reportFailures().
    void noteFailure(const Db::Error& error);
    void reportFailures();

    QPushButton* acceptButton() const { return m_cmdAcceptar; }
    QPushButton* cancelButton() const { return m_cmdCancelar; }

    void closeEvent(QCloseEvent* event) override;

private:
    struct Check {
        std::function<bool()> holds;
        QString message; // empty: the check shows its own
    };

    bool runChecks();
    bool numbersHeld();
    // Saves a new numbered project under the next free number; false when
    // nothing was saved (the failure was shown).
    bool saveNew();
    // The number a new project shows: the next one, the forecast key, or 0.
    std::int32_t newNumber() const;
    // Tells the user that a new project was saved under another number than
    // the one it showed.
    void tellNumberChanged(std::int32_t shown, std::int32_t saved) const;
    bool askClose();
    void applyTabOrder();
    void finish();
    void holdPageInScrollArea();
    // Fixes the form's size to its page's and ending row's, within the
    // screen's room.
    void fitPage();
    // What the user can change, as text: compared with the state at loading
    // to tell whether closing would lose anything.
    QStringList entries() const;

    const CertificateType* m_type;
    Options m_options;
    std::unique_ptr<MainWindowLock> m_lock;
    QLabel* m_lbNum;
    QLineEdit* m_txtData;
    QPushButton* m_cmdAcceptar;
    QPushButton* m_cmdCancelar;
    ScreenFit* m_fit = nullptr;
    QList<ControlBinding> m_bindings;
    QList<Check> m_checks;
    Db::Error m_failure;
    QStringList m_loaded;
    bool m_closing = false;
    bool m_new = false; // opened to create a project
};
