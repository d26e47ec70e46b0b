#pragma once

#include <QString>
#include <QStringList>

namespace corvina::ZipArchive {

struct UnpackResult {
    // Every entry of the archive was unpacked.
    bool ok = false;
    // The files written, as absolute paths, in archive order.
    QStringList written;
    // Entries not written because their name leads outside the target folder.
    QStringList refused;
    // What went wrong, readable; empty when `ok`.
    QString error;
};

// Unpacks every entry of the ZIP archive into `targetDir` (which must exist),
// creating the sub-folders the entries name. An entry whose name would leave
// the folder is refused and never written; the other entries are still
// unpacked, but the result is then not `ok`. Each file is written atomically
// and only after its checksum matched, so a broken entry leaves no half file
// and an existing file of that name stays as it was.
// Runs on any thread: it touches nothing but the files involved.
UnpackResult unpack(const QString& archivePath, const QString& targetDir);

} // namespace corvina::ZipArchive
