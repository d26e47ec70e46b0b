#include "adifexport.h"

#include "awardregeln.h"
#include "logbuch.h"
#include "qsozeilenfelder.h"
#include "textfile.h"
#include "tfilebasess.h"
#include "todates.h"
#include "tostrings.h"

#include <QDir>
#include <QFileInfo>

namespace corvina {
namespace {

constexpr QStringView kStaysafeAdifDatei = u"staysafeaward.adi";

AdifHinweis fehlerHinweis(const QString& text) {
    return {QStringLiteral("Export"), QStringLiteral("Export fehlgeschlagen"), text};
}

QString nativ(const QString& pfad) {
    return QDir::toNativeSeparators(pfad);
}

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
                        const QStringList& lines) {
    const QString ordner = eingabe.zielordner;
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
    ergebnis.datei = TFileBaseSS::resolveInFolder(ordner, name.toString());
    if (!TextFile::write(ergebnis.datei, lines, TextEncoding::Windows1252, &ergebnis.fehler)) {
        return fehlschlag(ExportErgebnis::Status::SchreibenFehlgeschlagen, ergebnis.datei, ergebnis.fehler,
                          QStringLiteral("Die Datei ") + nativ(ergebnis.datei) +
                              QStringLiteral(" konnte nicht geschrieben werden: ") + ergebnis.fehler);
    }
    ergebnis.status = ExportErgebnis::Status::Geschrieben;
    ergebnis.hinweis = ExportMeldung(art, eingabe.gewaehlt, eingabe.einstellungen);
    return ergebnis;
}

ExportErgebnis exportiereAwarddatei(const ExportEingabe& eingabe) {
    if (eingabe.gewaehlt == AwardWahl::Stayhome) {
        return schreibe(ExportArt::Awarddatei, eingabe, kExportTextdatei, eingabe.memostayhome);
    }
    const QString quelle =
        TFileBaseSS::resolveInFolder(eingabe.datenverzeichnis, kStaysafeAdifDatei.toString());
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
    return schreibe(ExportArt::Awarddatei, eingabe, kExportAdiDatei, gelesen->lines);
}

ExportErgebnis exportiereAdifDatei(const ExportEingabe& eingabe) {
    const Logbuch logbuch(eingabe.datenverzeichnis);
    const LogbuchZeilen gelesen = logbuch.leseZeilen();
    if (gelesen.status == LogbuchZeilen::Status::LesenFehlgeschlagen) {
        return fehlschlag(ExportErgebnis::Status::LesenFehlgeschlagen, logbuch.pfad(), gelesen.fehler,
                          QStringLiteral("Das Logbuch ") + nativ(logbuch.pfad()) +
                              QStringLiteral(" konnte nicht gelesen werden: ") + gelesen.fehler);
    }
    const QStringList lines = ExportAdifZeilen(gelesen.lines);
    if (lines.isEmpty()) {
        ExportErgebnis ergebnis;
        ergebnis.status = ExportErgebnis::Status::KeinQso;
        ergebnis.hinweis = {QString(), QStringLiteral("Export"),
                            QStringLiteral("Kein QSO im angegebenen Zeitraum.")};
        return ergebnis;
    }
    ExportErgebnis ergebnis = schreibe(ExportArt::AdifDatei, eingabe, kExportAdifDatei, lines);
    if (ergebnis.geschrieben()) {
        ergebnis.anzahlQsos = lines.size() - 1;
    }
    return ergebnis;
}

} // namespace

ExportErgebnis ExportAusfuehren(ExportArt art, const ExportEingabe& eingabe) {
    return art == ExportArt::Awarddatei ? exportiereAwarddatei(eingabe) : exportiereAdifDatei(eingabe);
}

AdifHinweis ExportMeldung(ExportArt art, AwardWahl gewaehlt, const AwardSettings& einstellungen) {
    QString text;
    if (art == ExportArt::AdifDatei) {
        text = QStringLiteral("Die Datei CORVINA_EXPORT.ADI wurde auf dem Desktop abgelegt.");
    } else if (gewaehlt == AwardWahl::Stayhome) {
        text = QStringLiteral("Die Datei CORVINA.TXT wurde auf dem Desktop abgelegt und kann jetzt mit einem "
                              "E-Mail-Programm an ") +
               einstellungen.MailManagerStayhome + QStringLiteral(" verschickt werden.");
    } else {
        text =
            QStringLiteral("Die Datei CORVINA.ADI wurde auf dem Desktop abgelegt und kann jetzt mit einem "
                           "E-Mail-Programm an ") +
            einstellungen.MailManagerStaysafe + QStringLiteral(" verschickt werden.") +
            QStringLiteral("\r\nZusätzlich muß noch ein Formular verschickt werden (siehe Ausschreibung).");
    }
    return {QString(), QStringLiteral("Export"), text};
}

QStringList ExportAdifZeilen(const QStringList& logbuch) {
    QStringList lines;
    for (const QString& line : logbuch) {
        const int tag =
            ToDates::DateStringToDate(QsoZeilenFelder(line, SpalteDatum)[SpalteDatum], u"dd.mm.yyyy");
        if (AwardRegeln::ImStayhomeZeitraum(tag)) {
            if (lines.isEmpty()) {
                lines.append(QStringLiteral("<EOH>"));
            }
            lines.append(BaueExportZeile(line, tag));
        }
    }
    return lines;
}

QString BaueExportZeile(QStringView logbuchZeile, int tag) {
    const QsoZeilenFelder f(logbuchZeile, SpalteMeinCall);
    const QString zeit =
        ToDates::TimeToTimeString(ToDates::TimeStringToTime(f[SpalteUTC], u"hh:mm"), u"hhmm");
    const QString freq = f[SpalteFreq].toString().replace(u',', u'.');
    // Two blanks between fields: the one that ends each field and one more.
    return ToStrings::StrADIF(u"CALL", f[SpalteCall]) + u' ' +
           ToStrings::StrADIF(u"QSO_DATE", ToDates::DateToDateString(tag, u"yyyymmdd")) + u' ' +
           ToStrings::StrADIF(u"TIME_ON", zeit) + u' ' + ToStrings::StrADIF(u"MODE", f[SpalteMode]) + u' ' +
           ToStrings::StrADIF(u"FREQ", freq) + u' ' +
           ToStrings::StrADIF(u"STATION_CALLSIGN", f[SpalteMeinCall]) + QStringLiteral(" <EOR> ");
}

} // namespace corvina
