#pragma once

#include "certificates/shared/RecordField.h"

#include <QList>
#include <QStringList>

// Column bindings that several installation tables share, so each type lists
// only what is its own. Every list binds RegProyecto (and gIdCliente).
namespace InstallationFields {

// The holder and the installation's address: IdCliente (Null: no customer,
// silently), Cliente, NifTitular, Via, IdVia, Direccion, Num, Esc, Piso,
// Puerta, CodigoPostal, Poblacion, IdPob and Telefono.
QList<RecordField> holder();

// The texts of an installation's second table: the representative, the
// meter, the site and the street type's name (NombreRepre to DescVia).
QList<RecordField> representativeAndSite();

// GN, GLP, BioGas, GNL and GNC.
QList<RecordField> gases();

// Envasat, Granel and Canalitzat.
QList<RecordField> supply();

// Domestico, Colectivo, Comercial and Industrial.
QList<RecordField> uses();

// `fields` with `rule` on the named columns (those a table gained later).
QList<RecordField> withNullRule(QList<RecordField> fields, const QStringList& columns,
                                RecordField::OnNull rule);

// Every field of `fields` with `rule`.
QList<RecordField> withNullRule(QList<RecordField> fields, RecordField::OnNull rule);

} // namespace InstallationFields
