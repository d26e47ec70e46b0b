// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tssobject.h"

#include <QSize>
#include <QString>

#include <optional>

class QWidget;

namespace corvina {

// Position and size of a control, rounded to whole units.
struct TCBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Screen metrics: the size of the display and its work area. One instance
// for the whole run.
class TScreenSS : public Tssobject {
public:
    TScreenSS() = default;

    int width() const;
    int height() const;
    QSize size() const { return {width(), height()}; }
    int desktopleft() const;
    int desktoptop() const;
    int desktopwidth() const;
    int desktopheight() const;
    // Dots per inch of the display; 1 when the platform reports none.
    int pixelsperinch() const;
    bool fontexists(const QString& name) const;

    static TCBounds InitCBounds(const QWidget* control);
    static void SetCBounds(QWidget* control, const TCBounds& bounds, bool schnell = false);

    // Makes the display look `size` big (tests of small and large displays).
    void setDisplaySizeOverride(std::optional<QSize> size) { displayOverride_ = size; }

    bool allwindowlocked = false;
    QString spezialschrift = QStringLiteral("Segoe UI Semilight");
    bool nLockWindow = false;

private:
    std::optional<QSize> displayOverride_;
};

} // namespace corvina
