// SPDX-License-Identifier: GPL-3.0-or-later
#include "qsoansichtscreen.h"

#include "qsocsv.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace corvina {

namespace {

// The captions of the fields as the entry screen names them.
constexpr std::array<QStringView, kQsoSpalten> kBeschriftung{
    u"Call:", u"Datum:", u"UTC:",     u"Mode:", u"Freq.(MHz):", u"DXCC:",          u"RSTr:",
    u"Name:", u"QTH:",   u"Locator:", u"DOK:",  u"Bemerkung:",  u"Operator-Call:", u"QSL:"};

} // namespace

// The fields and the reading notice start hidden, while lGruende is added visible but empty until
// zeigeGruende shows or hides it; all three sit below one another in the body, and nimmFormular
// later adds the borrowed form beneath them.
QsoAnsichtScreen::QsoAnsichtScreen(QWidget* parent)
    : TScreen(QStringLiteral("LayoutQSOAnsicht"), QStringLiteral("QSO-Ansicht"), parent) {
    btnZurueck()->setObjectName(QStringLiteral("btnQSOAnsichtZurueck"));
    felder_ = new QWidget(body());
    felder_->setObjectName(QStringLiteral("QsoAnsichtFelder"));
    // Two columns of seven fields: the view keeps room for the summary even
    // on a landscape touch screen.
    auto* reihen = new QHBoxLayout(felder_);
    reihen->setContentsMargins(10, 8, 10, 8);
    reihen->setSpacing(16);
    QFormLayout* form = nullptr;
    // Columns count from 1, and a new form opens at column 1 and at kQsoSpalten / 2 + 1; with the
    // fourteen captions that is at 1 and 8, two forms of seven rows side by side.
    for (int spalte = 1; spalte <= kQsoSpalten; ++spalte) {
        if (spalte == 1 || spalte == kQsoSpalten / 2 + 1) {
            form = new QFormLayout;
            form->setRowWrapPolicy(QFormLayout::WrapLongRows);
            reihen->addLayout(form, 1);
        }
        auto* label = new QLabel(felder_);
        // The name is "lAnsicht" plus QsoSpaltenName of the column, which is how wert() finds and
        // tests its labels.
        label->setObjectName(QStringLiteral("lAnsicht") + QsoSpaltenName(spalte));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        // werte_ is indexed from 0, so column spalte sits at spalte - 1, the same index
        // kBeschriftung uses.
        werte_[static_cast<std::size_t>(spalte - 1)] = label;
        form->addRow(kBeschriftung[static_cast<std::size_t>(spalte - 1)].toString(), label);
    }
    bodyLayout()->addWidget(felder_);
    felder_->hide();
    lLesen = new QLabel(QStringLiteral("QSO wird gelesen \u2026"), body());
    lLesen->setObjectName(QStringLiteral("lAnsichtLesen"));
    lLesen->setContentsMargins(10, 8, 10, 8);
    lLesen->setStyleSheet(QStringLiteral("color: #606060;"));
    lLesen->hide();
    bodyLayout()->addWidget(lLesen);
    lGruende = new QLabel(body());
    lGruende->setObjectName(QStringLiteral("lGruende"));
    lGruende->setWordWrap(true);
    lGruende->setContentsMargins(12, 8, 12, 8);
    lGruende->setStyleSheet(QStringLiteral("background: #f2f8f3; color: #026e32;"));
    bodyLayout()->addWidget(lGruende);
}

void QsoAnsichtScreen::nimmFormular(QWidget* formular) {
    // Reparenting to body() moves the form out of whatever widget held it; the stretch of 1 lets
    // it take the room left below the fields.
    formular->setParent(body());
    bodyLayout()->addWidget(formular, 1);
    formular->show();
}

// Without reasons the label is hidden and cleared; with them it has two lines, and a third only
// when both an own-award reason exists and eigenerAward is non-empty.
void QsoAnsichtScreen::zeigeGruende(const std::optional<QsoGruende>& gruende, const QString& eigenerAward) {
    lGruende->setVisible(gruende.has_value());
    if (!gruende) {
        lGruende->clear();
        return;
    }
    QString text = QStringLiteral("Stay @ Home: ") + QsoGrundText(gruende->stayhome) +
                   QStringLiteral("\nStay @ Safe: ") + QsoGrundText(gruende->staysafe);
    if (gruende->eigen && !eigenerAward.isEmpty()) {
        text += u'\n' + eigenerAward + QStringLiteral(": ") + QsoGrundText(*gruende->eigen);
    }
    lGruende->setText(text);
}

// Old values are cleared first, so the previous QSO does not show through when the fields appear
// again.
void QsoAnsichtScreen::zeigeLesen() {
    for (QLabel* wert : werte_) {
        wert->clear();
    }
    felder_->hide();
    lLesen->show();
}

// An empty qso clears every label and leaves the fields hidden; either way the reading notice goes
// away.
void QsoAnsichtScreen::zeigeQso(const std::optional<QsoRecord>& qso) {
    lLesen->hide();
    for (int spalte = 1; spalte <= kQsoSpalten; ++spalte) {
        werte_[static_cast<std::size_t>(spalte - 1)]->setText(qso ? qso->feld(spalte) : QString());
    }
    felder_->setVisible(qso.has_value());
}

QLabel* QsoAnsichtScreen::wert(int spalte) const {
    // Columns outside 1..kQsoSpalten, such as 0 or kQsoSpalten + 1, give nullptr instead of
    // reading past werte_.
    return spalte >= 1 && spalte <= kQsoSpalten ? werte_[static_cast<std::size_t>(spalte - 1)] : nullptr;
}

} // namespace corvina
