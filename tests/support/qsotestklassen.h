// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qsoliste.h"

namespace corvina::test {

// Mode classes as the award gives them, enough for the logbook's tests
// (which cannot link the award rules): CW 'a', SSB 'b', FT8 and RTTY '#'.
inline QsoKlassierung testKlassen() {
    QsoKlassierung k;
    k.modusKlasse = [](QStringView mode) {
        if (mode == u"CW") {
            return QChar(u'a');
        }
        if (mode == u"SSB") {
            return QChar(u'b');
        }
        return mode == u"FT8" || mode == u"RTTY" ? QChar(u'#') : QChar();
    };
    return k;
}

} // namespace corvina::test
