// SPDX-License-Identifier: GPL-3.0-or-later
#include "layoutrules.h"

#include <algorithm>

namespace corvina::layout {

namespace {
// arrangementFor and isSmallScreen count a side of exactly 600 as small; backButtonShownFor
// compares with a strict <.
constexpr int kSmallLimit = 600;
} // namespace

// Example: 1024×600 is Phone because its height is at most 600; 1280×800 is Landscape; 800×1280
// and a square 800×800 are Portrait, since the width must be strictly greater.
Arrangement arrangementFor(QSize window) {
    if (window.width() <= kSmallLimit || window.height() <= kSmallLimit) {
        return Arrangement::Phone;
    }
    return window.width() > window.height() ? Arrangement::Landscape : Arrangement::Portrait;
}

bool isSmallScreen(QSize screen) {
    return screen.width() <= kSmallLimit || screen.height() <= kSmallLimit;
}

// Example 1280×800: menu panel 250×800 at the left, toolbar (250, 0, 1030, 48), content (250, 48,
// 1030, 752). Phone and Portrait leave the menu panel an empty rect and the grey strip and border
// line off.
MainGeometry mainGeometry(QSize window) {
    MainGeometry g;
    const int w = window.width();
    const int h = window.height();
    g.arrangement = arrangementFor(window);
    // Compared with the window height, whatever the arrangement.
    g.headerPictureVisible = h >= kHeaderPictureMinLayoutHeight;
    switch (g.arrangement) {
    case Arrangement::Landscape:
        g.menuPanel = QRect(0, 0, kMenuPanelWidth, h);
        g.toolbar = QRect(kMenuPanelWidth, 0, w - kMenuPanelWidth, kToolbarHeight);
        g.content =
            QRect(kMenuPanelWidth, kToolbarHeight, w - kMenuPanelWidth, std::max(0, h - kToolbarHeight));
        g.drawerButtonVisible = false;
        g.greyStripVisible = true;
        g.borderLineVisible = true;
        g.headerPictureTopMargin = 30;
        g.backButton = MainGeometry::BackButton::Hidden;
        break;
    case Arrangement::Portrait:
        g.backButtonLeftMargin = 40;
        g.backButton = MainGeometry::BackButton::ShownIfCaptionRemembered;
        // Portrait shares Phone's toolbar and content; only the back-button settings differ.
        [[fallthrough]];
    case Arrangement::Phone:
        g.toolbar = QRect(0, 0, w, kToolbarHeight);
        g.content = QRect(0, kToolbarHeight, w, std::max(0, h - kToolbarHeight));
        g.drawerButtonVisible = true;
        break;
    }
    return g;
}

// Example: an 800×1280 window is upright, so any caption shows except "App beenden"; 1280×800
// shows none.
bool backButtonShownFor(QSize window, const QString& caption) {
    const bool smallOrUpright =
        window.width() < kSmallLimit || window.height() < kSmallLimit || window.width() < window.height();
    return smallOrUpright && caption != QStringLiteral("App beenden");
}

// The swap goes both ways, so a toolbar crossing 700 in either direction gets the fitting caption
// back; other captions pass unchanged. Example: width 699 turns "Eingabefelder leeren" into
// "Leeren".
QString toolbarCaption(const QString& caption, int toolbarWidth) {
    static const QString longClear = QStringLiteral("Eingabefelder leeren");
    static const QString shortClear = QStringLiteral("Leeren");
    if (toolbarWidth < kWideToolbar && caption == longClear) {
        return shortClear;
    }
    if (toolbarWidth >= kWideToolbar && caption == shortClear) {
        return longClear;
    }
    return caption;
}

ToolbarButtons toolbarButtons(int toolbarWidth, int buttonAreaWidth, int buttonAreaLeftMargin,
                              bool firstShown, bool secondShown) {
    ToolbarButtons t;
    t.wide = toolbarWidth >= kWideToolbar;
    if (t.wide) {
        t.buttonWidth = 200;
        t.middleMargin = 20;
        t.boxWidth = 500;
    } else {
        t.boxRightMargin = buttonAreaLeftMargin;
        t.boxWidth = buttonAreaWidth / 4;
        // Room for the short captions ("Speichern [F12]") whole.
        t.buttonWidth = 125;
        t.middleMargin = 20;
    }
    t.startWidth = t.boxWidth;

    // Recomputed at each call, so it shrinks once middleMargin is lowered.
    auto sum = [&t] { return 2 * t.buttonWidth + 2 * t.middleMargin; };
    if (t.boxWidth < sum()) {
        t.boxWidth = sum();
    }
    t.widenedWidth = t.boxWidth;
    if (t.boxWidth > buttonAreaWidth) {
        t.boxWidth = buttonAreaWidth;
    }
    // Wide margins only where there is room to spare; a box that cannot even
    // hold the buttons with small margins drops the margins altogether.
    if (t.boxWidth < sum() * 3 / 2) {
        t.middleMargin = 10;
        // The std::max keeps a negative button-area width from producing a negative box.
        t.boxWidth = std::min(sum(), std::max(buttonAreaWidth, 0));
        if (t.boxWidth < sum()) {
            t.middleMargin = 0;
            t.boxWidth = sum();
        }
    }
    // With only one button shown, the box is that button's width.
    if (firstShown != secondShown) {
        t.boxWidth = t.buttonWidth;
    }
    return t;
}

EntryGeometry entryGeometry(const EntryInput& in) {
    constexpr int g = kEntryGap;
    constexpr int row = kEntryRowHeight;
    const int a = in.contentWidth;
    EntryGeometry e;

    e.formWidth = a - 15;
    e.pageWidth = a;
    e.pageX = 0;
    e.pageStripMargin = g + 2;
    e.pageStripHeight = 40;
    e.blockX = 0;
    e.blockWidth = a;
    e.lineWidth = a;
    // Example a = 800: form 640 wide at x 80, strip margin 97, block 610 wide at x 95. At a = 400
    // the form is 385 and the page starts at 0.
    if (a > 500) {
        e.formWidth = a * 4 / 5;
        e.pageWidth = e.formWidth;
        e.pageX = (a - e.pageWidth) / 2;
        e.pageStripMargin = a / 10 + 17;
        e.lineWidth = e.formWidth;
        e.blockWidth = e.formWidth - 30;
        e.blockX = (a - e.blockWidth) / 2;
    }
    // Side by side, each page gets one of two columns with a gap g around them.
    e.sideBySide = a >= kEntrySideBySideWidth && !in.viewOpen;
    if (e.sideBySide) {
        const int list = a - 15;
        e.formWidth = (list - 3 * g) / 2;
        e.pageWidth = e.formWidth;
        e.pageX = g;
        e.lineWidth = list - 2 * g;
        e.blockX = g;
        e.blockWidth = list - 2 * g;
    }
    const int w = e.formWidth;
    // Example w = 640 gives f = 193, enough for three fields in a row; w = 385 gives 108, so
    // fields go two in a row, each (385 - 45) / 2 = 170 wide.
    const int f = (w - 4 * g) / 3;
    e.fieldThird = f;

    // Page "QSO-DATEN"
    const int y1 = g;
    const int y2 = y1 + row + g;
    const int y3 = y2 + row + g;
    const int y4 = y3 + row + g;
    // call and name lie on different pages, so each page's first field takes the same top row; the
    // QSO-DATEN fields and the Gegenstation fields reuse rows y2 to y4 the same way.
    e.call = QRect(g, y1, w - 2 * g, row);
    e.name = QRect(g, y1, w - 2 * g, row);
    e.qth = QRect(g, y2, w - 2 * g, row);
    int checkY = y4;
    if (f >= kEntryMinThirdWidth) {
        e.freq = QRect(g, y2, f, row);
        e.mode = QRect(g + f + g, y2, f, row);
        e.dxcc = QRect(g + 2 * (f + g), y2, f, row);
        // datum spans two thirds plus the gap between them. Example w = 640: datum is 401 wide
        // from x 15, utc starts at 431 and ends at 624.
        e.datum = QRect(g, y3, g + 2 * (w - 4 * g) / 3, row);
        e.utc = QRect(e.datum.x() + e.datum.width() + g, y3, f, row);
        e.rstr = QRect(g, y3, f, row);
        e.loc = QRect(g + f + g, y3, f, row);
        e.dok = QRect(g + 2 * (f + g), y3, f, row);
    } else {
        // Too narrow for three fields in a row to show a frequency or a
        // locator whole: two in a row, in the same order.
        const int half = (w - 3 * g) / 2;
        const int y5 = y4 + row + g;
        e.freq = QRect(g, y2, half, row);
        e.mode = QRect(2 * g + half, y2, half, row);
        e.dxcc = QRect(g, y3, half, row);
        e.datum = QRect(g, y4, half, row);
        e.utc = QRect(2 * g + half, y4, half, row);
        e.rstr = QRect(g, y3, half, row);
        e.loc = QRect(2 * g + half, y3, half, row);
        e.dok = QRect(g, y4, half, row);
        // On the narrow layout datum and utc need row y4, so the check boxes move down one row.
        checkY = y5;
    }
    // As high as a field: a finger hits the box and its caption.
    e.cbUTC = QRect(g, checkY, std::min(w - 2 * g, 260), row);
    e.cbDeaktivieren = QRect(g, checkY + row + 5, w - 2 * g, row);
    // Example w = 640 with three fields a row: the rows lie at 15, 70, 125 and 180, cbDeaktivieren
    // at 225, so the page is 225 + 40 + 15 = 280 high.
    e.pageHeight = e.cbDeaktivieren.y() + e.cbDeaktivieren.height() + g;

    // Page "Bemerkungen"
    e.memo = QRect(g, g, w - 2 * g, e.pageHeight - 2 * g);
    if (e.sideBySide) {
        // The other station ends with its lowest field; the remark takes the
        // rest of the right column, as high as the QSO data at the left.
        const int station = std::max(e.dok.bottom(), e.loc.bottom()) + 1 + g;
        e.pages[0] = QRect(e.pageX, 0, w, e.pageHeight);
        e.pages[1] = QRect(e.pageX + w + g, 0, w, station);
        e.pages[2] = QRect(e.pageX + w + g, station, w, e.pageHeight - station);
        e.memo = QRect(g, g, w - 2 * g, e.pages[2].height() - 2 * g);
        e.pageStripHeight = 0;
    }

    // Summary area
    e.separatorHeight = 50;
    e.qsoSummaryHeight = 254;
    e.ownSummaryHeight = 150;
    // With two columns the own-data block moves inside the QSO block, so its own row collapses to
    // 1.
    if (a > 700) {
        e.twoColumns = true;
        e.ownSummaryHeight = 1;
        const int half = e.blockWidth / 2;
        e.ownSummaryInQsoBlock = QRect(e.blockWidth - half, 0, half, e.qsoSummaryHeight);
        if (!in.viewOpen && !e.sideBySide) {
            // The page strip grows only while one page shows at a time.
            e.pageStripHeight = 50;
        }
    }
    // In change mode the summaries stay at any height; otherwise below 400 they all collapse to 1.
    if (in.contentHeight < 400 && !in.changeMode) {
        e.summariesShown = false;
        e.separatorHeight = 1;
        e.qsoSummaryHeight = 1;
        e.ownSummaryHeight = 1;
    }
    return e;
}

// Example listHeight 1000: rowsAbove 500 gives 1000 - 500 - 20 = 480; rowsAbove 900 is not below
// 850, so 400. The result is never under 400.
int awardSummaryHeight(int listHeight, int rowsAbove) {
    int h = 400;
    if (rowsAbove < listHeight - 150) {
        h = listHeight - rowsAbove - 20;
    }
    return std::max(h, 400);
}

// Breaks at 500 and 700, the widths at which entryGeometry also changes its layout; values follow
// the struct's field order.
PageStrip pageStrip(int contentWidth) {
    if (contentWidth <= 500) {
        return {42, 1.3, 0.8, 1.0, 0};
    }
    if (contentWidth <= 700) {
        return {52, 1.6, 1.2, 1.2, 10};
    }
    return {52, 1.8, 1.4, 1.4, 10};
}

// Below 450 the picture moves to the left strip and the top row shrinks to 20.
PicturePlacement exportImportPicture(int contentHeight) {
    return contentHeight < 450 ? PicturePlacement{true, 20} : PicturePlacement{false, 145};
}

PicturePlacement ownDataPicture(int contentHeight) {
    return contentHeight < 350 ? PicturePlacement{true, 50} : PicturePlacement{false, 161};
}

int listHeadingTopMargin(QSize mainWindow, double globScale) {
    // A scale of zero or below counts as 1, so the division is never by zero or by a negative
    // scale.
    const double scale = globScale > 0 ? globScale : 1.0;
    // Example 600×700 at scale 2 is 300×350, and the 300 below 350 makes the heading margin 5.
    const bool cramped = mainWindow.height() / scale < 350 || mainWindow.width() / scale < 350;
    return cramped ? 5 : 30;
}

// Example edit (0, 500, 200, 40) and keyboard (0, 520, 800, 300): the edit's bottom is 540, so the
// layout moves up 20. An empty rect on either side gives 0.
int keyboardOffset(const QRect& edit, const QRect& keyboard) {
    if (edit.isEmpty() || keyboard.isEmpty()) {
        return 0;
    }
    const int editBottom = edit.y() + edit.height();
    if (edit.intersects(keyboard) && keyboard.y() < editBottom) {
        return editBottom - keyboard.y();
    }
    return 0;
}

} // namespace corvina::layout
