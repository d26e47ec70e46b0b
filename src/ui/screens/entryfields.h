// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tappcombobox.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace corvina {

// The nine history fields of the entry and own-data screens.
struct HistoryFields {
    TAppComboBox* freq = nullptr;
    TAppComboBox* mode = nullptr;
    TAppComboBox* dxcc = nullptr;
    TAppComboBox* datum = nullptr;
    TAppComboBox* utc = nullptr;
    TAppComboBox* loc = nullptr;
    TAppComboBox* dok = nullptr;
    TAppComboBox* rstr = nullptr;
    TAppComboBox* meinCall = nullptr; // on the own-data screen

    // Every field, in the order they are built.
    QList<TAppComboBox*> all() const { return {freq, mode, dxcc, datum, utc, loc, dok, rstr, meinCall}; }
};

// One history field of the entry and own-data screens: how the widget is
// built, where it sits, which file keeps its values and which member of
// HistoryFields holds it.
struct EntryField {
    TAppComboEinstellung combo{};
    QString host{};        // the host area on its screen, e.g. "LayoutFreq"
    QString historyFile{}; // bare file name in the data directory; empty: none
    TAppComboBox* HistoryFields::*slot = nullptr;
};

// The nine history fields, in the order they are built.
const QList<EntryField>& entryFields();
// The field named `name` (its objectName), or nullptr.
const EntryField* entryField(QStringView name);

} // namespace corvina
