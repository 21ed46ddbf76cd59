#include "reports/ReportSheets.h"

#include "common/Globals.h"

namespace ReportSheets {
namespace {

using Rule = std::function<QString(const SheetArgs&)>;
using Queries = std::function<QList<SourceQuery>(const SheetArgs&)>;

Rule fixed(const QString& text) {
    return [text](const SheetArgs&) { return text; };
}

// A template with a new-building variant, chosen by EsNova at the call.
Rule byEsNova(const QString& nova, const QString& plain) {
    return [nova, plain](const SheetArgs&) { return EsNova ? nova : plain; };
}

// One query over the project number; the number is bound, never pasted.
Queries byNumber(const QString& sql) {
    return [sql](const SheetArgs& a) { return QList<SourceQuery>{{sql, {a.n}}}; };
}

Queries noData() {
    return [](const SheetArgs&) { return QList<SourceQuery>{}; };
}

const QString kIndividual =
    QStringLiteral("SELECT * FROM Individual LEFT JOIN Individual2 ON Individual2.IdProyecto = "
                   "Individual.IdProyecto WHERE Individual.IdProyecto = ?");
const QString kComuna = QStringLiteral(
    "SELECT * FROM Comuna LEFT JOIN Comuna2 ON Comuna2.IdProyecto = Comuna.IdProyecto "
    "WHERE Comuna.IdProyecto = ?");
const QString kEscomesa =
    QStringLiteral("SELECT * FROM Escomesa LEFT JOIN Escomesa2 ON Escomesa2.IdProyecto = "
                   "Escomesa.IdProyecto WHERE Escomesa.IdProyecto = ?");
const QString kInspeccion =
    QStringLiteral("SELECT * FROM Inspeccion LEFT JOIN Inspeccion2 ON Inspeccion2.IdProyecto = "
                   "Inspeccion.IdProyecto WHERE Inspeccion.IdProyecto = ?");
const QString kGLPPropio = QStringLiteral("SELECT * FROM GLPPropio WHERE IdProyecto = ?");
const QString kGLPDepositos3 = QStringLiteral(
    "SELECT * FROM (GLPDepositos LEFT JOIN GLPDepositos2 ON GLPDepositos.IdProyecto = "
    "GLPDepositos2.IdProyecto) LEFT JOIN GLPDepositos3 ON GLPDepositos.IdProyecto = "
    "GLPDepositos3.IdProyecto WHERE GLPDepositos.IdProyecto = ?");
const QString kVehicle = QStringLiteral("SELECT * FROM VehiclesEsbarjo WHERE ProId = ?");

// The declaration reads the first table of the certificate's type (with its
// second table for types 1-3, and both further tables for the tank storage).
QList<SourceQuery> declaracionQuery(const SheetArgs& a) {
    QString sql;
    switch (a.tipo) {
    case TipoIndividual:
        sql = kIndividual;
        break;
    case TipoComuna:
        sql = kComuna;
        break;
    case TipoEscomesa:
        sql = kEscomesa;
        break;
    case TipoGLPPropio:
        sql = kGLPPropio;
        break;
    case TipoGLPDepositos:
        sql = kGLPDepositos3;
        break;
    default: // no declaration: an empty query, which the engine refuses
        break;
    }
    return {{sql, {a.n}}};
}

// Inspection sheets 1 and 2: query, template and suffix by the variant.
struct InspectionVariant {
    QString tipo, sheet1, sheet2, suffix;
};
const QList<InspectionVariant>& inspectionVariants() {
    static const QList<InspectionVariant> variants = {
        {"RECEPTORA", "rptInspeccion1", "rptInspeccion2", "_InspeccioRec"},
        {"RECEPTORA5", "rptInspeccion12", "rptInspeccion22", "_InspeccioRec"},
        {"COMUNA", "rptInspeccionComuna1", "rptInspeccionComuna2", "_InspeccioCom"},
    };
    return variants;
}
const InspectionVariant* inspectionVariant(const QString& tipo) {
    for (const InspectionVariant& v : inspectionVariants()) {
        if (v.tipo == tipo) // exact, with case
            return &v;
    }
    return nullptr;
}
SheetDef inspectionSheet(const QString& window, int sheet) {
    SheetDef d;
    d.window = window;
    d.caption = QStringLiteral("Imprimir Certificat Inspecció Receptora");
    d.plantilla = [sheet](const SheetArgs& a) {
        const InspectionVariant* v = inspectionVariant(a.variante);
        return v ? (sheet == 1 ? v->sheet1 : v->sheet2) : QString();
    };
    d.consulta = [](const SheetArgs& a) {
        if (a.variante == QLatin1String("COMUNA"))
            return QList<SourceQuery>{
                {QStringLiteral("SELECT * FROM InspeccionComuna WHERE IdProyecto = ?"), {a.n}}};
        if (inspectionVariant(a.variante))
            return QList<SourceQuery>{{kInspeccion, {a.n}}};
        return QList<SourceQuery>{};
    };
    d.sufijo = [sheet](const SheetArgs& a) {
        const InspectionVariant* v = inspectionVariant(a.variante);
        return v ? QStringLiteral("%1%2.pdf").arg(v->suffix).arg(sheet) : QString();
    };
    d.firma = true;
    if (sheet == 1) {
        d.captionVista = [](const SheetArgs& a) {
            if (a.variante == QLatin1String("COMUNA"))
                return QStringLiteral("COMUNA");
            return inspectionVariant(a.variante) ? QStringLiteral("RECEPTORA") : QString();
        };
    }
    return d;
}

// The vehicle's row with its appliances, then one source per appliance
// position 0..8, so the template can place each position.
QList<SourceQuery> vehicleWithPositions(const SheetArgs& a) {
    QList<SourceQuery> sources{
        {QStringLiteral("SELECT * FROM VehiclesEsbarjo V LEFT JOIN VehiclesEsbarjoAparells A "
                        "ON A.ProId = V.ProId WHERE V.ProId = ?"),
         {a.n}}};
    for (int position = 0; position <= 8; ++position) {
        sources.append({QStringLiteral("SELECT DecAparell, DecPotNom, DecEnvas, DecQuantitat "
                                       "FROM VehiclesEsbarjoAparells WHERE DecPosicio = ? AND "
                                       "ProId = ?"),
                        {position, a.n}});
    }
    return sources;
}

SheetDef sheet(const QString& window, const QString& caption, Rule plantilla, Queries consulta,
               const QString& sufijo, bool firma) {
    SheetDef d;
    d.window = window;
    d.caption = caption;
    d.plantilla = std::move(plantilla);
    d.consulta = std::move(consulta);
    d.sufijo = fixed(sufijo);
    d.firma = firma;
    return d;
}

QList<SheetDef> buildTable() {
    const QString individual = QStringLiteral("Imprimir Certificat Individual");
    const QString comuna = QStringLiteral("Imprimir Certificat Instal·lació Comuna");
    const QString escomesa = QStringLiteral("Imprimir Certificat Escomesa Interior");
    const QString glpPropio = QStringLiteral("Imprimir Certificat GLP per a ús Propi");
    const QString glpDepositos =
        QStringLiteral("Imprimir Certificat Emmagatzematge GLP en Dipòsits");
    const QString vehicles = QStringLiteral("Imprimir Certificat Vehicles d'Esbarjo");
    const QString glpVehicles = QStringLiteral("Imprimir Certificat GLP Vehicles d'Esbarjo");
    const QString declaracio = QStringLiteral("Imprimir Declaració Responsable");
    const bool signs = true, unsigned_ = false;

    QList<SheetDef> t;
    // window, caption, template rule, data, PDF suffix, signing step
    t << sheet("frmRptIndividual", individual, byEsNova("rptIndividualN", "rptIndividual"),
               byNumber(kIndividual), "_Individual1.pdf", unsigned_);
    t << sheet("frmRptIndividual2", individual, fixed("rptIndividual2"), byNumber(kIndividual),
               "_Individual2.pdf", unsigned_);
    t << sheet("frmRptComuna", comuna, byEsNova("rptComunaN", "rptComuna"), byNumber(kComuna),
               "_Comuna1.pdf", unsigned_);
    t << sheet("frmRptComuna2", comuna, fixed("rptComuna2"), byNumber(kComuna), "_Comuna2.pdf",
               unsigned_);
    t << sheet("frmRptEscomesa", escomesa, byEsNova("rptEscomesaN", "rptEscomesa"),
               byNumber(kEscomesa), "_Escomesa1.pdf", unsigned_);
    t << sheet("frmRptEscomesa2", escomesa, fixed("rptEscomesa2"), byNumber(kEscomesa),
               "_Escomesa2.pdf", signs);
    t << sheet(
        "frmRptRevision", "Imprimir Certificat Revisió Periòdica Canalitzats",
        [](const SheetArgs&) {
            return TipoRevision == 1 ? QStringLiteral("rptRevision")
                                     : QStringLiteral("rptRevision2");
        },
        byNumber("SELECT * FROM Revision WHERE IdProyecto = ?"), "_Revisio.pdf", signs);
    t << sheet("frmRptMarcha", "Imprimir Certificat de Posada en Marxa", fixed("rptMarcha"),
               byNumber("SELECT * FROM Marcha LEFT JOIN Marcha2 ON Marcha.IdProyecto = "
                        "Marcha2.IdProyecto WHERE Marcha.IdProyecto = ?"),
               "_Marxa.pdf", signs);
    t << sheet("frmRptCorreccionAnomalias", "Imprimir Certificat Correcció d'anomalies",
               fixed("rptCorreccionAnomalias"),
               byNumber("SELECT * FROM CorreccionAnomalias WHERE ProId = ?"),
               "_CorreccionAnomalias.pdf", unsigned_);
    t << inspectionSheet("frmRptInspeccion", 1);
    t << inspectionSheet("frmRptInspeccion2", 2);
    t << sheet("frmRptInspeccion3", "Imprimir Certificat Inspecció Receptora",
               fixed("rptInspeccion3"), noData(), "_InspeccioRec3.pdf", signs);
    t << sheet("frmRptGLPPropio", glpPropio, fixed("rptGLPPropio"), byNumber(kGLPPropio),
               "_GLP_Propi.pdf", signs);
    t << sheet("frmRptGLPPropio2", glpPropio, fixed("rptGLPPropio2"), byNumber(kGLPPropio),
               "_GLP_Propi2.pdf", signs);
    t << sheet("frmRptGLPDepositos", glpDepositos, fixed("rptGLPDepositos"),
               byNumber("SELECT * FROM GLPDepositos WHERE IdProyecto = ?"), "_GLP_Diposits.pdf",
               signs);
    t << sheet("frmRptGLPDepositos2", glpDepositos, fixed("rptGLPDepositos2"),
               byNumber("SELECT * FROM GLPDepositos WHERE GLPDepositos.IdProyecto = ?"),
               "_GLP_Diposits2.pdf", signs);
    t << sheet("frmRptGLPDepositos3", glpDepositos, fixed("rptGLPDepositos3"),
               byNumber(kGLPDepositos3), "_GLP_Diposits3.pdf", signs);
    t << sheet("frmRptVehiclesEsbarjo", vehicles, fixed("rptVehiclesEsbarjo"), byNumber(kVehicle),
               "_VehiclesEsbarjo.pdf", unsigned_);
    t << sheet("frmRptVehiclesEsbarjo2", individual, fixed("rptVehiclesEsbarjo2"),
               vehicleWithPositions, "_VehiclesEsbarjo2.pdf", signs);
    t << sheet("frmRptGLPVehiclesEsbarjo", glpVehicles, fixed("rptGLPVehiclesEsbarjo"),
               byNumber(kVehicle), "_GLPVehiclesEsbarjo.pdf", unsigned_);
    t << sheet("frmRptGLPVehiclesEsbarjo2", glpVehicles, fixed("rptGLPVehiclesEsbarjo2"),
               byNumber(kVehicle), "_GLPVehiclesEsbarjo2.pdf", unsigned_);
    t << sheet("frmRptCroquis", "Imprimir Croquis de la Instal·lació", fixed("rptCroquis"),
               byNumber("SELECT * FROM Croquis WHERE IdProyecto = ?"), "_Croquis.pdf", unsigned_);
    t << sheet("frmRptResponsable", declaracio, fixed("rptResponsable"), declaracionQuery,
               "_Responsable1.pdf", unsigned_);
    t << sheet("frmRptResponsable2", declaracio, fixed("rptResponsable2"), declaracionQuery,
               "_Responsable2.pdf", unsigned_);
    t << sheet("frmRptResponsable3", declaracio, fixed("rptResponsable3"), noData(),
               "_Responsable3.pdf", unsigned_);
    return t;
}

SigningStep& installedSigningStep() {
    static SigningStep step;
    return step;
}

} // namespace

const QList<SheetDef>& all() {
    static const QList<SheetDef> table = buildTable();
    return table;
}

const SheetDef* find(const QString& window) {
    for (const SheetDef& d : all()) {
        if (d.window == window)
            return &d;
    }
    return nullptr;
}

void setSigningStep(SigningStep step) {
    installedSigningStep() = std::move(step);
}

const SigningStep& signingStep() {
    return installedSigningStep();
}

bool tieneDeclaracion(int tipo) {
    return tipo == TipoIndividual || tipo == TipoComuna || tipo == TipoEscomesa ||
           tipo == TipoGLPPropio || tipo == TipoGLPDepositos;
}

QList<ProjectSheet> sheetsForProject(int tipo, int n, const ProjectFlags& flags) {
    QList<ProjectSheet> out;
    auto add = [&](const QString& window, const QString& variante = QString(),
                   bool declaracio = false) {
        SheetArgs args;
        args.n = n;
        args.tipo = tipo;
        args.variante = variante;
        const SheetDef* d = find(window);
        out.append({window, args, d ? d->sufijo(args) : QString(), declaracio});
    };
    switch (tipo) {
    case TipoIndividual:
        add("frmRptIndividual");
        if (!flags.esNova)
            add("frmRptIndividual2");
        break;
    case TipoComuna:
        add("frmRptComuna");
        if (!flags.esNova)
            add("frmRptComuna2");
        break;
    case TipoEscomesa:
        add("frmRptEscomesa");
        if (!flags.esNova)
            add("frmRptEscomesa2");
        break;
    case TipoRevisionPeriodica:
        add("frmRptRevision");
        break;
    case TipoMarcha:
        add("frmRptMarcha");
        break;
    case TipoInspeccion:
        if (flags.esReceptora5) {
            add("frmRptInspeccion", "RECEPTORA5");
            add("frmRptInspeccion2", "RECEPTORA5");
        } else {
            add("frmRptInspeccion", "RECEPTORA");
            add("frmRptInspeccion2", "RECEPTORA");
            add("frmRptInspeccion3");
        }
        break;
    case TipoInspeccionComuna:
        add("frmRptInspeccion", "COMUNA");
        add("frmRptInspeccion2", "COMUNA");
        break;
    case TipoGLPPropio:
        add("frmRptGLPPropio");
        add("frmRptGLPPropio2");
        break;
    case TipoGLPDepositos:
        add("frmRptGLPDepositos");
        add("frmRptGLPDepositos2");
        add("frmRptGLPDepositos3");
        break;
    case TipoVehiclesEsbarjo:
        add("frmRptVehiclesEsbarjo");
        add("frmRptVehiclesEsbarjo2");
        break;
    case TipoCorreccionAnomalias:
        add("frmRptCorreccionAnomalias");
        break;
    case TipoRevisionGLPVehicles:
        add("frmRptGLPVehiclesEsbarjo");
        add("frmRptGLPVehiclesEsbarjo2");
        break;
    case TipoCroquis:
        add("frmRptCroquis");
        break;
    default:
        break;
    }
    if (flags.declaracio && tieneDeclaracion(tipo)) {
        add("frmRptResponsable", QString(), true);
        add("frmRptResponsable2", QString(), true);
        add("frmRptResponsable3", QString(), true);
    }
    return out;
}

} // namespace ReportSheets
