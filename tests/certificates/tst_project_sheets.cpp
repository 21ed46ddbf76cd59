// Which sheets a stored project has, as its type's description says, each a
// window of the table of report windows.
#include "certificates/shared/ProjectSheets.h"
#include "reports/ReportSheets.h"

#include <QtTest>

class TestProjectSheets : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a type number, the three flags passed as nova, receptora5 and declaracio, and
    // the PDF suffixes expected in that order. The flags change the list: type 1 with nova and
    // declaracio set swaps its second sheet for three Responsable sheets, type 8 with receptora5
    // set drops its third sheet, and type 7 lists no declaration sheet even with declaracio set.
    void sheetsOfAProject_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("nova");
        QTest::addColumn<bool>("receptora5");
        QTest::addColumn<bool>("declaracio");
        QTest::addColumn<QStringList>("suffixes");
        QTest::newRow("individual")
            << 1 << false << false << false << QStringList{"_Individual1.pdf", "_Individual2.pdf"};
        QTest::newRow("individual, new building, declaration")
            << 1 << true << false << true
            << QStringList{"_Individual1.pdf", "_Responsable1.pdf", "_Responsable2.pdf",
                           "_Responsable3.pdf"};
        QTest::newRow("common installation, new building")
            << 2 << true << false << false << QStringList{"_Comuna1.pdf"};
        QTest::newRow("receiving inspection")
            << 8 << false << false << false
            << QStringList{"_InspeccioRec1.pdf", "_InspeccioRec2.pdf", "_InspeccioRec3.pdf"};
        QTest::newRow("receiving inspection above 5 bar")
            << 8 << false << true << false
            << QStringList{"_InspeccioRec1.pdf", "_InspeccioRec2.pdf"};
        QTest::newRow("common inspection")
            << 9 << false << false << false
            << QStringList{"_InspeccioCom1.pdf", "_InspeccioCom2.pdf"};
        QTest::newRow("LPG tanks with declaration")
            << 11 << false << false << true
            << QStringList{"_GLP_Diposits.pdf", "_GLP_Diposits2.pdf", "_GLP_Diposits3.pdf",
                           "_Responsable1.pdf", "_Responsable2.pdf",  "_Responsable3.pdf"};
        QTest::newRow("commissioning: no declaration")
            << 7 << false << false << true << QStringList{"_Marxa.pdf"};
        QTest::newRow("vehicle") << 12 << false << false << false
                                 << QStringList{"_VehiclesEsbarjo.pdf", "_VehiclesEsbarjo2.pdf"};
    }
    // Every sheet returned must name a window the report table finds, carry the project number 21
    // passed in, and have its declaration flag set exactly when its window name starts with
    // frmRptResponsable. The suffixes are then compared as an ordered list, so a sheet listed out
    // of order fails as much as a missing one.
    void sheetsOfAProject() {
        QFETCH(int, tipo);
        QFETCH(bool, nova);
        QFETCH(bool, receptora5);
        QFETCH(bool, declaracio);
        QFETCH(QStringList, suffixes);
        const auto sheets =
            ProjectSheets::sheetsForProject(tipo, 21, {nova, receptora5, declaracio});
        QStringList got;
        for (const ReportSheets::ProjectSheet& s : sheets) {
            got << s.pdfSuffix;
            QVERIFY2(ReportSheets::find(s.window), qPrintable(s.window));
            QCOMPARE(s.args.n, 21);
            QCOMPARE(s.declaracio, s.window.startsWith("frmRptResponsable"));
        }
        QCOMPARE(got, suffixes);
    }
};

QTEST_MAIN(TestProjectSheets)
#include "tst_project_sheets.moc"
