// SPDX-License-Identifier: GPL-3.0-or-later
#include "vorhergearbeitetanzeige.h"

#include "tappcombobox.h"
#include "tobaender.h"

#include <QLineEdit>

#include <memory>

namespace corvina {

VorherGearbeitetAnzeige::VorherGearbeitetAnzeige(QLineEdit* call, TAppComboBox* freq, TAppComboBox* mode,
                                                 QWidget* parent)
    : QLabel(parent), call_(call), freq_(freq), mode_(mode) {
    setObjectName(QStringLiteral("lVorherGearbeitet"));
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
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
    if (call.isEmpty() || !pfad_) {
        clear();
        hide();
        return;
    }
    if (!aktuell_) {
        // The first read is still running; it shows the call when done.
        clear();
        hide();
        return;
    }
    const qsizetype anzahl = index_.anzahlMit(call);
    if (anzahl == 0) {
        setText(QStringLiteral("neu"));
        show();
        return;
    }
    QStringList letzte;
    for (const VorherGearbeitet::Qso& qso : index_.mit(call, kLetzte)) {
        const QString eintrag = ToBaender::Code2BandName(qso.band, true) + u' ' + qso.mode + u' ' + qso.datum;
        letzte.append(eintrag.toHtmlEscaped());
    }
    QString text = QString::number(anzahl) + QStringLiteral("\u00d7: ") + letzte.join(QStringLiteral(", "));
    if (index_.doppelt(call, freq_ != nullptr ? freq_->getText() : QString(),
                       mode_ != nullptr ? mode_->getText() : QString())) {
        text = QStringLiteral("<b style=\"color:#b00020\">Doppelt</b> ") + text;
    }
    setText(text);
    show();
}

} // namespace corvina
