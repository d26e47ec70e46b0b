// SPDX-License-Identifier: GPL-3.0-or-later
#include "qsoansichtscreen.h"

#include <QLabel>
#include <QVBoxLayout>

namespace corvina {

QsoAnsichtScreen::QsoAnsichtScreen(QWidget* parent)
    : TScreen(QStringLiteral("LayoutQSOAnsicht"), QStringLiteral("QSO-Ansicht"), parent) {
    btnZurueck()->setObjectName(QStringLiteral("btnQSOAnsichtZurueck"));
    lGruende = new QLabel(body());
    lGruende->setObjectName(QStringLiteral("lGruende"));
    lGruende->setWordWrap(true);
    lGruende->setContentsMargins(12, 8, 12, 8);
    lGruende->setStyleSheet(QStringLiteral("background: #f2f8f3; color: #026e32;"));
    bodyLayout()->addWidget(lGruende);
}

void QsoAnsichtScreen::nimmFormular(QWidget* formular) {
    formular->setParent(body());
    bodyLayout()->addWidget(formular, 1);
    formular->show();
}

void QsoAnsichtScreen::zeigeGruende(const std::optional<QsoGruende>& gruende) {
    lGruende->setVisible(gruende.has_value());
    if (!gruende) {
        lGruende->clear();
        return;
    }
    lGruende->setText(QStringLiteral("Stay @ Home: ") + QsoGrundText(gruende->stayhome) +
                      QStringLiteral("\nStay @ Safe: ") + QsoGrundText(gruende->staysafe));
}

} // namespace corvina
