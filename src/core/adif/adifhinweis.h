// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace corvina {

// A note as the message facade shows it: caption, heading and text (CR LF
// between the lines of the text). The import and the export build their notes
// in the core; the screens only show them.
struct AdifHinweis {
    QString caption;
    QString ueberschrift;
    QString text;

    friend bool operator==(const AdifHinweis&, const AdifHinweis&) = default;
};

} // namespace corvina
