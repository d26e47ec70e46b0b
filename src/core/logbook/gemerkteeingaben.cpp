// SPDX-License-Identifier: GPL-3.0-or-later
#include "gemerkteeingaben.h"

#include "datadirectorylock.h"
#include "qsorecord.h"
#include "textfile.h"
#include "tfilebasess.h"

#include <array>

namespace corvina::GemerkteEingabenDateien {
namespace {

// Reads the lines of one file into the given values, each only when the
// file has that line.
template <std::size_t N>
void leseInto(const QString& datenverzeichnis, QStringView name, const std::array<QString*, N>& ziele,
              QStringList* fehler) {
    const QString pfad = TFileBaseSS::resolveInFolder(datenverzeichnis, name.toString());
    // A missing file is no error: the values stay as they are and nothing goes to fehler.
    if (!TFileBaseSS::fileexists(pfad)) {
        return;
    }
    QString grund;
    const auto gelesen = TextFile::read(pfad, &grund);
    // On a failed read the targets are left untouched as well.
    if (!gelesen) {
        if (fehler) {
            fehler->append(grund);
        }
        return;
    }
    // Extra lines are ignored and a short file leaves the later targets unchanged; e.g. a six-line
    // slast.txt sets freq to UTC, and call and locator are left for eigdaten.txt.
    const qsizetype anzahl = std::min<qsizetype>(gelesen->lines.size(), static_cast<qsizetype>(N));
    for (qsizetype i = 0; i < anzahl; ++i) {
        *ziele[static_cast<std::size_t>(i)] = gelesen->lines.at(i);
    }
}

GemerkteEingabenSchreiben schreibe(const QString& datenverzeichnis, QStringView name,
                                   const QStringList& werte) {
    QStringList lines;
    lines.reserve(werte.size());
    // A value is one line of the file: a break inside it would move every
    // later value to the wrong line.
    for (const QString& wert : werte) {
        lines.append(OhneZeilenumbruch(wert));
    }
    GemerkteEingabenSchreiben ergebnis;
    // The data directory lock lives until the return, so the write happens while it is held;
    // without it nothing is written and geschrieben stays false.
    const DataDirectoryLock sperre(datenverzeichnis);
    if (!sperre.isLocked()) {
        ergebnis.fehler = sperre.message();
        return ergebnis;
    }
    // Windows-1252 is passed as the encoding to write in, and ergebnis.fehler is handed over to
    // receive the reason on failure.
    ergebnis.geschrieben = TextFile::write(TFileBaseSS::resolveInFolder(datenverzeichnis, name.toString()),
                                           lines, TextEncoding::Windows1252, &ergebnis.fehler);
    return ergebnis;
}

} // namespace

GemerkteEingaben lese(const QString& datenverzeichnis, QStringList* fehler) {
    GemerkteEingaben werte;
    leseInto<8>(datenverzeichnis, kSlast,
                {&werte.slastFreq, &werte.slastMode, &werte.slastdxcc, &werte.slastRSTr, &werte.slastdatum,
                 &werte.slastutc, &werte.slastMeinCall, &werte.slastMeinLoc},
                fehler);
    leseInto<2>(datenverzeichnis, kEigdaten, {&werte.slastMeinCall, &werte.slastMeinLoc}, fehler);
    return werte;
}

GemerkteEingabenSchreiben schreibeSlast(const QString& datenverzeichnis, const GemerkteEingaben& werte) {
    return schreibe(datenverzeichnis, kSlast,
                    {werte.slastFreq, werte.slastMode, werte.slastdxcc, werte.slastRSTr, werte.slastdatum,
                     werte.slastutc});
}

GemerkteEingabenSchreiben schreibeEigdaten(const QString& datenverzeichnis, const GemerkteEingaben& werte) {
    return schreibe(datenverzeichnis, kEigdaten, {werte.slastMeinCall, werte.slastMeinLoc});
}

} // namespace corvina::GemerkteEingabenDateien
