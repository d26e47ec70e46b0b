// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "webnote.h"
#include "webplatform.h"

#include <QString>

namespace corvina {

// Links and the encodings of texts for web addresses.
class WebLinks {
public:
    // `notes` (which may be empty, and is read when a link fails) outlives the links.
    WebLinks(WebPlatform& platform, const WebNoteHandler& notes) : platform_(platform), notes_(notes) {}

    // Opens a web or mail address with its default program: a slashed zero
    // becomes "0", a bare mail address gets "mailto:". When no program can
    // be started a note shows the address, so the user can copy it.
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
    const WebNoteHandler& notes_;
};

} // namespace corvina
