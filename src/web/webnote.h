// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

namespace corvina {

// A note the web service wants the user to see. The service links no widgets;
// the program hands the note to its message facade (zqHinweis or zqWeiter).
struct WebNote {
    enum class Kind { Hinweis, Weiter };
    Kind kind = Kind::Hinweis;
    QString caption;
    QString heading;
    QString text;
};

// Where notes go; an empty handler drops them.
using WebNoteHandler = std::function<void(const WebNote&)>;

} // namespace corvina
