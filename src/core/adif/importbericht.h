// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "adifimport.h"
#include "qsorecord.h"
#include "tostrings.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringList>

namespace corvina {

// Writes "importbericht.txt" while the file is read, so a log of a million
// records costs no memory for it: UTF-8 with a mark (calls of foreign logs
// may hold any character), CR LF after every line. The old report is
// replaced only by commit(); a run that does not end well leaves it.
class ImportBericht {
public:
    ImportBericht(const QString& pfad, const QStringList& eigeneAwards) : datei_(pfad) {
        // A name holding the separator would shift the report's columns.
        for (const QString& name : eigeneAwards) {
            eigeneAwards_.append(BereinigeFeld(name));
        }
        if (datei_.open(QIODevice::WriteOnly)) {
            puffer_ = QByteArrayLiteral("\xEF\xBB\xBFSatz;Call;Datum;Grund\r\n");
        } else {
            fehler_ = datei_.errorString();
        }
    }

    void eintrag(const NichtUebernommen& n) {
        if (!fehler_.isEmpty()) {
            return;
        }
        puffer_ += (ToStrings::Str(n.satz, 0) + u';' + BereinigeFeld(n.call) + u';' + BereinigeFeld(n.datum) +
                    u';' + ImportGrundText(n.grund, eigeneAwards_) + QStringView(u"\r\n"))
                       .toUtf8();
        if (puffer_.size() >= kPuffer) {
            leere();
        }
    }

    // Replaces the old report; false (with the reason) when it stays.
    bool commit(QString& fehler) {
        leere();
        // QSaveFile renames even when its buffer could not be written out.
        if (fehler_.isEmpty() && !datei_.flush()) {
            fehler_ = datei_.errorString();
        }
        if (fehler_.isEmpty() && !datei_.commit()) {
            fehler_ = datei_.errorString();
        }
        if (!fehler_.isEmpty()) {
            datei_.cancelWriting();
            fehler = fehler_;
            return false;
        }
        return true;
    }

private:
    static constexpr qsizetype kPuffer = 256 * 1024;

    void leere() {
        if (fehler_.isEmpty() && !puffer_.isEmpty() && datei_.write(puffer_) != puffer_.size()) {
            fehler_ = datei_.errorString();
        }
        puffer_.clear();
    }

    QSaveFile datei_;
    QStringList eigeneAwards_;
    QByteArray puffer_;
    QString fehler_;
};

} // namespace corvina
