// SPDX-License-Identifier: GPL-3.0-or-later
#include "historyfieldlook.h"
#include "sharedicon.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>

namespace corvina {

namespace {

// Uses the resource picture at `pfad` when it exists and otherwise calls `gezeichnet`, so a build
// whose resources lack the file still gets a painted icon.
QIcon programmIcon(const QString& pfad, QIcon (*gezeichnet)()) {
    if (QFile::exists(pfad)) {
        return sharedIcon(pfad);
    }
    return gezeichnet();
}

// A white cross with round ends on a transparent 24 by 24 pixmap, the icon size the close button
// uses; white stands out on the title bar.
QIcon schliessenIconGezeichnet() {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 6), QPointF(18, 18));
    p.drawLine(QPointF(18, 6), QPointF(6, 18));
    return QIcon(pm);
}

// Three list lines, each shorter than the last, in a shade darker than the title colour, then a
// thicker ring with a handle toward the lower right.
QIcon suchvorlageIconGezeichnet() {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor farbe = historyTitleColour();
    p.setPen(QPen(farbe.darker(115), 1.5));
    p.drawLine(QPointF(3, 6), QPointF(11, 6));
    p.drawLine(QPointF(3, 10), QPointF(9, 10));
    p.drawLine(QPointF(3, 14), QPointF(8, 14));
    p.setPen(QPen(farbe, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(QPointF(14.5, 13.5), 4.5, 4.5);
    p.drawLine(QPointF(17.8, 16.8), QPointF(21.5, 20.5));
    return QIcon(pm);
}

} // namespace

QColor historyTitleColour() {
    return QColor::fromRgba(0xFF19A3FF);
}

QColor historyHintColour() {
    return QColor::fromRgba(0xFF808080);
}

QIcon historyCloseIcon() {
    return programmIcon(QStringLiteral(":/icons/schliessen.svg"), &schliessenIconGezeichnet);
}

QIcon historyValueIcon() {
    return programmIcon(QStringLiteral(":/icons/suchvorlage.svg"), &suchvorlageIconGezeichnet);
}

} // namespace corvina
