#include "projects/ProjectTypes.h"

#include "common/Globals.h"

#include <array>

namespace ProjectTypes {

namespace {

using CS = ColumnSet;
using M = Marker;

const std::array<Info, 12>& table() {
    static const std::array<Info, 12> types = {{
        {TipoIndividual,
         QStringLiteral("Individual"),
         CS::Standard,
         M::Nova,
         std::nullopt,
         {QStringLiteral("Individual"), QStringLiteral("Individual2")},
         QStringLiteral("Està segur que vol eliminar el Certificat de Individual Núm.: ")},
        {TipoComuna,
         QStringLiteral("Comuna"),
         CS::Standard,
         M::Nova,
         std::nullopt,
         {QStringLiteral("Comuna"), QStringLiteral("Comuna2")},
         QStringLiteral("Està segur que vol eliminar el Certificat de Comuna Núm.: ")},
        {TipoEscomesa,
         QStringLiteral("Escomesa"),
         CS::Standard,
         M::Nova,
         std::nullopt,
         {QStringLiteral("Escomesa"), QStringLiteral("Escomesa2")},
         QStringLiteral("Està segur que vol eliminar el Certificat de Escomesa Núm.: ")},
        {TipoRevisionPeriodica,
         QStringLiteral("Revision"),
         CS::Standard,
         M::None,
         std::nullopt,
         {QStringLiteral("Revision")},
         QStringLiteral("Està segur que vol eliminar el Certificat de Revisió Núm.: ")},
        {TipoMarcha,
         QStringLiteral("Marcha"),
         CS::Standard,
         M::None,
         std::nullopt,
         {QStringLiteral("Marcha"), QStringLiteral("Marcha2")},
         QStringLiteral("Està segur que vol eliminar el Certificat de Posada en Marxa Núm.: ")},
        {TipoInspeccion,
         QStringLiteral("Inspeccion"),
         CS::Standard,
         M::Receptora5,
         std::nullopt,
         {QStringLiteral("Inspeccion"), QStringLiteral("Inspeccion2")},
         QStringLiteral("Està segur que vol eliminar l'Informe d'Inspecció Individual Núm.: ")},
        {TipoInspeccionComuna,
         QStringLiteral("InspeccionComuna"),
         CS::Standard,
         M::None,
         std::nullopt,
         {QStringLiteral("InspeccionComuna")},
         QStringLiteral("Està segur que vol eliminar l'Informe d'Inspecció Comuna Núm.: ")},
        {TipoGLPPropio,
         QStringLiteral("GLPPropio"),
         CS::Standard,
         M::None,
         std::nullopt,
         {QStringLiteral("GLPPropio")},
         QStringLiteral("Està segur que vol eliminar el Certificat de GLP Propi Núm.: ")},
        {TipoGLPDepositos,
         QStringLiteral("GLPDepositos"),
         CS::Standard,
         M::None,
         std::nullopt,
         {QStringLiteral("GLPDepositos"), QStringLiteral("GLPDepositos2"),
          QStringLiteral("GLPDepositos3")},
         QStringLiteral("Està segur que vol eliminar el Certificat de GLP en Depòsits Núm.: ")},
        // The appliance rows refer to their vehicle row, so they go first.
        {TipoVehiclesEsbarjo,
         QStringLiteral("VehiclesEsbarjo"),
         CS::Vehicle,
         M::None,
         false,
         {QStringLiteral("VehiclesEsbarjoAparells"), QStringLiteral("VehiclesEsbarjo")},
         QStringLiteral("Està segur que vol eliminar el Certificat de Vehicles d'Esbarjo Núm.: ")},
        {TipoCorreccionAnomalias,
         QStringLiteral("CorreccionAnomalias"),
         CS::Anomaly,
         M::None,
         std::nullopt,
         {QStringLiteral("CorreccionAnomalias")},
         QStringLiteral(
             "Està segur que vol eliminar el Certificat de Correcció d'anomalies Núm.: ")},
        {TipoRevisionGLPVehicles,
         QStringLiteral("VehiclesEsbarjo"),
         CS::Vehicle,
         M::None,
         true,
         {QStringLiteral("VehiclesEsbarjoAparells"), QStringLiteral("VehiclesEsbarjo")},
         QStringLiteral(
             "Està segur que vol eliminar el Certificat de GLP Vehicles d'Esbarjo Núm.: ")},
    }};
    return types;
}

} // namespace

const Info* find(int tipo) {
    for (const Info& info : table())
        if (info.tipo == tipo)
            return &info;
    return nullptr;
}

QList<int> servedTypes() {
    QList<int> types;
    for (const Info& info : table())
        types << info.tipo;
    return types;
}

QString keyColumn(const Info& info) {
    return info.columns == ColumnSet::Standard ? QStringLiteral("IdProyecto")
                                               : QStringLiteral("ProId");
}

QString markerText(Marker marker) {
    switch (marker) {
    case Marker::Nova:
        return QStringLiteral("nova");
    case Marker::Receptora5:
        return QStringLiteral("Receptora5");
    case Marker::None:
        break;
    }
    return {};
}

} // namespace ProjectTypes
