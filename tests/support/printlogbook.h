// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// toString for the result types and enums of the logbook, so that a failing
// QCOMPARE prints both values (see printing.h).

#include "printfoundation.h"

#include "gemerkteeingaben.h"
#include "logbuch.h"
#include "qsoliste.h"
#include "qsorecord.h"

#include <QStringList>

namespace corvina {

// Six names in declaration order: a value 5 prints as "Gesperrt (5)", and a value 6 prints as "6".
inline char* toString(LogbuchErgebnis::Status v) {
    return test::printedEnum(v, {"Gespeichert", "KeinLogbuch", "NichtGefunden", "LesenFehlgeschlagen",
                                 "SchreibenFehlgeschlagen", "Gesperrt"});
}
// This list and the one for QsoListe::Status hold the same three names, but each must keep to the
// order of its own enum.
inline char* toString(LogbuchZeilen::Status v) {
    return test::printedEnum(v, {"Gelesen", "KeinLogbuch", "LesenFehlgeschlagen"});
}
inline char* toString(QsoListe::Status v) {
    return test::printedEnum(v, {"Gelesen", "KeinLogbuch", "LesenFehlgeschlagen"});
}
// All fourteen fields print as name="value" in one line. A mismatch that lies only in, say, qsl
// shows which field differs, instead of only that the records differ.
inline char* toString(const QsoRecord& r) {
    return test::printed(QStringList{
        test::field("call", r.call), test::field("datum", r.datum), test::field("utc", r.utc),
        test::field("mode", r.mode), test::field("freq", r.freq), test::field("dxcc", r.dxcc),
        test::field("rstr", r.rstr), test::field("name", r.name), test::field("qth", r.qth),
        test::field("loc", r.loc), test::field("dok", r.dok), test::field("bemerkung", r.bemerkung),
        test::field("meinCall", r.meinCall), test::field("qsl", r.qsl)}
                             .join(u", "));
}
// Each text of the key is quoted, in order, as in QsoSchluessel{"a", "b"}. A key without texts
// prints as QsoSchluessel{}.
inline char* toString(const QsoSchluessel& k) {
    QStringList texte;
    for (const QString& t : k.texte) {
        texte.append(test::quoted(t));
    }
    return test::printed(u"QsoSchluessel{"_qs + texte.join(u", ") + u'}');
}
// The eight remembered inputs print in the same name="value" form, so an empty value shows as ""
// rather than vanishing.
inline char* toString(const GemerkteEingaben& g) {
    return test::printed(QStringList{
        test::field("slastFreq", g.slastFreq), test::field("slastMode", g.slastMode),
        test::field("slastdxcc", g.slastdxcc), test::field("slastRSTr", g.slastRSTr),
        test::field("slastdatum", g.slastdatum), test::field("slastutc", g.slastutc),
        test::field("slastMeinCall", g.slastMeinCall), test::field("slastMeinLoc", g.slastMeinLoc)}
                             .join(u", "));
}

} // namespace corvina
