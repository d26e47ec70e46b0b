// SPDX-License-Identifier: GPL-3.0-or-later
#include "qsoansichtscreen.h"

#include <QVBoxLayout>

namespace corvina {

QsoAnsichtScreen::QsoAnsichtScreen(QWidget* parent)
    : TScreen(QStringLiteral("LayoutQSOAnsicht"), QStringLiteral("QSO-Ansicht"), parent) {
    btnZurueck()->setObjectName(QStringLiteral("btnQSOAnsichtZurueck"));
}

void QsoAnsichtScreen::nimmFormular(QWidget* formular) {
    formular->setParent(body());
    bodyLayout()->addWidget(formular, 1);
    formular->show();
}

} // namespace corvina
