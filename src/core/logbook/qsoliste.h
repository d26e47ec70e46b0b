// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qsorecord.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace corvina {

// How a row's band and mode class are told from its frequency and mode
// texts. The logbook knows the band table but not the award rules that give
// a mode its class, so whoever reads the list passes them in. Without a band
// function the standard band table decides; without a class function no row
// has a class.
struct QsoKlassierung {
    std::function<QChar(QStringView freq)> band;
    std::function<QChar(QStringView mode)> modusKlasse;
};

// The rows of the QSO list: of every logbook line, in file order, the texts
// of the six key columns (call, date, UTC, mode, frequency, DXCC) and of the
// columns a search looks at (name, QTH, remark), each read as the field
// reader gives it, plus the band, the mode class and the day of the QSO for
// the filters and the sorts.
//
// A logbook may hold a million lines, so a row costs no more than its texts
// plus twelve bytes: the texts of all rows share one byte buffer (one byte
// per ASCII character), a row keeps one start offset into it and one packed
// record of band, class and day.
class QsoListe {
public:
    enum class Status {
        Gelesen,
        KeinLogbuch,         // no logbook file: the rows are unchanged
        LesenFehlgeschlagen, // the file cannot be read (or its rows cannot be held): the rows are unchanged
    };

    explicit QsoListe(QsoKlassierung klassierung = {});
    // An empty list that classifies its rows as this one does.
    QsoListe leereKopie() const { return QsoListe(klassierung_); }

    // Replaces the rows by those of the logbook file at `pfad`, read line by
    // line. On any failure the rows stay as they were and `fehler` says why.
    Status lese(const QString& pfad, QString* fehler = nullptr);

    // Adds the row of one logbook line; false (and nothing added) when the
    // rows cannot hold more text.
    bool anhaengen(QStringView line);
    // Puts the row of `line` in place of row `zeile` (a changed QSO); false
    // (and nothing changed) when the rows cannot hold more text. The old
    // texts stay unused in the buffer until the rows are read again.
    bool ersetze(qsizetype zeile, QStringView line);
    // Removes row `zeile`; the rows after it move up by one.
    void entferne(qsizetype zeile);
    // Gives back what the buffers hold beyond the rows, once all are added.
    void squeeze();
    void clear();
    void swap(QsoListe& other) noexcept;

    qsizetype size() const { return static_cast<qsizetype>(anfang_.size()); }
    bool isEmpty() const { return anfang_.empty(); }

    // Whether the rows keep column `spalte`: 1 to 6, Name, QTH and Bemerkung.
    static bool haeltSpalte(int spalte);
    // The text of column `spalte` of row `zeile`; empty outside or for a
    // column the rows do not keep.
    QString text(qsizetype zeile, int spalte) const;
    // The six texts of a row: what the line search compares.
    QsoSchluessel schluessel(qsizetype zeile) const;

    // The day of the QSO as a day number (dates in "dd.mm.yyyy"); a negative
    // number when the row holds no valid date.
    int tag(qsizetype zeile) const { return merkmale_[static_cast<std::size_t>(zeile)].tag; }
    // The band code of the frequency; a blank when it lies on no band.
    QChar band(qsizetype zeile) const {
        return QChar(char16_t(merkmale_[static_cast<std::size_t>(zeile)].band));
    }
    // The mode class; a null QChar when the mode has none.
    QChar modusKlasse(qsizetype zeile) const {
        return QChar(char16_t(merkmale_[static_cast<std::size_t>(zeile)].modusKlasse));
    }

    // A kept column's text of a row as stored: the bytes, and whether they
    // are plain ASCII (then each byte is one character). The search and the
    // sort read the texts this way without making a string of each.
    struct RohText {
        const char* daten = nullptr;
        qsizetype laenge = 0;
        bool ascii = true;
        QString alsText() const;
    };
    RohText roh(qsizetype zeile, int spalte) const;
    // The texts of the search columns (call, name, QTH, remark) of a row, in
    // one walk over it.
    std::array<RohText, 4> suchTexte(qsizetype zeile) const;

    // The bytes the rows hold (texts, offsets and packed records).
    qsizetype speicherBytes() const {
        return texte_.capacity() + static_cast<qsizetype>(anfang_.capacity() * sizeof(quint32) +
                                                          merkmale_.capacity() * sizeof(Merkmale));
    }

private:
    class Merker;
    Status leseZeilenweise(const QString& pfad, QString* fehler);
    bool anhaengen(QStringView line, Merker* merker);

    struct Merkmale {
        qint32 tag = -1;
        quint8 band = ' ';      // the band codes are ASCII letters
        quint8 modusKlasse = 0; // and so are the classes
        quint16 nichtAscii = 0; // bit i: kept column i holds a character beyond ASCII
    };
    static_assert(sizeof(Merkmale) == 8);

    QsoKlassierung klassierung_;
    QByteArray texte_;
    // Where the texts of each row begin in `texte_`. Four bytes are enough:
    // reading stops with an error long before the texts overflow them.
    std::vector<quint32> anfang_;
    std::vector<Merkmale> merkmale_;
};

// Line `index` (from 0) of the logbook file at `pfad`, read up to it and no
// further; nothing when the file has fewer lines or cannot be read.
std::optional<QString> LeseLogbuchZeile(const QString& pfad, qsizetype index);

// The number of lines of the logbook file at `pfad`, counted over its bytes
// without decoding them (an empty line counts); nothing when there is no file or
// it cannot be read.
std::optional<qsizetype> ZaehleLogbuchZeilen(const QString& pfad);

} // namespace corvina
