#pragma once

// Accepting a data form whose number box was just filled in: either the box
// is refused by its label and nothing is stored, or the form saves and
// closes. Header only.

#include "FormBench.h"
#include "FormDriver.h"

#include <QtTest>

namespace NumberRefusal {

inline QString message(const QString& label) {
    return QStringLiteral("El valor de %1 no és un número vàlid.").arg(label);
}

// Presses Acceptar, answering Yes to the save question. With `refused` (a
// box's label) exactly its refusal shows, the form stays open and `table`
// has no row; without it the form closes. The caller goes on only when
// !QTest::currentTestFailed().
inline void accept(FormBench& bench, const FormDriver& f, const QString& refused,
                   const QString& table) {
    bench.messages().clear();
    bench.messages().answer(MsgAnswer::vbYes);
    f.click(QStringLiteral("cmdAcceptar"));
    if (refused.isEmpty()) {
        QTRY_VERIFY(!f.isOpen());
        return;
    }
    QCOMPARE(bench.messages().messageTexts(), QStringList{message(refused)});
    QCOMPARE(bench.messages().requests().first().title, QStringLiteral("Error"));
    QVERIFY(f.isOpen());
    QCOMPARE(Db::query(QStringLiteral("SELECT * FROM ") + Db::ident(table)).count(), 0);
}

} // namespace NumberRefusal
