// SPDX-License-Identifier: GPL-3.0-or-later
#include "awardwarten.h"
#include "corvinastart.h"
#include "eigenedatenscreen.h"
#include "entryfields.h"
#include "exportscreen.h"
#include "globalservices.h"
#include "importscreen.h"
#include "infoscreen.h"
#include "printshell.h"
#include "qsoansichtscreen.h"
#include "qsoeingabescreen.h"
#include "qsolistescreen.h"
#include "services.h"
#include "tappcombobox.h"
#include "tdrawer.h"
#include "testsupport.h"
#include "thaupt2win.h"
#include "thauptwin.h"
#include "tmenupanel.h"
#include "ttoptoolbar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace corvina;

Q_DECLARE_METATYPE(std::function<void(corvina::Thaupt2win&)>)

namespace {

// Caption that the back button and VKBack report for most screens opened from the menu; the
// own-data screen uses "fertig" instead, as backChain_data lists.
const QString kZurueck = QStringLiteral("zur\u00fcck");

// Answers the next message dialog with the button captioned `button`, and
// records the text it showed.
void beantworte(const QString& button, QString* gezeigt = nullptr, int* gefragt = nullptr) {
    // Posted with zero delay so it runs from the event loop that the following modal call enters;
    // the caller has to call beantworte before the close or other call that opens the box, because
    // that call does not return until a button is clicked.
    QTimer::singleShot(0, [button, gezeigt, gefragt] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No modal box has appeared yet: queue the same attempt again, so each pass of the event
        // loop checks once more until a box shows up.
        if (box == nullptr) {
            beantworte(button, gezeigt, gefragt);
            return;
        }
        // The text is read before the click, while the box still exists.
        if (gezeigt != nullptr) {
            *gezeigt = box->text();
        }
        // Counting lets a test tell how many times the question was asked, for example two after
        // two declined closes.
        if (gefragt != nullptr) {
            ++*gefragt;
        }
        // Buttons are matched by their visible caption, so `button` must be the exact text, such
        // as "Ja" or "Nein".
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == button) {
                b->click();
                return;
            }
        }
        // Reached only when no button of the box carries the given caption.
        QFAIL("the dialog has no such button");
    });
}

// The history field named `name`, found by its objectName.
TAppComboBox* comboedit(Thaupt2win& c, const QString& name) {
    // findChild searches the whole subtree of the content area, so a field is found even when it
    // has been moved into a screen's host layout; it returns nullptr when no widget has that
    // objectName.
    return c.contentArea()->findChild<TAppComboBox*>(name);
}

} // namespace

// The main window and the content window together, the way the program
// starts them: navigation, back chain, keys, closing and the layout rules.
class TestHauptwin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function: it gives the test a fresh data directory and fresh services.
    void init();
    // Runs after each test function and tears down in the reverse order of init and starte.
    void cleanup();

    void startsOnEntryScreen();
    void servicesInCreationOrder();
    void backChain_data();
    void backChain();
    void backOnEntryTurnsPages();
    void viewReturnsToList();
    void infoPagesReturnToInfoList();
    void menuHeadingsDoNothing();
    void closedDrawerBuildsItsMenuWhenOpened();
    void f12RunsTheSecondAction();
    void changeModeAbortReturnsToList();
    void closeQuestionNo();
    void closeQuestionYesSavesHistories();
    void awardSwitchReevaluates();
    void backKeyClosesSelectionBoxOnly();
    void keyboardOffset();
    void arrangementsInTheWindow();
    void backButtonOnWideWindow();
    void captionsFollowToolbarWidth();
    void programEvaluatesTheAward();
    void userDefinedAwardIsOffered();
    void screenshots();

private:
    // Builds the main window at `size` with a test content factory, shows it and waits until the
    // content window exists.
    void starte(QSize size);
    // Chooses a menu row the way the user would: by a mouse click when the list is visible,
    // otherwise by emitting the list's click signal.
    void klickeMenue(int row);
    void zurueckTaste();
    // Only valid after the content window exists, which starte and the erzeugeHauptfenster tests
    // wait for; it casts whatever content() returns to Thaupt2win.
    Thaupt2win& inhalt() const { return *static_cast<Thaupt2win*>(win_->content()); }

    // Temporary directory that serves as the working and data directory; resetting it removes the
    // directory from disk.
    std::unique_ptr<QTemporaryDir> daten_;
    // Working directory from before init, restored in cleanup.
    QString altesVerzeichnis_;
    std::unique_ptr<CorvinaServices> services_;
    std::unique_ptr<Thauptwin> win_;
    // One entry per award evaluation reported by the content window, holding its `alle` flag.
    QList<bool> awardAufrufe_;
    // One "quit" entry per call of the window's terminate hook, in place of ending the
    // application.
    QList<QString> beendet_;
};

void TestHauptwin::init() {
    daten_ = std::make_unique<QTemporaryDir>();
    QVERIFY(daten_->isValid());
    altesVerzeichnis_ = QDir::currentPath();
    // The directory change has to come before the services are created, because the data directory
    // is taken from the working directory at that moment (servicesInCreationOrder checks this).
    QDir::setCurrent(daten_->path());
    services_ = std::make_unique<CorvinaServices>();
    // A desktop display; the offscreen platform reports a small one.
    services_->screen.setDisplaySizeOverride(QSize(1920, 1080));
    // The lists are members of the test object and would otherwise carry entries over from the
    // previous test function.
    awardAufrufe_.clear();
    beendet_.clear();
}

void TestHauptwin::cleanup() {
    // The window goes first because it was built from the services' messages and screen; the
    // working directory is restored before the temporary directory is deleted, so the process is
    // not left inside a removed directory.
    win_.reset();
    services_.reset();
    QDir::setCurrent(altesVerzeichnis_);
    daten_.reset();
}

