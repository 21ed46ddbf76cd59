#pragma once

// Stored projects for the report tests, written straight into the tables the
// schema upkeep made.

#include "database/Db.h"

#include <QStringList>

namespace StoredProjects {

// True when the schema has the table and every column the test writes.
inline bool ensureTable(const QString& table, const QStringList& columns) {
    const Db::Rows rows = Db::query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    QStringList existing;
    for (int i = 0; i < rows.count(); ++i)
        existing << rows.value(i, QStringLiteral("name")).toString();
    // Columns match whatever their case, so "contraseña1" would still find "Contraseña1"; the
    // first missing column ends the check with false.
    for (const QString& c : columns)
        if (!existing.contains(c, Qt::CaseInsensitive))
            return false;
    // With an empty columns list this is only the table's existence check, which
    // ensureTable("Individual2", {}) relies on.
    return !existing.isEmpty();
}

// Keeps the column names in the order of the values, duplicates included.
inline QStringList keys(const Db::Values& values) {
    QStringList names;
    for (const auto& v : values)
        names << v.first;
    return names;
}

inline bool store(const QString& table, int id, Db::Values values) {
    // IdProyecto goes first so the key column is written with the row, whatever values the caller
    // passed.
    values.prepend({QStringLiteral("IdProyecto"), id});
    QStringList columns = keys(values);
    // Drops the IdProyecto name just prepended, so the schema check covers only the caller's own
    // columns.
    columns.removeFirst();
    // The && stops at a failed schema check, so no upsert is attempted against a table without the
    // columns.
    return ensureTable(table, columns) && Db::upsert(table, {QStringLiteral("IdProyecto")}, values);
}

// The company, technician and holder part every certificate row carries.
inline Db::Values commonColumns() {
    return {
        {"Fecha", "07/02/2025"},
        {"NombreEmpresa", "Instal·lacions Gasmar, SL"},
        {"NifEmpresa", "B12345674"},
        {"EmailEmpresa", "info@gasmar.example"},
        {"ReicEmpresa", "000004321"},
        {"CategoriaEmpresa", "A"},
        {"ViaEmpresa", "Carrer"},
        {"DireccionEmpresa", "de la Indústria"},
        {"NumEmpresa", "14"},
        {"EscaleraEmpresa", ""},
        {"PisoEmpresa", ""},
        {"PuertaEmpresa", ""},
        {"CodigoPostalEmpresa", "08401"},
        {"PoblacionEmpresa", "Granollers"},
        {"TelefonoEmpresa", "938700000"},
        {"InscritaEmpresa", "Registre d'empreses de Catalunya"},
        {"NombreTecnico", "Pere Vila Roca"},
        {"NifTecnico", "12345678Z"},
        {"CarnetTecnico", "IG-5521"},
        {"CategoriaTecnico", "A"},
        {"ExpeditTecnico", "Generalitat"},
        {"IdCliente", 3},
        {"Cliente", "Núria Puig i Solà"},
        {"NifTitular", "87654321X"},
        {"Via", "Carrer"},
        {"Direccion", "de la Riera"},
        {"Num", "25"},
        {"Esc", "B"},
        {"Piso", "3r"},
        {"Puerta", "2a"},
        {"CodigoPostal", "08400"},
        {"Poblacion", "Vilanova del Vallès"},
        {"Telefono", "600111222"},
        {"Observs", "Instal·lació nova amb comptador a l'armari de l'escala."},
    };
}

// An individual certificate: sheet 1 always, sheet 2 when asked.
inline bool storeIndividual(int id, bool sheet2, bool nova = false) {
    Db::Values one = commonColumns();
    // Db::Values are appended after the common part, so one row carries both sets of columns in a
    // single store.
    one += Db::Values{
        {"Realizado", -1},
        {"Modificado", 0},
        {"Ampliado", 0},
        {"Revisado", 0},
        {"GN", -1},
        {"GLP", 0},
        {"BioGas", 0},
        {"GNL", 0},
        {"GNC", 0},
        {"Domestico", -1},
        {"Colectivo", 0},
        {"Comercial", 0},
        {"Industrial", 0},
        {"Envasat", 0},
        {"Granel", 0},
        {"Canalitzat", -1},
        {"PotenciaNominal", 33.135},
        {"Cantidad1", 1},
        {"Tipo1", "Caldera mixta"},
        {"InstaladoPrevisto1", "I"},
        {"Contraseña1", "RITE-0099"},
        {"PotenciaKcal1", 20000.0},
        {"Potencia1", 23.26},
        {"Cantidad2", 1},
        {"Tipo2", "Cuina amb forn"},
        {"InstaladoPrevisto2", "P"},
        {"Contraseña2", ""},
        {"PotenciaKcal2", 8488.2},
        {"Potencia2", 9.87},
        {"Cantidad3", 0},
        {"Tipo3", ""},
        {"InstaladoPrevisto3", ""},
        {"PotenciaKcal3", 0.0},
        {"Potencia3", 0.0},
        {"Cantidad4", 0},
        {"Tipo4", ""},
        {"InstaladoPrevisto4", ""},
        {"PotenciaKcal4", 0.0},
        {"Potencia4", 0.0},
        {"Une60620", 0},
        {"Une60670", 1},
        {"Duracion1", "1"},
        {"Duracion2", "0,5"},
        {"ResistenciaMecanica", "0,4"},
        {"PresionEntrada", 0.4},
        {"PresionSalida", 0.022},
        {"Croquis", 1},
        {"Certificado", 0},
        {"Otros", 1},
        {"Texto1", ""},
        {"Campo1", nova ? "nova" : ""},
        {"Campo2", ""},
        {"Campo3", "3,2"},
        {"Campo4", ""},
        {"Comprobado", 0},
    };
    // If sheet 1 cannot be written, sheet 2 is never tried and the call returns false.
    if (!store("Individual", id, one))
        return false;
    // Without sheet 2, no Individual2 row is written, but its table must still exist for the call
    // to succeed.
    if (!sheet2)
        return ensureTable("Individual2", {});
    return store("Individual2", id,
                 {{"NombreRepre", "Jordi Puig Mas"},
                  {"DniRepre", "11223344B"},
                  {"Reglamentario", ""},
                  {"Digitos", ""},
                  {"NumContador", "G4-778812"},
                  {"LetraControl", ""},
                  {"Bloque", "2"},
                  {"Poligono", ""},
                  {"Nave", ""},
                  {"Provincia", "Barcelona"},
                  {"Comarca", "Vallès Oriental"},
                  {"Municipio", "Vilanova del Vallès"},
                  {"Pais", "Espanya"},
                  {"DescVia", "Carrer"},
                  {"Cantidad5", 1},
                  {"Tipo5", "Escalfador"},
                  {"InstaladoPrevisto5", "I"},
                  {"Contraseña5", "RITE-0100"},
                  {"PotenciaKcal5", 9460.0},
                  {"Potencia5", 11.0}});
}

inline bool storeGLPPropio(int id) {
    // Stores only the common part, with no columns of its own.
    return store("GLPPropio", id, commonColumns());
}

// A tank storage (its tank and pipe tables may hold no row for it).
inline bool storeGLPDepositos(int id) {
    // Only GLPDepositos gets a row; sheets 2 and 3 are checked for existence only, and a failed
    // store skips both checks.
    return store("GLPDepositos", id, commonColumns()) && ensureTable("GLPDepositos2", {}) &&
           ensureTable("GLPDepositos3", {});
}

} // namespace StoredProjects
