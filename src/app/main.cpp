// SPDX-License-Identifier: GPL-3.0-or-later
#include "corvinastart.h"
#include "qtuebersetzung.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // The toolkit comes first: several services and every window need it.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvina"));
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    QApplication::setApplicationVersion(QStringLiteral(CORVINA_VERSION_STRING));
    corvina::ladeQtUebersetzung(app);
    return corvina::runCorvina();
}
