// SPDX-License-Identifier: GPL-3.0-or-later
#include "qsolistemodell.h"

#include "tfilebasess.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <numeric>

namespace corvina {

namespace {

std::vector<quint32> ordnung(const QsoListe& zeilen, const QsoFilter& filter, int spalte, bool absteigend) {
    std::vector<quint32> sichtbar;
    if (filter.laesstAllesDurch()) {
        // Every row in file order, on the window's thread after each read:
        // no test per row.
        sichtbar.resize(static_cast<std::size_t>(zeilen.size()));
        std::iota(sichtbar.begin(), sichtbar.end(), quint32(0));
    } else {
        sichtbar = QsoFilterung(filter).zeilen(zeilen);
    }
    if (spalte != 0) {
        SortiereQsoZeilen(zeilen, sichtbar, spalte, absteigend);
    }
    return sichtbar;
}

// The rows of the file at `pfad` with the stamp of the file they were read
// from; no stamp when the file changed during the read.
QsoListe::Status leseMitStand(const QString& pfad, QsoListe& zeilen, std::optional<FileStamp>& stand,
                              QString* fehler) {
    const std::optional<FileStamp> vorher = fileStamp(pfad);
    const QsoListe::Status status = zeilen.lese(pfad, fehler);
    const std::optional<FileStamp> nachher = fileStamp(pfad);
    stand = vorher && vorher == nachher ? vorher : std::nullopt;
    return status;
}

} // namespace

// What the worker is asked to do: read the logbook (then order the rows
// read) or order the rows given, with a copy of everything it needs.
struct QsoListeModel::Auftrag {
    bool lesen = false;
    QString pfad;
    QsoKlassierung klassierung;
    std::shared_ptr<const QsoListe> zeilen;
    QsoFilter filter;
    int spalte = 0;
    bool absteigend = false;
    quint64 zeilenVersion = 0;
    quint64 ordnungVersion = 0;
};

struct QsoListeModel::Ergebnis {
    Auftrag auftrag;
    QsoListe::Status status = QsoListe::Status::Gelesen;
    QString fehler;
    std::shared_ptr<QsoListe> zeilen;
    std::optional<FileStamp> stand;
    std::vector<quint32> sichtbar;

