// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFrame>

namespace corvina {

// The box of an input field: a background and a thin border. The
// border is drawn over the box's controls instead of taking a pixel from
// each side, so a control inside gets the box's full height: a field 40
// high has a drop-down button a fingertip can hit.
class FieldFrame : public QFrame {
public:
    explicit FieldFrame(QWidget* parent = nullptr);

    void setBackground(QColor colour);
    QColor background() const { return background_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* border_ = nullptr;
    QColor background_;
};

} // namespace corvina
