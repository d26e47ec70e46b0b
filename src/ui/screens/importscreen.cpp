// SPDX-License-Identifier: GPL-3.0-or-later
#include "importscreen.h"

#include "awarddateimeldung.h"
#include "layoutrules.h"
#include "tappctrl.h"
#include "tomessages.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace corvina {

// Holds back every input of the program while it lives: clicks, keys,
// wheel, touch and closing a window. The import rewrites the logbook on its
// worker thread; a QSO saved or a second import started meanwhile would be
// lost or mixed in.
class ImportScreen::EingabeSperre : public QObject {
public:
    EingabeSperre() { qApp->installEventFilter(this); }
    ~EingabeSperre() override { qApp->removeEventFilter(this); }
    EingabeSperre(const EingabeSperre&) = delete;
    EingabeSperre& operator=(const EingabeSperre&) = delete;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
        case QEvent::Close:
            // A close event left accepted would still close the window.
            event->ignore();
            return true;
        default:
            return false;
        }
    }
};

ImportScreen::ImportScreen(TAppCtrl& appCtrl, ToMessages& messages, QWidget* parent)
    : TScreen(QStringLiteral("LayoutQSOImport"), QStringLiteral("QSOs aus ADIF-Datei importieren"), parent),
      appCtrl_(appCtrl), messages_(messages), dateiAuswahl_(&ImportScreen::oeffneAdifDialog) {
    bild = new TBildZeile(this, QStringLiteral(":/icons/bild_import.svg"));

    auto* inhalt = new QWidget(body());
    auto* column = new QVBoxLayout(inhalt);
    column->setContentsMargins(30, 20, 30, 20);
    column->setSpacing(20);
    btnImport = new QPushButton(QStringLiteral("ADIF-Datei importieren"), inhalt);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    btnImport->setMinimumHeight(44);
    btnImport->setStyleSheet(QStringLiteral("QPushButton { background: #19a3ff; color: white; border: none; "
                                            "border-radius: 4px; padding: 6px 24px; }"
                                            "QPushButton:pressed { background: #0b6fb0; }"));
    lImportText =
        new QLabel(QStringLiteral("Es werden alle QSOs importiert, die f\u00fcr die Awards bedeutsam sind. "
                                  "Alle Awards werden ber\u00fccksichtigt, nicht nur der aktuell "
                                  "ausgew\u00e4hlte Award."),
                   inhalt);
    lImportText->setObjectName(QStringLiteral("lImportText"));
    lImportText->setWordWrap(true);
    column->addWidget(btnImport, 0, Qt::AlignHCenter);
    column->addWidget(lImportText);

    bild->spalte->addWidget(inhalt);
    bild->spalte->addStretch(1);

    connect(btnImport, &QPushButton::clicked, this, [this] { btnimportClick(); });
}

ImportScreen::~ImportScreen() {
    if (worker_ != nullptr) {
        // The worker reads the prefix table and writes into this object.
        worker_->wait();
        delete worker_;
    }
}

std::optional<QString> ImportScreen::oeffneAdifDialog(QWidget* parent) {
    const QString datei =
        QFileDialog::getOpenFileName(parent, QStringLiteral("ADIF-Datei importieren"), QDir::homePath(),
                                     QStringLiteral("ADIF-Dateien (*.adi *.adif)"));
    if (datei.isEmpty()) {
        return std::nullopt;
    }
    return datei;
}

void ImportScreen::btnimportClick() {
    if (laeuft()) {
        return;
    }
    const ImportUmgebung& u = umgebung_;
    if (!u.awardEingabe || u.stand == nullptr || u.prefixe == nullptr || u.baender == nullptr ||
        u.modi == nullptr) {
        return;
    }
    AdifImportEingabe eingabe;
    eingabe.award = u.awardEingabe();
    eingabe.datei = dateiAuswahl_ ? dateiAuswahl_(this) : std::nullopt;

    stand_ = *u.stand;
    ergebnis_ = {};
    sperre_ = std::make_unique<EingabeSperre>();
    appCtrl_.StartMitAniIndikator(this, {}, QStringLiteral("ADIF-Datei wird importiert ..."));
    worker_ = QThread::create([this, eingabe, prefixe = u.prefixe, baender = u.baender, modi = u.modi] {
        ergebnis_ = ImportiereAdif(eingabe, stand_, *prefixe, *baender, *modi);
    });
    worker_->setObjectName(QStringLiteral("ADIF-Import"));
    connect(worker_, &QThread::finished, this, &ImportScreen::beende, Qt::QueuedConnection);
    worker_->start();
}

void ImportScreen::beende() {
    if (worker_ == nullptr) {
        return;
    }
    worker_->wait();
    delete worker_;
    worker_ = nullptr;

    *umgebung_.stand = stand_;
    appCtrl_.LayoutDisableAniIndikator(this);
    sperre_.reset();

    if (umgebung_.fertig) {
        umgebung_.fertig(ergebnis_);
    }
    const AdifHinweis& h = ergebnis_.hinweis;
    // The QSOs are in the logbook whatever became of the result files: a
    // file not written is told first, as a warning, before the totals.
    const QStringList nichtGeschrieben = NichtGeschriebeneAwardDateien(
        ergebnis_.auswertung, ergebnis_.status == AdifImportErgebnis::Status::Importiert
                                  ? QStringView(u"QSOs importiert; ")
                                  : QStringView());
    if (!ergebnis_.erfolgreich()) {
        messages_.zqAchtung(h.ueberschrift, h.text);
    } else if (!nichtGeschrieben.isEmpty()) {
        messages_.zqAchtung(h.ueberschrift, nichtGeschrieben.join(QStringLiteral("\r\n")) +
                                                QStringLiteral("\r\n\r\n") + h.text);
    } else {
        messages_.zqHinweis(h.caption, h.ueberschrift, h.text);
    }
    Q_EMIT importBeendet(ergebnis_);
}

void ImportScreen::LayoutQSOImportResize() {
    const layout::PicturePlacement p = layout::exportImportPicture(height());
    bild->setzen(p.leftColumn, p.topRowHeight);
}

void ImportScreen::resizeEvent(QResizeEvent* event) {
    TScreen::resizeEvent(event);
    LayoutQSOImportResize();
}

} // namespace corvina
