/*
 * Builds the column lists of the eleven delivered tables and creates those tables, with the rows
 * of TipusAparell, inside one transaction. A TableBuilder collects SqlColumn values made from type
 * words through chained col, cols and run calls. Each table function starts from an empty builder,
 * or from certificateHead for the three certificate tables, and returns the columns in the order
 * the calls added them. CrearTablasEntregadas gives each table name and column list to
 * createTableSql, runs the statements, inserts the fourteen appliance rows, and commits only when
 * every statement succeeded. On any failure it returns false without committing.
 */
#include "database/DeliveredTables.h"

#include "database/TableRebuild.h"

#include <QList>

namespace {

// The type words given to SqlColumn::fromTypeWords. kKey goes on the identifier column of the
// tables that have one; Simultaneidad, Rite and RiteES get no key column.
const QString kText = QStringLiteral("TEXT");
const QString kLong = QStringLiteral("LONG");
const QString kDouble = QStringLiteral("DOUBLE");
const QString kKey = QStringLiteral("LONG PRIMARY KEY");

// Chained collector: every call appends after the columns already there, so the order of the calls
// is the column order of the created table.
class TableBuilder {
public:
    // Returns the builder itself, so calls chain within one statement.
    TableBuilder& col(const QString& name, const QString& type) {
        m_columns.append(SqlColumn::fromTypeWords(name, type));
        return *this;
    }
    // Gives every name in `names` the same type, in list order; an empty list adds nothing, and a
    // name repeated in the list is appended twice.
    TableBuilder& cols(const QStringList& names, const QString& type) {
        for (const QString& name : names)
            col(name, type);
        return *this;
    }
    // Appends `base` followed by each number from `from` to `to`, both included. For example,
    // run("Campo", 8, 10, kText) adds Campo8, Campo9 and Campo10; when `from` is greater than
    // `to`, nothing is added.
    TableBuilder& run(const QString& base, int from, int to, const QString& type) {
        for (int n = from; n <= to; ++n)
            col(base + QString::number(n), type);
        return *this;
    }
    // The table functions return this by value, so the list outlives the builder it came from.
    const QList<SqlColumn>& columns() const { return m_columns; }

private:
    QList<SqlColumn> m_columns;
};

// Columns 1 to 36, at the head of Individual, Comuna and Escomesa.
TableBuilder certificateHead() {
    // 2 columns, then 19 TEXT, 4 LONG and 11 TEXT make the 36; each certificate function appends
    // its own columns after these.
    TableBuilder t;
    t.col(QStringLiteral("IdProyecto"), kKey)
        .col(QStringLiteral("Fecha"), kText)
        .cols({QStringLiteral("NombreEmpresa"), QStringLiteral("NifEmpresa"),
               QStringLiteral("ReicEmpresa"), QStringLiteral("CategoriaEmpresa"),
               QStringLiteral("ViaEmpresa"), QStringLiteral("DireccionEmpresa"),
               QStringLiteral("NumEmpresa"), QStringLiteral("EscaleraEmpresa"),
               QStringLiteral("PisoEmpresa"), QStringLiteral("PuertaEmpresa"),
               QStringLiteral("CodigoPostalEmpresa"), QStringLiteral("PoblacionEmpresa"),
               QStringLiteral("TelefonoEmpresa"), QStringLiteral("InscritaEmpresa"),
               QStringLiteral("NombreTecnico"), QStringLiteral("NifTecnico"),
               QStringLiteral("CarnetTecnico"), QStringLiteral("CategoriaTecnico"),
               QStringLiteral("ExpeditTecnico")},
              kText)
        .cols({QStringLiteral("Realizado"), QStringLiteral("Modificado"),
               QStringLiteral("Ampliado"), QStringLiteral("Revisado")},
              kLong)
        .cols({QStringLiteral("Cliente"), QStringLiteral("NifTitular"), QStringLiteral("Via"),
               QStringLiteral("Direccion"), QStringLiteral("Num"), QStringLiteral("Esc"),
               QStringLiteral("Piso"), QStringLiteral("Puerta"), QStringLiteral("CodigoPostal"),
               QStringLiteral("Poblacion"), QStringLiteral("Telefono")},
              kText);
    return t;
}

// Column groups shared by the certificate tables, each name becoming one LONG column: gas types
// and supply in all three, the kept flags in Comuna and Escomesa only.
const QStringList kGasTypes = {QStringLiteral("GN"), QStringLiteral("GLP"),
                               QStringLiteral("BioGas"), QStringLiteral("GNL"),
                               QStringLiteral("GNC")};
const QStringList kSupply = {QStringLiteral("Envasat"), QStringLiteral("Granel"),
                             QStringLiteral("Canalitzat")};
const QStringList kKeptFlags = {QStringLiteral("Telemesura"), QStringLiteral("ValvulesExces"),
                                QStringLiteral("ConjuntoReg")};

// The four runs of each field are grouped by field, not by row of the window: Cantidad1 to
// Cantidad4 all come before Tipo1. Campo1 to Campo10 are all TEXT here, unlike in Comuna and
// Escomesa.
QList<SqlColumn> individual() {
    TableBuilder t = certificateHead();
    t.cols(kGasTypes, kLong)
        .cols({QStringLiteral("Domestico"), QStringLiteral("Colectivo"),
               QStringLiteral("Comercial"), QStringLiteral("Industrial")},
              kLong)
        .cols(kSupply, kLong)
        .col(QStringLiteral("PotenciaNominal"), kDouble)
        .run(QStringLiteral("Cantidad"), 1, 4, kLong)
        .run(QStringLiteral("Tipo"), 1, 4, kText)
        .run(QStringLiteral("InstaladoPrevisto"), 1, 4, kText)
        .run(QStringLiteral("Contraseña"), 1, 4, kText)
        .run(QStringLiteral("PotenciaKcal"), 1, 4, kDouble)
        .run(QStringLiteral("Potencia"), 1, 4, kDouble)
        .cols({QStringLiteral("Une60620"), QStringLiteral("Une60670")}, kLong)
        .cols({QStringLiteral("ResistenciaMecanica"), QStringLiteral("Duracion1")}, kText)
        .cols({QStringLiteral("PresionEntrada"), QStringLiteral("PresionSalida")}, kDouble)
        .col(QStringLiteral("Duracion2"), kText)
        .cols({QStringLiteral("Croquis"), QStringLiteral("Certificado"), QStringLiteral("Otros")},
              kLong)
        .col(QStringLiteral("Texto1"), kText)
        .run(QStringLiteral("Campo"), 1, 10, kText);
    return t.columns();
}

// Campo1 is TEXT, Campo2 to Campo7 LONG and Campo8 to Campo10 TEXT: three calls on the same base,
// each with its own type, keep the numbering continuous.
QList<SqlColumn> comuna() {
    TableBuilder t = certificateHead();
    t.cols(kGasTypes, kLong)
        .cols(kSupply, kLong)
        .cols(kKeptFlags, kLong)
        .col(QStringLiteral("PotenciaDiseño"), kDouble)
        .col(QStringLiteral("NumInstalaciones"), kLong)
        .col(QStringLiteral("CabalMaxim"), kDouble)
        .col(QStringLiteral("NumEnvasos"), kText)
        .cols({QStringLiteral("Une60620"), QStringLiteral("Une60670")}, kLong)
        .cols({QStringLiteral("ResistenciaMecanica"), QStringLiteral("Duracion1")}, kText)
        .cols({QStringLiteral("PresionEntrada"), QStringLiteral("PresionSalida")}, kDouble)
        .col(QStringLiteral("Duracion2"), kText)
        .cols({QStringLiteral("Croquis"), QStringLiteral("Actas"), QStringLiteral("Certificado"),
               QStringLiteral("Documentacion"), QStringLiteral("Otros")},
              kLong)
        .col(QStringLiteral("Texto1"), kText)
        .col(QStringLiteral("Campo1"), kText)
        .run(QStringLiteral("Campo"), 2, 7, kLong)
        .run(QStringLiteral("Campo"), 8, 10, kText);
    return t.columns();
}

// Starts with Aerea and Enterrada before the gas types, has material and diameter columns instead
// of pressures, and ends with the welder's two columns after Campo10.
QList<SqlColumn> escomesa() {
    TableBuilder t = certificateHead();
    t.cols({QStringLiteral("Aerea"), QStringLiteral("Enterrada")}, kLong)
        .cols(kGasTypes, kLong)
        .cols(kSupply, kLong)
        .cols(kKeptFlags, kLong)
        .col(QStringLiteral("PotenciaDiseño"), kDouble)
        .col(QStringLiteral("NumInstalaciones"), kLong)
        .col(QStringLiteral("PresionServicio"), kDouble)
        .cols({QStringLiteral("MaterialAcer"), QStringLiteral("MaterialPe80"),
               QStringLiteral("MaterialPe100"), QStringLiteral("MaterialCu"),
               QStringLiteral("Diametro"), QStringLiteral("Sdr")},
              kLong)
        .col(QStringLiteral("ResistenciaMecanica"), kText)
        .cols({QStringLiteral("Croquis"), QStringLiteral("Planol"), QStringLiteral("Dret"),
               QStringLiteral("Actas"), QStringLiteral("Certificado"), QStringLiteral("Otros")},
              kLong)
        .col(QStringLiteral("Texto1"), kText)
        .col(QStringLiteral("Campo1"), kText)
        .run(QStringLiteral("Campo"), 2, 7, kLong)
        .run(QStringLiteral("Campo"), 8, 10, kText)
        .cols({QStringLiteral("IdentificadorSoldador"), QStringLiteral("ExpeditSoldador")}, kText);
    return t.columns();
}

// Keyed by IdProyecto like the certificate tables; the three LONG columns hold the sketch's kind.
QList<SqlColumn> croquis() {
    TableBuilder t;
    t.col(QStringLiteral("IdProyecto"), kKey)
        .cols({QStringLiteral("tipoescomesa"), QStringLiteral("tipocomuna"),
               QStringLiteral("Tipoindividual")},
              kLong)
        .cols({QStringLiteral("descripcion"), QStringLiteral("Direccion")}, kText);
    return t.columns();
}

// Every column after the key is TEXT, the number and postcode included.
QList<SqlColumn> clientes() {
    TableBuilder t;
    t.col(QStringLiteral("IdCliente"), kKey)
        .cols({QStringLiteral("titular"), QStringLiteral("dni"), QStringLiteral("tipusvia"),
               QStringLiteral("direccion"), QStringLiteral("numero"), QStringLiteral("escalera"),
               QStringLiteral("piso"), QStringLiteral("puerta"), QStringLiteral("codigopostal"),
               QStringLiteral("poblacion"), QStringLiteral("telefono"), QStringLiteral("fax")},
              kText);
    return t.columns();
}

// Eighteen TEXT columns, then campo1 to campo5, also TEXT.
QList<SqlColumn> empresa() {
    TableBuilder t;
    t.col(QStringLiteral("IdEmpresa"), kKey)
        .cols({QStringLiteral("nombre"), QStringLiteral("dni"), QStringLiteral("via"),
               QStringLiteral("calle"), QStringLiteral("numero"), QStringLiteral("escalera"),
               QStringLiteral("piso"), QStringLiteral("puerta"), QStringLiteral("poblacion"),
               QStringLiteral("codigopostal"), QStringLiteral("provincia"),
               QStringLiteral("telefono"), QStringLiteral("fax"), QStringLiteral("movil"),
               QStringLiteral("registro"), QStringLiteral("categoria"),
               QStringLiteral("especialidad"), QStringLiteral("inscrita")},
              kText)
        .run(QStringLiteral("campo"), 1, 5, kText);
    return t.columns();
}

// Two expedit columns, Expedit1 and Expedit2, are kept apart by their number.
QList<SqlColumn> tecnicos() {
    TableBuilder t;
    t.col(QStringLiteral("IdTecnico"), kKey)
        .cols({QStringLiteral("Nombre"), QStringLiteral("Apellidos"), QStringLiteral("Dni"),
               QStringLiteral("Carnet"), QStringLiteral("Categoria"), QStringLiteral("Expedit1"),
               QStringLiteral("Identificador"), QStringLiteral("Expedit2")},
              kText);
    return t.columns();
}

// No key column: NumViviendas is a plain LONG, so two rows with the same count are not refused.
QList<SqlColumn> simultaneidad() {
    TableBuilder t;
    t.col(QStringLiteral("NumViviendas"), kLong)
        .cols({QStringLiteral("FactorSimNoCalefaccion"), QStringLiteral("FactorSimSiCalefaccion")},
              kDouble);
    return t.columns();
}

QList<SqlColumn> tipusAparell() {
    TableBuilder t;
    t.col(QStringLiteral("IdCodi"), kKey)
        .cols({QStringLiteral("Codi"), QStringLiteral("tipus")}, kText);
    return t.columns();
}

// Rite keeps the spare columns that the first schema step removes.
QList<SqlColumn> rite() {
    TableBuilder t;
    // ObservacionsRite, then Campo3 to Campo10: nine TEXT columns in all.
    t.col(QStringLiteral("ObservacionsRite"), kText).run(QStringLiteral("Campo"), 3, 10, kText);
    return t.columns();
}

// A single TEXT column, with no key.
QList<SqlColumn> riteES() {
    TableBuilder t;
    t.col(QStringLiteral("ObservacionsRite"), kText);
    return t.columns();
}

// The appliance codes in the order of the legend of the individual
// certificate window.
struct Appliance {
    const char* code;
    const char* name;
};
// The array order becomes IdCodi when the rows are inserted: TU gets 1 and AG gets 14.
constexpr Appliance kAppliances[] = {
    {"TU", "Tipus únic"},       {"RM", "Radiador mural"},
    {"VI", "Vitroceràmica"},    {"AC", "Acumulador"},
    {"CL", "Escalfador"},       {"CO", "Cuina forn"},
    {"CT", "Caldera de gas"},   {"EI", "Escalfador Infraroigs"},
    {"EN", "Placa de focs"},    {"SE", "Assecadora"},
    {"CM", "Caldera Mixta"},    {"GA", "Generador aire"},
    {"ZZ", "Cuina industrial"}, {"AG", "Aparell de gas"},
};

} // namespace

