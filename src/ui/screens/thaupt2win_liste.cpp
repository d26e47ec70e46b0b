// SPDX-License-Identifier: GPL-3.0-or-later
// The QSO list's actions in the content window: the change and the delete of
// a QSO. The list itself is QsoListeScreen; taking a row into the entry fields
// belongs to the entry's behaviour.

#include "thaupt2win.h"

#include "logbuch.h"
#include "qsoeingabescreen.h"
#include "qsoentrycontroller.h"
#include "qsolistenklassierung.h"
#include "qsolistescreen.h"
#include "tappcombobox.h"
#include "thauptwin.h"
#include "tosetups.h"
#include "vorhergearbeitetanzeige.h"

#include <QBoxLayout>
#include <QLayout>
#include <QLineEdit>

namespace corvina {

QsoListeScreen* Thaupt2win::liste() {
    if (liste_ != nullptr) {
        return liste_;
    }
    liste_ = new QsoListeScreen(*services_.messages, LayoutInhalt);
    nimmScreenAuf(liste_);
    if (logbuchAnzahl_) {
        liste_->lLogbuchUeberschrift->setText(LogbuchUeberschrift(*logbuchAnzahl_));
    }
    liste_->setDatenverzeichnis(services_.setups->GetDirs().DirDaten);
    QsoListeScreen::FilterQuellen quellen;
    quellen.baender = services_.baender;
    quellen.gruende = [this] { return aktuelleGruende(); };
    liste_->setFilterQuellen(std::move(quellen));
    // The list's band and mode-class filters pick what the awards count.
    if (services_.baender != nullptr && services_.modi != nullptr) {
        liste_->setKlassierung(AwardKlassierung(*services_.baender, *services_.modi));
    }
    connect(liste_, &QsoListeScreen::gefuellt, this,
            [this](qsizetype anzahl) { hauptwin_.setQsoAnzahl(QsoAnzahlText(anzahl)); });
    connect(liste_, &QsoListeScreen::ansichtGewuenscht, this, &Thaupt2win::ShowQSOAnsicht);
    // A deleted QSO leaves the summary and the result files as a saved one enters them.
    connect(liste_, &QsoListeScreen::geloescht, this, [this] {
        vorherGearbeitetNeu();
        AktualisiereStayhome(false);
    });
    return liste_;
}

void Thaupt2win::verbindeQsoListe() {
    // What is logged with the call being typed, beside the call field. Its
    // index is read once the entry screen is shown (ladeNachDemStart).
    if (QLayout* callZeile = eingabe_->eCall->parentWidget()->layout()) {
        vorher_ = new VorherGearbeitetAnzeige(
            eingabe_->eCall, eingabe_->findChild<TAppComboBox*>(QStringLiteral("comboeditFreq")),
            eingabe_->findChild<TAppComboBox*>(QStringLiteral("comboeditMode")),
            eingabe_->eCall->parentWidget());
        // The call field and the text share the row half and half.
        if (auto* zeile = qobject_cast<QBoxLayout*>(callZeile)) {
            zeile->setStretchFactor(eingabe_->eCall, 1);
            zeile->addWidget(vorher_, 1);
        } else {
            callZeile->addWidget(vorher_);
        }
    }
}

void Thaupt2win::ladeNachDemStart() {
    entry_->ladePrefixeImHintergrund();
    if (vorher_ != nullptr) {
        const QString verzeichnis = services_.setups->GetDirs().DirDaten;
        vorher_->setLogbuch([verzeichnis] { return Logbuch(verzeichnis).pfad(); },
                            services_.baender != nullptr && services_.modi != nullptr
                                ? AwardKlassierung(*services_.baender, *services_.modi)
                                : QsoKlassierung{});
    }
}

void Thaupt2win::StarteQSOAenderung() {
    StartQSOEingabe();
    hauptwin_.ToolBtns(QStringLiteral("Abbruch"),
                       schmal() ? QStringLiteral("Speichern [F12]") : QStringLiteral("QSO speichern [F12]"));
    entry_->starteAenderung();
    hauptwin_.setToolBtn2Enabled(!eingabe_->eCall->text().isEmpty());
}

void Thaupt2win::QSOLoeschenFragen() {
    liste_->QSOLoeschenFragen();
}

void Thaupt2win::LoescheQSO(int antwort) {
    liste()->LoescheQSO(antwort);
}

} // namespace corvina
