// SPDX-License-Identifier: GPL-3.0-or-later
#include "eigenedatenscreen.h"

#include "layoutrules.h"

#include <QFrame>
#include <QVBoxLayout>

namespace corvina {

EigeneDatenScreen::EigeneDatenScreen(QWidget* parent)
    : TScreen(QStringLiteral("LayoutEigDaten"), QStringLiteral("Eigene QSO-Angaben"), parent) {
    bild = new TBildZeile(this, QStringLiteral(":/icons/bild_eigenedaten.svg"));

    auto* inhalt = new QWidget(body());
    auto* column = new QVBoxLayout(inhalt);
    column->setContentsMargins(30, 10, 30, 10);
    auto* frame = new QFrame(inhalt);
    frame->setObjectName(QStringLiteral("layoutMeinCall"));
    frame->setFixedHeight(layout::kEntryRowHeight);
    frame->setMaximumWidth(420);
    frame->setStyleSheet(
        QStringLiteral("QFrame#layoutMeinCall { border: 1px solid #c4c4c4; border-radius: 3px; }"));
    layoutMeinCall = frame;
    column->addWidget(frame);

    bild->spalte->addWidget(inhalt);
    bild->spalte->addStretch(1);
}

void EigeneDatenScreen::LayoutEigDatenResize() {
    const layout::PicturePlacement p = layout::ownDataPicture(height());
    bild->setzen(p.leftColumn, p.topRowHeight);
}

void EigeneDatenScreen::resizeEvent(QResizeEvent* event) {
    TScreen::resizeEvent(event);
    LayoutEigDatenResize();
}

} // namespace corvina
