// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace corvina {

// Application switches; all off in this program.
struct ToSetupApp {
    bool ListBoxVollBtn = false;
    bool EingabenOhneUppercase = false;
    bool Bluetooth = false;
};

struct ToSetupDirs {
    QString DirTemp;
    // The data directory, ending in a path separator.
    QString DirDaten;
    // The folder of the files installed with the program (the DXCC prefix
    // table), beside the program's own folder as a package lays it out;
    // empty without an application object.
    QString DirInstalliert;
};

struct ToSetupExternWeb {
    bool https = true;
};

struct ToSetupExternProgramme {
    bool NutzeApp = true;
};

struct ToSetupExtern {
    ToSetupExternWeb Web;
    ToSetupExternProgramme Programme;
};

// The settings of the program and its data directory.
//
// The data directory is fixed once, when the object is made: the setting
// "Datenverzeichnis" under "Software\Velmora\Corvina\1" (per user, then
// system-wide) when it holds a folder, else the working directory of the
// process. It always ends in a separator, is never created or checked, and
// does not move when the working directory changes later.
class ToSetups {
public:
    static constexpr const char16_t* SettingsKey = u"Software\\Velmora\\Corvina\\1";
    static constexpr const char16_t* DataDirValue = u"Datenverzeichnis";

    // Takes the working directory of the process.
    ToSetups();
    // Takes `workingDirectory` as the working directory (for tests).
    explicit ToSetups(const QString& workingDirectory);

    ToSetupDirs GetDirs() const { return dirs; }
    ToSetupApp GetApp() const { return app; }
    void setApp(const ToSetupApp& T) { app = T; }
    ToSetupExtern GetExtern() const { return extern_; }
    // Points at another folder of installed files (tests).
    void setInstalledDir(const QString& dir) { dirs.DirInstalliert = dir; }

    // The path of a file of the data directory, given by its bare name. An
    // existing file is found whatever the letter case of its name.
    QString DatenDatei(const QString& name) const;

    // The data directory rule, for a given working directory.
    static QString dataDirectoryFor(const QString& workingDirectory);

    // Global scale factor of the user interface; never changed.
    double GlobScale = 1.0;

private:
    ToSetupApp app;
    ToSetupDirs dirs;
    ToSetupExtern extern_;
};

} // namespace corvina
