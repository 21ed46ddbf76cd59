#pragma once

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <variant>

// One column of a certificate table bound to the record member that carries
// it. The generic save, load and reset (RecordStore) work from lists of these,
// so a certificate type describes each of its tables once and writes no
// assignments of its own.
class RecordField {
public:
    // What the load does with a Null in the column.
    enum class OnNull {
        Fails,   // the member keeps its value and the load reports an error
        Skipped, // the member keeps its value, silently
        Empty,   // a text member becomes "", silently
        // Null or an empty text gives the member its reset value, silently.
        NullOrEmptyResets,
    };
    // What the type's reset does with the member.
    enum class OnReset {
        Clear, // "" or 0, or the value given with resetTo()
        Keep,  // left alone (company and technician snapshots, markers)
    };

    // How the column is written and read.
    enum class Kind {
        Value,    // the member, both ways
        YesNo,    // a bool member: written as the yes value or 0, read as non-zero
        Marker,   // Campo1-like mark, written only while the flag is set
        FlagMark, // a mark always written (the mark or ""); the load sets the flag both ways
        Constant, // a fixed text always written; never read
        // A fixed text written only into a row the save adds; a stored row
        // keeps what it holds. Never read.
        WhenAdded,
        Untouched // neither written nor read: the column keeps what the row holds
    };

    using Member =
        std::variant<std::monostate, QString*, std::int16_t*, std::int32_t*, double*, bool*>;

    static RecordField text(const QString& column, QString& member);
    static RecordField int16(const QString& column, std::int16_t& member);
    static RecordField int32(const QString& column, std::int32_t& member);
    static RecordField real(const QString& column, double& member);
    // A column that holds `mark` while the flag is set. The save writes it only
    // then (otherwise the column keeps what the row holds); the load sets the
    // flag when the column equals the mark exactly and never clears it.
    static RecordField marker(const QString& column, bool& flag, const QString& mark);
    // A mark written on every save, `mark` while the flag is set and ""
    // otherwise; the load sets the flag when the column equals the mark
    // exactly and clears it otherwise (Null included).
    static RecordField flagMark(const QString& column, bool& flag, const QString& mark);
    // A column written with the same text on every save, never read.
    static RecordField constant(const QString& column, const QString& text);
    // A column written with `text` only when the save adds the row (a new
    // one, or one another program deleted meanwhile); never read.
    static RecordField whenAdded(const QString& column, const QString& text);
    // A column the type neither writes nor reads.
    static RecordField untouched(const QString& column);
    // A yes/no column bound to a bool: written as `yes` (a check box 1, an
    // option -1) or 0, read as "non-zero is yes".
    static RecordField yesNo(const QString& column, bool& member, int yes = -1);

    RecordField onNull(OnNull rule) const;
    RecordField keptOnReset() const;
    RecordField resetTo(const QVariant& value) const;

    const QString& column() const { return m_column; }
    const Member& member() const { return m_member; }
    OnNull nullRule() const { return m_onNull; }
    OnReset resetRule() const { return m_onReset; }
    Kind kind() const { return m_kind; }
    bool isMarker() const { return m_kind == Kind::Marker || m_kind == Kind::FlagMark; }
    const QString& mark() const { return m_mark; }
    int yesValue() const { return m_yes; }
    const QVariant& resetValue() const { return m_resetValue; }

private:
    RecordField(const QString& column, Member member, Kind kind = Kind::Value);

    QString m_column;
    Member m_member;
    Kind m_kind = Kind::Value;
    int m_yes = -1;
    OnNull m_onNull = OnNull::Fails;
    OnReset m_onReset = OnReset::Clear;
    QVariant m_resetValue;
    QString m_mark;
};
