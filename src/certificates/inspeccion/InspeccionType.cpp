/*
 * Registers the descriptions of the receiving (8) and common (9) inspections: tables, reset, load
 * and save, the form to open, captions, chooser and delete texts, and printed sheets. Type 8
 * carries two variants told apart by EsReceptora5, set at creation by askReceptora5 or on load;
 * that flag picks its form, caption suffix and sheet list. Each sheet window receives a variant
 * string, which inspectionSheet maps to a template, a query and a file suffix.
 */
#include "certificates/inspeccion/ProyectoInspeccion.h"
#include "certificates/inspeccion/frmInspeccion.h"
#include "certificates/inspeccion/frmInspeccionComuna.h"
#include "certificates/shared/TypeDescriptions.h"
#include "common/Globals.h"
#include "common/Messages.h"
#include "reports/SheetRules.h"

using namespace TypeDescriptions;
using namespace SheetRules;

namespace {

// A left join, so a project with an Inspeccion row but no Inspeccion2 row still returns its row,
// with the second table's columns null.
const QString kInspeccion =
    QStringLiteral("SELECT * FROM Inspeccion LEFT JOIN Inspeccion2 ON Inspeccion2.IdProyecto = "
                   "Inspeccion.IdProyecto WHERE Inspeccion.IdProyecto = ?");

// Inspection sheets 1 and 2: query, template and suffix by the variant.
struct InspectionVariant {
    QString tipo, sheet1, sheet2, suffix;
};
const QList<InspectionVariant>& inspectionVariants() {
    // Both receiving variants share the file suffix but have their own templates; the tipo strings
    // are the variants that the sheet lists pass to the sheet windows.
    static const QList<InspectionVariant> variants = {
        {"RECEPTORA", "rptInspeccion1", "rptInspeccion2", "_InspeccioRec"},
        {"RECEPTORA5", "rptInspeccion12", "rptInspeccion22", "_InspeccioRec"},
        {"COMUNA", "rptInspeccionComuna1", "rptInspeccionComuna2", "_InspeccioCom"},
    };
    return variants;
}
// Returns null for any other string, lower case included; the sheet callbacks then give an empty
// template, suffix or caption and no query.
const InspectionVariant* inspectionVariant(const QString& tipo) {
    for (const InspectionVariant& v : inspectionVariants()) {
        if (v.tipo == tipo) // exact, with case
            return &v;
    }
    return nullptr;
}
// Each callback resolves the variant when the sheet is printed, not when it is defined, so one
// definition serves all three variants.
SheetDef inspectionSheet(const QString& window, int sheet) {
    SheetDef d;
    d.window = window;
    d.caption = QStringLiteral("Imprimir Certificat Inspecció Receptora");
    d.plantilla = [sheet](const SheetArgs& a) {
        const InspectionVariant* v = inspectionVariant(a.variante);
        return v ? (sheet == 1 ? v->sheet1 : v->sheet2) : QString();
    };
    // The common variant reads its single table; both receiving variants read the joined query,
    // with the project number as the one parameter.
    d.consulta = [](const SheetArgs& a) {
        if (a.variante == QLatin1String("COMUNA"))
            return QList<SourceQuery>{
                {QStringLiteral("SELECT * FROM InspeccionComuna WHERE IdProyecto = ?"), {a.n}}};
        if (inspectionVariant(a.variante))
            return QList<SourceQuery>{{kInspeccion, {a.n}}};
        return QList<SourceQuery>{};
    };
    // e.g. RECEPTORA5 on sheet 2 gives "_InspeccioRec2.pdf", and COMUNA on sheet 1 gives
    // "_InspeccioCom1.pdf".
    d.sufijo = [sheet](const SheetArgs& a) {
        const InspectionVariant* v = inspectionVariant(a.variante);
        return v ? QStringLiteral("%1%2.pdf").arg(v->suffix).arg(sheet) : QString();
    };
    d.firma = true;
    // Only sheet 1 gets a view caption, and both receiving variants show it as RECEPTORA.
    if (sheet == 1) {
        d.captionVista = [](const SheetArgs& a) {
            if (a.variante == QLatin1String("COMUNA"))
                return QStringLiteral("COMUNA");
            return inspectionVariant(a.variante) ? QStringLiteral("RECEPTORA") : QString();
        };
    }
    return d;
}

QString receptoraSuffix() {
    // The flag is read each time the caption is built, so the suffix follows the value set at
    // creation or by the load.
    return EsReceptora5 ? QStringLiteral(" - INSTAL·LACIÓ RECEPTORA - PRESSIÓ MÀXIMA > 5 BAR")
                        : QStringLiteral(" - INSTAL·LACIÓ RECEPTORA");
}

QString comunaSuffix() {
    return QStringLiteral(" - INSTAL·LACIÓ COMUNA");
}

// A new receiving inspection asks whether it works above 5 bar; Cancel
// gives up the creation.
bool askReceptora5() {
    const int answer =
        MsgBox(QStringLiteral("La pressió màxima d'operació és superior a 5 bar?"),
               MsgStyle::vbYesNoCancel, QStringLiteral("Informe Anomalies Instal·lació Receptora"));
    // Cancel returns before EsReceptora5 is touched, so the flag keeps its earlier value; Yes sets
    // it and No clears it.
    if (answer == MsgAnswer::vbCancel)
        return false;
    EsReceptora5 = answer == MsgAnswer::vbYes;
    return true;
}

} // namespace

