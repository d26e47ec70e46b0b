// SPDX-License-Identifier: GPL-3.0-or-later
#include "globalservices.h"

namespace corvina {

GlobalServices& globals() {
    static GlobalServices services;
    return services;
}

} // namespace corvina
