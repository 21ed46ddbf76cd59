#include "TestProgramFolder.h"

#include "database/Db.h"

#include <QtTest>

namespace {

// The folding as the lookups have always done it, in full for every text.
QString fullFold(const QString& text) {
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out.toCaseFolded();
}

const QStringList kTexts = {"Àngels Pérez", "JOSEP GARCÍA", "O'Brien", "50% Rebaixa", "a_b",
                            "Çaldes", "Ñ\u0301", "ÉS Y İ ǅ ß", "e\u0301\u0327cole",
                            "Ωmega Σίσυφος", "Жук", "ﬁ ligature", "\U0001D400 math", ""};

} // namespace

class TestDb : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { Db::close(); }
    void rowsAndNamesIgnoreCase();
    void likeFoldsCaseAndAccentsAndEscapes_data();
    void likeFoldsCaseAndAccentsAndEscapes();
    void foldingByTableEqualsFullFolding();
    void likeEqualsFoldedContainment_data();
    void likeEqualsFoldedContainment();
    void upsertUpdatesOrInserts();
    void transactionRollsBackUnlessCommitted();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestDb::init() {
    m_folder = std::make_unique<TestProgramFolder>(false);
    QVERIFY(Db::open(m_folder->file("t.db")));
    QVERIFY(Db::exec("CREATE TABLE Clientes (IdCliente INTEGER, Titular TEXT)"));
    const QStringList names = {"Àngels Pérez", "JOSEP GARCÍA", "O'Brien", "50% Rebaixa",
                               "a_b", "Çaldes"};
    int id = 1;
    for (const QString& n : names)
        QVERIFY(Db::exec("INSERT INTO Clientes VALUES (?, ?)", {id++, n}));
}

void TestDb::rowsAndNamesIgnoreCase() {
    const Db::Rows rows = Db::query("SELECT * FROM Clientes WHERE IdCliente > ? ORDER BY IdCliente", {4});
    QVERIFY(rows.ok());
    QCOMPARE(rows.count(), 2);
    QCOMPARE(rows.value(0, "titular").toString(), QString("a_b"));
    QCOMPARE(rows.value(1, "IDCLIENTE").toInt(), 6);
    QVERIFY(rows.value(5, "Titular").isNull());
    const Db::Rows bad = Db::query("SELECT * FROM Missing");
    QVERIFY(!bad.ok());
    QVERIFY(!bad.error().description.isEmpty());
    // A quoted name that is no column fails instead of reading as a text.
    QVERIFY(!Db::query("SELECT " + Db::ident("NoSuchColumn") + " FROM Clientes").ok());
}

void TestDb::likeFoldsCaseAndAccentsAndEscapes_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("accent and case") << "angels" << QList<int>{1};
    QTest::newRow("upper accent in text") << "garcia" << QList<int>{2};
    QTest::newRow("quote") << "o'b" << QList<int>{3};
    QTest::newRow("percent literal") << "50%" << QList<int>{4};
    QTest::newRow("underscore literal") << "_" << QList<int>{5};
    QTest::newRow("cedilla") << "cal" << QList<int>{6};
    QTest::newRow("empty matches all") << "" << QList<int>{1, 2, 3, 4, 5, 6};
}

void TestDb::likeFoldsCaseAndAccentsAndEscapes() {
    QFETCH(QString, search);
    QFETCH(QList<int>, ids);
    const Db::Rows rows = Db::query("SELECT IdCliente FROM Clientes WHERE Titular LIKE ? ESCAPE '\\' "
                                    "ORDER BY IdCliente",
                                    {Db::likeContains(search)});
    QVERIFY(rows.ok());
    QList<int> found;
    for (int i = 0; i < rows.count(); ++i)
        found << rows.value(i, "IdCliente").toInt();
    QCOMPARE(found, ids);
    // The collation sorts and compares the same way.
    const Db::Rows eq = Db::query("SELECT COUNT(*) AS n FROM Clientes WHERE Titular = ? COLLATE VNOCASE",
                                  {"ÀNGELS PEREZ"});
    QCOMPARE(eq.value("n").toInt(), 1);
}

