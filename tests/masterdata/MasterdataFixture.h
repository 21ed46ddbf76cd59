#pragma once

#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "database/Db.h"

#include <QStringList>
#include <QtTest>

// Empties the reference tables so that each test states its own street types
// and towns; the schema upkeep made every table this area uses.
inline bool prepararTablasMaestras() {
    for (const char* t : {"Clientes", "Empresa", "Tecnicos", "Vias", "Poblaciones", "Individual",
                          "Comuna", "Escomesa", "Marcha", "Revision", "Inspeccion",
                          "InspeccionComuna", "GLPPropio", "GLPDepositos", "Croquis",
                          "VehiclesEsbarjo", "CorreccionAnomalias"}) {
        if (Db::query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {QLatin1String(t)})
                .isEmpty())
            return false;
    }
    return Db::exec(QStringLiteral("DELETE FROM Vias")) &&
           Db::exec(QStringLiteral("DELETE FROM Poblaciones"));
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
