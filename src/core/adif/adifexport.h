// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "adifhinweis.h"
#include "awardauswertung.h"
#include "awardsettings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <utility>

namespace corvina {

class ToBaender;

// The two things the export screen offers.
enum class ExportArt {
    // The chosen award's result for the award manager: the Stay @ Home summary
    // as "CORVINA.TXT", or "staysafeaward.adi" copied as "CORVINA.ADI".
    Awarddatei,
    // Every logged QSO of the Stay @ Home period as "CORVINA_EXPORT.ADI", for
    // other logging programs.
    AdifDatei,
};

// What the export needs to know.
struct ExportEingabe {
    QString datenverzeichnis;
    // Where the file goes (the screens pass the desktop folder). It must exist.
    QString zielordner;
    AwardWahl gewaehlt = AwardWahl::Stayhome;
    // The Stay @ Home summary exactly as the text field shows it (the user may
    // have edited it since the last evaluation).
    QStringList memostayhome;
    AwardSettings einstellungen = AwardSettings::standard();
    // The operator's own call: the station call of the QSOs that have none.
    QString meinCall;
    // When the general export is made (its header says so); now when invalid.
    QDateTime erstellt;
    // A user-defined award chosen instead of the built-in ones: its ADIF
    // result file, or else its summary, is the award file, and the general
    // export takes the QSOs of its period.
    std::optional<AwardDefinition> eigenerAward;
};

struct ExportErgebnis {
    enum class Status {
        Geschrieben,             // the file was written
        DateiNichtGefunden,      // Stay @ Safe has no result file yet: nothing written
        KeinQso,                 // no QSO in the Stay @ Home period: nothing written
        ZielordnerFehlt,         // the target folder does not exist: nothing written
        LesenFehlgeschlagen,     // the logbook or the result file could not be read
        SchreibenFehlgeschlagen, // the write failed: an earlier file there is whole
    };

    Status status = Status::Geschrieben;
    QString datei;  // the path of the file written, or to be written
    QString fehler; // the system's reason of a failure
    // QSO records written by the ADIF export.
    qsizetype anzahlQsos = 0;
    // Stay @ Safe rows without a band (their frequency lies in no band), as
    // "call date time"; the note names them, so the user can mend them first.
    QStringList ohneBand;
    AdifHinweis hinweis;

    bool geschrieben() const { return status == Status::Geschrieben; }
};

inline constexpr QStringView kExportTextdatei = u"CORVINA.TXT";
inline constexpr QStringView kExportAdiDatei = u"CORVINA.ADI";
inline constexpr QStringView kExportAdifDatei = u"CORVINA_EXPORT.ADI";

// Runs the export into `eingabe.zielordner`: writes the file atomically
// (replacing an earlier one) and gives the note to show.
ExportErgebnis ExportAusfuehren(ExportArt art, const ExportEingabe& eingabe);

// The note of a finished export.
AdifHinweis ExportMeldung(ExportArt art, AwardWahl gewaehlt, const AwardSettings& einstellungen);

// The lines of "CORVINA_EXPORT.ADI" for the logbook lines `logbuch` in file
// order: the header (ADIF version, program, creation time `erstellt`, now when
// invalid) up to "<EOH>", then one record line per QSO dated 08.04.2020 to
// 08.07.2020; empty when there is none.
struct AdifExportZeilen {
    QStringList lines;
    qsizetype qsos = 0;
    // QSOs without an own call of their own that took `meinCall`.
    qsizetype mitEigenemCall = 0;
};
// `zeitraum` (first and last day) replaces the Stay @ Home period when given.
AdifExportZeilen BaueExportZeilen(const QStringList& logbuch, const QString& meinCall = {},
                                  const QDateTime& erstellt = {},
                                  std::optional<std::pair<int, int>> zeitraum = std::nullopt);
QStringList ExportAdifZeilen(const QStringList& logbuch, const QString& meinCall = {},
                             const QDateTime& erstellt = {});

// The header lines of the general export, "<EOH>" the last.
QStringList ExportAdifKopf(const QDateTime& erstellt);

// The record line of one logbook line, everything another logging program
// needs to take the QSO back whole: CALL, QSO_DATE, TIME_ON, BAND, FREQ (with
// "." for ","), MODE and SUBMODE, RST_RCVD, NAME, QTH, GRIDSQUARE, DARC_DOK,
// DXCC (the entity code of the DXCC text), COMMENT, QSL_RCVD and
// STATION_CALLSIGN (the QSO's own call, else `meinCall`), then "<EOR>". A
// value that is not valid for its ADIF type is left out; text outside ASCII
// goes in the _INTL twin beside a transliteration; what ADIF cannot say (the
// program's own mode names, confirmation marks other than Y, N, R, I) goes in
// APP_CORVINA_MODE and APP_CORVINA_QSL.
QString BaueExportZeile(QStringView logbuchZeile, int tag, const QString& meinCall, const ToBaender& baender);

} // namespace corvina
