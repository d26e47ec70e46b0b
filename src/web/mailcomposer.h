// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "webnote.h"
#include "webplatform.h"

#include <QString>

namespace corvina {

// Prepares a mail in the user's own mail program: a "mailto:" link, or
// Thunderbird's compose command with the attachments.
class MailComposer {
public:
    // `notes` is read at each call, so the owner may set its handler later.
    MailComposer(WebPlatform& platform, const WebNoteHandler& notes) : platform_(platform), notes_(notes) {}

    // The open command of the default mail program (Windows: registry; other
    // systems: the desktop's mailto handler), or empty.
    QString GetDefaultMailApplication();

    // Opens a new mail to `ToAdress` in the default mail program; true when
    // it was started. An attachment that does not exist stops with the note
    // "Datei nicht gefunden"; existing attachments are put on the clipboard
    // (and named on Thunderbird's command line).
    bool SendMail(const QString& Subject, const QString& Mailtext, const QString& ToAdress,
                  const QString& AttachedFileName, const QString& AttachedFileName2);

private:
    void note(WebNote::Kind kind, const QString& caption, const QString& heading, const QString& text);

    WebPlatform& platform_;
    const WebNoteHandler& notes_;
};

} // namespace corvina
