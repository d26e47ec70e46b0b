// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace corvina {

class ToStrings;
class ToMessages;
class ToDates;
class ToBaender;
class TFileBaseSS;
class ToSetups;
class TScreenSS;
class TAppCtrl;
class ToWinskal;
class TWebSS;
class ToModi;
class TProtSS;
class TLogeingamFkt;

// The one reference to each global service of the run, in creation order.
// The program entry creates the services and fills these references, and
// only the start-up reads them: screens and windows get theirs passed. A
// reference is null while its service does not exist (tests fill only what
// they use).
struct GlobalServices {
    ToStrings* strings = nullptr;
    ToMessages* messages = nullptr;
    ToDates* dates = nullptr;
    ToBaender* baender = nullptr;
    TFileBaseSS* fileBase = nullptr;
    ToSetups* setups = nullptr;
    TScreenSS* screen = nullptr;
    TAppCtrl* appCtrl = nullptr;
    ToWinskal* winskal = nullptr;
    TWebSS* web = nullptr;
    ToModi* modi = nullptr;
    TProtSS* prot = nullptr;
    TLogeingamFkt* logeingam = nullptr;
};

GlobalServices& globals();

} // namespace corvina
