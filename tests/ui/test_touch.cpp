// SPDX-License-Identifier: GPL-3.0-or-later
#include "corvinastart.h"
#include "globalservices.h"
#include "infoscreen.h"
#include "printshell.h"
#include "qsoeingabescreen.h"
#include "qsolistescreen.h"
#include "recordingdialogs.h"
#include "services.h"
#include "tdrawer.h"
#include "textfile.h"
#include "thaupt2win.h"
#include "thauptwin.h"
#include "tmenupanel.h"
#include "ttoptoolbar.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace corvina;

// Registered so that data rows can carry the step that opens each screen.
Q_DECLARE_METATYPE(std::function<void(corvina::Thauptwin&)>)

namespace {

// About 7 mm on a phone or tablet: the smallest thing a finger hits reliably.
constexpr int kFinger = 40;

using Oeffner = std::function<void(Thauptwin&)>;

// static_cast does no check, so call this only while the main window's content is a Thaupt2win,
// which starte waits for.
Thaupt2win& inhalt(Thauptwin& w) {
    return *static_cast<Thaupt2win*>(w.content());
}

// Emits itemClicked directly, as if the row had been tapped, without hit testing or scrolling. row
// is one of the TMenuPanel row constants.
void menue(Thauptwin& w, int row) {
    QListWidget* menu = w.menuPanel()->menueListe();
    Q_EMIT menu->itemClicked(menu->item(row));
}

// What a finger must be able to hit on the screen shown now, each with the
// rectangle it offers. Rows of lists count one by one; the menu rows too.
QList<std::pair<QString, QRect>> ziele(QWidget* fenster) {
    QList<std::pair<QString, QRect>> gefunden;
    auto name = [](const QWidget* w) -> QString {
        return QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
    };
    // findChildren searches at every depth, so nested controls count. Hidden or disabled widgets
    // are skipped, because no finger can hit them.
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled()) {
            continue;
        }
        // Buttons of every kind and combo boxes count as controls.
        const bool zeigbar =
            qobject_cast<QAbstractButton*>(w) != nullptr || qobject_cast<QComboBox*>(w) != nullptr;
        // A label that acts on a click, such as a column's name, is a control too.
        const bool klickLabel =
            qobject_cast<QLabel*>(w) != nullptr && w->cursor().shape() == Qt::PointingHandCursor;
        if (zeigbar || klickLabel) {
            // rect() is the widget's own size, which is all the finger-size check needs.
            gefunden.append({name(w), w->rect()});
        }
        if (auto* liste = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < liste->count(); ++i) {
                // Only rows that are shown and selectable count. visualItemRect gives each row's
                // rectangle inside the list's viewport.
                if (!liste->item(i)->isHidden() && (liste->item(i)->flags() & Qt::ItemIsSelectable)) {
                    gefunden.append(
                        {name(w) + u" row " + liste->item(i)->text(), liste->visualItemRect(liste->item(i))});
                }
            }
        }
    }
    return gefunden;
}

// Drags the contents of `area` upward by a finger's swipe with the left button held.
void wischeHoch(QAbstractScrollArea* area) {
    // Mouse events go to the viewport, because that is the widget inside a scroll area that
    // receives them.
    QWidget* flaeche = area->viewport();
    // The drag starts 20 px above the bottom edge, at the horizontal centre.
    const QPoint start(flaeche->width() / 2, flaeche->height() - 20);
    QTest::mousePress(flaeche, Qt::LeftButton, {}, start, 20);
    // Twelve steps of 20 px move 240 px in all. The 15 ms pauses let a scroller see a moving drag
    // rather than one jump.
    for (int schritt = 1; schritt <= 12; ++schritt) {
        QTest::mouseMove(flaeche, start - QPoint(0, schritt * 20), 20);
        QTest::qWait(15);
    }
    // The button is released where the last move ended, 240 px above the start.
    QTest::mouseRelease(flaeche, Qt::LeftButton, {}, start - QPoint(0, 240), 20);
}

} // namespace

// Touch layouts: every control a finger must hit is big enough, and every
// list and scroll area follows a dragging finger.
class TestTouch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void controlsFitAFinger_data();
    void controlsFitAFinger();
    void dragScrollsMenuAndList_data();
    void dragScrollsMenuAndList();
    void mouseDragInFieldsSelectsText_data();
    void mouseDragInFieldsSelectsText();

