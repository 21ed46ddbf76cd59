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
    };
    // What the type's reset does with the member.
    enum class OnReset {
        Clear, // "" or 0, or the value given with resetTo()
        Keep,  // left alone (company and technician snapshots, markers)
    };

    using Member = std::variant<QString*, std::int16_t*, std::int32_t*, double*, bool*>;

    static RecordField text(const QString& column, QString& member);
    static RecordField int16(const QString& column, std::int16_t& member);
    static RecordField int32(const QString& column, std::int32_t& member);
    static RecordField real(const QString& column, double& member);
    // A column that holds `mark` while the flag is set. The save writes it only
    // then (otherwise the column keeps what the row holds); the load sets the
    // flag when the column equals the mark exactly and never clears it.
    static RecordField marker(const QString& column, bool& flag, const QString& mark);

    RecordField onNull(OnNull rule) const;
    RecordField keptOnReset() const;
    RecordField resetTo(const QVariant& value) const;

    const QString& column() const { return m_column; }
    const Member& member() const { return m_member; }
    OnNull nullRule() const { return m_onNull; }
    OnReset resetRule() const { return m_onReset; }
    bool isMarker() const { return std::holds_alternative<bool*>(m_member); }
    const QString& mark() const { return m_mark; }
    const QVariant& resetValue() const { return m_resetValue; }

private:
    RecordField(const QString& column, Member member);

    QString m_column;
    Member m_member;
    OnNull m_onNull = OnNull::Fails;
    OnReset m_onReset = OnReset::Clear;
    QVariant m_resetValue;
    QString m_mark;
};
