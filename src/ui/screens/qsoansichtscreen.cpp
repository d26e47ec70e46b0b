// SPDX-License-Identifier: GPL-3.0-or-later
#include "qsoansichtscreen.h"

#include "qsocsv.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace corvina {

namespace {

// The captions of the fields as the entry screen names them.
constexpr std::array<QStringView, kQsoSpalten> kBeschriftung{
    u"Call:", u"Datum:", u"UTC:",     u"Mode:", u"Freq.(MHz):", u"DXCC:",          u"RSTr:",
    u"Name:", u"QTH:",   u"Locator:", u"DOK:",  u"Bemerkung:",  u"Operator-Call:", u"QSL:"};

} // namespace

QsoAnsichtScreen::QsoAnsichtScreen(QWidget* parent)
    : TScreen(QStringLiteral("LayoutQSOAnsicht"), QStringLiteral("QSO-Ansicht"), parent) {
    btnZurueck()->setObjectName(QStringLiteral("btnQSOAnsichtZurueck"));
    felder_ = new QWidget(body());
    felder_->setObjectName(QStringLiteral("QsoAnsichtFelder"));
    auto* form = new QFormLayout(felder_);
    form->setContentsMargins(10, 8, 10, 8);
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    for (int spalte = 1; spalte <= kQsoSpalten; ++spalte) {
        auto* label = new QLabel(felder_);
        label->setObjectName(QStringLiteral("lAnsicht") + QsoSpaltenName(spalte));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        werte_[static_cast<std::size_t>(spalte - 1)] = label;
        form->addRow(kBeschriftung[static_cast<std::size_t>(spalte - 1)].toString(), label);
    }
    bodyLayout()->addWidget(felder_);
    felder_->hide();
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

void QsoAnsichtScreen::zeigeQso(const std::optional<QsoRecord>& qso) {
    for (int spalte = 1; spalte <= kQsoSpalten; ++spalte) {
        werte_[static_cast<std::size_t>(spalte - 1)]->setText(qso ? qso->feld(spalte) : QString());
    }
    felder_->setVisible(qso.has_value());
}

QLabel* QsoAnsichtScreen::wert(int spalte) const {
    return spalte >= 1 && spalte <= kQsoSpalten ? werte_[static_cast<std::size_t>(spalte - 1)] : nullptr;
}

} // namespace corvina
