// Every template of rpt/ with every field at the longest value its window
// lets the user type: each value must reach the paper whole and inside its
// own box (read back with pdftotext -bbox), with no word of a caption, a
// heading or a multi-line box broken in two, every ticked option must carry a
// letter a reader of the text finds, and the text layer must hold plain
// letters (no ligatures), so that a search for "Certificat" finds it. A
// multi-line box gets the limit of the form's box it is typed in, read from
// that control, typed as as many lines as the sheet's box shows; the lines
// must print as typed. A column heading prints on as many lines on every
// sheet that has it. An untouched new certificate of every type prints no
// value that nobody entered.

#include "../certificates/FormBench.h"
#include "KeptReports.h"
#include "LaptopScreen.h"
#include "ReportTestTools.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include "certificates/shared/CertificateType.h"
#include "certificates/shared/ProjectSheets.h"
#include "common/Globals.h"
#include "reports/PdfFileOutput.h"
#include "reports/ReportData.h"
#include "reports/ReportEngine.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportSheets.h"
#include "reports/ReportTemplate.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace ReportTestTools;

namespace {

// The longest text each column can hold, as the windows limit it (the
// number of a numbered family such as Tipo1..Tipo9 dropped). A box without
// a limit of its own (an editable list, a free text) gets the length of the
// longest value a user plausibly types there.
const QHash<QString, int>& maximumLengths() {
    static const QHash<QString, int> lengths = {
        // company window
        {"NombreEmpresa", 40},
        {"NifEmpresa", 50},
        {"ReicEmpresa", 16},
        {"CategoriaEmpresa", 21},
        {"ViaEmpresa", 13},
        {"DireccionEmpresa", 45},
        {"NumEmpresa", 5},
        {"EscaleraEmpresa", 5},
        {"PisoEmpresa", 5},
        {"PuertaEmpresa", 5},
        {"CodigoPostalEmpresa", 5},
        {"PoblacionEmpresa", 25},
        {"TelefonoEmpresa", 50},
        {"EmailEmpresa", 50},
        {"InscritaEmpresa", 25},
        // technician (first name 25, a blank, surnames 45)
        {"NombreTecnico", 71},
        {"NifTecnico", 50},
        {"CarnetTecnico", 50},
        {"CategoriaTecnico", 21},
        {"ExpeditTecnico", 15},
        // holder, representative and address of the certificate windows
        {"Cliente", 50},
        {"NifTitular", 50},
        {"Telefono", 50},
        {"NombreRepre", 50},
        {"DniRepre", 50},
        {"Via", 13},
        {"Direccion", 50},
        {"Num", 5},
        {"Esc", 5},
        {"Piso", 5},
        {"Puerta", 5},
        {"Bloque", 20},
        {"CodigoPostal", 5},
        {"Poblacion", 50},
        {"Municipio", 50},
        {"Provincia", 50},
        // the individual certificate's own boxes
        {"Campo3", 12},
        {"Campo4", 50},
        {"Tipo", 60},
        {"InstaladoPrevisto", 1},
        {"Contraseña", 15},
        {"ResistenciaMecanica", 10},
        {"Duracion", 5},
        // the LPG tank certificate (the tables' cells hold 20, the years 4)
        {"CategoriaDepositos", 50},
        {"Suministrador", 50},
        {"PruebasOtras", 100},
        {"Certificados", 100},
        {"FirmaMemoria", 100},
        {"NumSerie", 20},
        {"PlacaInstalacion", 20},
        {"AnyoInstalacion", 4},
        {"Fabricante", 20},
        {"NumFabricacion", 20},
        {"AnyoFabricacion", 4},
        {"Material", 20},
        {"TipoBoca", 20},
        {"ProtCatodica", 20},
        {"ProtAdicional", 20},
        {"RegulaValvula", 20},
        {"ResistTierra", 20},
        {"Retimbrado", 20},
        {"TipoExtintores", 20},
        {"OtrosDCI", 20},
        // the commissioning certificate
        {"ENAC", 50},
        {"SAT", 50},
        {"Marca", 15},
        {"Modelo", 15},
        {"Resultado", 15},
        // periodic review, distributor variant: distributor and accredited staff
        {"NombreDist", 50},
        {"NifDist", 50},
        {"DireccionDist", 50},
        {"NumDist", 5},
        {"EscaleraDist", 5},
        {"PisoDist", 5},
        {"PuertaDist", 5},
        {"CodigoPostalDist", 5},
        {"PoblacionDist", 50},
        {"NumAcredita", 50},
        {"CatAcredita", 50},
        {"ExpedAcredita", 50},
        // anomaly correction (the holder's address is one line: street type 13,
        // street 50, number, staircase, floor and door 5 each, separators 8)
        {"ProId", 10},
        {"ProData", 20},
        {"CliNom", 50},
        {"CliNif", 10},
        {"CliDirNom", 91},
        {"CliTelefon", 50},
        {"CliMobil", 50},
        {"CliDirMunicipi", 50},
        {"CliDirProvincia", 50},
        {"CliPolissa", 50},
        {"CliCUPS", 50},
        {"AnoEmpDistriduidora", 50},
        {"AnoEmpComercialitzadora", 50},
        {"AnoNom", 50},
        {"AnoCodi", 50},
        {"AnoDataExp", 10},
        {"AnoEmesPer", 50},
        // inspection
        {"InspeCorreccion", 10},
        {"NumCups", 50},
        // welder's identifier and card, from the company window
        {"IdentificadorSoldador", 25},
        {"ExpeditSoldador", 9},
        // pressures typed as text into ten-character columns
        {"MOPEntrada", 10},
        {"MOPSalida", 10},
        // the individual form's "Nombre i tipus d'envasos"
        {"NumEnvasos", 50},
        // street type and town as the address block stores them: the longest
        // street-type name and code, and the longest town key of the seed list
        {"DescVia", 13},
        {"IdVia", 5},
        {"IdPob", 49},
    };
    return lengths;
}

// Where one template's columns come from another window than the common one:
// the commissioning sheet's company is the agent typed on its own form, its
// manufacturer box holds 50, and its appliance type is a two-letter code
// chosen from a list; the sketch sheet's own boxes.
const QHash<QString, QHash<QString, int>>& templateLengths() {
    // The vehicle certificates keep their own copies of the holder (contacts
    // as the customer window takes them), the company and the technician.
    static const QHash<QString, int> vehicle = {
        {"ProId", 5},         {"ProData", 10},        {"CliNom", 50},      {"CliNif", 50},
        {"CliTelefon", 50},   {"CliMobil", 50},       {"CliEmail", 50},    {"CliWeb", 50},
        {"CliDirTipus", 30},  {"CliDirNom", 50},      {"CliDirNum", 10},   {"CliDirPis", 20},
        {"CliDirCP", 10},     {"CliDirPoblacio", 30}, {"EmpNom", 40},      {"EmpNif", 50},
        {"EmpTelefon", 50},   {"EmpEmail", 50},       {"EmpDirTipus", 13}, {"EmpDirNom", 45},
        {"EmpDirNum", 5},     {"EmpDirPis", 17},      {"EmpDirCP", 5},     {"EmpDirPoblacio", 25},
        {"TecNomCognom", 71}, {"TecNif", 50},         {"DecCat", 30},      {"DecMat", 30},
        {"DecBas", 30},       {"DecFab", 30},         {"DecMod", 30},      {"DecCon", 30},
        {"DecDen", 30},       {"DecPressio", 10},     {"CerPressio", 10},  {"DecAparell", 50},
        {"DecEnvas", 50},
    };
    static const QHash<QString, QHash<QString, int>> lengths = {
        {"rptVehiclesEsbarjo", vehicle},
        {"rptVehiclesEsbarjo2", vehicle},
        {"rptGLPVehiclesEsbarjo", vehicle},
        {"rptGLPVehiclesEsbarjo2", vehicle},
        {"rptMarcha",
         {{"NombreEmpresa", 50},
          {"ReicEmpresa", 9},
          {"CategoriaEmpresa", 15},
          {"DireccionEmpresa", 50},
          {"PoblacionEmpresa", 50},
          {"Fabricante", 50},
          {"Tipo", 2}}},
        // the sketch sheet: its date is free text as long as its column
        {"rptCroquis", {{"Fecha", 50}, {"Poblacion", 25}}},
    };
    return lengths;
}

// A form's multi-line box: the certificate type whose form holds it, and its
// objectName.
struct MemoControl {
    int tipo;
    QString name;
    bool operator==(const MemoControl&) const = default;
};

// The multi-line boxes of the sheets, by template and column, and the form
// boxes they are typed in; the declaration prints the observations of every
// type that has one.
const QHash<QString, QHash<QString, QList<MemoControl>>>& memoBoxes() {
    const QString observs = QStringLiteral("txtObservs");
    const auto observations = [&](int tipo) {
        return QHash<QString, QList<MemoControl>>{{"Observs", {{tipo, observs}}}};
    };
    static const QHash<QString, QHash<QString, QList<MemoControl>>> boxes = {
        {"rptIndividual", observations(TipoIndividual)},
        {"rptIndividualN", observations(TipoIndividual)},
        {"rptComuna", observations(TipoComuna)},
        {"rptComunaN", observations(TipoComuna)},
        {"rptEscomesa", observations(TipoEscomesa)},
        {"rptEscomesaN", observations(TipoEscomesa)},
        {"rptInspeccion1", observations(TipoInspeccion)},
        {"rptInspeccion2", observations(TipoInspeccion)},
        // above 5 bar the receiving inspection is typed on the common one's form
        {"rptInspeccion12", observations(TipoInspeccionComuna)},
        {"rptInspeccion22", observations(TipoInspeccionComuna)},
        {"rptInspeccionComuna1", observations(TipoInspeccionComuna)},
        {"rptInspeccionComuna2", observations(TipoInspeccionComuna)},
        {"rptGLPPropio", observations(TipoGLPPropio)},
        {"rptGLPPropio2", observations(TipoGLPPropio)},
        {"rptGLPDepositos", observations(TipoGLPDepositos)},
        {"rptGLPDepositos3", {{"Notas", {{TipoGLPDepositos, "txtNotas"}}}}},
        {"rptResponsable",
         {{"Observs",
           {{TipoIndividual, observs},
            {TipoComuna, observs},
            {TipoEscomesa, observs},
            {TipoGLPPropio, observs},
            {TipoGLPDepositos, observs}}}}},
        {"rptCorreccionAnomalias",
         {{"AnoDesc1", {{TipoCorreccionAnomalias, "txtDescripcioAnomalia1"}}},
          {"AnoDesc2", {{TipoCorreccionAnomalias, "txtDescripcioAnomalia2"}}}}},
        {"rptVehiclesEsbarjo", {{"CerAltraText", {{TipoVehiclesEsbarjo, "txtCerAltraText"}}}}},
        {"rptCroquis", {{"descripcion", {{TipoCroquis, "txtDesc"}}}}},
    };
    return boxes;
}

// What a form's multi-line box takes: its limit (0: none) and the lines it
// shows.
struct FormBox {
    int limit = 0;
    int lines = 0;
};

QString memoKey(int tipo, const QString& name) {
    return QStringLiteral("%1/%2").arg(tipo).arg(name);
}

// The lines a text box of a sheet shows at its own size.
int linesShown(const ReportElement& e) {
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter device(&sink);
    device.setResolution(1200);
    QFont font(ReportRenderer::fontFamily());
    font.setPointSizeF(e.style.size);
    font.setBold(e.style.bold);
    const double lineMm = QFontMetricsF(font, &device).lineSpacing() * 25.4 / 1200;
    return static_cast<int>(e.rect.height() / lineMm);
}

// Columns that no window sets: their boxes print empty, for the installer to
// fill in by hand, so the test leaves them empty.
const QSet<QString>& unsetColumns() {
    static const QSet<QString> columns = {"NumContador",   "Digitos",  "LetraControl",
                                          "Reglamentario", "Poligono", "Nave",
                                          "Comarca",       "Pais",     "Texto1"};
    return columns;
}

// A long value made of what real data holds: accents, apostrophes, digits,
// "fi" (a ligature in most fonts), no hyphen (pdftotext joins a word broken
// at one).
QString longText(int length) {
    static const QString filler =
        QStringLiteral("Martí d'Àger Edifici 972 32 14 56 Çà Núria Solé B12345674 ");
    QString out;
    while (out.size() < length)
        out += filler;
    out.truncate(length);
    if (out.endsWith(QLatin1Char(' ')))
        out[out.size() - 1] = QLatin1Char('x');
    return out;
}

// A text of `length` characters typed in `lines` lines, as a user lists
// points: one long line, then a word to a line; the long line wraps, so the
// box must hold more rows than typed lines.
QString typedLines(int length, int lines) {
    QStringList typed;
    for (int i = 1; i < lines; ++i)
        typed << longText(5);
    typed.prepend(longText(std::max(1, length - (lines - 1) * 6)));
    return typed.join(QLatin1Char('\n'));
}

QString baseName(const QString& column) {
    static const QRegularExpression number(QStringLiteral("\\d+$"));
    QString base = column;
    base.remove(number);
    return base;
}

// The widest value a column with a format can print.
QVariant formattedValue(const QString& format) {
    if (format == QLatin1String("date"))
        return QStringLiteral("28/12/2026");
    if (format.startsWith(QLatin1String("power")) || format.startsWith(QLatin1String("num")))
        return 8888888.88;
    if (format.startsWith(QLatin1String("int")))
        return 888;
    return 1; // mark, sino
}

// A multi-line box as filled: the lines typed into it and what they came from.
struct TypedBox {
    int line = 0; // of the template
    QString column;
    QRectF box;
    int lines = 0;        // typed, as many as the sheet's box shows
    int formLines = 0;    // the form's box shows
    bool limited = false; // the form sets the limit (else a plausible length)
};

struct Filled {
    ReportData data;
    QStringList unknown; // text columns without a known length
    QList<TypedBox> typed;
};

// The longest text of a column on the template named name, or -1 when unknown.
int maximumLength(const QString& name, const QString& column) {
    const QHash<QString, int> own = templateLengths().value(name);
    for (const QHash<QString, int>* table : {&own, &maximumLengths()}) {
        if (table->contains(column))
            return table->value(column);
        if (table->contains(baseName(column)))
            return table->value(baseName(column));
    }
    return -1;
}

// Every placeholder of every element gets its longest value; marks are ticked.
// A multi-line box gets its form box's limit in as many lines as it shows.
Filled fill(const ReportTemplate& report, const QString& templateName,
            const QHash<QString, FormBox>& forms) {
    static const QRegularExpression placeholder(QStringLiteral("\\{([^{}:]+)(?::([^{}]*))?\\}"));
    Filled out;
    QSet<QString> seen;
    const QHash<QString, QList<MemoControl>> memos = memoBoxes().value(templateName);
    const auto typeInto = [&](const ReportElement& e) {
        const QString column = e.text.mid(1, e.text.size() - 2);
        if (!e.text.startsWith(QLatin1Char('{')) || !memos.contains(column))
            return false;
        TypedBox typed{e.line, column, e.rect, linesShown(e)};
        int limit = 0;
        for (const MemoControl& control : memos.value(column)) {
            const FormBox form = forms.value(memoKey(control.tipo, control.name));
            limit = std::max(limit, form.limit);
            typed.formLines = std::max(typed.formLines, form.lines);
        }
        typed.limited = limit > 0;
        if (!typed.limited)
            limit = maximumLength(templateName, column);
        out.data.setValue(column, typedLines(limit, typed.lines));
        out.typed.append(typed);
        seen.insert(column);
        return true;
    };
    const auto take = [&](const QString& text, int rows) {
        for (auto it = placeholder.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            const QString name = m.captured(1).trimmed();
            if (name == QLatin1String("#"))
                continue;
            for (int n = 1; n <= std::max(rows, 1); ++n) {
                QString column = name;
                column.replace(QLatin1Char('#'), QString::number(n));
                const qsizetype dot = column.indexOf(QLatin1Char('.'));
                if (dot > 0)
                    column = column.mid(dot + 1);
                if (seen.contains(column) || unsetColumns().contains(column))
                    continue;
                seen.insert(column);
                const QString format = m.captured(2).trimmed();
                if (column == QLatin1String("IdProyecto")) {
                    out.data.setValue(column, 2147483647);
                } else if (!format.isEmpty() && format != QLatin1String("upper")) {
                    out.data.setValue(column, formattedValue(format));
                } else if (const int length = maximumLength(templateName, column); length >= 0) {
                    out.data.setValue(column, longText(length));
                } else if (!out.unknown.contains(column)) {
                    out.unknown.append(column);
                }
            }
        }
    };
    for (const ReportElement& e : report.elements()) {
        if (e.kind == ReportElement::Kind::Check) {
            const QString column = e.text.mid(1, e.text.size() - 2);
            out.data.setValue(column, e.equals.isEmpty() ? QVariant(-1) : QVariant(e.equals));
            seen.insert(column);
        } else if (e.kind == ReportElement::Kind::Text) {
            if (!typeInto(e))
                take(e.text, 1);
        } else if (e.kind == ReportElement::Kind::Table) {
            for (const TableColumn& c : e.columns)
                take(c.cell, e.rows);
        }
    }
    return out;
}

// One word of pdftotext -bbox, its box in millimetres.
struct Word {
    QRectF box;
    QString text;
};

QList<Word> wordsOf(const QString& pdf) {
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    const double mm = 25.4 / 72.0;
    QList<Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString text = m.captured(5);
        text.replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const QRectF box(QPointF(m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm),
                         QPointF(m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm));
        words.append({box, text});
    }
    return words;
}