void TestHauptwin::starte(QSize size) {
    win_ = std::make_unique<Thauptwin>(services_->messages, services_->screen);
    // The window calls this factory to create its content; starte waits for content() afterwards,
    // so the content may appear only after the window is shown.
    win_->setContentFactory([this](Thauptwin& w) -> std::unique_ptr<ContentWindow> {
        return std::make_unique<Thaupt2win>(w, screenServices(globals()),
                                            [this](Thaupt2win&, bool alle) { awardAufrufe_.append(alle); });
    });
    win_->setTerminate([this] { beendet_.append(QStringLiteral("quit")); });
    win_->resize(size);
    win_->show();
    QVERIFY(QTest::qWaitForWindowExposed(win_.get()));
    // QTRY_VERIFY keeps the event loop running until the content window exists or the timeout
    // fails the test.
    QTRY_VERIFY(win_->content() != nullptr);
}

void TestHauptwin::klickeMenue(int row) {
    QListWidget* menu = win_->menuPanel()->menueListe();
    // A hidden list cannot take a mouse click, for example in a closed drawer, so the click signal
    // is emitted for the row directly.
    if (!menu->isVisible()) {
        Q_EMIT menu->itemClicked(menu->item(row));
        return;
    }
    // The lower rows may lie below the panel's edge: the user scrolls to them first.
    menu->scrollToItem(menu->item(row));
    const QRect r = menu->visualItemRect(menu->item(row));
    // Guards the click: if the row's centre were still outside the viewport after scrolling, the
    // mouse click would hit nothing.
    QVERIFY(menu->viewport()->rect().contains(r.center()));
    QTest::mouseClick(menu->viewport(), Qt::LeftButton, {}, r.center());
}

void TestHauptwin::zurueckTaste() {
    // Only a key release is sent, with no press before it.
    QTest::keyRelease(win_.get(), Qt::Key_Back);
}

void TestHauptwin::startsOnEntryScreen() {
    starte(QSize(1024, 768));
    Thaupt2win& c = inhalt();
    QVERIFY(!c.eingabe()->isHidden());
    // The start builds what it shows; every other screen is built when it is
    // first opened.
    QCOMPARE(c.screens(), QList<TScreen*>{c.eingabe()});
    QCOMPARE(win_->windowTitle(), QStringLiteral("Corvina"));
    // Row 1 is the entry screen's row; row 2, used by many tests below, opens the QSO list.
    QCOMPARE(win_->selectedMenuRow(), 1);
    QCOMPARE(win_->aktuellerAward(), TAward::StayHome);
    // The start runs exactly one award evaluation, with `alle` false.
    QCOMPARE(awardAufrufe_, QList<bool>{false});
    QCOMPARE(c.eingabe()->aktuelleSeite(), QsoEingabeScreen::Seite::QSODaten);
    QCOMPARE(c.eingabe()->lqsotitel->text(), QStringLiteral("QSO-DATEN"));
    TTopToolBar* bar = win_->toolbar();
    QCOMPARE(bar->ToolBtn1->text(), QStringLiteral("Eingabefelder leeren"));
    QCOMPARE(bar->ToolBtn2->text(), QStringLiteral("QSO speichern [F12]"));
    QVERIFY(!bar->ToolBtn2->isEnabled()); // no call typed yet
    c.eingabe()->eCall->setText(QStringLiteral("DL1ABC"));
    // Typing a call enables the save action at once, without any other event.
    QVERIFY(bar->ToolBtn2->isEnabled());
    QVERIFY(!bar->lQSOanz->isHidden());
    QVERIFY(!bar->backButtonShown());
    // The nine history fields sit in their host areas.
    QCOMPARE(c.felder().all().size(), 9);
    // Each entry field descriptor names its combo's objectName and a member pointer into felder();
    // the widget found by name must be the very object that member points to.
    for (const EntryField& e : entryFields()) {
        QVERIFY2(comboedit(c, e.combo.name) == c.felder().*e.slot, qPrintable(e.combo.name));
    }
    // The operator call a save reads is there before its screen: it keeps
    // what it holds when the screen is built around it.
    TAppComboBox* meinCall = comboedit(c, QStringLiteral("comboeditMeinCall"));
    // Hidden because the own-data screen that hosts it has not been built yet.
    QVERIFY(meinCall->isHidden());
    meinCall->setText(QStringLiteral("dl9xyz"));
    // The remembered value is stored in upper case: "dl9xyz" becomes "DL9XYZ".
    QCOMPARE(c.gemerkt().slastMeinCall, QStringLiteral("DL9XYZ"));
    QCOMPARE(c.screens(), QList<TScreen*>{c.eingabe()});
    // The first call to eigeneDaten() builds the screen and appends it to screens() after the
    // entry screen.
    EigeneDatenScreen* eigen = c.eigeneDaten();
    QCOMPARE(c.screens(), (QList<TScreen*>{c.eingabe(), eigen}));
    QVERIFY(eigen->isHidden());
    // Building the screen moves the existing field into its layout host instead of creating a new
    // one, so the same pointer is still found and the typed value survives.
    QVERIFY(eigen->layoutMeinCall->isAncestorOf(meinCall));
    QCOMPARE(comboedit(c, QStringLiteral("comboeditMeinCall")), meinCall);
    QCOMPARE(meinCall->getText(), QStringLiteral("DL9XYZ"));
    klickeMenue(TMenuPanel::RowEigeneAngaben);
    QVERIFY(meinCall->isVisible());
    // Once its screen is shown, the field fills the whole rect of its host.
    QCOMPARE(meinCall->geometry(), eigen->layoutMeinCall->rect());
}

