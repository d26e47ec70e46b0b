// SPDX-License-Identifier: GPL-3.0-or-later
#include "importlogbuch.h"

#include "awardregeln.h"
#include "qsozeilenfelder.h"

#include <algorithm>

namespace corvina {

ImportLogbuch::ImportLogbuch(QStringList logbuch) : logbuch_(std::move(logbuch)) {
    sortTextStable(logbuch_);
    for (const QString& line : std::as_const(logbuch_)) {
        zeile(line);
    }
}

void ImportLogbuch::zeile(const QString& line) {
    const QsoZeilenFelder felder(line, SpalteDXCC);
    // Most lines repeat a text known already: looked up first, it costs no copy.
    const QStringView dxcc = felder[SpalteDXCC];
    if (dxccBekannt_.find(dxcc) == dxccBekannt_.end()) {
        dxccBekannt_.insert(dxcc.toString());
    }
    const QStringView call = felder[SpalteCall];
    if (AwardRegeln::IstStayhomeCall(call) &&
        stayhomeCallsBekannt_.find(call) == stayhomeCallsBekannt_.end()) {
        stayhomeCallsBekannt_.insert(call.toString());
    }
    digests_.push_back(foldedTextDigest(line, seed_));
    sortiert_ = false;
}

bool ImportLogbuch::neuesDxcc(const QString& dxcc) {
    return dxccBekannt_.insert(dxcc).second;
}

bool ImportLogbuch::neuerStayhomeCall(const QString& call) {
    return stayhomeCallsBekannt_.insert(call).second;
}

bool ImportLogbuch::imLogbuch(const QString& line) {
    if (!sortiert_) {
        std::sort(digests_.begin(), digests_.end());
        digests_.erase(std::unique(digests_.begin(), digests_.end()), digests_.end());
        digests_.shrink_to_fit();
        sortiert_ = true;
    }
    return std::binary_search(digests_.cbegin(), digests_.cend(), foldedTextDigest(line, seed_));
}

bool ImportLogbuch::fuegeHinzu(QString line) {
    return !imLogbuch(line) && neu_.insert(std::move(line)).second;
}

qsizetype ImportLogbuch::hinzugefuegt() const {
    return static_cast<qsizetype>(neu_.size());
}

QStringList ImportLogbuch::neueZeilen() const {
    return QStringList(neu_.cbegin(), neu_.cend());
}

QStringList ImportLogbuch::logbuch() const {
    QStringList lines;
    lines.reserve(logbuch_.size() + hinzugefuegt());
    // No added line equals a logbook line, so the merge order is unique.
    std::merge(logbuch_.cbegin(), logbuch_.cend(), neu_.cbegin(), neu_.cend(), std::back_inserter(lines),
               KleinerOhneGross{});
    return lines;
}

} // namespace corvina
