// The program's own way to the tools: linked as the program is, the PDF,
// update, signing and print tools come from the module loaded on first use,
// and libcurl is loaded when first called; neither is in the process before.
// The module is part of the one program: it defines none of the program's
// globals, and it signs with the certificate the program chose.
#include "../reports/pdf/PdfTestTools.h"

#include "common/SystemRoutines.h"
#include "reports/ReportViewer.h"
#include "reports/pdf/CertificateStore.h"
#include "reports/pdf/Firma.h"
#include "reports/pdf/PdfMerger.h"
#include "reports/pdf/PdfPages.h"
#include "shell/update/ExtraccioActualitzacio.h"
#include "shell/update/FirmaActualitzacio.h"

#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cxxabi.h>
#include <elf.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The variables an ELF file defines in its dynamic symbol table (objects in
// a writable section), by their mangled names; empty when the file cannot
// be read.
QSet<QByteArray> definedObjects(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray image = file.readAll();
    const auto* elf = reinterpret_cast<const Elf64_Ehdr*>(image.constData());
    if (image.size() < qsizetype(sizeof(Elf64_Ehdr)) ||
        std::memcmp(elf->e_ident, ELFMAG, SELFMAG) || elf->e_ident[EI_CLASS] != ELFCLASS64)
        return {};
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(image.constData() + elf->e_shoff);
    QSet<QByteArray> names;
    for (int i = 0; i < elf->e_shnum; ++i) {
        if (sections[i].sh_type != SHT_DYNSYM)
            continue;
        const char* strings = image.constData() + sections[sections[i].sh_link].sh_offset;
        const auto* symbols =
            reinterpret_cast<const Elf64_Sym*>(image.constData() + sections[i].sh_offset);
        for (std::size_t s = 0; s < sections[i].sh_size / sizeof(Elf64_Sym); ++s) {
            const Elf64_Sym& symbol = symbols[s];
            const int type = ELF64_ST_TYPE(symbol.st_info);
            if (symbol.st_shndx == SHN_UNDEF || symbol.st_shndx >= elf->e_shnum ||
                (type != STT_OBJECT && type != STT_TLS))
                continue;
            if (sections[symbol.st_shndx].sh_flags & SHF_WRITE)
                names.insert(QByteArray(strings + symbol.st_name));
        }
    }
    return names;
}

QString demangled(const QByteArray& name) {
    int status = -1;
    const std::unique_ptr<char, decltype(&std::free)> text(
        abi::__cxa_demangle(name.constData(), nullptr, nullptr, &status), &std::free);
    return status == 0 ? QString::fromUtf8(text.get()) : QString::fromUtf8(name);
}

bool loaded(const char* library) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

bool writePage(const QString& path, const QString& text) {
    QPdfWriter writer(path);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.drawText(100, 100, text);
    return painter.end();
}

} // namespace

class TestToolsModule : public QObject {
    Q_OBJECT
private slots:
    void toolsLoadOnFirstUse();
    void moduleDefinesNoProgramGlobal();
    void mergesAndSignsWithTheProgramsChoice();
    void curlLoadsOnFirstCall();
};

void TestToolsModule::toolsLoadOnFirstUse() {
    QVERIFY(!loaded("libvesk_tools"));
    QVERIFY(!loaded("libqpdf"));
    QVERIFY(!loaded("libpoppler"));
    QVERIFY(!loaded("libarchive"));
    QVERIFY(!loaded("libnss3"));
    QVERIFY(!loaded("libQt6PrintSupport"));
    QVERIFY(!loaded("libcups"));

    QTemporaryDir dir;
    const QString one = dir.filePath(QStringLiteral("1_Individual1.pdf"));
    const QString two = dir.filePath(QStringLiteral("1_Individual2.pdf"));
    QVERIFY(writePage(one, QStringLiteral("u")) && writePage(two, QStringLiteral("dos")));
    const QString merged = dir.filePath(QStringLiteral("1_Individual.pdf"));
    QVERIFY(UnirPDFs({one, two}, dir.path(), merged, QString()));
    QFile output(merged);
    QVERIFY(output.open(QIODevice::ReadOnly));
    QVERIFY(output.read(5) == "%PDF-");
    QVERIFY(!QFile::exists(one) && !QFile::exists(two));
    QVERIFY(loaded("libvesk_tools"));
    QVERIFY(loaded("libqpdf"));

    // The update tools answer through the module too, with their own reasons.
    QString reason;
    QByteArray archive;
    QVERIFY(!FirmaActualitzacio::verificar("no signat", "no clau", &archive, &reason));
    QVERIFY(!reason.isEmpty());
    reason.clear();
    QVERIFY(
        !ExtraccioActualitzacio::extreure("no és un arxiu", "clau", dir.path(), 1 << 20, &reason));
    QVERIFY(!reason.isEmpty());

    // A batch's document splits into one document per page.
    QFile whole(merged);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const std::vector<QByteArray> pages = PdfPages::split(whole.readAll(), 0, 2);
    QCOMPARE(pages.size(), std::size_t(2));
    for (const QByteArray& page : pages) {
        QVERIFY(page.startsWith("%PDF-"));
        QCOMPARE(page.count("/Type /Page\n") + page.count("/Type /Page "), 1);
    }

    // A report viewer holds the module's print preview.
    ReportViewer viewer;
    QWidget* preview = viewer.findChild<QWidget*>(QStringLiteral("CRViewer1"));
    QVERIFY(preview && preview->inherits("QPrintPreviewWidget"));
    QVERIFY(loaded("libQt6PrintSupport"));
    viewer.fitPage();
    viewer.zoomIn();
}

