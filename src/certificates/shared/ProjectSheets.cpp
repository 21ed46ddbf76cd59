/*
 * Decides which report sheets a stored project prints, from its certificate type's description and
 * its flags. storedFlags() reads the flags, and through LeerVarianteProyecto sets the globals the
 * report windows read. sheetsForProject() then turns the type's sheet list, and on request the
 * three declaration sheets, into ProjectSheet entries. declarationSheets() defines those three
 * windows.
 */
#include "certificates/shared/ProjectSheets.h"

#include "certificates/shared/CertificateType.h"
#include "certificates/shared/StoredVariant.h"
#include "common/Globals.h"
#include "reports/SheetRules.h"

namespace ProjectSheets {
namespace {

using namespace SheetRules;

// The declaration reads the query of the certificate's type; a type without
// one gives an empty query, which the engine refuses.
QList<SourceQuery> declaracionQuery(const SheetArgs& a) {
    const CertificateType* type = CertificateTypes::find(a.tipo);
    // One query whose single bound value is the project number a.n.
    return {{type ? type->declarationQuery : QString(), {a.n}}};
}

} // namespace

QList<SheetDef> declarationSheets() {
    const QString declaracio = QStringLiteral("Imprimir Declaració Responsable");
    return {
        sheet("frmRptResponsable", declaracio, fixed("rptResponsable"), declaracionQuery,
              "_Responsable1.pdf", false),
        sheet("frmRptResponsable2", declaracio, fixed("rptResponsable2"), declaracionQuery,
              "_Responsable2.pdf", false),
        sheet("frmRptResponsable3", declaracio, fixed("rptResponsable3"), noData(),
              "_Responsable3.pdf", false),
    };
}

ProjectFlags storedFlags(int tipo, int n, Db::Error* error) {
    // EsNova and EsReceptora5 are copied whether or not the read failed, so the caller must check
    // `error`; declaracio stays false for the caller to set.
    LeerVarianteProyecto(tipo, n, error);
    ProjectFlags flags;
    flags.esNova = EsNova;
    flags.esReceptora5 = EsReceptora5;
    return flags;
}

bool tieneDeclaracion(int tipo) {
    const CertificateType* type = CertificateTypes::find(tipo);
    return type && type->hasDeclaration();
}

QList<ReportSheets::ProjectSheet> sheetsForProject(int tipo, int n, const ProjectFlags& flags) {
    QList<ReportSheets::ProjectSheet> out;
    auto add = [&](const QString& window, const QString& variante = QString(),
                   bool declaracio = false) {
        SheetArgs args;
        args.n = n;
        args.tipo = tipo;
        args.variante = variante;
        const SheetDef* d = ReportSheets::find(window);
        // A window ReportSheets::find does not know still gets an entry, with an empty suffix.
        out.append({window, args, d ? d->sufijo(args) : QString(), declaracio});
    };
    const CertificateType* type = CertificateTypes::find(tipo);
    // A type without a sheets function gives no sheets at all, not even the declaration's.
    if (!type || !type->sheets)
        return out;
    for (const CertificateType::SheetRef& ref : type->sheets({flags.esNova, flags.esReceptora5}))
        add(ref.window, ref.variante);
    if (flags.declaracio && type->hasDeclaration()) {
        add("frmRptResponsable", QString(), true);
        add("frmRptResponsable2", QString(), true);
        add("frmRptResponsable3", QString(), true);
    }
    return out;
}

} // namespace ProjectSheets
