#pragma once

#include <QString>

// The periodic review's own block: the distribution company and the
// accredited person who carried out the review. The rest of a review lives in
// RegProyecto, the company and technician snapshots, EsNova and TipoRevision.
struct RevisionRecord {
    QString NombreDist;
    QString NifDist;
    QString DireccionDist;
    QString NumDist;
    QString EscaleraDist;
    QString PisoDist;
    QString PuertaDist;
    QString CodigoPostalDist;
    QString PoblacionDist;
    QString NumAcredita;
    QString CatAcredita; // "IG-A", "IG-B", "IG-C" or the text typed
    QString ExpedAcredita;

    bool operator==(const RevisionRecord&) const = default;
};

inline RevisionRecord RegRevision;
