// SPDX-License-Identifier: GPL-3.0-or-later
#include "tsvgbild.h"

#include <QPainter>
#include <QSvgRenderer>

namespace corvina {

TSvgBild::TSvgBild(const QString& resource, QWidget* parent) : QWidget(parent), resource_(resource) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TSvgBild::paintEvent(QPaintEvent* /*event*/) {
    // Read when first drawn: a picture on a screen or in a drawer that is
    // never shown is never parsed.
    if (renderer_ == nullptr) {
        renderer_ = new QSvgRenderer(resource_, this);
    }
    if (!renderer_->isValid()) {
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QSizeF picture = renderer_->defaultSize();
    picture.scale(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - picture.width()) / 2.0, (height() - picture.height()) / 2.0),
                        picture);
    renderer_->render(&p, target);
}

} // namespace corvina
