// SPDX-License-Identifier: GPL-3.0-or-later
#include "tfilebasess.h"

#include "textorder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

namespace corvina {
namespace {

const QString errorOpening = QStringLiteral("Fehler beim Öffnen von");
const QString errorCreatingFolder = QStringLiteral("Fehler beim Erstellen des Ordners");

std::filesystem::path toFsPath(const QString& name) {
#ifdef Q_OS_WIN
    return std::filesystem::path(name.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(name).toStdString());
#endif
}

// Position of the last folder or drive delimiter, -1 when none.
qsizetype lastDelimiter(const QString& name) {
    for (qsizetype i = name.size() - 1; i >= 0; --i) {
        if (TFileBaseSS::isPathSeparator(name[i]) || name[i] == u':') {
            return i;
        }
    }
    return -1;
}

// The files of a folder (one level), in the one text order of the program.
QStringList filesIn(const QString& folder) {
    // NoSort is given because sortTextStable then puts the names in compareText order, which does
    // not depend on the locale; hidden and system files are listed, folders are not.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    sortTextStable(names);
    return names;
}

// The extension keeps its dot and is upper-cased, then searched for as a substring of `endungen`,
// e.g. "bild.jpg" gives ".JPG", found in ".JPG.PNG"; a name without extension never counts.
bool hasListedExtension(const QString& fileName, const QString& endungen) {
    const QString extension = TFileBaseSS::JustExtension(fileName).toUpper();
    return !extension.isEmpty() && endungen.contains(extension);
}

// Windows reads "*.*" as every name, with or without a point.
QString wildcardFor(const QString& pattern) {
    // An empty pattern is read as every name too.
    if (pattern.isEmpty() || pattern == u"*.*") {
        return QStringLiteral("*");
    }
    return pattern;
}

// Precondition: F.next is below the entry count, which FindNext checks; a folder gets size 0, and
// the record then moves on by one.
void fillSearchRec(TSearchRec& F) {
    const QFileInfo& info = F.entries->at(F.next);
    F.Name = info.fileName();
    F.Size = info.isFile() ? info.size() : 0;
    F.Directory = info.isDir();
    F.Time = info.lastModified();
    ++F.next;
}

} // namespace

// --- Used by the program --------------------------------------------------------

bool TFileBaseSS::fileexists(const QString& name) {
    // The name is first matched ignoring case, so "LOG.DAT" finds "log.dat" on a case-sensitive
    // file system; folders give false.
    if (name.isEmpty()) {
        return false;
    }
    return QFileInfo(resolvePath(name)).isFile();
}

// Appends the kind of separator the name already uses: "C:\a" gives "C:\a\", "a/b" gives "a/b/", a
// name without separator gets the platform one. A name ending in a separator, a drive colon or a
// NUL character comes back unchanged, as does an empty one.
QString TFileBaseSS::AddBackSlash(const QString& DirName) {
    if (DirName.isEmpty()) {
        return DirName;
    }
    const QChar last = DirName.back();
    if (isPathSeparator(last) || last == u':' || last == QChar(u'\0')) {
        return DirName;
    }
    for (qsizetype i = DirName.size() - 1; i >= 0; --i) {
        if (isPathSeparator(DirName[i])) {
            return DirName + DirName[i];
        }
    }
    return DirName + QDir::separator();
}

bool TFileBaseSS::MimeAusfuehren(const QString& Dateiname) const {
    // Without an opener_ or with a blank name nothing is called.
    if (!opener_ || Dateiname.trimmed().isEmpty()) {
        return false;
    }
    return opener_(Dateiname);
}

// An empty `dir` stays empty after AddBackSlash, so `joined` is then just `name` and the current
// folder is searched.
QString TFileBaseSS::resolveInFolder(const QString& dir, const QString& name) {
    const QString folder = AddBackSlash(dir);
    const QString joined = folder + name;
    // The exact name is kept when it is empty, carries a folder or drive of its own, or already
    // exists. Only otherwise are the folder's entries searched for one equal under compareText,
    // e.g. "TEST.DAT" finds "test.dat" and returns the folder plus "test.dat". With no match the
    // plain joined name is returned.
    if (name.isEmpty() || lastDelimiter(name) >= 0 || QFileInfo::exists(joined)) {
        return joined;
    }
    const QStringList entries =
        QDir(dir.isEmpty() ? QStringLiteral(".") : dir)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (compareText(entry, name) == 0) {
            return folder + entry;
        }
    }
    return joined;
}

