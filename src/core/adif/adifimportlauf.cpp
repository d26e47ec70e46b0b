// SPDX-License-Identifier: GPL-3.0-or-later
#include "adifimport.h"

#include "adifimport_p.h"
#include "atomicfile.h"
#include "awardallgemein.h"
#include "datadirectorylock.h"
#include "importbericht.h"
#include "logbuch.h"
#include "regularfile.h"
#include "tfilebasess.h"

#include <QFile>

#include <numeric>

namespace corvina {
namespace {

constexpr QStringView kCrLf = u"\r\n";

// The names of the user-defined awards among `awards`.
QStringList eigeneNamen(const QList<AwardDefinition>& awards) {
    QStringList namen;
    for (const AwardDefinition& d : awards) {
        if (!d.istEingebaut()) {
            namen.append(d.name);
        }
    }
    return namen;
}

// The counts of a user-defined award over the lines of a logbook.
AllgemeineZahlen zaehle(const AwardDefinition& d, const QStringList& lines, const ToBaender& baender,
                        const ToModi& modi) {
    AllgemeineAuswertung auswertung(d, baender, modi);
    for (const QString& line : lines) {
        auswertung.zeile(line);
    }
    return auswertung.zahlen();
}

// Copies the logbook as it stands to its ".bak" file, replacing the previous
// copy atomically.
bool sichereLogbuch(const QString& logbuchPfad, const QString& sicherungPfad, QString& fehler) {
    QFile alt;
    if (!openRegularFile(alt, logbuchPfad, &fehler)) {
        return false;
    }
    const QByteArray bytes = alt.readAll();
    if (alt.error() != QFileDevice::NoError) {
        fehler = alt.errorString();
        return false;
    }
    // A copy that is a link is replaced, never written through: the link
    // may point at any file of the user's.
    AtomicFile::Options optionen;
    optionen.replaceLink = true;
    return AtomicFile::write(sicherungPfad, bytes, &fehler, optionen);
}

} // namespace

QString LogbuchSicherungPfad(const QString& datenverzeichnis) {
    return Logbuch(datenverzeichnis).pfad() + QStringLiteral(".bak");
}

AdifImportErgebnis ImportiereAdif(const AdifImportEingabe& eingabe, AwardStand& stand,
                                  const DxccPrefixTabelle& prefixe, const ToBaender& baender,
                                  const ToModi& modi) {
    AwardEingabe award = eingabe.award;
    award.alle = true;

    AdifImportErgebnis ergebnis;
    if (!eingabe.datei) {
        // No file chosen: the user changed their mind, so nothing is read,
        // evaluated or written.
        ergebnis.status = AdifImportErgebnis::Status::Abgebrochen;
        ergebnis.hinweis = ImportAbgebrochenHinweis();
        return ergebnis;
    }
    // From the logbook read to the result files written no other program may
    // change the directory, or one side's QSOs would be lost.
    const DataDirectoryLock sperre(award.datenverzeichnis);
    if (!sperre.isLocked()) {
        ergebnis.status = sperre.isBusy() ? AdifImportErgebnis::Status::Gesperrt
                                          : AdifImportErgebnis::Status::SchreibenFehlgeschlagen;
        ergebnis.fehler = sperre.message();
        if (eingabe.datei) {
            ergebnis.datei = *eingabe.datei;
        }
        ergebnis.hinweis = hinweisFuer(ergebnis, Logbuch(award.datenverzeichnis).pfad());
        return ergebnis;
    }
    // The logbook is read once: the evaluation before the run takes its
    // lines, the one after takes the lines written.
    Logbuch logbuch(award.datenverzeichnis);
    const QString logbuchPfad = logbuch.pfad();
    LogbuchZeilen gelesen = logbuch.leseZeilen();
    if (gelesen.status == LogbuchZeilen::Status::Gelesen) {
        stand.uebernimm(AktualisiereStayhome(award, gelesen.lines, baender, modi));
    }
    ergebnis.vorher = {stand.anzdxcc_h(), stand.anzcall_h()};
    ergebnis.staysafeVorher = stand.anzahlStaysafeErgebnisse();
    ergebnis.logbuchZeilen = gelesen.lines.size();
    std::optional<LogbuchNeuschrift> geschrieben;
    if (gelesen.status == LogbuchZeilen::Status::LesenFehlgeschlagen) {
        // Writing now would replace the user's logbook by the imported QSOs.
        ergebnis.status = AdifImportErgebnis::Status::LogbuchUnlesbar;
        ergebnis.fehler = gelesen.fehler;
    } else {
        ergebnis.datei = *eingabe.datei;
        for (const AwardDefinition& d : eingabe.eigeneAwards) {
            if (!d.istEingebaut()) {
                ergebnis.eigene.append({d, zaehle(d, gelesen.lines, baender, modi), {}});
            }
        }
        ImportBericht bericht(TFileBaseSS::resolveInFolder(award.datenverzeichnis, kImportBericht.toString()),
                              eigeneNamen(eingabe.eigeneAwards));
        AdifImportAuswahl auswahl(std::move(gelesen.lines), prefixe, modi,
                                  [&bericht](const NichtUebernommen& n) { bericht.eintrag(n); });
        auswahl.eigeneAwards(eingabe.eigeneAwards, baender);
        leseAdifDatei(ergebnis, auswahl, eingabe);
        ergebnis.nichtUebernommen = auswahl.nichtUebernommen();
        if (ergebnis.status == AdifImportErgebnis::Status::Importiert) {
            QStringList lines = auswahl.logbuch();
            ergebnis.hinzugefuegt = auswahl.hinzugefuegt();
            if (gelesen.status == LogbuchZeilen::Status::Gelesen &&
                !sichereLogbuch(logbuchPfad, LogbuchSicherungPfad(award.datenverzeichnis), ergebnis.fehler)) {
                ergebnis.status = AdifImportErgebnis::Status::SicherungFehlgeschlagen;
            } else {
                const LogbuchErgebnis schreiben = logbuch.schreibeZeilen(lines, gelesen.encoding);
                if (schreiben.gespeichert()) {
                    ergebnis.logbuchZeilen = lines.size();
                    for (EigenerImportStand& e : ergebnis.eigene) {
                        e.nachher = zaehle(e.definition, lines, baender, modi);
                    }
                    // The lines go on with the stamp of the file written, so
                    // the evaluation keeps the logbook's state for the next save.
                    geschrieben = schreiben.neuschrift ? *schreiben.neuschrift
                                                       : LogbuchNeuschrift{std::move(lines), FileStamp{}};
                } else {
                    ergebnis.status = AdifImportErgebnis::Status::SchreibenFehlgeschlagen;
                    ergebnis.fehler = schreiben.fehler;
                }
            }
            if (ergebnis.status != AdifImportErgebnis::Status::Importiert) {
                ergebnis.hinzugefuegt = 0;
            } else if (bericht.commit(ergebnis.berichtFehler)) {
                ergebnis.bericht =
                    TFileBaseSS::resolveInFolder(award.datenverzeichnis, kImportBericht.toString());
            }
        }
        if (ergebnis.status != AdifImportErgebnis::Status::Importiert) {
            ergebnis.nichtUebernommen = {};
        }
    }

    // Without a new file the evaluation reads the one on disk, as it is.
    ergebnis.auswertung = geschrieben ? AktualisiereStayhome(award, *geschrieben, baender, modi)
                                      : AktualisiereStayhome(award, baender, modi);
    stand.uebernimm(ergebnis.auswertung);
    ergebnis.nachher = {stand.anzdxcc_h(), stand.anzcall_h()};
    ergebnis.staysafeNachher = stand.anzahlStaysafeErgebnisse();
    ergebnis.hinweis = ergebnis.status == AdifImportErgebnis::Status::Importiert
                           ? ImportHinweis(ergebnis.logbuchZeilen, ergebnis.vorher, ergebnis.nachher,
                                           ergebnis.staysafeVorher, ergebnis.staysafeNachher,
                                           ergebnis.nichtUebernommen, ergebnis.eigene)
                           : hinweisFuer(ergebnis, logbuchPfad);
    if (!ergebnis.berichtFehler.isEmpty()) {
        ergebnis.hinweis.text += kCrLf + QStringLiteral("Der Importbericht ") + kImportBericht +
                                 QStringLiteral(" konnte nicht geschrieben werden: ") +
                                 ergebnis.berichtFehler;
    } else if (!ergebnis.bericht.isEmpty() &&
               std::accumulate(ergebnis.nichtUebernommen.cbegin(), ergebnis.nichtUebernommen.cend(),
                               qint64(0)) > 0) {
        ergebnis.hinweis.text += kCrLf + QStringLiteral("Die Liste steht in ") + kImportBericht +
                                 QStringLiteral(" im Datenordner.");
    }
    return ergebnis;
}

} // namespace corvina
