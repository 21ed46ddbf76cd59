/*
 * Reads the signing settings from the FIRMA section of the settings file. The NSS database value
 * is normalised to carry an "sql:" or "dbm:" prefix. The stamp's font is taken from the configured
 * file or, failing that, a fallback font, and is registered once with Qt to obtain its family
 * name.
 */
#include "reports/pdf/SigningSettings.h"

#include "common/ProgramFolder.h"
#include "common/SystemRoutines.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

namespace {
const QString kSection = QStringLiteral("FIRMA");

// Free fonts shipped by Debian, in order of preference.
const char* const kFallbackFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
};
} // namespace

QString SigningSettings::settingsFile() {
    // A non-empty FitxerINI overrides vesk.ini in the program folder.
    return FitxerINI.isEmpty() ? ProgramFolder::file(QStringLiteral("vesk.ini")) : FitxerINI;
}

QString SigningSettings::nssDatabase() {
    const QString fallback =
        QStringLiteral("sql:") + QDir::homePath() + QStringLiteral("/.pki/nssdb");
    QString value =
        LeerINI(settingsFile(), kSection, QStringLiteral("BaseCertificats"), fallback).trimmed();
    // A bare folder "/x/nssdb" becomes "sql:/x/nssdb"; values with either prefix are kept as they
    // are.
    if (!value.startsWith(QStringLiteral("sql:")) && !value.startsWith(QStringLiteral("dbm:")))
        value.prepend(QStringLiteral("sql:"));
    return value;
}

QString SigningSettings::nssDatabaseFolder() {
    const QString db = nssDatabase();
    // Both accepted prefixes are four characters long, so "sql:/x/nssdb" gives "/x/nssdb".
    return db.mid(4);
}

QString SigningSettings::stampFontFile() {
    const QString configured = LeerINI(settingsFile(), kSection, QStringLiteral("FontSegell"),
                                       ProgramFolder::file(QStringLiteral("Tahoma.ttf")));
    // The configured file is used only if it exists; otherwise the first existing fallback is
    // used, and an empty string when none exists.
    if (QFileInfo(configured).isFile())
        return configured;
    for (const char* font : kFallbackFonts) {
        if (QFileInfo(QString::fromLatin1(font)).isFile())
            return QString::fromLatin1(font);
    }
    return QString();
}

QString SigningSettings::stampFontFamily() {
    // Computed once per process, so the font is registered once and later changes to the settings
    // are not seen.
    static const QString family = [] {
        const QString file = stampFontFile();
        const int id = file.isEmpty() ? -1 : QFontDatabase::addApplicationFont(file);
        const QStringList families =
            id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        // With no font file, or one Qt cannot load, the family is DejaVu Sans.
        return families.isEmpty() ? QStringLiteral("DejaVu Sans") : families.first();
    }();
    return family;
}
