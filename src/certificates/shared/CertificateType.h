#pragma once

#include "certificates/shared/RecordTable.h"
#include "reports/ReportSheet.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

// Everything the rest of the program knows about one certificate type, written
// once in the type's own folder and registered by one line in
// certificates/CertificateTypeList.cpp. The project list, opening, delete,
// view, copies, batches, the type chooser, the technician chooser and the
// customer window read these descriptions instead of switching on the type.
struct CertificateType {
    // The stored variant of a project, read before a form or a sheet of it is
    // touched (see LeerVarianteProyecto).
    enum class Variant {
        None,          // nothing to read
        Nova,          // EsNova: Campo1 of the first table is "nova"
        Receptora5,    // EsReceptora5: Campo1 of the first table is "Receptora5"
        NotReceptora5, // EsReceptora5 is cleared (the common inspection)
        TipoRevision,  // TipoRevision: column Tipo of the first table
    };
    // The columns the project list shows.
    enum class ListColumns { Standard, Vehicle, Anomaly };

    // One sheet of a project: its report window and the variant it is given.
    struct SheetRef {
        QString window;
        QString variante;
    };
    // What chooses a project's sheets.
    struct SheetFlags {
        bool esNova = false;
        bool esReceptora5 = false;
    };

    int tipo = 0;
    QString name; // "Individual": names CrearCopias<name> and the like

    // Storage. The first table carries the list, the numbering and the marks;
    // a delete empties deleteTables in order.
    QString firstTable;
    QStringList deleteTables;
    QString keyColumn = QStringLiteral("IdProyecto");
    // Numbered by MAX(key) + 1 of the first table, or keyed by the database
    // (the form shows 0 until the first save gives the number).
    bool databaseKey = false;
    // A database-keyed type whose new form shows the forecast MAX(key) + 1
    // instead of 0; the save still takes the database's key.
    bool forecastKey = false;
    // Types 12 and 14 share VehiclesEsbarjo and are told apart by EsCertGLP.
    std::optional<bool> esCertGLP;
    Variant variant = Variant::None;

    // The record routines: InicializarVariables<T>, CargarProyecto<T>,
    // GrabarProyecto<T>. Load and save report their own failures and return
    // whether they succeeded; save may give the key a database-keyed row got.
    std::function<void()> reset;
    std::function<bool(std::int32_t numProyecto)> load;
    std::function<bool(std::int32_t& numProyecto)> save;
    // The tables the routines work on, as bindings (the round-trip test of
    // every registered type reads them).
    std::function<const RecordBinding&()> bindings;
    // The save used by copies, when it is not `save`.
    std::function<bool(std::int32_t& numProyecto)> copySave;

    // Windows. `form` creates and shows the data form (nullptr: the type has
    // none yet). `formType` names the registered form a project opens in
    // (a receiving inspection above 5 bar opens the common inspection's).
    std::function<QWidget*()> form;
    std::function<int()> formType;
    std::function<QString()> formName; // objectName of that form
    // Every registered form a project of the type may open in.
    QList<int> formTypes;
    // The technician chooser opens beside a new certificate's form, and
    // beside a stored one opened for modification.
    bool technicianOnCreate = true;
    bool technicianOnModify = true;
    // Before a new certificate's form opens (clears or asks the variant);
    // false cancels the creation.
    std::function<bool()> beforeCreate;
    // The caption a form gets when it opens, from the caption it has.
    std::function<QString(const QString&)> createCaption;
    std::function<QString(const QString&)> modifyCaption;
    // The holder label of the new-building types.
    bool newBuildingHolder = false;

    // The type chooser and the project list. A type without the shared
    // project list (the sketches) names a list window of its own.
    bool projectList = true;
    // The name of the type's own list window, which the project list's floor
    // registers (projects/ProjectRegistrations); empty for none.
    QString listWindow;
    // Copy mode adds the operation's tag alone to the list's caption (the
    // vehicle certificates); the copy list of every other type keeps its
    // caption.
    bool copyCaptionTag = false;
    QString chooserButton;
    QString chooserCaption;
    QString listWords; // appended to the list's caption before the operation
    ListColumns columns = ListColumns::Standard;
    QString deleteQuestion; // followed by the project number

    // The customer window refuses to delete a customer named in this column
    // of the first table (empty: the type adds no check). It looks in the
    // types by customerCheckOrder, lowest first, then by type, and names the
    // first that uses the customer.
    QString customerColumn;
    QString customerInUse;
    int customerCheckOrder = 99;

    // Sheets: the report windows the type owns, and which of them a project
    // has, in order.
    QList<SheetDef> reportWindows;
    std::function<QList<SheetRef>(const SheetFlags&)> sheets;
    // Run before a stored project's sheets are printed or exported (the
    // sketch's picture): false leaves the project out, named with `why`.
    std::function<bool(std::int32_t n, QString* why)> sheetCheck;
    // The question of a batch print's copies (empty: the common one).
    QString printCopiesQuestion;
    // The responsible-person declaration reads this query (empty: the type
    // has no declaration).
    QString declarationQuery;
    // The signed batch: folder prefix and the merged file's suffix (empty:
    // the type is not signed in batch).
    QString signedPrefix;
    QString signedMergedSuffix;

    // The form a project of this type opens in, with the flags as they are.
    int openFormType() const { return formType ? formType() : tipo; }
    QList<int> allFormTypes() const { return formTypes.isEmpty() ? QList<int>{tipo} : formTypes; }
    QString openFormName() const { return formName ? formName() : QString(); }
    bool hasDeclaration() const { return !declarationQuery.isEmpty(); }
    bool hasCopies() const { return reset && load && (copySave || save); }
};

namespace CertificateTypes {

// Adds or replaces the description of a type.
void add(CertificateType type);
// The description of a type; nullptr for an unknown one.
const CertificateType* find(int tipo);
// Every registered type, in type order.
QList<const CertificateType*> all();

// The title of the copies' error box and the like: prefix + name.
QString routineName(const CertificateType& type, const QString& prefix);

} // namespace CertificateTypes

// Calls each type's register function once; every reader of the
// descriptions calls it first (certificates/CertificateTypeList.cpp).
void registerCertificateTypes();
