// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

namespace corvina {

// Waits up to `milliseconds` while the event loop of the calling thread keeps
// serving timers, input and queued calls. With `endWhenQuitting` the wait ends
// early once the application has been asked to quit, so a closing program is
// not held up. Without an application object it simply sleeps.
void waitServingEvents(int milliseconds, bool endWhenQuitting = true);

// Base of the service objects (file service, screen metrics, web access,
// protocol hook). It carries the protocol hook that every service may call
// and that, in this program, records nothing.
class Tssobject {
public:
    Tssobject() = default;
    virtual ~Tssobject();
    Tssobject(const Tssobject&) = default;
    Tssobject& operator=(const Tssobject&) = default;

    // The protocol hook. The program keeps no protocol file, so the base
    // discards the text; a service may override it to add its own prefix.
    virtual void ssProt(const QString& s, bool erzwingen);

    // Broadcast hook to all services; nothing listens in this program.
    void ssMeldunganAlle(int Meldung, int wp, quint32 lp, const QString& s);

    // Waits while still serving the user interface; ends early when the
    // application is quitting.
    void waitms(int Milliseconds);

    // Last communication error of the service, 0 when none.
    quint8 commerror = 0;

protected:
    bool sstest = false;
};

// The protocol service: hands its lines to the protocol hook, which writes
// nothing.
class TProtSS : public Tssobject {
public:
    void ProtFile(const QString& s, bool erzwingen);
};

} // namespace corvina
