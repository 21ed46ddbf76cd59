#include "certificates/shared/RecordStore.h"

#include "common/Messages.h"

#include <QMetaType>

#include <cmath>
#include <limits>
#include <optional>

namespace RecordStore {
namespace {

// Error numbers of the conversions, as the classic runtime numbered them.
constexpr long kOverflow = 6;
constexpr long kTypeMismatch = 13;
constexpr long kInvalidNull = 94;
constexpr long kMissingColumn = 3265;

struct ResetVisitor {
    const QVariant& value;
    void operator()(QString* m) const { *m = value.isValid() ? value.toString() : QString(); }
    void operator()(std::int16_t* m) const {
        *m = static_cast<std::int16_t>(value.isValid() ? value.toInt() : 0);
    }
    void operator()(std::int32_t* m) const { *m = value.isValid() ? value.toInt() : 0; }
    void operator()(double* m) const { *m = value.isValid() ? value.toDouble() : 0.0; }
    void operator()(bool*) const {}
};

struct SaveVisitor {
    QVariant operator()(const QString* m) const {
        // A null QString would be bound as NULL; the record's empty is "".
        return m->isNull() ? QVariant(QStringLiteral("")) : QVariant(*m);
    }
    QVariant operator()(const std::int16_t* m) const { return QVariant(int(*m)); }
    QVariant operator()(const std::int32_t* m) const { return QVariant(int(*m)); }
    QVariant operator()(const double* m) const { return QVariant(*m); }
    QVariant operator()(const bool*) const { return {}; }
};

// A whole number from a column value, or nothing when it does not convert.
std::optional<long long> wholeNumber(const QVariant& value) {
    bool ok = false;
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble(&ok);
        if (!ok || d < double(std::numeric_limits<long long>::min()) ||
            d > double(std::numeric_limits<long long>::max()))
            return std::nullopt;
        return static_cast<long long>(std::nearbyint(d));
    }
    const long long n = value.toLongLong(&ok);
    if (ok)
        return n;
    const double d = value.toString().trimmed().toDouble(&ok);
    return ok ? std::optional<long long>(static_cast<long long>(std::nearbyint(d))) : std::nullopt;
}

template <typename Int> Db::Error readWhole(const QVariant& value, Int* member) {
    const auto number = wholeNumber(value);
    if (!number)
        return {kTypeMismatch, QStringLiteral("No coinciden los tipos")};
    if (*number < std::numeric_limits<Int>::min() || *number > std::numeric_limits<Int>::max())
        return {kOverflow, QStringLiteral("Desbordamiento")};
    *member = static_cast<Int>(*number);
    return {};
}

// Reads one non-Null value into its member; an error when it does not convert.
Db::Error readValue(const RecordField& field, const QVariant& value) {
    const auto& member = field.member();
    if (auto* text = std::get_if<QString*>(&member)) {
        **text = value.toString();
    } else if (auto* i16 = std::get_if<std::int16_t*>(&member)) {
        return readWhole(value, *i16);
    } else if (auto* i32 = std::get_if<std::int32_t*>(&member)) {
        return readWhole(value, *i32);
    } else if (auto* real = std::get_if<double*>(&member)) {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            return {kTypeMismatch, QStringLiteral("No coinciden los tipos")};
        **real = d;
    } else if (auto* flag = std::get_if<bool*>(&member)) {
        if (value.toString() == field.mark())
            **flag = true;
    }
    return {};
}

Db::Error readField(const RecordField& field, const Db::Rows& rows, const QStringList& columns) {
    if (!columns.contains(field.column(), Qt::CaseInsensitive))
        return {kMissingColumn, QStringLiteral("No se encontró el elemento en la colección que "
                                               "corresponde con el nombre solicitado: ") +
                                    field.column()};
    const QVariant value = rows.value(0, field.column());
    if (!value.isNull())
        return readValue(field, value);
    switch (field.nullRule()) {
    case RecordField::OnNull::Fails:
        return {kInvalidNull, QStringLiteral("Uso no válido de Null")};
    case RecordField::OnNull::Empty:
        if (auto* text = std::get_if<QString*>(&field.member()))
            **text = QStringLiteral("");
        return {};
    case RecordField::OnNull::Skipped:
        return {};
    }
    return {};
}

QString selectRow(const RecordTable& table) {
    return QStringLiteral("SELECT * FROM ") + Db::ident(table.table()) + QStringLiteral(" WHERE ") +
           Db::ident(table.keyColumn()) + QStringLiteral(" = ?");
}

} // namespace

void reset(const RecordBinding& tables) {
    for (const RecordTable& table : tables) {
        for (const RecordField& field : table.fields()) {
            if (field.resetRule() == RecordField::OnReset::Clear)
                std::visit(ResetVisitor{field.resetValue()}, field.member());
        }
    }
}

Db::Values rowValues(const RecordTable& table, std::int32_t id) {
    Db::Values values;
    values.append({table.keyColumn(), QVariant(int(id))});
    for (const RecordField& field : table.fields()) {
        if (field.isMarker()) {
            if (*std::get<bool*>(field.member()))
                values.append({field.column(), field.mark()});
            continue;
        }
        values.append({field.column(), std::visit(SaveVisitor{}, field.member())});
    }
    return values;
}

bool save(const RecordBinding& tables, std::int32_t id, const QString& errorTitle) {
    Db::Error error;
    Db::Transaction transaction;
    bool ok = transaction.isActive();
    if (!ok)
        error = Db::lastError(Db::cn());
    for (const RecordTable& table : tables) {
        if (!ok)
            break;
        ok = Db::upsert(table.table(), {table.keyColumn()}, rowValues(table, id), &error);
    }
    if (ok)
        ok = transaction.commit(&error);
    if (!ok) {
        transaction.rollback();
        if (!error.isSet())
            error = {-1, QStringLiteral("No s'ha pogut desar el projecte")};
        MostrarError(errorTitle, error.number, error.description);
    }
    return ok;
}

bool load(const RecordBinding& tables, std::int32_t id, const QString& errorTitle) {
    Db::Error last;
    for (const RecordTable& table : tables) {
        const Db::Rows rows = Db::query(selectRow(table), {QVariant(int(id))});
        if (!rows.ok()) {
            last = rows.error();
            continue;
        }
        if (rows.count() != 1)
            continue;
        const QStringList columns = rows.columns();
        for (const RecordField& field : table.fields()) {
            const Db::Error error = readField(field, rows, columns);
            if (error.isSet())
                last = error;
        }
    }
    if (last.isSet())
        MostrarError(errorTitle, last.number, last.description);
    return !last.isSet();
}

} // namespace RecordStore
