#pragma once

#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "database/Db.h"

#include <QStringList>
#include <QtTest>

// The tables this area reads and writes, in the shape the schema gives them.
// The statements only create what is missing, so they change nothing once the
// schema upkeep has made the tables; the reference tables are emptied so that
// each test states its own street types and towns.
inline bool prepararTablasMaestras() {
    const QStringList sql = {
        "CREATE TABLE IF NOT EXISTS Clientes (IdCliente INTEGER, titular TEXT, dni TEXT, "
        "tipusvia TEXT, direccion TEXT, numero TEXT, escalera TEXT, piso TEXT, puerta TEXT, "
        "codigopostal TEXT, poblacion TEXT, telefono TEXT, fax TEXT, Provincia TEXT, Movil TEXT, "
        "Web TEXT, Email TEXT, Municipi TEXT, Pais TEXT, Comarca TEXT)",
        "CREATE TABLE IF NOT EXISTS Empresa (IdEmpresa INTEGER, nombre TEXT, dni TEXT, via TEXT, "
        "calle TEXT, numero TEXT, escalera TEXT, piso TEXT, puerta TEXT, poblacion TEXT, "
        "codigopostal TEXT, provincia TEXT, telefono TEXT, fax TEXT, movil TEXT, registro TEXT, "
        "categoria TEXT, especialidad TEXT, inscrita TEXT, campo1 TEXT, campo2 TEXT, campo3 TEXT, "
        "campo4 TEXT, campo5 TEXT)",
        "CREATE TABLE IF NOT EXISTS Tecnicos (IdTecnico INTEGER, Nombre TEXT, Apellidos TEXT, "
        "Dni TEXT, Carnet TEXT, Categoria TEXT, Expedit1 TEXT, Identificador TEXT, Expedit2 TEXT)",
        "CREATE TABLE IF NOT EXISTS Vias (Id TEXT PRIMARY KEY, Nombre TEXT)",
        "CREATE TABLE IF NOT EXISTS Poblaciones (IdCodigoPostal TEXT, Poblacion TEXT, Nombre TEXT)",
        "DELETE FROM Vias",
        "DELETE FROM Poblaciones",
    };
    for (const QString& s : sql)
        if (!Db::exec(s))
            return false;
    for (const char* t : {"Individual", "Comuna", "Escomesa", "Marcha", "Revision", "Inspeccion",
                          "InspeccionComuna", "GLPPropio", "GLPDepositos", "Croquis"})
        if (!Db::exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (IdProyecto INTEGER, "
                                     "IdCliente INTEGER)")
                          .arg(QLatin1String(t))))
            return false;
    for (const char* t : {"VehiclesEsbarjo", "CorreccionAnomalias"})
        if (!Db::exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (ProId INTEGER PRIMARY KEY "
                                     "AUTOINCREMENT, CliId INTEGER)")
                          .arg(QLatin1String(t))))
            return false;
    return true;
}

inline bool anadirVia(const QString& id, const QString& nombre) {
    return Db::exec(QStringLiteral("INSERT INTO Vias (Id, Nombre) VALUES (?, ?)"), {id, nombre});
}

inline bool anadirPoblacion(const QString& cp, const QString& codigo, const QString& nombre) {
    return Db::exec(
        QStringLiteral(
            "INSERT INTO Poblaciones (IdCodigoPostal, Poblacion, Nombre) VALUES (?, ?, ?)"),
        {cp, codigo, nombre});
}

// Types the text into the widget key by key, accented letters included (the
// test library's own keyClicks takes ASCII only).
inline void teclear(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
