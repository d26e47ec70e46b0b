// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTableView>

namespace corvina {

// The view of the QSO list: one row per QSO, drawn whole by the delegate,
// every row as high as the delegate says a row is. A table with a fixed
// row height knows where each of a million rows lies from the count alone,
// so the scroll bar covers the whole list the moment the rows are there; a
// list view would first measure and place every row.
class QsoListeAnsicht : public QTableView {
    Q_OBJECT

public:
    explicit QsoListeAnsicht(QWidget* parent = nullptr);

    // Takes the row height from the delegate (after it or the font changed).
    void passeZeilenhoeheAn();
    // Right after the rows changed the scroll bar may still have the range
    // of the rows before: it gets the new one first.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    // Home and End go to the first and last row: the list has one column.
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void changeEvent(QEvent* event) override;
};

} // namespace corvina
