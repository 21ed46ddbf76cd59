/*
 * Installs Qt's Catalan catalogue in the application.
 */
#include "common/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool CarregarTraduccionsQt(QCoreApplication* app) {
    // Owned by app; it is deleted on failure so an unused translator does not stay as a child.
    auto* translator = new QTranslator(app);
    if (!translator->load(QLocale(QLocale::Catalan, QLocale::Spain), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
