// SPDX-License-Identifier: GPL-3.0-or-later
// corvina-cli: the logbook's import, award evaluation, export and QSO list
// without a window, for scripts and for users who keep their log elsewhere.
// It prints the texts the windows program shows, in UTF-8, and writes the
// same files the same atomic way.

#include "adifexport.h"
#include "adifimport.h"
#include "atomicfile.h"
#include "awardauswertung.h"
#include "awarddateimeldung.h"
#include "awarddefinitionleser.h"
#include "awardfortschritt.h"
#include "awardsettings.h"
#include "dxccprefixtabelle.h"
#include "gemerkteeingaben.h"
#include "logbuch.h"
#include "platformsettings.h"
#include "prefixtablesource.h"
#include "qsocsv.h"
#include "qsofilter.h"
#include "qsolistenklassierung.h"
#include "qsopruefung.h"
#include "qsozeilenfelder.h"
#include "qtuebersetzung.h"
#include "regularfile.h"
#include "textfile.h"
#include "tfilebasess.h"
#include "tlogeingamfkt.h"
#include "tobaender.h"
#include "tomodi.h"
#include "tosetups.h"
#include "tostrings.h"
#include "utf8bytes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace corvina {
namespace {

// Exit codes: the command did its work; it could not (the message says why);
// the command line was wrong; it did part of its work (the QSOs are
// imported, but a result file could not be written: the message says which).
constexpr int kErfolg = 0;
constexpr int kFehlgeschlagen = 1;
constexpr int kAufruf = 2;
constexpr int kTeilweise = 3;

// A control character from a logbook or an ADIF file (an ESC sequence in a
// call) would act on the terminal instead of being shown.
bool istSteuerzeichen(char16_t u) {
    return (u < 0x20 && u != u'\n') || (u >= 0x7F && u <= 0x9F);
}

void ohneSteuerzeichen(QString& text) {
    for (QChar& c : text) {
        if (istSteuerzeichen(c.unicode())) {
            c = u'?';
        }
    }
}

// A byte of a name that is no UTF-8 (held as Utf8Bytes reads it) is shown
// as "\xE4": written as it is, a terminal might take it for a control.
QString mitFremdenBytesAlsText(const QString& text) {
    if (!hasNonUtf8Bytes(text)) {
        return text;
    }
    QString ergebnis;
    for (const QChar c : text) {
        if (c.unicode() >= Utf8Bytes::kErsterByte && c.unicode() <= Utf8Bytes::kLetzterByte) {
            ergebnis +=
                u"\\x"_qs + QString::number(c.unicode() - Utf8Bytes::kErsterByte + 0x80, 16).toUpper();
        } else {
            ergebnis += c;
        }
    }
    return ergebnis;
}

void schreibe(FILE* ziel, QString text) {
    // The notes end their lines with CR LF, as the message dialogs want them.
    text.replace(u"\r\n"_qs, u"\n"_qs);
    text = mitFremdenBytesAlsText(text);
    ohneSteuerzeichen(text);
    if (!text.endsWith(u'\n')) {
        text += u'\n';
    }
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), ziel);
    std::fflush(ziel);
}

void aus(const QString& text) {
    schreibe(stdout, text);
}

void fehler(const QString& text) {
    schreibe(stderr, u"corvina-cli: "_qs + text);
}

int aufrufFehler(const QString& text) {
    fehler(text + u"\nHilfe: corvina-cli --help"_qs);
    return kAufruf;
}

void zeigeHinweis(const AdifHinweis& hinweis) {
    aus(hinweis.ueberschrift + u'\n' + hinweis.text);
}

// What every command needs: the data directory and the services of the
// program that the core operations take.
struct Umgebung {
    QString datenverzeichnis;
    AwardWahl award = AwardWahl::Stayhome;
    // The awards loaded from the data directory, and the chosen one when it
    // is a user's own.
    AwardKatalog katalog = AwardKatalog::eingebaute();
    std::optional<AwardDefinition> eigenerAward;
    DxccPrefixTabelle prefixe;
    ToBaender baender;
    ToModi modi;
    AwardSettings einstellungen = AwardSettings::lese();
    QString meinCall;

    AwardEingabe awardEingabe() const {
        AwardEingabe e;
        e.datenverzeichnis = datenverzeichnis;
        e.gewaehlt = award;
        e.meinCall = meinCall;
        e.einstellungen = einstellungen;
        e.eigenerAward = eigenerAward;
        return e;
    }

    // The chosen award's definition.
    AwardDefinition gewaehlt() const {
        if (eigenerAward) {
            return *eigenerAward;
        }
        return award == AwardWahl::Stayhome ? AwardDefinition::stayhome() : AwardDefinition::staysafe();
    }
};

QString nativ(const QString& pfad) {
    return QDir::toNativeSeparators(pfad);
}

// Reports result files an evaluation could not write, after `vorher` (what
// was done before); true when all were written.
bool meldeAwardDateien(const AwardErgebnis& ergebnis, const QString& vorher = {}) {
    const QStringList meldungen = NichtGeschriebeneAwardDateien(ergebnis, vorher);
    for (const QString& meldung : meldungen) {
        fehler(meldung);
    }
    return meldungen.isEmpty();
}

bool fehlerAufTerminal() {
#ifdef Q_OS_WIN
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(fileno(stderr)) != 0;
#endif
}

