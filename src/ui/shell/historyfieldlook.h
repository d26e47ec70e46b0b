// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QIcon>

namespace corvina {

// Colours and pictures shared by the history field and its selection box.
QColor historyTitleColour(); // blue back bar of a selection box
QColor historyHintColour();  // grey of hints and of "keine Auswahlwerte"
// The program's own pictures when the resources hold them, else drawn ones.
QIcon historyCloseIcon();
QIcon historyValueIcon(); // a search template: a magnifier over a list sheet

} // namespace corvina
