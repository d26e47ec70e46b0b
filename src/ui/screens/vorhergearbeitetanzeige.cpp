// SPDX-License-Identifier: GPL-3.0-or-later
#include "vorhergearbeitetanzeige.h"

#include "tappcombobox.h"
#include "tobaender.h"

#include <QLineEdit>

#include <algorithm>

#include <memory>

namespace corvina {

VorherGearbeitetAnzeige::VorherGearbeitetAnzeige(QLineEdit* call, TAppComboBox* freq, TAppComboBox* mode,
                                                 QWidget* parent)
    : QLabel(parent), call_(call), freq_(freq), mode_(mode) {
    setObjectName(QStringLiteral("lVorherGearbeitet"));
    setTextFormat(Qt::RichText);
    // It takes the room it is given and never pushes into the call field.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(0);
    hide();
    connect(call_, &QLineEdit::textChanged, this, &VorherGearbeitetAnzeige::aktualisiere);
    // Band and mode decide whether it is a duplicate.
    for (TAppComboBox* feld : {freq_, mode_}) {
        if (feld != nullptr && feld->Edit() != nullptr) {
            connect(feld->Edit(), &QLineEdit::textChanged, this, &VorherGearbeitetAnzeige::aktualisiere);
        }
    }
}

void VorherGearbeitetAnzeige::setLogbuch(std::function<QString()> pfad, QsoKlassierung klassierung) {
    pfad_ = std::move(pfad);
    klassierung_ = std::move(klassierung);
    index_ = VorherGearbeitet(klassierung_);
    aktuell_ = false;
    starteLesen();
}

void VorherGearbeitetAnzeige::starteLesen() {
    if (!pfad_) {
        return;
    }
    // The worker gets its own index and its own copy of the classification,
    // so it shares nothing with what the window reads meanwhile. A read that
    // a newer one follows is still taken: it is nearer the file than the old index.
    leser_.beantrage([this, klassierung = klassierung_, pfad = pfad_()] {
        auto gelesen = std::make_shared<VorherGearbeitet>(klassierung);
        gelesen->lese(pfad);
        return EinzelLaeufer::Abschluss([this, gelesen](bool) {
            index_ = std::move(*gelesen);
            aktuell_ = true;
            aktualisiere();
        });
    });
}

void VorherGearbeitetAnzeige::angehaengt(QStringView line) {
    if (leser_.beschaeftigt()) {
        // The read running may or may not see the line: read again after it.
        starteLesen();
    } else if (aktuell_) {
        index_.hinzufuegen(line);
    }
    aktualisiere();
}

void VorherGearbeitetAnzeige::logbuchGeaendert() {
    starteLesen();
    aktualisiere();
}

void VorherGearbeitetAnzeige::aktualisiere() {
    const QString call = call_->text().trimmed();
    // Until the first read is done nothing is shown; it shows the call when done.
    if (call.isEmpty() || !pfad_ || !aktuell_) {
        zeige(false, QString());
        hide();
        return;
    }
    const qsizetype anzahl = index_.anzahlMit(call);
    if (anzahl == 0) {
        zeige(false, QStringLiteral("neu"));
        show();
        return;
    }
    QStringList letzte;
    for (const VorherGearbeitet::Qso& qso : index_.mit(call, kLetzte)) {
        const QString eintrag = ToBaender::Code2BandName(qso.band, true) + u' ' + qso.mode + u' ' + qso.datum;
        letzte.append(eintrag);
    }
    const bool doppelt = index_.doppelt(call, freq_ != nullptr ? freq_->getText() : QString(),
                                        mode_ != nullptr ? mode_->getText() : QString());
    zeige(doppelt, QString::number(anzahl) + QStringLiteral("\u00d7: ") + letzte.join(QStringLiteral(", ")));
    show();
}

namespace {

const QString kDoppelt = QStringLiteral("Doppelt");

QString doppeltMarke() {
    return QStringLiteral("<b style=\"color:#b00020\">") + kDoppelt + QStringLiteral("</b> ");
}

} // namespace

void VorherGearbeitetAnzeige::zeige(bool doppelt, const QString& rest) {
    doppelt_ = doppelt;
    rest_ = rest;
    volltext_ = rest.isEmpty() ? QString() : (doppelt ? doppeltMarke() : QString()) + rest.toHtmlEscaped();
    setToolTip(doppelt ? kDoppelt + u' ' + rest : rest);
    kuerze();
}

void VorherGearbeitetAnzeige::kuerze() {
    if (rest_.isEmpty()) {
        clear();
        return;
    }
    QFont fett = font();
    fett.setBold(true);
    const int marke = doppelt_ ? QFontMetrics(fett).horizontalAdvance(kDoppelt + u' ') : 0;
    const int platz = std::max(0, contentsRect().width() - marke);
    const QString gekuerzt = fontMetrics().elidedText(rest_, Qt::ElideRight, platz);
    setText((doppelt_ ? doppeltMarke() : QString()) + gekuerzt.toHtmlEscaped());
}

void VorherGearbeitetAnzeige::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    kuerze();
}

} // namespace corvina
