#pragma once

#include "database/Db.h"

#include <QString>

// The routines of this area run on past a failing step and report the last
// failure once, at their end, in the standard error box.
class ErrorReport {
public:
    explicit ErrorReport(QString title) : m_title(std::move(title)) {}

    // Remembers the failure, if any; returns whether the step succeeded.
    bool note(const Db::Error& error);
    bool note(const Db::Rows& rows) { return note(rows.error()); }
    bool failed() const { return m_last.isSet(); }
    const Db::Error& last() const { return m_last; }

    // Shows the box when a failure is pending, then forgets it.
    void show();

private:
    QString m_title;
    Db::Error m_last;
};
