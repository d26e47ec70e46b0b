/*
 * Gives every caller the same GlobalServices, built on first call.
 */
#include "globalservices.h"

namespace corvina {

GlobalServices& globals() {
    static GlobalServices services;
    return services;
}

} // namespace corvina
