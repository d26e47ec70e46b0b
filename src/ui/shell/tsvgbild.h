// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QSvgRenderer;

namespace corvina {

// A picture drawn from an SVG resource, scaled to the widget with its
// proportions kept and centred.
class TSvgBild : public QWidget {
    Q_OBJECT

public:
    explicit TSvgBild(const QString& resource, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString resource_;
    QSvgRenderer* renderer_ = nullptr;
};

} // namespace corvina
