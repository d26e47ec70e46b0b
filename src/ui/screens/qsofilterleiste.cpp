// SPDX-License-Identifier: GPL-3.0-or-later
#include "qsofilterleiste.h"

#include "awardregeln.h"
#include "logbuch.h"
#include "tobaender.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <vector>

namespace corvina {

namespace {

// Controls a finger must hit are at least this high.
constexpr int kMinHoehe = 40;

enum Zeitraum { kAlleTage, kStayhome, kStaysafe };

// Each box keeps the touch height and, whatever its longest item, may shrink to about six
// characters, so the three boxes can share one row.
QComboBox* auswahl(const QString& name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setMinimumHeight(kMinHoehe);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(6);
    return box;
}

} // namespace

QsoFilterLeiste::QsoFilterLeiste(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("QsoFilterLeiste"));
    // The search text goes into the filter as it stands; every keystroke emits geaendert through
    // the connection below.
    eSuche = new QLineEdit(this);
    eSuche->setObjectName(QStringLiteral("eQsoSuche"));
    eSuche->setPlaceholderText(QStringLiteral("Suchen: Call, Name, QTH, Bemerkung (Strg+F)"));
    eSuche->setClearButtonEnabled(true);
    eSuche->setMinimumHeight(kMinHoehe);

    cbBand = auswahl(QStringLiteral("cbQsoBand"), this);
    // This first item carries no data, so filter() reads a null QChar as the band when it is
    // chosen.
    cbBand->addItem(QStringLiteral("Alle B\u00e4nder"));
    // Longest wave first, as a logbook user reads the bands.
    std::vector<int> baender;
    for (int i = ToBaender::MinIndex(); i <= ToBaender::MaxIndex(); ++i) {
        baender.push_back(i);
    }
    // Sorted by dWert from high to low; bands with the same dWert keep the order of their indexes.
    std::stable_sort(baender.begin(), baender.end(), [](int a, int b) {
        return ToBaender::Tabelle()[static_cast<std::size_t>(a)].dWert >
               ToBaender::Tabelle()[static_cast<std::size_t>(b)].dWert;
    });
    for (const int i : baender) {
        // The item shows the ADIF band name and carries the band code as a QChar, which filter()
        // passes on unchanged as QsoFilter::band.
        cbBand->addItem(ToBaender::Index2Bandname(i, eBandnameADIF), QChar(ToBaender::Index2BandCode(i)));
    }

    cbModusKlasse = auswahl(QStringLiteral("cbQsoModusKlasse"), this);
    cbModusKlasse->addItem(QStringLiteral("Alle Modes"));
    // The character in each item's data is what filter() puts into modusKlasse; "Alle Modes" has
    // none and gives a null QChar.
    cbModusKlasse->addItem(QStringLiteral("CW (a)"), QChar(u'a'));
    cbModusKlasse->addItem(QStringLiteral("SSB (b)"), QChar(u'b'));
    cbModusKlasse->addItem(QStringLiteral("FT4, FT8, RTTY (#)"), QChar(u'#'));

    cbZeitraum = auswahl(QStringLiteral("cbQsoZeitraum"), this);
    // The data are the Zeitraum values that filter() switches on.
    cbZeitraum->addItem(QStringLiteral("Alle Tage"), int(kAlleTage));
    cbZeitraum->addItem(QStringLiteral("Stay @ Home-Zeitraum"), int(kStayhome));
    cbZeitraum->addItem(QStringLiteral("Stay @ Safe-Zeitraum"), int(kStaysafe));

    lAnzahl = new QLabel(this);
    lAnzahl->setObjectName(QStringLiteral("lQsoAnzahl"));
    lAnzahl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* raster = new QGridLayout(this);
    raster->setContentsMargins(10, 4, 10, 4);
    raster->setSpacing(6);
    // Row 0 holds the search field across two columns and the count on the right; row 1 holds the
    // three boxes, in columns of equal stretch.
    raster->addWidget(eSuche, 0, 0, 1, 2);
    raster->addWidget(lAnzahl, 0, 2);
    raster->addWidget(cbBand, 1, 0);
    raster->addWidget(cbModusKlasse, 1, 1);
    raster->addWidget(cbZeitraum, 1, 2);
    for (int spalte = 0; spalte < 3; ++spalte) {
        raster->setColumnStretch(spalte, 1);
    }

    connect(eSuche, &QLineEdit::textChanged, this, &QsoFilterLeiste::geaendert);
    for (QComboBox* box : {cbBand, cbModusKlasse, cbZeitraum}) {
        // currentIndexChanged fires on a change made in code too, so setting a box also emits
        // geaendert.
        connect(box, &QComboBox::currentIndexChanged, this, &QsoFilterLeiste::geaendert);
    }
}

QsoFilter QsoFilterLeiste::filter() const {
    QsoFilter f;
    f.suchtext = eSuche->text();
    f.band = cbBand->currentData().value<QChar>();
    f.modusKlasse = cbModusKlasse->currentData().value<QChar>();
    switch (cbZeitraum->currentData().toInt()) {
    case kStayhome:
        f.vonTag = AwardRegeln::StayhomeVon();
        f.bisTag = AwardRegeln::StayhomeBis();
        break;
    case kStaysafe:
        f.vonTag = AwardRegeln::StaysafeVon();
        f.bisTag = AwardRegeln::StaysafeBis();
        break;
    // For kAlleTage, vonTag and bisTag keep the values QsoFilter starts with.
    default:
        break;
    }
    return f;
}

void QsoFilterLeiste::setAnzahl(qsizetype gezeigt, qsizetype alle) {
    lAnzahl->setText(QsoAnzahlVonText(gezeigt, alle));
}

void QsoFilterLeiste::fokussiereSuche() {
    // The whole old text is selected, so typing at once replaces the previous search.
    eSuche->setFocus(Qt::ShortcutFocusReason);
    eSuche->selectAll();
}

} // namespace corvina