QString TFileBaseSS::resolvePath(const QString& path) {
    // Splits at the last separator only, keeping it in the folder part: "a/b/C.txt" gives folder
    // "a/b/" and name "C.txt". A name with only a drive colon, like "C:x", has no folder part and
    // is then returned unchanged by resolveInFolder.
    qsizetype cut = path.size() - 1;
    while (cut >= 0 && !isPathSeparator(path[cut])) {
        --cut;
    }
    if (cut < 0) {
        return resolveInFolder(QString(), path);
    }
    return resolveInFolder(path.left(cut + 1), path.mid(cut + 1));
}

QUrl TFileBaseSS::urlForTarget(const QString& target) {
    const QString text = target.trimmed();
    // Counts the leading ASCII letters, digits, '+', '-' and '.' that could form a URL scheme.
    qsizetype i = 0;
    while (i < text.size() &&
           (text[i].isLetterOrNumber() || text[i] == u'+' || text[i] == u'-' || text[i] == u'.') &&
           text[i].unicode() < 0x80) {
        ++i;
    }
    // At least two characters before the colon: "C:" is a drive, not a scheme.
    if (i >= 2 && i < text.size() && text[i] == u':' && text[0].isLetter()) {
        return QUrl(text, QUrl::TolerantMode);
    }
    // No scheme: "notes.txt" or "C:\x" becomes a file URL of the absolute path, relative names
    // taken from the current folder.
    return QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
}

// --- General library --------------------------------------------------------------

void TFileBaseSS::report(FileMessageKind kind, const QString& heading, const QString& text) const {
    // Without a reporter_ messages are dropped.
    if (reporter_) {
        reporter_(kind, heading, text);
    }
}

bool TFileBaseSS::moveReplacing(const QString& from, const QString& to) {
    // The source must exist. The error_code overload of rename makes a failure return false
    // instead of throwing.
    if (from.isEmpty() || to.isEmpty() || !QFileInfo::exists(from)) {
        return false;
    }
    std::error_code error;
    std::filesystem::rename(toFsPath(from), toFsPath(to), error);
    return !error;
}

bool TFileBaseSS::RenameDat(const QString& altname, const QString& neuname) {
    // Only files are renamed; the same old and new name counts as done without touching the disk.
    if (!QFileInfo(altname).isFile()) {
        return false;
    }
    if (altname == neuname) {
        return true;
    }
    return moveReplacing(altname, neuname);
}

bool TFileBaseSS::EraseDat(const QString& name) const {
    // Success is judged by what remains afterwards, not by remove's result. A link whose target is
    // missing does not exist for QFileInfo but is still a link, so it counts as not gone. Either
    // way a Hinweis is reported.
    QFile::remove(name);
    const QFileInfo info(name);
    const bool gone = !info.exists() && !info.isSymLink();
    report(FileMessageKind::Hinweis,
           gone ? QStringLiteral("tdelete true ") : QStringLiteral("tdelete false "), name);
    return gone;
}

qint64 TFileBaseSS::SizeDat(const QString& name) {
    const QFileInfo info(name);
    // Missing files and folders give 0.
    return info.isFile() ? info.size() : 0;
}

bool TFileBaseSS::directoryexists(const QString& name) {
    return !name.isEmpty() && QFileInfo(name).isDir();
}

