// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layoutrules.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace corvina {

// The toolbar of the main window: drawer button, back button, the two action
// buttons centred in the remaining space, and the QSO count at the right.
class TTopToolBar : public QWidget {
    Q_OBJECT

public:
    explicit TTopToolBar(QWidget* parent = nullptr);

    // Captions of the two action buttons; an empty caption hides its button.
    void ToolBtns(const QString& s1, const QString& s2);

    // Puts a back caption on the back button (80 wide, text left) and
    // remembers it in the hidden label beside it.
    void setBackCaption(const QString& caption);
    QString rememberedBackCaption() const;
    void setBackButtonShown(bool shown);
    bool backButtonShown() const;
    void setBackButtonLeftMargin(int margin);
    void setDrawerButtonShown(bool shown);
    void setButtonAreaLeftMargin(int margin);

    // Lays the buttons out for the current width and re-captions the first
    // action button (also run on every resize).
    void TopToolBarResize();
    const layout::ToolbarButtons& lastButtons() const { return buttons_; }
    QRect innerBoxGeometry() const;

    QToolButton* MasterButton = nullptr;
    QToolButton* BtnZurueck = nullptr;
    QLabel* lzurueck = nullptr;
    QWidget* buttonArea = nullptr;
    QWidget* innerBox = nullptr;
    QPushButton* ToolBtn1 = nullptr;
    QPushButton* ToolBtn2 = nullptr;
    QLabel* lQSOanz = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int backLeftMargin_ = 0;
    int buttonAreaLeftMargin_ = 0;
    layout::ToolbarButtons buttons_;
};

} // namespace corvina
