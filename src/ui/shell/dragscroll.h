// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAbstractScrollArea;

namespace corvina {

// Who may drag a scroll area's contents along.
enum class DragBy {
    // A finger or the held left mouse button: for lists, where a mouse drag
    // has nothing else to do. A touch that no control takes arrives as a
    // left mouse press, so one gesture serves both.
    FingerOrMouse,
    // A finger only: for areas with text in fields or read-only text, where
    // a mouse drag must still select text to copy.
    FingerOnly,
};

// Lets the contents of `area` follow a drag and run on after a flick. Not for
// lists whose rows are dragged elsewhere: the drag would scroll instead.
void enableDragScrolling(QAbstractScrollArea* area, DragBy by = DragBy::FingerOrMouse);

} // namespace corvina
