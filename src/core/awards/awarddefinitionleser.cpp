// SPDX-License-Identifier: GPL-3.0-or-later
#include "awarddefinitionleser.h"

#include "textorder.h"
#include "tfilebasess.h"
#include "todates.h"
#include "tomodi.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace corvina {
namespace {

// A definition lists some thousand calls at most; a file far larger is no
// definition and would only cost memory.
constexpr qint64 kGroessteDatei = 32 * 1024 * 1024;
// Upper bound of every number zahlWert accepts; it also keeps the cast from double to int in
// range.
constexpr int kGroessteZahl = 1000000;

// Files of the data directory the program itself reads or writes: a result
// file of that name would overwrite them.
const QStringList& eigeneDateien() {
    // Compared ignoring letter case by PruefeErgebnisDateiname. Built-in definitions may still
    // name the first three of them, the files they write.
    static const QStringList namen{
        u"stayhomeaward.txt"_qs, u"staysafeaward.txt"_qs, u"staysafeaward.adi"_qs, u"importbericht.txt"_qs,
        u"eigdaten.txt"_qs,      u"meincall.txt"_qs,      u"slast.txt"_qs,         u"exportdaten.txt"_qs,
        u"QDOK.txt"_qs,          u"QFreq.txt"_qs,         u"QLoc.txt"_qs,          u"QMode.txt"_qs,
        u"QRSTr.txt"_qs,
    };
    return namen;
}

// NoError gives an empty text. A code the switch does not name falls through to the general
// message below.
QString parseFehlerText(QJsonParseError::ParseError fehler) {
    switch (fehler) {
    case QJsonParseError::NoError:
        return {};
    case QJsonParseError::UnterminatedObject:
        return u"ein Objekt ist nicht mit \"}\" abgeschlossen, oder zwischen zwei Einträgen fehlt \",\""_qs;
    case QJsonParseError::MissingNameSeparator:
        return u"nach einem Schlüssel fehlt \":\""_qs;
    case QJsonParseError::UnterminatedArray:
        return u"eine Liste ist nicht mit \"]\" abgeschlossen"_qs;
    case QJsonParseError::MissingValueSeparator:
        return u"zwischen zwei Werten fehlt \",\""_qs;
    case QJsonParseError::IllegalValue:
        return u"ungültiger Wert"_qs;
    case QJsonParseError::TerminationByNumber:
        return u"die Datei endet mitten in einer Zahl"_qs;
    case QJsonParseError::IllegalNumber:
        return u"ungültige Zahl"_qs;
    case QJsonParseError::IllegalEscapeSequence:
        return u"ungültige Escape-Folge in einem Text"_qs;
    case QJsonParseError::IllegalUTF8String:
        return u"die Datei ist nicht in UTF-8 geschrieben"_qs;
    case QJsonParseError::UnterminatedString:
        return u"ein Text ist nicht mit \" abgeschlossen"_qs;
    case QJsonParseError::MissingObject:
        return u"die Datei enthält kein JSON-Objekt"_qs;
    case QJsonParseError::DeepNesting:
        return u"zu tief verschachtelt"_qs;
    case QJsonParseError::DocumentTooLarge:
        return u"die Datei ist zu groß"_qs;
    case QJsonParseError::GarbageAtEnd:
        return u"nach dem Ende des Objekts folgt noch Text"_qs;
    }
    return u"kein gültiges JSON"_qs;
}

int zeileBei(const QByteArray& json, qsizetype offset) {
    offset = std::clamp<qsizetype>(offset, 0, json.size());
    return static_cast<int>(std::count(json.cbegin(), json.cbegin() + offset, '\n')) + 1;
}

// Reads the checked values of one definition; the first fault ends it.
class Leser {
public:
    // json_ is kept as a reference, so the byte array must outlive the reader; LeseAwardDefinition
    // keeps it alive for the one call to lies.
    Leser(const QByteArray& json, const QString& datei) : json_(json), datei_(datei) {}

    std::optional<AwardDefinition> lies(QString& meldung) {
        QJsonParseError parseFehler;
        const QJsonDocument doc = QJsonDocument::fromJson(json_, &parseFehler);
        if (parseFehler.error != QJsonParseError::NoError) {
            meldung = text(zeileBei(json_, parseFehler.offset), parseFehlerText(parseFehler.error));
            return std::nullopt;
        }
        if (!doc.isObject()) {
            meldung = text(1, u"die Datei enthält kein JSON-Objekt"_qs);
            return std::nullopt;
        }
        AwardDefinition d;
        if (!definition(doc.object(), d)) {
            meldung = fehler_;
            return std::nullopt;
        }
        return d;
    }

private:
    QString text(int zeile, const QString& was) const {
        return u"Award-Definition "_qs + datei_ + u", Zeile "_qs + QString::number(zeile) + u": "_qs + was;
    }

