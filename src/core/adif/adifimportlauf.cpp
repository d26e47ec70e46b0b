// SPDX-License-Identifier: GPL-3.0-or-later
#include "adifimport.h"

#include "adifimport_p.h"
#include "atomicfile.h"
#include "awardallgemein.h"
#include "bytelinereader.h"
#include "datadirectorylock.h"
#include "importbericht.h"
#include "logbuch.h"
#include "stablelinesort.h"
#include "textappend.h"
#include "textfile.h"
#include "tfilebasess.h"
#include "windows1252.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <vector>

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

// The counts of the user-defined awards, fed line by line.
class EigeneZaehler {
public:
    EigeneZaehler(const QList<EigenerImportStand>& eigene, const ToBaender& baender, const ToModi& modi) {
        for (const EigenerImportStand& e : eigene) {
            zaehler_.push_back(std::make_unique<AllgemeineAuswertung>(e.definition, baender, modi));
        }
    }
    void zeile(const QString& line) {
        for (const auto& z : zaehler_) {
            z->zeile(line);
        }
    }
    AllgemeineZahlen zahlen(std::size_t i) const { return zaehler_[i]->zahlen(); }
    bool leer() const { return zaehler_.empty(); }

private:
    std::vector<std::unique_ptr<AllgemeineAuswertung>> zaehler_;
};

// How much of the new logbook the write hands over at a time: a quarter of
// a megabyte takes few system calls, and its buffer few page faults when
// it is first filled.
constexpr qsizetype kBlock = 256 << 10;

// Appends `bytes` to `puffer`, which has the memory for them: a copy, not
// QByteArray::append's general insert, for each of a million lines.
void haengeAn(QByteArray& puffer, QByteArrayView bytes) {
    const qsizetype alt = puffer.size();
    puffer.resize(alt + bytes.size());
    std::memcpy(puffer.data() + alt, bytes.data(), static_cast<std::size_t>(bytes.size()));
}

// Copies the logbook as it stands to its ".bak" file, replacing the previous
// copy atomically; the system copies it where it can, so a logbook of any
// size costs no memory for it, and its bytes need not pass through ours.
bool sichereLogbuch(const QString& logbuchPfad, const QString& sicherungPfad, QString& fehler) {
    // A copy that is a link is replaced, never written through: the link
    // may point at any file of the user's.
    AtomicFile::Options optionen;
    optionen.replaceLink = true;
    return AtomicFile::copy(logbuchPfad, sicherungPfad, &fehler, optionen);
}

// Hands every line of the logbook to `proZeile` (false stops it) and tells
// the file's encoding. Returns the reason when it cannot be read to its end.
std::optional<QString> leseLogbuch(const QString& pfad, TextEncoding& encoding,
                                   const std::function<bool(QString&)>& proZeile) {
    TextLineReader reader;
    if (!reader.open(pfad)) {
        return reader.errorString();
    }
    encoding = reader.encoding();
    QString line;
    while (reader.readLine(line)) {
        if (!proZeile(line)) {
            return std::nullopt;
        }
    }
    if (reader.hasError()) {
        return reader.errorString();
    }
    return std::nullopt;
}

// A line of the logbook that the new one takes as it stands: its bytes are
// copied, and its text is decoded only when something asks for it.
class ZeileImLauf {
public:
    explicit ZeileImLauf(const QString& text) : text_(&text) {}
    explicit ZeileImLauf(QByteArrayView windows1252) : bytes_(windows1252) {}
    ZeileImLauf(const ZeileImLauf&) = delete;
    ZeileImLauf& operator=(const ZeileImLauf&) = delete;

    const QString& text() const {
        if (!text_) {
            dekodiert_ = Windows1252::decode(bytes_);
            text_ = &dekodiert_;
        }
        return *text_;
    }

private:
    mutable const QString* text_ = nullptr;
    QByteArrayView bytes_;
    mutable QString dekodiert_;
};

