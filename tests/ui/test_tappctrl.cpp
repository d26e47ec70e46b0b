// SPDX-License-Identifier: GPL-3.0-or-later
#include "contentwindow.h"
#include "recordingdialogs.h"
#include "tappctrl.h"
#include "tdrawer.h"
#include "thauptwin.h"
#include "tmenupanel.h"
#include "tomessages.h"
#include "tscreenss.h"
#include "ttoptoolbar.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace corvina;

namespace {

// A content window that records what the main window asks of it.
class FakeContent : public ContentWindow {
public:
    // The area is created without a parent; mainWindowDispatches later expects it to be reparented
    // into the main window's content host, which then holds it.
    FakeContent() : area(new QWidget) {}
    QWidget* contentArea() override { return area; }
    void HideAll() override { calls << QStringLiteral("HideAll"); }
    // Logs whether bez was true or false, hands backCaption back through sbez and returns
    // backAnswer, so a test can make the content refuse the back step and watch what the main
    // window does next.
    bool VKBack(bool bez, QString& sbez) override {
        calls << (bez ? QStringLiteral("VKBack(true)") : QStringLiteral("VKBack(false)"));
        sbez = backCaption;
        return backAnswer;
    }
    void ToolBtn1click() override { calls << QStringLiteral("ToolBtn1"); }
    void ToolBtn2click() override { calls << QStringLiteral("ToolBtn2"); }
    void StartQSOEingabe() override { calls << QStringLiteral("StartQSOEingabe"); }
    void StartQSOListe() override { calls << QStringLiteral("StartQSOListe"); }
    void StartExport() override { calls << QStringLiteral("StartExport"); }
    void StartImport() override { calls << QStringLiteral("StartImport"); }
    void ShowEigDaten() override { calls << QStringLiteral("ShowEigDaten"); }
    void ShowInfos() override { calls << QStringLiteral("ShowInfos"); }
    void ShowAwardStand() override { calls << QStringLiteral("ShowAwardStand"); }
    void LeereQSOEingabe() override { calls << QStringLiteral("LeereQSOEingabe"); }
    // The flag goes into the logged name so the order check can tell the single evaluation after
    // start-up (false) from one over everything.
    void AktualisiereStayhome(bool alle) override {
        calls << (alle ? QStringLiteral("Aktualisiere(true)") : QStringLiteral("Aktualisiere(false)"));
    }
    void DoFormClose() override { calls << QStringLiteral("DoFormClose"); }

    // Kept after contentArea() hands the widget out, so tests can check where it ended up.
    QWidget* area;
    // Each override appends one entry in call order; tests compare whole lists and clear them
    // between phases.
    QStringList calls;
    // By default the content accepts a back step and reports an empty caption.
    bool backAnswer = true;
    QString backCaption;
};

} // namespace

// The navigation helpers: opening and closing screens with their back
// caption, the wait overlay, the back bars and headings; and the main window
// against a recording content window.
class TestTAppCtrl : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void openShowsBackCaption_data();
    void openShowsBackCaption();
    void closeSlidesOutThenAsksCaption();
    void reopenDuringSlideStaysOpen();
    void waitOverlayCoversTheWork();
    void backBarsAndHeadings();
    void toolbarLaysOutButtons();
    void mainWindowDispatches();
    void backWithNothingOpenAsksToClose();
    void closeWithoutContent();
    void closeAskedOnceWhileQuestionOpen();

private:
    std::unique_ptr<TAppCtrl> ctrl_;
    std::unique_ptr<TScreenSS> screen_;
    std::unique_ptr<ToMessages> messages_;
    // Points into the dialogs object held by messages_; only valid between init and the reset of
    // messages_ in cleanup.
    test::RecordingDialogs* dialogs_ = nullptr;
};

// Runs before every test function, so each one gets a fresh controller, screen and message sink;
// the fixed 1920x1080 display keeps layouts independent of the machine running the tests.
void TestTAppCtrl::init() {
    ctrl_ = std::make_unique<TAppCtrl>();
    screen_ = std::make_unique<TScreenSS>();
    screen_->setDisplaySizeOverride(QSize(1920, 1080));
    auto dialogs = std::make_unique<test::RecordingDialogs>();
    // Default answer No, so a close question nobody expects leaves the window open.
    dialogs->questionAnswer = mrNo;
    // The raw pointer is taken before the move, because afterwards the local unique_ptr is empty.
    dialogs_ = dialogs.get();
    messages_ = std::make_unique<ToMessages>(std::move(dialogs));
}