    // The line of the key at the end of `pfad` (keys from the top object
    // down), found by looking for each key in turn after the one before.
    int zeileVon(const QStringList& pfad) const {
        qsizetype pos = 0;
        for (const QString& schluessel : pfad) {
            // The key is looked for as quoted UTF-8 bytes, the encoding the file is parsed in.
            const QByteArray gesucht = '"' + schluessel.toUtf8() + '"';
            qsizetype treffer = json_.indexOf(gesucht, pos);
            // A key, not a value of the same text: a ":" follows.
            while (treffer >= 0) {
                qsizetype nach = treffer + gesucht.size();
                while (nach < json_.size() && (json_.at(nach) == ' ' || json_.at(nach) == '\t' ||
                                               json_.at(nach) == '\r' || json_.at(nach) == '\n')) {
                    ++nach;
                }
                if (nach < json_.size() && json_.at(nach) == ':') {
                    break;
                }
                treffer = json_.indexOf(gesucht, treffer + 1);
            }
            if (treffer < 0) {
                break;
            }
            pos = treffer;
        }
        return zeileBei(json_, pos);
    }

    // Always returns false, so every check can end with return falsch(...). Each check stops at
    // its first fault, so fehler_ holds the first fault of the file.
    bool falsch(const QStringList& pfad, const QString& was) {
        fehler_ = text(zeileVon(pfad), was);
        return false;
    }

    // Quotes the dotted path: {"period","first"} gives "period.first" in quotes.
    static QString name(const QStringList& pfad) { return u"\""_qs + pfad.join(u'.') + u"\""_qs; }

    // Every key of `objekt` must be one of `erlaubt`.
    bool nurBekannte(const QJsonObject& objekt, const QStringList& pfad, const QStringList& erlaubt) {
        // The first key not in `erlaubt` ends the check, and the message points at that key's line
        // and lists the allowed ones.
        for (auto it = objekt.begin(); it != objekt.end(); ++it) {
            if (!erlaubt.contains(it.key())) {
                QStringList ort = pfad;
                ort.append(it.key());
                return falsch(ort, u"unbekannter Schlüssel "_qs + name(ort) + u" (erlaubt: "_qs +
                                       erlaubt.join(u", "_qs) + u")"_qs);
            }
        }
        return true;
    }

    // A missing optional key leaves ziel as it was and succeeds. A missing mandatory one is
    // reported at its parent's line, as the key itself is not in the text. The value is trimmed,
    // so a text of blanks fails as empty, even for an optional key.
    bool textWert(const QJsonObject& o, const QStringList& pfad, bool pflicht, QString& ziel) {
        const QJsonValue wert = o.value(pfad.last());
        if (wert.isUndefined()) {
            return !pflicht ||
                   falsch(pfad.mid(0, pfad.size() - 1), u"der Schlüssel "_qs + name(pfad) + u" fehlt"_qs);
        }
        if (!wert.isString()) {
            return falsch(pfad, name(pfad) + u" muss ein Text sein"_qs);
        }
        ziel = wert.toString().trimmed();
        if (ziel.isEmpty()) {
            return falsch(pfad, name(pfad) + u" darf nicht leer sein"_qs);
        }
        return true;
    }

    // A missing key keeps ziel's default. Only JSON true or false is accepted, not 0, 1 or a text.
    bool wahrheitsWert(const QJsonObject& o, const QStringList& pfad, bool& ziel) {
        const QJsonValue wert = o.value(pfad.last());
        if (wert.isUndefined()) {
            return true;
        }
        if (!wert.isBool()) {
            return falsch(pfad, name(pfad) + u" muss true oder false sein"_qs);
        }
        ziel = wert.toBool();
        return true;
    }

    // Every JSON number is a double to QJsonValue, so isDouble covers all numbers. The value must
    // be whole and within 0..kGroessteZahl: 5.0 gives 5, while 5.5, -1 and a text are rejected.
    bool zahlWert(const QJsonObject& o, const QStringList& pfad, int& ziel) {
        const QJsonValue wert = o.value(pfad.last());
        if (wert.isUndefined()) {
            return true;
        }
        const double zahl = wert.toDouble(-1);
        if (!wert.isDouble() || zahl < 0 || zahl > kGroessteZahl || std::floor(zahl) != zahl) {
            return falsch(pfad, name(pfad) + u" muss eine ganze Zahl von 0 bis "_qs +
                                    QString::number(kGroessteZahl) + u" sein"_qs);
        }
        ziel = static_cast<int>(zahl);
        return true;
    }