void TestHauptwin::servicesInCreationOrder() {
    const GlobalServices& g = globals();
    // The global service table points at members of this CorvinaServices object, compared as plain
    // addresses.
    QCOMPARE(static_cast<void*>(g.strings), static_cast<void*>(&services_->strings));
    QCOMPARE(static_cast<void*>(g.setups), static_cast<void*>(&services_->setups));
    QCOMPARE(static_cast<void*>(g.logeingam), static_cast<void*>(&services_->logeingam));
    QVERIFY(g.messages && g.dates && g.baender && g.fileBase && g.screen && g.appCtrl && g.winskal &&
            g.modi && g.prot);
    // The data directory is the working directory at the time the services came up.
    QCOMPARE(QDir(services_->setups.GetDirs().DirDaten).canonicalPath(),
             QDir(daten_->path()).canonicalPath());
    // Members are created in declaration order, and so released in reverse.
    const auto* base = reinterpret_cast<const char*>(services_.get());
    QVERIFY(reinterpret_cast<const char*>(&services_->strings) - base <
            reinterpret_cast<const char*>(&services_->messages) - base);
    QVERIFY(reinterpret_cast<const char*>(&services_->setups) - base <
            reinterpret_cast<const char*>(&services_->screen) - base);
    QVERIFY(reinterpret_cast<const char*>(&services_->winskal) - base <
            reinterpret_cast<const char*>(&services_->web) - base);
    QVERIFY(reinterpret_cast<const char*>(&services_->web) - base <
            reinterpret_cast<const char*>(&services_->modi) - base);
    QVERIFY(reinterpret_cast<const char*>(&services_->prot) - base <
            reinterpret_cast<const char*>(&services_->logeingam) - base);
    // Releasing the services clears the global pointers, so no later code reaches freed members
    // through globals().
    services_.reset();
    QVERIFY(globals().strings == nullptr && globals().appCtrl == nullptr && globals().logeingam == nullptr);
}

void TestHauptwin::backChain_data() {
    // One row per menu entry: the screen's objectName, the back caption it reports and ToolBtn2's
    // text, where an empty text means ToolBtn2 must be hidden.
    QTest::addColumn<int>("menuRow");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolBtn2");
    QTest::newRow("list") << int(TMenuPanel::RowQSOListe) << u"LayoutLogbuch"_qs << kZurueck
                          << u"\u00c4ndern"_qs;
    QTest::newRow("award progress") << int(TMenuPanel::RowAwardStand) << u"LayoutAwardStand"_qs << kZurueck
                                    << QString();
    QTest::newRow("export") << int(TMenuPanel::RowExport) << u"LayoutQSOExport"_qs << kZurueck
                            << u"Exportdatei erstellen"_qs;
    QTest::newRow("import") << int(TMenuPanel::RowImport) << u"LayoutQSOImport"_qs << kZurueck << QString();
    QTest::newRow("own data") << int(TMenuPanel::RowEigeneAngaben) << u"LayoutEigDaten"_qs << u"fertig"_qs
                              << QString();
    QTest::newRow("information") << int(TMenuPanel::RowHilfe) << u"LayoutInfos"_qs << kZurueck << QString();
}

void TestHauptwin::backChain() {
    QFETCH(int, menuRow);
    QFETCH(QString, screen);
    QFETCH(QString, caption);
    QFETCH(QString, toolBtn2);
    starte(QSize(1024, 768));
    Thaupt2win& c = inhalt();
    klickeMenue(menuRow);
    // Screens are looked up by objectName among the content area's direct children only, so nested
    // widgets with the same name do not count.
    auto* geoeffnet = c.contentArea()->findChild<QWidget*>(screen, Qt::FindDirectChildrenOnly);
    QVERIFY(geoeffnet != nullptr);
    QVERIFY(!geoeffnet->isHidden());
    QVERIFY(c.eingabe()->isHidden());
    // An opened screen fills the whole content area.
    QCOMPARE(geoeffnet->geometry(), c.contentArea()->rect());
    QCOMPARE(win_->toolbar()->ToolBtn2->isHidden(), toolBtn2.isEmpty());
    if (!toolBtn2.isEmpty()) {
        QCOMPARE(win_->toolbar()->ToolBtn2->text(), toolBtn2);
    }
    QString sbez;
    // VKBack with `true` returns true and fills `sbez` with the caption of the step back; the
    // toolbar remembers the same caption.
    QVERIFY(win_->VKBack(true, sbez));
    QCOMPARE(sbez, caption);
    QCOMPARE(win_->toolbar()->rememberedBackCaption(), caption);

    // From each of these screens, one back step leads to the entry screen and reselects menu row
    // 1.
    zurueckTaste();
    QVERIFY(!c.eingabe()->isHidden());
    QCOMPARE(win_->selectedMenuRow(), 1);
    // Hiding the left screen may finish after the key has been handled, hence the wait.
    QTRY_VERIFY(geoeffnet->isHidden());
    // The hidden screen is moved back to the origin.
    QCOMPARE(geoeffnet->pos(), QPoint(0, 0));
    QVERIFY(win_->isVisible()); // the back key never asks to close from here
    // On the entry screen VKBack still returns true, but reports an empty caption.
    QVERIFY(win_->VKBack(true, sbez));
    QCOMPARE(sbez, QString());
}

void TestHauptwin::backOnEntryTurnsPages() {
    starte(QSize(1024, 768));
    QsoEingabeScreen* e = inhalt().eingabe();
    int gefragt = 0;
    const QList<QsoEingabeScreen::Seite> folge = {QsoEingabeScreen::Seite::Bemerkungen,
                                                  QsoEingabeScreen::Seite::Gegenstation,
                                                  QsoEingabeScreen::Seite::QSODaten};
    // Each click on the back button turns one page back and wraps around: from QSODaten to
    // Bemerkungen, then Gegenstation, then QSODaten again, without leaving the entry screen.
    for (QsoEingabeScreen::Seite erwartet : folge) {
        win_->toolbar()->BtnZurueck->click();
        QCOMPARE(e->aktuelleSeite(), erwartet);
        QVERIFY(!e->isHidden());
    }
    // The back key does the same as the button: from QSODaten it shows the remarks page and hides
    // the QSO data page.
    zurueckTaste();
    QCOMPARE(e->lqsotitel->text(), QStringLiteral("BEMERKUNGEN"));
    QVERIFY(e->liQSOBemerkung->isVisibleTo(e));
    QVERIFY(!e->liQSOQSODaten->isVisibleTo(e));
    QCOMPARE(gefragt, 0);
    // No modal dialog opened, so turning pages never asks whether to close the app.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TestHauptwin::viewReturnsToList() {
    starte(QSize(1024, 768));
    Thaupt2win& c = inhalt();
    // Row 2 opens the QSO list.
    klickeMenue(2);
    c.liste()->btnqsoansicht->click();
    QVERIFY(!c.ansicht()->isHidden());
    // The view shows the entry screen's form, which is lent to it while the view is open.
    QVERIFY(c.ansicht()->isAncestorOf(c.eingabe()->formular()));
    QVERIFY(win_->toolbar()->ToolBtn1->isHidden() && win_->toolbar()->ToolBtn2->isHidden());
    QVERIFY(win_->toolbar()->backButtonShown());
    // Inside the view the form's edit button is hidden.
    QVERIFY(!c.eingabe()->btnEditQSODaten->isVisibleTo(c.ansicht()));

    zurueckTaste();
    // Back from the view returns to the list and restores the list's two toolbar actions.
    QTRY_VERIFY(c.ansicht()->isHidden());
    QVERIFY(!c.liste()->isHidden());
    QVERIFY(!win_->toolbar()->ToolBtn1->isHidden() && !win_->toolbar()->ToolBtn2->isHidden());
    QCOMPARE(win_->toolbar()->ToolBtn1->text(), QStringLiteral("L\u00f6schen"));

    // The entry screen gets its form back with the next switch.
    zurueckTaste();
    QVERIFY(!c.eingabe()->isHidden());
    // The loan has ended, and the edit button is visible on the entry screen again.
    QVERIFY(!c.eingabe()->formularVerliehen());
    QVERIFY(c.eingabe()->btnEditQSODaten->isVisibleTo(c.eingabe()));
}

