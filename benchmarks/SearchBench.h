#pragma once

// What the search benchmarks share: each keystroke timed in the window and,
// right after it, on the same file as
//  - the window's own query reading the same first page the list shows;
//  - SQLite's plain scan: the search as SQLite's own LIKE does it, on a
//    connection of SQLite's own (none of the program's functions), reading
//    the same first page;
//  - the folding LIKE every row went through before the folded copies.
// Keystrokes that match nothing are told apart: they read every row.

#include "BenchRounds.h"

#include "database/Db.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>

#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace SearchBench {

constexpr int kPage = 256; // what the lists read at once

class PlainConnection {
public:
    explicit PlainConnection(const QString& path) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~PlainConnection() { sqlite3_close(m_db); }
    PlainConnection(const PlainConnection&) = delete;
    PlainConnection& operator=(const PlainConnection&) = delete;
    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// Milliseconds to run the statement and read every column of its first
// `page` rows; the rows read go to `rows`.
inline double firstPageMs(sqlite3* db, const QString& sql, const QVariantList& params,
                          int* rows = nullptr, int page = kPage) {
    return BenchRounds::timeMs([&] {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
            return;
        }
        for (int i = 0; i < params.size(); ++i) {
            const QByteArray text = params[i].toString().toUtf8();
            sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        int read = 0;
        while (read < page && sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                sqlite3_column_text(stmt, c);
            ++read;
        }
        sqlite3_finalize(stmt);
        if (rows)
            *rows = read;
    });
}

struct Keystrokes {
    std::vector<double> window;  // key to painted list
    std::vector<double> page;    // the window's query, same first page
    std::vector<double> plain;   // SQLite's plain scan, same first page
    std::vector<double> folding; // the folding LIKE of before, same first page
    std::vector<bool> noMatch;

    void add(double w, double p, double s, double f, bool none) {
        window.push_back(w);
        page.push_back(p);
        plain.push_back(s);
        folding.push_back(f);
        noMatch.push_back(none);
    }
    Keystrokes onlyNoMatch() const {
        Keystrokes k;
        for (size_t i = 0; i < window.size(); ++i)
            if (noMatch[i])
                k.add(window[i], page[i], plain[i], folding[i], true);
        return k;
    }
};

inline void print(const char* what, int size, const Keystrokes& k) {
    std::printf("%s: %d rows, %zu keystrokes\n", what, size, k.window.size());
    BenchRounds::print("  window, key to painted list", k.window, " ms");
    BenchRounds::printRatio("  ratio window / its query's same first page", k.window, k.page);
    BenchRounds::printRatio("  ratio window / SQLite's plain scan, same first page", k.window,
                            k.plain);
    const Keystrokes none = k.onlyNoMatch();
    if (none.window.empty())
        return;
    BenchRounds::print("  no match: window", none.window, " ms");
    BenchRounds::print("  no match: SQLite's plain scan", none.plain, " ms");
    BenchRounds::printRatio("  no match: ratio window / plain scan", none.window, none.plain);
    BenchRounds::printRatio("  no match: ratio query / plain scan", none.page, none.plain);
    BenchRounds::printRatio("  no match: ratio folding LIKE of before / plain scan", none.folding,
                            none.plain);
    const BenchRounds::Spread plain = BenchRounds::spread(k.plain);
    const BenchRounds::Spread all = BenchRounds::spread(k.window);
    const BenchRounds::Spread plainNone = BenchRounds::spread(none.plain);
    std::printf("  worst keystroke %.2f ms against the plain scan's worst %.2f ms (%.2fx); "
                "plain scan median %.2f ms\n",
                all.max, std::max(plain.max, plainNone.max),
                all.max / std::max(1e-9, std::max(plain.max, plainNone.max)), plain.median);
}

} // namespace SearchBench
