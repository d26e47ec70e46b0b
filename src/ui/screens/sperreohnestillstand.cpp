// SPDX-License-Identifier: GPL-3.0-or-later
#include "sperreohnestillstand.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>

namespace corvina {

void sperreOhneStillstand(std::optional<DataDirectoryLock>& sperre, const QString& verzeichnis) {
    using std::chrono::milliseconds;
    // Often enough that a save follows the end of an evaluation at once.
    constexpr milliseconds kPause{10};
    QElapsedTimer uhr;
    uhr.start();
    for (;;) {
        sperre.emplace(verzeichnis, milliseconds::zero());
        if (!sperre->isBusy() || milliseconds(uhr.elapsed()) >= DataDirectoryLock::kDefaultWait) {
            return;
        }
        sperre.reset();
        QEventLoop pause;
        QTimer::singleShot(kPause, &pause, &QEventLoop::quit);
        pause.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

} // namespace corvina
