// SPDX-License-Identifier: GPL-3.0-or-later
#include "exportscreen.h"

#include "layoutrules.h"
#include "platformsettings.h"
#include "tappctrl.h"
#include "tomessages.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace corvina {

namespace {

// Makes the grey second line under an option's caption. It is marked with the "detail" style
// property and also carries its own colour.
QLabel* detailLabel(const QString& text, QWidget* parent, const QString& name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setProperty(kStyleProperty, QStringLiteral("detail"));
    label->setStyleSheet(QStringLiteral("color: #808080;"));
    return label;
}

// Checking one box unchecks the other; unchecking leaves both unchecked.
void schliessenEinanderAus(QCheckBox* a, QCheckBox* b) {
    // The receiver is the connection's context, so the connection ends when that box is destroyed.
    // Unchecking b emits toggled(false), which the other lambda ignores, so the two connections
    // never bounce back and forth.
    QObject::connect(a, &QCheckBox::toggled, b, [b](bool an) {
        if (an) {
            b->setChecked(false);
        }
    });
    QObject::connect(b, &QCheckBox::toggled, a, [a](bool an) {
        if (an) {
            a->setChecked(false);
        }
    });
}

} // namespace

// The desktop folder comes from PlatformSettings unless setDesktopQuelle replaces it.
ExportScreen::ExportScreen(ToMessages& messages, QWidget* parent)
    : TScreen(QStringLiteral("LayoutQSOExport"), QStringLiteral("QSOs exportieren"), parent),
      messages_(messages), desktopQuelle_(&PlatformSettings::desktopFolder) {
    titleLabel()->setObjectName(QStringLiteral("lQSOExportUeberschrift"));
    btnZurueck()->setObjectName(QStringLiteral("btnQSOExportZurueck"));
    bild = new TBildZeile(this, QStringLiteral(":/icons/bild_export.svg"));

    auto* optionen = new QWidget(body());
    auto* grid = new QGridLayout(optionen);
    grid->setContentsMargins(30, 20, 30, 20);
    grid->setHorizontalSpacing(15);
    grid->setVerticalSpacing(4);

    cbExportTextdatei = new QCheckBox(optionen);
    cbExportTextdatei->setObjectName(QStringLiteral("cbExportTextdatei"));
    lTextdateiExport = new QLabel(QStringLiteral("Text-Datei versenden"), optionen);
    lTextdateiExport->setObjectName(QStringLiteral("lTextdateiExport"));
    TAppCtrl::setFontFactor(lTextdateiExport, 1.2);
    Label11 = detailLabel(QStringLiteral("zum Veranstalter"), optionen, QStringLiteral("Label11"));

    cbExportADIFDatei = new QCheckBox(optionen);
    cbExportADIFDatei->setObjectName(QStringLiteral("cbExportADIFDatei"));
    Label9 = new QLabel(QStringLiteral("ADIF-Datei erstellen"), optionen);
    Label9->setObjectName(QStringLiteral("Label9"));
    TAppCtrl::setFontFactor(Label9, 1.2);
    Label6 = detailLabel(QStringLiteral("f\u00fcr Logprogramm"), optionen, QStringLiteral("Label6"));

    // Each checkbox spans two rows, caption and detail line, and is centred between them. Empty
    // row 2, at least 20 pixels tall, separates the two options. Column 1 takes all extra width.
    grid->addWidget(cbExportTextdatei, 0, 0, 2, 1, Qt::AlignVCenter);
    grid->addWidget(lTextdateiExport, 0, 1);
    grid->addWidget(Label11, 1, 1);
    grid->setRowMinimumHeight(2, 20);
    grid->addWidget(cbExportADIFDatei, 3, 0, 2, 1, Qt::AlignVCenter);
    grid->addWidget(Label9, 3, 1);
    grid->addWidget(Label6, 4, 1);
    grid->setColumnStretch(1, 1);

    // The hidden pair gets its own mutual exclusion below. Nothing here links it to the visible
    // boxes.
    switchExportTextdatei = new QCheckBox(optionen);
    switchExportTextdatei->setObjectName(QStringLiteral("switchExportTextdatei"));
    switchExportTextdatei->hide();
    switchExportADIFDatei = new QCheckBox(optionen);
    switchExportADIFDatei->setObjectName(QStringLiteral("switchExportADIFDatei"));
    switchExportADIFDatei->hide();
    // Boxes large enough for a finger.
    for (QCheckBox* box : {cbExportTextdatei, cbExportADIFDatei}) {
        box->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 24px; height: 24px; }"));
        box->setMinimumSize(layout::kFingerSize, layout::kFingerSize);
    }
    // Both boxes may still be unchecked, since only checking one clears the other.
    schliessenEinanderAus(cbExportTextdatei, cbExportADIFDatei);
    schliessenEinanderAus(switchExportTextdatei, switchExportADIFDatei);

    bild->spalte->addWidget(optionen);
    bild->spalte->addStretch(1);
}

