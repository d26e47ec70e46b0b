// SPDX-License-Identifier: GPL-3.0-or-later
#include "corvinastart.h"
#include "qtuebersetzung.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// Help and version are answered before the window system is touched, so
// that they work in a terminal without a display. Every other argument is
// left to the toolkit (-platform, -style, ...).
std::optional<int> beantworteHilfe(int argc, char* argv[]) {
    bool gefragt = false;
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"-h", "--help", "-v", "--version"}) {
            gefragt = gefragt || std::strcmp(argv[i], option) == 0;
        }
    }
    if (!gefragt) {
        return std::nullopt;
    }
    const QCoreApplication app(argc, argv);
    corvina::setzeProgrammangaben();
    corvina::ladeQtUebersetzung(*QCoreApplication::instance());
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Corvina: Logbuch f\u00fcr die Awards \u201eStay @ Home\u201c und \u201eStay @ Safe\u201c. "
        "QSOs eingeben oder aus einer ADIF-Datei importieren, den Award-Stand sehen, die Award-Datei "
        "und ADIF exportieren.\n\n"
        "Die Daten liegen im Datenverzeichnis (Einstellung \u201eDatenverzeichnis\u201c, sonst der "
        "aktuelle Ordner). Ohne Fenster: corvina-cli --help."));
    const QCommandLineOption hilfe({QStringLiteral("h"), QStringLiteral("help")},
                                   QStringLiteral("Diese Hilfe anzeigen."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Die Version anzeigen."));
    parser.addOptions({hilfe, version});
    // Options of the toolkit are unknown here; they must not turn a request
    // for help into an error.
    (void)parser.parse(QCoreApplication::arguments());
    const QString text = parser.isSet(hilfe) ? parser.helpText()
                                             : QCoreApplication::applicationName() + QLatin1Char(' ') +
                                                   QCoreApplication::applicationVersion() + QLatin1Char('\n');
    std::fputs(text.toLocal8Bit().constData(), stdout);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (const std::optional<int> ende = beantworteHilfe(argc, argv)) {
        return *ende;
    }
    // The toolkit comes first: several services and every window need it.
    QApplication app(argc, argv);
    corvina::setzeProgrammangaben();
    corvina::ladeQtUebersetzung(app);
    return corvina::runCorvina();
}
