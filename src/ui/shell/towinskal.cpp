// SPDX-License-Identifier: GPL-3.0-or-later
#include "towinskal.h"

#include "tscreenss.h"

namespace corvina {

int ToWinskal::getBildschirmAufloesung(bool /*f*/) {
    // A value of 0 or less means it was never read; in Win10 mode the display is asked again on
    // every call, so resolution changes are picked up.
    if (Bildschirmaufloesung <= 0 || SkalMode == enumSkalMode::eSkalModeWin10) {
        Bildschirmaufloesung = screen_.pixelsperinch();
    }
    return Bildschirmaufloesung;
}

} // namespace corvina
