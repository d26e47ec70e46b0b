// SPDX-License-Identifier: GPL-3.0-or-later
#include "qsolisteansicht.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyledItemDelegate>

namespace corvina {

QsoListeAnsicht::QsoListeAnsicht(QWidget* parent) : QTableView(parent) {
    horizontalHeader()->hide();
    // With the header hidden, the last section stretches so the one column fills the view's width.
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->hide();
    // Never resized to their contents: no row is asked for its size.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Allows a delegate height as small as one pixel to be set as the row height.
    verticalHeader()->setMinimumSectionSize(1);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the list, as it does every other control.
    setTabKeyNavigation(false);
    passeZeilenhoeheAn();
}

void QsoListeAnsicht::passeZeilenhoeheAn() {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The delegate is asked for the size of an empty index with the view's own option, so the font
    // and style come from the view. The height is set only when it is positive and differs from
    // the current one.
    const int hoehe = itemDelegate()->sizeHint(option, QModelIndex()).height();
    if (hoehe > 0 && hoehe != verticalHeader()->defaultSectionSize()) {
        verticalHeader()->setDefaultSectionSize(hoehe);
    }
}

void QsoListeAnsicht::scrollTo(const QModelIndex& index, ScrollHint hint) {
    executeDelayedItemsLayout();
    QTableView::scrollTo(index, hint);
}

QModelIndex QsoListeAnsicht::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    // In this branch, Home and End go to column 0 of the first or last row. When the model is
    // empty, the base class handles them.
    if (model() != nullptr && (cursorAction == MoveHome || cursorAction == MoveEnd)) {
        const int zeilen = model()->rowCount(rootIndex());
        if (zeilen > 0) {
            return model()->index(cursorAction == MoveHome ? 0 : zeilen - 1, 0, rootIndex());
        }
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}

void QsoListeAnsicht::changeEvent(QEvent* event) {
    // The base class handles the event first. Then a font or style change sets the row height
    // again from the delegate.
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        passeZeilenhoeheAn();
    }
}

} // namespace corvina
