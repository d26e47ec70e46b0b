// SPDX-License-Identifier: GPL-3.0-or-later
#include "webplatform.h"

#include "tfilebasess.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QProcess>

namespace corvina {

WebPlatform::~WebPlatform() = default;

bool WebPlatform::openUrl(const QUrl& url) {
    // An invalid address is refused before the desktop is asked.
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool WebPlatform::startDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

std::optional<QByteArray> WebPlatform::runForOutput(const QString& program, const QStringList& arguments,
                                                    int timeoutMs) {
    QProcess process;
    // Standard error is kept apart, so only standard output is returned.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(timeoutMs)) {
        return std::nullopt;
    }
    // After a timeout the process is killed and given a second to end, so it does not keep running
    // behind the caller.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return std::nullopt;
    }
    // A crash or a nonzero exit code gives nullopt, whatever it printed.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

void WebPlatform::setClipboardText(const QString& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(text);
    }
}

bool WebPlatform::isOnline() {
    // There is no instance until a backend is loaded; loading it once here serves later calls.
    QNetworkInformation* info = QNetworkInformation::instance();
    if (info == nullptr) {
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
        info = QNetworkInformation::instance();
    }
    // An unknown reachability, or no backend at all, falls back to the interfaces.
    if (info != nullptr && info->reachability() != QNetworkInformation::Reachability::Unknown) {
        return info->reachability() == QNetworkInformation::Reachability::Online;
    }
    return anyInterfaceOnline();
}

bool openWithDefaultProgram(WebPlatform& platform, const QString& target) {
    if (target.trimmed().isEmpty()) {
        return false;
    }
    const QUrl url = TFileBaseSS::urlForTarget(target);
    return url.isValid() && platform.openUrl(url);
}

bool anyInterfaceOnline() {
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        const auto flags = interface.flags();
        // Interfaces that are down, not running or loopback cannot reach the internet and are
        // skipped.
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack)) {
            continue;
        }
        const auto entries = interface.addressEntries();
        for (const QNetworkAddressEntry& entry : entries) {
            if (entry.ip().isGlobal()) {
                return true;
            }
        }
    }
    return false;
}

void installDesktopOpener(TFileBaseSS& fileService) {
    fileService.setOpener([](const QString& target) {
        // A fresh platform for each call, so the opener holds no state and needs no owner.
        WebPlatform desktop;
        return openWithDefaultProgram(desktop, target);
    });
}

} // namespace corvina
