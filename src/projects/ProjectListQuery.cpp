/*
 * Builds the project list's SQL and column headers from one field table per column set, so the
 * selected columns and the headers come in the same order. fieldsOf takes the type's set and
 * appends its marker field. build turns each field into a select item for SearchColumns, and
 * columns turns each into a header and a width. markerColumn and markerCell locate the marker
 * among them and render it.
 */
#include "projects/ProjectListQuery.h"

#include "database/Db.h"
#include "database/SearchColumns.h"
#include "projects/ProjectTypes.h"

#include <QStringList>

namespace ProjectListQuery {

namespace {

using ProjectTypes::ColumnSet;
using ProjectTypes::Marker;

// One listed field: the stored column, the name it is listed under, and the
// list column that shows it.
struct Field {
    // The stored column name, as selected.
    const char* column;
    // The name the column is selected as in the query.
    const char* alias;
    // The header text shown over the column.
    const char* header;
    // Design width in twips; the list window hides a column of width 0.
    int widthTwips;
};

struct SetLayout {
    QList<Field> fields;
};

// Returns one of three static tables; Standard, and any value the switch does not name, gives the
// standard set.
const SetLayout& layout(ColumnSet set) {
    static const SetLayout standard{{{"IdProyecto", "Id", "Id", 500},
                                     {"Cliente", "Client", "Client", 2500},
                                     {"Direccion", "Emplaçament", "Emplaçament", 2500},
                                     {"Num", "Num", "Num", 600},
                                     {"Piso", "Pis", "Pis", 600},
                                     {"Puerta", "Porta", "Porta", 700},
                                     {"CodigoPostal", "CP", "CP", 600},
                                     {"Poblacion", "Poblacio", "Població", 1800}}};
    static const SetLayout vehicle{{{"ProId", "Id", "Id", 500},
                                    {"CliNom", "Client", "Client", 2500},
                                    {"CliDirNom", "Emplaçament", "Emplaçament", 2500},
                                    {"CliDirNum", "Núm", "Num", 600},
                                    {"CliDirPis", "Pis", "Pis", 600},
                                    {"CliDirPoblacio", "Poblacio", "Població", 1800},
                                    {"DecFab", "Fabricant", "Fabricant", 1000},
                                    {"DecMod", "Model", "Model", 1000}}};
    // Provincia is 0 wide, so it is selected but not shown.
    static const SetLayout anomaly{{{"ProId", "Id", "Id", 500},
                                    {"CliNom", "Client", "Client", 2500},
                                    {"CliDirNom", "Emplaçament", "Emplaçament", 2500},
                                    {"CliDirMunicipi", "Municipi", "Població", 1500},
                                    {"CliDirProvincia", "Provincia", "Província", 0},
                                    {"CliTelefon", "Telefon", "Telèfon", 1000},
                                    {"AnoDataExp", "DataExp", "DataExp", 1100},
                                    {"AnoEmesPer", "EmèsPer", "EmèsPer", 2000}}};
    switch (set) {
    case ColumnSet::Vehicle:
        return vehicle;
    case ColumnSet::Anomaly:
        return anomaly;
    case ColumnSet::Standard:
        break;
    }
    return standard;
}

// The marker column of the standard set: its alias and list column.
Field markerField(Marker marker) {
    // Both markers read Campo1; the Nova column is 0 wide and stays hidden, while the >5 bar one
    // shows.
    if (marker == Marker::Receptora5)
        return {"Campo1", "5bar", ">5Bar *", 700};
    return {"Campo1", "Nova", "Nova *", 0};
}

QList<Field> fieldsOf(const ProjectTypes::Info& info) {
    QList<Field> fields = layout(info.columns).fields;
    // The marker comes after the set's fields, so its index equals the set's field count, which
    // markerColumn relies on.
    if (ProjectTypes::marker(info) != Marker::None)
        fields << markerField(ProjectTypes::marker(info));
    return fields;
}

} // namespace

// An unknown type gives a default Statement, which the list window tells apart by an empty select
// with no failure set.
Statement build(int tipo, SearchField field, SortOrder order, const QString& text) {
    const ProjectTypes::Info* info = ProjectTypes::find(tipo);
    if (!info)
        return {};
    QStringList selected;
    // Each field is selected under its alias, both names passed through Db::ident.
    for (const Field& f : fieldsOf(*info))
        selected << Db::ident(QString::fromUtf8(f.column)) + QStringLiteral(" AS ") +
                        Db::ident(QString::fromUtf8(f.alias));
    // The copies are keyed by the project number (the table's row id).
    Statement statement = SearchColumns::contains(
        info->firstTable,
        {field == SearchField::Nom ? SearchColumns::kName : SearchColumns::kAddress}, text,
        selected.join(QLatin1Char(',')), order == SortOrder::Descendent);
    // A vehicle row another program wrote without EsCertGLP (Null) is an
    // installation.
    if (info->esCertGLP.has_value() && statement.isValid())
        statement.where =
            (*info->esCertGLP ? QStringLiteral("IFNULL(\"EsCertGLP\", 0) <> 0 AND (")
                              : QStringLiteral("IFNULL(\"EsCertGLP\", 0) = 0 AND (")) +
            statement.where + QLatin1Char(')');
    // Types with esCertGLP set get the search's where wrapped in parentheses behind the EsCertGLP
    // test, so an OR inside it cannot widen the match past the type. A statement that is not valid
    // is returned unchanged.
    return statement;
}

QList<Column> columns(int tipo) {
    QList<Column> result;
    const ProjectTypes::Info* info = ProjectTypes::find(tipo);
    if (!info)
        return result;
    // Headers follow the same field order as build, so column i of the model shows select column
    // i.
    for (const Field& f : fieldsOf(*info))
        result << Column{QString::fromUtf8(f.header), f.widthTwips};
    return result;
}

int markerColumn(int tipo) {
    const ProjectTypes::Info* info = ProjectTypes::find(tipo);
    if (!info || ProjectTypes::marker(*info) == Marker::None)
        return -1;
    // The marker is last, after the set's fields: a set of 8 fields puts it at index 8.
    return static_cast<int>(layout(info->columns).fields.size());
}

QString markerCell(int tipo, const QVariant& stored) {
    const ProjectTypes::Info* info = ProjectTypes::find(tipo);
    // A type without a marker, or a Null Campo1, shows an empty cell.
    if (!info || ProjectTypes::marker(*info) == Marker::None || stored.isNull())
        return {};
    // Compared exactly, letter case included, as the stored mark is written.
    return stored.toString() == ProjectTypes::markerText(ProjectTypes::marker(*info))
               ? QStringLiteral("    X")
               : QString();
}

} // namespace ProjectListQuery
