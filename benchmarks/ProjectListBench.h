#pragma once

// What the project-list benchmarks share: the stored individual projects,
// the keystrokes typed, the window shown as the menu shows it, a keystroke
// timed to a painted list, and the search as it was before the folded
// copies (SQLite's plain scan on a connection of its own, or the folding
// LIKE on the program's).

#include "BenchRounds.h"
#include "SearchBench.h"

#include "common/Globals.h"
#include "database/Db.h"
#include "database/PagedQuery.h"
#include "projects/ProjectListQuery.h"
#include "projects/ProjectListWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTableView>

#include <memory>

namespace ProjectListBench {

inline const char* const kHolders[] = {"Joan Pérez", "Maria O'Brien", "Àngels Puig",  "Núria Solà",
                                       "Pere Vidal", "Jordi Roca",    "Montse Ferrer"};
inline const QStringList kKeystrokes = {"J", "Jo", "Joa", "Joan", "Joa",   "Jo",      "J",  "",
                                        "P", "Pé", "Pér", "Pére", "Pérez", "Pérez z", "zq", ""};

// Individual projects from..to, as the program saves them.
inline bool storeProjects(int from, int to) {
    Db::Transaction transaction;
    for (int i = from; i <= to; ++i)
        if (!Db::exec("INSERT INTO Individual (IdProyecto, Cliente, Direccion, Num, Esc, Piso, "
                      "Puerta, CodigoPostal, Poblacion, Campo1) VALUES (?, ?, 'Carrer Major', ?, "
                      "NULL, '1r', '2a', '43201', 'REUS', ?)",
                      {i, QString::fromUtf8(kHolders[i % 7]) + QString::number(i), i % 200,
                       i % 10 == 0 ? QVariant("nova") : QVariant()}))
            return false;
    return transaction.commit();
}

inline const QString kBefore = QStringLiteral(
    "SELECT IdProyecto AS Id, Cliente AS Client, Direccion AS Emplaçament, Num, Piso AS Pis, "
    "Puerta AS Porta, CodigoPostal AS CP, Poblacion AS Poblacio, Campo1 AS Nova FROM Individual "
    "WHERE COALESCE(Cliente,'') LIKE ? ESCAPE '\\' ORDER BY IdProyecto DESC");

// The individual list, shown as the menu's "Modificar" shows it.
inline std::unique_ptr<ProjectListWindow> showIndividualList() {
    Accion = AccionModificar;
    TipoCertificado = TipoIndividual;
    auto list = std::make_unique<ProjectListWindow>();
    list->show();
    return list;
}

// Milliseconds from a change of the search text (it refills at once, as a
// keystroke does) to a painted list.
inline double keystrokeMs(ProjectListWindow& list, const QString& text) {
    auto* search = list.findChild<QLineEdit*>("txtBusqueda");
    auto* view = list.findChild<QTableView*>("ListView1");
    return BenchRounds::timeMs([&] {
        search->setText(text);
        view->viewport()->repaint();
        QApplication::processEvents();
    });
}

// One keystroke timed in the window and, right after it, the same first page
// read by the window's query, by SQLite's plain scan (on `plain`, a
// connection of SQLite's own) and by the folding LIKE of before; added to `k`.
inline void timeKeystroke(ProjectListWindow& list, sqlite3* plain, const QString& text,
                          SearchBench::Keystrokes& k) {
    sqlite3* program = Db::sqliteHandle(Db::cn());
    const double window = keystrokeMs(list, text);
    const ProjectListQuery::Statement s =
        ProjectListQuery::build(TipoIndividual, ProjectListQuery::SearchField::Nom,
                                ProjectListQuery::SortOrder::Descendent, text);
    int rows = 0;
    const double page = SearchBench::firstPageMs(
        program, PagedQuery::pageSql(s, SearchBench::kPage, false), s.params, &rows);
    const QVariantList pattern{Db::likeContains(text)};
    const double scan = SearchBench::firstPageMs(plain, kBefore, pattern);
    const double before = SearchBench::firstPageMs(program, kBefore, pattern);
    k.add(window, page, scan, before, rows == 0);
}

} // namespace ProjectListBench
