// Schema upkeep of an old-format file (only the delivered tables) holding N
// rows in every table, at N = 1,000, 10,000 and 30,000, against copying every
// table of the same file once. The upkeep must grow with the rows as the copy
// does: the ratio stays about the same at every size (goal: under 5).
#include "TestProgramFolder.h"

#include "common/SystemRoutines.h"
#include "database/Connection.h"
#include "database/Db.h"
#include "database/Schema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <cstdio>

namespace {

QStringList tables() {
    QStringList names;
    const Db::Rows rows = Db::query(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
    for (int i = 0; i < rows.count(); ++i)
        names << rows.value(i, QStringLiteral("name")).toString();
    return names;
}

// N rows in every table: numbers in numeric columns, "Nom <i>" in text ones,
// so that holders of the certificates match customers by name.
void fill(int rows) {
    Db::Transaction transaction;
    for (const QString& table : tables()) {
        const Db::Rows columns =
            Db::query(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table});
        QStringList names, marks;
        QList<bool> numeric;
        for (int c = 0; c < columns.count(); ++c) {
            names << Db::ident(columns.value(c, QStringLiteral("name")).toString());
            marks << QStringLiteral("?");
            const QString type = columns.value(c, QStringLiteral("type")).toString().toUpper();
            numeric << (type.contains(QLatin1String("INT")) || type.contains(QLatin1String("LONG")) ||
                        type.contains(QLatin1String("DOUBLE")) || type.contains(QLatin1String("BIT")) ||
                        type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("CURRENCY")) ||
                        type.contains(QLatin1String("BYTE")) || type.contains(QLatin1String("SINGLE")));
        }
        QSqlQuery insert(Db::cn());
        insert.prepare(QStringLiteral("INSERT OR IGNORE INTO ") + Db::ident(table) +
                       QStringLiteral(" (") + names.join(QLatin1Char(',')) +
                       QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) +
                       QLatin1Char(')'));
        for (int i = 1; i <= rows; ++i) {
            for (int c = 0; c < numeric.size(); ++c)
                insert.bindValue(c, numeric[c] ? QVariant(i) : QVariant(QStringLiteral("Nom %1").arg(i)));
            insert.exec();
        }
    }
    transaction.commit();
}

// Copies every table once, committed as the upkeep commits; the copies are
// then dropped again (untimed).
double copyEveryTableMs() {
    const QStringList names = tables();
    // The connection as the upkeep sets it for its bulk work.
    Db::BulkJob bulk;
    QElapsedTimer timer;
    timer.start();
    {
        Db::Transaction transaction;
        for (const QString& table : names)
            Db::exec(QStringLiteral("CREATE TABLE ") + Db::ident(QStringLiteral("copia_") + table) +
                     QStringLiteral(" AS SELECT * FROM ") + Db::ident(table));
        transaction.commit();
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    Db::Transaction transaction;
    for (const QString& table : names)
        Db::exec(QStringLiteral("DROP TABLE ") + Db::ident(QStringLiteral("copia_") + table));
    transaction.commit();
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("%8s %14s %14s %8s\n", "rows", "upkeep (ms)", "copy (ms)", "ratio");
    for (const int rows : {1000, 10000, 30000}) {
        TestProgramFolder folder;
        FitxerINI = folder.file(QStringLiteral("vesk.ini"));
        Db::Error error;
        if (!AbrirBaseDatos(&error)) {
            std::printf("cannot open: %s\n", qPrintable(error.description));
            return 1;
        }
        fill(rows);
        const double copy = copyEveryTableMs();
        QElapsedTimer timer;
        timer.start();
        ActualizarEsquema();
        const double upkeep = timer.nsecsElapsed() / 1e6;
        std::printf("%8d %14.1f %14.1f %8.2f\n", rows, upkeep, copy, upkeep / copy);
        std::fflush(stdout);
        Db::close();
    }
    return 0;
}
