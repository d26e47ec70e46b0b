// SPDX-License-Identifier: GPL-3.0-or-later
#include "tssobject.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace corvina {

void waitServingEvents(int milliseconds, bool endWhenQuitting) {
    if (milliseconds <= 0) {
        return;
    }
    if (QCoreApplication::instance() == nullptr || QCoreApplication::closingDown()) {
        QThread::msleep(static_cast<unsigned long>(milliseconds));
        return;
    }
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    bool timedOut = false;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&timedOut, &loop] {
        timedOut = true;
        loop.quit();
    });
    timer.start(milliseconds);
    // QCoreApplication::exit() ends every running event loop, nested ones
    // included, and makes new ones return at once; a loop that ends without
    // our timer therefore means the application is quitting.
    loop.exec();
    if (timedOut || endWhenQuitting) {
        return;
    }
    // Sit out the rest of the time without serving events rather than
    // spinning on loops that return at once.
    const qint64 rest = milliseconds - elapsed.elapsed();
    if (rest > 0) {
        QThread::msleep(static_cast<unsigned long>(rest));
    }
}

Tssobject::~Tssobject() = default;

void Tssobject::ssProt(const QString& s, bool erzwingen) {
    Q_UNUSED(s)
    Q_UNUSED(erzwingen)
}

void Tssobject::ssMeldunganAlle(int Meldung, int wp, quint32 lp, const QString& s) {
    Q_UNUSED(Meldung)
    Q_UNUSED(wp)
    Q_UNUSED(lp)
    Q_UNUSED(s)
}

void Tssobject::waitms(int Milliseconds) {
    waitServingEvents(Milliseconds, true);
}

void TProtSS::ProtFile(const QString& s, bool erzwingen) {
    ssProt(s, erzwingen);
}

} // namespace corvina
