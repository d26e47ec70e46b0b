// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

namespace corvina::test {

// Root passes by every file permission, and CI runs the tests as root: a
// check that a permission is honoured runs as the user "nobody" there.

// Becomes the unprivileged user; false when that fails. Only async-signal-safe
// calls, so a child between fork and exec may use it.
bool becomeUnprivileged();

// Runs `check` (QtTest checks inside) with the permissions of an ordinary
// user. As an ordinary user it simply runs. As root it runs in a child
// process that first gives `folder` and all it holds to the unprivileged
// user (its owner may then change its permissions) and becomes that user; a
// failed check in the child fails the test. Skips the test when the
// unprivileged user cannot reach `folder`.
void runUnprivileged(const QString& folder, const std::function<void()>& check);

} // namespace corvina::test
