// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace corvina {

// Where the DXCC prefix table of a run comes from. A data directory made by
// hand (the program started in a fresh folder) has no "p.dat", and without it
// the DXCC field silently stays empty; the table installed with the program
// fills that gap.
struct PrefixTableSource {
    // The table to read; empty when there is none, neither in the data
    // directory nor with the program.
    QString path;
    // The installed table, when it stood in for a missing one of the data
    // directory; empty when the data directory had its own.
    QString installed;
    // The installed table was copied into the data directory by this call.
    bool copied = false;
    // Why the copy failed (the installed table is then read where it is).
    QString copyError;

    // What the user is told about it, once: when the table was copied, or
    // when it could not be; empty otherwise.
    QString note() const;
};

// Finds the prefix table of `dataDir`. When the folder has none (in any
// letter case) and `installedDir` holds one, that one is copied into the
// folder, atomically and under the folder's lock; a table the user has is
// never replaced, even one that appeared meanwhile.
PrefixTableSource providePrefixTable(const QString& dataDir, const QString& installedDir);

} // namespace corvina
