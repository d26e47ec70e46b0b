#include "corvinastart.h"

#include "services.h"
#include "thaupt2win.h"
#include "thauptwin.h"

#include <QApplication>

namespace corvina {

void werteAwardAus(Thaupt2win& /*content*/, bool /*alle*/) {
    // The award evaluation shows its summary here.
}

std::unique_ptr<Thauptwin> erzeugeHauptfenster() {
    auto hauptwin = std::make_unique<Thauptwin>();
    hauptwin->setContentFactory([](Thauptwin& win) -> std::unique_ptr<ContentWindow> {
        return std::make_unique<Thaupt2win>(win, &werteAwardAus);
    });
    return hauptwin;
}

int runCorvina() {
    CorvinaServices services;
    int result = 0;
    {
        std::unique_ptr<Thauptwin> hauptwin = erzeugeHauptfenster();
        hauptwin->showMaximized();
        result = QApplication::exec();
    }
    return result;
}

} // namespace corvina
