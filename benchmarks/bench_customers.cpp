// The customer window's search on 1,000, 10,000 and 100,000 customers: the
// time of one keystroke in the search box, from the key to a filled and
// painted grid, against the same query run straight on SQLite (same
// connection, same folding LIKE, every row stepped through). The bar is a
// median under 30 ms at 100,000 customers; the growth from 1,000 to 100,000
// shows whether a keystroke still costs the rows on screen only.
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "common/ScriptedMessages.h"
#include "database/Db.h"
#include "masterdata/frmClientes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlDriver>
#include <QTableView>
#include <QTest>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kSizes[] = {1000, 10000, 100000};
const char* const kNombres[] = {"JOSÉ",  "MARIA", "ÀNGELS", "PERE",
                                "NÚRIA", "JOAN",  "MONTSE", "JORDI"};
const char* const kCognoms[] = {"GARCIA", "MARTÍNEZ", "PUIG",    "VIDAL", "ROCA",   "FERRER",
                                "SOLÀ",   "CASALS",   "O'BRIEN", "SERRA", "MASSANA"};

// Adds customers from..to to the table the schema upkeep made.
bool crearClientes(int from, int to) {
    Db::Transaction transaction;
    for (int i = from; i <= to; ++i) {
        const QString titular = QString::fromUtf8(kNombres[i % 8]) + ' ' +
                                QString::fromUtf8(kCognoms[i % 11]) + ' ' +
                                QString::fromUtf8(kCognoms[(i / 11) % 11]);
        if (!Db::exec("INSERT INTO Clientes (IdCliente, titular, dni, direccion, numero, piso, "
                      "puerta, poblacion, telefono) VALUES (?, ?, ?, 'Carrer Major', ?, '1r', "
                      "'2a', 'REUS', '977000000')",
                      {i, titular, QStringLiteral("%1Z").arg(10000000 + i * 37), i % 200}))
            return false;
    }
    return transaction.commit();
}

const char* const kSql =
    "SELECT IdCliente AS \"Id\", dni AS \"Dni\", titular AS \"Titular\", direccion AS "
    "\"Direcció\", numero AS \"Núm\", piso AS \"Pis\", puerta AS \"Porta\", poblacion AS "
    "\"Població\", telefono AS \"Telèfon\" FROM Clientes WHERE titular LIKE ? ESCAPE '\\' OR "
    "dni LIKE ? ESCAPE '\\' ORDER BY IdCliente";

// The query alone on the connection's SQLite handle; returns the rows seen.
int consultaDirecta(sqlite3* handle, const QString& texto) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(handle, kSql, -1, &stmt, nullptr);
    const QByteArray patron = Db::likeContains(texto).toUtf8();
    sqlite3_bind_text(stmt, 1, patron.constData(), int(patron.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, patron.constData(), int(patron.size()), SQLITE_TRANSIENT);
    int rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < 9; ++c)
            sqlite3_column_text(stmt, c);
        ++rows;
    }
    sqlite3_finalize(stmt);
    return rows;
}

double mediana(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

struct Medida {
    double ventana = 0;
    double directa = 0;
};

Medida medir(int clientes, sqlite3* handle) {
    frmClientes window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "the customer window was not shown in time\n");
    auto* busqueda = window.findChild<QLineEdit*>("txtBusqueda");
    auto* grid = window.findChild<QTableView*>("MSHFlexGrid1");

    // Typing a name, then a tax-id fragment, then taking it back with Backspace.
    const QStringList palabras = {"garcia", "marti", "o'b", "123"};
    QList<double> ventana, directa;
    int filas = 0;
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        for (const QString& palabra : palabras) {
            busqueda->clear();
            QApplication::processEvents();
            for (int i = 0; i <= palabra.size(); ++i) {
                QElapsedTimer timer;
                timer.start();
                if (i < palabra.size())
                    QTest::keyClick(busqueda, palabra[i].toLatin1());
                else
                    QTest::keyClick(busqueda, Qt::Key_Backspace);
                grid->viewport()->repaint();
                QApplication::processEvents();
                ventana << timer.nsecsElapsed() / 1e6;
                const QString texto = busqueda->text();
                timer.restart();
                filas += consultaDirecta(handle, texto);
                directa << timer.nsecsElapsed() / 1e6;
            }
        }
    }
    const Medida m{mediana(ventana), mediana(directa)};
    std::printf("customers: %d, keystrokes timed: %d, rows matched in all: %d\n", clientes,
                int(ventana.size()), filas);
    std::printf("  window, key to painted grid: median %.2f ms, worst %.2f ms\n", m.ventana,
                *std::max_element(ventana.begin(), ventana.end()));
    std::printf("  raw SQLite query:            median %.2f ms, worst %.2f ms\n", m.directa,
                *std::max_element(directa.begin(), directa.end()));
    std::printf("  ratio window / raw query:    %.2f\n",
                m.directa > 0 ? m.ventana / m.directa : 0.0);
    return m;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestProgramFolder folder;
    if (!openTestDatabase(folder)) {
        std::fprintf(stderr, "could not prepare the database\n");
        return 1;
    }
    ScopedScriptedMessages messages;
    sqlite3* handle = *static_cast<sqlite3**>(Db::cn().driver()->handle().data());
    int stored = 0;
    double first = 0;
    double last = 0;
    for (const int size : kSizes) {
        if (!crearClientes(stored + 1, size)) {
            std::fprintf(stderr, "could not store the customers\n");
            return 1;
        }
        stored = size;
        const Medida m = medir(size, handle);
        (first == 0 ? first : last) = m.ventana;
    }
    std::printf("window median at %d / at %d customers: %.2f (bar: median <= 30 ms at %d)\n",
                kSizes[2], kSizes[0], first > 0 ? last / first : 0.0, kSizes[2]);
    return 0;
}
