// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The generated logbooks the award benchmarks work on.

#include "awardregeln.h"
#include "textfile.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace corvina::bench {

// One folder per logbook size, made once per run.
class Logbuecher {
public:
    static QString verzeichnis(int zeilen) {
        static Logbuecher instanz;
        auto& dir = instanz.dirs_[zeilen];
        if (!dir) {
            dir = std::make_unique<QTemporaryDir>();
            schreibe(dir->filePath(u"logbuch.csv"_qs), zeilen);
        }
        return dir->path();
    }

private:
    // Lines as the entry screen and the import write them: mostly ordinary
    // stations of a few hundred DXCC entities, about one in fifty a special
    // event station, about one in twenty a STAYHOME call.
    static void schreibe(const QString& pfad, int zeilen) {
        QRandomGenerator rng(4711);
        const QStringList stationen = AwardRegeln::staysafeStationen();
        const QStringList modes{u"CW"_qs, u"SSB"_qs, u"FT8"_qs, u"USB"_qs, u"RTTY"_qs, u"FM"_qs};
        const QStringList freqs{u"7,010"_qs,  u"14,074"_qs, u"3,700"_qs,
                                u"21,200"_qs, u"28.074"_qs, u"145,500"_qs};
        QStringList dxccs;
        for (int i = 0; i < 340; ++i) {
            dxccs.append(QString::number(i, 36).toUpper());
        }
        QStringList lines;
        lines.reserve(zeilen);
        for (int i = 0; i < zeilen; ++i) {
            const quint32 r = rng.bounded(100);
            QString call;
            if (r < 2) {
                call = stationen.at(rng.bounded(static_cast<int>(stationen.size())));
            } else if (r < 7) {
                call = u"OH%1STAYHOME"_qs.arg(rng.bounded(10));
            } else {
                call =
                    u"DL%1%2"_qs.arg(rng.bounded(10)).arg(rng.bounded(100000), 5, 36, QChar(u'A')).toUpper();
            }
            const int tag = 1 + static_cast<int>(rng.bounded(28));
            const int monat = 4 + static_cast<int>(rng.bounded(4));
            lines.append(call +
                         u";%1.%2.2020;%3:%4;"_qs.arg(tag, 2, 10, QChar(u'0'))
                             .arg(monat, 2, 10, QChar(u'0'))
                             .arg(rng.bounded(24), 2, 10, QChar(u'0'))
                             .arg(rng.bounded(60), 2, 10, QChar(u'0')) +
                         modes.at(rng.bounded(static_cast<int>(modes.size()))) + u';' +
                         freqs.at(rng.bounded(static_cast<int>(freqs.size()))) + u';' +
                         dxccs.at(rng.bounded(static_cast<int>(dxccs.size()))) +
                         u";599;Hans;Musterstadt;JO31;;QSO Nummer %1;DL1ABC;Y"_qs.arg(i));
        }
        if (!TextFile::write(pfad, lines, TextEncoding::Windows1252)) {
            qFatal("cannot write the benchmark logbook");
        }
    }

    std::map<int, std::unique_ptr<QTemporaryDir>> dirs_;
};

} // namespace corvina::bench
