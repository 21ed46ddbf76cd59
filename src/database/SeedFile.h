#pragma once

#include "database/Db.h"

#include <QList>
#include <QString>
#include <QStringList>

// A seed file of reference rows (towns, street types): single-byte Windows
// text, one row per line, every double quote deleted, fields cut at every ";"
// and kept untrimmed. Quotes group nothing: a ";" between quotes still cuts.
class SeedFile {
public:
    // The lines of the file, each cut into its fields; an empty line gives no
    // entry. Line ends may be CR LF, LF or CR. Bytes that Windows-1252 leaves
    // undefined come through as the control characters of the same number,
    // so a damaged file still imports.
    static QList<QStringList> parse(const QByteArray& content);

    // Adds one row per line to the table, the fields filling the columns by
    // position; missing fields stay Null and extra ones are ignored. A row
    // the table refuses (repeated or missing key) is skipped. A file that
    // cannot be read adds nothing. Returns false only on a database failure.
    static bool import(const QString& path, const QString& table, const QStringList& columns,
                       Db::Error* error);
};
