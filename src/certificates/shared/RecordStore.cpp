/*
 * Implements the generic reset, save and load over a RecordBinding, whose RecordTables hold
 * RecordField lists. reset() writes reset values into members. save() writes every table in one
 * transaction, upserting single-row tables by key and replacing slot tables' rows, and may create
 * an auto key. load() selects each table's rows by key and reads each column into its member.
 * Failures reach the user through MostrarError and make the call return false.
 */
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

// The number load reports for a slot row whose position column names no valid slot.
constexpr long kSlotPosition = 3021;

// Sets a member to its field's reset value, or to "", 0 or false when none was given; a monostate
// member is left alone.
struct ResetVisitor {
    const QVariant& value;
    void operator()(std::monostate) const {}
    void operator()(QString* m) const { *m = value.isValid() ? value.toString() : QString(); }
    void operator()(std::int16_t* m) const {
        *m = static_cast<std::int16_t>(value.isValid() ? value.toInt() : 0);
    }
    void operator()(std::int32_t* m) const { *m = value.isValid() ? value.toInt() : 0; }
    void operator()(double* m) const { *m = value.isValid() ? value.toDouble() : 0.0; }
    void operator()(bool* m) const { *m = value.isValid() && value.toBool(); }
};

struct SaveVisitor {
    QVariant operator()(std::monostate) const { return {}; }
    QVariant operator()(const QString* m) const {
        // A null QString would be bound as NULL; the record's empty is "".
        return m->isNull() ? QVariant(QStringLiteral("")) : QVariant(*m);
    }
    QVariant operator()(const std::int16_t* m) const { return QVariant(int(*m)); }
    QVariant operator()(const std::int32_t* m) const { return QVariant(int(*m)); }
    QVariant operator()(const double* m) const { return QVariant(*m); }
    // Bool members are written through their Kind (YesNo, marks), so here they give an invalid
    // QVariant, which slotHoldsAnything reads as 0.
    QVariant operator()(const bool*) const { return {}; }
};

// A whole number from a column value, or nothing when it does not convert.
std::optional<long long> wholeNumber(const QVariant& value) {
    bool ok = false;
    // A Double is range-checked before the cast because converting an out-of-range double to an
    // integer is undefined; in range nearbyint rounds with the default mode, halves to even, so
    // 2.5 gives 2.
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble(&ok);
        if (!ok || d < double(std::numeric_limits<long long>::min()) ||
            d > double(std::numeric_limits<long long>::max()))
            return std::nullopt;
        return static_cast<long long>(std::nearbyint(d));
    }
    // Other values try an integer conversion first, then the trimmed text as a double, so the text
    // "3.0 " reads as 3.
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
    // E.g. 40000 into an int16 member reports overflow, and the member keeps its old value.
    if (*number < std::numeric_limits<Int>::min() || *number > std::numeric_limits<Int>::max())
        return {kOverflow, QStringLiteral("Desbordament")};
    *member = static_cast<Int>(*number);
    return {};
}

// Reads one non-Null value into its member; an error when it does not convert.
Db::Error readValue(const RecordField& field, const QVariant& value) {
    const auto& member = field.member();
    // Any whole non-zero number reads as yes, so both -1 and 1 give true.
    if (field.kind() == RecordField::Kind::YesNo) {
        const auto number = wholeNumber(value);
        if (!number)
            return {kTypeMismatch, QStringLiteral("No coinciden los tipos")};
        *std::get<bool*>(member) = *number != 0;
        return {};
    }
    // A text member takes the value's string form, so a number column reads into it as text.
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
        // The comparison is exact and case-sensitive; a mark with another case or trailing blanks
        // does not count.
        if (value.toString() == field.mark())
            **flag = true;
        else if (field.kind() == RecordField::Kind::FlagMark)
            **flag = false;
    }
    return {};
}

Db::Error readColumn(const RecordField& field, const Db::Rows& rows, int row,
                     const QStringList& columns) {
    // These kinds are never read, so they need no column in the result.
    if (field.kind() == RecordField::Kind::Constant ||
        field.kind() == RecordField::Kind::WhenAdded ||
        field.kind() == RecordField::Kind::Untouched)
        return {};
    // The column is looked up without regard to case; a missing one fails even under a Null rule
    // that would skip a Null.
    if (!columns.contains(field.column(), Qt::CaseInsensitive))
        return {kMissingColumn, QStringLiteral("No s'ha trobat a la col·lecció l'element que "
                                               "correspon al nom demanat: ") +
                                    field.column()};
    const QVariant value = rows.value(row, field.column());
    // This rule runs before any conversion, so an empty text resets a numeric member instead of
    // failing as a type mismatch.
    if (field.nullRule() == RecordField::OnNull::NullOrEmptyResets &&
        (value.isNull() || value.toString().isEmpty())) {
        std::visit(ResetVisitor{field.resetValue()}, field.member());
        return {};
    }
    // A Null clears a FlagMark's flag whatever its Null rule, though flagMark() sets Skipped.
    if (field.kind() == RecordField::Kind::FlagMark && value.isNull()) {
        *std::get<bool*>(field.member()) = false;
        return {};
    }
    if (!value.isNull())
        return readValue(field, value);
    // Only Null values get here: Fails reports an error, and Empty blanks text members only, so a
    // number keeps its value.
    switch (field.nullRule()) {
    case RecordField::OnNull::Fails:
        return {kInvalidNull, QStringLiteral("Ús no vàlid de Null")};
    case RecordField::OnNull::Empty:
        if (auto* text = std::get_if<QString*>(&field.member()))
            **text = QStringLiteral("");
        return {};
    case RecordField::OnNull::Skipped:
    case RecordField::OnNull::NullOrEmptyResets:
        return {};
    }
    return {};
}

