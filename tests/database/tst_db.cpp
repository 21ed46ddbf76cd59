#include "FileSizeLimit.h"
#include "TestProgramFolder.h"

#include "common/SystemRoutines.h"
#include "database/Db.h"

#include <QSqlDatabase>
#include <QtTest>

#include <memory>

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
    void foldedSearchOfOwnColumnsEqualsCopies_data() { likeEqualsFoldedContainment_data(); }
    void foldedSearchOfOwnColumnsEqualsCopies();
    void upsertUpdatesOrInserts();
    void transactionRollsBackUnlessCommitted();
    void diskFullIsToldInCatalan_data();
    void diskFullIsToldInCatalan();
    void undoneTransactionEndsEveryGuard();
    void abandonedTransactionEndsEveryGuard();
    void writeGuardHoldsOffOtherWriters();
    void keptQueriesFollowTheFile();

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
                          "fi", "ss", "i", "\U0001D400", "major5", "zzz"})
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

// Over the rows of one statement (the folded part kept between rows), what
// a search reads of a row's own columns gives what its folded copy gives.
void TestDb::foldedSearchOfOwnColumnsEqualsCopies() {
    QFETCH(QString, search);
    QVERIFY(Db::exec("CREATE TABLE Textos (t TEXT)"));
    QStringList texts = kTexts;
    texts << "Carrer Major, 5 2n-1a"
          << "Pl. de l'Àngel +3" << QStringLiteral("Maj%1or").arg(QChar(0));
    for (const QString& text : texts)
        QVERIFY(Db::exec("INSERT INTO Textos VALUES (?)", {text}));
    QVERIFY(Db::exec("INSERT INTO Textos VALUES (NULL)"));
    const Db::Rows rows = Db::query(
        "SELECT vfoldcontains(t, ?) AS a, vcontains(vfold(t), ?) AS b, "
        "vcompactcontains(t, ?) AS c, vcontains(vcompact(t), ?) AS d FROM Textos",
        {Db::fold(search), Db::fold(search), Db::foldCompact(search), Db::foldCompact(search)});
    QVERIFY(rows.ok());
    QCOMPARE(rows.count(), texts.size() + 1);
    for (int r = 0; r < rows.count(); ++r) {
        QCOMPARE(rows.value(r, "a"), rows.value(r, "b"));
        QCOMPARE(rows.value(r, "c"), rows.value(r, "d"));
    }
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

void TestDb::diskFullIsToldInCatalan_data() {
    QTest::addColumn<bool>("sizeLimit");
    // SQLite's own "database or disk is full".
    QTest::newRow("database or disk is full") << false;
    // A write the system refuses: SQLite says "disk I/O error".
    QTest::newRow("file-size limit") << true;
}

void TestDb::diskFullIsToldInCatalan() {
    QFETCH(bool, sizeLimit);
    const qint64 size = QFileInfo(m_folder->file("t.db")).size();
    std::unique_ptr<FileSizeLimit> limit;
    if (sizeLimit)
        limit = std::make_unique<FileSizeLimit>(rlim_t(size));
    else
        QVERIFY(Db::exec("PRAGMA max_page_count = " +
                         Db::query("PRAGMA page_count").row(0).value(0).toString()));
    Db::Error error;
    QVERIFY(!Db::exec("INSERT INTO Clientes VALUES (7, randomblob(200000))", {}, &error));
    limit.reset();
    QCOMPARE(error.number, ErrorDiscPle);
    QCOMPARE(error.description,
             QString("El disc és ple: no hi ha espai per desar els canvis a la base de dades."));
    QVERIFY(Db::isDiskFull(error) && Db::isFileFailure(error));
    QCOMPARE(Db::explainFailure(error, "no s'ha desat el client 7").description,
             QString("El disc és ple: no s'ha desat el client 7. Alliberi espai al disc i "
                     "torni-ho a provar."));
    QCOMPARE(Db::query("SELECT COUNT(*) AS n FROM Clientes").value("n").toInt(), 6);
}

// SQLite undoes a whole transaction by itself after some failures of the
// disk: no guard may then begin a transaction of its own inside it, and the
// commit says what happened instead of "no such savepoint".
void TestDb::undoneTransactionEndsEveryGuard() {
    Db::Transaction outer;
    QVERIFY(Db::exec("DELETE FROM Clientes WHERE IdCliente = 1"));
    {
        Db::Transaction batch;
        QVERIFY(Db::exec("DELETE FROM Clientes WHERE IdCliente = 2"));
        QVERIFY(Db::exec("ROLLBACK")); // as SQLite does on its own
        QVERIFY(batch.lost() && outer.lost());
        Db::Error error;
        QVERIFY(!batch.commit(&error));
        QVERIFY2(!error.description.contains("savepoint"), qPrintable(error.description));
        QVERIFY(Db::isFileFailure(error));
    }
    Db::Transaction later;
    QVERIFY(!later.isActive());
    QVERIFY(later.error().isSet());
    // A plain statement of the same job does not run on its own either.
    QVERIFY(!Db::exec("DELETE FROM Clientes WHERE IdCliente = 3"));
    Db::Error error;
    QVERIFY(!outer.commit(&error));
    QCOMPARE(error.description, QString("La base de dades ha desfet la transacció per un error "
                                        "del disc; no s'ha desat cap dels seus canvis."));
    QCOMPARE(Db::query("SELECT COUNT(*) AS n FROM Clientes").value("n").toInt(), 6);
}

void TestDb::abandonedTransactionEndsEveryGuard() {
    const Db::Error cause{ErrorDiscPle, "El disc és ple"};
    {
        Db::Transaction outer;
        QVERIFY(Db::exec("DELETE FROM Clientes WHERE IdCliente = 1"));
        {
            Db::Transaction batch;
            QVERIFY(Db::exec("DELETE FROM Clientes WHERE IdCliente = 2"));
            batch.abandon(cause);
            QVERIFY(!batch.isActive());
        }
        // Later work of the same transaction does not begin, nor run alone.
        Db::Transaction next;
        QVERIFY(!next.isActive());
        QCOMPARE(next.error().description, cause.description);
        Db::Error refused;
        QVERIFY(!Db::exec("DELETE FROM Clientes WHERE IdCliente = 3", {}, &refused));
        QCOMPARE(refused.description, cause.description);
        Db::Error error;
        QVERIFY(!outer.commit(&error));
        QCOMPARE(error.description, cause.description);
    }
    QCOMPARE(Db::query("SELECT COUNT(*) AS n FROM Clientes").value("n").toInt(), 6);
    // Once the guards are gone, a new transaction begins as usual.
    Db::Transaction fresh;
    QVERIFY(fresh.isActive());
    QVERIFY(Db::exec("DELETE FROM Clientes WHERE IdCliente = 1"));
    QVERIFY(fresh.commit());
    QCOMPARE(Db::query("SELECT COUNT(*) AS n FROM Clientes").value("n").toInt(), 5);
}

// A write guard takes the file's write lock at once: another connection's
// write waits for its commit.
void TestDb::writeGuardHoldsOffOtherWriters() {
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
    other.setDatabaseName(m_folder->file("t.db"));
    other.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
    QVERIFY(other.open());
    {
        Db::Transaction write(Db::Transaction::Lock::Write);
        QVERIFY(write.isActive());
        Db::Error error;
        QVERIFY(!Db::exec(other, "INSERT INTO Clientes VALUES (8, 'Altre')", {}, &error));
        QCOMPARE(error.number & 0xff, 5L); // SQLITE_BUSY
        QVERIFY(Db::exec("INSERT INTO Clientes VALUES (7, 'Aquest')"));
        QVERIFY(write.commit());
    }
    QVERIFY(Db::exec(other, "INSERT INTO Clientes VALUES (8, 'Altre')"));
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("other");
    QCOMPARE(Db::query("SELECT COUNT(*) AS n FROM Clientes").value("n").toInt(), 8);
}

// A query run again is served by its kept statement: it reads a column added
// since, holds no lock once read (another connection writes, the table can be
// dropped), reports the dropped table, and reads the file opened next.
void TestDb::keptQueriesFollowTheFile() {
    const QString byId = "SELECT * FROM Clientes WHERE IdCliente = ?";
    QCOMPARE(Db::query(byId, {2}).value("Titular").toString(), QString("JOSEP GARCÍA"));
    QVERIFY(Db::exec("ALTER TABLE Clientes ADD COLUMN Poblacion TEXT DEFAULT 'Vic'"));
    Db::Rows rows = Db::query(byId, {3});
    QCOMPARE(rows.value("Titular").toString(), QString("O'Brien"));
    QCOMPARE(rows.value("Poblacion").toString(), QString("Vic"));

    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
    other.setDatabaseName(m_folder->file("t.db"));
    other.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
    QVERIFY(other.open());
    QVERIFY(Db::exec(other, "BEGIN EXCLUSIVE"));
    QVERIFY(Db::exec(other, "INSERT INTO Clientes (IdCliente, Titular) VALUES (9, 'Nou')"));
    QVERIFY(Db::exec(other, "COMMIT"));
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("other");
    QCOMPARE(Db::query(byId, {9}).value("Titular").toString(), QString("Nou"));

    QVERIFY(Db::exec("DROP TABLE Clientes"));
    QVERIFY(!Db::query(byId, {9}).ok());
    QVERIFY(Db::exec("CREATE TABLE Clientes (IdCliente INTEGER, Titular TEXT)"));
    QVERIFY(Db::exec("INSERT INTO Clientes VALUES (9, 'Refeta')"));
    QCOMPARE(Db::query(byId, {9}).value("Titular").toString(), QString("Refeta"));

    Db::close();
    QVERIFY(Db::open(m_folder->file("u.db")));
    QVERIFY(Db::exec("CREATE TABLE Clientes (IdCliente INTEGER, Titular TEXT)"));
    QVERIFY(Db::exec("INSERT INTO Clientes VALUES (9, 'Altre fitxer')"));
    QCOMPARE(Db::query(byId, {9}).value("Titular").toString(), QString("Altre fitxer"));
}

QTEST_MAIN(TestDb)
#include "tst_db.moc"
