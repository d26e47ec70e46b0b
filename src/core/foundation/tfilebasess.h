// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tssobject.h"

#include <QDateTime>
#include <QFileInfoList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace corvina {

// Phases reported while copying.
enum class enumKopieFortschritt {
    eKopieFInit,
    eKopieFProgress,
    eKopieFEnd,
    eKopieFKonvInit,
    eKopieFKonvProgress,
    eKopieFKonvEnd,
};

// Progress of a copy. Setting `abbruchangefordert` stops the copy; the
// destination then keeps its old content.
using PFortschrittKopie = std::function<void(enumKopieFortschritt mode, qint64 aktuellakt, qint64 aktuellges,
                                             const QString& aktuelltext, qint64 gesamtakt, qint64 gesamtges,
                                             const QString& gesamttext, bool& abbruchangefordert)>;

// A label and a bar: the text shown, the position and the maximum.
using FortschrittAnzeige = std::function<void(const QString& text, qint64 position, qint64 maximum)>;

// How the file service reaches the user without knowing any widget: the
// screens install a reporter that shows the note or error dialog.
enum class FileMessageKind { Hinweis, Fehler };
using FileMessageReporter =
    std::function<void(FileMessageKind kind, const QString& heading, const QString& text)>;

// Opens a file, web address or mail link with its default program; true when
// the system accepted. Installed by the program at start-up (it needs the GUI).
using FileOpener = std::function<bool(const QString& target)>;

// The settings of an open or save dialog. `Filter` is written the Windows
// way, descriptions and patterns separated by '|' ("ADIF-Dateien|*.adi; *.adif").
struct TDateiDialog {
    QString Title;
    QString InitialDir;
    QString DefaultExt;
    QString Filter;
    QString FileName;
};
// Shows the dialog; true with the chosen name in `chosen`.
using FileDialogFunction = std::function<bool(bool save, const TDateiDialog& settings, QString& chosen)>;

// One entry found by FindFirst/FindNext.
struct TSearchRec {
    QString Name;
    qint64 Size = 0;
    bool Directory = false;
    QDateTime Time;

    // The enumeration in progress.
    std::shared_ptr<QFileInfoList> entries;
    qsizetype next = 0;
};

// The file service: tests, names, copies and folders. Paths may use '/' or
// '\' between folders (files shared with Windows installations carry the
// latter); a ':' ends a drive letter.
//
// The program keeps all its files in one data directory, and names them in
// varying letter case ("QLoc.txt", "Qloc.txt"). On a file system that tells
// case apart, a bare name is therefore matched without regard to case:
// resolveInFolder() finds the existing file whatever its case, and
// fileexists() answers for that file.
class TFileBaseSS : public Tssobject {
public:
    TFileBaseSS() = default;

    // Error code of FindFirst/FindNext when nothing (more) was found.
    static constexpr int NoMoreFiles = 18;
    static constexpr qint64 CopyBlockSize = 8192;

    void setOpener(FileOpener opener) { opener_ = std::move(opener); }
    void setMessageReporter(FileMessageReporter reporter) { reporter_ = std::move(reporter); }
    void setFileDialog(FileDialogFunction dialog) { dialog_ = std::move(dialog); }

    // --- Used by the program ------------------------------------------------

    // A file (not a folder) of that name exists, symbolic links followed. The
    // last part of the name is matched without regard to letter case.
    static bool fileexists(const QString& name);
    // Appends a separator unless the name is empty or already ends with '\',
    // '/', ':' or a zero character. The separator is the one the path already
    // uses, else the platform's.
    static QString AddBackSlash(const QString& DirName);
    // Hands a file name, web address or mail link to the system to open with
    // its default program; false when no opener is installed or it failed.
    bool MimeAusfuehren(const QString& Dateiname) const;

    // The path of the entry `name` in folder `dir`: the existing entry whose
    // name equals `name` ignoring case (an exact match first), else the plain
    // joined path.
    static QString resolveInFolder(const QString& dir, const QString& name);
    // resolveInFolder() for the last part of a path.
    static QString resolvePath(const QString& path);
    static bool isPathSeparator(QChar c) { return c == u'/' || c == u'\\'; }
    // What the opener should open: an address with a scheme of two or more
    // letters ("https:", "mailto:") as it is, anything else as a local file.
    static QUrl urlForTarget(const QString& target);

    // --- General library ------------------------------------------------------

