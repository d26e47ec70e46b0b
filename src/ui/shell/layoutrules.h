// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

// The geometry of the screens as plain functions of sizes: the windows call
// them on every resize, and tests call them with the sizes they want to check.
// All sizes are device-independent units.
namespace corvina::layout {

// --- Main window -----------------------------------------------------------

enum class Arrangement {
    Phone,     // menu in the drawer, toolbar above everything
    Landscape, // menu docked at the left, toolbar above the content only
    Portrait,  // menu in the drawer, toolbar above everything, back button indented
};

// About 7 mm: the smallest a control may be in either direction for a
// finger to hit it on a touch display.
constexpr int kFingerSize = 40;

constexpr int kToolbarHeight = 48;
constexpr int kMenuPanelWidth = 250;
constexpr int kMenuGreyStripHeight = 44;
constexpr int kHeaderPictureBandHeight = 193;
constexpr int kHeaderPictureMinLayoutHeight = 500;

Arrangement arrangementFor(QSize window);

// A display of at most 600 in either direction counts as small: the content
// then takes the whole main window under the toolbar.
bool isSmallScreen(QSize screen);

struct MainGeometry {
    Arrangement arrangement = Arrangement::Phone;
    QRect toolbar;   // in main-layout coordinates
    QRect menuPanel; // docked panel; empty when the panel lives in the drawer
    QRect content;   // the area the screens fill
    bool drawerButtonVisible = true;
    bool greyStripVisible = false;
    bool borderLineVisible = false;
    bool headerPictureVisible = true;
    int headerPictureTopMargin = 0;
    int backButtonLeftMargin = 0;
    // Landscape hides the back button; portrait shows it when a back caption
    // was ever shown; phone leaves it as the screens set it.
    enum class BackButton { Unchanged, Hidden, ShownIfCaptionRemembered } backButton = BackButton::Unchanged;
};

MainGeometry mainGeometry(QSize window);

// Whether the toolbar's back button shows a caption just reported by a
// screen: on small or upright windows, never for "App beenden".
bool backButtonShownFor(QSize window, const QString& caption);

// --- Toolbar ---------------------------------------------------------------

constexpr int kWideToolbar = 700;
constexpr int kBackButtonSize = 48;
constexpr int kBackButtonCaptionWidth = 80;
constexpr int kQsoCountWidth = 72;

// The first action caption follows the toolbar width.
QString toolbarCaption(const QString& caption, int toolbarWidth);

struct ToolbarButtons {
    bool wide = false;
    int buttonWidth = 0;    // each action button
    int middleMargin = 0;   // between each button and the middle of the box
    int startWidth = 0;     // the box before it is fitted to the buttons
    int widenedWidth = 0;   // the box after widening to the buttons, before narrowing
    int boxWidth = 0;       // the final box, centred in the button area
    int boxRightMargin = 0; // narrow toolbars copy the button area's left margin
};

ToolbarButtons toolbarButtons(int toolbarWidth, int buttonAreaWidth, int buttonAreaLeftMargin,
                              bool firstShown, bool secondShown);

// --- QSO entry screen --------------------------------------------------------

constexpr int kEntryGap = 15;
constexpr int kEntryRowHeight = 40;
// The narrowest field that still shows its caption, a value such as "14,074"
// or "JO62QM" and its drop-down button; narrower, the fields go two in a row.
constexpr int kEntryMinThirdWidth = 170;
// From this content width on the three pages stand side by side: the QSO
// data at the left, the other station with the remark below it at the
// right, so no page hides another.
constexpr int kEntrySideBySideWidth = 960;

struct EntryInput {
    int contentWidth = 0;  // A
    int contentHeight = 0; // height of the content area
    bool viewOpen = false; // the QSO view borrows the entry form
    bool changeMode = false;
};

struct EntryGeometry {
    int formWidth = 0;  // W
    int fieldThird = 0; // F, width of a third-column field
    int pageX = 0;      // left edge of the pages inside the list
    int pageWidth = 0;
    int pageHeight = 0; // height of the current page row
    int pageStripMargin = 0;
    int pageStripHeight = 0; // 0: the pages stand side by side and need no strip
    // All three pages at once (`pages` gives each its place in the list);
    // otherwise one page at a time, `pageHeight` high at `pageX`.
    bool sideBySide = false;
    QRect pages[3];
    // Page "QSO-DATEN"
    QRect call, freq, mode, dxcc, datum, utc, cbUTC, cbDeaktivieren;
    // Page "Gegenstation"
    QRect name, qth, rstr, loc, dok;
    // Page "Bemerkungen"
    QRect memo;
    // Summary area
    bool summariesShown = true;
    bool twoColumns = false;
    int blockX = 0;
    int blockWidth = 0;
    int lineWidth = 0;
    int separatorHeight = 0;
    int qsoSummaryHeight = 0;
    int ownSummaryHeight = 0;
    QRect ownSummaryInQsoBlock; // two columns: the own-data block inside the QSO-data block
};

EntryGeometry entryGeometry(const EntryInput& in);

// Height of the award summary row below the summaries of a list `listHeight`
// high whose rows above it add up to `rowsAbove`.
int awardSummaryHeight(int listHeight, int rowsAbove);

struct PageStrip {
    int indicatorWidth = 0;
    double titleFactor = 0;
    double linkFactor = 0;
    double captionFactor = 0;
    int linkOuterMargin = 0;
};

PageStrip pageStrip(int contentWidth);

// --- Pictures of the export, import and own-data screens ---------------------

struct PicturePlacement {
    bool leftColumn = false; // the picture moves into a strip at the left
    int topRowHeight = 0;
};

PicturePlacement exportImportPicture(int contentHeight);
PicturePlacement ownDataPicture(int contentHeight);

// --- Lists -----------------------------------------------------------------

// Top margin of a group heading in a selection list.
int listHeadingTopMargin(QSize mainWindow, double globScale);

// --- On-screen keyboard ------------------------------------------------------

// How far the main layout must move up so that the bottom of `edit` (window
// coordinates, scroll position included) meets the top of `keyboard`; 0 when
// the keyboard does not cover the edit.
int keyboardOffset(const QRect& edit, const QRect& keyboard);

} // namespace corvina::layout
