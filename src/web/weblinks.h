// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "webplatform.h"

#include <QString>

namespace corvina {

// Links and the encodings of texts for web addresses.
class WebLinks {
public:
    explicit WebLinks(WebPlatform& platform) : platform_(platform) {}

    // Opens a web or mail address with its default program: a slashed zero
    // becomes "0", a bare mail address gets "mailto:". Failures stay silent.
    void Go2Internet(const QString& s);
    // Opens the text as it stands; always 0.
    int Go2InternetWin(const QString& ACommandLine);

    // Every character but & - 0-9 ? A-Z _ a-z ~ becomes "%" and its code in
    // upper-case hex, at least two digits.
    static QString htmlstr(const QString& s);
    // Percent-encoding of the text as UTF-8, for a part of an address.
    static QString urlstr(const QString& s);
    static QString HTTPEncode(const QString& AStr) { return AStr; }

    // Whether the system reports an internet connection.
    bool IsOnline() { return platform_.isOnline(); }

private:
    WebPlatform& platform_;
};

} // namespace corvina
