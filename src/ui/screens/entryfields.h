#pragma once

#include "tappcombobox.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace corvina {

// One history field of the entry and own-data screens: how the widget is
// built, where it sits and which file keeps its values.
struct EntryField {
    TAppComboEinstellung combo{};
    QString host{};        // the host area on its screen, e.g. "LayoutFreq"
    QString historyFile{}; // bare file name in the data directory; empty: none
};

// The nine history fields, in the order they are built.
const QList<EntryField>& entryFields();
// The field named `name` (its objectName), or nullptr.
const EntryField* entryField(QStringView name);

} // namespace corvina