    void arbeite() {
        const QsoListe* quelle = auftrag.zeilen.get();
        if (auftrag.lesen) {
            zeilen = std::make_shared<QsoListe>(auftrag.klassierung);
            status = leseMitStand(auftrag.pfad, *zeilen, stand, &fehler);
            if (status != QsoListe::Status::Gelesen) {
                return;
            }
            quelle = zeilen.get();
        }
        sichtbar = ordnung(*quelle, auftrag.filter, auftrag.spalte, auftrag.absteigend);
    }
};

QsoListeModel::QsoListeModel(QObject* parent)
    : QAbstractListModel(parent), zeilen_(std::make_shared<QsoListe>()) {}

QsoListe::Status QsoListeModel::fuelle(const QString& pfad, QString* fehler) {
    pfad_ = pfad;
    auto neu = std::make_shared<QsoListe>(klassierung_);
    std::optional<FileStamp> stand;
    const QsoListe::Status status = leseMitStand(pfad, *neu, stand, fehler);
    if (status != QsoListe::Status::Gelesen) {
        return status;
    }
    beginResetModel();
    zeilen_ = std::move(neu);
    stand_ = stand;
    ++zeilenVersion_;
    sichtbar_ = ordnung(*zeilen_, filter_, sortSpalte_, absteigend_);
    gezeigtZeilen_ = zeilenVersion_;
    gezeigtOrdnung_ = ordnungVersion_;
    endResetModel();
    return status;
}

QsoListeModel::Laden QsoListeModel::lade(const QString& pfad, QString* fehler) {
    if (pfad != pfad_) {
        stand_.reset();
    }
    pfad_ = pfad;
    if (!TFileBaseSS::fileexists(pfad)) {
        return Laden::KeinLogbuch;
    }
    if (liest()) {
        return Laden::Liest;
    }
    if (const std::optional<FileStamp> stempel = fileStamp(pfad); stempel && stempel == stand_) {
        return Laden::Aktuell;
    }
    if (QFileInfo(pfad).size() < hintergrundAbBytes_) {
        switch (fuelle(pfad, fehler)) {
        case QsoListe::Status::Gelesen:
            return Laden::Gelesen;
        case QsoListe::Status::KeinLogbuch:
            return Laden::KeinLogbuch;
        case QsoListe::Status::LesenFehlgeschlagen:
            return Laden::LesenFehlgeschlagen;
        }
    }
    lesenOffen_ = true;
    starte();
    return Laden::Liest;
}

void QsoListeModel::vergiss() {
    if (arbeiter_.laeuft()) {
        return;
    }
    beginResetModel();
    zeilen_ = std::make_shared<QsoListe>(klassierung_);
    stand_.reset();
    ++zeilenVersion_;
    sichtbar_.clear();
    gezeigtZeilen_ = zeilenVersion_;
    gezeigtOrdnung_ = ordnungVersion_;
    endResetModel();
}

QsoListe& QsoListeModel::eigeneZeilen() {
    // A worker ordering the rows reads them meanwhile: it keeps the old ones.
    if (zeilen_.use_count() > 1) {
        zeilen_ = std::make_shared<QsoListe>(*zeilen_);
    }
    return *zeilen_;
}

void QsoListeModel::veraltet() {
    stand_.reset();
    if (!zeilen_->isEmpty()) {
        lesenOffen_ = true;
        starte();
    }
}

void QsoListeModel::logbuchGeaendert() {
    veraltet();
}

void QsoListeModel::angehaengt(const LogbuchAnhang& anhang) {
    if (liest()) {
        // The read running may or may not hold the line: read again after it.
        lesenOffen_ = true;
        return;
    }
    if (!stand_ || *stand_ != anhang.vorher) {
        veraltet();
        return;
    }
    const bool genau = sichtbarGenau();
    if (!eigeneZeilen().anhaengen(anhang.zeile)) {
        veraltet();
        return;
    }
    stand_ = anhang.nachher;
    ++zeilenVersion_;
    // In file order the new row is the last one, shown when it passes the
    // filter; a sorted list is sorted again.
    if (genau && sortSpalte_ == 0) {
        const auto neu = static_cast<quint32>(zeilen_->size() - 1);
        if (QsoFilterung(filter_).passt(*zeilen_, neu)) {
            const int reihe = static_cast<int>(sichtbar_.size());
            beginInsertRows(QModelIndex(), reihe, reihe);
            sichtbar_.push_back(neu);
            endInsertRows();
        }
        gezeigtZeilen_ = zeilenVersion_;
    }
    ordne();
}

void QsoListeModel::umgeschrieben(const LogbuchNeuschrift& neuschrift) {
    if (liest()) {
        lesenOffen_ = true;
        return;
    }
    const std::optional<LogbuchNeuschrift::EineZeile>& eine = neuschrift.eineZeile;
    if (!eine || !stand_ || *stand_ != eine->vorher || eine->index < 0 || eine->index >= zeilen_->size() ||
        (!eine->entfernt && eine->index >= neuschrift.lines.size())) {
        veraltet();
        return;
    }
    const bool genau = sichtbarGenau();
    const auto zeile = static_cast<quint32>(eine->index);
    const auto gezeigt = std::find(sichtbar_.begin(), sichtbar_.end(), zeile);
    const int reihe = gezeigt == sichtbar_.end() ? -1 : static_cast<int>(gezeigt - sichtbar_.begin());
    if (eine->entfernt) {
        eigeneZeilen().entferne(eine->index);
        ++zeilenVersion_;
        // Its row goes; the rows of the lines after it keep their place in
        // the view and take the next lower line number. The view hears of it
        // as the rows from the deleted one on showing the next QSO each and
        // the last row gone: a row removed in the middle makes it walk every
        // row after it, a million in a large logbook, where changed rows it
        // only paints.
        const int letzte = static_cast<int>(sichtbar_.size()) - 1;
        if (reihe >= 0) {
            beginRemoveRows(QModelIndex(), letzte, letzte);
            sichtbar_.erase(sichtbar_.begin() + reihe);
        }
        for (quint32& z : sichtbar_) {
            z -= z > zeile ? 1 : 0;
        }
        if (reihe >= 0) {
            endRemoveRows();
            if (reihe < letzte) {
                Q_EMIT dataChanged(index(reihe), index(letzte - 1));
            }
        }
        if (genau) {
            gezeigtZeilen_ = zeilenVersion_;
        }
    } else {
        if (!eigeneZeilen().ersetze(eine->index, neuschrift.lines.at(eine->index))) {
            veraltet();
            return;
        }
        ++zeilenVersion_;
        if (reihe >= 0) {
            Q_EMIT dataChanged(index(reihe), index(reihe));
        }
        // In file order the row stays where it is, or goes or comes as the
        // filter now says; a sorted list is sorted again.
        if (genau && sortSpalte_ == 0) {
            const bool passt = QsoFilterung(filter_).passt(*zeilen_, zeile);
            if (reihe >= 0 && !passt) {
                beginRemoveRows(QModelIndex(), reihe, reihe);
                sichtbar_.erase(sichtbar_.begin() + reihe);
                endRemoveRows();
            } else if (reihe < 0 && passt) {
                const auto platz = std::lower_bound(sichtbar_.begin(), sichtbar_.end(), zeile);
                const int neueReihe = static_cast<int>(platz - sichtbar_.begin());
                beginInsertRows(QModelIndex(), neueReihe, neueReihe);
                sichtbar_.insert(platz, zeile);
                endInsertRows();
            }
            gezeigtZeilen_ = zeilenVersion_;
        }
    }
    stand_ = neuschrift.nachher;
    ordne();
}

void QsoListeModel::setFilter(QsoFilter filter) {
    // All rows shown before and after: the view keeps them. A reset would
    // make it lay out every row again, twice on each opening of the list.
    const bool bleibt = sichtbarGenau() && filter_.laesstAllesDurch() && filter.laesstAllesDurch();
    filter_ = std::move(filter);
    ++ordnungVersion_;
    if (bleibt) {
        gezeigtOrdnung_ = ordnungVersion_;
        return;
    }
    ordne();
}

void QsoListeModel::sortiereNach(int spalte, bool absteigend) {
    sortSpalte_ = spalte;
    absteigend_ = absteigend;
    ++ordnungVersion_;
    ordne();
}

bool QsoListeModel::ordnenIstSchnell() const {
    return zeilen_->size() < hintergrundAbZeilen_ || (sortSpalte_ == 0 && filter_.laesstAllesDurch());
}

void QsoListeModel::ordne() {
    if (sichtbarGenau()) {
        return;
    }
    if (!ordnenIstSchnell()) {
        ordnenOffen_ = true;
        starte();
        return;
    }
    beginResetModel();
    sichtbar_ = ordnung(*zeilen_, filter_, sortSpalte_, absteigend_);
    gezeigtZeilen_ = zeilenVersion_;
    gezeigtOrdnung_ = ordnungVersion_;
    endResetModel();
}

void QsoListeModel::starte() {
    // What is asked meanwhile is gathered here, not queued in the runner: a
    // read and an ordering asked one after the other run as one job.
    if (arbeiter_.laeuft() || (!lesenOffen_ && !ordnenOffen_)) {
        return;
    }
    auto ergebnis = std::make_shared<Ergebnis>();
    Auftrag& a = ergebnis->auftrag;
    a.lesen = lesenOffen_;
    a.pfad = pfad_;
    // The worker gets its own copy of the classification and of the filter,
    // so it shares nothing the window changes meanwhile.
    a.klassierung = klassierung_;
    if (!a.lesen) {
        a.zeilen = zeilen_;
    }
    a.filter = filter_;
    a.spalte = sortSpalte_;
    a.absteigend = absteigend_;
    a.zeilenVersion = zeilenVersion_;
    a.ordnungVersion = ordnungVersion_;
    arbeitLiest_ = lesenOffen_;
    lesenOffen_ = false;
    ordnenOffen_ = false;
    // The model checks a result's versions itself: every result is handed in.
    arbeiter_.beantrage([this, ergebnis] {
        ergebnis->arbeite();
        return EinzelLaeufer::Abschluss([this, ergebnis](bool) { fertig(*ergebnis); });
    });
}

void QsoListeModel::fertig(Ergebnis& e) {
    const Auftrag& a = e.auftrag;
    if (a.lesen) {
        if (e.status == QsoListe::Status::Gelesen) {
            beginResetModel();
            zeilen_ = std::move(e.zeilen);
            stand_ = e.stand;
            ++zeilenVersion_;
            sichtbar_ = std::move(e.sichtbar);
            gezeigtZeilen_ = zeilenVersion_;
            gezeigtOrdnung_ = a.ordnungVersion;
            endResetModel();
        }
        ordne();
        starte();
        Q_EMIT gelesen(e.status, e.fehler);
        return;
    }
    // A result for rows that changed since is of no use; one for an older
    // filter still is, until the newer one is done.
    if (a.zeilenVersion == zeilenVersion_ &&
        (a.ordnungVersion > gezeigtOrdnung_ || gezeigtZeilen_ != zeilenVersion_)) {
        beginResetModel();
        sichtbar_ = std::move(e.sichtbar);
        gezeigtZeilen_ = a.zeilenVersion;
        gezeigtOrdnung_ = a.ordnungVersion;
        endResetModel();
        ordne();
        starte();
        Q_EMIT geordnet();
        return;
    }
    ordne();
    starte();
}

qsizetype QsoListeModel::logbuchZeile(int reihe) const {
    return reihe >= 0 && reihe < rowCount() ? qsizetype(sichtbar_[static_cast<std::size_t>(reihe)]) : -1;
}

int QsoListeModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    return static_cast<int>(std::min<std::size_t>(sichtbar_.size(), std::numeric_limits<int>::max()));
}

QVariant QsoListeModel::data(const QModelIndex& index, int role) const {
    const qsizetype zeile = index.isValid() ? logbuchZeile(index.row()) : -1;
    if (zeile < 0) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Text1:
        return zeilen_->text(zeile, 1);
    case Text2:
    case Text3:
    case Text4:
    case Text5:
    case Text6:
        return zeilen_->text(zeile, role - Text1 + 1);
    case Tag:
        return zeile;
    default:
        return {};
    }
}

QHash<int, QByteArray> QsoListeModel::roleNames() const {
    QHash<int, QByteArray> namen = QAbstractListModel::roleNames();
    for (int i = 0; i < 6; ++i) {
        namen.insert(Text1 + i, QByteArrayLiteral("Text") + QByteArray::number(i + 1));
    }
    namen.insert(Tag, QByteArrayLiteral("Tag"));
    return namen;
}

} // namespace corvina
