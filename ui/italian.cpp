// SPDX-License-Identifier: MIT
#include "italian.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool install_qt_italian_texts(QCoreApplication& app, const QString& directory) {
    auto* translator = new QTranslator(&app);
    // By file name rather than through QLocale(), which follows the system's language.
    const QString folder =
        directory.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : directory;
    if (!translator->load(QStringLiteral("qtbase_it"), folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