// Shows how far the import has read, on one line of the terminal that is
// rewritten a few times a second and cleared at the end. Scripts, whose
// stderr is no terminal, see nothing of it.
class ImportAnzeige {
public:
    bool melde(qint64 saetze, qint64 bytes, qint64 groesse) {
        if (uhr_.isValid() && uhr_.elapsed() < 200 && bytes < groesse) {
            return true;
        }
        uhr_.start();
        const qint64 prozent = groesse > 0 ? bytes * 100 / groesse : 100;
        const QByteArray zeile = (u"\rGelesen: "_qs + QString::number(saetze) + u" Datensätze ("_qs +
                                  QString::number(prozent) + u" %)"_qs)
                                     .toUtf8();
        breite_ = std::max(breite_, zeile.size());
        std::fwrite(zeile.constData(), 1, static_cast<std::size_t>(zeile.size()), stderr);
        std::fflush(stderr);
        return true;
    }

    ~ImportAnzeige() {
        if (breite_ > 0) {
            const QByteArray leer = '\r' + QByteArray(breite_, ' ') + '\r';
            std::fwrite(leer.constData(), 1, static_cast<std::size_t>(leer.size()), stderr);
            std::fflush(stderr);
        }
    }

private:
    QElapsedTimer uhr_;
    qsizetype breite_ = 0;
};

int befehlImport(const Umgebung& umgebung, const QString& datei) {
    AdifImportEingabe eingabe;
    eingabe.award = umgebung.awardEingabe();
    eingabe.datei = QFileInfo(datei).absoluteFilePath();
    eingabe.eigeneAwards = umgebung.katalog.awards;
    std::optional<ImportAnzeige> anzeige;
    if (fehlerAufTerminal()) {
        anzeige.emplace();
        eingabe.fortschritt = [&anzeige](qint64 saetze, qint64 bytes, qint64 groesse) {
            return anzeige->melde(saetze, bytes, groesse);
        };
    }
    AwardStand stand;
    const AdifImportErgebnis ergebnis =
        ImportiereAdif(eingabe, stand, umgebung.prefixe, umgebung.baender, umgebung.modi);
    anzeige.reset();
    if (!ergebnis.erfolgreich()) {
        fehler(ergebnis.hinweis.ueberschrift + u'\n' + ergebnis.hinweis.text);
        return kFehlgeschlagen;
    }
    zeigeHinweis(ergebnis.hinweis);
    // The QSOs are in the logbook whatever became of the result files.
    return meldeAwardDateien(ergebnis.auswertung, u"QSOs importiert; "_qs) ? kErfolg : kTeilweise;
}

// Evaluates the chosen award, after a save from the appended line when
// given; nullopt (after a message) when there is nothing to evaluate.
std::optional<AwardErgebnis> werteAus(const Umgebung& umgebung, const AwardEingabe& eingabe,
                                      const std::optional<LogbuchAnhang>& anhang = std::nullopt) {
    AwardErgebnis ergebnis = anhang ? ErgaenzeStayhome(eingabe, *anhang, umgebung.baender, umgebung.modi)
                                    : AktualisiereStayhome(eingabe, umgebung.baender, umgebung.modi);
    switch (ergebnis.status) {
    case AwardErgebnis::Status::Ausgewertet:
        return ergebnis;
    case AwardErgebnis::Status::KeinLogbuch:
        fehler(u"Im Datenverzeichnis "_qs + nativ(umgebung.datenverzeichnis) +
               u" gibt es kein Logbuch (logbuch.csv): es gibt nichts auszuwerten."_qs);
        return std::nullopt;
    case AwardErgebnis::Status::LesenFehlgeschlagen:
        fehler(u"Das Logbuch konnte nicht gelesen werden: "_qs + ergebnis.fehler);
        return std::nullopt;
    }
    return std::nullopt;
}

int befehlEvaluate(const Umgebung& umgebung) {
    AwardEingabe eingabe = umgebung.awardEingabe();
    eingabe.mitFortschritt = false;
    const std::optional<AwardErgebnis> ergebnis = werteAus(umgebung, eingabe);
    if (!ergebnis) {
        return kFehlgeschlagen;
    }
    const AwardZusammenfassung& z = ergebnis->zusammenfassung.value();
    aus(z.lZFStayhome + u'\n' + z.memostayhome.join(u'\n'));
    return meldeAwardDateien(*ergebnis) ? kErfolg : kFehlgeschlagen;
}

// What is worked and missing for the chosen award. Only looks: no result
// file is written.
int befehlProgress(const Umgebung& umgebung, bool csv) {
    AwardEingabe eingabe = umgebung.awardEingabe();
    eingabe.dateienSchreiben = false;
    const std::optional<AwardErgebnis> ergebnis = werteAus(umgebung, eingabe);
    if (!ergebnis) {
        return kFehlgeschlagen;
    }
    if (umgebung.eigenerAward) {
        const AllgemeinerFortschritt& f = ergebnis->eigenerFortschritt.value();
        aus((csv ? FortschrittCsv(f) : FortschrittText(f)).join(u'\n'));
    } else if (umgebung.award == AwardWahl::Stayhome) {
        const StayhomeFortschritt& f = ergebnis->stayhomeFortschritt.value();
        aus((csv ? FortschrittCsv(f) : FortschrittText(f)).join(u'\n'));
    } else {
        const StaysafeFortschritt& f = ergebnis->staysafeFortschritt.value();
        aus((csv ? FortschrittCsv(f) : FortschrittText(f)).join(u'\n'));
    }
    return kErfolg;
}

