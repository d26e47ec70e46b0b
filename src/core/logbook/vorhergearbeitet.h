// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qsoliste.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace corvina {

// The QSOs already logged with a call, for the entry screen to show while
// the call is typed. The logbook is read once into the compact rows of the
// QSO list plus their order by call, so a lookup is a binary search even in
// a million lines; a saved QSO is added without reading the file again.
class VorherGearbeitet {
public:
    struct Qso {
        qsizetype zeile = -1; // line of the logbook, from 0
        QString datum;
        QString utc;
        QString mode;
        QString freq;
        QChar band;
        QChar modusKlasse;
    };

    explicit VorherGearbeitet(QsoKlassierung klassierung = {});

    // Reads the logbook at `pfad` anew; a missing file gives no QSOs. On a
    // read failure the QSOs known before stay.
    QsoListe::Status lese(const QString& pfad, QString* fehler = nullptr);
    // A QSO appended to the logbook as `line`.
    void hinzufuegen(QStringView line);

    // The QSOs with `call` (letter case ignored), the latest in the file
    // first, at most `hoechstens`.
    std::vector<Qso> mit(QStringView call, int hoechstens) const;
    // How many QSOs with `call` are logged.
    qsizetype anzahlMit(QStringView call) const;
    // Whether a QSO with `call` on the band of `freq` in the class of `mode`
    // is logged: a duplicate for the awards. A mode without a class is
    // compared by its name.
    bool doppelt(QStringView call, QStringView freq, QStringView mode) const;

    qsizetype size() const { return liste_.size(); }

private:
    // The range of `nachCall_` whose call equals `call` ignoring case.
    std::pair<std::size_t, std::size_t> bereich(QStringView call) const;

    QsoListe liste_;
    // Rows ordered by call, file order among equal calls.
    std::vector<quint32> nachCall_;
};

} // namespace corvina
