// SPDX-License-Identifier: GPL-3.0-or-later
#include "layoutrules.h"
#include "printshell.h"

#include <QTest>

using namespace corvina;
using namespace corvina::layout;

// Registers the enum with the meta-type system so it can be a QTest data column and be read with
// QFETCH.
Q_DECLARE_METATYPE(corvina::layout::Arrangement)

// The geometry of the windows as plain functions of sizes.
class TestLayoutRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void arrangements_data();
    void arrangements();
    void smallScreen();
    void backButtonCaption();
    void toolbarNarrow();
    void toolbarWide_data();
    void toolbarWide();
    void toolbarOneButton();
    void toolbarCramped();
    void captions_data();
    void captions();
    void entryOneColumn();
    void entryTwoColumns();
    void entryLowArea();
    void entryPagesSideBySide();
    void awardSummary_data();
    void awardSummary();
    void pageStrip();
    void pictures();
    void listHeadings();
    void keyboard_data();
    void keyboard();
};

void TestLayoutRules::arrangements_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<Arrangement>("expected");
    QTest::addColumn<QRect>("toolbar");
    QTest::addColumn<QRect>("content");
    QTest::addColumn<bool>("drawerButton");
    // With the docked menu 250 wide on the left, toolbar and content share the remaining 1024 -
    // 250 = 774; the toolbar is 48 high, so the content is 768 - 48 = 720.
    QTest::newRow("1024x768 landscape") << QSize(1024, 768) << Arrangement::Landscape
                                        << QRect(250, 0, 774, 48) << QRect(250, 48, 774, 720) << false;
    // Without the docked menu both span the full width, and the content is 900 - 48 = 852 high.
    QTest::newRow("700x900 portrait")
        << QSize(700, 900) << Arrangement::Portrait << QRect(0, 0, 700, 48) << QRect(0, 48, 700, 852) << true;
    QTest::newRow("500x800 phone") << QSize(500, 800) << Arrangement::Phone << QRect(0, 0, 500, 48)
                                   << QRect(0, 48, 500, 752) << true;
    // Wider than high, yet a small screen, so it gets the phone arrangement with no docked menu.
    QTest::newRow("1024x600 is small")
        << QSize(1024, 600) << Arrangement::Phone << QRect(0, 0, 1024, 48) << QRect(0, 48, 1024, 552) << true;
    // Equal sides fall to portrait, not landscape.
    QTest::newRow("square counts as portrait")
        << QSize(800, 800) << Arrangement::Portrait << QRect(0, 0, 800, 48) << QRect(0, 48, 800, 752) << true;
}

void TestLayoutRules::arrangements() {
    QFETCH(QSize, window);
    QFETCH(Arrangement, expected);
    QFETCH(QRect, toolbar);
    QFETCH(QRect, content);
    QFETCH(bool, drawerButton);
    const MainGeometry g = mainGeometry(window);
    QCOMPARE(g.arrangement, expected);
    QCOMPARE(g.toolbar, toolbar);
    QCOMPARE(g.content, content);
    QCOMPARE(g.drawerButtonVisible, drawerButton);
    // The menu panel is empty exactly when the arrangement is not landscape.
    QCOMPARE(g.menuPanel.isEmpty(), expected != Arrangement::Landscape);
    if (expected == Arrangement::Landscape) {
        QCOMPARE(g.menuPanel, QRect(0, 0, 250, window.height()));
        QVERIFY(g.greyStripVisible && g.borderLineVisible);
        QCOMPARE(g.headerPictureTopMargin, 30);
        QCOMPARE(g.backButton, MainGeometry::BackButton::Hidden);
    }
    if (expected == Arrangement::Portrait) {
        QCOMPARE(g.backButtonLeftMargin, 40);
        QCOMPARE(g.backButton, MainGeometry::BackButton::ShownIfCaptionRemembered);
    }
    // The header picture needs a main layout 500 high.
    QVERIFY(mainGeometry(QSize(700, 499)).headerPictureVisible == false);
    // These two checks do not use the row data, so each row repeats them; 500 is the first height
    // that shows the picture.
    QVERIFY(mainGeometry(QSize(700, 500)).headerPictureVisible);
}

