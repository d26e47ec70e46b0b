// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAbstractScrollArea;

namespace corvina {

// Lets a finger, or the held left mouse button, drag the contents of `area`
// along and run on after a flick. A touch that is not taken by a control
// arrives as a left mouse press, so one gesture serves both. Not for lists
// whose rows are dragged elsewhere: the drag would scroll instead.
void enableDragScrolling(QAbstractScrollArea* area);

} // namespace corvina
