// SPDX-License-Identifier: GPL-3.0-or-later
#include "vorhergearbeitet.h"

#include "qsofilter.h"
#include "textorder.h"

#include <algorithm>

namespace corvina {

VorherGearbeitet::VorherGearbeitet(QsoKlassierung klassierung) : liste_(std::move(klassierung)) {}

// Reloads the whole index. A KeinLogbuch status leaves an empty list, so a missing file gives no
// QSOs. Every other status keeps whatever `liste_` holds after its own read, and `nachCall_` is
// rebuilt over exactly those rows.
QsoListe::Status VorherGearbeitet::lese(const QString& pfad, QString* fehler) {
    const QsoListe::Status status = liste_.lese(pfad, fehler);
    if (status == QsoListe::Status::KeinLogbuch) {
        liste_.clear();
    }
    // The index starts as row numbers 0 to size-1 and is then sorted by the call column. `bereich`
    // depends on this order for its binary searches, so it has to be rebuilt after every read.
    nachCall_.resize(static_cast<std::size_t>(liste_.size()));
    for (std::size_t i = 0; i < nachCall_.size(); ++i) {
        nachCall_[i] = static_cast<quint32>(i);
    }
    SortiereQsoZeilen(liste_, nachCall_, SpalteCall);
    return status;
}

void VorherGearbeitet::hinzufuegen(QStringView line) {
    // When the list refuses the line, nothing changes, and the index stays consistent with the
    // rows.
    if (!liste_.anhaengen(line)) {
        return;
    }
    const auto zeile = static_cast<quint32>(liste_.size() - 1);
    // The call is read back from the stored row rather than from `line`. That way it is compared
    // in exactly the form the other rows are.
    const QString call = liste_.text(zeile, SpalteCall);
    // After every equal call: the new line is the last in the file.
    const auto stelle =
        std::upper_bound(nachCall_.begin(), nachCall_.end(), call, [&](const QString& c, quint32 z) {
            return compareText(c, liste_.text(z, SpalteCall)) < 0;
        });
    // Inserting at the found place keeps `nachCall_` sorted without sorting again; only the later
    // entries shift by one.
    nachCall_.insert(stelle, zeile);
}

std::pair<std::size_t, std::size_t> VorherGearbeitet::bereich(QStringView call) const {
    // A blank or all-whitespace call gives the empty range {0, 0}. It matches nothing, even rows
    // whose call is empty.
    const QString gesucht = call.trimmed().toString();
    if (gesucht.isEmpty()) {
        return {0, 0};
    }
    // With the lower bound and an upper bound from it, the range covers the equal calls. Example:
    // index calls [AA, DL1X, DL1X, K1] and "DL1X" give {1, 3}.
    const auto anfang =
        std::lower_bound(nachCall_.begin(), nachCall_.end(), gesucht, [&](quint32 z, const QString& c) {
            return compareText(liste_.text(z, SpalteCall), c) < 0;
        });
    const auto ende = std::upper_bound(anfang, nachCall_.end(), gesucht, [&](const QString& c, quint32 z) {
        return compareText(c, liste_.text(z, SpalteCall)) < 0;
    });
    return {static_cast<std::size_t>(anfang - nachCall_.begin()),
            static_cast<std::size_t>(ende - nachCall_.begin())};
}

std::vector<VorherGearbeitet::Qso> VorherGearbeitet::mit(QStringView call, int hoechstens) const {
    const auto [anfang, ende] = bereich(call);
    std::vector<Qso> qsos;
    // The loop walks the range from its end downwards, so the rows later in the index come first.
    // It stops after `hoechstens` entries, and a `hoechstens` of 0 or less gives an empty vector.
    for (std::size_t i = ende; i > anfang && static_cast<int>(qsos.size()) < hoechstens; --i) {
        const quint32 z = nachCall_[i - 1];
        qsos.push_back(Qso{z, liste_.text(z, SpalteDatum), liste_.text(z, SpalteUTC),
                           liste_.text(z, SpalteMode), liste_.text(z, SpalteFreq), liste_.band(z),
                           liste_.modusKlasse(z)});
    }
    return qsos;
}

qsizetype VorherGearbeitet::anzahlMit(QStringView call) const {
    const auto [anfang, ende] = bereich(call);
    // The number of logged QSOs is just the width of the range, with no row read.
    return static_cast<qsizetype>(ende - anfang);
}

bool VorherGearbeitet::doppelt(QStringView call, QStringView freq, QStringView mode) const {
    const auto [anfang, ende] = bereich(call);
    // An unknown call returns before the probe list is built.
    if (anfang == ende) {
        return false;
    }
    // The entry is classified exactly as a stored line would be.
    QsoListe probe = liste_.leereKopie();
    // A minimal line whose fourth field is the mode and fifth the frequency. Row 0 of the empty
    // copy then gets its band and mode class by the list's own rules.
    const QString zeile = QStringLiteral("x;;;") + mode.toString() + u';' + freq.toString();
    probe.anhaengen(zeile);
    const QChar band = probe.band(0);
    const QChar klasse = probe.modusKlasse(0);
    const QString modeText = mode.trimmed().toString();
    for (std::size_t i = anfang; i < ende; ++i) {
        const quint32 z = nachCall_[i];
        if (liste_.band(z) != band) {
            continue;
        }
        // The band must match first. A mode without class (null QChar) falls back to comparing the
        // trimmed mode text with `compareText`.
        if (klasse.isNull() ? compareText(liste_.text(z, SpalteMode), modeText) == 0
                            : liste_.modusKlasse(z) == klasse) {
            return true;
        }
    }
    return false;
}

} // namespace corvina