    // Entries are trimmed and appended to ziel. The first entry that is no text or is empty fails
    // the list, named by its position counted from 1.
    bool textListe(const QJsonObject& o, const QStringList& pfad, QStringList& ziel) {
        const QJsonValue wert = o.value(pfad.last());
        if (wert.isUndefined()) {
            return true;
        }
        if (!wert.isArray()) {
            return falsch(pfad, name(pfad) + u" muss eine Liste von Texten sein"_qs);
        }
        const QJsonArray liste = wert.toArray();
        ziel.reserve(liste.size());
        for (qsizetype i = 0; i < liste.size(); ++i) {
            const QString eintrag = liste.at(i).toString().trimmed();
            if (!liste.at(i).isString() || eintrag.isEmpty()) {
                return falsch(pfad, u"Eintrag "_qs + QString::number(i + 1) + u" von "_qs + name(pfad) +
                                        u" ist kein Text oder leer"_qs);
            }
            ziel.append(eintrag);
        }
        return true;
    }

    // vorhanden tells whether the key is there at all, even when its value then fails; definition
    // stores it straight into d.dxcc.
    bool objekt(const QJsonObject& o, const QStringList& pfad, bool pflicht, QJsonObject& ziel,
                bool& vorhanden) {
        const QJsonValue wert = o.value(pfad.last());
        vorhanden = !wert.isUndefined();
        if (!vorhanden) {
            return !pflicht ||
                   falsch(pfad.mid(0, pfad.size() - 1), u"der Schlüssel "_qs + name(pfad) + u" fehlt"_qs);
        }
        if (!wert.isObject()) {
            return falsch(pfad, name(pfad) + u" muss ein Objekt {...} sein"_qs);
        }
        ziel = wert.toObject();
        return true;
    }

    // The date must be four, two and two digits and a real calendar day by ToDates::ValidDate, so
    // "2020-02-30" is rejected. It is stored as a ToDates day number.
    bool datum(const QJsonObject& o, const QStringList& pfad, int& ziel) {
        QString text;
        if (!textWert(o, pfad, true, text)) {
            return false;
        }
        static const QRegularExpression form(u"^(\\d{4})-(\\d{2})-(\\d{2})$"_qs);
        const QRegularExpressionMatch m = form.match(text);
        // Without a match the parts stay 0 and the check below rejects the text.
        const int tag = m.hasMatch() ? m.captured(3).toInt() : 0;
        const int monat = m.hasMatch() ? m.captured(2).toInt() : 0;
        const int jahr = m.hasMatch() ? m.captured(1).toInt() : 0;
        if (!m.hasMatch() || !ToDates::ValidDate(tag, monat, jahr)) {
            return falsch(pfad, name(pfad) + u" ist kein Datum der Form JJJJ-MM-TT: "_qs + text);
        }
        ziel = ToDates::DMYtoDate(tag, monat, jahr);
        return true;
    }

