// SPDX-License-Identifier: GPL-3.0-or-later
#include "tdrawer.h"

#include "layoutrules.h"
#include "sharedicon.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QToolButton>

namespace corvina {

// Builds the white sheet and, on top of it, a grey bar whose button closes the drawer; resizeEvent
// places both. The drawer starts hidden, so it appears only through open(), and isOpen() reads
// exactly that hidden state.
TDrawer::TDrawer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MultiViewMenue"));
    sheet = new QWidget(this);
    sheet->setObjectName(QStringLiteral("DrawerSheet"));
    sheet->setAutoFillBackground(true);
    QPalette pal = sheet->palette();
    pal.setColor(QPalette::Window, Qt::white);
    sheet->setPalette(pal);

    bar_ = new QWidget(sheet);
    bar_->setObjectName(QStringLiteral("DrawerBar"));
    bar_->setAutoFillBackground(true);
    QPalette barPal = bar_->palette();
    barPal.setColor(QPalette::Window, QColor(0xEE, 0xEE, 0xEE));
    bar_->setPalette(barPal);
    btnhidehauptmenue = new QToolButton(bar_);
    btnhidehauptmenue->setObjectName(QStringLiteral("btnhidehauptmenue"));
    btnhidehauptmenue->setIcon(sharedIcon(QStringLiteral(":/icons/schliessen.svg")));
    btnhidehauptmenue->setIconSize(QSize(24, 24));
    btnhidehauptmenue->setAutoRaise(true);
    btnhidehauptmenue->setToolTip(QStringLiteral("Menü schließen"));
    // The button closes the whole overlay, dimming included, not just the sheet.
    connect(btnhidehauptmenue, &QToolButton::clicked, this, &TDrawer::close);
    hide();
}

void TDrawer::setPanel(QWidget* panel) {
    panel_ = panel;
    // Taken in hidden: the panel is laid out when the drawer opens, not while
    // the window starts on a small display.
    panel->setParent(sheet);
    // A panel taken in while the drawer is closed stays hidden until open() shows it.
    panel->setVisible(isVisible());
    // resizeEvent ignores its event, so a null event is enough to give the new panel its place
    // below the bar straight away.
    resizeEvent(nullptr);
}

void TDrawer::open() {
    if (parentWidget() != nullptr) {
        // The overlay covers the whole parent, so the dimming and the click-outside test reach
        // every part of the window.
        setGeometry(parentWidget()->rect());
    }
    raise();
    show();
    // The panel is shown only while it still lives in the sheet: in the docked arrangement the
    // main window takes it back into its own layout.
    if (panel_ != nullptr && panel_->parentWidget() == sheet) {
        panel_->show();
    }
    // The animation belongs to the drawer and deletes itself when stopped. It moves the sheet from
    // x = -kMenuPanelWidth (fully off the left edge) to 0 in 200 ms.
    auto* slide = new QPropertyAnimation(sheet, "pos", this);
    slide->setDuration(200);
    slide->setEasingCurve(QEasingCurve::OutCirc);
    slide->setStartValue(QPoint(-layout::kMenuPanelWidth, 0));
    slide->setEndValue(QPoint(0, 0));
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void TDrawer::close() {
    hide();
}

void TDrawer::resizeEvent(QResizeEvent* /*event*/) {
    // Keeps the sheet's current x, so a resize during the slide does not make the sheet jump to
    // its end position.
    sheet->setGeometry(sheet->x(), 0, layout::kMenuPanelWidth, height());
    bar_->setGeometry(0, 0, layout::kMenuPanelWidth, layout::kToolbarHeight);
    btnhidehauptmenue->setGeometry(layout::kMenuPanelWidth - layout::kBackButtonSize, 0,
                                   layout::kBackButtonSize, layout::kToolbarHeight);
    if (panel_ != nullptr && panel_->parentWidget() == sheet) {
        panel_->setGeometry(0, layout::kToolbarHeight, layout::kMenuPanelWidth,
                            std::max(0, height() - layout::kToolbarHeight));
    }
}

void TDrawer::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    // Only the overlay is darkened, with black at alpha 90 of 255; the sheet paints its own white
    // background on top.
    p.fillRect(rect(), QColor(0, 0, 0, 90));
}

void TDrawer::mousePressEvent(QMouseEvent* event) {
    // Presses on the sheet that its children do not take still arrive here, so this test keeps
    // them from closing the drawer.
    if (!sheet->geometry().contains(event->position().toPoint())) {
        close();
    }
}

} // namespace corvina
