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
    AwardEingabe eingabe;
    eingabe.datenverzeichnis = g.setups->GetDirs().DirDaten;
    eingabe.gewaehlt =
        content.aktuellerAward() == TAward::StaySafe ? AwardWahl::Staysafe : AwardWahl::Stayhome;
    eingabe.alle = alle;
    eingabe.meinCall = content.gemerkt().slastMeinCall;
    if (const std::optional<AwardDefinition> eigen = content.eigenerAward()) {
        eingabe.waehle(*eigen);
    }
    // After a save, the new line brings the evaluation up to date.
    const std::optional<LogbuchAnhang> anhang = content.nimmAnhang();
    const AwardErgebnis ergebnis =
        anhang ? ErgaenzeStayhome(eingabe, *anhang, *g.baender, *g.modi, &content.awardstand())
               : AktualisiereStayhome(eingabe, *g.baender, *g.modi);
    content.awardstand().uebernimm(ergebnis);
    if (ergebnis.zusammenfassung) {
        const AwardZusammenfassung& z = *ergebnis.zusammenfassung;
        content.eingabe()->lZFStayhome->setText(z.lZFStayhome);
        content.eingabe()->memostayhome->setPlainText(z.memostayhome.join(QLatin1Char('\n')));
        content.exportScreen()->lTextdateiExport->setText(z.lTextdateiExport);
    }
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
