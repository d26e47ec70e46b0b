// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QToolButton;

namespace corvina {

// The drawer: a sheet 250 wide that slides in from the left over a dimmed
// window and holds the menu panel on narrow and upright windows. A click on
// the dimmed part closes it.
class TDrawer : public QWidget {
    Q_OBJECT

public:
    explicit TDrawer(QWidget* parent = nullptr);

    // Takes `panel` into the sheet below the drawer's own bar.
    void setPanel(QWidget* panel);
    void open();
    void close();
    bool isOpen() const { return !isHidden(); }

    // Set by the first back request; the sheet then slides over the content.
    bool slidesOverContent = false;

    QToolButton* btnhidehauptmenue = nullptr;
    QWidget* sheet = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* bar_ = nullptr;
    QWidget* panel_ = nullptr;
};

} // namespace corvina
