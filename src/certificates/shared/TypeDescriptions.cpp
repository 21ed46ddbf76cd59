/*
 * Builds the small callables that certificate type descriptions hold: captions, a fixed name and
 * sheet lists. Each builder captures its arguments by value and returns a lambda that runs later.
 * The caption therefore reads EsNova, and the sheet list reads the flags, when they are called and
 * not when they are built.
 */
#include "certificates/shared/TypeDescriptions.h"

#include "common/Globals.h"

namespace TypeDescriptions {

std::function<QString(const QString&)> fullCaption(const QString& text, bool novaSuffix) {
    // The caption passed in is ignored: the result is always `text`, with or without the suffix.
    return [text, novaSuffix](const QString&) {
        // EsNova is read on each call, so the suffix follows the global as it stands at that
        // moment.
        return novaSuffix && EsNova ? text + QStringLiteral(" - NOVA EDIFICACIÓ") : text;
    };
}

std::function<QString(const QString&)> appendCaption(std::function<QString()> suffix) {
    return [suffix](const QString& caption) { return caption + suffix(); };
}

std::function<QString()> fixedName(const QString& name) {
    return [name] { return name; };
}

std::function<QList<CertificateType::SheetRef>(const CertificateType::SheetFlags&)>
fixedSheets(const QStringList& windows) {
    return [windows](const CertificateType::SheetFlags&) {
        QList<CertificateType::SheetRef> refs;
        for (const QString& window : windows)
            refs.append({window, QString()});
        return refs;
    };
}

std::function<QList<CertificateType::SheetRef>(const CertificateType::SheetFlags&)>
novaSheets(const QString& sheet1, const QString& sheet2) {
    return [sheet1, sheet2](const CertificateType::SheetFlags& flags) {
        QList<CertificateType::SheetRef> refs{{sheet1, QString()}};
        // flags.esNova decides this, not the global EsNova: a new building gets sheet1 alone.
        if (!flags.esNova)
            refs.append({sheet2, QString()});
        return refs;
    };
}

bool clearNova() {
    EsNova = false;
    return true;
}

} // namespace TypeDescriptions