// Tries three choices in turn. First the desktop folder, when it is non-empty and a directory.
// Otherwise the home folder, when it is a directory, with desktop=false. Otherwise the desktop
// path again with desktop=true, which may be empty when no desktop source is set. Example: the
// source returns "" and the home folder exists, giving {home, false}.
ExportScreen::Zielordner ExportScreen::zielordner() const {
    const QString desktop = desktopQuelle_ ? desktopQuelle_() : QString();
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir()) {
        return {desktop, true};
    }
    const QString home = QDir::homePath();
    if (QFileInfo(home).isDir()) {
        return {home, false};
    }
    // Neither exists: the export refuses and names the desktop folder.
    return {desktop, true};
}

ExportErgebnis ExportScreen::ExportAusfuehren() {
    // Without an input source, a default ExportEingabe is used. The target folder is always set
    // here, whatever the source gave.
    ExportEingabe eingabe = eingabeQuelle_ ? eingabeQuelle_() : ExportEingabe{};
    const Zielordner ziel = zielordner();
    eingabe.zielordner = ziel.pfad;
    // Only a checked text-file box selects the award file. With both boxes unchecked, the ADIF
    // export runs.
    const ExportArt art = cbExportTextdatei->isChecked() ? ExportArt::Awarddatei : ExportArt::AdifDatei;
    // The qualified name calls the free function in corvina, not this member, so there is no
    // recursion.
    const ExportErgebnis ergebnis = corvina::ExportAusfuehren(art, eingabe);
    const AdifHinweis h = ExportMeldung(ergebnis, ziel);
    // Written, file not found and no QSO are shown as a note. The three failures are shown as a
    // warning. There is no default, so a status added later would show no message here.
    switch (ergebnis.status) {
    case ExportErgebnis::Status::Geschrieben:
    case ExportErgebnis::Status::DateiNichtGefunden:
    case ExportErgebnis::Status::KeinQso:
        messages_.zqHinweis(h.caption, h.ueberschrift, h.text);
        break;
    case ExportErgebnis::Status::ZielordnerFehlt:
    case ExportErgebnis::Status::LesenFehlgeschlagen:
    case ExportErgebnis::Status::SchreibenFehlgeschlagen:
        messages_.zqAchtung(h.ueberschrift, h.text);
        break;
    }
    return ergebnis;
}

// Only a written export whose target is not the desktop gets its text changed. The exact phrase is
// replaced with the native path of the folder. A note without that phrase stays unchanged.
AdifHinweis ExportScreen::ExportMeldung(const ExportErgebnis& ergebnis, const Zielordner& ziel) {
    AdifHinweis h = ergebnis.hinweis;
    if (ergebnis.geschrieben() && !ziel.desktop) {
        // The file is not where the usual note says it is.
        h.text.replace(QStringLiteral("auf dem Desktop abgelegt"),
                       QStringLiteral("im Ordner ") + QDir::toNativeSeparators(ziel.pfad) +
                           QStringLiteral(" abgelegt (ein Desktop-Ordner wurde nicht gefunden)"));
    }
    return h;
}

void ExportScreen::LayoutQSOExportResize() {
    // The export and import screens share this placement rule.
    const layout::PicturePlacement p = layout::exportImportPicture(height());
    bild->setzen(p.leftColumn, p.topRowHeight);
}

void ExportScreen::resizeEvent(QResizeEvent* event) {
    TScreen::resizeEvent(event);
    LayoutQSOExportResize();
}

} // namespace corvina
