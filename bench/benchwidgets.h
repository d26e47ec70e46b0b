// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main() of the benchmarks that build windows: on the offscreen platform
// unless another one is asked for.

#include "benchmain.h"

#include <QApplication>

namespace corvina::bench {

inline int mainMitWidgets(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    return laufe(argc, argv);
}

} // namespace corvina::bench
