// SPDX-License-Identifier: GPL-3.0-or-later
#include "corvinastart.h"

#include "atomicfile.h"
#include "awardauswertung.h"
#include "awardwarteschlange.h"
#include "datadirectorylock.h"
#include "globalservices.h"
#include "logbuch.h"
#include "services.h"
#include "thaupt2win.h"
#include "thauptwin.h"

#include <QApplication>

namespace corvina {

void werteAwardAus(Thaupt2win& content, bool alle) {
    const GlobalServices& g = globals();
    if (g.setups == nullptr || g.baender == nullptr || g.modi == nullptr) {
        return;
    }
    // The import has evaluated the logbook it wrote: that result is the newest.
    if (std::optional<AwardErgebnis> importiert = content.nimmImportErgebnis()) {
        content.awardWarteschlange().uebernimm(*importiert);
        return;
    }
    // After a save, the new line brings the evaluation up to date; after a
    // change or deletion, the lines written. Only when none is at hand is
    // the logbook read. The evaluation works on its own copies, off the
    // window's thread; the tables of bands and modes are only read.
    content.awardWarteschlange().beantrage(
        [eingabe = content.awardEingabe(alle), anhang = content.nimmAnhang(),
         neuschrift = content.nimmNeuschrift(), &baender = *g.baender, &modi = *g.modi] {
            return anhang       ? ErgaenzeStayhome(eingabe, *anhang, baender, modi)
                   : neuschrift ? AktualisiereStayhome(eingabe, *neuschrift, baender, modi)
                                : AktualisiereStayhome(eingabe, baender, modi);
        });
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