void TestLayoutRules::smallScreen() {
    QVERIFY(isSmallScreen(QSize(1024, 600)));
    // Either orientation counts, so only the side lengths matter, not which one is the width.
    QVERIFY(isSmallScreen(QSize(600, 1024)));
    QVERIFY(!isSmallScreen(QSize(1024, 768)));
    // 601 on both sides is no longer small.
    QVERIFY(!isSmallScreen(QSize(601, 601)));
}

void TestLayoutRules::backButtonCaption() {
    // On a wide window the caption is hidden, but on a phone-sized one it is shown.
    QVERIFY(!backButtonShownFor(QSize(1200, 800), QStringLiteral("zur\u00fcck")));
    QVERIFY(backButtonShownFor(QSize(500, 800), QStringLiteral("zur\u00fcck")));
    QVERIFY(backButtonShownFor(QSize(700, 900), QStringLiteral("fertig")));
    // 599 high makes even a 1200-wide window small, so this caption is shown.
    QVERIFY(backButtonShownFor(QSize(1200, 599), QStringLiteral("fertig")));
    // This caption is hidden even on a phone.
    QVERIFY(!backButtonShownFor(QSize(500, 800), QStringLiteral("App beenden")));
}

void TestLayoutRules::toolbarNarrow() {
    // A button area 600 wide: a quarter is 150, widened to 20+125+125+20 = 290,
    // and as 290 is less than 1.5 x 290 the margins become 10: 270.
    const ToolbarButtons t = toolbarButtons(650, 600, 0, true, true);
    QVERIFY(!t.wide);
    QCOMPARE(t.buttonWidth, 125);
    QCOMPARE(t.startWidth, 150);
    QCOMPARE(t.widenedWidth, 290);
    QCOMPARE(t.boxWidth, 270);
    QCOMPARE(t.middleMargin, 10);
    // The narrow box keeps the button area's left margin on its right.
    QCOMPARE(toolbarButtons(650, 600, 12, true, true).boxRightMargin, 12);
}

void TestLayoutRules::toolbarWide_data() {
    QTest::addColumn<int>("toolbar");
    QTest::addColumn<int>("area");
    // Each row leaves the toolbar 120 wider than the area, and all of them get the wide style.
    QTest::newRow("700") << 700 << 580;
    QTest::newRow("774 (1024 window)") << 774 << 654;
    QTest::newRow("1670") << 1670 << 1550;
}

void TestLayoutRules::toolbarWide() {
    QFETCH(int, toolbar);
    QFETCH(int, area);
    const ToolbarButtons t = toolbarButtons(toolbar, area, 0, true, true);
    QVERIFY(t.wide);
    QCOMPARE(t.buttonWidth, 200);
    QCOMPARE(t.middleMargin, 10);
    // 420 = 10 + 200 + 200 + 10: two wide buttons and two margins of 10, built like the narrow
    // 270.
    QCOMPARE(t.boxWidth, 420);
}

void TestLayoutRules::toolbarOneButton() {
    // With one flag only, the box is that single button: 200 in the wide style, 125 in the narrow.
    QCOMPARE(toolbarButtons(900, 780, 0, false, true).boxWidth, 200);
    // A 650 toolbar with a 600 area is narrow, while 700 with 580 is wide, so the toolbar width
    // rather than the area picks the style.
    QCOMPARE(toolbarButtons(500, 380, 0, true, false).boxWidth, 125);
}

void TestLayoutRules::toolbarCramped() {
    // Too little room even for small margins: no margins, the two buttons only.
    const ToolbarButtons t = toolbarButtons(320, 200, 0, true, true);
    QCOMPARE(t.middleMargin, 0);
    // 250 is just the two 125 buttons.
    QCOMPARE(t.boxWidth, 250);
}

