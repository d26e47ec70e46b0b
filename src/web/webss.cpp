// SPDX-License-Identifier: GPL-3.0-or-later
#include "webss.h"

namespace corvina {

// A null platform is replaced by a default WebPlatform. platform_ and noteHandler_ are declared
// before the parts, so the references the parts receive point at members that are already built.
TWebSS::TWebSS(std::unique_ptr<WebPlatform> platform)
    : platform_(platform ? std::move(platform) : std::make_unique<WebPlatform>()),
      links_(*platform_, noteHandler_), downloads_(noteHandler_), mail_(*platform_, noteHandler_) {}

TWebSS::~TWebSS() = default;

void TWebSS::ssProt(const QString& s, bool erzwingen) {
    // Forwards to the base with the prefix attached, keeping the erzwingen flag unchanged.
    Tssobject::ssProt(QStringLiteral("webss ") + s, erzwingen);
}

} // namespace corvina
