// SPDX-License-Identifier: GPL-3.0-or-later
#include "services.h"

#include "globalservices.h"

namespace corvina {

CorvinaServices::CorvinaServices() {
    GlobalServices& g = globals();
    g.strings = &strings;
    g.messages = &messages;
    g.dates = &dates;
    g.baender = &baender;
    g.fileBase = &fileBase;
    g.setups = &setups;
    g.screen = &screen;
    g.appCtrl = &appCtrl;
    g.winskal = &winskal;
    g.web = &web;
    g.modi = &modi;
    g.prot = &prot;
    g.logeingam = &logeingam;
    // What the web service has to say (a link no program could open, a mail
    // to send by hand) reaches the user as a note.
    web.setNoteHandler([this](const WebNote& note) {
        if (note.kind == WebNote::Kind::Weiter) {
            messages.zqWeiter(note.caption, note.heading, note.text);
        } else {
            messages.zqHinweis(note.caption, note.heading, note.text);
        }
    });
}

CorvinaServices::~CorvinaServices() {
    globals() = GlobalServices{};
}

ScreenServices screenServices(const GlobalServices& g) {
    ScreenServices s;
    s.messages = g.messages;
    s.setups = g.setups;
    s.appCtrl = g.appCtrl;
    s.dates = g.dates;
    s.baender = g.baender;
    s.modi = g.modi;
    s.web = g.web;
    return s;
}

} // namespace corvina
