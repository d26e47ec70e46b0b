// SPDX-License-Identifier: GPL-3.0-or-later
#include "adifexport.h"

#include "adifmodi.h"
#include "adiftext.h"
#include "awardregeln.h"
#include "dxcclabels.h"
#include "logbuch.h"
#include "qsozeilenfelder.h"
#include "radiowerte.h"
#include "textfile.h"
#include "tfilebasess.h"
#include "tobaender.h"
#include "todates.h"
#include "tostrings.h"

#include <QDir>
#include <QFileInfo>

namespace corvina {
namespace {

// Builds the two export files: the award file, either memo lines written as text or a result file
// copied from the data directory, and an ADIF file built from the logbook. ExportAusfuehren picks
// the path by the kind of export. Both paths end in schreibe, which checks the target folder,
// writes the lines and attaches either ExportMeldung's success note or a failure result from
// fehlschlag. For ADIF, BaueExportZeilen keeps the logbook lines in the date range, puts the
// header with kAdifVersion before the first record, and turns each line into a record with
// BaueExportZeile. AdifSatzText drops empty or non-ASCII values there and adds the _INTL twins.
constexpr QStringView kAdifVersion = u"3.1.4";

// The fields of one record, each followed by a separating blank, so that two
// blanks stand between fields.
struct AdifSatzText {
    // Starts empty; BaueExportZeile closes the record by appending "<EOR> " after the last field.
    QString text;