// Hands the lines of the logbook to `sortierung` a second time, which merges
// `neu` in and hands every line of the new logbook to `zeile`, or to
// `eigene` when it stays where it is. Such a line goes to `kopie` instead,
// with its bytes ended by CR LF, when the new logbook keeps the old one's
// encoding: it is copied as it stands, not encoded again; the lines of a
// Windows-1252 file are then compared as their bytes, and only those that are
// counted are decoded. The reason when the
// logbook cannot be read to its end or the merge fails; nothing when every
// line went out. `kopie` is called directly, not through a function object:
// it takes almost every line of a logbook kept sorted.
template <typename Kopie>
std::optional<QString> zweiterLauf(const QString& pfad, TextEncoding alt, TextEncoding ziel,
                                   StableLineSort& sortierung, const QStringList& neu,
                                   const StableLineSort::Ausgabe& zeile,
                                   const StableLineSort::Ausgabe& eigene, Kopie&& kopie) {
    bool gut = true;
    const bool alsBytes = alt == ziel && alt != TextEncoding::Utf16LeBom && alt != TextEncoding::Utf16BeBom;
    if (alsBytes) {
        ByteLineReader reader;
        if (!reader.open(pfad)) {
            return reader.errorString();
        }
        QString text;
        QByteArrayView zeilenBytes;
        QByteArrayView bytes;
        bool crLf = false;
        const auto gibWeiter = [&](const ZeileImLauf& line) {
            if (crLf) {
                return kopie(line, bytes);
            }
            // A line ended otherwise gets the break every written line has.
            QByteArray mitBruch = bytes.toByteArray();
            mitBruch.append("\r\n", 2);
            return kopie(line, mitBruch);
        };
        // Another mark now: the file is not the one the first pass read.
        if (reader.encoding() != alt) {
            return QStringLiteral("Die Datei hat sich während des Lesens verändert.");
        }
        if (alt == TextEncoding::Windows1252) {
            sortierung.beginneWindows1252(neu, zeile);
            bool faellig = false;
            while (gut && reader.readBytes(zeilenBytes, bytes, crLf)) {
                gut = sortierung.zweiteWindows1252(zeilenBytes, faellig) &&
                      (!faellig || gibWeiter(ZeileImLauf(zeilenBytes)));
            }
        } else {
            sortierung.beginne(neu, zeile, [&](const QString& line) { return gibWeiter(ZeileImLauf(line)); });
            while (gut && reader.readLine(text, bytes, crLf)) {
                // The reader fills whatever memory `text` holds next.
                gut = sortierung.zweite(std::move(text));
            }
        }
        if (reader.hasError()) {
            return reader.errorString();
        }
    } else {
        sortierung.beginne(neu, zeile, eigene);
        TextEncoding wieder = alt;
        if (std::optional<QString> lesefehler = leseLogbuch(pfad, wieder, [&](QString& line) {
                gut = sortierung.zweite(std::move(line));
                return gut;
            })) {
            return lesefehler;
        }
    }
    if (!gut || !sortierung.ende()) {
        return sortierung.fehler();
    }
    return std::nullopt;
}

