// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <chrono>
#include <memory>

namespace corvina {

// One writer at a time in the data directory. Every change of a file there
// (logbook, own data, history lists, result files) runs while a guard of this
// class is held, and so does the read that the change starts from: two
// programs (the windows program and corvina-cli, or two imports) would
// otherwise each rewrite the file from their own old copy, and one's QSOs
// would be gone.
//
// The lock is a lock file in the directory, so it holds between processes; a
// lock left by a process that died is taken over. Inside one process the
// guard is re-entrant (an import that writes the result files while it holds
// the lock takes it again at no cost) and keeps other threads out.
class DataDirectoryLock {
public:
    static constexpr std::chrono::milliseconds kDefaultWait{5000};
    // The lock file; nothing else of the program uses this name.
    static constexpr QStringView kFileName = u"corvina.lock";

    explicit DataDirectoryLock(const QString& directory, std::chrono::milliseconds wait = kDefaultWait);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    bool isLocked() const { return locked_; }
    // Not locked because another program holds the lock (rather than for a
    // missing or read-only directory).
    bool isBusy() const { return busy_; }
    // Why the lock was not taken (German): busyMessage() when busy, else the
    // reason the directory cannot be changed; empty when locked.
    QString message() const { return message_; }

    // The message when another program holds the lock.
    static QString busyMessage();

private:
    struct Entry;
    static std::shared_ptr<Entry> entryFor(const QString& key);

    std::shared_ptr<Entry> entry_;
    bool locked_ = false;
    bool busy_ = false;
    QString message_;
};

// Marks the directory as in use by a running windows program for as long as
// the object lives, so that a second windows program on the same directory
// can say so at start. It does not keep anyone from writing (the write lock
// does that).
class DataDirectoryInUse {
public:
    static constexpr QStringView kFileName = u"corvina-laeuft.lock";

    explicit DataDirectoryInUse(const QString& directory);
    ~DataDirectoryInUse();
    DataDirectoryInUse(const DataDirectoryInUse&) = delete;
    DataDirectoryInUse& operator=(const DataDirectoryInUse&) = delete;

    // False when another running program holds the mark.
    bool isOnlyProgram() const { return only_; }
    static QString otherProgramMessage();

private:
    struct Data;
    std::unique_ptr<Data> d_;
    bool only_ = true;
};

} // namespace corvina
