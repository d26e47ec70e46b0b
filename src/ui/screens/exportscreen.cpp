#include "exportscreen.h"

#include "layoutrules.h"
#include "tappctrl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace corvina {

namespace {

QLabel* detailLabel(const QString& text, QWidget* parent, const QString& name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setProperty(kStyleProperty, QStringLiteral("detail"));
    label->setStyleSheet(QStringLiteral("color: #808080;"));
    return label;
}

} // namespace

ExportScreen::ExportScreen(QWidget* parent)
    : TScreen(QStringLiteral("LayoutQSOExport"), QStringLiteral("QSOs exportieren"), parent) {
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

    grid->addWidget(cbExportTextdatei, 0, 0, 2, 1, Qt::AlignVCenter);
    grid->addWidget(lTextdateiExport, 0, 1);
    grid->addWidget(Label11, 1, 1);
    grid->setRowMinimumHeight(2, 20);
    grid->addWidget(cbExportADIFDatei, 3, 0, 2, 1, Qt::AlignVCenter);
    grid->addWidget(Label9, 3, 1);
    grid->addWidget(Label6, 4, 1);
    grid->setColumnStretch(1, 1);

    switchExportTextdatei = new QCheckBox(optionen);
    switchExportTextdatei->setObjectName(QStringLiteral("switchExportTextdatei"));
    switchExportTextdatei->hide();
    switchExportADIFDatei = new QCheckBox(optionen);
    switchExportADIFDatei->setObjectName(QStringLiteral("switchExportADIFDatei"));
    switchExportADIFDatei->hide();

    bild->spalte->addWidget(optionen);
    bild->spalte->addStretch(1);
}

void ExportScreen::ExportAusfuehren() {
    // The export writes its files here; the navigation only asks for it.
}

void ExportScreen::LayoutQSOExportResize() {
    const layout::PicturePlacement p = layout::exportImportPicture(height());
    bild->setzen(p.leftColumn, p.topRowHeight);
}

void ExportScreen::resizeEvent(QResizeEvent* event) {
    TScreen::resizeEvent(event);
    LayoutQSOExportResize();
}

} // namespace corvina
