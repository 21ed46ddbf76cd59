#pragma once

#include <QString>

// The commissioning agent's tax id and registry number as the acceptance
// takes them.
namespace AgentId {

// The typed id without blanks, "-" and ".", in upper case.
QString netejar(const QString& typed);

// What the check of a cleaned id asks.
enum class Verdict {
    Valid,      // asks nothing
    NifInvalid, // nine characters, a digit first, and not a valid NIF
    CifInvalid, // nine characters, no digit first, and not a valid CIF or NIE
    BadLength,  // any other length, the empty id included
};
Verdict comprovar(const QString& cleaned);

// The question for an id that does not pass ("" for a valid one).
QString pregunta(Verdict verdict);

// The registry number trimmed and, when it is a whole number, written with
// leading zeros to nine digits ("1234" -> "000001234"). Any other text is
// kept as trimmed (the form lets only nine characters be typed).
QString formatReic(const QString& typed);

} // namespace AgentId