int befehlExport(const Umgebung& umgebung, ExportArt art, const QString& zielordner) {
    ExportEingabe eingabe;
    eingabe.datenverzeichnis = umgebung.datenverzeichnis;
    eingabe.zielordner = zielordner;
    eingabe.gewaehlt = umgebung.award;
    eingabe.eigenerAward = umgebung.eigenerAward;
    eingabe.einstellungen = umgebung.einstellungen;
    eingabe.meinCall = umgebung.awardEingabe().meinCall;
    if (art == ExportArt::Awarddatei) {
        // The award file is the result of the evaluation the program makes when
        // the award is chosen; without a logbook the summary stays empty.
        const AwardErgebnis ergebnis =
            AktualisiereStayhome(umgebung.awardEingabe(), umgebung.baender, umgebung.modi);
        if (ergebnis.status == AwardErgebnis::Status::LesenFehlgeschlagen) {
            fehler(u"Das Logbuch konnte nicht gelesen werden: "_qs + ergebnis.fehler);
            return kFehlgeschlagen;
        }
        if (!meldeAwardDateien(ergebnis)) {
            return kFehlgeschlagen;
        }
        if (ergebnis.zusammenfassung) {
            eingabe.memostayhome = ergebnis.zusammenfassung->memostayhome;
        }
    }
    const ExportErgebnis ergebnis = ExportAusfuehren(art, eingabe);
    if (!ergebnis.geschrieben()) {
        fehler(ergebnis.hinweis.ueberschrift + u'\n' + ergebnis.hinweis.text);
        return kFehlgeschlagen;
    }
    zeigeHinweis(ergebnis.hinweis);
    aus(u"Datei: "_qs + nativ(ergebnis.datei));
    return kErfolg;
}

// The fields of a QSO given on the command line, by option name.
struct QsoOptionen {
    QString call, datum, utc, freq, mode, dxcc, rst, name, qth, loc, dok, bemerkung;
    bool dxccGegeben = false;
    bool rstGegeben = false;
};

// A call as the entry field keeps it: upper case, a blank becomes "/", other
// characters than letters, digits, "/" and "-" are dropped.
QString bereinigterCall(QStringView eingabe) {
    QString call;
    for (QChar c : eingabe) {
        c = c == u' ' ? u'/' : c.toUpper();
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'/' || c == u'-') {
            call.append(c);
        }
    }
    return call;
}

// Stores one QSO as the entry screen's save does: the same checks in their
// order, the logbook's append, then the evaluation of the chosen award.
int befehlAdd(const Umgebung& umgebung, const QsoOptionen& o) {
    QsoRecord record;
    record.call = bereinigterCall(o.call);
    record.datum = o.datum;
    record.utc = o.utc;
    record.freq = o.freq;
    record.mode = o.mode;
    QsoPruefWerte werte;
    werte.call = record.call;
    werte.mode = record.mode;
    werte.freq = record.freq;
    werte.datum = record.datum;
    werte.utc = record.utc;
    werte.loc = o.loc;
    const AwardDefinition award = umgebung.gewaehlt();
    werte.zeitraumVon = award.eingabeVon();
    werte.zeitraumBis = award.eingabeBis();
    if (const std::optional<QsoPruefFehler> pruefung = PruefeQSOEingabe(werte)) {
        fehler(QsoPruefText(*pruefung, werte.zeitraumVon, werte.zeitraumBis));
        return kFehlgeschlagen;
    }
    // The entry screen fills the DXCC field from the prefix table as the call
    // is typed and the report from the mode; given options win, as typed text does.
    if (o.dxccGegeben) {
        record.dxcc = o.dxcc;
    } else {
        umgebung.prefixe.PrefixZuCall(record.call, record.dxcc);
    }
    record.rstr = o.rstGegeben ? o.rst : u"599"_qs;
    if (!o.rstGegeben) {
        TLogeingamFkt::Mode59(record.rstr, record.mode, false);
    }
    record.name = o.name;
    record.qth = o.qth;
    record.loc = o.loc;
    record.dok = o.dok;
    record.bemerkung = o.bemerkung;
    record.meinCall = umgebung.meinCall;

    Logbuch logbuch(umgebung.datenverzeichnis);
    const LogbuchErgebnis ergebnis = logbuch.SpeichereQSO(record);
    if (!ergebnis.gespeichert()) {
        fehler(logbuch.meldung(ergebnis));
        return kFehlgeschlagen;
    }
    aus(u"QSO wurde erfolgreich gespeichert und dem Logbuch hinzugefügt."_qs);
    const std::optional<AwardErgebnis> auswertung =
        werteAus(umgebung, umgebung.awardEingabe(), ergebnis.anhang);
    if (!auswertung) {
        return kFehlgeschlagen;
    }
    aus(auswertung->zusammenfassung.value().lZFStayhome);
    return meldeAwardDateien(*auswertung) ? kErfolg : kFehlgeschlagen;
}