// A variable that the module defined as well as the program would be a second
// copy that the module reads and writes on its own (its calls stay inside
// it): what the program chose, the module would not see.
void TestToolsModule::moduleDefinesNoProgramGlobal() {
    const QString module =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(VESK_TOOLS_MODULE));
    const QSet<QByteArray> inModule = definedObjects(module);
    const QSet<QByteArray> inProgram = definedObjects(QStringLiteral("/proc/self/exe"));
    QVERIFY(!inModule.isEmpty());
    // The program exports its globals for the module: the check sees them.
    QVERIFY(inProgram.contains("CertIdentificador"));
    QStringList twice;
    for (const QByteArray& name : inModule) {
        // Tables of a class's virtual functions and its type's name are
        // constants (written once, by the loader); every other variable
        // defined by both is state twice.
        const bool constant =
            name.startsWith("_ZTV") || name.startsWith("_ZTI") || name.startsWith("_ZTS");
        if (!constant && inProgram.contains(name))
            twice << demangled(name);
    }
    twice.sort();
    QVERIFY2(twice.isEmpty(), qPrintable(QStringLiteral("defined by the module too: ") +
                                         twice.join(QStringLiteral(", "))));
}

// The certificate chosen in the program signs through the module: the merged
// file validates with pdfsig.
void TestToolsModule::mergesAndSignsWithTheProgramsChoice() {
    PdfTestTools::ThrowAwayCertificates certs;
    QVERIFY2(certs.ok(), qPrintable(certs.error()));
    QTemporaryDir dir;
    FitxerINI = dir.filePath(QStringLiteral("vesk.ini"));
    QFile ini(FitxerINI);
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[FIRMA]\nBaseCertificats=" + certs.database().toUtf8() + "\n");
    ini.close();

    const QList<CertificateEntry> listed = CertificateStore::signingCertificates();
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed.first().identifier, certs.identifier());
    CertIdentificador = listed.first().identifier;
    CertSubjecte = listed.first().subject;
    FirmaEmpresa = QStringLiteral("Gas Prova SL");
    FirmaPoblacio = QStringLiteral("Granollers");
    CertContrasenya = QString::fromLatin1(PdfTestTools::ThrowAwayCertificates::kPassword);

    const QString one = dir.filePath(QStringLiteral("7_Individual1.pdf"));
    const QString two = dir.filePath(QStringLiteral("7_Individual2.pdf"));
    QVERIFY(writePage(one, QStringLiteral("u")) && writePage(two, QStringLiteral("dos")));
    const QString merged = dir.filePath(QStringLiteral("7_Individual.pdf"));
    QVERIFY(UnirPDFs({one, two}, dir.path(), merged, CertIdentificador));
    OblidarContrasenya();
    CertIdentificador.clear();
    int code = -1;
    const QString report = PdfTestTools::run(QStringLiteral("pdfsig"), {merged}, &code);
    QVERIFY2(report.contains(QStringLiteral("Signature is Valid")) &&
                 report.contains(QStringLiteral("Total document signed")),
             qPrintable(report));
    QVERIFY(PdfTestTools::pdfText(merged, 2).contains(
        QStringLiteral("Signat Digitalment per ") +
        QLatin1String(PdfTestTools::ThrowAwayCertificates::kSubject)));
}

void TestToolsModule::curlLoadsOnFirstCall() {
    QVERIFY(!loaded("libcurl"));
    QCOMPARE(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK);
    QVERIFY(loaded("libcurl"));
    CURL* handle = curl_easy_init();
    QVERIFY(handle);
    // One option of each kind of argument: a pointer, a long, a curl_off_t.
    QCOMPARE(curl_easy_setopt(handle, CURLOPT_URL, "http://127.0.0.1:1"), CURLE_OK);
    QCOMPARE(curl_easy_setopt(handle, CURLOPT_CONNECT_ONLY, 1L), CURLE_OK);
    QCOMPARE(curl_easy_setopt(handle, CURLOPT_MAX_RECV_SPEED_LARGE, curl_off_t(1) << 40), CURLE_OK);
    long code = -1;
    QCOMPARE(curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code), CURLE_OK);
    QCOMPARE(code, 0L);
    curl_easy_cleanup(handle);
}

QTEST_MAIN(TestToolsModule)
#include "tst_toolsmodule.moc"