void TestTAppCtrl::cleanup() {
    // messages_ goes first because dialogs_ points into it; the other two follow in reverse order
    // of creation.
    messages_.reset();
    screen_.reset();
    ctrl_.reset();
}

// The back caption should appear on the button in a phone-sized or upright window but not in a
// wide landscape one, and the closing caption never appears even on a phone; the button text and
// the remembered caption are set in every row.
void TestTAppCtrl::openShowsBackCaption_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("shown");
    QTest::newRow("phone") << QSize(500, 800) << u"zur\u00fcck"_qs << true;
    QTest::newRow("upright") << QSize(700, 900) << u"fertig"_qs << true;
    QTest::newRow("wide landscape") << QSize(1200, 800) << u"zur\u00fcck"_qs << false;
    QTest::newRow("closing caption") << QSize(500, 800) << u"App beenden"_qs << false;
}

void TestTAppCtrl::openShowsBackCaption() {
    QFETCH(QSize, window);
    QFETCH(QString, caption);
    QFETCH(bool, shown);
    QWidget fenster;
    fenster.resize(window);
    auto* bar = new TTopToolBar(&fenster);
    bar->BtnZurueck->hide();
    auto* bereich = new QWidget(&fenster);
    // The area sits below a 48 px bar; for the phone row it is 500x752, which l must fill once
    // opened.
    bereich->setGeometry(0, 48, window.width(), window.height() - 48);
    auto* l = new QWidget(bereich);
    l->hide();
    int gefragt = 0;
    // The callback counts its calls and gives a caption only when bez is true; exactly one call is
    // expected, and its caption must reach the bar.
    ctrl_->OpenMaxLayout(l, bar, QString(), true, [&](bool bez, QString& sbez) {
        ++gefragt;
        if (!bez) {
            return false;
        }
        sbez = caption;
        return true;
    });
    QVERIFY(!l->isHidden());
    QCOMPARE(l->geometry(), bereich->rect());
    QCOMPARE(gefragt, 1);
    QCOMPARE(bar->backButtonShown(), shown);
    QCOMPARE(bar->BtnZurueck->text(), caption);
    QCOMPARE(bar->rememberedBackCaption(), caption);

    // An empty caption changes nothing.
    ctrl_->VKBackAnzeigen(bar, QString());
    QCOMPARE(bar->BtnZurueck->text(), caption);
}

void TestTAppCtrl::closeSlidesOutThenAsksCaption() {
    QWidget fenster;
    fenster.resize(500, 800);
    auto* bar = new TTopToolBar(&fenster);
    auto* bereich = new QWidget(&fenster);
    bereich->setGeometry(0, 48, 500, 752);
    auto* unten = new QWidget(bereich);
    auto* oben = new QWidget(bereich);
    // Both children fill bereich, and oben, created later, lies on top of unten.
    TAppCtrl::fillParent(unten);
    TAppCtrl::fillParent(oben);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    bool obenOffen = true;
    // The caption depends on the moment of asking: "zurück" only once oben is hidden, "fertig"
    // while it still shows. obenOffen keeps the state at the last call, so the test proves the
    // question came after the slide ended.
    auto back = [&](bool bez, QString& sbez) {
        if (!bez) {
            return false;
        }
        sbez = oben->isHidden() ? QStringLiteral("zur\u00fcck") : QStringLiteral("fertig");
        obenOffen = !oben->isHidden();
        return true;
    };
    ctrl_->CloseMaxLayout(oben, bar, true, back);
    // The slide is asynchronous: right after the call the layout is still marked as sliding.
    QVERIFY(ctrl_->isSliding(oben));
    // QTRY_ keeps the event loop running; x growing above 0 shows the layout moves out to the
    // right.
    QTRY_VERIFY(oben->x() > 0);
    QTRY_VERIFY(oben->isHidden());
    QVERIFY(!ctrl_->isSliding(oben));
    // Once hidden, the layout gets its full geometry back, so a later open starts from the whole
    // area.
    QCOMPARE(oben->geometry(), bereich->rect());
    QVERIFY(!obenOffen);
    QCOMPARE(bar->BtnZurueck->text(), QStringLiteral("zur\u00fcck"));
    // The controller also keeps the last caption and its toolbar in VKBackBez and VKBackToolbar.
    QCOMPARE(ctrl_->VKBackBez, QStringLiteral("zur\u00fcck"));
    QVERIFY(ctrl_->VKBackToolbar == bar);

    // Without the slide the layout goes at once.
    ctrl_->CloseMaxLayout(unten, bar, false, back);
    QVERIFY(unten->isHidden());
}