private:
    void starte(QSize groesse);

    std::unique_ptr<QTemporaryDir> daten_;
    QString altesVerzeichnis_;
    std::unique_ptr<CorvinaServices> services_;
    std::unique_ptr<Thauptwin> win_;
};

// Each test gets a fresh temporary folder holding a 200-line log, so the list is longer than any
// of the tested screens.
void TestTouch::init() {
    daten_ = std::make_unique<QTemporaryDir>();
    QVERIFY(daten_->isValid());
    QStringList zeilen;
    for (int i = 0; i < 200; ++i) {
        zeilen.append(QStringLiteral("DL%1ABC;01.05.2020;12:00;CW;7,010;DL;599;;;;;;;Y").arg(i));
    }
    QVERIFY(TextFile::write(QDir(daten_->path()).filePath(QStringLiteral("logbuch.csv")), zeilen,
                            TextEncoding::Windows1252));
    altesVerzeichnis_ = QDir::currentPath();
    // The working folder becomes the temporary folder that holds logbuch.csv; cleanup puts the old
    // one back.
    QDir::setCurrent(daten_->path());
    services_ = std::make_unique<CorvinaServices>();
    // Dialogs are recorded, not shown, so no message box can block the tests.
    services_->messages.setDialogService(std::make_unique<test::RecordingDialogs>());
}

// Teardown runs in reverse order of setup: window, services, working folder, and last the
// temporary folder.
void TestTouch::cleanup() {
    win_.reset();
    services_.reset();
    QDir::setCurrent(altesVerzeichnis_);
    daten_.reset();
}

void TestTouch::starte(QSize groesse) {
    // On a phone or tablet the window is the whole display.
    services_->screen.setDisplaySizeOverride(groesse);
    win_ = erzeugeHauptfenster();
    // An empty terminate action, so whatever the window does to end itself runs nothing here.
    win_->setTerminate([] {});
    win_->resize(groesse);
    win_->show();
    QVERIFY(QTest::qWaitForWindowExposed(win_.get()));
    // The content appears after the window is shown, so this waits for it before any screen is
    // opened.
    QTRY_VERIFY(win_->content() != nullptr);
}

void TestTouch::controlsFitAFinger_data() {
    QTest::addColumn<QSize>("groesse");
    QTest::addColumn<Oeffner>("oeffne");
    const QList<std::pair<const char*, Oeffner>> screens{
        {"entry, QSO data", [](Thauptwin&) {}},
        {"entry, other station", [](Thauptwin& w) { inhalt(w).eingabe()->ZeigeSeiteGegenstation(); }},
        {"entry, remark", [](Thauptwin& w) { inhalt(w).eingabe()->ZeigeSeiteBemerkungen(); }},
        {"menu", [](Thauptwin& w) { w.toolbar()->MasterButton->click(); }},
        {"list", [](Thauptwin& w) { menue(w, TMenuPanel::RowQSOListe); }},
        {"award", [](Thauptwin& w) { menue(w, TMenuPanel::RowAwardStand); }},
        {"export", [](Thauptwin& w) { menue(w, TMenuPanel::RowExport); }},
        {"import", [](Thauptwin& w) { menue(w, TMenuPanel::RowImport); }},
        {"own data", [](Thauptwin& w) { menue(w, TMenuPanel::RowEigeneAngaben); }},
        {"infos", [](Thauptwin& w) { menue(w, TMenuPanel::RowHilfe); }},
        {"help page",
         [](Thauptwin& w) {
             menue(w, TMenuPanel::RowHilfe);
             inhalt(w).InfoAktion(6);
         }},
    };
    // Eleven screens in landscape and in portrait give 22 rows.
    for (const QSize groesse : {QSize(800, 480), QSize(480, 800)}) {
        for (const auto& [name, oeffne] : screens) {
            QTest::addRow("%s, %dx%d", name, groesse.width(), groesse.height()) << groesse << oeffne;
        }
    }
}

void TestTouch::controlsFitAFinger() {
    QFETCH(QSize, groesse);
    QFETCH(Oeffner, oeffne);
    starte(groesse);
    oeffne(*win_);
    // A short pause so the layouts settle before anything is measured.
    QTest::qWait(50);
    QStringList zuKlein;
    for (const auto& [name, r] : ziele(win_.get())) {
        // Width and height must both reach 40. A button of 120x32 fails and is reported with its
        // class, object name and "120x32".
        if (r.width() < kFinger || r.height() < kFinger) {
            zuKlein.append(name + QStringLiteral(" %1x%2").arg(r.width()).arg(r.height()));
        }
    }
    // Every control that is too small goes into one failure message, not just the first.
    QVERIFY2(zuKlein.isEmpty(), qPrintable(zuKlein.join(QStringLiteral(", "))));
}

