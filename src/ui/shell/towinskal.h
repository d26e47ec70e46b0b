// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace corvina {

class TScreenSS;

enum class enumSkalMode {
    eSkalModeNone,
    eSkalModeWin7,
    eSkalModeWin10,
};

// Window scaling. The toolkit scales by itself, so every conversion here
// returns its value unchanged; the service stays so that callers keep one
// place to ask. One instance for the whole run.
class ToWinskal {
public:
    // `screen` tells the display's resolution; it outlives this service.
    explicit ToWinskal(const TScreenSS& screen) : screen_(screen) {}
    ToWinskal(const ToWinskal&) = delete;
    ToWinskal& operator=(const ToWinskal&) = delete;

    void InitHighDPI() { SkalMode = enumSkalMode::eSkalModeNone; }
    int getBildschirmAufloesung(bool f = false);
    bool vergroessert(bool f = false) { return getBildschirmAufloesung(f) > 96; }

    static double Wert2Screenalt(double v) { return v; }
    static double Screen2Wertalt(double v) { return v; }
    static double Wert2Screenalt2(double v) { return v; }
    static double Screen2Wertalt2(double v) { return v; }
    static double Wert2Screenalt10(double v) { return v; }
    static double Screen2Wertalt10(double v) { return v; }
    static double Screen2Wertalt0(double v) { return v; }
    static double Wert2ScreenX(double v) { return v; }
    static double Screen2WertX(double v) { return v; }
    static bool ScaleForm(void* /*form*/) { return false; }
    static bool Skal10(void* /*form*/) { return false; }
    static void AfterMonitorDpiChanged() {}

    int Bildschirmaufloesung = 0;
    enumSkalMode SkalMode = enumSkalMode::eSkalModeNone;
    unsigned char GlobFontScaleVonWindows = 1;

private:
    const TScreenSS& screen_;
};

} // namespace corvina