void TestHauptwin::infoPagesReturnToInfoList() {
    starte(QSize(1024, 768));
    Thaupt2win& c = inhalt();
    klickeMenue(TMenuPanel::RowHilfe);
    QListWidget* infos = c.infos()->ListViewInfos;
    // The info list holds four entries, compared by their texts below.
    QCOMPARE(infos->count(), 4);
    QStringList texte;
    for (int i = 0; i < infos->count(); ++i) {
        texte << infos->item(i)->text();
    }
    QCOMPARE(texte, (QStringList{u"Hilfe"_qs, u"Kontakt"_qs, u"Datenschutz"_qs, u"Impressum"_qs}));
    const QList<InfoSeite*> seiten = {c.hilfe(), c.kontakt(), c.datenschutz(), c.impressum()};
    for (int i = 0; i < seiten.size(); ++i) {
        // Each entry is opened by a click at its centre, then closed with the back key, which has
        // to lead back to the info list rather than to the entry screen.
        QTest::mouseClick(infos->viewport(), Qt::LeftButton, {},
                          infos->visualItemRect(infos->item(i)).center());
        QVERIFY2(!seiten[i]->isHidden(), qPrintable(seiten[i]->objectName()));
        QVERIFY(win_->toolbar()->backButtonShown());
        QCOMPARE(win_->toolbar()->BtnZurueck->text(), kZurueck);
        zurueckTaste();
        QTRY_VERIFY(seiten[i]->isHidden());
        QVERIFY(!c.infos()->isHidden());
    }
    QCOMPARE(c.hilfe()->lVersion->text(), QStringLiteral("2.0.0.0"));
    // Tag 8 opens the page returned by teilen(), which the info list does not show as an entry.
    c.InfoAktion(8);
    QVERIFY(!c.teilen()->isHidden());
    // Two back steps are needed: the first closes the page, the second leaves the info list for
    // the entry screen.
    zurueckTaste();
    QTRY_VERIFY(c.teilen()->isHidden());
    zurueckTaste();
    QVERIFY(!c.eingabe()->isHidden());
}

void TestHauptwin::menuHeadingsDoNothing() {
    starte(QSize(1024, 768));
    Thaupt2win& c = inhalt();
    klickeMenue(2);
    // Heading rows neither switch the screen nor move the selection away from row 2.
    for (int heading : {TMenuPanel::RowLogbuch, TMenuPanel::RowAktionen, TMenuPanel::RowWeitere}) {
        klickeMenue(heading);
        QVERIFY(!c.liste()->isHidden());
        QCOMPARE(win_->selectedMenuRow(), 2);
    }
}

void TestHauptwin::closedDrawerBuildsItsMenuWhenOpened() {
    // A narrow window starts with its menu in the closed drawer: the list is
    // built when the drawer first opens, with the row chosen meanwhile.
    starte(QSize(480, 800));
    TMenuPanel* panel = win_->menuPanel();
    const auto menue = [panel] {
        return panel->findChild<QListWidget*>(QStringLiteral("ListViewHauptmenue"));
    };
    // Nothing has been built yet, so findChild finds no list.
    QVERIFY(menue() == nullptr);
    // Switching screens while the drawer is closed still builds no list.
    inhalt().StartQSOListe();
    QVERIFY(menue() == nullptr);
    win_->toolbar()->MasterButton->click();
    QTRY_VERIFY(panel->isVisible());
    QVERIFY(menue() != nullptr && menue()->isVisible());
    // The list that is built at this point selects the row chosen meanwhile, here the QSO list.
    QCOMPARE(menue()->currentRow(), int(TMenuPanel::RowQSOListe));
    QCOMPARE(win_->selectedMenuRow(), int(TMenuPanel::RowQSOListe));
    QVERIFY(!menue()->item(TMenuPanel::RowQSOEingabe)->icon().isNull());
    // Its rows reach the main window as those of a list built at the start.
    QTest::qWait(400); // a tap lands once the drawer has slid in
    // After the tap on a row the drawer closes and the chosen screen is shown.
    klickeMenue(TMenuPanel::RowQSOEingabe);
    QVERIFY(!win_->drawerOpen());
    QVERIFY(!inhalt().eingabe()->isHidden());
    QCOMPARE(win_->selectedMenuRow(), int(TMenuPanel::RowQSOEingabe));
}

void TestHauptwin::f12RunsTheSecondAction() {
    starte(QSize(1024, 768));
    Thaupt2win& c = inhalt();
    klickeMenue(2);
    // On the list the second action opens the selected QSO for change.
    QTest::keyClick(win_.get(), Qt::Key_F12);
    QVERIFY(!c.eingabe()->isHidden());
    QVERIFY(c.eingabe()->aendernqso);
    QCOMPARE(win_->toolbar()->ToolBtn1->text(), QStringLiteral("Abbruch"));
    QCOMPARE(win_->toolbar()->ToolBtn2->text(), QStringLiteral("QSO speichern [F12]"));

    // F12 reaches the content window from any control of the main window.
    c.eingabe()->eCall->setFocus();
    // Counts the award evaluations so far; a save would add one.
    int vorher = awardAufrufe_.size();
    QTest::keyClick(c.eingabe()->eCall, Qt::Key_F12);
    QVERIFY(!c.eingabe()->isHidden());
    QCOMPARE(awardAufrufe_.size(), vorher); // nothing saved, nothing re-evaluated
}