    // A field that is known to be valid; an empty value is left out.
    void feld(QStringView name, QStringView wert) {
        // Emptiness is judged on the value after radio::ohneRandzeichen, but the untrimmed value
        // is written, so a value made only of those edge characters is left out.
        if (!radio::ohneRandzeichen(wert).isEmpty()) {
            text += AdifText::feld(name, wert) + u' ';
        }
    }
    // A field of ADIF's String type: left out when it is not ASCII, since
    // there is no twin to carry it.
    void ascii(QStringView name, QStringView wert) {
        // The ASCII test also uses the stripped value, so the edge characters alone never decide
        // whether the field is dropped.
        if (AdifText::istAscii(radio::ohneRandzeichen(wert))) {
            feld(name, wert);
        }
    }
    // A text field: ASCII as it is; otherwise a transliteration, and the text
    // itself in the _INTL twin.
    void mitIntl(QStringView name, QStringView wert) {
        if (AdifText::istAscii(radio::ohneRandzeichen(wert))) {
            feld(name, wert);
        } else {
            // The transliteration goes under the plain name and the original text under name_INTL:
            // a QTH of "München" gives both a QTH and a QTH_INTL field.
            feld(name, AdifText::transliteriert(radio::ohneRandzeichen(wert)));
            feld(QString(name.toString() + QStringLiteral("_INTL")), wert);
        }
    }
};

// ADIF's Number: digits with at most one decimal point; a frequency must be
// more than 0.
bool istAdifZahl(QStringView text) {
    qsizetype ziffern = 0;
    qsizetype punkte = 0;
    for (QChar c : text) {
        // The check below 128 rejects digits from other scripts that isDigit accepts, so only 0 to
        // 9 count.
        if (c.isDigit() && c.unicode() < 128) {
            ++ziffern;
        } else if (c == u'.') {
            ++punkte;
        } else {
            return false;
        }
    }
    // Traces: "7.074" has 4 digits and 1 point and is above 0, so it is accepted; "0.0" is
    // rejected by the value test; "." has no digit; "1.2.3" has two points.
    return ziffern > 0 && punkte <= 1 && ToStrings::Str2Double(text) > 0.0;
}

// A Maidenhead locator of 2, 4, 6 or 8 characters: field letters A to R,
// square digits, subsquare letters A to X, extended square digits.
bool istLocator(QStringView text) {
    // Only the lengths 2, 4, 6 and 8 pass: "JO62" goes on to the character test, while "JO6" and
    // anything longer than 8 are rejected here.
    if (text.size() < 2 || text.size() > 8 || text.size() % 2 != 0) {
        return false;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].toUpper().unicode();
        // Positions 0 and 1 take A to R, positions 2, 3, 6 and 7 (i % 4 of 2 or 3) take digits,
        // and positions 4 and 5 take A to X. "jo62qm" passes because each character is upper-cased
        // first.
        const bool ok = i < 2                      ? (c >= u'A' && c <= u'R')
                        : i % 4 == 2 || i % 4 == 3 ? (c >= u'0' && c <= u'9')
                                                   : (c >= u'A' && c <= u'X');
        if (!ok) {
            return false;
        }
    }
    return true;
}

// The result file looked up in the data directory when the Stay @ Safe award is exported and no
// user award is set.
constexpr QStringView kStaysafeAdifDatei = u"staysafeaward.adi";

AdifHinweis fehlerHinweis(const QString& text) {
    return {QStringLiteral("Export"), QStringLiteral("Export fehlgeschlagen"), text};
}

QString nativ(const QString& pfad) {
    return QDir::toNativeSeparators(pfad);
}

// Every failure note shares the caption "Export" and the heading "Export fehlgeschlagen"; the raw
// error text is kept apart in fehler.
ExportErgebnis fehlschlag(ExportErgebnis::Status status, const QString& datei, const QString& fehler,
                          const QString& text) {
    ExportErgebnis ergebnis;
    ergebnis.status = status;
    ergebnis.datei = datei;
    ergebnis.fehler = fehler;
    ergebnis.hinweis = fehlerHinweis(text);
    return ergebnis;
}

// Writes `lines` as `name` into the target folder, in Windows-1252 unless a
// character needs more.
ExportErgebnis schreibe(ExportArt art, const ExportEingabe& eingabe, QStringView name,
                        const QStringList& lines, TextEncoding encoding = TextEncoding::Windows1252) {
    const QString ordner = eingabe.zielordner;
    // An empty folder is caught before the directory test, so its note names no path.
    if (ordner.isEmpty()) {
        return fehlschlag(
            ExportErgebnis::Status::ZielordnerFehlt, name.toString(), {},
            QStringLiteral("Der Desktop-Ordner ist nicht bekannt. Es wurde keine Datei geschrieben."));
    }
    if (!QFileInfo(ordner).isDir()) {
        return fehlschlag(ExportErgebnis::Status::ZielordnerFehlt, ordner, {},
                          QStringLiteral("Der Ordner ") + nativ(ordner) +
                              QStringLiteral(" existiert nicht. Es wurde keine Datei geschrieben."));
    }
    ExportErgebnis ergebnis;
    // The path is kept in the result even when writing fails, and the failure note then names it
    // along with the error text that TextFile::write gave.
    ergebnis.datei = TFileBaseSS::resolveInFolder(ordner, name.toString());
    if (!TextFile::write(ergebnis.datei, lines, encoding, &ergebnis.fehler)) {
        return fehlschlag(ExportErgebnis::Status::SchreibenFehlgeschlagen, ergebnis.datei, ergebnis.fehler,
                          QStringLiteral("Die Datei ") + nativ(ergebnis.datei) +
                              QStringLiteral(" konnte nicht geschrieben werden: ") + ergebnis.fehler);
    }
    ergebnis.status = ExportErgebnis::Status::Geschrieben;
    // The success note depends on the kind of export and the award choice, not on the file name
    // written.
    ergebnis.hinweis = ExportMeldung(art, eingabe.gewaehlt, eingabe.einstellungen);
    return ergebnis;
}

// The records of a Stay @ Safe file that carry no band, as "call date time".
QStringList ohneBand(const QStringList& lines) {
    QStringList rows;
    for (const QString& line : lines) {
        // Tags are matched in an upper-cased copy so that any case is found. The values come from
        // that copy too, which makes the call in a row upper case.
        const QString gross = ToStrings::FastUpperCase(line);
        // Only lines holding <EOR> count as records, so header lines are never listed.
        if (gross.contains(u"<EOR>") && !gross.contains(u"<BAND:")) {
            rows.append(ToStrings::FindeWertADIF(u"CALL", gross) + u' ' +
                        ToDates::YMD2DMY(ToStrings::FindeWertADIF(u"QSO_DATE", gross)) + u' ' +
                        ToStrings::FindeWertADIF(u"TIME_ON", gross));
        }
    }
    return rows;
}

// A user's award names no manager; the note says where the file is.
ExportErgebnis mitEigenerMeldung(ExportErgebnis ergebnis, QStringView name) {
    // Only a written file gets the new text; failure notes are left as they were.
    if (ergebnis.geschrieben()) {
        ergebnis.hinweis.text = QStringLiteral("Die Datei ") + name +
                                QStringLiteral(" wurde auf dem Desktop abgelegt und kann jetzt mit einem "
                                               "E-Mail-Programm verschickt werden.");
    }
    return ergebnis;
}

ExportErgebnis exportiereAwarddatei(const ExportEingabe& eingabe) {
    const std::optional<AwardDefinition>& eigen = eingabe.eigenerAward;
    // Three cases: a user award without an ADIF file exports the memo lines as text with its own
    // note; no user award with Stay @ Home does the same with the manager note; every other case
    // copies an ADIF result file from the data directory.
    if (eigen && eigen->adifDatei.isEmpty()) {
        return mitEigenerMeldung(
            schreibe(ExportArt::Awarddatei, eingabe, kExportTextdatei, eingabe.memostayhome),
            kExportTextdatei);
    }
    if (!eigen && eingabe.gewaehlt == AwardWahl::Stayhome) {
        return schreibe(ExportArt::Awarddatei, eingabe, kExportTextdatei, eingabe.memostayhome);
    }
    const QString quelle = TFileBaseSS::resolveInFolder(
        eingabe.datenverzeichnis, eigen ? eigen->adifDatei : kStaysafeAdifDatei.toString());
    // A missing source is reported with a heading of its own rather than through fehlschlag.
    if (!TFileBaseSS::fileexists(quelle)) {
        ExportErgebnis ergebnis;
        ergebnis.status = ExportErgebnis::Status::DateiNichtGefunden;
        ergebnis.datei = quelle;
        ergebnis.hinweis = {QStringLiteral("Export"), QStringLiteral("Datei nicht gefunden"),
                            QStringLiteral("Für den aktuellen Award liegt noch keine Ergebnisdatei vor.")};
        return ergebnis;
    }
    QString fehler;
    const auto gelesen = TextFile::read(quelle, &fehler);
    if (!gelesen) {
        return fehlschlag(ExportErgebnis::Status::LesenFehlgeschlagen, quelle, fehler,
                          QStringLiteral("Die Datei ") + nativ(quelle) +
                              QStringLiteral(" konnte nicht gelesen werden: ") + fehler);
    }
    // The lines are copied as read and written in the default Windows-1252 encoding.
    ExportErgebnis ergebnis = schreibe(ExportArt::Awarddatei, eingabe, kExportAdiDatei, gelesen->lines);
    if (eigen) {
        ergebnis = mitEigenerMeldung(std::move(ergebnis), kExportAdiDatei);
    }
    if (ergebnis.geschrieben()) {
        // The band check reads the source lines and runs only after a successful write. Its
        // warning is appended to whichever note is set, so user awards get it too.
        ergebnis.ohneBand = ohneBand(gelesen->lines);
        if (!ergebnis.ohneBand.isEmpty()) {
            ergebnis.hinweis.text +=
                QStringLiteral("\r\n\r\nAchtung: Bei ") + ToStrings::Str(ergebnis.ohneBand.size(), 0) +
                QStringLiteral(" QSO(s) liegt die Frequenz in keinem Band; sie stehen ohne Band in der "
                               "Datei. Bitte vor dem Versand die Frequenz korrigieren:\r\n") +
                ergebnis.ohneBand.join(QStringLiteral("\r\n"));
        }
    }
    return ergebnis;
}

ExportErgebnis exportiereAdifDatei(const ExportEingabe& eingabe) {
    const Logbuch logbuch(eingabe.datenverzeichnis);
    const LogbuchZeilen gelesen = logbuch.leseZeilen();
    // Only a failed read stops the export here; with any other status the lines read are used.
    if (gelesen.status == LogbuchZeilen::Status::LesenFehlgeschlagen) {
        return fehlschlag(ExportErgebnis::Status::LesenFehlgeschlagen, logbuch.pfad(), gelesen.fehler,
                          QStringLiteral("Das Logbuch ") + nativ(logbuch.pfad()) +
                              QStringLiteral(" konnte nicht gelesen werden: ") + gelesen.fehler);
    }
    // A user award limits the records to its von to bis day numbers; without one, the Stay @ Home
    // period decides.
    const AdifExportZeilen zeilen = BaueExportZeilen(
        gelesen.lines, eingabe.meinCall, eingabe.erstellt,
        eingabe.eigenerAward ? std::optional(std::pair(eingabe.eigenerAward->von, eingabe.eigenerAward->bis))
                             : std::nullopt);
    const QStringList& lines = zeilen.lines;
    // The header is added only with the first record, so an empty list means no QSO was in range,
    // and no file is written.
    if (lines.isEmpty()) {
        ExportErgebnis ergebnis;
        ergebnis.status = ExportErgebnis::Status::KeinQso;
        ergebnis.hinweis = {QString(), QStringLiteral("Export"),
                            QStringLiteral("Kein QSO im angegebenen Zeitraum.")};
        return ergebnis;
    }
    // Readers that count bytes need the _INTL values in UTF-8; every other
    // value is ASCII, the same in every encoding.
    ExportErgebnis ergebnis =
        schreibe(ExportArt::AdifDatei, eingabe, kExportAdifDatei, lines, TextEncoding::Utf8);
    if (ergebnis.geschrieben()) {
        ergebnis.anzahlQsos = zeilen.qsos;
        if (zeilen.mitEigenemCall > 0) {
            // The count picks the grammar: 1 gives "1 QSO ohne Operator-Call wurde", and 3 gives
            // "3 QSOs ohne Operator-Call wurden".
            const bool eins = zeilen.mitEigenemCall == 1;
            ergebnis.hinweis.text += QStringLiteral("\r\n") + ToStrings::Str(zeilen.mitEigenemCall, 0) +
                                     (eins ? QStringLiteral(" QSO ohne Operator-Call wurde")
                                           : QStringLiteral(" QSOs ohne Operator-Call wurden")) +
                                     QStringLiteral(" mit dem eigenen Call ") + eingabe.meinCall +
                                     QStringLiteral(" als Stationscall exportiert.");
        }
    }
    return ergebnis;
}

} // namespace