// Opening 50 ms into a closing slide must win: 400 ms later the layout is expected to be visible
// and back at the origin.
void TestTAppCtrl::reopenDuringSlideStaysOpen() {
    QWidget fenster;
    fenster.resize(500, 800);
    auto* bar = new TTopToolBar(&fenster);
    auto* l = new QWidget(&fenster);
    TAppCtrl::fillParent(l);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    // An empty callback is allowed; then there is no caption to ask for.
    ctrl_->CloseMaxLayout(l, bar, true, {});
    QTest::qWait(50);
    ctrl_->OpenMaxLayout(l, bar, QString(), true, {});
    QTest::qWait(400);
    QVERIFY(!l->isHidden());
    QCOMPARE(l->pos(), QPoint(0, 0));
}

void TestTAppCtrl::waitOverlayCoversTheWork() {
    QWidget liste;
    liste.resize(480, 600);
    // A timer owned by the list; by the time the work returns it is expected to be deleted, which
    // timerWeg shows by turning null.
    auto* alterTimer = new QTimer(&liste);
    QPointer<QTimer> timerWeg(alterTimer);
    bool lief = false;
    // The work runs inside this call with a null sender, while an overlay named
    // corvinaWarteOverlay covers the whole widget with the given text and a running indicator.
    ctrl_->StartMitAniIndikator(
        &liste,
        [&](QObject* sender) {
            QVERIFY(sender == nullptr);
            auto* overlay = liste.findChild<QWidget*>(QStringLiteral("corvinaWarteOverlay"));
            QVERIFY(overlay != nullptr);
            QVERIFY(!overlay->isHidden());
            QCOMPARE(overlay->geometry(), liste.rect());
            auto* text = overlay->findChild<QLabel*>(QStringLiteral("lWarten"));
            QVERIFY(text != nullptr);
            QCOMPARE(text->text(), QStringLiteral("Init.Logbuchliste"));
            auto* indikator = overlay->findChild<TAniIndikator*>();
            QVERIFY(indikator != nullptr && indikator->running());
            lief = true;
            // Switching the indicator off from inside the work must remove the overlay and the
            // indicator entirely, which is checked after the call returns.
            ctrl_->LayoutDisableAniIndikator(&liste);
        },
        QStringLiteral("Init.Logbuchliste"));
    QVERIFY(lief);
    QVERIFY(timerWeg.isNull());
    QVERIFY(liste.findChild<QWidget*>(QStringLiteral("corvinaWarteOverlay")) == nullptr);
    QVERIFY(liste.findChild<TAniIndikator*>() == nullptr);
}