void TestHauptwin::changeModeAbortReturnsToList() {
    starte(QSize(1024, 768));
    Thaupt2win& c = inhalt();
    klickeMenue(2);
    // Opens the selected QSO for change, as F12 does in f12RunsTheSecondAction.
    win_->toolbar()->ToolBtn2->click(); // "Ändern"
    QVERIFY(c.eingabe()->aendernqso);
    // Aborting returns to the list and restores its toolbar caption.
    win_->toolbar()->ToolBtn1->click(); // "Abbruch"
    QVERIFY(!c.liste()->isHidden());
    QVERIFY(c.eingabe()->isHidden());
    QCOMPARE(win_->toolbar()->ToolBtn1->text(), QStringLiteral("L\u00f6schen"));
    // Any switch to the entry screen leaves change mode.
    klickeMenue(1);
    QVERIFY(!c.eingabe()->aendernqso);
    QCOMPARE(win_->toolbar()->ToolBtn1->text(), QStringLiteral("Eingabefelder leeren"));
}

void TestHauptwin::closeQuestionNo() {
    starte(QSize(1024, 768));
    inhalt().eingabe()->eCall->setText(QStringLiteral("OH2XYZ"));
    QString text;
    int gefragt = 0;
    // The answer has to be queued before close(), which runs the question dialog modally.
    beantworte(QStringLiteral("Nein"), &text, &gefragt);
    // Declining makes close() return false, and the terminate hook is not called.
    QVERIFY(!win_->close());
    QCOMPARE(gefragt, 1);
    QCOMPARE(text, QStringLiteral("Corvina\r\n\r\nApp beenden?"));
    QVERIFY(win_->isVisible());
    QVERIFY(!win_->closeantwort);
    QVERIFY(beendet_.isEmpty());
    // The typed call survives the declined close.
    QCOMPARE(inhalt().eingabe()->eCall->text(), QStringLiteral("OH2XYZ"));
    // Asked again on the next close.
    beantworte(QStringLiteral("Nein"), &text, &gefragt);
    QVERIFY(!win_->close());
    QCOMPARE(gefragt, 2);
    // A declined close writes no history file.
    QVERIFY(!QFile::exists(daten_->filePath(QStringLiteral("QFreq.txt"))));
}

void TestHauptwin::closeQuestionYesSavesHistories() {
    starte(QSize(1024, 768));
    TAppComboBox* freq = comboedit(inhalt(), QStringLiteral("comboeditFreq"));
    // Eleven entries from "14.001" to "14.011": each number is padded to three digits with zeros,
    // so i = 1 gives "001".
    for (int i = 1; i <= 11; ++i) {
        freq->setText(QStringLiteral("14.%1").arg(i, 3, 10, QLatin1Char('0')));
        freq->AddText();
    }
    TAppComboBox* mode = comboedit(inhalt(), QStringLiteral("comboeditMode"));
    mode->setText(QStringLiteral("CW"));
    mode->AddText();
    beantworte(QStringLiteral("Ja"));
    QVERIFY(win_->close());
    QVERIFY(win_->closeantwort);
    QCOMPARE(beendet_, QList<QString>{u"quit"_qs});
    QVERIFY(!win_->isVisible());
    const QByteArray freqDatei = test::readAll(daten_->filePath(QStringLiteral("QFreq.txt")));
    // Ten CRLF-terminated lines: the newest entry comes first and the eleventh, oldest one
    // ("14.001") is dropped.
    QCOMPARE(freqDatei.count("\r\n"), 10);
    QVERIFY(freqDatei.startsWith("14.011\r\n"));
    QVERIFY(!freqDatei.contains("14.001"));
    // The history file holds exactly the single CW entry followed by CRLF.
    QCOMPARE(test::readAll(daten_->filePath(QStringLiteral("QMode.txt"))), QByteArray("CW\r\n"));
    // Fields without a history file write nothing.
    QVERIFY(!QFile::exists(daten_->filePath(QStringLiteral("QDatum.txt"))));
}

void TestHauptwin::awardSwitchReevaluates() {
    starte(QSize(1024, 768));
    // Drops the evaluation that was recorded at start-up, so only the switches below are counted.
    awardAufrufe_.clear();
    TMenuPanel* panel = win_->menuPanel();
    QVERIFY(panel->rstayhome_h->isChecked());
    // Clicking the StaySafe radio changes the award in both the window and the content window and
    // starts one evaluation with `alle` false.
    QTest::mouseClick(panel->rstayhome_s, Qt::LeftButton);
    QCOMPARE(win_->aktuellerAward(), TAward::StaySafe);
    QCOMPARE(inhalt().aktuellerAward(), TAward::StaySafe);
    QCOMPARE(awardAufrufe_, QList<bool>{false});
    QTest::mouseClick(panel->rstayhome_s, Qt::LeftButton); // already chosen: no change
    QCOMPARE(awardAufrufe_.size(), 1);
    // Switching back to StayHome triggers a second evaluation.
    QTest::mouseClick(panel->rstayhome_h, Qt::LeftButton);
    QCOMPARE(win_->aktuellerAward(), TAward::StayHome);
    QCOMPARE(awardAufrufe_, (QList<bool>{false, false}));
}

