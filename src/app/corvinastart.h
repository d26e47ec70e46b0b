// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

namespace corvina {

class Thauptwin;
class Thaupt2win;

// The program's name, maker and version, which the settings and the help
// go by. Call after the application object is made.
void setzeProgrammangaben();

// Makes the main window of the program, ready to be shown: its content window
// comes up about 100 ms after the first show. The global services must exist.
std::unique_ptr<Thauptwin> erzeugeHauptfenster();

// Re-evaluates the chosen award (every award with `alle`) from the logbook in
// the data directory, writes the result files and shows the summary on the
// entry and export screens. The evaluation runs off the window's thread (see
// AwardWarteschlange): the summary follows when it is done. Without a
// logbook the screens keep what they show.
void werteAwardAus(Thaupt2win& content, bool alle);

// The whole run: services, main window maximised, event loop. Returns the
// exit code of the event loop.
int runCorvina();

} // namespace corvina
