// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// toString for the enums of the window shell, so that a failing QCOMPARE
// prints both values (see printing.h).

#include "printing.h"

#include "contentwindow.h"
#include "layoutrules.h"
#include "tomessages.h"

namespace corvina {

inline char* toString(TMsgDlgType v) {
    return test::printedEnum(v, {"Information", "Warning", "Error", "Confirmation"});
}
inline char* toString(TDialogPresentation v) {
    return test::printedEnum(v, {"PlatformDefault", "NonBlocking", "Blocking"});
}
inline char* toString(TAward v) {
    return test::printedEnum(v, {"StayHome", "StaySafe"});
}

} // namespace corvina

namespace corvina::layout {

inline char* toString(Arrangement v) {
    return test::printedEnum(v, {"Phone", "Landscape", "Portrait"});
}

} // namespace corvina::layout