void TestLayoutRules::captions_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    // 699 is the last width that gets the short caption.
    QTest::newRow("long, narrow") << u"Eingabefelder leeren"_qs << 699 << u"Leeren"_qs;
    // From 700 up, even the short caption is widened to the long one.
    QTest::newRow("short, wide") << u"Leeren"_qs << 700 << u"Eingabefelder leeren"_qs;
    QTest::newRow("long, wide") << u"Eingabefelder leeren"_qs << 900 << u"Eingabefelder leeren"_qs;
    // Captions that are neither form are returned unchanged at any width.
    QTest::newRow("save caption stays") << u"QSO speichern [F12]"_qs << 500 << u"QSO speichern [F12]"_qs;
    QTest::newRow("other caption stays") << u"Abbruch"_qs << 1000 << u"Abbruch"_qs;
}

void TestLayoutRules::captions() {
    QFETCH(QString, caption);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(toolbarCaption(caption, width), expected);
}

void TestLayoutRules::entryOneColumn() {
    // The fields are width, height and two flags; the third marks the view borrowing the form, and
    // the fourth keeps the summaries on a low area.
    const EntryGeometry e = entryGeometry({480, 700, false, false});
    QCOMPARE(e.formWidth, 465);
    // Fields sit 15 in from the left; each row is 40 high with 15 between, so rows start at 15,
    // 70, 125, 180 and 235.
    QCOMPARE(e.call, QRect(15, 15, 435, 40));
    // Three in a row would leave 135 each, too little for a value and its
    // caption: two in a row, in the order of the fields.
    QCOMPARE(e.freq, QRect(15, 70, 210, 40));
    // Two columns of 210: 15 + 210 + 15 = 240 for the second, which ends at 450.
    QCOMPARE(e.mode, QRect(240, 70, 210, 40));
    QCOMPARE(e.dxcc, QRect(15, 125, 210, 40));
    QCOMPARE(e.datum, QRect(15, 180, 210, 40));
    QCOMPARE(e.utc, QRect(240, 180, 210, 40));
    // rstr shares its top with dxcc, and dok with datum, because they lie on a different page;
    // entryPagesSideBySide places them in pages[1], each rectangle relative to its own page.
    QCOMPARE(e.rstr, QRect(15, 125, 210, 40));
    QCOMPARE(e.loc, QRect(240, 125, 210, 40));
    QCOMPARE(e.dok, QRect(15, 180, 210, 40));
    QCOMPARE(e.cbUTC.y(), 235);
    QCOMPARE(e.name.width(), 435);
    QCOMPARE(e.pageWidth, 480);
    QCOMPARE(e.pageX, 0);
    // 17 here against 107 at 900 wide differ by 90, the pageX of the centred 720 page.
    QCOMPARE(e.pageStripMargin, 17);
    QCOMPARE(e.pageStripHeight, 40);
    QVERIFY(!e.twoColumns);
    QCOMPARE(e.ownSummaryHeight, 150);
    // The page ends 15 below the last checkbox, the +1 turning its bottom row into a height.
    QCOMPARE(e.pageHeight, e.cbDeaktivieren.bottom() + 1 + 15);
    // Wide enough, three in a row.
    const EntryGeometry breit = entryGeometry({800, 700, false, false});
    QCOMPARE(breit.fieldThird, 193);
    // The third field starts at 15 + 2 × (193 + 15) = 431.
    QCOMPARE(breit.dxcc, QRect(15 + 2 * (193 + 15), 70, 193, 40));
    QCOMPARE(breit.utc.y(), breit.datum.y());
}