// A column's failure names the column, so the user knows what was not read.
Db::Error readField(const RecordField& field, const Db::Rows& rows, int row,
                    const QStringList& columns) {
    Db::Error error = readColumn(field, rows, row, columns);
    // E.g. a Null in NifTitular under Fails reads "Ús no vàlid de Null (NifTitular)"; the
    // missing-column text already ends with the name.
    if (error.isSet() && error.number != kMissingColumn)
        error.description += QStringLiteral(" (%1)").arg(field.column());
    return error;
}

// The values of the bindings as the save writes them; those written only
// into an added row go to `whenAdded` when given, else with the others.
void appendValues(Db::Values& values, const QList<RecordField>& fields,
                  Db::Values* whenAdded = nullptr) {
    for (const RecordField& field : fields) {
        switch (field.kind()) {
        case RecordField::Kind::Untouched:
            break;
        // Without a whenAdded list (a new auto-key row, a slot row) the text goes straight into
        // the values, since those rows are always inserted.
        case RecordField::Kind::WhenAdded:
            (whenAdded ? *whenAdded : values).append({field.column(), field.mark()});
            break;
        case RecordField::Kind::Constant:
            values.append({field.column(), field.mark()});
            break;
        case RecordField::Kind::Marker:
            if (*std::get<bool*>(field.member()))
                values.append({field.column(), field.mark()});
            break;
        case RecordField::Kind::FlagMark:
            values.append({field.column(),
                           *std::get<bool*>(field.member()) ? field.mark() : QStringLiteral("")});
            break;
        case RecordField::Kind::YesNo:
            values.append(
                {field.column(), *std::get<bool*>(field.member()) ? field.yesValue() : 0});
            break;
        case RecordField::Kind::Value:
            values.append({field.column(), std::visit(SaveVisitor{}, field.member())});
            break;
        }
    }
}

// Whether a slot holds anything worth a row: a text not empty, a number not
// zero.
bool slotHoldsAnything(const QList<RecordField>& fields) {
    for (const RecordField& field : fields) {
        const QVariant v = std::visit(SaveVisitor{}, field.member());
        // A text counts when not empty and anything else when non-zero; a slot holding only "" and
        // 0 gets no row.
        if (v.typeId() == QMetaType::QString ? !v.toString().isEmpty() : v.toDouble() != 0)
            return true;
    }
    return false;
}

// Replaces the project's slot rows with its slots holding anything.
bool saveSlots(const RecordTable& table, std::int32_t id, Db::Error* error) {
    // Deleting first means a slot emptied since the last save loses its row; positions run from 0
    // to slotCount() - 1.
    if (!Db::exec(QStringLiteral("DELETE FROM ") + Db::ident(table.table()) +
                      QStringLiteral(" WHERE ") + Db::ident(table.keyColumn()) +
                      QStringLiteral(" = ?"),
                  {QVariant(int(id))}, error))
        return false;
    for (int slot = 0; slot < table.slotCount(); ++slot) {
        if (!slotHoldsAnything(table.slotFields(slot)))
            continue;
        Db::Values values{{table.keyColumn(), QVariant(int(id))}, {table.positionColumn(), slot}};
        appendValues(values, table.slotFields(slot));
        if (!Db::insert(table.table(), values, error))
            return false;
    }
    return true;
}

