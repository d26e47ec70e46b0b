// SPDX-License-Identifier: GPL-3.0-or-later
#include "ohnestillstand.h"

#include <QEventLoop>
#include <QThread>

#include <memory>

namespace corvina {

void fuehreAusOhneStillstand(const std::function<void()>& arbeit) {
    QEventLoop warten;
    const std::unique_ptr<QThread> arbeiter(QThread::create([&arbeit] { arbeit(); }));
    // Queued to this thread: an end before the loop runs still ends it.
    QObject::connect(arbeiter.get(), &QThread::finished, &warten, &QEventLoop::quit, Qt::QueuedConnection);
    arbeiter->start();
    warten.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop may also end because the program is quitting.
    arbeiter->wait();
}

} // namespace corvina
