// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtuebersetzung.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace corvina {

bool ladeQtUebersetzung(QCoreApplication& app) {
    auto* uebersetzer = new QTranslator(&app);
    // The program's own texts are German whatever the system's language, so
    // the toolkit's are too.
    if (!uebersetzer->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                           QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete uebersetzer;
        return false;
    }
    QCoreApplication::installTranslator(uebersetzer);
    return true;
}

} // namespace corvina
