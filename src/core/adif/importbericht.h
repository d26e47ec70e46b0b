// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "adifimport.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <array>

namespace corvina {

// Writes "importbericht.txt" while the file is read, so a log of a million
// records costs no memory for it: UTF-8 with a mark (calls of foreign logs
// may hold any character), CR LF after every line. The old report is
// replaced only by commit(); a run that does not end well leaves it.
class ImportBericht {
public:
    ImportBericht(const QString& pfad, const QStringList& eigeneAwards);

    // One line "Satz;Call;Datum;Grund".
    void eintrag(const NichtUebernommen& n);

    // Replaces the old report; false (with the reason) when it stays.
    bool commit(QString& fehler);

private:
    static constexpr qsizetype kPuffer = 256 * 1024;

    void haengeAn(QByteArrayView bytes);
    void leere();
    void schreibe(QByteArrayView bytes);

    QSaveFile datei_;
    // A reason as the report writes it, with the line break, in `laenge`
    // bytes; zeros after them fill the last of its steps of kSchritt bytes,
    // in which a line copies it.
    static constexpr qsizetype kSchritt = 16;
    struct Grund {
        QByteArray bytes;
        qsizetype laenge = 0;
    };
    // By ImportGrund.
    std::array<Grund, kAnzahlImportGruende> gruende_;
    // The lines not written yet: the first `belegt_` bytes.
    QByteArray puffer_;
    qsizetype belegt_ = 0;
    QString fehler_;
};

} // namespace corvina
