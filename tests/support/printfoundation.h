// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// toString for the result types and enums of the foundation, so that a failing
// QCOMPARE prints both values (see printing.h).

#include "printing.h"

#include "textfile.h"
#include "tfilebasess.h"
#include "todates.h"
#include "tostrings.h"

namespace corvina {

inline char* toString(TextEncoding v) {
    return test::printedEnum(v, {"Windows1252", "Utf8", "Utf8Bom", "Utf16LeBom", "Utf16BeBom"});
}
inline char* toString(DayType v) {
    return test::printedEnum(
        v, {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "BadDay"});
}
inline char* toString(FileMessageKind v) {
    return test::printedEnum(v, {"Hinweis", "Fehler"});
}
inline char* toString(TFloatFormat v) {
    return test::printedEnum(v, {"ffGeneral", "ffExponent", "ffFixed", "ffNumber", "ffCurrency"});
}

} // namespace corvina