// A text without its blanks, and without the " / " that joins typed lines a
// box cannot hold as lines.
QString withoutBlanks(QString text) {
    static const QRegularExpression blanks(QStringLiteral("[\\s/]+"));
    return text.remove(blanks);
}

// The words that lie wholly in a box, joined without blanks.
QString textIn(const QList<Word>& words, const QRectF& mm) {
    const QRectF area = mm.adjusted(-0.3, -0.3, 0.3, 0.3);
    QString out;
    for (const Word& w : words) {
        if (area.contains(w.box))
            out += w.text;
    }
    return out;
}

// The rows of text that lie wholly in a box.
int rowsIn(const QList<Word>& words, const QRectF& mm) {
    const QRectF area = mm.adjusted(-0.3, -0.3, 0.3, 0.3);
    QList<double> tops;
    for (const Word& w : words) {
        const double top = w.box.top();
        if (area.contains(w.box) && std::none_of(tops.cbegin(), tops.cend(),
                                                 [top](double t) { return qAbs(t - top) < 0.5; }))
            tops << top;
    }
    return static_cast<int>(tops.size());
}

// The words of a text that do not print as one word inside the box: a word
// broken between two lines prints as two.
QStringList brokenWords(const QList<Word>& words, const QRectF& mm, const QString& text) {
    const QRectF area = mm.adjusted(-0.3, -0.3, 0.3, 0.3);
    QStringList printed;
    for (const Word& w : words) {
        if (area.contains(w.box))
            printed << w.text;
    }
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList broken;
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts)) {
        if (!printed.contains(word))
            broken << word;
    }
    return broken;
}