bool TFileBaseSS::copyReporting(const QString& source, const QString& dest, const QString& sourcekurz,
                                const PFortschrittKopie& progress, QStringView secondSeparator) const {
    // Reports the name that could not be opened, after '\r', when one is given, then always the
    // source after `secondSeparator`; returns false so callers can return it directly.
    const auto failed = [&](const QString& firstName) {
        if (!firstName.isEmpty()) {
            report(FileMessageKind::Fehler, QString(), errorOpening + u'\r' + firstName);
        }
        report(FileMessageKind::Fehler, QString(), errorOpening + secondSeparator + source);
        return false;
    };

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        return failed(source);
    }
    // QSaveFile writes to a temporary file and replaces `dest` only on commit, so a failed or
    // aborted copy leaves an existing `dest` as it was.
    QSaveFile out(dest);
    if (!out.open(QIODevice::WriteOnly)) {
        return failed(dest);
    }
    const qint64 total = in.size();
    bool abort = false;
    // The callback gets an init call, then one call after each block, and may set `abort` to stop
    // after any of them.
    if (progress) {
        progress(enumKopieFortschritt::eKopieFInit, 0, total, sourcekurz, 0, total, sourcekurz, abort);
    }
    // Uninitialised is enough: only the `n` bytes just read are written.
    QByteArray block(CopyBlockSize, Qt::Uninitialized);
    qint64 copied = 0;
    while (!abort) {
        const qint64 n = in.read(block.data(), CopyBlockSize);
        if (n < 0) {
            out.cancelWriting();
            return failed(QString());
        }
        if (n == 0) {
            break;
        }
        if (out.write(block.constData(), n) != n) {
            out.cancelWriting();
            return failed(QString());
        }
        copied += n;
        if (progress) {
            progress(enumKopieFortschritt::eKopieFProgress, copied, total, sourcekurz, copied, total,
                     sourcekurz, abort);
        }
    }
    // An abort discards the partial output and returns false without a message.
    if (abort) {
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        return failed(QString());
    }
    return true;
}

bool TFileBaseSS::kopiere(const QString& source, const QString& dest, const QString& sourcekurz,
                          const FortschrittAnzeige& anzeige) const {
    // Adapts the three-argument display to the copy callback; it never sets `abort`, so a copy
    // started here runs to its end. The reference capture holds because `progress` lives only
    // during this call.
    PFortschrittKopie progress;
    if (anzeige) {
        progress = [&anzeige](enumKopieFortschritt, qint64 akt, qint64 ges, const QString& text, qint64,
                              qint64, const QString&, bool&) { anzeige(text, akt, ges); };
    }
    return copyReporting(source, dest, sourcekurz, progress, u"\r\n");
}

bool TFileBaseSS::Kopiere(const QString& source, const QString& dest, const QString& sourcekurz,
                          const PFortschrittKopie& OnFortschritt) const {
    return copyReporting(source, dest, sourcekurz, OnFortschritt, u"\r");
}

bool TFileBaseSS::ChDir(const QString& s, bool erstellen) const {
    if (s.isEmpty()) {
        return false;
    }
    // A failed creation is only reported; setCurrent still decides the result.
    if (erstellen && !directoryexists(s) && !QDir().mkpath(s)) {
        report(FileMessageKind::Fehler, QString(), errorCreatingFolder + u'\r' + s);
    }
    return QDir::setCurrent(s);
}

QString TFileBaseSS::GetDir() {
    return QDir::currentPath();
}

bool TFileBaseSS::MkDir(const QString& s) const {
    if (s.isEmpty()) {
        return false;
    }
    // Creates one level only; the existence check afterwards decides, so a folder that appeared
    // meanwhile still counts.
    if (!directoryexists(s)) {
        QDir().mkdir(s);
    }
    if (!directoryexists(s)) {
        report(FileMessageKind::Fehler, QString(), errorCreatingFolder + u'\r' + s);
        return false;
    }
    return true;
}

bool TFileBaseSS::RemoveDir(const QString& s) {
    return !s.isEmpty() && QDir().rmdir(s);
}

bool TFileBaseSS::CreateDir(const QString& s) {
    return directoryexists(s) || (!s.isEmpty() && QDir().mkdir(s));
}

