#pragma once

// Rows of stored projects for the project-list tests, written straight into
// the tables so each test states exactly what the database holds.

#include "common/Globals.h"
#include "database/Db.h"
#include "projects/ProjectTypes.h"

#include <QStringList>
#include <QVariant>
#include <QtTest>

namespace ProjectFixture {

// A holder and address as the list shows and searches them.
struct Person {
    QVariant holder;
    QVariant street, num, esc, piso, puerta;
};

// Four projects whose holders and addresses exercise the search: an accent,
// a quote, a percent sign, an underscore, Null and empty address parts.
inline const QList<Person>& people() {
    static const QList<Person> list = {
        {QStringLiteral("Joan Pérez"),
         QStringLiteral("Carrer Major"),
         QStringLiteral("5"),
         {},
         QStringLiteral("2"),
         QStringLiteral("1")},
        {QStringLiteral("Maria O'Brien"),
         QStringLiteral("Avinguda 100% Nova"),
         QStringLiteral("12"),
         QStringLiteral("A"),
         QStringLiteral("3"),
         {}},
        {QStringLiteral("ANNA_GARCÍA"),
         QStringLiteral("Plaça de l'Àngel"),
         QStringLiteral("7"),
         QStringLiteral("B"),
         {},
         QStringLiteral("4")},
        {{}, QStringLiteral("Ronda Sud"), QStringLiteral("1"), QString(), QString(), QString()},
    };
    return list;
}

inline bool run(const QString& sql, const QVariantList& params = {}) {
    Db::Error error;
    if (!Db::exec(sql, params, &error)) {
        qWarning() << sql << error.description;
        return false;
    }
    return true;
}

// The vehicle rows of type 14 follow those of type 12 in the shared table.
inline int vehicleOffset(int tipo) {
    return tipo == TipoRevisionGLPVehicles ? 100 : 0;
}

inline bool insertProject(int tipo, int number, const Person& p, const QVariant& mark = {}) {
    const ProjectTypes::Info* info = ProjectTypes::find(tipo);
    switch (info->columns) {
    case ProjectTypes::ColumnSet::Standard:
        return run(QStringLiteral("INSERT INTO %1 (IdProyecto, Cliente, Direccion, Num, Esc, "
                                  "Piso, Puerta, CodigoPostal, Poblacion, Campo1) "
                                  "VALUES (?,?,?,?,?,?,?,?,?,?)")
                       .arg(info->firstTable),
                   {number, p.holder, p.street, p.num, p.esc, p.piso, p.puerta,
                    QStringLiteral("08001"), QStringLiteral("Barcelona"), mark});
    case ProjectTypes::ColumnSet::Vehicle:
        return run(QStringLiteral("INSERT INTO VehiclesEsbarjo (ProId, CliNom, CliDirNom, "
                                  "CliDirNum, CliDirPis, CliDirPoblacio, DecFab, DecMod, "
                                  "EsCertGLP, TipGas) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                   {number, p.holder, p.street, p.num, p.piso, QStringLiteral("Girona"),
                    QStringLiteral("Fab"), QStringLiteral("Mod"), *info->esCertGLP ? -1 : 0, 2});
    case ProjectTypes::ColumnSet::Anomaly:
        return run(QStringLiteral("INSERT INTO CorreccionAnomalias (ProId, CliNom, CliDirNom, "
                                  "CliDirMunicipi, CliDirProvincia, CliTelefon, AnoDataExp, "
                                  "AnoEmesPer) VALUES (?,?,?,?,?,?,?,?)"),
                   {number, p.holder, p.street, QStringLiteral("Lleida"), QStringLiteral("Lleida"),
                    QStringLiteral("973000000"), QStringLiteral("01/02/2024"),
                    QStringLiteral("Tècnic")});
    }
    return false;
}

// Projects 1..4 of the type (101..104 for type 14) holding people().
inline bool insertPeople(int tipo) {
    for (int i = 0; i < people().size(); ++i)
        if (!insertProject(tipo, vehicleOffset(tipo) + i + 1, people()[i]))
            return false;
    return true;
}

inline int count(const QString& table, const QString& where = QString(),
                 const QVariantList& params = {}) {
    const Db::Rows rows =
        Db::query(QStringLiteral("SELECT COUNT(*) AS n FROM %1%2")
                      .arg(Db::ident(table), where.isEmpty() ? QString() : " WHERE " + where),
                  params);
    return rows.ok() ? rows.value(QStringLiteral("n")).toInt() : -1;
}

// True when the schema upkeep made every table the project list reads.
inline bool requireTables() {
    for (const char* t : {"Individual", "Comuna", "Escomesa", "Revision", "Marcha", "Inspeccion",
                          "InspeccionComuna", "GLPPropio", "GLPDepositos", "Individual2",
                          "Comuna2", "Escomesa2", "Marcha2", "Inspeccion2", "GLPDepositos2",
                          "GLPDepositos3", "VehiclesEsbarjo", "VehiclesEsbarjoAparells", "Empresa",
                          "CorreccionAnomalias"}) {
        if (Db::query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {QLatin1String(t)})
                .isEmpty())
            return false;
    }
    return true;
}

} // namespace ProjectFixture
