// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenservices.h"

#include <QtGlobal>

namespace corvina {

// Checks the seven service pointers in order and, in a debug build, stops at the first one still
// null with a message naming that service; in a release build Q_ASSERT_X checks nothing.
void ScreenServices::assertComplete() const {
    Q_ASSERT_X(messages != nullptr, "ScreenServices", "no message service");
    Q_ASSERT_X(setups != nullptr, "ScreenServices", "no settings service");
    Q_ASSERT_X(appCtrl != nullptr, "ScreenServices", "no layout service");
    Q_ASSERT_X(dates != nullptr, "ScreenServices", "no date service");
    Q_ASSERT_X(baender != nullptr, "ScreenServices", "no band table");
    Q_ASSERT_X(modi != nullptr, "ScreenServices", "no mode table");
    Q_ASSERT_X(web != nullptr, "ScreenServices", "no web service");
}

} // namespace corvina