ExportErgebnis ExportAusfuehren(ExportArt art, const ExportEingabe& eingabe) {
    // Any kind other than Awarddatei goes to the ADIF export.
    return art == ExportArt::Awarddatei ? exportiereAwarddatei(eingabe) : exportiereAdifDatei(eingabe);
}

namespace {

// "an ADDRESS verschickt werden." while the address is known; otherwise the
// sentence names the manager and says where the address is found and set.
QString anManager(const QString& adresse) {
    if (AwardSettings::hinterlegt(adresse)) {
        return QStringLiteral("an ") + adresse + QStringLiteral(" verschickt werden.");
    }
    return QStringLiteral(
        "an den Award-Manager verschickt werden. Seine E-Mail-Adresse steht in der "
        "Ausschreibung; unter \u201eEigene QSO-Angaben\u201c l\u00e4sst sie sich hinterlegen.");
}

} // namespace

AdifHinweis ExportMeldung(ExportArt art, AwardWahl gewaehlt, const AwardSettings& einstellungen) {
    QString text;
    if (art == ExportArt::AdifDatei) {
        text = QStringLiteral("Die Datei CORVINA_EXPORT.ADI wurde auf dem Desktop abgelegt.");
    } else if (gewaehlt == AwardWahl::Stayhome) {
        text = QStringLiteral("Die Datei CORVINA.TXT wurde auf dem Desktop abgelegt und kann jetzt mit einem "
                              "E-Mail-Programm ") +
               anManager(einstellungen.MailManagerStayhome);
    } else {
        text =
            QStringLiteral("Die Datei CORVINA.ADI wurde auf dem Desktop abgelegt und kann jetzt mit einem "
                           "E-Mail-Programm ") +
            anManager(einstellungen.MailManagerStaysafe) +
            QStringLiteral("\r\nZusätzlich muß noch ein Formular verschickt werden (siehe Ausschreibung).");
    }
    return {QString(), QStringLiteral("Export"), text};
}