// Bytes gathered for standard output: room is made for a whole line before
// it is written, so that each character costs a store and no call.
class Bytepuffer {
public:
    // Room for `n` more bytes at the end; `fertig` then says how many were used.
    char* platz(qsizetype n) {
        if (belegt_ + n > puffer_.size()) {
            puffer_.resize(std::max(belegt_ + n, puffer_.size() * 2));
        }
        return puffer_.data() + belegt_;
    }
    void fertig(qsizetype n) { belegt_ += n; }
    void haengeAn(char c, qsizetype anzahl = 1) {
        std::memset(platz(anzahl), c, static_cast<std::size_t>(anzahl));
        fertig(anzahl);
    }
    // Appends `text` in UTF-8, control characters as "?". Text in ASCII,
    // nearly every field of a logbook, goes byte by byte.
    void haengeAn(QStringView text) {
        char* ziel = platz(text.size());
        const char16_t* quelle = text.utf16();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t u = quelle[i];
            if (u >= 0x80) {
                QString rest = text.toString();
                ohneSteuerzeichen(rest);
                const QByteArray utf8 = rest.toUtf8();
                std::memcpy(platz(utf8.size()), utf8.constData(), static_cast<std::size_t>(utf8.size()));
                fertig(utf8.size());
                return;
            }
            ziel[i] = istSteuerzeichen(u) ? '?' : static_cast<char>(u);
        }
        fertig(text.size());
    }
    // Takes blanks off the end.
    void ohneBlankAmEnde() {
        while (belegt_ > 0 && puffer_.at(belegt_ - 1) == ' ') {
            --belegt_;
        }
    }
    qsizetype size() const { return belegt_; }
    QByteArrayView bytes() const { return QByteArrayView(puffer_.constData(), belegt_); }
    void clear() { belegt_ = 0; }

private:
    QByteArray puffer_;
    qsizetype belegt_ = 0;
};

// Output for standard output, written out in UTF-8 whenever a good amount has
// gathered: a listing of any length needs no more memory than that.
class Ausgabe {
public:
    ~Ausgabe() { leere(); }
    // The bytes gathered, for a caller that appends a whole line.
    Bytepuffer& bytes() {
        if (puffer_.size() >= kSchwelle) {
            leere();
        }
        return puffer_;
    }
    void text(const QString& text) { bytes().haengeAn(text); }
    void leere() {
        std::fwrite(puffer_.bytes().data(), 1, static_cast<std::size_t>(puffer_.size()), stdout);
        std::fflush(stdout);
        puffer_.clear();
    }

private:
    static constexpr qsizetype kSchwelle = 64 * 1024;
    Bytepuffer puffer_;
};

// One column of the QSO list: cut to its width or filled with blanks to it.
void haengeSpalteAn(Bytepuffer& zeile, QStringView text, int breite) {
    if (text.size() >= breite) {
        zeile.haengeAn(text.first(breite));
        return;
    }
    // The filling keeps the padding's rule for text outside the code page.
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x80; })) {
        zeile.haengeAn(ToStrings::PadCut(text, breite, true));
        return;
    }
    zeile.haengeAn(text);
    zeile.haengeAn(' ', breite - text.size());
}

// A row of the QSO list, the frequency left of the mode as there; no blanks at its end.
void haengeZeileAn(Bytepuffer& ausgabe, QStringView call, QStringView datum, QStringView utc,
                   QStringView freq, QStringView mode, QStringView dxcc) {
    haengeSpalteAn(ausgabe, call, 14);
    ausgabe.haengeAn(' ');
    haengeSpalteAn(ausgabe, datum, 10);
    ausgabe.haengeAn(' ');
    haengeSpalteAn(ausgabe, utc, 5);
    ausgabe.haengeAn(' ');
    haengeSpalteAn(ausgabe, freq, 10);
    ausgabe.haengeAn(' ');
    haengeSpalteAn(ausgabe, mode, 8);
    ausgabe.haengeAn(' ');
    ausgabe.haengeAn(dxcc);
    ausgabe.ohneBlankAmEnde();
    ausgabe.haengeAn('\n');
}

// What `list` shows and how: the filter, the column to sort by (none keeps
// file order) and CSV instead of the list's text.
struct ListOptionen {
    QsoFilter filter;
    std::optional<int> sortSpalte;
    bool csv = false;
};

void haengeListenzeileAn(Bytepuffer& ausgabe, const QsoListe& liste, qsizetype zeile) {
    haengeZeileAn(ausgabe, liste.text(zeile, SpalteCall), liste.text(zeile, SpalteDatum),
                  liste.text(zeile, SpalteUTC), liste.text(zeile, SpalteFreq), liste.text(zeile, SpalteMode),
                  liste.text(zeile, SpalteDXCC));
}

void haengeKopfAn(Ausgabe& ausgabe, qsizetype anzahl, bool csv) {
    if (csv) {
        ausgabe.text(QsoCsvKopf() + u'\n');
        return;
    }
    ausgabe.text(LogbuchUeberschrift(anzahl) +
                 u"\nWerden mit dem Programm mehrere Awards ausgewertet, dann enthält diese Liste alle "
                 u"QSOs aller Awards.\n\n"_qs);
    haengeZeileAn(ausgabe.bytes(), u"Call", u"Datum", u"UTC", u"Freq", u"Mode", u"DXCC");
}

// The count under a filtered text listing, as the window shows it.
void haengeAnzahlAn(Ausgabe& ausgabe, const ListOptionen& optionen, qsizetype gezeigt, qsizetype alle) {
    if (!optionen.csv && !optionen.filter.laesstAllesDurch()) {
        ausgabe.text(u'\n' + QsoAnzahlVonText(gezeigt, alle) + u'\n');
    }
}