void TestHauptwin::backKeyClosesSelectionBoxOnly() {
    starte(QSize(1024, 768));
    Thaupt2win& c = inhalt();
    TAppComboBox* freq = comboedit(c, QStringLiteral("comboeditFreq"));
    // Opens the frequency field's selection popup by its button.
    freq->Btn()->click();
    QVERIFY(freq->isPopupOpen());
    // Preset to a non-empty value; VKBack with `true` returns true while the popup stays open.
    QString sbez = QStringLiteral("x");
    QVERIFY(c.VKBack(true, sbez));
    QVERIFY(freq->isPopupOpen());
    // The real back key closes only the popup; the entry screen and its page stay as they were.
    zurueckTaste();
    QVERIFY(!freq->isPopupOpen());
    QCOMPARE(c.eingabe()->aktuelleSeite(), QsoEingabeScreen::Seite::QSODaten);
    QVERIFY(!c.eingabe()->isHidden());

    // On the own-data screen the operator field's box is closed the same way.
    klickeMenue(TMenuPanel::RowEigeneAngaben);
    TAppComboBox* meinCall = comboedit(c, QStringLiteral("comboeditMeinCall"));
    // Opens the operator field's selection on the own-data screen, and back closes it without
    // leaving that screen.
    meinCall->ZeigeAuswahl();
    zurueckTaste();
    QVERIFY(!meinCall->isPopupOpen());
    QVERIFY(!c.eigeneDaten()->isHidden());
}

void TestHauptwin::keyboardOffset() {
    starte(QSize(500, 800));
    win_->activateWindow();
    // The edit cannot take focus, and no offset is computed, until the window is active.
    QVERIFY(QTest::qWaitForWindowActive(win_.get()));
    Thaupt2win& c = inhalt();
    QLineEdit* utc = comboedit(c, QStringLiteral("comboeditUTC"))->Edit();
    // The edit's rectangle in window coordinates.
    const QRect edit(utc->mapTo(win_.get(), QPoint(0, 0)), utc->size());
    // The keyboard top lies 30 pixels above the edit's last pixel row; since bottom() is y +
    // height − 1, the offset expected below is y + height − (y + height − 31) = 31.
    const int tastaturOben = edit.bottom() - 30; // covers the lower part of the edit
    const QRect tastatur(win_->mapToGlobal(QPoint(0, tastaturOben)), QSize(500, 800 - tastaturOben));
    // The keyboard rectangle is given in global coordinates, from tastaturOben down to the
    // window's 800-pixel bottom.
    win_->FormVirtualKeyboardShown(tastatur);
    QCOMPARE(win_->scrollOffset(), 0); // nothing focused yet

    utc->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(utc));
    // Focus on a covered edit sets the offset flag.
    QTRY_VERIFY(win_->FNeedOffset);
    QCOMPARE(win_->scrollOffset(), edit.y() + edit.height() - tastaturOben);
    // After the shift, the edit's lower edge sits exactly at the keyboard's top.
    QCOMPARE(utc->mapTo(win_.get(), QPoint(0, 0)).y() + utc->height(), tastaturOben);

    // A memo never moves the screen.
    c.eingabe()->ZeigeSeiteBemerkungen();
    c.eingabe()->MemoBemerkung->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.eingabe()->MemoBemerkung));
    // Focus on the memo leaves the offset at zero even though the keyboard is still reported as
    // shown.
    QCOMPARE(win_->scrollOffset(), 0);

    c.eingabe()->ZeigeSeiteQSODaten();
    utc->setFocus();
    QTRY_VERIFY(win_->scrollOffset() > 0);
    // Hiding the keyboard resets the offset, clears the stored bounds and clears the flag.
    win_->FormVirtualKeyboardHidden();
    QCOMPARE(win_->scrollOffset(), 0);
    QVERIFY(win_->FKBBounds.isEmpty());
    QVERIFY(!win_->FNeedOffset);
}

void TestHauptwin::arrangementsInTheWindow() {
    starte(QSize(1024, 768));
    TMenuPanel* panel = win_->menuPanel();
    TTopToolBar* bar = win_->toolbar();
    QCOMPARE(win_->arrangement(), layout::Arrangement::Landscape);
    QVERIFY(panel->isVisible());
    // At 1024×768 the panel is docked at the left, 250 wide and the full window height.
    QCOMPARE(panel->geometry(), QRect(0, 0, 250, 768));
    QVERIFY(panel->greyStrip->isVisible());
    QCOMPARE(panel->greyStrip->height(), 44);
    // The header band begins right below the 44-pixel grey strip.
    QCOMPARE(panel->headerBand->geometry().top(), 44);
    const QImage bild = win_->grab().toImage();
    // A pixel inside the grey strip shows the strip's colour.
    QCOMPARE(bild.pixelColor(100, 20), QColor(0xEE, 0xEE, 0xEE));
    QCOMPARE(bild.pixelColor(249, 400), QColor(0xE2, 0xE1, 0xE1)); // the line closing the docked panel
    // The toolbar takes the rest of the width, 1024 − 250 = 774, and is 48 high.
    QCOMPARE(bar->geometry(), QRect(250, 0, 774, 48));
    QVERIFY(bar->MasterButton->isHidden());
    QVERIFY(!bar->backButtonShown());
    // The content host lies below the toolbar: 768 − 48 = 720 high.
    QCOMPARE(win_->contentHost()->geometry(), QRect(250, 48, 774, 720));

    win_->resize(700, 900);
    // At 700×900 the arrangement becomes Portrait: the docked panel disappears and the master
    // button appears.
    QTRY_COMPARE(win_->arrangement(), layout::Arrangement::Portrait);
    QVERIFY(!panel->isVisible());
    QVERIFY(!bar->MasterButton->isHidden());
    QCOMPARE(bar->geometry(), QRect(0, 0, 700, 48));
    QVERIFY(!bar->backButtonShown()); // no back caption shown so far
    // In the closed drawer the panel waits hidden: it is laid out when the
    // drawer opens.
    QVERIFY(panel->isHidden());
    bar->MasterButton->click();
    QVERIFY(win_->drawerOpen());
    QTRY_VERIFY(panel->isVisible());
    // In the open drawer the panel sits below the 48-pixel toolbar and is 900 − 48 = 852 high.
    QCOMPARE(panel->geometry(), QRect(0, 48, 250, 852));
    QVERIFY(!panel->menueListe()->item(TMenuPanel::RowQSOEingabe)->icon().isNull());
    QTest::qWait(400); // a tap lands once the drawer has slid in
    klickeMenue(2);    // every switch closes the drawer
    QVERIFY(!win_->drawerOpen());
    QVERIFY(bar->backButtonShown()); // upright window: the list shows its back caption
    zurueckTaste();
    QVERIFY(!bar->backButtonShown());
    // Relayout at a new size shows the back caption again, because one was shown before.
    win_->resize(701, 900);
    QTRY_VERIFY(bar->backButtonShown()); // a back caption was shown before
    QCOMPARE(bar->BtnZurueck->x(), 48 + 40);

    win_->resize(500, 800);
    QTRY_COMPARE(win_->arrangement(), layout::Arrangement::Phone);
    // In the Phone arrangement the content host spans the full width, below the toolbar: 800 − 48
    // = 752 high.
    QCOMPARE(win_->contentHost()->geometry(), QRect(0, 48, 500, 752));
    QCOMPARE(inhalt().eingabe()->geometrie().formWidth, 485);
}

