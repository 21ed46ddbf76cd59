#pragma once

#include "certificates/shared/MainWindowLock.h"
#include "database/Db.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

// The base of every certificate data form. It carries the steps the types
// share and asks the type only for what is its own:
//  - opening: the opener sets Accion (and NumProyecto, EsNova for a stored
//    project) and shows the form through the window registry;
//  - loading (load()): no close box, the main window disabled, the type's
//    lists, the company snapshot, the type's reset, then a new project (date,
//    defaults, next number) or the stored one loaded and shown;
//  - "Cancel·lar": asks, then closes without saving;
//  - "Acceptar": the type's checks in order (each copying into the record,
//    the first failure stops with its "Falta..." box), the save question, the
//    type's save under the number shown; a failed save keeps the form open
//    with the input;
//  - the main window is enabled again on every way out.
class DataForm : public QWidget {
    Q_OBJECT
public:
    ~DataForm() override;

    // The number the form saves under (the text of lbNum).
    std::int32_t projectNumber() const;
    QLabel* numberLabel() const { return m_lbNum; }
    QLineEdit* dateBox() const { return m_txtData; }

public slots:
    void acceptar();
    void cancelar();

protected:
    DataForm(const QString& objectName, const QString& caption);

    // Runs the loading; the type calls it at the end of its constructor.
    void load();

    // What each type gives.
    virtual void fillLists() = 0;
    virtual void resetRecord() = 0;
    virtual QString numberTable() const = 0;
    virtual void prepareNew() {}
    virtual void openStored(std::int32_t numProyecto) = 0;
    virtual bool checkAndCopy() = 0;
    virtual bool saveRecord(std::int32_t numProyecto) = 0;

    // The company snapshot taken on loading; a type may skip it.
    virtual void takeCompanySnapshot();

    // A failed check: the critical "Error" box with the text; returns false.
    static bool fail(const QString& text);

    // Failures of a step that goes on; shown once, titled with the caption,
    // by reportFailures().
    void noteFailure(const Db::Error& error);
    void reportFailures();

    QPushButton* acceptButton() const { return m_cmdAcceptar; }
    QPushButton* cancelButton() const { return m_cmdCancelar; }

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void finish();
    void holdPageInScrollArea();

    std::unique_ptr<MainWindowLock> m_lock;
    QLabel* m_lbNum;
    QLineEdit* m_txtData;
    QPushButton* m_cmdAcceptar;
    QPushButton* m_cmdCancelar;
    Db::Error m_failure;
    bool m_closing = false;
    bool m_placed = false;
};