// The QSO list in file order, streamed: the lines are counted over the bytes
// for the heading, then read, tested and printed one by one, so a logbook of
// any length needs no more memory than one line.
int listeGestreamt(const Umgebung& umgebung, const ListOptionen& optionen, const QString& pfad) {
    const bool vorhanden = TFileBaseSS::fileexists(pfad);
    QString grund;
    const std::optional<qsizetype> anzahl = vorhanden ? TextFile::countLines(pfad, &grund) : qsizetype(0);
    TextLineReader reader;
    if (!anzahl || (vorhanden && !reader.open(pfad))) {
        fehler(u"Das Logbuch konnte nicht gelesen werden: "_qs + (anzahl ? reader.errorString() : grund));
        return kFehlgeschlagen;
    }
    Ausgabe ausgabe;
    haengeKopfAn(ausgabe, *anzahl, optionen.csv);
    const bool alle = optionen.filter.laesstAllesDurch();
    const QsoFilterung filterung(optionen.filter);
    QsoListe eineZeile(AwardKlassierung(umgebung.baender, umgebung.modi));
    qsizetype gezeigt = 0;
    QString line;
    while (vorhanden && reader.readLine(line)) {
        if (!alle) {
            eineZeile.clear();
            if (!eineZeile.anhaengen(line) || !filterung.passt(eineZeile, 0)) {
                continue;
            }
        }
        ++gezeigt;
        if (optionen.csv) {
            ausgabe.text(QsoCsvZeile(line) + u'\n');
        } else {
            const QsoZeilenFelder f(line, SpalteDXCC);
            haengeZeileAn(ausgabe.bytes(), f[SpalteCall], f[SpalteDatum], f[SpalteUTC], f[SpalteFreq],
                          f[SpalteMode], f[SpalteDXCC]);
        }
    }
    if (reader.hasError()) {
        ausgabe.leere();
        fehler(u"Das Logbuch konnte nicht gelesen werden: "_qs + reader.errorString());
        return kFehlgeschlagen;
    }
    haengeAnzahlAn(ausgabe, optionen, gezeigt, *anzahl);
    return kErfolg;
}

// The QSO list sorted: the rows are held compactly, filtered and sorted.
// CSV wants every column, which the rows do not keep: a second pass over the
// file gathers the rows shown, in their sorted places.
int listeSortiert(const Umgebung& umgebung, const ListOptionen& optionen, const QString& pfad) {
    QsoListe liste(AwardKlassierung(umgebung.baender, umgebung.modi));
    QString grund;
    if (liste.lese(pfad, &grund) == QsoListe::Status::LesenFehlgeschlagen) {
        fehler(u"Das Logbuch konnte nicht gelesen werden: "_qs + grund);
        return kFehlgeschlagen;
    }
    std::vector<quint32> zeilen = QsoFilterung(optionen.filter).zeilen(liste);
    SortiereQsoZeilen(liste, zeilen, *optionen.sortSpalte);
    Ausgabe ausgabe;
    haengeKopfAn(ausgabe, liste.size(), optionen.csv);
    if (!optionen.csv) {
        for (const quint32 zeile : zeilen) {
            haengeListenzeileAn(ausgabe.bytes(), liste, zeile);
        }
        haengeAnzahlAn(ausgabe, optionen, qsizetype(zeilen.size()), liste.size());
        return kErfolg;
    }
    // Place of each row in the output; the rows shown, as UTF-8, in file order.
    std::vector<qint32> platz(static_cast<std::size_t>(liste.size()), -1);
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        platz[zeilen[i]] = static_cast<qint32>(i);
    }
    QsoListe().swap(liste);
    Bytepuffer texte;
    std::vector<std::pair<qsizetype, qsizetype>> bereich(zeilen.size());
    TextLineReader reader;
    if (!reader.open(pfad)) {
        fehler(u"Das Logbuch konnte nicht gelesen werden: "_qs + reader.errorString());
        return kFehlgeschlagen;
    }
    QString line;
    for (std::size_t nummer = 0; nummer < platz.size() && reader.readLine(line); ++nummer) {
        if (platz[nummer] >= 0) {
            const qsizetype anfang = texte.size();
            texte.haengeAn(QString(QsoCsvZeile(line) + u'\n'));
            bereich[static_cast<std::size_t>(platz[nummer])] = {anfang, texte.size() - anfang};
        }
    }
    if (reader.hasError()) {
        fehler(u"Das Logbuch konnte nicht gelesen werden: "_qs + reader.errorString());
        return kFehlgeschlagen;
    }
    ausgabe.leere();
    for (const auto& [anfang, laenge] : bereich) {
        std::fwrite(texte.bytes().data() + anfang, 1, static_cast<std::size_t>(laenge), stdout);
    }
    std::fflush(stdout);
    return kErfolg;
}

// The awards loaded: short name, name and period, one a line.
int befehlAwards(const Umgebung& umgebung) {
    for (const AwardDefinition& d : umgebung.katalog.awards) {
        QString zeile = ToStrings::PadCut(d.kurzname, 10, true) + u' ' + ToStrings::PadCut(d.name, 30, true) +
                        u' ' + AwardDefinition::zeitraumText(d.von, d.bis);
        if (d.istEingebaut()) {
            zeile += u" (eingebaut)"_qs;
        }
        aus(zeile);
    }
    return umgebung.katalog.meldungen.isEmpty() ? kErfolg : kTeilweise;
}

int befehlList(const Umgebung& umgebung, const ListOptionen& optionen) {
    const QString pfad = Logbuch(umgebung.datenverzeichnis).pfad();
    if (optionen.sortSpalte && TFileBaseSS::fileexists(pfad)) {
        return listeSortiert(umgebung, optionen, pfad);
    }
    return listeGestreamt(umgebung, optionen, pfad);
}

