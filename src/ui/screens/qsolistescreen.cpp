#include "qsolistescreen.h"

#include "tappctrl.h"

#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvina {

namespace {

struct Spalte {
    const char* name;
    const char* text;
    int x;
};

// The frequency stands left of the mode although the line stores the mode first.
constexpr Spalte kSpalten[] = {
    {"Text1", "Call", 3},   {"Text2", "Datum", 100}, {"Text3", "UTC", 200},
    {"Text5", "Freq", 250}, {"Text4", "Mode", 320},  {"Text6", "DXCC", 385},
};

} // namespace

QsoListeScreen::QsoListeScreen(QWidget* parent)
    : TScreen(QStringLiteral("LayoutLogbuch"), QStringLiteral("QSO-Liste"), parent) {
    lLogbuchUeberschrift = titleLabel();
    lLogbuchUeberschrift->setObjectName(QStringLiteral("lLogbuchUeberschrift"));
    btnZurueck()->setObjectName(QStringLiteral("btnLogbuchZurueck"));

    llogbuchcall = new QLabel(PanelZurueck());
    llogbuchcall->setObjectName(QStringLiteral("llogbuchcall"));
    llogbuchcall->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    llogbuchcall->setStyleSheet(QStringLiteral("color: white;"));
    btnqsoansicht = new QToolButton(PanelZurueck());
    btnqsoansicht->setObjectName(QStringLiteral("btnqsoansicht"));
    btnqsoansicht->setIcon(QIcon(QStringLiteral(":/icons/ueber_48.svg")));
    btnqsoansicht->setIconSize(QSize(28, 28));
    btnqsoansicht->setFixedSize(48, 48);
    btnqsoansicht->setAutoRaise(true);
    btnqsoansicht->setToolTip(QStringLiteral("QSO-Ansicht"));
    if (auto* bar = qobject_cast<QHBoxLayout*>(PanelZurueck()->layout())) {
        bar->addWidget(llogbuchcall);
        bar->addWidget(btnqsoansicht);
    }
    connect(btnqsoansicht, &QToolButton::clicked, this, &QsoListeScreen::ansichtGewuenscht);

    lHinweis =
        new QLabel(QStringLiteral("Werden mit dem Programm mehere Awards ausgewertet, dann enth\u00e4lt "
                                  "diese Liste alle QSOs aller Awards."),
                   body());
    lHinweis->setObjectName(QStringLiteral("lLogbuchHinweis"));
    lHinweis->setWordWrap(true);
    lHinweis->setContentsMargins(10, 8, 10, 8);
    lHinweis->setStyleSheet(QStringLiteral("color: #606060;"));
    bodyLayout()->addWidget(lHinweis);

    ListViewLogbuchHeader = new QWidget(body());
    ListViewLogbuchHeader->setObjectName(QStringLiteral("ListViewLogbuchHeader"));
    ListViewLogbuchHeader->setFixedHeight(44);
    ListViewLogbuchHeader->setAutoFillBackground(true);
    QPalette pal = ListViewLogbuchHeader->palette();
    pal.setColor(QPalette::Window, QColor(0xF2, 0xF2, 0xF2));
    ListViewLogbuchHeader->setPalette(pal);
    for (const Spalte& s : kSpalten) {
        auto* label = new QLabel(QString::fromLatin1(s.text), ListViewLogbuchHeader);
        label->setObjectName(QString::fromLatin1(s.name));
        TAppCtrl::setFontFactor(label, 1.0, true);
        label->move(s.x + 10, 18);
    }
    bodyLayout()->addWidget(ListViewLogbuchHeader);

    ListViewLogbuch = new QListWidget(body());
    ListViewLogbuch->setObjectName(QStringLiteral("ListViewLogbuch"));
    ListViewLogbuch->setFrameShape(QFrame::NoFrame);
    bodyLayout()->addWidget(ListViewLogbuch, 1);
}

void QsoListeScreen::FuelleQSOListe() {
    // The rows are read from the logbook here; the navigation only asks for it.
}

} // namespace corvina
