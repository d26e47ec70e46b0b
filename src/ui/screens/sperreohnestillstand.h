// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datadirectorylock.h"

#include <QString>

#include <optional>

namespace corvina {

// Takes the data directory's lock for a change the window makes, without
// freezing the window while another holds it (the award evaluation writing
// its result files, an import, another program): the event loop runs on,
// painting and showing results, while user input waits in its queue until
// the change is done, so that nothing typed is lost or acts on a change half
// made. Gives up after DataDirectoryLock::kDefaultWait, as a blocking lock
// would. `sperre` holds the guard afterwards: locked, busy (another still
// holds it), or failed for another reason (its message says which).
void sperreOhneStillstand(std::optional<DataDirectoryLock>& sperre, const QString& verzeichnis);

} // namespace corvina