// What a text element must show whole inside its box, with the box.
struct Expected {
    QRectF box;
    QString text;
    int line;
    bool wholeWords = false; // a caption or heading: no word broken in two
};

QList<Expected> expectedTexts(const ReportTemplate& report, const ReportData& data) {
    QList<Expected> out;
    for (const ReportElement& e : report.elements()) {
        if (!e.when.isEmpty() && data.value(1, 0, e.when).toString().trimmed().isEmpty())
            continue;
        if (e.kind == ReportElement::Kind::Text) {
            out.append({e.rect,
                        data.expand(e.text, 1, 0, 0,
                                    e.gaps ? ReportData::Empty::Gap : ReportData::Empty::Omitted),
                        e.line, !e.text.contains(QLatin1Char('{'))});
        } else if (e.kind == ReportElement::Kind::Check) {
            // Of the boxes that compare one column with several values (one
            // option of many), only the one matching the filled value is ticked.
            const QString column = e.text.mid(1, e.text.size() - 2);
            if (!e.equals.isEmpty() &&
                data.value(1, 0, column).toString().compare(e.equals, Qt::CaseInsensitive) != 0)
                continue;
            out.append({e.rect, QStringLiteral("X"), e.line});
        } else if (e.kind == ReportElement::Kind::Table && e.source == 0) {
            double x = e.rect.x();
            for (const TableColumn& c : e.columns) {
                out.append(
                    {QRectF(x, e.rect.y(), c.width, e.headerHeight), c.header, e.line, true});
                for (int r = 0; r < e.rows; ++r) {
                    const QRectF cell(x, e.rect.y() + e.headerHeight + r * e.rowHeight, c.width,
                                      e.rowHeight);
                    out.append({cell, data.expand(c.cell, 1, 0, r + 1), e.line});
                }
                x += c.width;
            }
        }
    }
    return out;
}

} // namespace

