// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qsorecord.h"

#include <QStringView>

#include <array>

namespace corvina {

// The fields of one logbook line exactly as the field reader
// (ToStrings::FindeWertCSV with trimming) gives them, read in one pass and
// without allocating: the evaluations look at several columns of every line
// of logbooks with a million lines. The views point into the line and live as
// long as its text.
class QsoZeilenFelder {
public:
    // Reads columns 1 to `bisSpalte` (at most 14) of `line`.
    explicit QsoZeilenFelder(QStringView line, int bisSpalte = kQsoSpalten);

    // Column `spalte` (1 to the last one read); an empty view for a missing
    // column or one not read.
    QStringView operator[](int spalte) const {
        return spalte >= 1 && spalte <= kQsoSpalten ? felder_[static_cast<std::size_t>(spalte)]
                                                    : QStringView();
    }

    // The last column read (the `bisSpalte` given, at most 14).
    int gelesenBis() const { return gelesenBis_; }

private:
    std::array<QStringView, kQsoSpalten + 1> felder_{};
    int gelesenBis_ = 0;
};

} // namespace corvina
