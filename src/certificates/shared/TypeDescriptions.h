#pragma once

#include "certificates/shared/CertificateType.h"

#include <QWidget>

// Small builders for the certificate types' descriptions.
namespace TypeDescriptions {

// A form factory: creates the form, loaded and hidden; the window table
// shows it.
template <typename Form> std::function<QWidget*()> formFactory() {
    return []() -> QWidget* { return new Form; };
}

// The form's caption becomes `text`, with " - NOVA EDIFICACIÓ" after it for a
// new building when `novaSuffix` is set.
std::function<QString(const QString&)> fullCaption(const QString& text, bool novaSuffix = false);
// `suffix` is appended to the form's caption.
std::function<QString(const QString&)> appendCaption(std::function<QString()> suffix);

std::function<QString()> fixedName(const QString& name);

// The same sheets for every project.
std::function<QList<CertificateType::SheetRef>(const CertificateType::SheetFlags&)>
fixedSheets(const QStringList& windows);
// Sheet 1, and sheet 2 unless the project is a new building.
std::function<QList<CertificateType::SheetRef>(const CertificateType::SheetFlags&)>
novaSheets(const QString& sheet1, const QString& sheet2);

// Clears EsNova before a new certificate of the new-building types.
bool clearNova();

} // namespace TypeDescriptions
