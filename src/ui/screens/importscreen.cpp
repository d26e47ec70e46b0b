#include "importscreen.h"

#include "layoutrules.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvina {

ImportScreen::ImportScreen(QWidget* parent)
    : TScreen(QStringLiteral("LayoutQSOImport"), QStringLiteral("QSOs aus ADIF-Datei importieren"), parent) {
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