int TFileBaseSS::FindFirst(const QString& Path, TSearchRec& F) {
    // The path splits at its last delimiter: "C:\logs\*.adi" gives folder "C:\logs\" and pattern
    // "*.adi"; no folder means the current one.
    const QString folder = ExtractFilePath(Path);
    const QString pattern = wildcardFor(ExtractFileName(Path));
    QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    // A snapshot of the entries, sorted by name ignoring case, which FindNext walks; later changes
    // to the folder are not seen. Returns 0 while an entry is filled in, NoMoreFiles once none is
    // left.
    F.entries = std::make_shared<QFileInfoList>(
        dir.entryInfoList({pattern}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDir::Name | QDir::IgnoreCase));
    F.next = 0;
    return FindNext(F);
}

int TFileBaseSS::FindNext(TSearchRec& F) {
    if (!F.entries || F.next >= F.entries->size()) {
        return NoMoreFiles;
    }
    fillSearchRec(F);
    return 0;
}

void TFileBaseSS::FindClose(TSearchRec& F) {
    F.entries.reset();
    F.next = 0;
}

QString TFileBaseSS::ExtractFileName(const QString& FileName) {
    // "C:\a\b.txt" gives "b.txt", "C:b" gives "b", a name without delimiter comes back whole.
    return FileName.mid(lastDelimiter(FileName) + 1);
}

QString TFileBaseSS::ExtractFileDir(const QString& FileName) {
    // "C:\a\b.txt": the last '\' is at 4, the character before it is 'a', so 3 is kept and the
    // result is "C:\a". For "C:\b.txt" the character before is ':', giving "C:\"; for "/b" the
    // index is 0 and "/" is kept.
    qsizetype i = lastDelimiter(FileName);
    // Keep the separator of a root ("C:\", "/").
    if (i > 0 && isPathSeparator(FileName[i]) && !isPathSeparator(FileName[i - 1]) &&
        FileName[i - 1] != u':') {
        --i;
    }
    return FileName.left(i + 1);
}

QString TFileBaseSS::ExtractFilePath(const QString& FileName) {
    // Keeps the trailing delimiter: "C:\a\b.txt" gives "C:\a\".
    return FileName.left(lastDelimiter(FileName) + 1);
}

QString TFileBaseSS::ExtractFilePathOhneLW(const QString& FileName) {
    const QString path = ExtractFilePath(FileName);
    // Drops everything up to the first colon: "C:\a\b" gives "\a\".
    const qsizetype colon = path.indexOf(u':');
    return colon >= 0 ? path.mid(colon + 1) : path;
}

QString TFileBaseSS::changeextension(const QString& filename, const QString& newext) {
    int dotPos = 0;
    // `newext` carries its dot: "log.txt" with ".DAT" gives "log.DAT", "log" gives "log.DAT".
    if (HasExtension(filename, dotPos)) {
        return filename.left(dotPos - 1) + newext;
    }
    return filename + newext;
}

bool TFileBaseSS::HasExtension(const QString& Name, int& DotPos) {
    DotPos = 0;
    // A separator among the up to 64 characters after the last dot means the dot belongs to a
    // folder: "a.b/c" has no extension.
    const qsizetype dot = Name.lastIndexOf(u'.');
    if (dot < 0) {
        return false;
    }
    const QStringView after = QStringView(Name).mid(dot + 1, 64);
    for (const QChar c : after) {
        if (isPathSeparator(c)) {
            return false;
        }
    }
    // DotPos is one past the dot's index, i.e. its 1-based position: "log.txt" gives 4, which is
    // why callers subtract one.
    DotPos = static_cast<int>(dot + 1);
    return true;
}

QString TFileBaseSS::JustExtension(const QString& Name) {
    int dotPos = 0;
    // The extension includes its dot: "log.txt" gives ".txt".
    return HasExtension(Name, dotPos) ? Name.mid(dotPos - 1) : QString();
}

QString TFileBaseSS::JustPathname(const QString& PathName) {
    return PathName.isEmpty() ? QString() : QFileInfo(PathName).absoluteFilePath();
}