// The encoding the new logbook is written in: the old file's, unless an added
// line holds a character Windows-1252 has no byte for; then UTF-8 with a
// mark, so nothing is lost.
TextEncoding neueEncoding(TextEncoding alt, const QStringList& neu) {
    if (alt == TextEncoding::Windows1252 && !std::all_of(neu.cbegin(), neu.cend(), [](const QString& line) {
            return Windows1252::canEncode(line);
        })) {
        return TextEncoding::Utf8Bom;
    }
    return alt;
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
    // The logbook is read twice and never held: the first pass feeds the
    // evaluation before the run and tells the selection what the logbook
    // has; the second writes the new logbook sorted, with the added lines
    // merged in, and feeds the evaluation after the run.
    const Logbuch logbuch(award.datenverzeichnis);
    const QString logbuchPfad = logbuch.pfad();
    const bool logbuchDa = TFileBaseSS::fileexists(logbuchPfad);
    for (const AwardDefinition& d : eingabe.eigeneAwards) {
        if (!d.istEingebaut()) {
            ergebnis.eigene.append({d, {}, {}});
        }
    }
    ImportBericht bericht(TFileBaseSS::resolveInFolder(award.datenverzeichnis, kImportBericht.toString()),
                          eigeneNamen(eingabe.eigeneAwards));
    AdifImportAuswahl auswahl({}, prefixe, modi,
                              [&bericht](const NichtUebernommen& n) { bericht.eintrag(n); });
    auswahl.eigeneAwards(eingabe.eigeneAwards, baender);
    StableLineSort sortierung(logbuchPfad);
    TextEncoding encoding = TextEncoding::Windows1252;
    qsizetype zeilen = 0;
    bool gelesen = true;
    EigeneZaehler vorher(ergebnis.eigene, baender, modi);
    // The numbers of the lines the kept state holds, when the evaluation
    // before the run came from it.
    std::map<qint64, QString> tragend;
    bool nurTragende = false;
    // Without a current kept state the counts before the run come from the
    // evaluation after it, which tells the logbook's lines from the added
    // ones: the first pass need not evaluate every line as well.
    bool vorherNachher = false;
    if (logbuchDa) {
        std::optional<QString> sortierFehler;
        const auto ersterLauf = [&]() {
            const std::optional<QString> lesefehler = leseLogbuch(logbuchPfad, encoding, [&](QString& line) {
                vorher.zeile(line);
                auswahl.logbuchZeile(line);
                ++zeilen;
                // Last: it takes the line's memory.
                if (!sortierung.erste(std::move(line))) {
                    sortierFehler = sortierung.fehler();
                    return false;
                }
                return true;
            });
            // Half a logbook evaluated would write wrong result files.
            return sortierFehler ? sortierFehler : lesefehler;
        };
        // The first pass when only the selection and the sort need the
        // lines: those of a Windows-1252 logbook go as their bytes, and only
        // those out of order are decoded. A logbook in another encoding
        // takes the pass over text.
        const auto ersterLaufInBytes = [&]() -> std::optional<QString> {
            ByteLineReader reader;
            if (!reader.open(logbuchPfad) || reader.encoding() != TextEncoding::Windows1252) {
                return ersterLauf();
            }
            encoding = TextEncoding::Windows1252;
            QByteArrayView line;
            while (reader.readBytes(line)) {
                auswahl.logbuchZeileWindows1252(line);
                ++zeilen;
                if (!sortierung.ersteWindows1252(line)) {
                    sortierFehler = sortierung.fehler();
                    return sortierFehler;
                }
            }
            if (reader.hasError()) {
                return reader.errorString();
            }
            return std::nullopt;
        };
        // The evaluation before the run comes from the logbook's kept state
        // when that is the logbook's present one: the first pass then only
        // tells the selection and the sort what the logbook has.
        std::optional<AwardErgebnis> ausStand = AktualisiereStayhomeAusStand(award, baender, modi, &tragend);
        if (ausStand) {
            // Its lines name every DXCC text and STAYHOME call: the first
            // pass need not split every line for them. A user-defined award
            // still reads every line as text.
            // The count comes from the kept state: no more lines than bytes.
            const qsizetype anzahl =
                std::min(ausStand->anzahlZeilen.value_or(0), qsizetype(QFileInfo(logbuchPfad).size()) + 1);
            const bool nurAuswahl = auswahl.logbuchGruppen(tragend, anzahl) && vorher.leer();
            if (const std::optional<QString> fehler = nurAuswahl ? ersterLaufInBytes() : ersterLauf()) {
                ausStand->status = AwardErgebnis::Status::LesenFehlgeschlagen;
                ausStand->fehler = *fehler;
            }
        }
        const bool ausDemStand = ausStand.has_value();
        AwardErgebnis vorab;
        if (ausDemStand) {
            vorab = *std::move(ausStand);
        } else if (const std::optional<QString> fehler = vorher.leer() ? ersterLaufInBytes() : ersterLauf()) {
            vorab.status = AwardErgebnis::Status::LesenFehlgeschlagen;
            vorab.fehler = *fehler;
        } else {
            vorab.status = AwardErgebnis::Status::Ausgewertet;
            vorherNachher = true;
        }
        gelesen = vorab.status == AwardErgebnis::Status::Ausgewertet;
        // A logbook in order keeps its lines' order in the new one: the
        // evaluation after the run then needs only the lines that carried the
        // one before, and the added ones.
        nurTragende = ausDemStand && gelesen && sortierung.ausserOrdnung() == 0 &&
                      vorab.anzahlZeilen == zeilen && !award.mitGruenden;
        if (sortierFehler) {
            // The temporary files of the sort could not be written: the
            // logbook could be read, but not rewritten.
            ergebnis.status = AdifImportErgebnis::Status::SchreibenFehlgeschlagen;
            ergebnis.fehler = *sortierFehler;
            gelesen = false;
        } else if (!gelesen) {
            // Writing now would replace the user's logbook by the imported QSOs.
            ergebnis.status = AdifImportErgebnis::Status::LogbuchUnlesbar;
            ergebnis.fehler = vorab.fehler;
            ergebnis.eigene.clear();
        } else if (ausDemStand) {
            stand.uebernimm(vorab);
        }
    }
    for (std::size_t i = 0; gelesen && i < std::size_t(ergebnis.eigene.size()); ++i) {
        ergebnis.eigene[qsizetype(i)].vorher = vorher.zahlen(i);
    }
    ergebnis.vorher = {stand.anzdxcc_h(), stand.anzcall_h()};
    ergebnis.staysafeVorher = stand.anzahlStaysafeErgebnisse();
    ergebnis.logbuchZeilen = zeilen;
    bool geschrieben = false;
    if (gelesen) {
        ergebnis.datei = *eingabe.datei;
        leseAdifDatei(ergebnis, auswahl, eingabe);
        ergebnis.nichtUebernommen = auswahl.nichtUebernommen();
        if (ergebnis.status == AdifImportErgebnis::Status::Importiert) {
            ergebnis.hinzugefuegt = auswahl.hinzugefuegt();
            if (logbuchDa &&
                !sichereLogbuch(logbuchPfad, LogbuchSicherungPfad(award.datenverzeichnis), ergebnis.fehler)) {
                ergebnis.status = AdifImportErgebnis::Status::SicherungFehlgeschlagen;
            } else {
                EigeneZaehler nachher(ergebnis.eigene, baender, modi);
                qsizetype geschriebeneZeilen = 0;
                std::optional<QString> schreibFehler;
                const QStringList neu = auswahl.neueZeilen();
                const TextEncoding ziel = neueEncoding(encoding, neu);
                AwardErgebnis nach = AktualisiereStayhome(
                    award,
                    [&](const std::function<void(QStringView, qint64, bool)>& proZeile,
                        std::optional<FileStamp>& stempel, qsizetype& anzahl) -> std::optional<QString> {
                        QString fehler;
                        const auto schreibe = [&](const AtomicFile::Sink& sink, QString* grund) {
                            // One buffer for the whole file: cleared, it keeps its memory.
                            QByteArray puffer;
                            puffer.reserve(kBlock + (kBlock >> 2));
                            puffer.append(TextFile::markFor(ziel));
                            const auto weiter = [&] {
                                if (puffer.size() < kBlock) {
                                    return true;
                                }
                                const bool gut = sink(puffer);
                                puffer.resize(0);
                                return gut;
                            };
                            // The logbook's own lines counted in their order, and the
                            // next of them the kept state holds.
                            qint64 altNummer = 0;
                            auto naechsteTragende = tragend.cbegin();
                            // `hinzu`: an added line.
                            const auto zaehle = [&](const ZeileImLauf& line, bool eigene, bool hinzu) {
                                if (!nurTragende || !eigene) {
                                    proZeile(line.text(), geschriebeneZeilen, hinzu);
                                } else {
                                    if (naechsteTragende != tragend.cend() &&
                                        naechsteTragende->first == altNummer) {
                                        proZeile(line.text(), geschriebeneZeilen, false);
                                        ++naechsteTragende;
                                    }
                                    ++altNummer;
                                }
                                if (!nachher.leer()) {
                                    nachher.zeile(line.text());
                                }
                                ++geschriebeneZeilen;
                            };
                            const auto kodiere = [&](const QString& line, bool eigene, bool hinzu) {
                                zaehle(ZeileImLauf(line), eigene, hinzu);
                                TextFile::encodeAppend(ziel, line, puffer);
                                TextFile::encodeAppend(ziel, kCrLf, puffer);
                                return weiter();
                            };
                            // A line of the merge: an added one, or one of the logbook out of order.
                            const auto zeile = [&](const QString& line) {
                                return kodiere(line, false, !logbuchDa || sortierung.gibtWeitere());
                            };
                            if (logbuchDa) {
                                if (const std::optional<QString> lauffehler = zweiterLauf(
                                        logbuchPfad, encoding, ziel, sortierung, neu, zeile,
                                        [&](const QString& line) { return kodiere(line, true, false); },
                                        [&](const ZeileImLauf& line, QByteArrayView bytes) {
                                            zaehle(line, true, false);
                                            haengeAn(puffer, bytes);
                                            return weiter();
                                        })) {
                                    *grund = *lauffehler;
                                    return false;
                                }
                            } else {
                                for (const QString& line : neu) {
                                    if (!zeile(line)) {
                                        return false;
                                    }
                                }
                            }
                            return sink(puffer);
                        };
                        if (!AtomicFile::write(logbuchPfad, schreibe, &fehler)) {
                            schreibFehler = fehler;
                            return fehler;
                        }
                        // Still under the lock: the stamp is that of exactly these lines.
                        stempel = fileStamp(logbuchPfad);
                        anzahl = geschriebeneZeilen;
                        return std::nullopt;
                    },
                    baender, modi);
                if (schreibFehler) {
                    ergebnis.status = AdifImportErgebnis::Status::SchreibenFehlgeschlagen;
                    ergebnis.fehler = *schreibFehler;
                } else {
                    geschrieben = true;
                    if (vorherNachher && nach.stayhomeVorher && nach.staysafeVorher) {
                        ergebnis.vorher = *nach.stayhomeVorher;
                        ergebnis.staysafeVorher = *nach.staysafeVorher;
                        vorherNachher = false;
                    }
                    ergebnis.auswertung = std::move(nach);
                    ergebnis.logbuchZeilen = geschriebeneZeilen;
                    for (std::size_t i = 0; i < std::size_t(ergebnis.eigene.size()); ++i) {
                        ergebnis.eigene[qsizetype(i)].nachher = nachher.zahlen(i);
                    }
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
    if (!geschrieben) {
        // Without a new file the evaluation reads the one on disk, as it is.
        ergebnis.auswertung = AktualisiereStayhome(award, baender, modi);
    }
    stand.uebernimm(ergebnis.auswertung);
    ergebnis.nachher = {stand.anzdxcc_h(), stand.anzcall_h()};
    ergebnis.staysafeNachher = stand.anzahlStaysafeErgebnisse();
    if (vorherNachher) {
        // The logbook stayed as it was: the evaluation just made is the one before.
        ergebnis.vorher = ergebnis.nachher;
        ergebnis.staysafeVorher = ergebnis.staysafeNachher;
    }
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
