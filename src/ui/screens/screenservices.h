// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace corvina {

class TAppCtrl;
class ToBaender;
class ToDates;
class ToMessages;
class ToModi;
class ToSetups;
class TWebSS;

// The services of the run that the screens use. The program's start-up hands
// them to the content window, which passes each screen what it needs through
// its constructor. Every one must be set: a missing service is a programming
// error, caught when the content window is built.
struct ScreenServices {
    ToMessages* messages = nullptr;
    ToSetups* setups = nullptr;
    TAppCtrl* appCtrl = nullptr;
    ToDates* dates = nullptr;
    ToBaender* baender = nullptr;
    ToModi* modi = nullptr;
    TWebSS* web = nullptr;

    // Asserts that every service is set.
    void assertComplete() const;
};

} // namespace corvina
