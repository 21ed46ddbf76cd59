// The customer window's search on 1,000, 10,000 and 100,000 customers: the
// time of one keystroke in the search box, from the key to a filled and
// painted grid, against its own query reading the same first page, against
// SQLite's plain scan of the same search and, for the keystrokes that match
// nothing, against the folding LIKE of before (see SearchBench.h). The bar:
// no keystroke costs more than the plain scan, the median stays under 30 ms.
// Last, the same keystroke right after another program added a customer.
#include "SearchBench.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "common/Globals.h"
#include "common/ScriptedMessages.h"
#include "database/Db.h"
#include "database/PagedQuery.h"
#include "masterdata/frmClientes.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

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

const QString kSelect = QStringLiteral(
    "SELECT IdCliente AS \"Id\", dni AS \"Dni\", titular AS \"Titular\", direccion AS "
    "\"Direcció\", numero AS \"Núm\", piso AS \"Pis\", puerta AS \"Porta\", poblacion AS "
    "\"Població\", telefono AS \"Telèfon\" FROM Clientes WHERE titular LIKE ? ESCAPE '\\' OR "
    "dni LIKE ? ESCAPE '\\' ORDER BY IdCliente");

SearchBench::Keystrokes medir(sqlite3* programa, sqlite3* plana) {
    frmClientes window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "the customer window was not shown in time\n");
    auto* busqueda = window.findChild<QLineEdit*>("txtBusqueda");
    auto* grid = window.findChild<QTableView*>("MSHFlexGrid1");

    // A name, a tax-id fragment and texts no customer holds, typed and taken
    // back with Backspace.
    const QStringList palabras = {"garcia", "marti", "o'b", "123", "zzz", "xq%"};
    SearchBench::Keystrokes k;
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        for (const QString& palabra : palabras) {
            busqueda->clear();
            QApplication::processEvents();
            for (int i = 0; i <= palabra.size(); ++i) {
                const double ventana = BenchRounds::timeMs([&] {
                    if (i < palabra.size())
                        QTest::keyClick(busqueda, palabra[i].toLatin1());
                    else
                        QTest::keyClick(busqueda, Qt::Key_Backspace);
                    grid->viewport()->repaint();
                    QApplication::processEvents();
                });
                const QString texto = busqueda->text();
                const PagedQuery::Statement consulta = frmClientes::consultaBusqueda(texto);
                int filas = 0;
                const double pagina = SearchBench::firstPageMs(
                    programa, PagedQuery::pageSql(consulta, SearchBench::kPage, false),
                    consulta.params, &filas);
                const QString patron = Db::likeContains(texto);
                const double plana_ = SearchBench::firstPageMs(plana, kSelect, {patron, patron});
                const double antes = SearchBench::firstPageMs(programa, kSelect, {patron, patron});
                k.add(ventana, pagina, plana_, antes, filas == 0);
            }
        }
    }
    return k;
}

// The keystroke that matches nothing right after another program (a sibling
// sharing a customer) added a customer: the search then looks again whether
// every customer has its search copy.
void medirTrasOtroPrograma(int clientes) {
    frmClientes window;
    window.show();
    auto* busqueda = window.findChild<QLineEdit*>("txtBusqueda");
    auto* grid = window.findChild<QTableView*>("MSHFlexGrid1");
    sqlite3* otro = nullptr;
    if (sqlite3_open(RutaBD.toUtf8().constData(), &otro) != SQLITE_OK)
        return;
    const SearchBench::PlainConnection plana(RutaBD);
    std::vector<double> ventana, escaneo;
    for (int vuelta = 0; vuelta < 6; ++vuelta) {
        const QByteArray sql = "INSERT INTO Clientes (IdCliente, titular, dni) VALUES (" +
                               QByteArray::number(clientes + 1 + vuelta) +
                               ", 'ALTRE PROGRAMA', '00000000T')";
        if (sqlite3_exec(otro, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(otro));
        const QString texto = vuelta % 2 ? QStringLiteral("zq") : QStringLiteral("zqx");
        ventana.push_back(BenchRounds::timeMs([&] {
            busqueda->setText(texto);
            grid->viewport()->repaint();
            QApplication::processEvents();
        }));
        const QString patron = Db::likeContains(texto);
        escaneo.push_back(SearchBench::firstPageMs(plana.handle(), kSelect, {patron, patron}));
    }
    sqlite3_close(otro);
    std::printf("customers: %d rows, no match right after another program added a customer\n",
                clientes);
    BenchRounds::print("  window", ventana, " ms");
    BenchRounds::printRatio("  ratio window / SQLite's plain scan", ventana, escaneo);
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
    sqlite3* programa = Db::sqliteHandle(Db::cn());
    int stored = 0;
    for (const int size : kSizes) {
        if (!crearClientes(stored + 1, size)) {
            std::fprintf(stderr, "could not store the customers\n");
            return 1;
        }
        stored = size;
        const SearchBench::PlainConnection plana(RutaBD);
        SearchBench::print("customers", size, medir(programa, plana.handle()));
    }
    medirTrasOtroPrograma(stored);
    return 0;
}