void TestLayoutRules::entryTwoColumns() {
    const EntryGeometry e = entryGeometry({900, 700, false, false});
    QCOMPARE(e.pageWidth, 720);
    // The 720 page is centred: (900 - 720) / 2 = 90.
    QCOMPARE(e.pageX, 90);
    // 720 less a margin of 15 on each side.
    QCOMPARE(e.call.width(), 690);
    QCOMPARE(e.pageStripMargin, 107);
    QCOMPARE(e.pageStripHeight, 50);
    QVERIFY(e.twoColumns);
    // The own-station summary moves into the QSO block, so its separate area shrinks to 1.
    QCOMPARE(e.ownSummaryHeight, 1);
    QCOMPARE(e.blockWidth, 690);
    // blockX is pageX 90 plus the margin of 15.
    QCOMPARE(e.blockX, 105);
    // The summary takes the right half of the 690 block: starting at 345, 345 wide.
    QCOMPARE(e.ownSummaryInQsoBlock.x(), 345);
    QCOMPARE(e.ownSummaryInQsoBlock.width(), 345);
    // While the view borrows the form the strip stays 40 high.
    QCOMPARE(entryGeometry({900, 700, true, false}).pageStripHeight, 40);
    // Between 500 and 700: centred pages, one column.
    const EntryGeometry mid = entryGeometry({600, 700, false, false});
    // At 600 the page stays 480 wide, like the one-column case, and is centred.
    QCOMPARE(mid.pageWidth, 480);
    QVERIFY(!mid.twoColumns);
}

void TestLayoutRules::entryLowArea() {
    const EntryGeometry neu = entryGeometry({480, 380, false, false});
    // At 380 high the summaries are hidden and their heights drop to 1.
    QVERIFY(!neu.summariesShown);
    QCOMPARE(neu.separatorHeight, 1);
    QCOMPARE(neu.qsoSummaryHeight, 1);
    const EntryGeometry aendern = entryGeometry({480, 380, false, true});
    QVERIFY(aendern.summariesShown);
    // With the fourth flag set they stay shown at the same height.
    QCOMPARE(aendern.qsoSummaryHeight, 254);
    QVERIFY(entryGeometry({480, 400, false, false}).summariesShown);
}

void TestLayoutRules::entryPagesSideBySide() {
    // 1280 wide with the docked menu: the content area is 1030.
    const EntryGeometry e = entryGeometry({1030, 752, false, false});
    QVERIFY(e.sideBySide);
    QCOMPARE(e.pageStripHeight, 0);
    // The first page starts at 15 and is 485 wide, so the second starts at 15 + 485 + 15 = 515.
    QCOMPARE(e.pages[0], QRect(15, 0, 485, e.pageHeight));
    // The other station at the right, the remark below it, together as high as the QSO data.
    QCOMPARE(e.pages[1].x(), 15 + 485 + 15);
    QCOMPARE(e.pages[2].top(), e.pages[1].bottom() + 1);
    QCOMPARE(e.pages[2].bottom(), e.pages[0].bottom());
    QVERIFY(e.pages[1].right() <= 1030 - 15);
    // Every field stays inside its page, wide enough for its value.
    for (const QRect& r : {e.call, e.freq, e.mode, e.dxcc, e.datum, e.utc, e.cbUTC, e.cbDeaktivieren}) {
        // Field rectangles are relative to their page, so they are checked against a rectangle of
        // the page's size placed at the origin.
        QVERIFY(QRect(QPoint(0, 0), e.pages[0].size()).contains(r));
        QVERIFY(r.width() >= kEntryMinThirdWidth);
    }
    for (const QRect& r : {e.name, e.qth, e.rstr, e.loc, e.dok}) {
        QVERIFY(QRect(QPoint(0, 0), e.pages[1].size()).contains(r));
    }
    QVERIFY(QRect(QPoint(0, 0), e.pages[2].size()).contains(e.memo));
    QVERIFY(e.memo.height() >= kEntryRowHeight);
    // Narrower, or while the view borrows the form: one page at a time.
    QVERIFY(!entryGeometry({kEntrySideBySideWidth - 1, 752, false, false}).sideBySide);
    QVERIFY(!entryGeometry({1030, 752, true, false}).sideBySide);
    // kEntrySideBySideWidth is the exact threshold: one less gives one page at a time.
    QVERIFY(entryGeometry({kEntrySideBySideWidth, 752, false, false}).sideBySide);
}

