// SPDX-License-Identifier: GPL-3.0-or-later
#include "awardintern_p.h"

#include "adifmodi.h"
#include "datadirectorylock.h"
#include "qsozeilenfelder.h"
#include "textfile.h"
#include "tfilebasess.h"
#include "tobaender.h"
#include "todates.h"
#include "tostrings.h"

#include <QFile>

#include <algorithm>

namespace corvina::award_detail {

// The result names the file and its resolved path from the start, so even a refused or failed
// write tells the caller which file it was about.
AwardDatei schreibeDatei(const DataDirectoryLock& sperre, const QString& datenverzeichnis, QStringView name,
                         const QStringList& lines) {
    AwardDatei datei;
    datei.name = name.toString();
    datei.pfad = TFileBaseSS::resolveInFolder(datenverzeichnis, datei.name);
    // The lock is checked before anything is encoded or touched on disk. Without it the caller
    // gets the lock's own message as the error, and the existing file is neither read nor
    // replaced.
    if (!sperre.isLocked()) {
        datei.fehler = sperre.message();
        return datei;
    }
    // The encoding is fixed here. The comparison below works on these encoded bytes, so a file
    // with the same text in another encoding differs and is rewritten.
    TextEncoding encoding = TextEncoding::Windows1252;
    const QByteArray bytes = TextFile::encode(lines, encoding);
    QFile vorhanden(datei.pfad);
    // The size test comes first, so a file of another length is never opened or read. Only an
    // equal length leads to reading the whole file and comparing it byte for byte.
    if (vorhanden.size() == bytes.size() && vorhanden.open(QIODevice::ReadOnly) &&
        vorhanden.readAll() == bytes) {
        // An identical file counts as written, so the caller sees success without a rewrite and
        // its flush to the disk.
        datei.geschrieben = true;
        return datei;
    }
    // The read handle, if it was opened, is closed before writeBytes replaces the file at the same
    // path.
    vorhanden.close();
    datei.geschrieben = TextFile::writeBytes(datei.pfad, bytes, &datei.fehler);
    return datei;
}

// The band name is derived from the frequency text: FreqS2Code maps it to a band code, and
// Code2BandName turns that code into the name. `nummer` is passed through unchanged.
FortschrittQso fortschrittQso(const QString& line, qint64 nummer, const ToBaender& baender) {
    const QsoZeilenFelder f(line, SpalteFreq);
    return {f[SpalteCall].toString(), f[SpalteDatum].toString(),
            ToBaender::Code2BandName(baender.FreqS2Code(f[SpalteFreq]), true), f[SpalteMode].toString(),
            nummer};
}

QString adifSatz(QStringView call, const QString& line, QChar band) {
    // Date and time are parsed from the logbook's dd.mm.yyyy and hh:mm forms and written again in
    // ADIF's yyyymmdd and hhmm forms.
    const QsoZeilenFelder f(line, SpalteMode);
    const QString datum =
        ToDates::DateToDateString(ToDates::DateStringToDate(f[SpalteDatum], u"dd.mm.yyyy"), u"yyyymmdd");
    const QString zeit =
        ToDates::TimeToTimeString(ToDates::TimeStringToTime(f[SpalteUTC], u"hh:mm"), u"hhmm");
    // The manager's tools read MODE and SUBMODE from the ADIF lists only:
    // USB goes as SSB with submode USB, J3E as SSB, FT4 as MFSK with FT4.
    const AdifModus modus = ZuAdifModus(f[SpalteMode]);
    // Fields are joined by single blanks. CALL is the `call` argument, not the line's own call
    // column, so a QSO can be written under the station it was counted for.
    QString satz = ToStrings::StrADIF(u"CALL", call) + u' ' + ToStrings::StrADIF(u"QSO_DATE", datum) + u' ' +
                   ToStrings::StrADIF(u"TIME_ON", zeit) + u' ' + ToStrings::StrADIF(u"MODE", modus.mode) +
                   u' ';
    // An empty submode writes no SUBMODE field at all, not an empty one.
    if (!modus.submode.isEmpty()) {
        satz += ToStrings::StrADIF(u"SUBMODE", modus.submode) + u' ';
    }
    // A frequency in no band has no ADIF band: "???" would be written wrong.
    // The export names such rows to the user before the file is sent.
    if (band != u' ') {
        satz += ToStrings::StrADIF(u"BAND", ToBaender::Code2BandName(band, true)) + u' ';
    }
    // Every record ends with <EOR>, whichever optional fields were written before it.
    satz += QStringLiteral("<EOR>");
    return satz;
}

// The station list is taken by value and moved into the result, so a caller that passes a
// temporary pays no copy.
StaysafeFortschritt zellenFortschritt(QStringList stationen, const std::vector<ZellenZeile>& zeilen) {
    StaysafeFortschritt f;
    f.stationen = std::move(stationen);
    const auto kleiner = [](const QString& a, const QString& b) { return compareText(a, b) < 0; };
    // Sorting is skipped when the list is already in compareText order. sortTextStable keeps
    // stations that compare equal in their given order.
    if (!std::is_sorted(f.stationen.cbegin(), f.stationen.cend(), kleiner)) {
        sortTextStable(f.stationen);
    }
    // This counts the input rows before they merge into cells, so it can be larger than the number
    // of cells.
    f.ergebnisZeilen = static_cast<qsizetype>(zeilen.size());
    // Columns from the longest band to the shortest, no band last.
    const auto spalte = [](QChar band) {
        const TarrQv5Band& tabelle = ToBaender::Tabelle();
        for (int i = ToBaender::MaxIndex(); i >= ToBaender::MinIndex(); --i) {
            if (tabelle.at(static_cast<std::size_t>(i)).cCode == band.unicode()) {
                return ToBaender::MaxIndex() - i;
            }
        }
        return ToBaender::MaxIndex() + 1;
    };
    // The rows are sorted as pointers rather than copies. The pointers stay valid because `zeilen`
    // is not changed during the call.
    std::vector<const ZellenZeile*> sortiert;
    sortiert.reserve(zeilen.size());
    for (const ZellenZeile& z : zeilen) {
        sortiert.push_back(&z);
    }
    // Within a cell the classes by their code, the named modes ("#") last.
    const auto rang = [](const ZellenZeile* z) {
        // 0x10000 lies above every 16-bit code unit, so '#' ranks after every real mode code.
        return z->klasse == u'#' ? 0x10000 : int(z->klasse.unicode());
    };
    // The order is call by compareText, then band column, then class rank. This puts all rows of
    // one call and band next to each other, which the merge loop below relies on.
    std::sort(sortiert.begin(), sortiert.end(), [&](const ZellenZeile* a, const ZellenZeile* b) {
        const int c = compareText(a->call, b->call);
        if (c != 0) {
            return c < 0;
        }
        if (a->band != b->band) {
            return spalte(a->band) < spalte(b->band);
        }
        return rang(a) < rang(b);
    });
    for (const ZellenZeile* z : sortiert) {
        // A row with the same station and band as the last cell is merged into it, with its class
        // appended after a blank. For example, classes 'a', 'b' and '#' give "a b #". Calls are
        // matched exactly here, while the sort compared them with compareText.
        if (!f.zellen.isEmpty() && f.zellen.last().station == z->call && f.zellen.last().band == z->band) {
            f.zellen.last().klassen += u' ';
            f.zellen.last().klassen += z->klasse;
        } else {
            f.zellen.append({z->call, z->band, QString(z->klasse)});
        }
        // Each band that occurs is collected once, in the order it is first met.
        if (!f.baender.contains(z->band)) {
            f.baender.append(z->band);
        }
    }
    // The band list then takes the same column order as the cells: longest band first, no band
    // last.
    std::sort(f.baender.begin(), f.baender.end(), [&](QChar a, QChar b) { return spalte(a) < spalte(b); });
    return f;
}

} // namespace corvina::award_detail
