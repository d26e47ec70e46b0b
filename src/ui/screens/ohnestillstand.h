// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace corvina {

// Runs `arbeit` on a worker thread and returns when it is done, without
// freezing the window meanwhile: the event loop runs on, painting and
// showing results, while user input waits in its queue until the work is
// done, so that nothing typed is lost or acts on a change half made. For
// the writes of a save, which sync every file and may wait for the data
// directory's lock (the award evaluation writing its result files, an
// import, another program). `arbeit` must touch no widget.
void fuehreAusOhneStillstand(const std::function<void()>& arbeit);

} // namespace corvina
