// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace corvina {

class TFileBaseSS;

// The operating-system services behind links, downloads and the mail hand-off.
// Every method does the real thing; tests derive from it and record instead,
// so nothing is opened or started while the suite runs.
class WebPlatform {
public:
    WebPlatform() = default;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;
    virtual ~WebPlatform();

    // Opens an address, a mail link or a file with its default program; true
    // when the system accepted it.
    virtual bool openUrl(const QUrl& url);

    // Starts a program without a shell: every argument reaches the program as
    // one argument, whatever characters it holds. True when it was started.
    virtual bool startDetached(const QString& program, const QStringList& arguments);

    // Runs a program (again without a shell) and gives its standard output;
    // nullopt when it could not be started, did not finish in time or failed.
    virtual std::optional<QByteArray> runForOutput(const QString& program, const QStringList& arguments,
                                                   int timeoutMs);

    // Puts text on the system clipboard (needs a QGuiApplication).
    virtual void setClipboardText(const QString& text);

    // Whether the system reports a connection to the internet.
    virtual bool isOnline();
};

// Opens a link target (a web address, a "mailto:" link or a file name) with
// its default program through `platform`, read the way the file service reads
// it; false when the text is empty or the system refused it.
bool openWithDefaultProgram(WebPlatform& platform, const QString& target);

// Connection state from the interfaces alone, for systems without a network
// information backend: some interface is up and holds a global address.
bool anyInterfaceOnline();

// Makes the file service open files and links through the desktop (the core
// cannot reach Qt Gui itself). The program calls it once at start-up.
void installDesktopOpener(TFileBaseSS& fileService);

} // namespace corvina
