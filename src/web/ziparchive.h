// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace corvina::ZipArchive {

// What an archive may unpack to. A download is no reason to fill the disk:
// an archive of a few kilobytes can claim gigabytes (a "zip bomb").
struct UnpackLimits {
    int maxEntries = 10000;
    // All entries together, unpacked.
    qint64 maxTotalBytes = qint64(512) * 1024 * 1024;
    // How many times its packed size an entry may grow; only entries above
    // ratioFloorBytes are held to it, since small files of one repeated
    // character shrink far more without harm.
    qint64 maxRatio = 200;
    qint64 ratioFloorBytes = 1024 * 1024;
};

struct UnpackResult {
    // Every entry of the archive was unpacked.
    bool ok = false;
    // The files written, as absolute paths, in archive order.
    QStringList written;
    // Entries not written because their name, or a link already in the
    // folder, leads outside the target folder.
    QStringList refused;
    // What went wrong, readable; empty when `ok`.
    QString error;
};

// Unpacks every entry of the ZIP archive into `targetDir` (which must exist),
// creating the sub-folders the entries name. An entry whose name would leave
// the folder, or that would be written through a link leading out of it, is
// refused and never written; the other entries are still unpacked, but the
// result is then not `ok`. An archive beyond `limits` (by what its directory
// claims) is refused whole before anything is written; an entry that turns
// out larger than it claimed is stopped there. Each file is written
// atomically and only after its checksum matched, so a broken entry leaves no
// half file and an existing file of that name stays as it was.
// Runs on any thread: it touches nothing but the files involved.
UnpackResult unpack(const QString& archivePath, const QString& targetDir, const UnpackLimits& limits = {});

} // namespace corvina::ZipArchive