    static bool IsWindowsNT() { return true; }
    static bool RenameDat(const QString& altname, const QString& neuname);
    // Deletes the file and shows a note telling whether it is gone; true when
    // it is gone.
    bool EraseDat(const QString& name) const;
    static qint64 SizeDat(const QString& name);
    static bool directoryexists(const QString& name);
    // Copies `source` to `dest` in blocks, showing `sourcekurz` and the bytes
    // copied. The destination is replaced atomically: after any failure it
    // keeps its old content.
    bool kopiere(const QString& source, const QString& dest, const QString& sourcekurz,
                 const FortschrittAnzeige& anzeige) const;
    bool Kopiere(const QString& source, const QString& dest, const QString& sourcekurz,
                 const PFortschrittKopie& OnFortschritt) const;
    bool ChDir(const QString& s, bool erstellen) const;
    static QString GetDir();
    bool MkDir(const QString& s) const;
    static bool RemoveDir(const QString& s);
    static bool CreateDir(const QString& s);
    // `Path` is a folder with a wildcard pattern ("/data/*.txt"); 0 when an
    // entry was found, NoMoreFiles otherwise.
    static int FindFirst(const QString& Path, TSearchRec& F);
    static int FindNext(TSearchRec& F);
    static void FindClose(TSearchRec& F);
    static QString ExtractFileName(const QString& FileName);
    static QString ExtractFileDir(const QString& FileName);
    static QString ExtractFilePath(const QString& FileName);
    static QString ExtractFilePathOhneLW(const QString& FileName);
    static QString changeextension(const QString& filename, const QString& newext);
    // DotPos counts from 1; 0 when there is no extension point.
    static bool HasExtension(const QString& Name, int& DotPos);
    static QString JustExtension(const QString& Name);
    static QString JustPathname(const QString& PathName);
    // Copies, replacing `dest` atomically.
    static bool CopyFile(const QString& source, const QString& dest);
    bool ForceDirectories(const QString& Dir) const;
    static bool RenameDirXP(const QString& DirFrom, const QString& DirTo);
    static bool CopyFileXP(const QString& from, const QString& to);
    bool MoveFileXP(const QString& from, const QString& to) const;
    // Copy or move the files of `fromDir` (one level deep) into `toDir`.
    static bool CopyDirXP(const QString& fromDir, const QString& toDir);
    static bool MoveDirXP(const QString& fromDir, const QString& toDir);
    // Removing a folder tree is not offered: does nothing and reports false.
    static bool DelDirXP(const QString& dir);
    // Shows the open or save dialog installed by the program; true with the
    // chosen name. Without a dialog, false.
    bool OpenSaveFileDialog(bool save, const QString& title, const QString& initialDir,
                            const QString& defaultExt, const QString& filter, QString& fileName) const;
    bool OpenFileOrOpenDialog(TDateiDialog& dialog) const;
    bool SaveFileOrSaveDialog(TDateiDialog& dialog) const;
    // No folder dialog is offered: leaves `Directory` unchanged, reports false.
    static bool AdvSelectDirectory(const QString& caption, QString& Directory);
    static bool SelectDirectory(const QString& caption, QString& neudir);
    // Deletes the files of the folder whose upper-cased name ends with
    // `Endung`, then renames the first "*.SAV" file to ".DAT". Returns the
    // number of files deleted.
    static int LoescheDateien(const QString& Verzeichnis, const QString& Endung,
                              const FortschrittAnzeige& anzeige);
    static qint64 OrdnerGroesse(const QString& Verzeichnis);
    static int AnzDateienImOrdner(const QString& ordner, const QString& endungen);
    // The name of the n-th such file (from 1) in name order, or empty.
    static QString DateiImOrdner(const QString& ordner, int adirbildnr, const QString& endungen);
    static bool IstRootDir(const QString& adir);
    static QString GetNurDateiname(const QString& Dateiname);
    static QString HoleDateinameDlg() { return {}; }
    static QString SaveDateinameDlg() { return {}; }
    static QString FileAge(const QString& dateiname);

    // Moves a file to a new name, replacing an existing file of that name in
    // one step (the old one stays whole when the move fails).
    static bool moveReplacing(const QString& from, const QString& to);

private:
    void report(FileMessageKind kind, const QString& heading, const QString& text) const;
    bool copyReporting(const QString& source, const QString& dest, const QString& sourcekurz,
                       const PFortschrittKopie& progress, QStringView secondSeparator) const;

    FileOpener opener_;
    FileMessageReporter reporter_;
    FileDialogFunction dialog_;
};

} // namespace corvina
