// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldframe.h"

#include <QPainter>

namespace corvina {

namespace {

// Lies over the whole box, draws only its outline and lets every click through.
class FieldBorder : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter p(this);
        p.setPen(QColor(0xC8, 0xC8, 0xC8));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

FieldFrame::FieldFrame(QWidget* parent) : QFrame(parent) {
    border_ = new FieldBorder(this);
    border_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setBackground(Qt::white);
}

void FieldFrame::setBackground(QColor colour) {
    background_ = colour;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour);
    setPalette(pal);
}

void FieldFrame::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // Controls are added after the box is made: the outline stays on top of them.
    border_->setGeometry(rect());
    border_->raise();
}

} // namespace corvina
