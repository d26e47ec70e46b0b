// SPDX-License-Identifier: GPL-3.0-or-later
// Writes pictures of the QSO screens into the folder named on the command
// line: the entry screen empty and after a save, the QSO list and the QSO
// view, each at a wide (1280x800) and a narrow (480x800) window. Runs on the
// offscreen platform unless another one is asked for, in a data directory of
// its own with the shipped prefix table and a few QSOs.

#include "awardstandscreen.h"
#include "corvinastart.h"
#include "qsoeingabescreen.h"
#include "qsolistescreen.h"
#include "services.h"
#include "tappcombobox.h"
#include "textfile.h"
#include "thaupt2win.h"
#include "thauptwin.h"
#include "tmenupanel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>

#include <cstdio>
#include <memory>

using namespace corvina;

namespace {

// Notes and questions are answered at once so that no box covers a picture.
class StilleDialoge : public TDialogService {
public:
    // Answers each request at once with mrYes where the request offers it and mrOK otherwise;
    // without a callback the request is dropped, and the blocking flag is not used.
    void zeige(const TDialogAnfrage& anfrage, bool /*blocking*/, TInputCloseDialogProc antwort) override {
        if (antwort) {
            antwort(anfrage.buttons.contains(mrYes) ? mrYes : mrOK);
        }
    }
};

// Keeps the event loop running for at least ms milliseconds so that timers, layouts and repaints
// take effect; each round handles events for up to 20 ms and then sleeps 5 ms, so the wait can
// overrun by about 25 ms.
void warte(int ms) {
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

// Waits 400 ms for the window to settle, then renders it with grab() into name.png in the folder;
// the path goes to stdout on success and to stderr on failure.
bool bild(QWidget& fenster, const QDir& ordner, const QString& name) {
    warte(400);
    const QString pfad = ordner.filePath(name + QStringLiteral(".png"));
    if (!fenster.grab().save(pfad)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(pfad));
        return false;
    }
    std::printf("%s\n", qPrintable(pfad));
    return true;
}

// Takes one main window at one size through the screens and saves a picture after each step; a
// failed picture does not stop the run, its false is kept in ok and returned at the end.
bool aufnahmen(const QDir& ordner, QSize groesse, const QString& suffix) {
    std::unique_ptr<Thauptwin> win = erzeugeHauptfenster();
    win->setTerminate([] {});
    win->resize(groesse);
    win->show();
    // Polls in 50 ms steps until the window reports its content; there is no timeout.
    while (win->content() == nullptr) {
        warte(50);
    }
    auto& c = *static_cast<Thaupt2win*>(win->content());
    // Looks up an entry field by object name in the content area; findChild returns null if no
    // child has that name.
    auto feld = [&c](const char* name) {
        return c.contentArea()->findChild<TAppComboBox*>(QString::fromLatin1(name));
    };
    bool ok = bild(*win, ordner, QStringLiteral("entry_empty_") + suffix);

    c.eingabe()->eCall->setText(QStringLiteral("SP5/DL1ABC"));
    feld("comboeditMode")->setText(QStringLiteral("SSB"));
    feld("comboeditFreq")->setText(QStringLiteral("14,215"));
    feld("comboeditRSTr")->setText(QStringLiteral("59"));
    // The other pages are built when first shown; here they are typed into unseen.
    c.eingabe()->baueSeiten();
    c.eingabe()->eName->setText(QStringLiteral("Jürgen"));
    c.eingabe()->MemoBemerkung->setPlainText(QStringLiteral("Portabel vom Balkon"));
    c.ToolBtn2click();
    ok = bild(*win, ordner, QStringLiteral("entry_saved_") + suffix) && ok;
    // The same call again: what was worked before shows beside it.
    c.eingabe()->eCall->setText(QStringLiteral("SP5/DL1ABC"));
    ok = bild(*win, ordner, QStringLiteral("entry_worked_before_") + suffix) && ok;
    c.eingabe()->eCall->clear();

    // Screens are switched by emitting itemClicked for a menu row, just as a click would.
    QListWidget* menu = win->menuPanel()->menueListe();
    Q_EMIT menu->itemClicked(menu->item(TMenuPanel::RowQSOListe));
    c.liste()->waehleZeile(2);
    ok = bild(*win, ordner, QStringLiteral("list_") + suffix) && ok;

    c.ShowQSOAnsicht();
    ok = bild(*win, ordner, QStringLiteral("view_") + suffix) && ok;

    Q_EMIT menu->itemClicked(menu->item(TMenuPanel::RowAwardStand));
    ok = bild(*win, ordner, QStringLiteral("award_home_") + suffix) && ok;
    // The award row is clicked again after checking rstayhome_s so the second award picture shows
    // that choice; rstayhome_h is checked again afterwards.
    win->menuPanel()->rstayhome_s->setChecked(true);
    Q_EMIT menu->itemClicked(menu->item(TMenuPanel::RowAwardStand));
    ok = bild(*win, ordner, QStringLiteral("award_safe_") + suffix) && ok;
    c.awardStandScreen()->setGitterAuswahl(GitterAuswahl::NurGearbeitete);
    // Emitting sectionClicked for vertical header section 0 acts as a click on that row header,
    // with the grid limited to worked entries just before.
    Q_EMIT c.awardStandScreen()->tabStaysafe->verticalHeader()->sectionClicked(0);
    ok = bild(*win, ordner, QStringLiteral("list_filtered_") + suffix) && ok;
    win->menuPanel()->rstayhome_h->setChecked(true);

    c.ShowEigDaten();
    ok = bild(*win, ordner, QStringLiteral("owndata_") + suffix) && ok;
    c.DoFormClose();
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    // QT_QPA_PLATFORM is set only when it is empty, and before QApplication is built, because the
    // platform is chosen when the application is created.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // The argument count is checked after QApplication, which removes the Qt options it recognises
    // from argv, so those do not count as the folder.
    if (argc != 2) {
        std::fprintf(stderr, "usage: corvina-screenshots <folder>\n");
        return 2;
    }
    const QDir ordner(QString::fromLocal8Bit(argv[1]));
    if (!ordner.exists() && !QDir().mkpath(ordner.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    // The run works in a temporary data directory holding a copy of the shipped p.dat, so no
    // existing data is read or changed; QTemporaryDir removes it at exit.
    QTemporaryDir daten;
    if (!daten.isValid() || !QFile::copy(QStringLiteral(CORVINA_SHIPPED_DATA_DIR "/p.dat"),
                                         QDir(daten.path()).filePath(u"p.dat"_qs))) {
        std::fprintf(stderr, "cannot prepare a data directory\n");
        return 1;
    }
    const QStringList qsos{
        u"DL1ABC;12.04.2020;09:12;CW;7,012;DL;599;Hans;Berlin;JO62;D01;;DL9XYZ;Y"_qs,
        u"OH2XYZ;13.04.2020;14:30;SSB;14,250;OH;59;Pekka;Espoo;KP20;;;DL9XYZ;Y"_qs,
        u"EA5STAYHOME;02.05.2020;18:05;FT8;14,074;EA;-05;;;;;Sonderstation;DL9XYZ;Y"_qs,
        u"9A1ZZ;20.05.2020;06:40;RTTY;21,080;9A;599;Ivo;Zagreb;JN75;;;DL9XYZ;Y"_qs,
        u"OH2STAYHOME;20.04.2020;12:00;CW;7,010;OH;599;;;;;;DL9XYZ;Y"_qs,
    };
    TextFile::write(QDir(daten.path()).filePath(u"logbuch.csv"_qs), qsos, TextEncoding::Windows1252);
    TextFile::write(QDir(daten.path()).filePath(u"eigdaten.txt"_qs), {u"DL9XYZ"_qs, QString()},
                    TextEncoding::Windows1252);
    TextFile::write(QDir(daten.path()).filePath(u"slast.txt"_qs),
                    {u"7,012"_qs, u"CW"_qs, u"DL"_qs, u"599"_qs, u"21.05.2020"_qs, u"10:00"_qs},
                    TextEncoding::Windows1252);
    // Relative file names resolve in the data directory from here on.
    QDir::setCurrent(daten.path());

    bool ok = true;
    for (const auto& [groesse, suffix] :
         {std::pair{QSize(1280, 800), u"1280x800"_qs}, std::pair{QSize(800, 480), u"800x480"_qs},
          std::pair{QSize(480, 800), u"480x800"_qs}}) {
        // Every size starts afresh on the same data.
        CorvinaServices services;
        services.screen.setDisplaySizeOverride(groesse);
        services.messages.setDialogService(std::make_unique<StilleDialoge>());
        services.dates.setClock([] { return QDateTime(QDate(2020, 5, 21), QTime(10, 0), QTimeZone::utc()); });
        ok = aufnahmen(ordner, groesse, suffix) && ok;
        // logbuch.csv is rewritten after each size so that the next size starts from the same five
        // lines, whatever the previous run saved.
        TextFile::write(QDir(daten.path()).filePath(u"logbuch.csv"_qs), qsos, TextEncoding::Windows1252);
    }
    // Exit code 1 if any picture at any size could not be written.
    return ok ? 0 : 1;
}
