// SPDX-License-Identifier: GPL-3.0-or-later
#include "historyliste.h"

#include "datadirectorylock.h"
#include "textorder.h"
#include "tfilebasess.h"

#include <QFileInfo>

namespace corvina {
namespace {

QString ohneZeilenumbruch(QString value) {
    value.remove(QLatin1Char('\r'));
    value.remove(QLatin1Char('\n'));
    return value;
}

} // namespace

bool HistoryListe::LoadFile(const QString& path, QString* error) {
    filename_ = findeDateiOhneGross(path);
    if (!QFileInfo::exists(filename_)) {
        // A new file starts without a byte-order mark.
        encoding_ = TextEncoding::Windows1252;
        return true;
    }
    auto gelesen = TextFile::read(filename_, error);
    if (!gelesen) {
        return false;
    }
    werte_ = std::move(gelesen->lines);
    encoding_ = gelesen->encoding;
    hatListe_ = true;
    return true;
}

bool HistoryListe::SaveFile(int maxanz, QString* error) {
    if (filename_.isEmpty() || !hatListe_) {
        return true;
    }
    const qsizetype behalten = std::max(maxanz, 0);
    if (werte_.size() > behalten) {
        werte_.resize(behalten);
    }
    // The lists live in the data directory, whose writers take turns.
    const DataDirectoryLock sperre(QFileInfo(filename_).absolutePath());
    if (!sperre.isLocked()) {
        if (error) {
            *error = sperre.message();
        }
        return false;
    }
    // Another spelling of the name may have appeared since the load.
    filename_ = findeDateiOhneGross(filename_);
    TextEncoding geschrieben = encoding_;
    if (!TextFile::write(filename_, werte_, encoding_, error, &geschrieben)) {
        return false;
    }
    // A value that Windows-1252 cannot hold turned the file into UTF-8 with a
    // mark; later saves keep that.
    encoding_ = geschrieben;
    return true;
}

bool HistoryListe::AddText(const QString& text) {
    const QString wert = ohneZeilenumbruch(text);
    if (wert.isEmpty()) {
        return false;
    }
    hatListe_ = true;
    for (qsizetype i = 0; i < werte_.size(); ++i) {
        if (compareText(werte_.at(i), wert) == 0) {
            werte_.move(i, 0);
            return true;
        }
    }
    werte_.prepend(wert);
    return true;
}

void HistoryListe::setWerte(const QStringList& werte) {
    werte_.clear();
    werte_.reserve(werte.size());
    for (const QString& wert : werte) {
        werte_.append(ohneZeilenumbruch(wert));
    }
    hatListe_ = true;
}

QString HistoryListe::findeDateiOhneGross(const QString& path) {
    return path.isEmpty() ? path : TFileBaseSS::resolvePath(path);
}

} // namespace corvina
