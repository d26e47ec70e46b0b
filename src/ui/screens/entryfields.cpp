// SPDX-License-Identifier: GPL-3.0-or-later
#include "entryfields.h"

namespace corvina {

using namespace Qt::StringLiterals;

// The table is built once, on the first call, as a function-local static. Every later call returns
// the same list. The two filter strings are built on every call, but only the first call reads
// them.
const QList<EntryField>& entryFields() {
    using K = TVirtualKeyboardType;
    // These base character sets are extended per field, e.g. with " +-" for DXCC and RSTr.
    const QString alnum = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"_s;
    // Locator letters run from A to X only.
    const QString locator = u"abcdefghijklmnopqrstuvwxABCDEFGHIJKLMNOPQRSTUVWX0123456789"_s;
    // Fields left out of the designated initializers keep their defaults. DXCC, Datum and UTC name
    // no history file, and by the header's rule an empty name means no file. The nine entries
    // follow the same order as HistoryFields::all(). The frequency filter accepts both "." and ","
    // as a separator.
    static const QList<EntryField> felder{
        {.combo = {.name = u"comboeditFreq"_s,
                   .hint = u"MHz"_s,
                   .ueberschrift = u"zuletzt eingegebene QRG"_s,
                   .keyboard = K::DecimalNumberPad,
                   .filterChars = u"0123456789.,"_s},
         .host = u"LayoutFreq"_s,
         .historyFile = u"QFreq.txt"_s,
         .slot = &HistoryFields::freq},
        {.combo = {.name = u"comboeditMode"_s,
                   .hint = u"Mode"_s,
                   .ueberschrift = u"zuletzt eingegebene Modi"_s,
                   .maxWidth = 350,
                   .keyboard = K::URL,
                   .filterChars = alnum + u" -_"_s},
         .host = u"LayoutMode"_s,
         .historyFile = u"QMode.txt"_s,
         .slot = &HistoryFields::mode},
        {.combo = {.name = u"comboeditDXCC"_s,
                   .hint = u"DXCC"_s,
                   .maxWidth = 350,
                   .keyboard = K::NumbersAndPunctuation,
                   .filterChars = alnum + u" +-"_s},
         .host = u"LayoutDXCC"_s,
         .slot = &HistoryFields::dxcc},
        {.combo = {.name = u"comboeditDatum"_s,
                   .typ = AppComboTyp::appComboDatumUTC,
                   .hint = u"Datum"_s,
                   .keyboard = K::NumberPad},
         .host = u"LayoutDatum"_s,
         .slot = &HistoryFields::datum},
        {.combo = {.name = u"comboeditUTC"_s, .hint = u"UTC"_s, .keyboard = K::NumbersAndPunctuation},
         .host = u"LayoutUTC"_s,
         .slot = &HistoryFields::utc},
        {.combo = {.name = u"comboeditLoc"_s,
                   .hint = u"Loc."_s,
                   .ueberschrift = u"zuletzt eingegebene Locs"_s,
                   .maxWidth = 350,
                   .keyboard = K::URL,
                   .filterChars = locator},
         .host = u"LayoutLoc"_s,
         .historyFile = u"QLoc.txt"_s,
         .slot = &HistoryFields::loc},
        {.combo = {.name = u"comboeditDok"_s,
                   .hint = u"DOK"_s,
                   .ueberschrift = u"zuletzt eingegebene DOK"_s,
                   .maxWidth = 350,
                   .keyboard = K::URL},
         .host = u"LayoutDOK"_s,
         .historyFile = u"QDOK.txt"_s,
         .slot = &HistoryFields::dok},
        {.combo = {.name = u"comboeditRSTr"_s,
                   .hint = u"RSTr"_s,
                   .ueberschrift = u"zuletzt eingegebene RSTr"_s,
                   .maxWidth = 350,
                   .keyboard = K::NumbersAndPunctuation,
                   .filterChars = alnum + u" +-"_s},
         .host = u"LayoutRSTr"_s,
         .historyFile = u"QRSTr.txt"_s,
         .slot = &HistoryFields::rstr},
        {.combo = {.name = u"comboeditMeinCall"_s,
                   .hint = u"Operator"_s,
                   .ueberschrift = u"Operator ausw\u00e4hlen"_s,
                   .keyboard = K::URL,
                   .filterChars = alnum + u" -/"_s},
         .host = u"layoutMeinCall"_s,
         .historyFile = u"meincall.txt"_s,
         .slot = &HistoryFields::meinCall},
    };
    // The reference stays valid for the whole program, since the list is static.
    return felder;
}

// A linear scan over the nine entries that returns the first one whose objectName matches exactly,
// case included. The pointer points into the static list and never dangles.
const EntryField* entryField(QStringView name) {
    for (const EntryField& e : entryFields()) {
        if (e.combo.name == name) {
            return &e;
        }
    }
    // An unknown name gives nullptr, which callers must check.
    return nullptr;
}

} // namespace corvina
