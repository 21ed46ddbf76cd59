/*
 * Defines the factories that bind a column name to a record member and the modifiers that adjust
 * Null and reset rules. Each field stores a pointer to its member, so the member must outlive the
 * field. The modifiers return changed copies, which lets shared lists be adapted per table without
 * touching the originals.
 */
#include "certificates/shared/RecordField.h"

RecordField::RecordField(const QString& column, Member member, Kind kind)
    : m_column(column), m_member(member), m_kind(kind) {}

RecordField RecordField::text(const QString& column, QString& member) {
    // The member's pointer type picks the variant alternative; the kind stays Value, with the
    // default rules: Null fails the load and reset clears.
    return RecordField(column, &member);
}

RecordField RecordField::int16(const QString& column, std::int16_t& member) {
    return RecordField(column, &member);
}

RecordField RecordField::int32(const QString& column, std::int32_t& member) {
    return RecordField(column, &member);
}

RecordField RecordField::real(const QString& column, double& member) {
    return RecordField(column, &member);
}

RecordField RecordField::marker(const QString& column, bool& flag, const QString& mark) {
    RecordField field(column, &flag, Kind::Marker);
    field.m_mark = mark;
    field.m_onReset = OnReset::Keep;
    // A Null column and a reset both leave the flag alone, so only a stored mark ever changes it.
    field.m_onNull = OnNull::Skipped;
    return field;
}

RecordField RecordField::flagMark(const QString& column, bool& flag, const QString& mark) {
    RecordField field(column, &flag, Kind::FlagMark);
    field.m_mark = mark;
    field.m_onReset = OnReset::Keep;
    field.m_onNull = OnNull::Skipped;
    return field;
}

RecordField RecordField::constant(const QString& column, const QString& text) {
    // Without a member (monostate), reset and the value visitors do nothing with it; the text is
    // kept in m_mark.
    RecordField field(column, std::monostate{}, Kind::Constant);
    field.m_mark = text;
    field.m_onReset = OnReset::Keep;
    return field;
}

RecordField RecordField::whenAdded(const QString& column, const QString& text) {
    RecordField field = constant(column, text);
    field.m_kind = Kind::WhenAdded;
    return field;
}

RecordField RecordField::untouched(const QString& column) {
    RecordField field(column, std::monostate{}, Kind::Untouched);
    field.m_onReset = OnReset::Keep;
    return field;
}

RecordField RecordField::yesNo(const QString& column, bool& member, int yes) {
    RecordField field(column, &member, Kind::YesNo);
    field.m_yes = yes;
    return field;
}

RecordField RecordField::onNull(OnNull rule) const {
    RecordField copy = *this;
    copy.m_onNull = rule;
    return copy;
}

RecordField RecordField::keptOnReset() const {
    RecordField copy = *this;
    copy.m_onReset = OnReset::Keep;
    return copy;
}

RecordField RecordField::resetTo(const QVariant& value) const {
    RecordField copy = *this;
    copy.m_resetValue = value;
    return copy;
}
