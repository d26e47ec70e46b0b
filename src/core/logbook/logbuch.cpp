// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbuch.h"

#include "datadirectorylock.h"
#include "logbuchstand.h"
#include "tfilebasess.h"
#include "tostrings.h"

#include <QDir>
#include <QFileInfo>

namespace corvina {
namespace {

// Builds a result for an operation that wrote nothing. Only the status and the reason are set;
// anzahlZeilen stays 0, and schluessel, anhang and neuschrift stay empty.
LogbuchErgebnis ohneSchreiben(LogbuchErgebnis::Status status, QString fehler = {}) {
    LogbuchErgebnis ergebnis;
    ergebnis.status = status;
    ergebnis.fehler = std::move(fehler);
    return ergebnis;
}

// A lock held by another program is worth waiting for; a directory that
// cannot be locked is a failed write.
LogbuchErgebnis gesperrt(const DataDirectoryLock& sperre) {
    return ohneSchreiben(sperre.isBusy() ? LogbuchErgebnis::Status::Gesperrt
                                         : LogbuchErgebnis::Status::SchreibenFehlgeschlagen,
                         sperre.message());
}

// Called only when the read did not give Gelesen, so every status other than KeinLogbuch counts as
// a failed read.
LogbuchErgebnis::Status alsErgebnis(LogbuchZeilen::Status status) {
    return status == LogbuchZeilen::Status::KeinLogbuch ? LogbuchErgebnis::Status::KeinLogbuch
                                                        : LogbuchErgebnis::Status::LesenFehlgeschlagen;
}

} // namespace

Logbuch::Logbuch(QString datenverzeichnis) : datenverzeichnis_(std::move(datenverzeichnis)) {}

// The path is resolved again on each call, so each operation uses the spelling the file has at
// that moment.
QString Logbuch::pfad() const {
    return TFileBaseSS::resolveInFolder(datenverzeichnis_, kDateiname.toString());
}

bool Logbuch::existiert() const {
    return TFileBaseSS::fileexists(pfad());
}

// The encoding is kept with the lines so that a later rewrite can write the file in the encoding
// it was read in. On any status other than Gelesen the lines stay empty.
LogbuchZeilen Logbuch::leseZeilen() const {
    LogbuchZeilen ergebnis;
    const QString datei = pfad();
    if (!TFileBaseSS::fileexists(datei)) {
        // A folder, FIFO or device of that name is no logbook either; the
        // write that may follow refuses to replace it.
        ergebnis.status = LogbuchZeilen::Status::KeinLogbuch;
        return ergebnis;
    }
    auto gelesen = TextFile::read(datei, &ergebnis.fehler);
    if (!gelesen) {
        ergebnis.status = LogbuchZeilen::Status::LesenFehlgeschlagen;
        return ergebnis;
    }
    ergebnis.status = LogbuchZeilen::Status::Gelesen;
    ergebnis.lines = std::move(gelesen->lines);
    ergebnis.encoding = gelesen->encoding;
    return ergebnis;
}

LogbuchErgebnis Logbuch::SpeichereQSO(const QsoRecord& record) {
    // The lock object lives until the function returns, so the append or the rewrite below, and
    // the stamp taken after it, all happen while it is held.
    const DataDirectoryLock sperre(datenverzeichnis_);
    if (!sperre.isLocked()) {
        return gesperrt(sperre);
    }
    const QString datei = pfad();
    // The line is built once. The append and the full rewrite store the same text, and the key
    // comes from that text.
    const QString zeile = BaueQSOZeile(record);
    // The append is tried only for an existing file. An append status other than the three handled
    // below falls through to the full read and rewrite.
    if (TFileBaseSS::fileexists(datei)) {
        const AppendResult angehaengt = appendTextLine(datei, zeile);
        if (angehaengt.status == AppendResult::Status::ReadFailed) {
            // Writing now would replace the user's logbook by this one QSO.
            return ohneSchreiben(LogbuchErgebnis::Status::LesenFehlgeschlagen, angehaengt.error);
        }
        if (angehaengt.status == AppendResult::Status::Failed) {
            return ohneSchreiben(LogbuchErgebnis::Status::SchreibenFehlgeschlagen, angehaengt.error);
        }
        if (angehaengt.status == AppendResult::Status::Appended) {
            return nachAnhang(zeile, angehaengt);
        }
    }
    // Reached when the file is missing or the append ended in none of the handled states. A
    // missing file gives KeinLogbuch with no lines and the default Windows-1252 encoding, so the
    // rewrite creates a logbook holding just this line.
    LogbuchZeilen gelesen = leseZeilen();
    if (gelesen.status == LogbuchZeilen::Status::LesenFehlgeschlagen) {
        // Writing now would replace the user's logbook by this one QSO.
        return ohneSchreiben(LogbuchErgebnis::Status::LesenFehlgeschlagen, gelesen.fehler);
    }
    gelesen.lines.append(zeile);
    LogbuchErgebnis ergebnis = schreibe(gelesen.lines, gelesen.encoding);
    if (ergebnis.gespeichert()) {
        // The last line is the one just appended, so the key is that of the new QSO.
        ergebnis.schluessel = QsoSchluessel::ausZeile(gelesen.lines.constLast());
    }
    return ergebnis;
}

// The line count comes without a read only when the kept state describes exactly the file as it
// was before the append. For example, a state of 250 lines at stamp S, with `before` equal to S,
// gives 251.
LogbuchErgebnis Logbuch::nachAnhang(const QString& zeile, const AppendResult& angehaengt) const {
    LogbuchErgebnis ergebnis;
    ergebnis.status = LogbuchErgebnis::Status::Gespeichert;
    ergebnis.schluessel = QsoSchluessel::ausZeile(zeile);
    const std::optional<LogbuchStand> stand = LogbuchStand::lese(datenverzeichnis_);
    if (angehaengt.onlyAppended && stand && stand->logbuch == angehaengt.before) {
        ergebnis.anzahlZeilen = stand->anzahlZeilen + 1;
        ergebnis.anhang = LogbuchAnhang{zeile, angehaengt.before, angehaengt.after};
        return ergebnis;
    }
    // Nothing known of the logbook as it was: count its lines. The line is
    // stored whatever the count gives.
    ergebnis.anzahlZeilen = TextFile::countLines(pfad()).value_or(0);
    // The append record is handed on only for a pure append, so a reader that applies it to what
    // it knew stays in step with the file.
    if (angehaengt.onlyAppended) {
        ergebnis.anhang = LogbuchAnhang{zeile, angehaengt.before, angehaengt.after};
    }
    return ergebnis;
}

LogbuchErgebnis Logbuch::SpeichereGeaendertesQSO(const std::optional<QsoSchluessel>& ausgewaehlt,
                                                 const QsoRecord& eingabe,
                                                 const QsoSpaltenwahl& uebernehmen) {
    // The changed line keeps its index, so returning true lets the caller take its new key from
    // that place.
    return aendereAusgewaehlteZeile(ausgewaehlt, [&](QStringList& lines, qsizetype index) {
        lines[index] = BaueGeaenderteZeile(lines.at(index), eingabe, uebernehmen);
        return true;
    });
}

LogbuchErgebnis Logbuch::LoescheQSO(const std::optional<QsoSchluessel>& ausgewaehlt) {
    // Returning false says the line at `index` is gone. The result then carries no key, and the
    // one-line record marks it as removed.
    return aendereAusgewaehlteZeile(ausgewaehlt, [](QStringList& lines, qsizetype index) {
        lines.removeAt(index);
        return false;
    });
}

LogbuchErgebnis Logbuch::aendereAusgewaehlteZeile(
    const std::optional<QsoSchluessel>& ausgewaehlt,
    const std::function<bool(QStringList& lines, qsizetype index)>& aenderung) const {
    const DataDirectoryLock sperre(datenverzeichnis_);
    if (!sperre.isLocked()) {
        return gesperrt(sperre);
    }
    // Under the lock: the stamp is that of the lines read next.
    const std::optional<FileStamp> vorher = fileStamp(pfad());
    LogbuchZeilen gelesen = leseZeilen();
    if (gelesen.status != LogbuchZeilen::Status::Gelesen) {
        return ohneSchreiben(alsErgebnis(gelesen.status), gelesen.fehler);
    }
    // A negative index covers both no match and no selection; either way nothing is written.
    const qsizetype index = FindeQSOZeile(gelesen.lines, ausgewaehlt);
    if (index < 0) {
        return ohneSchreiben(LogbuchErgebnis::Status::NichtGefunden);
    }
    const bool zeileBleibt = aenderung(gelesen.lines, index);
    LogbuchErgebnis ergebnis = schreibe(gelesen.lines, gelesen.encoding);
    if (ergebnis.gespeichert() && zeileBleibt) {
        ergebnis.schluessel = QsoSchluessel::ausZeile(gelesen.lines.at(index));
    }
    // The one-line record needs both stamps: the one from before the read, and the one taken after
    // the write in schreibe. For example, deleting the line at index 7 records {7, removed, stamp
    // before}.
    if (ergebnis.neuschrift && vorher) {
        ergebnis.neuschrift->eineZeile = LogbuchNeuschrift::EineZeile{index, !zeileBleibt, *vorher};
    }
    return ergebnis;
}

LogbuchErgebnis Logbuch::schreibeZeilen(const QStringList& lines, TextEncoding encoding) {
    const DataDirectoryLock sperre(datenverzeichnis_);
    if (!sperre.isLocked()) {
        return gesperrt(sperre);
    }
    return schreibe(lines, encoding);
}

// The caller must hold the directory lock. The line count is the size of the list written, and the
// rewrite record is attached only when the new file's stamp can be read.
LogbuchErgebnis Logbuch::schreibe(const QStringList& lines, TextEncoding encoding) const {
    LogbuchErgebnis ergebnis;
    if (!TextFile::write(pfad(), lines, encoding, &ergebnis.fehler)) {
        ergebnis.status = LogbuchErgebnis::Status::SchreibenFehlgeschlagen;
        return ergebnis;
    }
    ergebnis.status = LogbuchErgebnis::Status::Gespeichert;
    ergebnis.anzahlZeilen = lines.size();
    // Still under the lock: the stamp is that of exactly these lines.
    if (const std::optional<FileStamp> stempel = fileStamp(pfad())) {
        ergebnis.neuschrift = LogbuchNeuschrift{lines, *stempel};
    }
    return ergebnis;
}

// Each text ends in a line that tells the user the disk is as it was. For Gesperrt, the lock's own
// message is shown unchanged.
QString Logbuch::meldung(const LogbuchErgebnis& ergebnis) const {
    const QString datei = QStringLiteral("Das Logbuch ") + QDir::toNativeSeparators(pfad());
    const QString grund = ergebnis.fehler.isEmpty() ? QString() : QStringLiteral(": ") + ergebnis.fehler;
    const QString nichts = QStringLiteral("\r\nEs wurde nichts gespeichert.");
    switch (ergebnis.status) {
    case LogbuchErgebnis::Status::Gespeichert:
        return {};
    case LogbuchErgebnis::Status::KeinLogbuch:
        return datei + QStringLiteral(" gibt es nicht.") + nichts;
    case LogbuchErgebnis::Status::NichtGefunden:
        return QStringLiteral("Das QSO wurde im Logbuch nicht gefunden.") + nichts;
    case LogbuchErgebnis::Status::LesenFehlgeschlagen:
        return datei + QStringLiteral(" konnte nicht gelesen werden") + grund + nichts;
    case LogbuchErgebnis::Status::SchreibenFehlgeschlagen:
        return datei + QStringLiteral(" konnte nicht geschrieben werden") + grund +
               QStringLiteral("\r\nDie bisherige Datei ist unverändert.");
    case LogbuchErgebnis::Status::Gesperrt:
        return ergebnis.fehler;
    }
    // The switch covers every status, so this line is reached only for a value outside the
    // enumeration.
    return {};
}

QString QsoAnzahlText(qsizetype anzahl) {
    return ToStrings::Str(anzahl, 0) + QStringLiteral(" QSO");
}

QString QsoAnzahlVonText(qsizetype gezeigt, qsizetype alle) {
    return ToStrings::Str(gezeigt, 0) + QStringLiteral(" von ") + ToStrings::Str(alle, 0) +
           QStringLiteral(" QSO");
}

QString LogbuchUeberschrift(qsizetype anzahl) {
    return QStringLiteral("QSO-Liste  (") + ToStrings::Str(anzahl, 0) + QStringLiteral(" QSO)");
}

} // namespace corvina
