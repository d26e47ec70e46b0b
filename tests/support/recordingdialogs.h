// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tomessages.h"

#include <QList>
#include <QStringList>

namespace corvina::test {

// Stands in for the platform's message dialogs: records every dialog and
// answers it. A question (a dialog with a "Ja" button) gets the next queued
// answer, or `questionAnswer` when none is queued; any other dialog gets
// `otherAnswer`. `timing` decides whether the answer comes at once or waits
// for answer(), as the user of a dialog that does not block answers later.
class RecordingDialogs : public TDialogService {
public:
    enum class Timing {
        AtOnce,
        NonBlockingLater, // blocking dialogs are answered at once, the others wait
        AllLater,
    };
    struct Shown {
        TDialogAnfrage anfrage;
        bool blocking = false;
        TInputCloseDialogProc antwort;
    };

    void zeige(const TDialogAnfrage& anfrage, bool blocking, TInputCloseDialogProc antwort) override;

    // Closes the last dialog shown with `code`.
    void answer(int code);
    QStringList texts() const;
    // The text of the last dialog, empty when none was shown.
    QString lastText() const;

    QList<Shown> shown;
    QList<int> queuedAnswers;
    int questionAnswer = mrYes;
    int otherAnswer = mrOK;
    Timing timing = Timing::AtOnce;
    // The platform fails to show the dialog (zeige throws).
    bool fail = false;
};

} // namespace corvina::test
