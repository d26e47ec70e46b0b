// SPDX-License-Identifier: GPL-3.0-or-later
#include "tscreen.h"

#include "tappctrl.h"
#include "tsvgbild.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvina {

// Builds a screen as a white widget with one vertical column: an optional title bar above a body
// that takes the rest of the height. The bar holds the title label and a hidden back button, and
// TAppCtrl::LayoutPanelZurueck lays it out. TBildZeile fills a screen's body with one row: a
// fixed-size left picture strip, and a right column whose first row holds a second picture from
// the same resource. setzen shows one of the two pictures. Each child's object name is built from
// the screen's object name.
TScreen::TScreen(const QString& name, const QString& title, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // With an empty title no bar is built, so the three bar pointers stay null and title() returns
    // an empty string.
    if (!title.isEmpty()) {
        panelZurueck_ = new QWidget(this);
        panelZurueck_->setObjectName(name + QStringLiteral("PanelZurueck"));
        titleLabel_ = new QLabel(title, panelZurueck_);
        titleLabel_->setObjectName(name + QStringLiteral("Titel"));
        btnZurueck_ = new QToolButton(panelZurueck_);
        btnZurueck_->setObjectName(name + QStringLiteral("BtnZurueck"));
        btnZurueck_->setProperty(kStyleProperty, QStringLiteral("escape"));
        btnZurueck_->hide();
        TAppCtrl::LayoutPanelZurueck(panelZurueck_, 0);
        column->addWidget(panelZurueck_);
    }
    body_ = new QWidget(this);
    body_->setObjectName(name + QStringLiteral("Inhalt"));
    bodyLayout_ = new QVBoxLayout(body_);
    bodyLayout_->setContentsMargins(0, 0, 0, 0);
    bodyLayout_->setSpacing(0);
    // Stretch 1 gives the body all the height the bar leaves.
    column->addWidget(body_, 1);
}

QString TScreen::title() const {
    return titleLabel_ != nullptr ? titleLabel_->text() : QString();
}

// The screen is the QObject parent, so this object lives exactly as long as the screen.
TBildZeile::TBildZeile(TScreen* screen, const QString& resource) : QObject(screen) {
    const QString name = screen->objectName();
    auto* row = new QWidget(screen->body());
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    linkeSpalte = new TSvgBild(resource, row);
    linkeSpalte->setObjectName(name + QStringLiteral("BildLinks"));
    linkeSpalte->setFixedWidth(120);
    // Hidden until setzen chooses the left placement; bildOben starts visible.
    linkeSpalte->hide();
    rowLayout->addWidget(linkeSpalte, 0, Qt::AlignTop);

    auto* right = new QWidget(row);
    spalte = new QVBoxLayout(right);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    obereZeile = new QWidget(right);
    obereZeile->setObjectName(name + QStringLiteral("BildZeile"));
    auto* top = new QVBoxLayout(obereZeile);
    top->setContentsMargins(0, 10, 0, 10);
    bildOben = new TSvgBild(resource, obereZeile);
    bildOben->setObjectName(name + QStringLiteral("Bild"));
    top->addWidget(bildOben);
    spalte->addWidget(obereZeile);
    rowLayout->addWidget(right, 1);
    // Stretch 1 makes the row fill the body, and controls the screen adds to spalte go below the
    // picture row.
    screen->bodyLayout()->addWidget(row, 1);
    linkeSpalte->setFixedHeight(160);
}

void TBildZeile::setzen(bool links, int hoehe) {
    // The top row keeps this height in both placements. For example, setzen(true, 0) collapses the
    // top row and shows the 120×160 strip.
    obereZeile->setFixedHeight(hoehe);
    bildOben->setVisible(!links);
    linkeSpalte->setVisible(links);
}

} // namespace corvina