// Like copyReporting but silent. An empty source reads 0 at once, and commit then creates an empty
// `dest`.
bool TFileBaseSS::CopyFile(const QString& source, const QString& dest) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        return false;
    }
    QSaveFile out(dest);
    if (!out.open(QIODevice::WriteOnly)) {
        return false;
    }
    QByteArray block(CopyBlockSize, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(block.data(), CopyBlockSize);
        if (n < 0 || (n > 0 && out.write(block.constData(), n) != n)) {
            out.cancelWriting();
            return false;
        }
        if (n == 0) {
            return out.commit();
        }
    }
}

bool TFileBaseSS::ForceDirectories(const QString& Dir) const {
    QString dir = Dir;
    // Trailing separators go, except one after a drive colon and a lone one: "C:\a\\" becomes
    // "C:\a", "C:\" and "/" stay.
    while (dir.size() > 1 && isPathSeparator(dir.back()) && dir[dir.size() - 2] != u':') {
        dir.chop(1);
    }
    if (dir.isEmpty()) {
        return false;
    }
    // mkpath creates every missing level.
    if (directoryexists(dir) || QDir().mkpath(dir)) {
        return true;
    }
    report(FileMessageKind::Fehler, QString(),
           QStringLiteral("Verzeichnis konnte nicht erstellt werden.\r\n") + dir);
    return false;
}

bool TFileBaseSS::RenameDirXP(const QString& DirFrom, const QString& DirTo) {
    return directoryexists(DirFrom) && QDir().rename(DirFrom, DirTo);
}

bool TFileBaseSS::CopyFileXP(const QString& from, const QString& to) {
    return CopyFile(from, to);
}

bool TFileBaseSS::MoveFileXP(const QString& from, const QString& to) const {
    // The source is erased only after its copy was committed; if the erase fails both files remain
    // and false is returned.
    return CopyFile(from, to) && EraseDat(from);
}

bool TFileBaseSS::CopyDirXP(const QString& fromDir, const QString& toDir) {
    if (!directoryexists(fromDir) || !QDir().mkpath(toDir)) {
        return false;
    }
    bool ok = true;
    for (const QString& name : filesIn(fromDir)) {
        // Only the files of the top level are copied. `ok` comes last so that each file is still
        // copied after an earlier failure.
        ok = CopyFile(AddBackSlash(fromDir) + name, AddBackSlash(toDir) + name) && ok;
    }
    return ok;
}

bool TFileBaseSS::MoveDirXP(const QString& fromDir, const QString& toDir) {
    if (!directoryexists(fromDir) || !QDir().mkpath(toDir)) {
        return false;
    }
    bool ok = true;
    for (const QString& name : filesIn(fromDir)) {
        const QString source = AddBackSlash(fromDir) + name;
        // The source goes only once its copy is complete.
        ok = CopyFile(source, AddBackSlash(toDir) + name) && QFile::remove(source) && ok;
    }
    return ok;
}

bool TFileBaseSS::DelDirXP(const QString& dir) {
    Q_UNUSED(dir)
    return false;
}

bool TFileBaseSS::OpenSaveFileDialog(bool save, const QString& title, const QString& initialDir,
                                     const QString& defaultExt, const QString& filter,
                                     QString& fileName) const {
    if (!dialog_) {
        return false;
    }
    const TDateiDialog settings{title, initialDir, defaultExt, filter, fileName};
    QString chosen;
    // `fileName` changes only when the dialog succeeds with a non-empty choice.
    if (!dialog_(save, settings, chosen) || chosen.isEmpty()) {
        return false;
    }
    fileName = chosen;
    return true;
}

bool TFileBaseSS::OpenFileOrOpenDialog(TDateiDialog& dialog) const {
    return OpenSaveFileDialog(false, dialog.Title, dialog.InitialDir, dialog.DefaultExt, dialog.Filter,
                              dialog.FileName);
}

bool TFileBaseSS::SaveFileOrSaveDialog(TDateiDialog& dialog) const {
    return OpenSaveFileDialog(true, dialog.Title, dialog.InitialDir, dialog.DefaultExt, dialog.Filter,
                              dialog.FileName);
}

bool TFileBaseSS::AdvSelectDirectory(const QString& caption, QString& Directory) {
    Q_UNUSED(caption)
    Q_UNUSED(Directory)
    return false;
}

