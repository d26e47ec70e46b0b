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
}

CorvinaServices::~CorvinaServices() {
    globals() = GlobalServices{};
}

} // namespace corvina