void TestHauptwin::backButtonOnWideWindow() {
    starte(QSize(1200, 800));
    klickeMenue(TMenuPanel::RowExport);
    // On a wide window the export screen shows no back button, while the own-data screen shows
    // "fertig" at a width of 80.
    QVERIFY(!win_->toolbar()->backButtonShown());
    klickeMenue(TMenuPanel::RowEigeneAngaben);
    QVERIFY(win_->toolbar()->backButtonShown());
    QCOMPARE(win_->toolbar()->BtnZurueck->text(), QStringLiteral("fertig"));
    QCOMPARE(win_->toolbar()->BtnZurueck->width(), 80);
    win_->toolbar()->BtnZurueck->click();
    QVERIFY(!inhalt().eingabe()->isHidden());
    QVERIFY(!win_->toolbar()->backButtonShown());
}

void TestHauptwin::captionsFollowToolbarWidth() {
    // The content area is 1050 − 250 = 800 wide.
    starte(QSize(1050, 768)); // content area 800 wide
    TTopToolBar* bar = win_->toolbar();
    QCOMPARE(bar->ToolBtn1->text(), QStringLiteral("Eingabefelder leeren"));
    QCOMPARE(bar->ToolBtn2->text(), QStringLiteral("QSO speichern [F12]"));
    QCOMPARE(bar->innerBoxGeometry().width(), 420);
    // With the toolbar at 900 − 250 = 650, ToolBtn1 switches to its short caption at once, while
    // ToolBtn2 keeps its long text until the next screen switch.
    win_->resize(900, 768); // toolbar 650
    QTRY_COMPARE(bar->ToolBtn1->text(), QStringLiteral("Leeren"));
    QCOMPARE(bar->ToolBtn2->text(), QStringLiteral("QSO speichern [F12]"));
    QCOMPARE(bar->ToolBtn1->width(), 125);
    klickeMenue(1);
    // Switching to the entry screen again applies the short caption to ToolBtn2 as well.
    QCOMPARE(bar->ToolBtn2->text(), QStringLiteral("Speichern [F12]"));
    win_->resize(1050, 768);
    // Widening the window restores the long captions.
    QTRY_COMPARE(bar->ToolBtn1->text(), QStringLiteral("Eingabefelder leeren"));
}

void TestHauptwin::programEvaluatesTheAward() {
    // The log is written before the window exists, so the evaluation at start-up reads both QSOs.
    test::writeAll(daten_->filePath(QStringLiteral("logbuch.csv")),
                   QByteArray("DL1ABC;15.04.2020;12:00;SSB;14.200;DL;59;;;;;;;Y\r\n"
                              "OH2STAYHOME;16.04.2020;13:00;CW;7.010;OH;599;;;;;;;Y\r\n"));
    // Built by erzeugeHauptfenster instead of starte, so the real content window and award
    // evaluation run.
    win_ = erzeugeHauptfenster();
    // A no-op terminate hook, so closing the window does not end the test run.
    win_->setTerminate([] {});
    win_->resize(1024, 768);
    win_->show();
    QTRY_VERIFY(win_->content() != nullptr);
    Thaupt2win& c = inhalt();
    QVERIFY(test::ausgewertet(c));
    QVERIFY(c.eingabe()->lZFStayhome->text().startsWith(QStringLiteral("Award-Zusammenfassung")));
    QVERIFY(!c.eingabe()->memostayhome->toPlainText().isEmpty());
    // The two QSOs, with DL and OH, count as 2 DXCC for StayHome, and the StayHome text file is
    // written.
    QCOMPARE(c.awardstand().anzdxcc_h(), 2);
    QVERIFY(QFile::exists(daten_->filePath(QStringLiteral("stayhomeaward.txt"))));
    QCOMPARE(c.exportScreen()->lTextdateiExport->text(), QStringLiteral("Text-Datei versenden"));

    // Switching to StaySafe evaluates again: the export caption changes to the ADI file and
    // staysafeaward.adi is written.
    QTest::mouseClick(win_->menuPanel()->rstayhome_s, Qt::LeftButton);
    QVERIFY(test::ausgewertet(c));
    QCOMPARE(c.exportScreen()->lTextdateiExport->text(), QStringLiteral("ADI-Datei versenden"));
    QVERIFY(QFile::exists(daten_->filePath(QStringLiteral("staysafeaward.adi"))));
}