// One table's row (or, for an auto-key table under a number <= 0, a new
// row whose key goes back in `id`).
bool saveRow(const RecordTable& table, std::int32_t& id, Db::Error* error) {
    // With no number yet, the row is inserted without the key column, and the generated key must
    // fit in int32 before it goes into `id` for the following tables.
    if (table.isAutoKey() && id <= 0) {
        Db::Values values;
        appendValues(values, table.fields());
        qint64 newId = 0;
        if (!Db::insert(table.table(), values, error, &newId))
            return false;
        if (newId <= 0 || newId > std::numeric_limits<std::int32_t>::max()) {
            *error = {kOverflow, QStringLiteral("Desbordament")};
            return false;
        }
        id = static_cast<std::int32_t>(newId);
        return true;
    }
    Db::Values values{{table.keyColumn(), QVariant(int(id))}};
    Db::Values whenAdded;
    appendValues(values, table.fields(), &whenAdded);
    // The row may be gone (another program deleted it): the save adds it
    // again, with what only an added row gets.
    if (!whenAdded.isEmpty()) {
        // The probe runs only when there are WhenAdded values, so other tables take a single
        // upsert.
        const Db::Rows stored =
            Db::query(QStringLiteral("SELECT 1 FROM ") + Db::ident(table.table()) +
                          QStringLiteral(" WHERE ") + Db::ident(table.keyColumn()) +
                          QStringLiteral(" = ? LIMIT 1"),
                      {QVariant(int(id))});
        if (!stored.ok()) {
            *error = stored.error();
            return false;
        }
        if (stored.isEmpty())
            values << whenAdded;
    }
    return Db::upsert(table.table(), {table.keyColumn()}, values, error);
}

QString selectRow(const RecordTable& table) {
    return QStringLiteral("SELECT * FROM ") + Db::ident(table.table()) + QStringLiteral(" WHERE ") +
           Db::ident(table.keyColumn()) + QStringLiteral(" = ?");
}

} // namespace

void reset(const RecordBinding& tables) {
    // Only fields with OnReset::Clear change; markers, constants and fields marked keptOnReset()
    // keep their values.
    for (const RecordTable& table : tables) {
        for (const RecordField& field : table.fields()) {
            if (field.resetRule() == RecordField::OnReset::Clear)
                std::visit(ResetVisitor{field.resetValue()}, field.member());
        }
    }
}

bool save(const RecordBinding& tables, std::int32_t id, const QString& errorTitle) {
    // Works on a local copy, so a new auto key is not given back to the caller.
    return save(tables, &id, errorTitle);
}

bool save(const RecordBinding& tables, std::int32_t* id, const QString& errorTitle) {
    Db::Error error;
    Db::Transaction transaction;
    // A transaction that did not start skips every table but still reaches the rollback and the
    // message below.
    bool ok = transaction.isActive();
    if (!ok)
        error = transaction.error();
    // The number asked for names the project in the message, because saveRow may replace *id with
    // a new key.
    const std::int32_t asked = *id;
    for (const RecordTable& table : tables) {
        if (!ok)
            break;
        // Tables are written in order and the loop stops at the first failure, so that error is
        // the one shown; a later table gets the key an earlier auto-key table created.
        ok = table.isSlots() ? saveSlots(table, *id, &error) : saveRow(table, *id, &error);
    }
    if (ok)
        ok = transaction.commit(&error);
    if (!ok) {
        transaction.rollback();
        // A failure that set no error gets a generic one, so the message always has a description.
        if (!error.isSet())
            error = {-1, QStringLiteral("No s'ha pogut desar el projecte")};
        error = Db::explainFailure(
            error, asked > 0 ? QStringLiteral("no s'ha desat el projecte %1").arg(asked)
                             : QStringLiteral("no s'ha desat el projecte"));
        MostrarError(errorTitle, error.number, error.description);
    }
    return ok;
}

bool load(const RecordBinding& tables, std::int32_t id, const QString& errorTitle) {
    Db::Error last;
    for (const RecordTable& table : tables) {
        // A failed query does not stop the load: its error is kept and the next table is read.
        const Db::Rows rows = Db::query(selectRow(table), {QVariant(int(id))});
        if (!rows.ok()) {
            last = rows.error();
            continue;
        }
        const QStringList columns = rows.columns();
        if (table.isSlots()) {
            for (int row = 0; row < rows.count(); ++row) {
                bool ok = false;
                const int slot = rows.value(row, table.positionColumn()).toInt(&ok);
                // A row whose position is no number or lies outside 0..slotCount() - 1 is skipped
                // with an error; the other rows still load.
                if (!ok || slot < 0 || slot >= table.slotCount()) {
                    last = {kSlotPosition,
                            QStringLiteral("Posició fora de rang a %1: %2")
                                .arg(table.table(),
                                     rows.value(row, table.positionColumn()).toString())};
                    continue;
                }
                // Slots without a stored row are not read, so their members keep what they held
                // before the load.
                for (const RecordField& field : table.slotFields(slot)) {
                    const Db::Error error = readField(field, rows, row, columns);
                    if (error.isSet())
                        last = error;
                }
            }
            continue;
        }
        // No row, or more than one, for the key reads nothing and adds no error, so the members
        // keep their values.
        if (rows.count() != 1)
            continue;
        for (const RecordField& field : table.fields()) {
            const Db::Error error = readField(field, rows, 0, columns);
            // Every field is tried even after a failure; only the last error is kept and shown.
            if (error.isSet())
                last = error;
        }
    }
    if (last.isSet())
        MostrarError(errorTitle, last.number, last.description);
    return !last.isSet();
}

} // namespace RecordStore