    // The order of these checks decides which fault is reported: unknown top keys, name and
    // shortName, period, dxcc, stations, confirmed, modes, rule, then results.
    bool definition(const QJsonObject& o, AwardDefinition& d) {
        if (!nurBekannte(o, {},
                         {u"name"_qs, u"shortName"_qs, u"period"_qs, u"dxcc"_qs, u"stations"_qs,
                          u"confirmed"_qs, u"modes"_qs, u"results"_qs, u"rule"_qs})) {
            return false;
        }
        if (!textWert(o, {u"name"_qs}, true, d.name) || !textWert(o, {u"shortName"_qs}, true, d.kurzname)) {
            return false;
        }
        // 1 to 32 ASCII letters of either case, digits, '-' or '_'.
        static const QRegularExpression kurzForm(u"^[A-Za-z0-9_-]{1,32}$"_qs);
        if (!kurzForm.match(d.kurzname).hasMatch()) {
            return falsch({u"shortName"_qs},
                          u"\"shortName\" darf nur Buchstaben a-z, Ziffern, \"-\" und \"_\" "
                          u"enthalten (höchstens 32)"_qs);
        }
        QJsonObject teil;
        bool vorhanden = false;
        if (!objekt(o, {u"period"_qs}, true, teil, vorhanden) ||
            !nurBekannte(teil, {u"period"_qs}, {u"first"_qs, u"last"_qs}) ||
            !datum(teil, {u"period"_qs, u"first"_qs}, d.von) ||
            !datum(teil, {u"period"_qs, u"last"_qs}, d.bis)) {
            return false;
        }
        // A period whose last day equals its first is accepted.
        if (d.bis < d.von) {
            return falsch({u"period"_qs, u"last"_qs}, u"\"period.last\" liegt vor \"period.first\""_qs);
        }
        // A "dxcc" object alone turns DXCC counting on; an empty {} leaves dxccZiel at 0.
        if (!objekt(o, {u"dxcc"_qs}, false, teil, d.dxcc) ||
            (d.dxcc && (!nurBekannte(teil, {u"dxcc"_qs}, {u"goal"_qs}) ||
                        !zahlWert(teil, {u"dxcc"_qs, u"goal"_qs}, d.dxccZiel)))) {
            return false;
        }
        bool stationen = false;
        if (!objekt(o, {u"stations"_qs}, false, teil, stationen)) {
            return false;
        }
        if (stationen) {
            const QStringList s{u"stations"_qs};
            if (!nurBekannte(teil, s, {u"calls"_qs, u"containing"_qs, u"goal"_qs, u"perBandAndMode"_qs}) ||
                !textListe(teil, {s[0], u"calls"_qs}, d.stationen) ||
                !textWert(teil, {s[0], u"containing"_qs}, false, d.stationsWort) ||
                !zahlWert(teil, {s[0], u"goal"_qs}, d.stationenZiel) ||
                !wahrheitsWert(teil, {s[0], u"perBandAndMode"_qs}, d.jeBandUndMode)) {
                return false;
            }
            // Sorted once here, the list needs no sorting at each evaluation.
            sortTextStable(d.stationen);
            // std::unique drops only equal neighbours, which the sort just before has made
            // adjacent; calls that differ only in letter case both stay.
            d.stationen.erase(std::unique(d.stationen.begin(), d.stationen.end()), d.stationen.end());
            // A "stations" object with only goal or perBandAndMode would count no station, so it
            // is rejected.
            if (!d.zaehltStationen()) {
                return falsch(s, u"\"stations\" braucht \"calls\" oder \"containing\""_qs);
            }
        }
        if (!d.dxcc && !stationen) {
            return falsch({}, u"es fehlt, was zählt: \"dxcc\", \"stations\" oder beides"_qs);
        }
        QString regel;
        if (!wahrheitsWert(o, {u"confirmed"_qs}, d.bestaetigt) || !modi(o, d) ||
            !textWert(o, {u"rule"_qs}, false, regel)) {
            return false;
        }
        // A known rule is accepted here, though AwardKatalog::lade then refuses the definition
        // because that built-in award is already loaded.
        if (!regel.isEmpty()) {
            if (regel == AwardDefinition::regelName(AwardDefinition::Regel::Stayhome2020)) {
                d.regel = AwardDefinition::Regel::Stayhome2020;
            } else if (regel == AwardDefinition::regelName(AwardDefinition::Regel::Staysafe2020)) {
                d.regel = AwardDefinition::Regel::Staysafe2020;
            } else {
                return falsch({u"rule"_qs}, u"unbekannte Regel \""_qs + regel +
                                                u"\" (bekannt: stayhome-2020, staysafe-2020)"_qs);
            }
        }
        return ergebnisse(o, d);
    }

    // Without "modes" both lists stay empty, and every mode counts by its class.
    bool modi(const QJsonObject& o, AwardDefinition& d) {
        QJsonObject teil;
        bool vorhanden = false;
        const QStringList m{u"modes"_qs};
        if (!objekt(o, m, false, teil, vorhanden)) {
            return false;
        }
        if (!vorhanden) {
            return true;
        }
        QStringList klassen;
        if (!nurBekannte(teil, m, {u"classes"_qs, u"names"_qs}) ||
            !textListe(teil, {m[0], u"classes"_qs}, klassen) ||
            !textListe(teil, {m[0], u"names"_qs}, d.modeNamen)) {
            return false;
        }
        QStringList bekannt;
        // The class names are those of the mode table, in table order, so a name's index in
        // bekannt is its row in ToModi::Tabelle.
        for (const QV3Mode& eintrag : ToModi::Tabelle()) {
            bekannt.append(eintrag.Name.toString());
        }
        // A class is matched against the table's names ignoring letter case, and the code of the
        // matching row is what the definition keeps.
        for (const QString& klasse : klassen) {
            const auto it = std::find_if(bekannt.cbegin(), bekannt.cend(), [&](const QString& b) {
                return b.compare(klasse, Qt::CaseInsensitive) == 0;
            });
            if (it == bekannt.cend()) {
                return falsch({m[0], u"classes"_qs}, u"unbekannte Mode-Klasse \""_qs + klasse +
                                                         u"\" (bekannt: "_qs + bekannt.join(u", "_qs) +
                                                         u")"_qs);
            }
            const QChar code(ToModi::Tabelle().at(static_cast<std::size_t>(it - bekannt.cbegin())).code);
            // A class given twice adds its code once.
            if (!d.modeKlassen.contains(code)) {
                d.modeKlassen.append(code);
            }
        }
        return true;
    }

