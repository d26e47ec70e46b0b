// SPDX-License-Identifier: GPL-3.0-or-later
#include "ttoptoolbar.h"
#include "sharedicon.h"

#include "layoutrules.h"
#include "tappctrl.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace corvina {

namespace {
// Height of both action buttons; TopToolBarResize centres them vertically within the toolbar
// height.
constexpr int kButtonHeight = 36;
} // namespace

TTopToolBar::TTopToolBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TopToolBar"));
    setFixedHeight(layout::kToolbarHeight);

    // The drawer button starts visible; setDrawerButtonShown hides it, and then the layout gives
    // its width to the back button and button area.
    MasterButton = new QToolButton(this);
    MasterButton->setObjectName(QStringLiteral("MasterButton"));
    MasterButton->setIcon(sharedIcon(QStringLiteral(":/icons/menue.svg")));
    MasterButton->setIconSize(QSize(28, 28));
    MasterButton->setAutoRaise(true);
    MasterButton->setToolTip(QStringLiteral("Menü"));

    // No icon is set here; setBackButtonShown loads it the first time the button is shown.
    BtnZurueck = new QToolButton(this);
    BtnZurueck->setObjectName(QStringLiteral("BtnZurueck"));
    BtnZurueck->setIconSize(QSize(24, 24));
    BtnZurueck->setAutoRaise(true);
    BtnZurueck->setToolButtonStyle(Qt::ToolButtonIconOnly);

    // The label stays hidden; its text only stores the back caption for rememberedBackCaption.
    lzurueck = new QLabel(this);
    lzurueck->setObjectName(QStringLiteral("lzurueck"));
    lzurueck->hide();

    // buttonArea fills the space between the left buttons and the count; innerBox holds the two
    // action buttons and is centred inside it on each layout.
    buttonArea = new QWidget(this);
    buttonArea->setObjectName(QStringLiteral("ToolBtnBereich"));
    innerBox = new QWidget(buttonArea);
    innerBox->setObjectName(QStringLiteral("ToolBtnBox"));
    ToolBtn1 = new QPushButton(innerBox);
    ToolBtn1->setObjectName(QStringLiteral("ToolBtn1"));
    ToolBtn2 = new QPushButton(innerBox);
    ToolBtn2->setObjectName(QStringLiteral("ToolBtn2"));
    // Both start hidden until ToolBtns gives them a non-empty caption; no focus and no
    // auto-default keep keyboard focus and Enter away from them.
    for (QPushButton* b : {ToolBtn1, ToolBtn2}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setMinimumHeight(layout::kFingerSize);
        b->hide();
    }
    // Set on the toolbar, so it styles every child push button and tool button, including the
    // drawer and back buttons.
    setStyleSheet(QStringLiteral("QPushButton { background: #ffffff; border: 1px solid #c4c4c4; "
                                 "border-radius: 4px; padding: 2px 6px; }"
                                 "QPushButton:hover { border-color: #19a3ff; }"
                                 "QPushButton:pressed { background: #dcefff; }"
                                 "QPushButton:disabled { color: #a8a8a8; border-color: #dddddd; }"
                                 "QToolButton { border: none; background: transparent; }"
                                 "QToolButton:pressed { background: #dddddd; }"));

    lQSOanz = new QLabel(QStringLiteral("0 QSO"), this);
    lQSOanz->setObjectName(QStringLiteral("lQSOanz"));
    lQSOanz->setAlignment(Qt::AlignCenter);
    // One text wherever the count is set; a large count takes two lines.
    lQSOanz->setWordWrap(true);
    // The count is drawn at 0.8 of the normal font size.
    TAppCtrl::setFontFactor(lQSOanz, 0.8);
    lQSOanz->hide();
}

// Visibility is set before the layout, because TopToolBarResize reads isHidden to choose between
// the one-button and two-button placement.
void TTopToolBar::ToolBtns(const QString& s1, const QString& s2) {
    ToolBtn1->setText(s1);
    ToolBtn1->setVisible(!s1.isEmpty());
    ToolBtn2->setText(s2);
    ToolBtn2->setVisible(!s2.isEmpty());
    TopToolBarResize();
}

void TTopToolBar::setBackCaption(const QString& caption) {
    BtnZurueck->setText(caption);
    // With a caption the text sits beside the icon, and TopToolBarResize then gives the button the
    // caption width instead of the square size.
    BtnZurueck->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    lzurueck->setText(caption);
    TopToolBarResize();
}

QString TTopToolBar::rememberedBackCaption() const {
    return lzurueck->text();
}