class TestSheetFit : public QObject {
    Q_OBJECT

    // The multi-line boxes of the forms, by memoKey().
    QHash<QString, FormBox> m_formBoxes;

private slots:
    // Every form's multi-line boxes, as a user meets them on a laptop's screen.
    void initTestCase() {
        FormBench bench;
        QVERIFY(bench.open(true));
        for (const CertificateType* type : CertificateTypes::all()) {
            if (!type->form)
                continue;
            TipoCertificado = type->tipo;
            Accion = AccionCrear;
            QWidget* form = WindowRegistry::open(type->tipo, WindowRegistry::Kind::DataForm);
            QVERIFY2(form, qPrintable(type->name));
            QVERIFY(QTest::qWaitForWindowExposed(form));
            for (const QPlainTextEdit* box : form->findChildren<QPlainTextEdit*>()) {
                const double margin = box->document()->documentMargin();
                const int lines = static_cast<int>((box->viewport()->height() - 2 * margin) /
                                                   box->fontMetrics().lineSpacing());
                m_formBoxes.insert(memoKey(type->tipo, box->objectName()),
                                   {box->property("maxLength").toInt(), lines});
            }
        }
        bench.close();
    }

    // Each multi-line box of a form prints in a box of a sheet.
    void everyMultiLineBoxOfTheFormsIsOnASheet() {
        QVERIFY(!m_formBoxes.isEmpty());
        for (const QString& key : m_formBoxes.keys()) {
            bool printed = false;
            for (const auto& columns : memoBoxes())
                for (const QList<MemoControl>& controls : columns)
                    for (const MemoControl& control : controls)
                        printed = printed || memoKey(control.tipo, control.name) == key;
            QVERIFY2(printed, qPrintable(key + " is on no sheet: add it to memoBoxes()"));
        }
    }