void TestDb::foldingByTableEqualsFullFolding() {
    // Every character of the basic plane, alone and after a base letter.
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c < 0xE000)
            continue;
        const QString alone{QChar(char16_t(c))};
        QCOMPARE(Db::fold(alone), fullFold(alone));
        const QString after = QStringLiteral("Ae") + alone + QStringLiteral("Z");
        QCOMPARE(Db::fold(after), fullFold(after));
    }
    for (const QString& text : kTexts) {
        QCOMPARE(Db::fold(text), fullFold(text));
        // The SQL function folds the same way.
        QCOMPARE(Db::query("SELECT vfold(?) AS f", {text}).value("f").toString(), fullFold(text));
    }
}

void TestDb::likeEqualsFoldedContainment_data() {
    QTest::addColumn<QString>("search");
    for (const char* s : {"", "a", "À", "angels", "PEREZ", "garcía", "o'b", "50%", "%", "_", "a_b",
                          "\\", "\\%", "ç", "e\u0301", "ecole", "ÉCOLE", "σ", "ΣΊΣ", "жу",
                          "fi", "ss", "i", "\U0001D400", "zzz"})
        QTest::newRow(s) << QString::fromUtf8(s);
}

// The search pattern over every text gives what folding both sides and
// looking for the one in the other gives.
void TestDb::likeEqualsFoldedContainment() {
    QFETCH(QString, search);
    for (const QString& text : kTexts) {
        const Db::Rows rows =
            Db::query("SELECT ? LIKE ? ESCAPE '\\' AS hit", {text, Db::likeContains(search)});
        QVERIFY(rows.ok());
        QCOMPARE(rows.value("hit").toBool(), fullFold(text).contains(fullFold(search)));
    }
    // A Null on either side is no match, never an error.
    QVERIFY(Db::query("SELECT NULL LIKE ? AS hit", {Db::likeContains(search)}).value("hit").isNull());
}

void TestDb::upsertUpdatesOrInserts() {
    QVERIFY(Db::upsert("Clientes", {"IdCliente"}, {{"IdCliente", 2}, {"Titular", "Nou"}}));
    QVERIFY(Db::upsert("Clientes", {"IdCliente"}, {{"IdCliente", 9}, {"Titular", "Nou9"}}));
    QCOMPARE(Db::query("SELECT Titular FROM Clientes WHERE IdCliente = 2").value("Titular").toString(),
             QString("Nou"));
    QCOMPARE(Db::query("SELECT COUNT(*) AS n FROM Clientes").value("n").toInt(), 7);
    Db::Error error;
    QVERIFY(!Db::upsert("Missing", {"Id"}, {{"Id", 1}}, &error));
    QVERIFY(error.isSet());
}

void TestDb::transactionRollsBackUnlessCommitted() {
    {
        Db::Transaction t;
        QVERIFY(t.isActive());
        QVERIFY(Db::exec("DELETE FROM Clientes"));
        {
            Db::Transaction inner;
            QVERIFY(Db::exec("INSERT INTO Clientes VALUES (100, 'x')"));
            QVERIFY(inner.commit());
        }
    } // no commit: everything comes back
    QCOMPARE(Db::query("SELECT COUNT(*) AS n FROM Clientes").value("n").toInt(), 6);
    {
        Db::Transaction t;
        QVERIFY(Db::exec("DELETE FROM Clientes WHERE IdCliente = 1"));
        QVERIFY(t.commit());
    }
    QCOMPARE(Db::query("SELECT COUNT(*) AS n FROM Clientes").value("n").toInt(), 5);
}

QTEST_MAIN(TestDb)
#include "tst_db.moc"
