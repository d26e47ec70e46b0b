// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "screenservices.h"
#include "tappctrl.h"
#include "tfilebasess.h"
#include "tlogeingamfkt.h"
#include "tobaender.h"
#include "todates.h"
#include "tomessages.h"
#include "tomodi.h"
#include "tosetups.h"
#include "tostrings.h"
#include "towinskal.h"
#include "tscreenss.h"
#include "tssobject.h"
#include "webss.h"

namespace corvina {

// The global services of one run: one instance each, created in the order of
// the members and released in the reverse order. While the object lives,
// globals() refers to each of them.
class CorvinaServices {
public:
    CorvinaServices();
    ~CorvinaServices();
    CorvinaServices(const CorvinaServices&) = delete;
    CorvinaServices& operator=(const CorvinaServices&) = delete;

    ToStrings strings;
    ToMessages messages;
    ToDates dates;
    ToBaender baender;
    TFileBaseSS fileBase;
    ToSetups setups; // fixes the data directory
    TScreenSS screen;
    TAppCtrl appCtrl;
    ToWinskal winskal{screen};
    TWebSS web;
    ToModi modi;
    TProtSS prot;
    TLogeingamFkt logeingam;
};

struct GlobalServices;

// What the screens need of the services `g` refers to.
ScreenServices screenServices(const GlobalServices& g);

} // namespace corvina