bool TFileBaseSS::SelectDirectory(const QString& caption, QString& neudir) {
    Q_UNUSED(caption)
    const QString current = QDir::currentPath();
    // A name that is empty or whose folder is empty is cleared before the choice; the current
    // folder is restored afterwards.
    if (neudir.isEmpty() || QDir(neudir).isEmpty()) {
        neudir.clear();
    }
    const bool chosen = AdvSelectDirectory(QStringLiteral("Ordner wählen:"), neudir);
    QDir::setCurrent(current);
    return chosen;
}

int TFileBaseSS::LoescheDateien(const QString& Verzeichnis, const QString& Endung,
                                const FortschrittAnzeige& anzeige) {
    const QString folder = AddBackSlash(Verzeichnis);
    QStringList matching;
    for (const QString& name : filesIn(Verzeichnis)) {
        // `Endung` is compared with the upper-cased name, so it must be given in capitals, e.g.
        // ".BAK".
        if (name.toUpper().endsWith(Endung)) {
            matching.append(name);
        }
    }
    int deleted = 0;
    for (qsizetype i = 0; i < matching.size(); ++i) {
        if (anzeige) {
            // All matches are collected first, so the display can show "i of total".
            anzeige(matching.at(i), i + 1, matching.size());
        }
        if (QFile::remove(folder + matching.at(i))) {
            ++deleted;
        }
    }
    // Afterwards the first ".SAV" file in text order is renamed to the same name with ".DAT",
    // replacing a ".DAT" found in any case; the rename is not counted in the result.
    for (const QString& name : filesIn(Verzeichnis)) {
        if (JustExtension(name).toUpper() == u".SAV") {
            moveReplacing(folder + name,
                          resolveInFolder(folder, changeextension(name, QStringLiteral(".DAT"))));
            break;
        }
    }
    return deleted;
}

qint64 TFileBaseSS::OrdnerGroesse(const QString& Verzeichnis) {
    if (!directoryexists(Verzeichnis)) {
        return 0;
    }
    qint64 total = 0;
    // Sums the files of all subfolders, hidden and system ones included; a missing folder gives 0.
    QDirIterator it(Verzeichnis, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

int TFileBaseSS::AnzDateienImOrdner(const QString& ordner, const QString& endungen) {
    int count = 0;
    for (const QString& name : filesIn(ordner)) {
        if (hasListedExtension(name, endungen)) {
            ++count;
        }
    }
    return count;
}

QString TFileBaseSS::DateiImOrdner(const QString& ordner, int adirbildnr, const QString& endungen) {
    int count = 0;
    for (const QString& name : filesIn(ordner)) {
        // `adirbildnr` is 1-based among matching files: 1 is the first, 0 or a number past the
        // count gives an empty name.
        if (hasListedExtension(name, endungen) && ++count == adirbildnr) {
            return name;
        }
    }
    return {};
}

bool TFileBaseSS::IstRootDir(const QString& adir) {
    // Any colon counts (a drive or a scheme), as does a leading double separator, so "C:\a\b"
    // gives true too.
    if (adir.contains(u':') || adir.startsWith(u"\\\\") || adir.startsWith(u"//")) {
        return true;
    }
#ifndef Q_OS_WIN
    // On this platform an absolute path starts at the root folder.
    if (adir.startsWith(u'/')) {
        return true;
    }
#endif
    return false;
}

QString TFileBaseSS::GetNurDateiname(const QString& Dateiname) {
    const QString name = ExtractFileName(Dateiname);
    int dotPos = 0;
    // "C:\a\log.txt" gives "log".
    return HasExtension(name, dotPos) ? name.left(dotPos - 1) : name;
}

QString TFileBaseSS::FileAge(const QString& dateiname) {
    const QFileInfo info(dateiname);
    if (!info.exists()) {
        return {};
    }
    // The modification time in the locale's short format; a missing file gives an empty text.
    return QLocale().toString(info.lastModified(), QLocale::ShortFormat);
}

} // namespace corvina