    void everyValueAtItsLongestPrintsWhole_data() {
        QTest::addColumn<QString>("file");
        const QDir rpt(QStringLiteral(VESK_SOURCE_DIR "/rpt"));
        for (const QString& name : rpt.entryList({"*.rpt"}, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(name)) << rpt.filePath(name);
    }

    void everyValueAtItsLongestPrintsWhole() {
        QFETCH(QString, file);
        TestProgramFolder folder;
        ReportTemplate report;
        const ReportStatus status = ReportTemplate::load(file, &report);
        QVERIFY2(status, qPrintable(status.message()));
        const Filled filled = fill(report, QFileInfo(file).baseName(), m_formBoxes);
        if (!filled.unknown.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no maximum length known for %1: add it to "
                                            "maximumLengths() of this test")
                                 .arg(filled.unknown.join(QStringLiteral(", ")))));

        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("sheet.pdf"));
        QVERIFY(PdfFileOutput(pdf).produce(ReportRenderer(report, filled.data)));
        keepReport(pdf, QFileInfo(file).baseName() + ".pdf");
        const QList<Word> words = wordsOf(pdf);
        QVERIFY(!words.isEmpty());
        QStringList cut;
        for (const Expected& e : expectedTexts(report, filled.data)) {
            const QString want = withoutBlanks(e.text);
            if (!want.isEmpty() && !withoutBlanks(textIn(words, e.box)).contains(want))
                cut.append(QStringLiteral("line %1: \"%2\" shows as \"%3\"")
                               .arg(e.line)
                               .arg(e.text, textIn(words, e.box)));
            else if (const QStringList broken = brokenWords(words, e.box, e.text);
                     e.wholeWords && !broken.isEmpty())
                cut.append(QStringLiteral("line %1: \"%2\" breaks %3")
                               .arg(e.line)
                               .arg(e.text, broken.join(QStringLiteral(", "))));
        }
        // A multi-line box shows at least the lines of its form's box, and the
        // lines typed print as lines, not run together.
        for (const TypedBox& typed : filled.typed) {
            if (typed.lines < typed.formLines)
                cut.append(QStringLiteral("line %1: %2 shows %3 lines, its form's box %4")
                               .arg(typed.line)
                               .arg(typed.column)
                               .arg(typed.lines)
                               .arg(typed.formLines));
            if (const QStringList broken =
                    brokenWords(words, typed.box, filled.data.value(1, 0, typed.column).toString());
                !broken.isEmpty())
                cut.append(QStringLiteral("line %1: %2 breaks %3")
                               .arg(typed.line)
                               .arg(typed.column, broken.join(QStringLiteral(", "))));
            if (typed.limited && rowsIn(words, typed.box) < typed.lines)
                cut.append(QStringLiteral("line %1: the %2 lines of %3 print in %4 rows")
                               .arg(typed.line)
                               .arg(typed.lines)
                               .arg(typed.column)
                               .arg(rowsIn(words, typed.box)));
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // A column heading that several sheets print (the appliances' table of
    // each sheet of a certificate) prints on as many lines on each: a heading
    // broken onto two lines on one sheet and whole on another reads as two
    // different columns.
    void aHeadingPrintsAlikeOnEverySheet() {
        TestProgramFolder folder;
        QTemporaryDir out;
        const QDir rpt(QStringLiteral(VESK_SOURCE_DIR "/rpt"));
        // Heading -> the lines it prints in -> the sheets that print it so.
        QMap<QString, QMap<int, QStringList>> printed;
        for (const QString& name : rpt.entryList({"*.rpt"}, QDir::Files, QDir::Name)) {
            ReportTemplate report;
            QVERIFY(ReportTemplate::load(rpt.filePath(name), &report));
            const QString pdf = out.filePath(name + QStringLiteral(".pdf"));
            QVERIFY(PdfFileOutput(pdf).produce(ReportRenderer(report, ReportData())));
            const QList<Word> words = wordsOf(pdf);
            for (const ReportElement& e : report.elements()) {
                if (e.kind != ReportElement::Kind::Table || e.headerHeight <= 0)
                    continue;
                double x = e.rect.x();
                for (const TableColumn& c : e.columns) {
                    const QRectF box(x, e.rect.y(), c.width, e.headerHeight);
                    printed[c.header.simplified()][rowsIn(words, box)] << name;
                    x += c.width;
                }
            }
        }
        QStringList unlike;
        for (auto heading = printed.cbegin(); heading != printed.cend(); ++heading) {
            if (heading.value().size() < 2)
                continue;
            QStringList ways;
            for (auto lines = heading.value().cbegin(); lines != heading.value().cend(); ++lines)
                ways << QStringLiteral("in %1 line(s) on %2")
                            .arg(lines.key())
                            .arg(lines.value().join(QStringLiteral(", ")));
            unlike
                << QStringLiteral("\"%1\": %2").arg(heading.key(), ways.join(QStringLiteral("; ")));
        }
        QVERIFY2(unlike.isEmpty(), qPrintable(unlike.join(QLatin1Char('\n'))));
    }

    // A search of the produced sheet finds words with "fi" in them: the text
    // layer holds plain letters, not ligatures.
    void searchFindsCertificat() {
        TestProgramFolder folder;
        ReportTemplate report;
        QVERIFY(ReportTemplate::load(QStringLiteral(VESK_SOURCE_DIR "/rpt/rptIndividual.rpt"),
                                     &report));
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("sheet.pdf"));
        QVERIFY(PdfFileOutput(pdf).produce(ReportRenderer(report, ReportData())));
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(QStringLiteral("Certificat de direcció d'obra")));
        QVERIFY(!text.contains(QChar(0xFB01)));
    }

    // A new certificate saved as its form starts it, nothing typed, with
    // every sheet of its project and the declaration: no sheet prints a
    // number nobody entered ("0", "0,00"), and a sentence leaves lines to
    // fill in by hand where its values are missing.
    void untouchedCertificatePrintsNoValueNobodyEntered_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("sentence");
        const QString gap = ReportData::gap();
        const QString regulation =
            QStringLiteral("pressió d'entrada %1 bar, pressió de sortida %1 bar").arg(gap);
        QTest::newRow("sketch") << int(TipoCroquis) << ""
                                << "";
        QTest::newRow("individual") << int(TipoIndividual) << "" << regulation;
        QTest::newRow("individual, new building") << int(TipoIndividual) << "nova" << regulation;
        QTest::newRow("common installation") << int(TipoComuna) << "" << regulation;
        QTest::newRow("common installation, new building")
            << int(TipoComuna) << "nova" << regulation;
        QTest::newRow("service line")
            << int(TipoEscomesa) << ""
            << QStringLiteral("a la pressió de %1 bar i durada de %1 h.").arg(gap);
        QTest::newRow("service line, new building") << int(TipoEscomesa) << "nova"
                                                    << "";
        QTest::newRow("periodic review") << int(TipoRevisionPeriodica) << ""
                                         << "";
        QTest::newRow("periodic review, first variant") << int(TipoRevisionPeriodica) << "revisio1"
                                                        << "";
        QTest::newRow("commissioning") << int(TipoMarcha) << ""
                                       << "";
        QTest::newRow("receiving inspection") << int(TipoInspeccion) << ""
                                              << "";
        QTest::newRow("receiving inspection above 5 bar") << int(TipoInspeccion) << "receptora5"
                                                          << "";
        QTest::newRow("common inspection") << int(TipoInspeccionComuna) << ""
                                           << "";
        QTest::newRow("LPG own use") << int(TipoGLPPropio) << ""
                                     << "";
        QTest::newRow("LPG tanks") << int(TipoGLPDepositos) << ""
                                   << "";
        QTest::newRow("recreational vehicle") << int(TipoVehiclesEsbarjo) << ""
                                              << "";
        QTest::newRow("anomaly correction") << int(TipoCorreccionAnomalias) << ""
                                            << "";
        QTest::newRow("LPG review of a vehicle") << int(TipoRevisionGLPVehicles) << ""
                                                 << "";
    }

    void untouchedCertificatePrintsNoValueNobodyEntered() {
        QFETCH(int, tipo);
        QFETCH(QString, variant);
        QFETCH(QString, sentence);
        TestProgramFolder folder;
        QVERIFY(openTestDatabase(folder));
        const CertificateType* type = CertificateTypes::find(tipo);
        QVERIFY(type && type->reset && type->save);
        EsNova = variant == QLatin1String("nova");
        EsReceptora5 = variant == QLatin1String("receptora5");
        TipoRevision = variant == QLatin1String("revisio1") ? 1 : 0;
        type->reset();
        std::int32_t n = type->databaseKey ? 0 : 1;
        QVERIFY(type->save(n));
        ProjectSheets::ProjectFlags flags = ProjectSheets::storedFlags(tipo, n, nullptr);
        flags.declaracio = true;
        const QList<ReportSheets::ProjectSheet> sheets =
            ProjectSheets::sheetsForProject(tipo, n, flags);
        QVERIFY(!sheets.isEmpty());

        static const QRegularExpression zero(
            QStringLiteral("(?<![\\p{L}\\p{N}.,])0+(?:[.,]0+)?(?![\\p{L}\\p{N}]|[.,]\\p{N})"));
        QTemporaryDir out;
        QStringList zeros;
        QString all;
        for (const ReportSheets::ProjectSheet& sheet : sheets) {
            ReportRenderer report;
            const ReportStatus prepared =
                ReportEngine::prepare(*ReportSheets::find(sheet.window), sheet.args, &report);
            QVERIFY2(prepared, qPrintable(prepared.message()));
            const QString pdf = out.filePath(sheet.window + QStringLiteral(".pdf"));
            QVERIFY(ReportEngine::exportPdf(report, pdf));
            keepReport(
                pdf, QStringLiteral("untouched_%1%2_%3.pdf").arg(tipo).arg(variant, sheet.window));
            const QString text = pdfText(pdf);
            for (const QString& line : text.split(QLatin1Char('\n')))
                if (line.contains(zero))
                    zeros << sheet.window + QStringLiteral(": ") + line.simplified();
            all += text;
        }
        QVERIFY2(zeros.isEmpty(), qPrintable(zeros.join(QLatin1Char('\n'))));
        if (!sentence.isEmpty())
            QVERIFY2(all.simplified().contains(sentence), qPrintable(all.simplified()));
    }
};

LAPTOP_TEST_MAIN(TestSheetFit)
#include "tst_sheetfit.moc"