void TestTAppCtrl::backBarsAndHeadings() {
    QWidget bar;
    auto* titel = new QLabel(QStringLiteral("QSO-Liste"), &bar);
    auto* escape = new QToolButton(&bar);
    escape->setProperty(kStyleProperty, QStringLiteral("escape"));
    // Style 0 is expected to give a 48 px high bar with a dark background, a white title that
    // doesn't wrap, and escape buttons squared to 48x48.
    ctrl_->LayoutPanelZurueck(&bar, 0);
    QCOMPARE(bar.height(), 48);
    QCOMPARE(bar.palette().color(QPalette::Window), QColor(0xFF3D3C3Cu));
    QCOMPARE(titel->palette().color(QPalette::WindowText), QColor(Qt::white));
    QVERIFY(!titel->wordWrap());
    QCOMPARE(escape->size(), QSize(48, 48));
    QWidget box;
    new QLabel(QStringLiteral("zuletzt eingegebene Modi"), &box);
    // Style 1 uses a different background, style 2 only sets the corvinaBarBottom property, and
    // style 3 gets the same background as style 0.
    ctrl_->LayoutPanelZurueck(&box, 1);
    QCOMPARE(box.palette().color(QPalette::Window), QColor(0xFF19A3FFu));
    QWidget bottom;
    ctrl_->LayoutPanelZurueck(&bottom, 2);
    QVERIFY(bottom.property("corvinaBarBottom").toBool());
    QWidget drei;
    ctrl_->LayoutPanelZurueck(&drei, 3);
    QCOMPARE(drei.palette().color(QPalette::Window), QColor(0xFF3D3C3Cu));

    QWidget seite;
    // The casts assume the helper builds QLabels.
    auto* heading = static_cast<QLabel*>(TAppCtrl::makeHeadingLabel(QStringLiteral("Postanschrift"), &seite));
    auto* anders = static_cast<QLabel*>(TAppCtrl::makeHeadingLabel(QStringLiteral("anders"), &seite));
    // anders has its own text colour; LayoutHilfe must leave it alone while it restyles the plain
    // heading's colour, weight and margins.
    QPalette pal = anders->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    anders->setPalette(pal);
    ctrl_->LayoutHilfe(&seite);
    QCOMPARE(heading->palette().color(QPalette::WindowText), QColor(0xFF056AADu));
    QVERIFY(!heading->font().bold());
    QCOMPARE(heading->contentsMargins().top(), 30);
    QCOMPARE(heading->contentsMargins().bottom(), 20);
    QCOMPARE(anders->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(TAppCtrl::GetAppVersion(), QStringLiteral("2.0.0.0"));
}

void TestTAppCtrl::toolbarLaysOutButtons() {
    TTopToolBar bar;
    bar.MasterButton->hide();
    bar.BtnZurueck->hide();
    bar.resize(650, 48);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // At 650 px wide, the long first caption is expected to be replaced by its short form.
    bar.ToolBtns(QStringLiteral("Eingabefelder leeren"), QStringLiteral("Speichern [F12]"));
    QCOMPARE(bar.ToolBtn1->text(), QStringLiteral("Leeren"));
    // Two narrow buttons of 125 px (wide enough for "Speichern [F12]") and the gap.
    QCOMPARE(bar.innerBoxGeometry().width(), 270);
    QCOMPARE(bar.ToolBtn2->x() - (bar.ToolBtn1->x() + bar.ToolBtn1->width()), 20);
    const QRect area = bar.buttonArea->geometry();
    // The box is centred in the button area: x = (area width − 270) / 2.
    QCOMPARE(bar.innerBoxGeometry().x(), (area.width() - 270) / 2);
    // At 900 px the full text fits and the box grows to 420, that is two 200 px buttons and the 20
    // px gap.
    bar.resize(900, 48);
    QCOMPARE(bar.ToolBtn1->text(), QStringLiteral("Eingabefelder leeren"));
    QCOMPARE(bar.innerBoxGeometry().width(), 420);
    // An empty first text hides button 1, leaving a box of one 200 px button; two empty texts hide
    // both.
    bar.ToolBtns(QString(), QStringLiteral("Exportdatei erstellen"));
    QVERIFY(bar.ToolBtn1->isHidden());
    QCOMPARE(bar.innerBoxGeometry().width(), 200);
    bar.ToolBtns(QString(), QString());
    QVERIFY(bar.ToolBtn1->isHidden() && bar.ToolBtn2->isHidden());
}

void TestTAppCtrl::mainWindowDispatches() {
    Thauptwin win(*messages_, *screen_);
    FakeContent* fake = nullptr;
    // The window calls the factory and keeps the unique_ptr; the captured raw pointer lets the
    // test read the logged calls.
    win.setContentFactory([&fake](Thauptwin&) -> std::unique_ptr<ContentWindow> {
        auto c = std::make_unique<FakeContent>();
        fake = c.get();
        return c;
    });
    win.resize(1024, 768);
    win.show();
    // The content is created after showing, not during show(), hence the polling wait.
    QTRY_VERIFY(fake != nullptr);
    // The entry screen is shown first; the award is evaluated once after it.
    QCOMPARE(fake->calls, (QStringList{u"HideAll"_qs, u"StartQSOEingabe"_qs, u"Aktualisiere(false)"_qs}));
    QVERIFY(fake->area->parentWidget() == win.contentHost());
    QCOMPARE(fake->area->geometry(), win.contentHost()->rect());
    fake->calls.clear();

    QListWidget* menu = win.menuPanel()->menueListe();
    // Every menu row is clicked from top to bottom; the list below is the order of content calls
    // those clicks must produce.
    for (int row = 0; row < menu->count(); ++row) {
        // Rows of a finger's height do not all fit at this size.
        menu->scrollToItem(menu->item(row));
        QTest::mouseClick(menu->viewport(), Qt::LeftButton, {},
                          menu->visualItemRect(menu->item(row)).center());
    }
    QCOMPARE(fake->calls, (QStringList{u"StartQSOEingabe"_qs, u"StartQSOListe"_qs, u"ShowAwardStand"_qs,
                                       u"StartExport"_qs, u"StartImport"_qs, u"StartQSOEingabe"_qs,
                                       u"LeereQSOEingabe"_qs, u"ShowEigDaten"_qs, u"ShowInfos"_qs}));
    fake->calls.clear();

    // F12 should reach button 2, a click on button 1 its handler, and a released Back key VKBack
    // with bez false.
    QTest::keyClick(&win, Qt::Key_F12);
    win.toolbar()->ToolBtns(QStringLiteral("a"), QStringLiteral("b"));
    win.toolbar()->ToolBtn1->click();
    QTest::keyRelease(&win, Qt::Key_Back);
    QCOMPARE(fake->calls, (QStringList{u"ToolBtn2"_qs, u"ToolBtn1"_qs, u"VKBack(false)"_qs}));
    // At 1024 px wide the drawer is expected to slide over the content, not push it aside.
    QVERIFY(win.drawer()->slidesOverContent);
    QVERIFY(dialogs_->texts().isEmpty());
}

void TestTAppCtrl::backWithNothingOpenAsksToClose() {
    Thauptwin win(*messages_, *screen_);
    FakeContent* fake = nullptr;
    win.setContentFactory([&fake](Thauptwin&) -> std::unique_ptr<ContentWindow> {
        auto c = std::make_unique<FakeContent>();
        fake = c.get();
        return c;
    });
    int beendet = 0;
    win.setTerminate([&beendet] { ++beendet; });
    win.resize(500, 800);
    win.show();
    QTRY_VERIFY(fake != nullptr);
    // From here the content refuses the back step and offers the caption "x".
    fake->backAnswer = false;
    fake->backCaption = QStringLiteral("x");
    QString sbez;
    // With bez true the window still answers true but passes on no caption and asks nothing.
    QVERIFY(win.VKBack(true, sbez));
    QVERIFY(sbez.isEmpty());
    QVERIFY(dialogs_->texts().isEmpty());

    dialogs_->questionAnswer = mrNo;
    // With bez false and the content refusing, the window asks whether to close; No keeps it
    // visible and DoFormClose is not called.
    QVERIFY(win.VKBack(false, sbez));
    QCOMPARE(dialogs_->texts(), QStringList{u"Corvina\r\n\r\nApp beenden?"_qs});
    QVERIFY(win.isVisible());
    QVERIFY(!fake->calls.contains(u"DoFormClose"_qs));

    // Yes leads to a second question, after which the window hides, the terminate callback runs
    // once and the content gets DoFormClose once.
    dialogs_->questionAnswer = mrYes;
    QVERIFY(win.VKBack(false, sbez));
    QCOMPARE(dialogs_->shown.size(), 2);
    QVERIFY(!win.isVisible());
    QCOMPARE(beendet, 1);
    QCOMPARE(fake->calls.count(u"DoFormClose"_qs), 1);
}

void TestTAppCtrl::closeWithoutContent() {
    // Closed before the content window came up: nothing to save, still asked.
    Thauptwin win(*messages_, *screen_);
    // Terminating is replaced by a no-op.
    win.setTerminate([] {});
    dialogs_->questionAnswer = mrYes;
    win.show();
    // The Yes comes back at once, so close() succeeds after one question.
    QVERIFY(win.close());
    QCOMPARE(dialogs_->shown.size(), 1);
}

void TestTAppCtrl::closeAskedOnceWhileQuestionOpen() {
    Thauptwin win(*messages_, *screen_);
    int beendet = 0;
    win.setTerminate([&beendet] { ++beendet; });
    win.show();
    // AllLater holds each question until answer() is called, so close() can't wait for the reply.
    dialogs_->timing = test::RecordingDialogs::Timing::AllLater;
    // Both close requests are refused while the question is open, and the second one doesn't raise
    // another.
    QVERIFY(!win.close());
    QVERIFY(!win.close());
    QCOMPARE(dialogs_->shown.size(), 1);
    // No keeps the window; the next close asks again, making two questions in all.
    dialogs_->answer(mrNo);
    QVERIFY(win.isVisible());
    QVERIFY(!win.close());
    QCOMPARE(dialogs_->shown.size(), 2);
    dialogs_->answer(mrYes); // the answer arrives after the close request was refused
    QVERIFY(!win.isVisible());
    // Once the late Yes is handled, closeantwort is set, the window hides itself and terminate
    // runs exactly once.
    QVERIFY(win.closeantwort);
    QCOMPARE(beendet, 1);
}

// QTEST_MAIN supplies main(), which builds the application and runs every private slot in turn
// with init and cleanup around each.
QTEST_MAIN(TestTAppCtrl)
#include "test_tappctrl.moc"