// An award defined in the data directory is offered on the start page; when
// chosen, the summary, the export caption and the entry check follow it.
void TestHauptwin::userDefinedAwardIsOffered() {
    QVERIFY(QDir(daten_->path()).mkdir(QStringLiteral("awards")));
    // An award definition placed in the data directory's awards folder; it is read when the window
    // is built.
    test::writeAll(daten_->filePath(QStringLiteral("awards/lt26.json")),
                   R"({ "name": "Leuchttürme 2026", "shortName": "lt26",
                        "period": { "first": "2026-05-01", "last": "2026-05-31" },
                        "stations": { "calls": ["DL0LT"], "goal": 1 }, "results": { "adif": "lt26.adi" } })");
    test::writeAll(daten_->filePath(QStringLiteral("logbuch.csv")),
                   QByteArray("DL0LT;02.05.2026;12:00;CW;7.010;DL;599;;;;;;;Y\r\n"));
    win_ = erzeugeHauptfenster();
    win_->setTerminate([] {});
    win_->resize(1024, 768);
    win_->show();
    QTRY_VERIFY(win_->content() != nullptr);
    Thaupt2win& c = inhalt();
    // The definition yields exactly one extra radio button, captioned with its name.
    QCOMPARE(win_->menuPanel()->eigeneAwards.size(), 1);
    QRadioButton* eigen = win_->menuPanel()->eigeneAwards.first();
    QCOMPARE(eigen->text(), QStringLiteral("Leuchttürme 2026"));
    QVERIFY(test::ausgewertet(c));
    // Before it is chosen, the summary still follows the StayHome award.
    QCOMPARE(c.eingabe()->lZFStayhome->text(),
             QStringLiteral("Award-Zusammenfassung: 1/100 DXCC, 0/5 Calls"));

    QTest::mouseClick(eigen, Qt::LeftButton);
    QVERIFY(test::ausgewertet(c));
    // Once chosen, the single DL0LT QSO meets the definition's goal of 1 call, and its result file
    // lt26.adi is written.
    QCOMPARE(c.eingabe()->lZFStayhome->text(), QStringLiteral("Award-Zusammenfassung: 1/1 Calls"));
    QCOMPARE(c.exportScreen()->lTextdateiExport->text(), QStringLiteral("ADI-Datei versenden"));
    QVERIFY(QFile::exists(daten_->filePath(QStringLiteral("lt26.adi"))));
    QCOMPARE(c.eigenerAward()->kurzname, QStringLiteral("lt26"));
    // The award input for the entry check carries the chosen award as well.
    QCOMPARE(c.awardEingabe(false).eigenerAward->kurzname, QStringLiteral("lt26"));

    QTest::mouseClick(win_->menuPanel()->rstayhome_h, Qt::LeftButton);
    // Choosing a built-in award clears the user-defined one.
    QVERIFY(!c.eigenerAward());
}

void TestHauptwin::screenshots() {
    const QString ordner = qEnvironmentVariable("CORVINA_SCREENSHOT_DIR");
    // Screenshots are taken only when the environment variable names an output folder.
    if (ordner.isEmpty()) {
        QSKIP("CORVINA_SCREENSHOT_DIR names no folder");
    }
    starte(QSize(1024, 768));
    Thaupt2win& c = inhalt();
    // Waits 300 ms so pending layout and painting finish, then saves the window's image as
    // name.png in that folder.
    auto bild = [&](const QString& name) {
        QTest::qWait(300);
        QVERIFY(win_->grab().save(QDir(ordner).filePath(name + QStringLiteral(".png"))));
    };
    c.eingabe()->eCall->setText(QStringLiteral("DL1ABC"));
    bild(QStringLiteral("entry_1024x768"));
    klickeMenue(2);
    bild(QStringLiteral("list_1024x768"));
    klickeMenue(TMenuPanel::RowExport);
    bild(QStringLiteral("export_1024x768"));
    klickeMenue(TMenuPanel::RowImport);
    bild(QStringLiteral("import_1024x768"));
    klickeMenue(TMenuPanel::RowEigeneAngaben);
    bild(QStringLiteral("owndata_1024x768"));
    klickeMenue(TMenuPanel::RowHilfe);
    bild(QStringLiteral("infos_1024x768"));
    // Tag 6 opens the help page, saved as "help".
    c.InfoAktion(6);
    bild(QStringLiteral("help_1024x768"));
    klickeMenue(1);
    comboedit(c, QStringLiteral("comboeditFreq"))->Btn()->click();
    bild(QStringLiteral("selection_1024x768"));
    // Closes the popup before the resize, so the next picture shows the plain entry screen.
    zurueckTaste();
    win_->resize(500, 800);
    bild(QStringLiteral("entry_500x800"));
    win_->toolbar()->MasterButton->click();
    bild(QStringLiteral("drawer_500x800"));
    klickeMenue(2);
    bild(QStringLiteral("list_500x800"));
    win_->resize(1400, 900);
    klickeMenue(1);
    bild(QStringLiteral("entry_1400x900"));

    // Every screen at the three sizes of a desktop, a landscape and a portrait
    // tablet, each built while the window has that size.
    test::writeAll(daten_->filePath(QStringLiteral("logbuch.csv")),
                   QByteArray("DL1ABC;15.04.2020;12:00;SSB;14.200;DL;59;;;;;;;Y\r\n"
                              "OH2STAYHOME;16.04.2020;13:00;CW;7.010;OH;599;;;;;;;Y\r\n"));
    // Each size gets a new window from starte, which replaces the previous one, so every screen is
    // built at that size.
    for (const QSize groesse : {QSize(1280, 800), QSize(800, 480), QSize(480, 800)}) {
        starte(groesse);
        Thaupt2win& neu = inhalt();
        const QString endung = QStringLiteral("_%1x%2").arg(groesse.width()).arg(groesse.height());
        bild(QStringLiteral("entry") + endung);
        neu.StartQSOListe();
        // Waits until the list has loaded both log rows.
        QTRY_COMPARE(neu.liste()->modell()->rowCount(), 2);
        bild(QStringLiteral("list") + endung);
        // A row has to be selected before the view can show a QSO.
        neu.liste()->waehleZeile(0);
        neu.ShowQSOAnsicht();
        bild(QStringLiteral("view") + endung);
        neu.ShowAwardStand();
        bild(QStringLiteral("awardstand") + endung);
        neu.StartExport();
        bild(QStringLiteral("export") + endung);
        neu.StartImport();
        bild(QStringLiteral("import") + endung);
        neu.ShowEigDaten();
        bild(QStringLiteral("owndata") + endung);
        neu.ShowInfos();
        bild(QStringLiteral("infos") + endung);
        // Each info tag is paired with its file name; the info list is reopened before each page,
        // so every page is opened from the list.
        for (const auto& [tag, name] : {std::pair{6, "help"}, std::pair{7, "contact"}, std::pair{9, "share"},
                                        std::pair{10, "privacy"}, std::pair{11, "imprint"}}) {
            neu.ShowInfos();
            neu.InfoAktion(tag);
            bild(QString::fromLatin1(name) + endung);
        }
    }
}

// QTEST_MAIN creates the application object and runs every private slot as a test, with init
// before and cleanup after each one.
QTEST_MAIN(TestHauptwin)
#include "test_hauptwin.moc"
