/*
 * Brings an existing database up to the current schema in sixteen ordered steps, which
 * ActualizarEsquema runs inside one transaction with foreign keys off. Most steps build
 * SchemaBatch values, each a table and a column followed by a chain of create, add, alter, drop,
 * index, key and row work, and run them with runAll. The vehicle steps use runReporting instead,
 * so a failed batch is shown to the user with its own message. Row work is a function that
 * receives the error slot and returns whether it succeeded; here it seeds reference tables, copies
 * second sheets and links customers. Later steps change tables that earlier ones create, so the
 * order of the step list is fixed.
 */
#include "database/Schema.h"

#include "common/Messages.h"
#include "common/ProgramFolder.h"
#include "database/Connection.h"
#include "database/ForeignKeysOff.h"
#include "database/SchemaBatch.h"
#include "database/SearchColumns.h"
#include "database/SeedFile.h"
#include "database/Simultaneidad.h"
#include "database/TableRebuild.h"

#include <algorithm>
#include <vector>

// Column types are written in the words the schema has always used; the batch
// maps them to SQLite (text, integer or real affinity, keys and defaults).
namespace {

// The number in each name is the length written in its type: T50 is "TEXT(50) WITH COMPRESSION",
// and T4 is "TEXT(4) WITH COMPRESSION".
const QString T4 = QStringLiteral("TEXT(4) WITH COMPRESSION");
const QString T5 = QStringLiteral("TEXT(5) WITH COMPRESSION");
const QString T10 = QStringLiteral("TEXT(10) WITH COMPRESSION");
const QString T20 = QStringLiteral("TEXT(20) WITH COMPRESSION");
const QString T30 = QStringLiteral("TEXT(30) WITH COMPRESSION");
const QString T50 = QStringLiteral("TEXT(50) WITH COMPRESSION");
const QString T100 = QStringLiteral("TEXT(100) WITH COMPRESSION");
const QString T150 = QStringLiteral("TEXT(150) WITH COMPRESSION");
const QString T200 = QStringLiteral("TEXT(200) WITH COMPRESSION");
const QString T255 = QStringLiteral("TEXT(255) WITH COMPRESSION");
const QString LOGICAL = QStringLiteral("LOGICAL");
// The type of the IdProyecto column in every project table created here. copySecondSheets relies
// on that key when INSERT OR IGNORE skips a project that already has its row.
const QString KEY = QStringLiteral("LONG PRIMARY KEY UNIQUE DEFAULT 0");
const QString LONG0 = QStringLiteral("LONG DEFAULT 0");
const QString SHORT0 = QStringLiteral("SHORT DEFAULT 0");
const QString INT0 = QStringLiteral("INT DEFAULT 0");
const QString DOUBLE0 = QStringLiteral("DOUBLE DEFAULT 0");

// This is the same name as the default key column of ObtenerNumProyecto, so the numbering can be
// called on these tables without naming the column.
const QString kIdProyecto = QStringLiteral("IdProyecto");

// Splits on single spaces and drops empty parts; for example "Via Num" gives {"Via", "Num"}. Each
// multi-line literal below ends its pieces with a space: without it two names would fuse where the
// literals meet, as "NumEmpresa" and "EscaleraEmpresa" would.
QStringList names(const char* list) {
    return QString::fromUtf8(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Fourteen company columns. Together with the key, the date, the five technician columns and the
// two holder columns they make the first 23 columns of every snapshot head.
const QStringList kCompany = names(
    "NombreEmpresa NifEmpresa ReicEmpresa CategoriaEmpresa ViaEmpresa DireccionEmpresa NumEmpresa "
    "EscaleraEmpresa PisoEmpresa PuertaEmpresa CodigoPostalEmpresa PoblacionEmpresa "
    "TelefonoEmpresa InscritaEmpresa");
const QStringList kTechnician =
    names("NombreTecnico NifTecnico CarnetTecnico CategoriaTecnico ExpeditTecnico");
const QStringList kHolder = names("Cliente NifTitular");
const QStringList kSiteAndPhone =
    names("Via Direccion Num Esc Piso Puerta CodigoPostal Poblacion Telefono");
const QStringList kCodes = names("IdVia IdPob IdViaEmpresa IdPobEmpresa");
const QStringList kUses = names("Domestico Colectivo Comercial Industrial");
const QStringList kResult =
    names("InspeFavorable InspeDefectos InspeEnServicio InspeParcFuera InspeFueraServicio");

// Runs the batches of a step in order; each runs whatever became of the others.
void runAll(std::initializer_list<SchemaBatch> batches) {
    // The outcome of run() is not looked at, so a failed batch never keeps a later one from
    // running.
    for (const SchemaBatch& batch : batches)
        batch.run();
}

// Tells the user that a change of the upkeep failed: its message, then why.
// The upkeep's own reasons and a full disk come in Catalan; a change SQLite
// refused, which it words in English, is told by its number.
void reportFailure(const QString& message, const Db::Error& error) {
    // A number of 0 or below, or a full disk, shows the description as it is. Any other error
    // shows only its number: error 19 that is not a full disk gives "La base de dades no ha
    // acceptat el canvi (error 19 de SQLite).".
    const QString reason =
        error.number <= 0 || Db::isDiskFull(error)
            ? error.description
            : QStringLiteral("La base de dades no ha acceptat el canvi (error %1 de SQLite).")
                  .arg(error.number);
    // Every caller's message ends in "! ", so the reason follows it as the next sentence.
    MsgBox(message + reason, MsgStyle::vbOKOnly);
}

// Runs a batch and, when one of its statements failed, tells the user with
// the batch's message and the most recent failure.
void runReporting(const SchemaBatch& batch, const QString& message) {
    Db::Error error;
    // Only a run that returns true with an error set is told here; a false return tells the user
    // nothing at this point.
    if (batch.run(&error) && error.isSet())
        reportFailure(message, error);
}

// --- step 1 ---------------------------------------------------------------

SchemaBatch croquisSnapshot() {
    const QString t = QStringLiteral("Croquis");
    SchemaBatch b(t, QStringLiteral("NombreEmpresa"));
    // Croquis takes the company, technician and holder snapshot, but its site list has no
    // Direccion, unlike kSiteAndPhone, so the list is written out.
    b.add(t, kCompany, T50)
        .add(t, kTechnician, T50)
        .add(t, kHolder, T50)
        .add(t, names("Via Num Esc Piso Puerta CodigoPostal Poblacion Telefono"), T50)
        .add(t, QStringLiteral("Imagen"), T100)
        .add(t, QStringLiteral("Fecha"), T50)
        .add(t, QStringLiteral("EmailEmpresa"), T50);
    return b;
}

SchemaBatch riteColumns() {
    const QString t = QStringLiteral("Rite");
    SchemaBatch b(t, QStringLiteral("ObjRefrigeracion"));
    // Campo3 to Campo10, eight columns, are dropped before the new columns are added.
    for (int n = 3; n <= 10; ++n)
        b.drop(t, QStringLiteral("Campo") + QString::number(n));
    // The last alter changes RiteES, which is not the batch's own table, so one batch can touch
    // several tables.
    b.add(t, QStringLiteral("ObjRefrigeracion"), LOGICAL)
        .add(t, QStringLiteral("TxtUtilsAltres"), T50)
        .add(t, names("CanviUs Rehabilitacio"), LOGICAL)
        .add(t, QStringLiteral("TxtTipusAltres"), T50)
        .add(t, names("TipusPlanol TipusRefCanvi TipusRefIncorpora TipusRefAltres"), LOGICAL)
        .add(t, QStringLiteral("TxtRefAltres"), T50)
        .add(t, names("ComplimentItRite SolAlternativa"), LOGICAL)
        .add(t, QStringLiteral("Procediment"), T150)
        .add(t, names("TxtCentralsAltres TxtFontsAltres NifEmpresa2"), T50)
        .add(t, names("CarnetITE CarnetIMCA CarnetIMCL"), LOGICAL)
        .add(t, names("Proves8 Proves9 Proves10"), T10)
        .add(t, names("Sub11 Sub12"), LOGICAL)
        .alter(t, QStringLiteral("ObservacionsRite"), T255)
        .alter(QStringLiteral("RiteES"), QStringLiteral("ObservacionsRite"), T255);
    return b;
}

SchemaBatch comunaColumns() {
    const QString t = QStringLiteral("Comuna");
    SchemaBatch b(t, QStringLiteral("Observs"));
    // These alters give plain types with no compression or default words: "TEXT(50)" and "DOUBLE",
    // not T50 and DOUBLE0.
    b.alter(t, QStringLiteral("ResistenciaMecanica"), QStringLiteral("TEXT(50)"))
        .alter(t, QStringLiteral("PotenciaDiseño"), QStringLiteral("DOUBLE"))
        .add(t, QStringLiteral("Observs"), T100)
        .alter(t, QStringLiteral("Duracion1"), T10)
        .alter(t, QStringLiteral("Duracion2"), T10)
        .add(t, names("MOPEntrada MOPSalida"), T10)
        .add(t, names("IdentificadorSoldador ExpeditSoldador EmailEmpresa"), T50);
    return b;
}

SchemaBatch escomesaColumns() {
    const QString t = QStringLiteral("Escomesa");
    SchemaBatch b(t, QStringLiteral("Observs"));
    b.alter(t, QStringLiteral("ResistenciaMecanica"), QStringLiteral("TEXT(50)"))
        .add(t, QStringLiteral("Observs"), T100)
        .add(t, names("MOPEntrada MOPSalida Duracion"), T10)
        .add(t, QStringLiteral("EmailEmpresa"), T50);
    return b;
}

SchemaBatch individualColumns() {
    const QString t = QStringLiteral("Individual");
    SchemaBatch b(t, QStringLiteral("Observs"));
    b.alter(t, QStringLiteral("ResistenciaMecanica"), QStringLiteral("TEXT(50)"))
        .add(t, QStringLiteral("Observs"), T100)
        .alter(t, QStringLiteral("Duracion1"), T10)
        .alter(t, QStringLiteral("Duracion2"), T10)
        .add(t, QStringLiteral("EmailEmpresa"), T50);
    return b;
}

SchemaBatch revisionTable() {
    const QString t = QStringLiteral("Revision");
    SchemaBatch b(t, kIdProyecto);
    // Revision's company list puts EmailEmpresa after NifEmpresa, so kCompany is not reused here.
    // The two gases and the four standards or supply forms are logical columns, and Campo1 ends
    // the table.
    b.create(t)
        .add(t, kIdProyecto, KEY)
        .add(t, QStringLiteral("Fecha"), T50)
        .add(t,
             names("NombreEmpresa NifEmpresa EmailEmpresa ReicEmpresa CategoriaEmpresa "
                   "ViaEmpresa DireccionEmpresa NumEmpresa EscaleraEmpresa PisoEmpresa "
                   "PuertaEmpresa CodigoPostalEmpresa PoblacionEmpresa TelefonoEmpresa "
                   "InscritaEmpresa"),
             T50)
        .add(t, kTechnician, T50)
        .add(t, kHolder, T50)
        .add(t, kSiteAndPhone, T50)
        .add(t, names("GN GLP Envasat Granel Une60620 Une60670"), LOGICAL)
        .add(t, QStringLiteral("Campo1"), T50);
    return b;
}

// --- step 2 ---------------------------------------------------------------

SchemaBatch marchaTable() {
    const QString t = QStringLiteral("Marcha");
    SchemaBatch b(t, kIdProyecto);
    // Marcha's company list has no ViaEmpresa, TelefonoEmpresa or InscritaEmpresa; it has ENAC,
    // SAT and Fabricante instead. Via and ViaEmpresa come later, in step 4.
    b.create(t)
        .add(t, kIdProyecto, KEY)
        .add(t, QStringLiteral("Fecha"), T50)
        .add(t,
             names("NombreEmpresa NifEmpresa EmailEmpresa ReicEmpresa CategoriaEmpresa "
                   "DireccionEmpresa NumEmpresa EscaleraEmpresa PisoEmpresa PuertaEmpresa "
                   "CodigoPostalEmpresa PoblacionEmpresa ENAC SAT Fabricante"),
             T50)
        .add(t, kHolder, T50)
        .add(t, names("Direccion Num Esc Piso Puerta CodigoPostal Poblacion"), T50)
        .add(t, names("Nueva Correccion Verificacion GN GLP Biogas GNL GNC"), LOGICAL)
        .add(t, QStringLiteral("Campo1"), T50);
    return b;
}

SchemaBatch marcha2Table() {
    const QString t = QStringLiteral("Marcha2");
    SchemaBatch b(t, kIdProyecto);
    // Each base name takes the same bounds, 1 and 11, so every base ends up with an equal number
    // of columns.
    b.create(t)
        .add(t, kIdProyecto, KEY)
        .addRun(t, QStringLiteral("Cantidad"), 1, 11, SHORT0)
        .addRun(t, QStringLiteral("Tipo"), 1, 11, T5)
        .addRun(t, QStringLiteral("Marca"), 1, 11, T30)
        .addRun(t, QStringLiteral("Modelo"), 1, 11, T30)
        .addRun(t, QStringLiteral("Contraseña"), 1, 11, T30)
        .addRun(t, QStringLiteral("Potencia"), 1, 11, DOUBLE0)
        .addRun(t, QStringLiteral("Resultado"), 1, 11, T30);
    return b;
}

// --- step 3 ---------------------------------------------------------------

// Fills a reference table from its seed file, only while the table is empty.
SchemaBatch::RowWork seedFill(const QString& table, const QString& fileName,
                              const QStringList& columns) {
    // The closure captures the table, the file name and the columns by value, so it stays valid
    // after this function returns and runs when the batch reaches its row work.
    return [=](Db::Error* error) {
        const Db::Rows existing = Db::query(QStringLiteral("SELECT 1 FROM ") + Db::ident(table) +
                                            QStringLiteral(" LIMIT 1"));
        if (!existing.ok()) {
            if (error)
                *error = existing.error();
            return false;
        }
        // A table with any row is left as it is. Rows kept from earlier runs are never replaced,
        // and running the step again imports nothing twice.
        if (existing.count() > 0)
            return true;
        // For example, Poblaciones reads the shipped file "data/Poblacions.txt", and the columns
        // are passed in the table's own order.
        return SeedFile::import(ProgramFolder::shipped(QStringLiteral("data/") + fileName), table,
                                columns, error);
    };
}

SchemaBatch referenceTable(const QString& table, const QStringList& columns,
                           const QString& fileName) {
    // The first column serves as the batch's column, its index and its primary key: Poblacion for
    // Poblaciones and Id for Vias. Every column is typed T255, numeric ones included.
    SchemaBatch b(table, columns.first());
    b.create(table)
        .add(table, columns, T255)
        .index(table, columns.first())
        .primaryKey(table, columns.first())
        .rows(seedFill(table, fileName, columns));
    return b;
}

// --- step 5 ---------------------------------------------------------------

// Every project already stored gets its second-sheet row, its holder standing
// as its representative.
SchemaBatch::RowWork copySecondSheets(const QString& target, const QString& source) {
    return [=](Db::Error* error) {
        // Because IdProyecto is the target's key, a project that already has its row is ignored,
        // so a second run adds only the missing ones. Source rows with a Null IdProyecto are left
        // out, and the four fields with no source get empty text.
        return Db::exec(QStringLiteral("INSERT OR IGNORE INTO ") + Db::ident(target) +
                            QStringLiteral(" (IdProyecto, NombreRepre, DniRepre, Reglamentario, "
                                           "Digitos, NumContador, LetraControl) "
                                           "SELECT IdProyecto, Cliente, NifTitular, '', '', '', '' "
                                           "FROM ") +
                            Db::ident(source) +
                            QStringLiteral(" WHERE IdProyecto IS NOT NULL ORDER BY rowid"),
                        {}, error);
    };
}

SchemaBatch secondSheet(const QString& target, const QString& source) {
    SchemaBatch b(target, kIdProyecto);
    b.create(target)
        .add(target, kIdProyecto, KEY)
        .add(target, names("NombreRepre DniRepre Reglamentario Digitos NumContador LetraControl"),
             T50)
        .rows(copySecondSheets(target, source));
    return b;
}

// --- step 6 ---------------------------------------------------------------

SchemaBatch siteColumns(const QString& t) {
    // Provincia is one of the four T50 names here. These columns go onto the three second sheets
    // of step 5.
    SchemaBatch b(t, QStringLiteral("Bloque"));
    b.add(t, QStringLiteral("Bloque"), T20)
        .add(t, QStringLiteral("Poligono"), T100)
        .add(t, names("Nave Pais Provincia Comarca"), T50)
        .add(t, QStringLiteral("Municipio"), T100)
        .add(t, QStringLiteral("DescVia"), T50);
    return b;
}

// --- step 7 ---------------------------------------------------------------

// Key, date, company and technician snapshot and holder: the head of the
// inspection and LPG tables.
void addSnapshotHead(SchemaBatch& b, const QString& t) {
    // Gives the first 23 columns: the key, Fecha, fourteen company columns, five technician
    // columns and the two holder columns.
    b.add(t, kIdProyecto, KEY)
        .add(t, QStringLiteral("Fecha"), T50)
        .add(t, kCompany, T50)
        .add(t, kTechnician, T50)
        .add(t, kHolder, T50);
}

// Columns 1 to 46 of Inspeccion, shared with InspeccionComuna.
void addInspectionHead(SchemaBatch& b, const QString& t) {
    // The count is 23 from the snapshot head, nine site and phone columns, two gases, four uses,
    // PotenciaNominal, Campo1, Observs, EmailEmpresa and four codes, which makes 46.
    addSnapshotHead(b, t);
    b.add(t, kSiteAndPhone, T50)
        .add(t, names("GN GLP"), LOGICAL)
        .add(t, kUses, LOGICAL)
        .add(t, QStringLiteral("PotenciaNominal"), DOUBLE0)
        .add(t, QStringLiteral("Campo1"), T50)
        .add(t, QStringLiteral("Observs"), T200)
        .add(t, QStringLiteral("EmailEmpresa"), T50)
        .add(t, kCodes, T50);
}

// withMark adds InstaladoPrevisto between Tipo and Contraseña. Among the callers here, only
// Individual2 in step 8 asks for it.
void addApplianceRuns(SchemaBatch& b, const QString& t, int from, int to, bool withMark) {
    b.addRun(t, QStringLiteral("Cantidad"), from, to, LONG0)
        .addRun(t, QStringLiteral("Tipo"), from, to, T50);
    if (withMark)
        b.addRun(t, QStringLiteral("InstaladoPrevisto"), from, to, T50);
    b.addRun(t, QStringLiteral("Contraseña"), from, to, T50)
        .addRun(t, QStringLiteral("PotenciaKcal"), from, to, DOUBLE0)
        .addRun(t, QStringLiteral("Potencia"), from, to, DOUBLE0);
}

SchemaBatch inspeccionTable() {
    const QString t = QStringLiteral("Inspeccion");
    SchemaBatch b(t, kIdProyecto);
    b.create(t);
    addInspectionHead(b, t);
    // Inspeccion takes positions 1 to 4, and Inspeccion2 goes on with positions 5 to 9 of the same
    // base names.
    addApplianceRuns(b, t, 1, 4, false);
    return b;
}

SchemaBatch inspeccion2Table() {
    const QString t = QStringLiteral("Inspeccion2");
    SchemaBatch b(t, kIdProyecto);
    // Inspeccion2 has its own key but none of the head columns; only Provincia and DescVia come
    // before its runs.
    b.create(t).add(t, kIdProyecto, KEY).add(t, names("Provincia DescVia"), T50);
    addApplianceRuns(b, t, 5, 9, false);
    b.addRun(t, QStringLiteral("AnomaPrc"), 1, 9, LOGICAL)
        .addRun(t, QStringLiteral("AnomaSecB"), 1, 10, LOGICAL)
        .addRun(t, QStringLiteral("AnomaFuncPrc"), 1, 4, LOGICAL)
        .addRun(t, QStringLiteral("AnomaSecA"), 1, 9, LOGICAL)
        .addRun(t, QStringLiteral("AnomaFuncSec"), 1, 8, LOGICAL)
        .add(t, kResult, LOGICAL)
        .add(t, QStringLiteral("InspeCorreccion"), T50);
    return b;
}

SchemaBatch inspeccionComunaTable() {
    const QString t = QStringLiteral("InspeccionComuna");
    SchemaBatch b(t, kIdProyecto);
    b.create(t);
    addInspectionHead(b, t);
    // After the full head, InspeccionComuna takes one AnomaPrc1 column rather than a run, nine
    // AnomaSecA columns and the result.
    b.add(t, names("Provincia DescVia"), T50)
        .add(t, QStringLiteral("AnomaPrc1"), LOGICAL)
        .addRun(t, QStringLiteral("AnomaSecA"), 1, 9, LOGICAL)
        .add(t, kResult, LOGICAL)
        .add(t, QStringLiteral("InspeCorreccion"), T50);
    return b;
}

// --- step 8 ---------------------------------------------------------------

SchemaBatch cupsAndSheet2Appliances() {
    // The batch is named after Inspeccion2 and NumCups, but it also adds the marked appliance runs
    // 5 to 9 to Individual2, which step 5 creates.
    SchemaBatch b(QStringLiteral("Inspeccion2"), QStringLiteral("NumCups"));
    b.add(QStringLiteral("Inspeccion2"), QStringLiteral("NumCups"), T50);
    addApplianceRuns(b, QStringLiteral("Individual2"), 5, 9, true);
    return b;
}

SchemaBatch sheet2Uses(const QString& t, const QStringList& documents) {
    SchemaBatch b(t, QStringLiteral("Domestico"));
    // The uses are added before the documents: Planol and Dret for Comuna2, and Tecnica for
    // Escomesa2.
    b.add(t, kUses, LOGICAL).add(t, documents, LOGICAL);
    return b;
}

// Columns 1 to 57 of GLPPropio, shared with GLPDepositos.
void addLpgHead(SchemaBatch& b, const QString& t) {
    // The count is 23 from the head, six representative columns, nine site and phone columns,
    // Campo1, Observs, EmailEmpresa, four codes, Provincia and DescVia, Bloque, Poligono, three
    // more place columns, Municipio and four kinds of work, which makes 57.
    addSnapshotHead(b, t);
    // Provincia already comes with DescVia here, so the later place list has only Nave, Pais and
    // Comarca, unlike siteColumns.
    b.add(t, names("NombreRepre DniRepre Reglamentario Digitos NumContador LetraControl"), T50)
        .add(t, kSiteAndPhone, T50)
        .add(t, QStringLiteral("Campo1"), T50)
        .add(t, QStringLiteral("Observs"), T200)
        .add(t, QStringLiteral("EmailEmpresa"), T50)
        .add(t, kCodes, T50)
        .add(t, names("Provincia DescVia"), T50)
        .add(t, QStringLiteral("Bloque"), T20)
        .add(t, QStringLiteral("Poligono"), T100)
        .add(t, names("Nave Pais Comarca"), T50)
        .add(t, QStringLiteral("Municipio"), T100)
        .add(t, names("Nueva Modificacion Ampliacion Revision"), LOGICAL);
}

SchemaBatch glpPropioTable() {
    const QString t = QStringLiteral("GLPPropio");
    SchemaBatch b(t, kIdProyecto);
    b.create(t);
    addLpgHead(b, t);
    b.add(t, names("PresionMaxima NumeroEnvases CapacidadEnvases"), DOUBLE0);
    return b;
}

SchemaBatch glpDepositosTable() {
    const QString t = QStringLiteral("GLPDepositos");
    SchemaBatch b(t, kIdProyecto);
    b.create(t);
    addLpgHead(b, t);
    // The deposit table follows the head with six test flags, seven document flags, the uses and
    // the placements as logical columns, and capacity as a number.
    b.addRun(t, QStringLiteral("Pruebas"), 1, 6, LOGICAL)
        .add(t, names("PruebasOtras1 PruebasOtras2"), T100)
        .addRun(t, QStringLiteral("Docs"), 1, 7, LOGICAL)
        .add(t, QStringLiteral("Certificados"), T100)
        .add(t, QStringLiteral("CapacidadTotal"), DOUBLE0)
        .add(t, names("CategoriaDepositos Suministrador"), T50)
        .add(t, names("UsoIndividual UsoColectivo UsoComercial UsoIndustrial"), LOGICAL)
        .add(t, names("EmpEnterrado EmpSuperficie EmpPatio EmpTerrado"), LOGICAL)
        .add(t, QStringLiteral("FirmaMemoria"), T100);
    return b;
}

// --- step 9 ---------------------------------------------------------------

// A table keyed by the project number whose other columns are counted runs,
// one base name after the other.
SchemaBatch countedTable(const QString& t, int count, const QList<QPair<QString, QString>>& runs) {
    SchemaBatch b(t, kIdProyecto);
    // Every base gets a run from 1 to count, in the order given. GLPDepositos2 gets five of each
    // of its nine bases, and GLPDepositos3 gets three of each of its fifteen.
    b.create(t).add(t, kIdProyecto, KEY);
    for (const auto& [base, type] : runs)
        b.addRun(t, base, 1, count, type);
    return b;
}

SchemaBatch glpDepositos2Table() {
    return countedTable(QStringLiteral("GLPDepositos2"), 5,
                        {{QStringLiteral("Volumen"), DOUBLE0},
                         {QStringLiteral("NumSerie"), T20},
                         {QStringLiteral("PlacaInstalacion"), T20},
                         {QStringLiteral("AnyoInstalacion"), T4},
                         {QStringLiteral("Fabricante"), T20},
                         {QStringLiteral("NumFabricacion"), T20},
                         {QStringLiteral("AnyoFabricacion"), T4},
                         {QStringLiteral("PresionDisenyo"), DOUBLE0},
                         {QStringLiteral("PresionPrueba"), DOUBLE0}});
}

SchemaBatch glpDepositos3Table() {
    SchemaBatch b = countedTable(QStringLiteral("GLPDepositos3"), 3,
                                 {{QStringLiteral("LongitudAerea"), DOUBLE0},
                                  {QStringLiteral("LongitudEnterrada"), DOUBLE0},
                                  {QStringLiteral("Material"), T20},
                                  {QStringLiteral("TipoBoca"), T20},
                                  {QStringLiteral("ProtCatodica"), T20},
                                  {QStringLiteral("ProtAdicional"), T20},
                                  {QStringLiteral("RegulaValvula"), T20},
                                  {QStringLiteral("ResistTierra"), T20},
                                  {QStringLiteral("Retimbrado"), T20},
                                  {QStringLiteral("CantidadExtintores"), INT0},
                                  {QStringLiteral("TipoExtintores"), T20},
                                  {QStringLiteral("CapacidadExtintores"), DOUBLE0},
                                  {QStringLiteral("OtrosDCI"), T20},
                                  {QStringLiteral("OtrosCaudal"), DOUBLE0},
                                  {QStringLiteral("OtrosAutonomia"), DOUBLE0}});
    // Notas is the only column of GLPDepositos3 outside the runs, and it is added after them.
    b.add(QStringLiteral("GLPDepositos3"), QStringLiteral("Notas"), T200);
    return b;
}

// --- step 10 --------------------------------------------------------------

// Links each stored certificate to the first customer (in stored order) whose
// name is exactly its holder's name: case, accents and blanks all count, and
// Null matches nothing.
SchemaBatch::RowWork linkCustomers(const QString& table) {
    return [=](Db::Error* error) {
        // The UPDATE has no WHERE, so every row is set. A holder whose name matches no customer
        // gets Null, even where a link was stored before.
        return Db::exec(QStringLiteral("UPDATE ") + Db::ident(table) +
                            QStringLiteral(" SET IdCliente = (SELECT c.IdCliente FROM Clientes c "
                                           "WHERE c.Titular = ") +
                            Db::ident(table) +
                            QStringLiteral(".Cliente COLLATE BINARY ORDER BY c.rowid LIMIT 1)"),
                        {}, error);
    };
}

SchemaBatch customerLink(const QString& t) {
    SchemaBatch b(t, QStringLiteral("IdCliente"));
    // IdCliente has no default; the row work fills it after the column is added.
    b.add(t, QStringLiteral("IdCliente"), QStringLiteral("LONG")).rows(linkCustomers(t));
    return b;
}

// --- step 11 --------------------------------------------------------------

QList<QPair<QString, QString>> columnTypes(const char* spec) {
    // "Name:TYPE WORDS|Name:TYPE WORDS|..."
    QList<QPair<QString, QString>> list;
    // Only the first colon splits a part, so a type keeps its spaces: "DecPotDiss:DOUBLE DEFAULT
    // 0" gives {"DecPotDiss", "DOUBLE DEFAULT 0"}. Both halves are trimmed.
    for (const QString& part : QString::fromUtf8(spec).split(QLatin1Char('|'))) {
        const qsizetype colon = part.indexOf(QLatin1Char(':'));
        list.append({part.left(colon).trimmed(), part.mid(colon + 1).trimmed()});
    }
    return list;
}

SchemaBatch vehiclesTable() {
    SchemaBatch b(QStringLiteral("VehiclesEsbarjo"), QStringLiteral("ProId"));
    // createWith takes names and types in one list. Here the types are spelled in their own words,
    // such as AUTOINCREMENT, YESNO and MEMO, rather than with the constants above.
    b.createWith(
        QStringLiteral("VehiclesEsbarjo"),
        columnTypes("ProId:AUTOINCREMENT PRIMARY KEY|ProData:TEXT(10)|CliId:INT|"
                    "CliNom:TEXT(50)|CliNif:TEXT(10)|CliTelefon:TEXT(20)|CliMobil:TEXT(20)|"
                    "CliEmail:TEXT(50)|CliWeb:TEXT(50)|CliDirTipus:TEXT(30)|CliDirNom:TEXT(50)|"
                    "CliDirNum:TEXT(10)|CliDirPis:TEXT(20)|CliDirCP:TEXT(10)|"
                    "CliDirPoblacio:TEXT(30)|EmpId:INT|EmpNom:TEXT(50)|EmpNif:TEXT(50)|"
                    "EmpTelefon:TEXT(20)|EmpEmail:TEXT(50)|EmpDirTipus:TEXT(20)|"
                    "EmpDirNom:TEXT(50)|EmpDirNum:TEXT(10)|EmpDirPis:TEXT(20)|EmpDirCP:TEXT(10)|"
                    "EmpDirPoblacio:TEXT(50)|TecId:INT|TecNomCognom:TEXT(50)|TecNif:TEXT(10)|"
                    "DecHaver:INT|DecVehicle:INT|DecCat:TEXT(30)|DecMat:TEXT(30)|"
                    "DecBas:TEXT(30)|DecFab:TEXT(30)|DecMod:TEXT(30)|DecCon:TEXT(30)|"
                    "DecDen:TEXT(30)|DecPressio:TEXT(10)|DecPotDiss:DOUBLE DEFAULT 0|"
                    "CerPressio:TEXT(10)|CerCroquis:YESNO|CerAltra:YESNO|CerAltraText:MEMO"));
    return b;
}

SchemaBatch vehicleAppliancesTable() {
    SchemaBatch b(QStringLiteral("VehiclesEsbarjoAparells"), QStringLiteral("ProId"));
    // ProId refers to VehiclesEsbarjo(ProId), so CrearTablasVehiclesCorreccion runs the
    // VehiclesEsbarjo batch first.
    b.createWith(QStringLiteral("VehiclesEsbarjoAparells"),
                 columnTypes("ProId:INT CONSTRAINT FK_ProId REFERENCES VehiclesEsbarjo(ProId)|"
                             "DecPosicio:INT|DecAparell:TEXT(50)|DecPotNom:DOUBLE DEFAULT 0|"
                             "DecEnvas:TEXT(50)|DecQuantitat:INT"));
    return b;
}

SchemaBatch customerContacts() {
    const QString t = QStringLiteral("Clientes");
    SchemaBatch b(t, QStringLiteral("Web"));
    b.add(t, names("Web Email"), QStringLiteral("TEXT(50)"));
    // Web and Email are added here, while Provincia and Movil come from step 1. Rows left Null in
    // any of the four columns get empty text.
    for (const QString& column : names("Web Email Provincia Movil"))
        b.setWhereNull(t, column, QString(""));
    return b;
}

SchemaBatch correctionTable() {
    SchemaBatch b(QStringLiteral("CorreccionAnomalias"), QStringLiteral("ProId"));
    b.createWith(
        QStringLiteral("CorreccionAnomalias"),
        columnTypes("ProId:AUTOINCREMENT PRIMARY KEY|ProData:TEXT(10)|CliId:INT|"
                    "CliNom:TEXT(50)|CliNif:TEXT(10)|CliDirNom:TEXT(100)|CliTelefon:TEXT(20)|"
                    "CliDirMunicipi:TEXT(50)|CliDirProvincia:TEXT(50)|CliMobil:TEXT(20)|"
                    "CliPolissa:TEXT(50)|CliCUPS:TEXT(50)|AnoEmpDistriduidora:TEXT(50)|"
                    "AnoEmpComercialitzadora:TEXT(50)|AnoTipoGas:INT|AnoInstCarac:INT|"
                    "AnoInstTipo:INT|AnoNom1:TEXT(50)|AnoCodi1:TEXT(50)|AnoDesc1:TEXT(100)|"
                    "AnoNom2:TEXT(50)|AnoCodi2:TEXT(50)|AnoDesc2:TEXT(100)|AnoCorregit:YESNO|"
                    "AnoVerificat:YESNO|AnoDataExp:TEXT(10)|AnoEmesPer:TEXT(50)"));
    return b;
}

SchemaBatch customerMunicipality() {
    const QString t = QStringLiteral("Clientes");
    SchemaBatch b(t, QStringLiteral("Municipi"));
    b.add(t, QStringLiteral("Municipi"), QStringLiteral("TEXT(50)"))
        .setWhereNull(t, QStringLiteral("Municipi"), QString(""));
    return b;
}

// A vehicle row that another program adds without EsCertGLP is an
// installation: the column defaults to 0. A file whose column came without
// the default gets it once, by a rebuild of the table (ALTER TABLE cannot
// change a column's default; the rebuild keeps the rows, their numbers, the
// references of the appliance rows, and every index, trigger and view of
// ours or of other programs on the table), and its rows left Null read
// False.
void esCertGLPFalsPerDefecte(const QString& message) {
    const QString t = QStringLiteral("VehiclesEsbarjo");
    const QSqlDatabase db = Db::cn();
    // When readColumns gives no column list, the step ends with nothing done.
    auto columns = readColumns(db, t);
    if (!columns)
        return;
    const auto column = std::find_if(columns->begin(), columns->end(), [](const SqlColumn& c) {
        return c.name.compare(QLatin1String("EsCertGLP"), Qt::CaseInsensitive) == 0;
    });
    // A missing column, or one that already has a default, leaves the table as it is. Once the
    // rebuild has stored the default, this check stops every later run here.
    if (column == columns->end() || !column->defaultValue.isEmpty())
        return;
    // Only the column list read from the file changes; the rebuild writes the table from this
    // list, the new default included.
    column->defaultValue = QStringLiteral("0");
    // Foreign keys are off for the rebuild when it runs on its own.
    ForeignKeysOff rebuild(db);
    Db::Transaction transaction;
    // Inside an upkeep that has stopped, nothing more runs.
    if (!transaction.isActive())
        return;
    Db::Error error;
    // The steps are chained with &&, so the first failure skips the rest and leaves its error in
    // error.
    const bool ok = rebuildTable(db, t, *columns, &error) &&
                    Db::exec(db,
                             QStringLiteral("UPDATE VehiclesEsbarjo SET EsCertGLP = 0 "
                                            "WHERE EsCertGLP IS NULL"),
                             {}, &error) &&
                    transaction.commit(&error);
    if (ok)
        return;
    // A failure of the file stops the whole upkeep, as a batch's does.
    if (Db::isFileFailure(error) || transaction.lost()) {
        transaction.abandon(error);
        return;
    }
    // Any other failure rolls back this rebuild and is shown with the caller's message, as a batch
    // failure is.
    transaction.rollback();
    reportFailure(message, error);
}

// Indexes the look-ups need: a town by its postal code, a customer by name,
// a vehicle's appliance rows by their vehicle (in position order), so that
// its sheets, loads, saves, copies and deletes read its rows alone.
void crearIndicesConsulta() {
    // IF NOT EXISTS makes every run after the first do nothing; IX_Clientes_Titular may already
    // have been built by AgregarIdCliente. The appliance index leads with ProId and then
    // DecPosicio, so one vehicle's rows are found and come out in position order.
    Db::exec(QStringLiteral("CREATE INDEX IF NOT EXISTS IX_Poblaciones_IdCodigoPostal "
                            "ON Poblaciones (IdCodigoPostal)"));
    Db::exec(
        QStringLiteral("CREATE INDEX IF NOT EXISTS IX_Clientes_Titular ON Clientes (Titular)"));
    Db::exec(QStringLiteral("CREATE INDEX IF NOT EXISTS IX_VehiclesEsbarjoAparells_ProId "
                            "ON VehiclesEsbarjoAparells (ProId, DecPosicio)"));
}

} // namespace

void MigrarTablasBase() {
    runAll({croquisSnapshot(),
            [] {
                // The Clientes batch is built by a lambda called at once, so it keeps its place in
                // the list between the Croquis snapshot and the Rite columns.
                SchemaBatch b(QStringLiteral("Clientes"), QStringLiteral("Provincia"));
                b.add(QStringLiteral("Clientes"), names("Provincia Movil"), T50);
                return b;
            }(),
            riteColumns(), comunaColumns(), escomesaColumns(), individualColumns(),
            revisionTable()});
}

void CrearTablasMarcha() {
    runAll({marchaTable(), marcha2Table()});
}

void CrearTablasPoblacionesVias() {
    runAll({referenceTable(QStringLiteral("Poblaciones"),
                           names("Poblacion Provincia IdPoblacion Nombre IdCodigoPostal"),
                           QStringLiteral("Poblacions.txt")),
            referenceTable(QStringLiteral("Vias"), names("Id Nombre"),
                           QStringLiteral("TipusVia.txt"))});
}

void AgregarCamposIdViaIdPob() {
    const QString individual = QStringLiteral("Individual");
    // Besides its codes, Individual's batch drops Campo5 to Campo10, which is six columns.
    SchemaBatch codes(individual, QStringLiteral("IdVia"));
    codes.add(individual, kCodes, T50);
    for (int n = 5; n <= 10; ++n)
        codes.drop(individual, QStringLiteral("Campo") + QString::number(n));

    // Although it is named after Individual.Comprobado, this batch also alters three Empresa
    // columns and three Tecnicos columns to T50.
    SchemaBatch checked(individual, QStringLiteral("Comprobado"));
    checked.add(individual, QStringLiteral("Comprobado"), LOGICAL);
    for (const QString& column : names("Dni Telefono Fax"))
        checked.alter(QStringLiteral("Empresa"), column, T50);
    for (const QString& column : names("Dni Carnet Categoria"))
        checked.alter(QStringLiteral("Tecnicos"), column, T50);

    // Comuna, Escomesa and Revision each get only the four code columns; Marcha also gets Via and
    // ViaEmpresa.
    auto codesOf = [](const QString& t) {
        SchemaBatch b(t, QStringLiteral("IdVia"));
        b.add(t, kCodes, T50);
        return b;
    };
    SchemaBatch marcha = codesOf(QStringLiteral("Marcha"));
    marcha.add(QStringLiteral("Marcha"), names("Via ViaEmpresa"), T50);

    runAll({codes, checked, codesOf(QStringLiteral("Comuna")), codesOf(QStringLiteral("Escomesa")),
            marcha, codesOf(QStringLiteral("Revision"))});
}

void CrearTablasHoja2() {
    const QString t = QStringLiteral("Revision");
    SchemaBatch variant(t, QStringLiteral("Tipo"));
    // Inside the batch, Tipo is added, then filled, and then the distributor and accreditation
    // columns follow.
    variant.add(t, QStringLiteral("Tipo"), SHORT0)
        .rows([](Db::Error* error) {
            // The reviews stored before the variant existed are all variant 1.
            return Db::exec(QStringLiteral("UPDATE Revision SET Tipo = 1"), {}, error);
        })
        .add(t,
             names("NombreDist NifDist DireccionDist NumDist EscaleraDist PisoDist PuertaDist "
                   "CodigoPostalDist PoblacionDist NumAcredita CatAcredita ExpedAcredita"),
             T50);
    // Each second sheet copies its holder from its first sheet, so Individual, Comuna and Escomesa
    // need the Cliente and NifTitular columns.
    runAll({variant, secondSheet(QStringLiteral("Individual2"), QStringLiteral("Individual")),
            secondSheet(QStringLiteral("Comuna2"), QStringLiteral("Comuna")),
            secondSheet(QStringLiteral("Escomesa2"), QStringLiteral("Escomesa"))});
}

void AgregarCamposEmplazamiento() {
    runAll({siteColumns(QStringLiteral("Individual2")), siteColumns(QStringLiteral("Comuna2")),
            siteColumns(QStringLiteral("Escomesa2"))});
}

void CrearTablasInspeccion() {
    runAll({inspeccionTable(), inspeccion2Table(), inspeccionComunaTable()});
}

void CrearTablasGLP() {
    // The first batch writes to Individual2, and sheet2Uses writes to Comuna2 and Escomesa2; all
    // three tables come from step 5.
    runAll({cupsAndSheet2Appliances(), sheet2Uses(QStringLiteral("Comuna2"), names("Planol Dret")),
            sheet2Uses(QStringLiteral("Escomesa2"), names("Tecnica")), glpPropioTable(),
            glpDepositosTable()});
}

void CrearTablasGLPDepositos23() {
    runAll({glpDepositos2Table(), glpDepositos3Table()});
}

void AgregarIdCliente() {
    // The link looks each holder up by name: with the index in place first
    // that is one index probe per row instead of a scan of every customer.
    if (ExisteCampo(QStringLiteral("Clientes"), QStringLiteral("Titular")))
        Db::exec(
            QStringLiteral("CREATE INDEX IF NOT EXISTS IX_Clientes_Titular ON Clientes (Titular)"));
    // Ten tables, each of which gets IdCliente and its links in a batch of its own, run without
    // telling the user of a failure.
    for (const QString& t : names("Individual Comuna Escomesa Marcha Revision Croquis GLPDepositos "
                                  "GLPPropio Inspeccion InspeccionComuna"))
        customerLink(t).run();
}

void CrearTablasVehiclesCorreccion() {
    // Each batch is run and reported on its own, and a failure shown for one does not stop the
    // next.
    runReporting(vehiclesTable(), QStringLiteral("Error al crear la taula de VehiclesEsbarjo! "));
    runReporting(vehicleAppliancesTable(),
                 QStringLiteral("Error al crear la taula VehiclesEsbarjoAparells! "));
    runReporting(customerContacts(), QStringLiteral("Error al modificar la taula Clientes! "));
    runReporting(correctionTable(),
                 QStringLiteral("Error al crear la taula de CorreccionAnomalias! "));
    runReporting(customerMunicipality(),
                 QStringLiteral("Error al afegir municipi a la taula Clientes! "));
}

void AgregarCamposTipGas() {
    const QString t = QStringLiteral("VehiclesEsbarjo");
    const QString message = QStringLiteral("Error al modificar la taula VehiclesEsbarjo! ");
    SchemaBatch b(t, QStringLiteral("TipGas"));
    // TipGas and EsCertGLP are added, and then the Null rows of both are set to 0.
    b.add(t, QStringLiteral("TipGas"), QStringLiteral("INT"))
        .add(t, QStringLiteral("EsCertGLP"), QStringLiteral("BIT DEFAULT 0"))
        .setWhereNull(t, QStringLiteral("TipGas"), 0)
        .setWhereNull(t, QStringLiteral("EsCertGLP"), 0);
    runReporting(b, message);
    // This runs after the batch, with the same message, so EsCertGLP is in place when the column
    // is looked for.
    esCertGLPFalsPerDefecte(message);
}

void AgregarCamposPaisComarca() {
    const QString t = QStringLiteral("Clientes");
    SchemaBatch b(t, QStringLiteral("Pais"));
    // The row work sets Pais and Comarca of every customer to empty text. run() is called here
    // without an error slot, so nothing is shown to the user.
    b.add(t, names("Pais Comarca"), QStringLiteral("TEXT(50)")).rows([](Db::Error* error) {
        return Db::exec(QStringLiteral("UPDATE Clientes SET Pais = '', Comarca = ''"), {}, error);
    });
    b.run();
}

bool ActualizarEsquema(const std::function<void(int, int)>& progres, Db::Error* error) {
    // Each batch is a savepoint inside one transaction for the whole upkeep,
    // so the file is written and synced once rather than once per batch, and
    // an upkeep that fails leaves the file wholly as it was.
    Db::BulkJob bulk;
    // Tables are rebuilt inside the one transaction, where SQLite would not
    // take the switch: foreign keys are off for the whole upkeep, and on
    // again when it ends, also when it fails.
    ForeignKeysOff rebuilds(Db::cn());
    // The transaction is declared after the foreign-key guard, so it ends first, and the guard
    // restores the setting after the commit or the rollback.
    Db::Transaction upkeep;
    // The step sections above number these entries from 1, from MigrarTablasBase as step 1 to
    // CrearTablasVehiclesCorreccion as step 11. The indexes come after the tables they cover:
    // Poblaciones from step 3, and Clientes and VehiclesEsbarjoAparells from step 11.
    const std::vector<void (*)()> passos = {MigrarTablasBase,
                                            CrearTablasMarcha,
                                            CrearTablasPoblacionesVias,
                                            AgregarCamposIdViaIdPob,
                                            CrearTablasHoja2,
                                            AgregarCamposEmplazamiento,
                                            CrearTablasInspeccion,
                                            CrearTablasGLP,
                                            CrearTablasGLPDepositos23,
                                            AgregarIdCliente,
                                            CrearTablasVehiclesCorreccion,
                                            AgregarCamposTipGas,
                                            CargarTablaSimultaneidad,
                                            AgregarCamposPaisComarca,
                                            crearIndicesConsulta,
                                            SearchColumns::AgregarCamposCerca};
    const int total = int(passos.size());
    // The loop stops before the next step once the transaction is no longer active or has been
    // lost, for example after esCertGLPFalsPerDefecte abandons it.
    for (int i = 0; i < total && upkeep.isActive() && !upkeep.lost(); ++i) {
        // With 16 steps the callback sees (0, 16) before the first step and (15, 16) before the
        // last.
        if (progres)
            progres(i, total);
        passos[size_t(i)]();
    }
    Db::Error failure;
    // The commit is attempted even when the loop stopped early. failure is copied out whatever the
    // outcome, so the caller's error is overwritten even on success.
    const bool ok = upkeep.commit(&failure);
    if (error)
        *error = failure;
    // (16, 16) is sent only after a commit that succeeded.
    if (ok && progres)
        progres(total, total);
    return ok;
}