void TTopToolBar::setBackButtonShown(bool shown) {
    // Acts only on a real change: isHidden() equal to shown means the requested state differs from
    // the current one.
    if (BtnZurueck->isHidden() == shown) {
        // Hidden at the start: its picture is read when it first shows.
        if (shown && BtnZurueck->icon().isNull()) {
            BtnZurueck->setIcon(sharedIcon(QStringLiteral(":/icons/zurueck.svg")));
        }
        BtnZurueck->setVisible(shown);
        TopToolBarResize();
    }
}

bool TTopToolBar::backButtonShown() const {
    return !BtnZurueck->isHidden();
}

void TTopToolBar::setBackButtonLeftMargin(int margin) {
    backLeftMargin_ = margin;
    TopToolBarResize();
}

void TTopToolBar::setDrawerButtonShown(bool shown) {
    MasterButton->setVisible(shown);
    TopToolBarResize();
}

void TTopToolBar::setButtonAreaLeftMargin(int margin) {
    buttonAreaLeftMargin_ = margin;
    TopToolBarResize();
}

QRect TTopToolBar::innerBoxGeometry() const {
    return innerBox->geometry();
}

// Lays out from left to right: drawer button, margin, back button, margin, then the button area up
// to the QSO count, which is pinned to the right edge.
void TTopToolBar::TopToolBarResize() {
    const int w = width();
    int x = 0;
    // isHidden rather than isVisible, so the layout is right even before the toolbar itself is on
    // screen.
    if (!MasterButton->isHidden()) {
        MasterButton->setGeometry(0, 0, layout::kBackButtonSize, layout::kToolbarHeight);
        x += layout::kBackButtonSize;
    }
    if (!BtnZurueck->isHidden()) {
        x += backLeftMargin_;
        const int bw =
            BtnZurueck->text().isEmpty() ? layout::kBackButtonSize : layout::kBackButtonCaptionWidth;
        BtnZurueck->setGeometry(x, 0, bw, layout::kToolbarHeight);
        x += bw;
    }
    lQSOanz->setGeometry(w - layout::kQsoCountWidth, 0, layout::kQsoCountWidth, layout::kToolbarHeight);
    x += buttonAreaLeftMargin_;
    // Clamped at 0 when the toolbar is narrower than its fixed parts.
    const int areaWidth = std::max(0, w - layout::kQsoCountWidth - x);
    buttonArea->setGeometry(x, 0, areaWidth, layout::kToolbarHeight);

    // The current caption is run through layout::toolbarCaption with the full toolbar width on
    // every layout.
    ToolBtn1->setText(layout::toolbarCaption(ToolBtn1->text(), w));
    const bool first = !ToolBtn1->isHidden();
    const bool second = !ToolBtn2->isHidden();
    // Kept in buttons_ so lastButtons() can report the widths that were last used.
    buttons_ = layout::toolbarButtons(w, areaWidth, buttonAreaLeftMargin_, first, second);

    // Centres the box in the area less its right margin; a box wider than that space starts at 0.
    // Example: area 300, right margin 20, box 200 gives (300 - 20 - 200) / 2 = 40.
    const int boxX = std::max(0, (areaWidth - buttons_.boxRightMargin - buttons_.boxWidth) / 2);
    innerBox->setGeometry(boxX, 0, buttons_.boxWidth, layout::kToolbarHeight);
    // Vertical offset that centres the 36-high buttons in the toolbar.
    const int y = (layout::kToolbarHeight - kButtonHeight) / 2;
    if (first && second) {
        ToolBtn1->setGeometry(0, y, buttons_.buttonWidth, kButtonHeight);
        // The second button starts after the first, with twice the middle margin between them.
        ToolBtn2->setGeometry(buttons_.buttonWidth + 2 * buttons_.middleMargin, y, buttons_.buttonWidth,
                              kButtonHeight);
    } else {
        // Here at most one button is visible, so both are placed at the box's origin.
        ToolBtn1->setGeometry(0, y, buttons_.buttonWidth, kButtonHeight);
        ToolBtn2->setGeometry(0, y, buttons_.buttonWidth, kButtonHeight);
    }
}

void TTopToolBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Positions depend on the width, so every resize lays the toolbar out again after the base
    // handling.
    TopToolBarResize();
}

void TTopToolBar::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    // Flat background with a one-pixel line along the bottom edge.
    p.fillRect(rect(), QColor(0xEE, 0xEE, 0xEE));
    p.setPen(QColor(0xD6, 0xD6, 0xD6));
    p.drawLine(0, height() - 1, width(), height() - 1);
}

} // namespace corvina