int ausfuehren(const QStringList& argumente) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Corvina ohne Fenster: ADIF-Import, Award-Auswertung, Export und QSO-Liste.\n\n"
        u"Befehle:\n"
        u"  import DATEI                        QSOs aus einer ADIF-Datei importieren\n"
        u"  evaluate [--award KURZNAME]         den Award auswerten und die Ergebnisdateien schreiben\n"
        u"  export (--award-file|--adif) [--to ORDNER] [--award KURZNAME]\n"
        u"                                      Award-Datei oder CORVINA_EXPORT.ADI schreiben\n"
        u"  list [--search TEXT] [--band BAND] [--mode-class a|b|#] [--sort SPALTE]\n"
        u"       [--format text|csv]            die QSOs des Logbuchs auflisten\n"
        u"  add --call CALL --date TT.MM.JJJJ --utc HH:MM --freq MHZ --mode MODE\n"
        u"      [--name … --qth … --rst … --loc … --dok … --remark … --dxcc …]\n"
        u"                                      ein QSO speichern wie die QSO-Eingabe\n"
        u"  progress [--award KURZNAME] [--format text|csv]\n"
        u"                                      was für den Award gearbeitet ist und was fehlt\n"
        u"  awards                              die geladenen Awards auflisten (eingebaute und die\n"
        u"                                      Definitionen im Ordner awards des Datenverzeichnisses)\n\n"
        u"Rückgabewert: 0 erledigt, 1 nicht erledigt (die Meldung sagt warum), 2 falscher Aufruf, "
        u"3 teilweise erledigt (QSOs importiert, eine Ergebnisdatei nicht geschrieben; bei awards: eine "
        u"Definition ist fehlerhaft)."_qs);
    const QCommandLineOption hilfe({u"h"_qs, u"help"_qs}, u"Diese Hilfe anzeigen."_qs);
    const QCommandLineOption version({u"v"_qs, u"version"_qs}, u"Die Version anzeigen."_qs);
    const QCommandLineOption datenOption(u"data-dir"_qs,
                                         u"Datenverzeichnis (sonst das des Programms: Einstellung "
                                         u"\"Datenverzeichnis\" oder der aktuelle Ordner)."_qs,
                                         u"ORDNER"_qs);
    const QCommandLineOption awardOption(
        u"award"_qs,
        u"Der Award nach seinem Kurznamen: home (Stay @ Home, Vorgabe), safe (Stay @ Safe) oder ein "
        u"eigener (corvina-cli awards listet sie)."_qs,
        u"KURZNAME"_qs);
    const QCommandLineOption awardDateiOption(u"award-file"_qs,
                                              u"export: die Award-Datei (CORVINA.TXT oder CORVINA.ADI)."_qs);
    const QCommandLineOption adifOption(u"adif"_qs, u"export: alle QSOs des Stay@Home-Zeitraums als "
                                                    u"CORVINA_EXPORT.ADI."_qs);
    const QCommandLineOption zielOption(u"to"_qs, u"export: der Zielordner (Vorgabe: der Desktop)."_qs,
                                        u"ORDNER"_qs);
    const QCommandLineOption formatOption(
        u"format"_qs,
        u"progress, list: text (Vorgabe) oder csv (UTF-8, Semikolon, Kopfzeile; list: alle Spalten des "
        u"Logbuchs)."_qs,
        u"text|csv"_qs);
    const QCommandLineOption suchOption(
        u"search"_qs,
        u"list: nur QSOs mit diesem Text in Call, Name, QTH oder Bemerkung (Groß-/Kleinschreibung "
        u"egal)."_qs,
        u"TEXT"_qs);
    const QCommandLineOption bandOption(u"band"_qs, u"list: nur QSOs auf diesem Band (z. B. 20m)."_qs,
                                        u"BAND"_qs);
    const QCommandLineOption klassenOption(
        u"mode-class"_qs, u"list: nur QSOs dieser Mode-Klasse: a (CW), b (SSB) oder # (FT4, FT8, RTTY)."_qs,
        u"a|b|#"_qs);
    const QCommandLineOption sortOption(
        u"sort"_qs,
        u"list: sortiert nach der Spalte Call, Datum, UTC, Mode, Freq, DXCC, Name, QTH oder Bemerkung "
        u"(Vorgabe: Reihenfolge der Datei)."_qs,
        u"SPALTE"_qs);
    parser.addOptions({hilfe, version, datenOption, awardOption, awardDateiOption, adifOption, zielOption,
                       formatOption, suchOption, bandOption, klassenOption, sortOption});
    // The fields of `add`, each with the text the option takes.
    const std::vector<std::pair<QCommandLineOption, QString QsoOptionen::*>> qsoOptionen{
        {QCommandLineOption(u"call"_qs, u"add: das Rufzeichen."_qs, u"CALL"_qs), &QsoOptionen::call},
        {QCommandLineOption(u"date"_qs, u"add: das Datum (TT.MM.JJJJ)."_qs, u"DATUM"_qs),
         &QsoOptionen::datum},
        {QCommandLineOption(u"utc"_qs, u"add: die Uhrzeit in UTC (HH:MM)."_qs, u"ZEIT"_qs),
         &QsoOptionen::utc},
        {QCommandLineOption(u"freq"_qs, u"add: die Frequenz in MHz (mit Komma oder Punkt)."_qs, u"MHZ"_qs),
         &QsoOptionen::freq},
        {QCommandLineOption(u"mode"_qs, u"add: der Mode."_qs, u"MODE"_qs), &QsoOptionen::mode},
        {QCommandLineOption(u"dxcc"_qs, u"add: das DXCC (Vorgabe: aus der Präfix-Tabelle)."_qs, u"DXCC"_qs),
         &QsoOptionen::dxcc},
        {QCommandLineOption(u"rst"_qs, u"add: der Rapport (Vorgabe: nach dem Mode)."_qs, u"RST"_qs),
         &QsoOptionen::rst},
        {QCommandLineOption(u"name"_qs, u"add: der Name."_qs, u"NAME"_qs), &QsoOptionen::name},
        {QCommandLineOption(u"qth"_qs, u"add: das QTH."_qs, u"QTH"_qs), &QsoOptionen::qth},
        {QCommandLineOption(u"loc"_qs, u"add: der Locator."_qs, u"LOC"_qs), &QsoOptionen::loc},
        {QCommandLineOption(u"dok"_qs, u"add: der DOK."_qs, u"DOK"_qs), &QsoOptionen::dok},
        {QCommandLineOption(u"remark"_qs, u"add: die Bemerkung."_qs, u"TEXT"_qs), &QsoOptionen::bemerkung},
    };
    for (const auto& [option, feld] : qsoOptionen) {
        parser.addOption(option);
    }
    parser.addPositionalArgument(u"befehl"_qs,
                                 u"import, evaluate, export, list, progress, add oder awards"_qs,
                                 u"befehl [argumente]"_qs);

    if (!parser.parse(argumente)) {
        return aufrufFehler(parser.errorText());
    }
    if (parser.isSet(hilfe)) {
        aus(parser.helpText());
        return kErfolg;
    }
    if (parser.isSet(version)) {
        aus(QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion());
        return kErfolg;
    }

    const QStringList positionen = parser.positionalArguments();
    if (positionen.isEmpty()) {
        return aufrufFehler(u"Kein Befehl angegeben."_qs);
    }
    const QString& befehl = positionen.first();
    const QStringList bekannt{u"import"_qs,   u"evaluate"_qs, u"export"_qs, u"list"_qs,
                              u"progress"_qs, u"add"_qs,      u"awards"_qs};
    if (!bekannt.contains(befehl)) {
        return aufrufFehler(u"Unbekannter Befehl: "_qs + befehl);
    }
    const qsizetype erwarteteArgumente = befehl == u"import" ? 2 : 1;
    if (positionen.size() < erwarteteArgumente) {
        return aufrufFehler(u"import: die ADIF-Datei fehlt."_qs);
    }
    if (positionen.size() > erwarteteArgumente) {
        return aufrufFehler(befehl + u": unerwartetes Argument "_qs + positionen.at(erwarteteArgumente));
    }
    const bool exportBefehl = befehl == u"export";
    for (const QCommandLineOption* option : {&awardDateiOption, &adifOption, &zielOption}) {
        if (!exportBefehl && parser.isSet(*option)) {
            return aufrufFehler(u"Die Option --"_qs + option->names().first() + u" gilt nur für export."_qs);
        }
    }
    QsoOptionen qso;
    for (const auto& [option, feld] : qsoOptionen) {
        if (!parser.isSet(option)) {
            continue;
        }
        if (befehl != u"add") {
            return aufrufFehler(u"Die Option --"_qs + option.names().first() + u" gilt nur für add."_qs);
        }
        qso.*feld = parser.value(option);
    }
    qso.dxccGegeben = parser.isSet(u"dxcc"_qs);
    qso.rstGegeben = parser.isSet(u"rst"_qs);
    if (befehl != u"progress" && befehl != u"list" && parser.isSet(formatOption)) {
        return aufrufFehler(u"Die Option --format gilt nur für progress und list."_qs);
    }
    for (const QCommandLineOption* option : {&suchOption, &bandOption, &klassenOption, &sortOption}) {
        if (befehl != u"list" && parser.isSet(*option)) {
            return aufrufFehler(u"Die Option --"_qs + option->names().first() + u" gilt nur für list."_qs);
        }
    }
    ListOptionen liste;
    liste.filter.suchtext = parser.value(suchOption);
    if (parser.isSet(bandOption)) {
        liste.filter.band = ToBaender::BandName2Code(parser.value(bandOption));
        if (liste.filter.band == u' ') {
            return aufrufFehler(u"Unbekanntes Band: "_qs + parser.value(bandOption));
        }
    }
    if (parser.isSet(klassenOption)) {
        const QString klasse = parser.value(klassenOption);
        if (klasse != u"a" && klasse != u"b" && klasse != u"#") {
            return aufrufFehler(u"Unbekannte Mode-Klasse: "_qs + klasse + u" (a, b oder #)"_qs);
        }
        liste.filter.modusKlasse = klasse.at(0);
    }
    if (parser.isSet(sortOption)) {
        liste.sortSpalte = QsoSpalteAusName(parser.value(sortOption));
        if (!liste.sortSpalte || !QsoListe::haeltSpalte(*liste.sortSpalte)) {
            return aufrufFehler(u"Nach dieser Spalte kann nicht sortiert werden: "_qs +
                                parser.value(sortOption) +
                                u" (Call, Datum, UTC, Mode, Freq, DXCC, Name, QTH oder Bemerkung)"_qs);
        }
    }
    const QString format = parser.isSet(formatOption) ? parser.value(formatOption) : u"text"_qs;
    if (format != u"text" && format != u"csv") {
        return aufrufFehler(u"Unbekanntes Format: "_qs + format + u" (text oder csv)"_qs);
    }
    liste.csv = format == u"csv";
    if (exportBefehl && parser.isSet(awardDateiOption) == parser.isSet(adifOption)) {
        return aufrufFehler(u"export: genau eine der Optionen --award-file oder --adif angeben."_qs);
    }

    Umgebung umgebung;

    const ToSetups setups;
    umgebung.datenverzeichnis =
        parser.isSet(datenOption)
            ? TFileBaseSS::AddBackSlash(QFileInfo(parser.value(datenOption)).absoluteFilePath())
            : setups.GetDirs().DirDaten;
    if (hasNonUtf8Bytes(umgebung.datenverzeichnis) && pathExists(umgebung.datenverzeichnis)) {
        // Every file of the data directory goes through Qt's file classes,
        // which cannot name such a folder: no file in it could be read or
        // written under the lock.
        fehler(u"Das Datenverzeichnis "_qs + nativ(umgebung.datenverzeichnis) +
               u" kann nicht benutzt werden: sein Name enthält Bytes, die kein UTF-8 sind. "
               u"Bitte den Ordner umbenennen."_qs);
        return kFehlgeschlagen;
    }
    if (!QFileInfo(umgebung.datenverzeichnis).isDir()) {
        fehler(u"Das Datenverzeichnis "_qs + nativ(umgebung.datenverzeichnis) + u" existiert nicht."_qs);
        return kFehlgeschlagen;
    }
    // Temporary files of a write that was killed before its end.
    AtomicFile::removeStaleTemporaryFiles(umgebung.datenverzeichnis);
    // The list of QSOs needs no award; every other command may, and is told
    // of definitions that could not be loaded.
    if (befehl != u"list") {
        umgebung.katalog = AwardKatalog::lade(umgebung.datenverzeichnis);
        for (const QString& meldung : std::as_const(umgebung.katalog.meldungen)) {
            fehler(meldung);
        }
    }
    if (parser.isSet(awardOption)) {
        const QString kurzname = parser.value(awardOption);
        const AwardDefinition* award = umgebung.katalog.finde(kurzname);
        if (award == nullptr) {
            QStringList namen;
            for (const AwardDefinition& d : std::as_const(umgebung.katalog.awards)) {
                namen.append(d.kurzname);
            }
            return aufrufFehler(u"Unbekannter Award: "_qs + kurzname + u" (bekannt: "_qs +
                                namen.join(u", "_qs) + u")"_qs);
        }
        AwardEingabe wahl;
        wahl.waehle(*award);
        umgebung.award = wahl.gewaehlt;
        umgebung.eigenerAward = wahl.eigenerAward;
    }
    // Only the commands that look up calls read the prefix table: for the
    // others its 37 000 lines would be most of the work. A missing table is
    // no error: calls then find no prefix, as in the program. One that is
    // there but cannot be read is worth a word.
    if (befehl == u"import" || befehl == u"add") {
        const PrefixTableSource quelle =
            providePrefixTable(umgebung.datenverzeichnis, setups.GetDirs().DirInstalliert);
        if (const QString note = quelle.note(); !note.isEmpty()) {
            fehler(note);
        }
        const QString prefixDatei = quelle.path;
        QString prefixFehler;
        if (umgebung.prefixe.load(prefixDatei, &prefixFehler) == DxccPrefixTabelle::LoadResult::Unreadable) {
            fehler(u"Die Präfixtabelle "_qs + nativ(prefixDatei) + u" konnte nicht gelesen werden: "_qs +
                   prefixFehler + u"\nCalls ohne DXCC-Angabe bekommen kein Land."_qs);
        }
    }
    umgebung.meinCall = GemerkteEingabenDateien::lese(umgebung.datenverzeichnis).slastMeinCall;

    if (befehl == u"import") {
        return befehlImport(umgebung, positionen.at(1));
    }
    if (befehl == u"evaluate") {
        return befehlEvaluate(umgebung);
    }
    if (befehl == u"export") {
        const QString ziel = parser.isSet(zielOption) ? QFileInfo(parser.value(zielOption)).absoluteFilePath()
                                                      : PlatformSettings::desktopFolder();
        return befehlExport(
            umgebung, parser.isSet(awardDateiOption) ? ExportArt::Awarddatei : ExportArt::AdifDatei, ziel);
    }
    if (befehl == u"add") {
        return befehlAdd(umgebung, qso);
    }
    if (befehl == u"progress") {
        return befehlProgress(umgebung, format == u"csv");
    }
    if (befehl == u"awards") {
        return befehlAwards(umgebung);
    }
    return befehlList(umgebung, liste);
}

} // namespace
} // namespace corvina

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("corvina-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVINA_VERSION_STRING));
    // The headings of --help ("Aufruf:", "Optionen:") come from Qt's texts.
    corvina::ladeQtUebersetzung(app);
#ifdef Q_OS_UNIX
    // Qt's own arguments turn bytes that are no UTF-8 into U+FFFD, and a file
    // of such a name could then not be found; these keep them.
    QStringList argumente;
    for (int i = 0; i < argc; ++i) {
        argumente.append(corvina::fromFileSystemName(argv[i]));
    }
    return corvina::ausfuehren(argumente);
#else
    return corvina::ausfuehren(QCoreApplication::arguments());
#endif
}
