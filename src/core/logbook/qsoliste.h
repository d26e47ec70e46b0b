// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qsorecord.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace corvina {

// The rows of the QSO list: the six key texts (call, date, UTC, mode,
// frequency, DXCC) of every logbook line, in file order, each read as the
// field reader gives it. The texts of all rows share one buffer with six end
// offsets per row, so a logbook of a million lines costs a few dozen bytes a
// row instead of six strings.
class QsoListe {
public:
    enum class Status {
        Gelesen,
        KeinLogbuch,         // no logbook file: the rows are unchanged
        LesenFehlgeschlagen, // the file cannot be read (or its rows cannot be held): the rows are unchanged
    };

    // Replaces the rows by those of the logbook file at `pfad`, read line by
    // line. On any failure the rows stay as they were and `fehler` says why.
    Status lese(const QString& pfad, QString* fehler = nullptr);

    // Adds the row of one logbook line.
    void anhaengen(QStringView line);
    void clear();
    void swap(QsoListe& other) noexcept;

    qsizetype size() const { return static_cast<qsizetype>(ende_.size() / kQsoSchluesselSpalten); }
    bool isEmpty() const { return ende_.empty(); }

    // The text of column `spalte` (1 to 6) of row `zeile`; empty outside.
    QStringView text(qsizetype zeile, int spalte) const;
    // The six texts of a row: what the line search compares.
    QsoSchluessel schluessel(qsizetype zeile) const;
    // The bytes the rows hold (texts and offsets).
    qsizetype speicherBytes() const {
        return texte_.capacity() * qsizetype(sizeof(QChar)) +
               static_cast<qsizetype>(ende_.capacity() * sizeof(quint32));
    }

private:
    QString texte_;
    // End offset of every text in `texte_`, six per row. Four bytes are
    // enough: the texts of all rows would fill gigabytes before they overflow.
    std::vector<quint32> ende_;
};

// The number of lines of the logbook file at `pfad`, counted over its bytes
// without decoding them (an empty line counts); nothing when there is no file or
// it cannot be read.
std::optional<qsizetype> ZaehleLogbuchZeilen(const QString& pfad);

} // namespace corvina
