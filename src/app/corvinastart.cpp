// SPDX-License-Identifier: GPL-3.0-or-later
#include "corvinastart.h"

#include "atomicfile.h"
#include "awardauswertung.h"
#include "datadirectorylock.h"
#include "exportscreen.h"
#include "globalservices.h"
#include "logbuch.h"
#include "qsoeingabescreen.h"
#include "services.h"
#include "thaupt2win.h"
#include "thauptwin.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>

namespace corvina {

void werteAwardAus(Thaupt2win& content, bool alle) {
    const GlobalServices& g = globals();
    if (g.setups == nullptr || g.baender == nullptr || g.modi == nullptr) {
        return;
    }
    const AwardEingabe eingabe = content.awardEingabe(alle);
    // After a save, the new line brings the evaluation up to date; after a
    // change or deletion, the lines written; after an import, its own
    // evaluation. Only when none is at hand is the logbook read.
    const std::optional<LogbuchAnhang> anhang = content.nimmAnhang();
    const std::optional<LogbuchNeuschrift> neuschrift = content.nimmNeuschrift();
    std::optional<AwardErgebnis> importiert = content.nimmImportErgebnis();
    const AwardErgebnis ergebnis =
        importiert   ? std::move(*importiert)
        : anhang     ? ErgaenzeStayhome(eingabe, *anhang, *g.baender, *g.modi, &content.awardstand())
        : neuschrift ? AktualisiereStayhome(eingabe, *neuschrift, *g.baender, *g.modi)
                     : AktualisiereStayhome(eingabe, *g.baender, *g.modi);
    content.awardstand().uebernimm(ergebnis);
    if (ergebnis.anzahlZeilen) {
        // The pass that evaluated the logbook counted its lines too.
        content.zeigeLogbuchAnzahl(*ergebnis.anzahlZeilen);
    }
    if (ergebnis.zusammenfassung) {
        const AwardZusammenfassung& z = *ergebnis.zusammenfassung;
        content.eingabe()->lZFStayhome->setText(z.lZFStayhome);
        content.eingabe()->memostayhome->setPlainText(z.memostayhome.join(QLatin1Char('\n')));
        content.exportScreen()->lTextdateiExport->setText(z.lTextdateiExport);
    }
}

void setzeProgrammangaben() {
    QCoreApplication::setApplicationName(QStringLiteral("Corvina"));
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVINA_VERSION_STRING));
}

std::unique_ptr<Thauptwin> erzeugeHauptfenster() {
    const GlobalServices& g = globals();
    Q_ASSERT_X(g.messages != nullptr && g.screen != nullptr, "erzeugeHauptfenster", "services not created");
    auto hauptwin = std::make_unique<Thauptwin>(*g.messages, *g.screen);
    hauptwin->setContentFactory([](Thauptwin& win) -> std::unique_ptr<ContentWindow> {
        // The services of the run as they are when the screens are built.
        return std::make_unique<Thaupt2win>(win, screenServices(globals()), &werteAwardAus);
    });
    return hauptwin;
}

int runCorvina() {
    CorvinaServices services;
    // Held for the window's life: a second program on the same data
    // directory learns of this one at its start.
    const DataDirectoryInUse inUse(services.setups.GetDirs().DirDaten);
    // Temporary files of a write that was killed before its end.
    AtomicFile::removeStaleTemporaryFiles(services.setups.GetDirs().DirDaten);
    int result = 0;
    {
        std::unique_ptr<Thauptwin> hauptwin = erzeugeHauptfenster();
        hauptwin->showMaximized();
        if (!inUse.isOnlyProgram()) {
            services.messages.zqHinweis(QString(), QStringLiteral("Corvina läuft schon"),
                                        DataDirectoryInUse::otherProgramMessage());
        }
        result = QApplication::exec();
    }
    return result;
}

} // namespace corvina