void TestLayoutRules::awardSummary_data() {
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("above");
    QTest::addColumn<int>("expected");
    QTest::newRow("tall list fills the rest") << 1200 << 500 << 680;
    QTest::newRow("never below 400") << 900 << 500 << 400;
    // 900 and 600 both give 400 despite different room below the part above, so 400 is the floor.
    QTest::newRow("no room") << 600 << 500 << 400;
}

void TestLayoutRules::awardSummary() {
    QFETCH(int, list);
    QFETCH(int, above);
    QFETCH(int, expected);
    QCOMPARE(awardSummaryHeight(list, above), expected);
}

void TestLayoutRules::pageStrip() {
    // The comparisons on double use QCOMPARE's fuzzy compare for floating point.
    QCOMPARE(layout::pageStrip(500).indicatorWidth, 42);
    QCOMPARE(layout::pageStrip(500).titleFactor, 1.3);
    QCOMPARE(layout::pageStrip(700).titleFactor, 1.6);
    // The title factor steps from 1.6 to 1.8 between 700 and 701.
    QCOMPARE(layout::pageStrip(701).titleFactor, 1.8);
    QCOMPARE(layout::pageStrip(701).linkOuterMargin, 10);
}

void TestLayoutRules::pictures() {
    QVERIFY(exportImportPicture(449).leftColumn);
    QCOMPARE(exportImportPicture(449).topRowHeight, 20);
    // Below 450 wide the picture moves into a left column with a 20 high top row.
    QVERIFY(!exportImportPicture(450).leftColumn);
    QCOMPARE(exportImportPicture(450).topRowHeight, 145);
    QVERIFY(ownDataPicture(349).leftColumn);
    QCOMPARE(ownDataPicture(349).topRowHeight, 50);
    // Here the step lies at 350.
    QVERIFY(!ownDataPicture(350).leftColumn);
    QCOMPARE(ownDataPicture(350).topRowHeight, 161);
}

void TestLayoutRules::listHeadings() {
    QCOMPARE(listHeadingTopMargin(QSize(1024, 768), 1.0), 30);
    // Only the 1024x768 case at scale 1.0 keeps 30; narrow, low or scale 2.0 drop the margin to 5.
    QCOMPARE(listHeadingTopMargin(QSize(340, 768), 1.0), 5);
    QCOMPARE(listHeadingTopMargin(QSize(700, 349), 1.0), 5);
    QCOMPARE(listHeadingTopMargin(QSize(700, 600), 2.0), 5);
}

void TestLayoutRules::keyboard_data() {
    QTest::addColumn<QRect>("edit");
    QTest::addColumn<QRect>("keyboard");
    QTest::addColumn<int>("offset");
    // The keyboard's top edge is at 500.
    const QRect keyboard(0, 500, 500, 300);
    // The offset is the edit's lower edge (y + height) minus the keyboard's top: 600 + 40 - 500 =
    // 140.
    QTest::newRow("covered edit") << QRect(15, 600, 135, 40) << keyboard << 140;
    // 480 + 40 - 500 = 20.
    QTest::newRow("edit half under the keyboard") << QRect(15, 480, 135, 40) << keyboard << 20;
    QTest::newRow("edit above the keyboard") << QRect(15, 400, 135, 40) << keyboard << 0;
    // 460 + 40 reaches exactly 500, so no shift.
    QTest::newRow("edit touching the keyboard") << QRect(15, 460, 135, 40) << keyboard << 0;
    // An empty keyboard rectangle gives no shift at all.
    QTest::newRow("no keyboard") << QRect(15, 600, 135, 40) << QRect() << 0;
}

void TestLayoutRules::keyboard() {
    QFETCH(QRect, edit);
    QFETCH(QRect, keyboard);
    QFETCH(int, offset);
    QCOMPARE(keyboardOffset(edit, keyboard), offset);
}

// All tested functions are plain calculations, so no widgets and only a QCoreApplication are
// needed.
QTEST_GUILESS_MAIN(TestLayoutRules)
#include "test_layoutrules.moc"
