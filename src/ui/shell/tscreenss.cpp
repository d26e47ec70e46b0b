// SPDX-License-Identifier: GPL-3.0-or-later
#include "tscreenss.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace corvina {

namespace {
QScreen* primary() {
    return QGuiApplication::primaryScreen();
}
} // namespace

// With a size override set, its width is returned; otherwise the primary screen's full width, or 0
// when no screen exists.
int TScreenSS::width() const {
    if (displayOverride_) {
        return displayOverride_->width();
    }
    QScreen* s = primary();
    return s != nullptr ? s->size().width() : 0;
}

int TScreenSS::height() const {
    if (displayOverride_) {
        return displayOverride_->height();
    }
    QScreen* s = primary();
    return s != nullptr ? s->size().height() : 0;
}

// The work area starts at 0 under an override or without a screen, so an overridden display counts
// as all work area.
int TScreenSS::desktopleft() const {
    QScreen* s = primary();
    return s != nullptr && !displayOverride_ ? s->availableGeometry().left() : 0;
}

int TScreenSS::desktoptop() const {
    QScreen* s = primary();
    return s != nullptr && !displayOverride_ ? s->availableGeometry().top() : 0;
}

// Without a screen or under an override this falls back to width(), so the override's width
// doubles as the work-area width.
int TScreenSS::desktopwidth() const {
    QScreen* s = primary();
    return s != nullptr && !displayOverride_ ? s->availableGeometry().width() : width();
}

int TScreenSS::desktopheight() const {
    QScreen* s = primary();
    return s != nullptr && !displayOverride_ ? s->availableGeometry().height() : height();
}

// Rounds the logical DPI, e.g. 143.6 to 144. A missing screen or a result of 0 or less gives 1, so
// the value is never 0.
int TScreenSS::pixelsperinch() const {
    QScreen* s = primary();
    if (s == nullptr) {
        return 1;
    }
    const int dpi = static_cast<int>(std::lround(s->logicalDotsPerInch()));
    return dpi > 0 ? dpi : 1;
}

bool TScreenSS::fontexists(const QString& /*name*/) const {
    return false;
}

// Copies the widget's geometry, relative to its parent, into the four bounds; control must not be
// null.
TCBounds TScreenSS::InitCBounds(const QWidget* control) {
    const QRect g = control->geometry();
    return {g.x(), g.y(), g.width(), g.height()};
}

// The fast flag is ignored: the geometry is applied at once either way.
void TScreenSS::SetCBounds(QWidget* control, const TCBounds& bounds, bool /*schnell*/) {
    control->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

} // namespace corvina
