// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace corvina {

// Installs Qt's own German texts (file dialogs, standard buttons, context
// menus of the edits, the headings of a command line's help) from the
// translations Qt was installed with, so the toolkit speaks the language of
// the program. False when they are
// not installed; the program then runs with Qt's English texts.
bool ladeQtUebersetzung(QCoreApplication& app);

} // namespace corvina