    bool ergebnisse(const QJsonObject& o, AwardDefinition& d) {
        QJsonObject teil;
        bool vorhanden = false;
        const QStringList r{u"results"_qs};
        if (!objekt(o, r, false, teil, vorhanden)) {
            return false;
        }
        if (!vorhanden) {
            return true;
        }
        if (!nurBekannte(teil, r, {u"text"_qs, u"adif"_qs}) ||
            !textWert(teil, {r[0], u"text"_qs}, false, d.textDatei) ||
            !textWert(teil, {r[0], u"adif"_qs}, false, d.adifDatei)) {
            return false;
        }
        // Each tuple holds a copy of the file name, the key it came from and whether it is the
        // ADIF file; an empty name means no such file and is not checked.
        for (const auto& [schluessel, datei, adif] :
             {std::tuple{u"text"_qs, d.textDatei, false}, std::tuple{u"adif"_qs, d.adifDatei, true}}) {
            if (datei.isEmpty()) {
                continue;
            }
            // The built-in awards name the files they have always written.
            const QString grund = PruefeErgebnisDateiname(datei, adif, d.istEingebaut());
            if (!grund.isEmpty()) {
                return falsch({r[0], schluessel}, name({r[0], schluessel}) + u": "_qs + grund);
            }
        }
        // Text and ADIF file must differ ignoring letter case; with no text file there is nothing
        // to compare.
        if (!d.textDatei.isEmpty() && d.textDatei.compare(d.adifDatei, Qt::CaseInsensitive) == 0) {
            return falsch({r[0], u"adif"_qs},
                          u"\"results.text\" und \"results.adif\" nennen dieselbe Datei"_qs);
        }
        return true;
    }

    const QByteArray& json_;
    QString datei_;
    QString fehler_;
};

} // namespace

// Returns an empty text for an acceptable name, otherwise the first reason found: characters and
// path, then extension, then the program's own names. Control characters, path separators, ':' and
// the other listed characters are refused, and ".." anywhere, so "a..txt" fails too.
QString PruefeErgebnisDateiname(const QString& name, bool adif, bool eigeneErlaubt) {
    const bool zeichenErlaubt = std::all_of(name.cbegin(), name.cend(), [](QChar c) {
        return c.unicode() >= 0x20 && c != u'/' && c != u'\\' && c != u':' && c != u'*' && c != u'?' &&
               c != u'"' && c != u'<' && c != u'>' && c != u'|';
    });
    if (name.isEmpty() || !zeichenErlaubt || name.contains(u".."_qs) || QDir::isAbsolutePath(name)) {
        return u"nur ein Dateiname im Datenverzeichnis ist erlaubt, ohne Ordner, \"/\", \"\\\", \":\" "
               u"und \"..\": "_qs +
               name;
    }
    // The extension is compared ignoring letter case: "Ergebnis.TXT" passes as a text file,
    // "x.ADIF" as an ADIF file.
    const bool endungPasst = adif ? name.endsWith(u".adi"_qs, Qt::CaseInsensitive) ||
                                        name.endsWith(u".adif"_qs, Qt::CaseInsensitive)
                                  : name.endsWith(u".txt"_qs, Qt::CaseInsensitive);
    if (!endungPasst) {
        return adif ? u"die ADIF-Datei muss auf .adi oder .adif enden: "_qs + name
                    : u"die Textdatei muss auf .txt enden: "_qs + name;
    }
    if (!eigeneErlaubt &&
        std::any_of(eigeneDateien().cbegin(), eigeneDateien().cend(),
                    [&](const QString& eigene) { return eigene.compare(name, Qt::CaseInsensitive) == 0; })) {
        return u"die Datei gehört dem Programm selbst: "_qs + name;
    }
    return {};
}

