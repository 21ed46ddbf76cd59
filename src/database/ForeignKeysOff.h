#pragma once

#include <QSqlDatabase>

// Foreign keys left unenforced on a connection while this lives, for a job
// that rebuilds tables: dropping a table that rows of another table refer to
// would delete its rows first and be refused, and copying rows whose
// reference has no row (left by an earlier build or another program) would
// be refused too. Enforcement comes back when the object goes, whether the
// job succeeded or not.
//
// SQLite takes the switch only outside a transaction: the object is made
// before the job's transaction begins. Made inside one (a batch inside the
// whole upkeep), it changes nothing and leaves the setting to the object
// made around that transaction.
class ForeignKeysOff {
public:
    explicit ForeignKeysOff(QSqlDatabase db);
    ~ForeignKeysOff();
    ForeignKeysOff(const ForeignKeysOff&) = delete;
    ForeignKeysOff& operator=(const ForeignKeysOff&) = delete;

    // Whether foreign keys are enforced on the connection now.
    static bool enforced(const QSqlDatabase& db);

private:
    QSqlDatabase m_db;
    bool m_restore = false;
};
