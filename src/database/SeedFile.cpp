/*
 * Reads seed files into reference tables. parse turns the raw bytes into lines of fields. import
 * builds one INSERT OR IGNORE statement over the named columns, then runs it once for each parsed
 * line on the program's connection.
 */
#include "database/SeedFile.h"

#include <QFile>
#include <QSqlQuery>
#include <QStringDecoder>

QList<QStringList> SeedFile::parse(const QByteArray& content) {
    QStringDecoder decoder("windows-1252");
    // If the Windows-1252 decoder is not available, the bytes are read as Latin-1 instead, so each
    // byte still gives one character.
    const QString text =
        decoder.isValid() ? QString(decoder(content)) : QString::fromLatin1(content);
    QString unified = text;
    // CR LF is replaced before a lone CR, so each CR LF becomes one LF and a single split handles
    // all three kinds of line end.
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QList<QStringList> lines;
    for (QString line : unified.split(QLatin1Char('\n'))) {
        // A line of quotes alone is as empty as an empty one.
        line.remove(QLatin1Char('"'));
        if (line.isEmpty())
            continue;
        lines.append(line.split(QLatin1Char(';')));
    }
    return lines;
}

bool SeedFile::import(const QString& path, const QString& table, const QStringList& columns,
                      Db::Error* error) {
    QFile file(path);
    // A file that cannot be opened returns true, because a missing seed file is not a database
    // failure.
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QList<QStringList> lines = parse(file.readAll());
    QStringList names;
    QStringList marks;
    for (const QString& column : columns) {
        names << Db::ident(column);
        marks << QStringLiteral("?");
    }
    QSqlQuery insert(Db::cn());
    if (!insert.prepare(QStringLiteral("INSERT OR IGNORE INTO ") + Db::ident(table) +
                        QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                        QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) +
                        QLatin1Char(')'))) {
        if (error)
            *error = Db::lastError(Db::cn());
        return false;
    }
    for (const QStringList& fields : lines) {
        // Every column position is bound on each pass. With three columns and a line "A;B", the
        // values bound are "A", "B" and Null, not the third value of the previous line.
        for (qsizetype i = 0; i < columns.size(); ++i)
            insert.bindValue(static_cast<int>(i),
                             i < fields.size() ? QVariant(fields[i]) : QVariant());
        insert.exec();
    }
    return true;
}