void TestTouch::dragScrollsMenuAndList_data() {
    QTest::addColumn<QSize>("groesse");
    QTest::addColumn<bool>("menu");
    for (const QSize groesse : {QSize(800, 480), QSize(480, 800)}) {
        QTest::addRow("menu, %dx%d", groesse.width(), groesse.height()) << groesse << true;
        QTest::addRow("list, %dx%d", groesse.width(), groesse.height()) << groesse << false;
    }
}

void TestTouch::dragScrollsMenuAndList() {
    QFETCH(QSize, groesse);
    QFETCH(bool, menu);
    starte(groesse);
    QAbstractScrollArea* area = nullptr;
    if (menu) {
        win_->toolbar()->MasterButton->click();
        // The drawer must be open before its list is measured.
        QTRY_VERIFY(win_->drawer()->isOpen());
        area = win_->menuPanel()->menueListe();
    } else {
        menue(*win_, TMenuPanel::RowQSOListe);
        area = inhalt(*win_).liste()->ListViewLogbuch;
    }
    QTest::qWait(300); // the drawer slides in
    QScrollBar* leiste = area->verticalScrollBar();
    if (menu && leiste->maximum() == 0) {
        // The whole menu fits: nothing needs a drag.
        return;
    }
    // With 200 log rows the list always overflows, so its scroll bar must have a range.
    QVERIFY(leiste->maximum() > 0);
    QCOMPARE(leiste->value(), 0);
    wischeHoch(area);
    // QTRY is needed because a kinetic scroller may go on moving after the release.
    QTRY_VERIFY(leiste->value() > 0);
    if (menu) {
        // The last entry can be reached and taken.
        QTRY_VERIFY(area->viewport()->rect().intersects(win_->menuPanel()->menueListe()->visualItemRect(
            win_->menuPanel()->menueListe()->item(TMenuPanel::RowHilfe))));
    } else {
        // A drag only scrolls: the selection stays on the first row.
        QCOMPARE(inhalt(*win_).liste()->ausgewaehlteZeile(), 0);
    }
}

void TestTouch::mouseDragInFieldsSelectsText_data() {
    QTest::addColumn<QSize>("groesse");
    // A desktop-sized 1280x800 is included next to the two touch sizes.
    for (const QSize groesse : {QSize(1280, 800), QSize(800, 480), QSize(480, 800)}) {
        QTest::addRow("%dx%d", groesse.width(), groesse.height()) << groesse;
    }
}

// The entry form scrolls under a finger, but a mouse drag across a field
// still selects its text (to copy a call), and the form stays where it is.
void TestTouch::mouseDragInFieldsSelectsText() {
    QFETCH(QSize, groesse);
    starte(groesse);
    QsoEingabeScreen* eingabe = inhalt(*win_).eingabe();
    QLineEdit* call = eingabe->eCall;
    call->setText(QStringLiteral("DL1ABC/P"));
    call->deselect();
    QScrollBar* leiste = eingabe->ListboxQSOEingabe->verticalScrollBar();
    const int vorher = leiste->value();
    const int mitte = call->height() / 2;
    // The press starts 4 px inside the left edge, and the moves go right in 10 px steps to 4 px
    // before the right edge, covering the whole text.
    QTest::mousePress(call, Qt::LeftButton, {}, QPoint(4, mitte), 20);
    for (int x = 10; x < call->width() - 4; x += 10) {
        QTest::mouseMove(call, QPoint(x, mitte), 10);
    }
    QTest::mouseRelease(call, Qt::LeftButton, {}, QPoint(call->width() - 4, mitte), 20);
    QTRY_VERIFY(call->hasSelectedText());
    QCOMPARE(call->selectedText(), QStringLiteral("DL1ABC/P"));
    // The form's own scroll bar has not moved during the drag.
    QCOMPARE(leiste->value(), vorher);
    // The form's viewport still takes touch events, so finger scrolling stays on while mouse drags
    // select text.
    QVERIFY(eingabe->ListboxQSOEingabe->viewport()->testAttribute(Qt::WA_AcceptTouchEvents));
}

QTEST_MAIN(TestTouch)
#include "test_touch.moc"
