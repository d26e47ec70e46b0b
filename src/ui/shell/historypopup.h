// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace corvina {

// The selection box of a history field: a dimmed layer over the screen's
// content area carrying a white box with a blue title bar, the list of values
// and a "keine Auswahlwerte" note. It follows the content area's size, closes
// on a press outside the box or on its close button, and reports a chosen
// value; what the values are and what a choice means belongs to the field.
class HistoryPopup : public QWidget {
public:
    // Height of a list row and of the title bar.
    static constexpr int kItemHoehe = 45;
    static constexpr int kTitelHoehe = 48;

    // One row of the list: a value, or a heading that cannot be chosen.
    struct Row {
        QString text;
        bool heading = false;
    };

    // Builds the layer as a hidden child of `contentArea`.
    HistoryPopup(QWidget* contentArea, const QString& title, int maxWidth);

    // Replaces the rows; `hasValues` false shows the "keine Auswahlwerte" note.
    void fill(const QList<Row>& rows, bool hasValues, const QIcon& icon);
    // Covers the content area and shows the list from the top, nothing chosen.
    void open();
    bool isOpen() const { return !isHidden(); }
    // Moves the selection to the next value (1) or the previous one (-1),
    // passing over headings.
    void selectNeighbour(int direction);
    // The selected value row, or null.
    QListWidgetItem* selectedItem() const;

    // Called with the value row the user chose; the layer is closed already.
    std::function<void(QListWidgetItem*)> onChosen;

    // Size of the box with `rows` list rows (headings included) in a content
    // area of size `area`.
    static QSize boxSize(int rows, int maxWidth, QSize area);

    QFrame* box() const { return box_; }
    QListWidget* list() const { return list_; }
    QLabel* emptyNote() const { return emptyNote_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeBox();
    void layoutBox();
    void choose(QListWidgetItem* item);

    int maxWidth_;
    QFrame* box_ = nullptr;
    QWidget* titleBar_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QToolButton* closeButton_ = nullptr;
    QListWidget* list_ = nullptr;
    QLabel* emptyNote_ = nullptr;
};

} // namespace corvina