std::optional<AwardDefinition> LeseAwardDefinition(const QByteArray& json, const QString& dateiname,
                                                   QString& meldung) {
    // Editors on Windows like to put a byte-order mark before UTF-8 text.
    const QByteArray ohneMarke = json.startsWith("\xEF\xBB\xBF") ? json.mid(3) : json;
    return Leser(ohneMarke, dateiname).lies(meldung);
}

// Compares short names ignoring letter case, so "HOME" finds "home". The first match in catalog
// order is returned, the built-ins first; nullptr when none matches.
const AwardDefinition* AwardKatalog::finde(QStringView kurzname) const {
    const auto it = std::find_if(awards.cbegin(), awards.cend(), [&](const AwardDefinition& d) {
        return QStringView(d.kurzname).compare(kurzname, Qt::CaseInsensitive) == 0;
    });
    return it == awards.cend() ? nullptr : &*it;
}

AwardKatalog AwardKatalog::eingebaute() {
    AwardKatalog katalog;
    katalog.awards = AwardDefinition::eingebaute();
    return katalog;
}

// The built-in awards come first, then every readable *.json file of the folder. A rejected file
// adds one message and is skipped, and the other files still load.
AwardKatalog AwardKatalog::lade(const QString& datenverzeichnis) {
    AwardKatalog katalog = eingebaute();
    const QString ordner = TFileBaseSS::resolveInFolder(datenverzeichnis, kOrdner.toString());
    QStringList dateien = QDir(ordner).entryList({u"*.json"_qs}, QDir::Files | QDir::Readable, QDir::NoSort);
    // Sorted so that the order of the files, and which of two clashing files wins, does not depend
    // on the directory listing.
    sortTextStable(dateien);
    for (const QString& name : dateien) {
        const QString anzeige = kOrdner + u'/' + name;
        QFile datei(QDir(ordner).filePath(name));
        // The size is checked before reading, so an oversized file is never loaded. A file that
        // cannot be opened reports the system's reason.
        if (datei.size() > kGroessteDatei) {
            katalog.meldungen.append(u"Award-Definition "_qs + anzeige + u": die Datei ist zu groß"_qs);
            continue;
        }
        if (!datei.open(QIODevice::ReadOnly)) {
            katalog.meldungen.append(u"Award-Definition "_qs + anzeige + u" kann nicht gelesen werden: "_qs +
                                     datei.errorString());
            continue;
        }
        QString meldung;
        std::optional<AwardDefinition> d = LeseAwardDefinition(datei.readAll(), anzeige, meldung);
        if (!d) {
            katalog.meldungen.append(meldung);
            continue;
        }
        const QString vorne = u"Award-Definition "_qs + anzeige + u": "_qs;
        // A definition carrying a built-in rule is refused, since both built-in awards are already
        // in the catalog.
        if (d->istEingebaut()) {
            katalog.meldungen.append(vorne + u"die Regel \""_qs + AwardDefinition::regelName(d->regel) +
                                     u"\" gehört zu einem eingebauten Award und ist schon geladen"_qs);
            continue;
        }
        // The file that sorts first keeps a short name; a later one with the same name, ignoring
        // letter case, is refused.
        if (katalog.finde(d->kurzname) != nullptr) {
            katalog.meldungen.append(vorne + u"der Kurzname \""_qs + d->kurzname +
                                     u"\" ist schon vergeben"_qs);
            continue;
        }
        // Checks a result file name against the text and ADIF files of every award loaded so far,
        // built-ins included, ignoring letter case. An empty name never clashes.
        const auto belegt = [&](const QString& ergebnis) {
            return !ergebnis.isEmpty() &&
                   std::any_of(katalog.awards.cbegin(), katalog.awards.cend(), [&](const AwardDefinition& a) {
                       return a.textDatei.compare(ergebnis, Qt::CaseInsensitive) == 0 ||
                              a.adifDatei.compare(ergebnis, Qt::CaseInsensitive) == 0;
                   });
        };
        if (belegt(d->textDatei) || belegt(d->adifDatei)) {
            katalog.meldungen.append(vorne + u"die Ergebnisdatei schreibt schon ein anderer Award"_qs);
            continue;
        }
        // A definition is added only after every check, so each later file is checked against it
        // too.
        katalog.awards.append(std::move(*d));
    }
    return katalog;
}

} // namespace corvina
