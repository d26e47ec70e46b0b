// SPDX-License-Identifier: GPL-3.0-or-later
// Starts like the program, or shows a minimal Qt window, and ends the process
// at the first paint of the field the user types the call into: the time a
// user waits until they can type, as a whole process.
//
//   corvina_start_probe corvina     the program, on the data directory of its settings
//                                   (or the current folder, as the program itself)
//   corvina_start_probe minimal     one window with one line edit, shown maximised

#include "corvinastart.h"
#include "qtuebersetzung.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Ends the process without tearing anything down: the teardown is not what
// the user waits for.
class EndeBeimErstenBild : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("eCall")) {
            std::fflush(stdout);
            std::_Exit(0);
        }
        return false;
    }
};

int minimal() {
    QWidget fenster;
    auto* layout = new QVBoxLayout(&fenster);
    auto* feld = new QLineEdit(&fenster);
    feld->setObjectName(QStringLiteral("eCall"));
    layout->addWidget(feld);
    fenster.showMaximized();
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    const bool istMinimal = argc > 1 && std::strcmp(argv[1], "minimal") == 0;
    if (argc < 2 || (!istMinimal && std::strcmp(argv[1], "corvina") != 0)) {
        std::fputs("usage: corvina_start_probe corvina|minimal\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    EndeBeimErstenBild ende;
    app.installEventFilter(&ende);
    if (istMinimal) {
        return minimal();
    }
    corvina::setzeProgrammangaben();
    corvina::ladeQtUebersetzung(app);
    return corvina::runCorvina();
}