bool CrearTablasEntregadas(Db::Error* error) {
    // The list order is the creation order; each pair holds the table's name and the columns its
    // function built.
    const QList<QPair<QString, QList<SqlColumn>>> tables = {
        {QStringLiteral("Clientes"), clientes()},
        {QStringLiteral("Empresa"), empresa()},
        {QStringLiteral("Tecnicos"), tecnicos()},
        {QStringLiteral("Simultaneidad"), simultaneidad()},
        {QStringLiteral("TipusAparell"), tipusAparell()},
        {QStringLiteral("Rite"), rite()},
        {QStringLiteral("RiteES"), riteES()},
        {QStringLiteral("Individual"), individual()},
        {QStringLiteral("Comuna"), comuna()},
        {QStringLiteral("Escomesa"), escomesa()},
        {QStringLiteral("Croquis"), croquis()},
    };
    // Tables and appliance rows go in together or not at all.
    Db::Transaction transaction;
    // The first CREATE that fails returns false at once; Db::exec fills `error`, and no later
    // table is tried.
    for (const auto& [name, columns] : tables)
        if (!Db::exec(createTableSql(name, columns), {}, error))
            return false;
    // The pre-increment makes the first IdCodi 1, not 0.
    int order = 0;
    for (const Appliance& a : kAppliances)
        if (!Db::exec(
                QStringLiteral("INSERT INTO TipusAparell (IdCodi, Codi, tipus) VALUES (?, ?, ?)"),
                {++order, QString::fromUtf8(a.code), QString::fromUtf8(a.name)}, error))
            return false;
    // The commit's result is the function's result; a failed commit reports through `error` like a
    // failed statement.
    return transaction.commit(error);
}
