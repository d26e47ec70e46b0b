// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordingdialogs.h"

#include <stdexcept>

namespace corvina::test {

void RecordingDialogs::zeige(const TDialogAnfrage& anfrage, bool blocking, TInputCloseDialogProc antwort) {
    // A failing service throws before recording, so shown stays unchanged.
    if (fail) {
        throw std::runtime_error("dialog service failed");
    }
    shown.append({anfrage, blocking, antwort});
    // With NonBlockingLater only blocking dialogs are answered here. A dialog without a callback
    // is recorded but never answered.
    const bool later = timing == Timing::AllLater || (timing == Timing::NonBlockingLater && !blocking);
    if (later || !antwort) {
        return;
    }
    int code = otherAnswer;
    // With queuedAnswers {3, 4}, the first two questions get 3 and 4 and the third gets
    // questionAnswer. Dialogs that are not questions never use the queue.
    if (anfrage.buttons.contains(mrYes)) {
        code = queuedAnswers.isEmpty() ? questionAnswer : queuedAnswers.takeFirst();
    }
    antwort(code);
}

void RecordingDialogs::answer(int code) {
    // A copy: the answer may show the next dialog, which appends to `shown`.
    const TInputCloseDialogProc antwort = shown.constLast().antwort;
    if (antwort) {
        antwort(code);
    }
}

QStringList RecordingDialogs::texts() const {
    QStringList result;
    // Texts come in the order shown, including dialogs still waiting for answer().
    for (const Shown& s : shown) {
        result.append(s.anfrage.text);
    }
    return result;
}

QString RecordingDialogs::lastText() const {
    return shown.isEmpty() ? QString() : shown.constLast().anfrage.text;
}

} // namespace corvina::test
