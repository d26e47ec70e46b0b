// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "webnote.h"
#include "ziparchive.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <map>
#include <memory>

namespace corvina {

// How a download ended.
struct DownloadResult {
    bool ok = false;
    // The address fetched and the local file written.
    QString url;
    QString localFile;
    // Bytes of the local file after a download that arrived; 0 otherwise.
    qint64 size = 0;
    // Why it failed, readable; empty when `ok`.
    QString error;
};

// What a download may cost: a server or an archive is no reason to fill
// memory or disk, or to follow redirects without end.
struct DownloadLimits {
    qint64 maxDownloadBytes = qint64(256) * 1024 * 1024;
    int maxRedirects = 5;
    ZipArchive::UnpackLimits unpack;
};

// Fetches files over HTTP(S) into local files, blocking or in the
// background with optional ZIP unpacking. A local file is replaced only by a
// whole answer of a server that said yes; anything else leaves it as it was.
// Lives on the UI thread; only the unpacking runs on a worker thread.
class WebDownloads {
public:
    using Callback = std::function<void(const DownloadResult&)>;

    // A transfer that receives nothing for this long fails.
    static constexpr int TransferTimeoutMs = 30000;

    // `notes` is read at each call, so the owner may set its handler later.
    explicit WebDownloads(const WebNoteHandler& notes);
    ~WebDownloads();
    WebDownloads(const WebDownloads&) = delete;
    WebDownloads& operator=(const WebDownloads&) = delete;

    void setLimits(const DownloadLimits& limits) { limits_ = limits; }
    const DownloadLimits& limits() const { return limits_; }

    // Fetches `FileOnNet` and, when the server answers 200, replaces
    // `LocalFilename` atomically with the body. Blocks (serving events but no
    // input) until the answer is in.
    DownloadResult LadeDateiSynchron(const QString& FileOnNet, const QString& LocalFilename);

    // Starts a background download of `VonURL` + `Dateiname` (or `VonURL`
    // alone when it holds "htm?", "html?" or "php?") into the folder `ZuPfad`,
    // under the bare file name of `Dateiname`; with `MitZIP` the archive is
    // unpacked into the folder afterwards. Returns at once. True when the
    // download started: `OnOK` then arrives exactly once on the UI thread,
    // followed by the note "Download" when `MitHinweis`. False when the local
    // file cannot be created (the reason in `error`); then no callback comes.
    bool LadeDateiAsynchron(const QString& Beschreibung, const QString& Dateiname, const QString& VonURL,
                            const QString& ZuPfad, bool MitZIP, bool MitHinweis, Callback OnOK,
                            QString* error = nullptr);

    // Background downloads whose callback has not arrived yet.
    int activeDownloads() const { return static_cast<int>(downloads_.size()); }
    // Serves events until every background download has called back, or the
    // time is up; true when none is left.
    bool waitForDownloads(int timeoutMs);

private:
    struct Download;

    void writeReceived(quint64 id);
    void transferFinished(quint64 id);
    void replyDestroyed(quint64 id);
    void finish(quint64 id, DownloadResult result);

    const WebNoteHandler& notes_;
    DownloadLimits limits_;
    // Receiver of the network and worker signals: when the service goes, its
    // pending calls go with it.
    QObject context_;
    QNetworkAccessManager manager_;
    std::map<quint64, std::unique_ptr<Download>> downloads_;
    quint64 nextDownloadId_ = 1;
    QThreadPool unpackPool_;
};

} // namespace corvina