QStringList ExportAdifKopf(const QDateTime& erstellt) {
    // An invalid time is replaced by the current UTC time; either way the stamp is written in UTC
    // as yyyyMMdd HHmmss.
    const QDateTime zeit = (erstellt.isValid() ? erstellt : QDateTime::currentDateTimeUtc()).toUTC();
    // A header starts with text that is no tag, or readers take it for a record.
    return {QStringLiteral("Corvina ADIF-Export"),
            AdifText::feld(u"ADIF_VER", kAdifVersion),
            AdifText::feld(u"PROGRAMID", u"Corvina"),
            AdifText::feld(u"PROGRAMVERSION", QStringLiteral(CORVINA_VERSION_STRING)),
            AdifText::feld(u"CREATED_TIMESTAMP", zeit.toString(QStringLiteral("yyyyMMdd HHmmss"))),
            QStringLiteral("<EOH>")};
}

AdifExportZeilen BaueExportZeilen(const QStringList& logbuch, const QString& meinCall,
                                  const QDateTime& erstellt, std::optional<std::pair<int, int>> zeitraum) {
    AdifExportZeilen ergebnis;
    // A single band table, built here rather than taken from the global services, serves every
    // line.
    const ToBaender baender;
    for (const QString& line : logbuch) {
        // Only the date column is parsed first; the full set of fields is built only for lines
        // that fall in range.
        const int tag =
            ToDates::DateStringToDate(QsoZeilenFelder(line, SpalteDatum)[SpalteDatum], u"dd.mm.yyyy");
        const bool imZeitraum =
            zeitraum ? tag != ToDates::BadDate && tag >= zeitraum->first && tag <= zeitraum->second
                     : AwardRegeln::ImStayhomeZeitraum(tag);
        if (imZeitraum) {
            if (ergebnis.lines.isEmpty()) {
                ergebnis.lines = ExportAdifKopf(erstellt);
            }
            const QsoZeilenFelder f(line);
            // This counts the same lines that BaueExportZeile fills with meinCall as
            // STATION_CALLSIGN.
            if (f[SpalteMeinCall].isEmpty() && !meinCall.isEmpty()) {
                ++ergebnis.mitEigenemCall;
            }
            ergebnis.lines.append(BaueExportZeile(line, tag, meinCall, baender));
            ++ergebnis.qsos;
        }
    }
    return ergebnis;
}

