// SPDX-License-Identifier: GPL-3.0-or-later
#include "towinskal.h"

#include "globalservices.h"
#include "tscreenss.h"

namespace corvina {

int ToWinskal::getBildschirmAufloesung(bool /*f*/) {
    if (Bildschirmaufloesung <= 0 || SkalMode == enumSkalMode::eSkalModeWin10) {
        TScreenSS* screen = globals().screen;
        Bildschirmaufloesung = screen != nullptr ? screen->pixelsperinch() : 96;
    }
    return Bildschirmaufloesung;
}

} // namespace corvina