// The receiving inspection (type 8). Above 5 bar it is entered on the common
// inspection's form (type 9's) and stored with "Receptora5" in Campo1.
void registerInspeccionType() {
    CertificateType t;
    t.tipo = TipoInspeccion;
    t.name = QStringLiteral("Inspeccion");
    t.firstTable = QStringLiteral("Inspeccion");
    t.deleteTables = {QStringLiteral("Inspeccion"), QStringLiteral("Inspeccion2")};
    t.variant = CertificateType::Variant::Receptora5;
    // Both variants share the tables; the load sets EsReceptora5 from the
    // stored mark, so each copy keeps its source's variant.
    t.bindings = tablasInspeccion;
    t.reset = InicializarVariablesInspeccion;
    t.load = CargarProyectoInspeccion;
    t.save = [](std::int32_t& n) { return GrabarProyectoInspeccion(n); };
    t.form = formFactory<frmInspeccion>();
    t.formType = [] { return EsReceptora5 ? int(TipoInspeccionComuna) : int(TipoInspeccion); };
    t.formTypes = {TipoInspeccion, TipoInspeccionComuna};
    t.formName = [] {
        return EsReceptora5 ? QStringLiteral("frmInspeccionComuna")
                            : QStringLiteral("frmInspeccion");
    };
    t.beforeCreate = askReceptora5;
    t.createCaption = appendCaption(receptoraSuffix);
    t.modifyCaption = appendCaption(receptoraSuffix);
    t.chooserButton = QStringLiteral("cmdInspeccioReceptora");
    t.chooserCaption = QStringLiteral("Instal·lació receptora");
    t.listWords = QStringLiteral(
        " Informe Anomalies i Certificat d'Inspecció Periòdica - Instal·lació Receptora");
    t.deleteQuestion =
        QStringLiteral("Està segur que vol eliminar l'Informe d'Inspecció Receptora Núm.: ");
    t.customerColumn = QStringLiteral("IdCliente");
    t.customerInUse = QStringLiteral(" existeix en alguna inspecció i no es pot eliminar");
    // The third sheet has a fixed template and no data query.
    t.reportWindows = {
        inspectionSheet("frmRptInspeccion", 1),
        inspectionSheet("frmRptInspeccion2", 2),
        sheet("frmRptInspeccion3", "Imprimir Certificat Inspecció Receptora",
              fixed("rptInspeccion3"), noData(), "_InspeccioRec3.pdf", true),
    };
    // Above 5 bar only the first two sheets print, both with RECEPTORA5; otherwise the third
    // sheet, with no variant, follows them.
    t.sheets = [](const CertificateType::SheetFlags& flags) {
        if (flags.esReceptora5)
            return QList<CertificateType::SheetRef>{
                {QStringLiteral("frmRptInspeccion"), QStringLiteral("RECEPTORA5")},
                {QStringLiteral("frmRptInspeccion2"), QStringLiteral("RECEPTORA5")}};
        return QList<CertificateType::SheetRef>{
            {QStringLiteral("frmRptInspeccion"), QStringLiteral("RECEPTORA")},
            {QStringLiteral("frmRptInspeccion2"), QStringLiteral("RECEPTORA")},
            {QStringLiteral("frmRptInspeccion3"), QString()}};
    };
    CertificateTypes::add(std::move(t));
}

// The common inspection (type 9).
void registerInspeccionComunaType() {
    CertificateType t;
    t.tipo = TipoInspeccionComuna;
    t.name = QStringLiteral("InspeccionComuna");
    t.firstTable = QStringLiteral("InspeccionComuna");
    t.deleteTables = {QStringLiteral("InspeccionComuna")};
    t.variant = CertificateType::Variant::NotReceptora5;
    t.bindings = tablasInspeccionComuna;
    t.reset = InicializarVariablesInspeccion;
    t.load = CargarProyectoInspeccionComuna;
    t.save = [](std::int32_t& n) { return GrabarProyectoInspeccionComuna(n); };
    // Also the form of a receiving inspection above 5 bar, by EsReceptora5.
    t.form = formFactory<frmInspeccionComuna>();
    t.formName = fixedName(QStringLiteral("frmInspeccionComuna"));
    // A new common inspection always clears the flag, so the shared form treats it as common and
    // not as a receiving inspection above 5 bar.
    t.beforeCreate = [] {
        EsReceptora5 = false;
        return true;
    };
    t.createCaption = appendCaption(comunaSuffix);
    t.modifyCaption = appendCaption(comunaSuffix);
    t.chooserButton = QStringLiteral("cmdInspeccioComuna");
    t.chooserCaption = QStringLiteral("Instal·lació comuna");
    t.listWords = QStringLiteral(
        " - Informe Anomalies i Certificat d'Inspecció Periòdica - Instal·lació Comuna");
    t.deleteQuestion =
        QStringLiteral("Està segur que vol eliminar l'Informe d'Inspecció Comuna Núm.: ");
    t.customerColumn = QStringLiteral("IdCliente");
    t.customerInUse = QStringLiteral(" existeix en alguna inspecció comuna i no es pot eliminar");
    // The common inspection prints the two shared sheet windows with COMUNA and never the third
    // sheet.
    t.sheets = [](const CertificateType::SheetFlags&) {
        return QList<CertificateType::SheetRef>{
            {QStringLiteral("frmRptInspeccion"), QStringLiteral("COMUNA")},
            {QStringLiteral("frmRptInspeccion2"), QStringLiteral("COMUNA")}};
    };
    CertificateTypes::add(std::move(t));
}