QStringList ExportAdifZeilen(const QStringList& logbuch, const QString& meinCall, const QDateTime& erstellt) {
    // No range is passed, so the Stay @ Home period selects the records.
    return BaueExportZeilen(logbuch, meinCall, erstellt).lines;
}

QString BaueExportZeile(QStringView logbuchZeile, int tag, const QString& meinCall,
                        const ToBaender& baender) {
    const QsoZeilenFelder f(logbuchZeile);
    AdifSatzText satz;
    satz.ascii(u"CALL", f[SpalteCall]);
    // The day number passed in is used as it is, so the date is not parsed a second time.
    satz.feld(u"QSO_DATE", ToDates::DateToDateString(tag, u"yyyymmdd"));
    // An unreadable time or frequency is left out rather than written as a
    // value the QSO never had.
    const int zeit = ToDates::TimeStringToTime(f[SpalteUTC], u"hh:mm");
    if (zeit != ToDates::BadTime) {
        satz.feld(u"TIME_ON", ToDates::TimeToTimeString(zeit, u"hhmm"));
    }
    // A decimal comma becomes a point, so "7,074" becomes "7.074". A frequency outside every band
    // (code ' ') still gets FREQ but no BAND.
    const QString freq = f[SpalteFreq].toString().replace(u',', u'.');
    if (istAdifZahl(freq)) {
        const QChar band = baender.Freq2Code(ToStrings::Str2Double(freq));
        if (band != u' ') {
            satz.feld(u"BAND", ToBaender::Code2BandName(band, true));
        }
        satz.feld(u"FREQ", freq);
    }
    const AdifModus modus = ZuAdifModus(f[SpalteMode]);
    // Each part of the mode that is empty is dropped by feld.
    satz.feld(u"MODE", modus.mode);
    satz.feld(u"SUBMODE", modus.submode);
    satz.mitIntl(u"APP_CORVINA_MODE", modus.eigenerName);
    satz.ascii(u"RST_RCVD", f[SpalteRSTr]);
    satz.mitIntl(u"NAME", f[SpalteName]);
    satz.mitIntl(u"QTH", f[SpalteQTH]);
    // A locator that fails the check is left out rather than written partly.
    if (istLocator(f[SpalteLoc])) {
        satz.feld(u"GRIDSQUARE", f[SpalteLoc]);
    }
    satz.ascii(u"DARC_DOK", f[SpalteDOK]);
    // Only a positive DXCC code is written.
    if (const int dxcc = DxccLabels::code(f[SpalteDXCC]); dxcc > 0) {
        satz.feld(u"DXCC", QString::number(dxcc));
    }
    satz.mitIntl(u"COMMENT", f[SpalteBemerkung]);
    // ADIF knows Y, N, R and I; the other marks that confirm a QSO here (E, J,
    // L from older logs) are a Y, and the mark itself goes in our own field.
    const QStringView qsl = f[SpalteQSL];
    // The comparison is case-sensitive: a lower-case "y" takes the else branch and is kept only in
    // APP_CORVINA_QSL.
    if (qsl == u"Y" || qsl == u"N" || qsl == u"R" || qsl == u"I") {
        satz.feld(u"QSL_RCVD", qsl);
    } else {
        if (AwardRegeln::IstStaysafeBestaetigt(qsl)) {
            satz.feld(u"QSL_RCVD", u"Y");
        }
        // An empty mark adds nothing here, because feld drops empty values.
        satz.mitIntl(u"APP_CORVINA_QSL", qsl);
    }
    // If both the logbook's own call and meinCall are empty, the field is dropped.
    satz.ascii(u"STATION_CALLSIGN", f[SpalteMeinCall].isEmpty() ? QStringView(meinCall) : f[SpalteMeinCall]);
    // The blank after <EOR> matches the blank after each field.
    return satz.text + QStringLiteral("<EOR> ");
}

} // namespace corvina
