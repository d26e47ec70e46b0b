// SPDX-License-Identifier: GPL-3.0-or-later
#include "webdownloads.h"

#include "safepath.h"
#include "textfile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#ifndef QT_NO_SSL
#include <QSslError>
#endif

namespace corvina {

namespace {

// Joins the reason of a background failure to its address and local file; its blanks at both ends
// keep the words apart.
const QString kLoadError = QStringLiteral(" Fehler beim Laden ");

// A 2xx answer, or any answer of a scheme without statuses (file:, data:).
bool isSuccessStatus(const QNetworkReply& reply) {
    // With no status attribute the reply counts as a success, so for such schemes only the
    // transfer error decides; with one, 204 passes while 301 (a redirect not followed) or 404
    // fails.
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        return true;
    }
    const int code = status.toInt();
    return code >= 200 && code < 300;
}

// Gives e.g. "HTTP-Status 404 Not Found"; without a reason phrase the text ends after the code,
// and without any status the code reads 0.
QString statusText(const QNetworkReply& reply) {
    return QStringLiteral("HTTP-Status %1 %2")
        .arg(reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt())
        .arg(reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
}

QNetworkRequest makeRequest(const QString& address, const DownloadLimits& limits) {
    QNetworkRequest request(QUrl(address, QUrl::TolerantMode));
    request.setTransferTimeout(WebDownloads::TransferTimeoutMs);
    // Never from https to http, and not round and round.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // A longer redirect chain ends the reply with an error instead of being followed.
    request.setMaximumRedirectsAllowed(limits.maxRedirects);
    return request;
}

// Shows the limit in MiB with one decimal: the default 268435456 bytes gives "256.0".
QString tooLarge(qint64 maxBytes) {
    return QStringLiteral("Download abgebrochen: größer als %1 MB")
        .arg(QString::number(static_cast<double>(maxBytes) / (1024.0 * 1024.0), 'f', 1));
}

// Whether the server already announced more than may be fetched.
bool announcesTooMuch(const QNetworkReply& reply, qint64 maxBytes) {
    // Only a Content-Length header is checked here; an answer without one is held to the limit by
    // counting its bytes as they arrive.
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() && length.toLongLong() > maxBytes;
}

// The reason of a failed transfer. A failed TLS handshake (an untrusted or
// expired certificate, a server without TLS) says so plainly: the download
// is refused, never taken over an unsafe connection.
QString transferError(const QNetworkReply& reply, const QStringList& tlsErrors) {
    // A handshake failure or any collected TLS error makes this a TLS message; the collected
    // errors are preferred as details since they name each certificate problem.
    const bool tls = reply.error() == QNetworkReply::SslHandshakeFailedError || !tlsErrors.isEmpty();
    if (!tls) {
        return reply.errorString();
    }
    const QString details = tlsErrors.isEmpty() ? reply.errorString() : tlsErrors.join(QStringLiteral("; "));
    return QStringLiteral("Keine sichere Verbindung (TLS) zu %1: %2").arg(reply.url().host(), details);
}

// Collects the TLS errors of a reply as they come; the reply fails on them
// by itself, since nothing ignores them.
void collectTlsErrors(QNetworkReply* reply, QObject* context, QStringList& into) {
#ifndef QT_NO_SSL
    // The list is captured by reference, so it must live as long as the connection; destroying
    // `context` ends the connection.
    QObject::connect(reply, &QNetworkReply::sslErrors, context, [&into](const QList<QSslError>& errors) {
        for (const QSslError& error : errors) {
            into.append(error.errorString());
        }
    });
#else
    Q_UNUSED(reply)
    Q_UNUSED(context)
    Q_UNUSED(into)
#endif
}

} // namespace

// State of one background download, owned by `downloads_` under its id. `file` writes to a
// temporary that replaces the target only on commit, `reply` turns null once the reply is
// destroyed, `received` counts bytes against the limit, and `transferDone` stops both the finished
// and the destroyed path from ending the same download twice.
struct WebDownloads::Download {
    QString beschreibung;
    QString targetDir;
    bool mitZip = false;
    bool mitHinweis = false;
    Callback onOk;
    DownloadResult result;
    QSaveFile file;
    QPointer<QNetworkReply> reply;
    QString writeError;
    QStringList tlsErrors;
    qint64 received = 0;
    bool transferDone = false;
};

WebDownloads::WebDownloads(const WebNoteHandler& notes) : notes_(notes) {
    // One thread: archives are unpacked one after another, never two at once.
    unpackPool_.setMaxThreadCount(1);
}

WebDownloads::~WebDownloads() {
    // Stop transfers first so none of them calls back into a half-gone
    // service; their unfinished files are dropped whole.
    for (auto& [id, download] : downloads_) {
        if (download->reply) {
            // Disconnected before the abort, since an aborted reply emits finished, which would
            // otherwise run transferFinished and the callbacks during destruction.
            download->reply->disconnect(&context_);
            download->reply->abort();
            download->reply->deleteLater();
        }
    }
    // A running unpack holds `this`; waiting keeps it from outliving the service.
    unpackPool_.waitForDone();
}

// --- blocking download -------------------------------------------------------

DownloadResult WebDownloads::LadeDateiSynchron(const QString& FileOnNet, const QString& LocalFilename) {
    DownloadResult result;
    result.url = FileOnNet;
    result.localFile = LocalFilename;
    QNetworkReply* reply = manager_.get(makeRequest(FileOnNet, limits_));
    QStringList tlsErrors;
    bool tooMuch = false;
    // A local receiver: every connection below ends when this function returns, even though the
    // reply lives on until deleteLater.
    QObject guard;
    collectTlsErrors(reply, &guard, tlsErrors);
    // Runs on the headers and on each chunk. Nothing is read until the end, so bytesAvailable is
    // the whole body buffered so far: with a 256 MiB limit a Content-Length of 300 MiB aborts at
    // the headers, a chunked answer once its buffer passes 256 MiB. `tooMuch` makes it abort only
    // once.
    const auto checkSize = [&] {
        if (!tooMuch && (announcesTooMuch(*reply, limits_.maxDownloadBytes) ||
                         reply->bytesAvailable() > limits_.maxDownloadBytes)) {
            tooMuch = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &guard, checkSize);
    QObject::connect(reply, &QIODevice::readyRead, &guard, checkSize);
    // A reply that has already finished emitted its signal before the connection, so the loop
    // would never be quit.
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    QObject::disconnect(reply, nullptr, &guard, nullptr);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (tooMuch) {
        result.error = tooLarge(limits_.maxDownloadBytes);
    } else if (reply->error() != QNetworkReply::NoError && !status.isValid()) {
        result.error = transferError(*reply, tlsErrors);
    } else if (!status.isValid() || status.toInt() != 200) {
        // HTTP/2 answers carry no reason phrase, so the status code alone decides.
        result.error = statusText(*reply);
    } else {
        const QByteArray body = reply->readAll();
        // A failed write leaves the old file whole.
        result.ok = TextFile::writeBytes(LocalFilename, body, &result.error);
        result.size = result.ok ? body.size() : 0;
    }
    reply->deleteLater();
    return result;
}

// --- background download -----------------------------------------------------

bool WebDownloads::LadeDateiAsynchron(const QString& Beschreibung, const QString& Dateiname,
                                      const QString& VonURL, const QString& ZuPfad, bool MitZIP,
                                      bool MitHinweis, Callback OnOK, QString* error) {
    // The name may come from an address; only its bare file name is used here,
    // so the download cannot land outside the folder it was given.
    const QString bareName = SafePath::bareFileName(Dateiname);
    const QString localFile = QDir(ZuPfad).filePath(bareName);
    const bool addressAlone = VonURL.contains(QLatin1String("htm?")) ||
                              VonURL.contains(QLatin1String("html?")) ||
                              VonURL.contains(QLatin1String("php?"));

    auto download = std::make_unique<Download>();
    download->beschreibung = Beschreibung;
    // The full `Dateiname`, not the bare name, is appended, so any path in it still reaches the
    // server.
    download->result.url = addressAlone ? VonURL : VonURL + Dateiname;
    download->result.localFile = localFile;
    download->targetDir = ZuPfad;
    download->mitZip = MitZIP;
    download->mitHinweis = MitHinweis;
    download->onOk = std::move(OnOK);
    // Returning false drops the fresh Download, so no callback and no note ever come for it.
    const auto refuse = [&](const QString& reason) {
        if (error != nullptr) {
            *error = reason + QStringLiteral(" Fehler beim Erstellen ") + localFile;
        }
        return false;
    };
    if (bareName.isEmpty()) {
        return refuse(QStringLiteral("Kein gültiger Dateiname \"%1\"").arg(Dateiname));
    }
    download->file.setFileName(localFile);
    // Opening creates only the temporary; an existing file of that name stays until commit.
    if (!download->file.open(QIODevice::WriteOnly)) {
        return refuse(download->file.errorString());
    }

    QNetworkReply* reply = manager_.get(makeRequest(download->result.url, limits_));
    download->reply = reply;
    collectTlsErrors(reply, &context_, download->tlsErrors);
    // Ids only grow and are never reused, so a late signal of an ended download finds nothing in
    // the map and does nothing.
    const quint64 id = nextDownloadId_++;
    downloads_.emplace(id, std::move(download));
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &context_, [this, id] {
        const auto found = downloads_.find(id);
        if (found != downloads_.end() && found->second->reply &&
            announcesTooMuch(*found->second->reply, limits_.maxDownloadBytes)) {
            // Set before the abort, so the limit is reported instead of the cancel error and
            // writeReceived stops reading.
            found->second->writeError = tooLarge(limits_.maxDownloadBytes);
            found->second->reply->abort();
        }
    });
    QObject::connect(reply, &QIODevice::readyRead, &context_, [this, id] { writeReceived(id); });
    QObject::connect(reply, &QNetworkReply::finished, &context_, [this, id] { transferFinished(id); });
    QObject::connect(reply, &QObject::destroyed, &context_, [this, id] { replyDestroyed(id); });
    return true;
}

// Runs on each readyRead and once more when the transfer ends. The limit is checked before
// writing, so the chunk that crosses it is never written: with a limit of 100, 90 received and a
// chunk of 20, the total 110 aborts.
void WebDownloads::writeReceived(quint64 id) {
    const auto found = downloads_.find(id);
    if (found == downloads_.end() || !found->second->reply) {
        return;
    }
    Download& download = *found->second;
    if (!download.writeError.isEmpty()) {
        return; // the transfer was given up; an aborted reply has nothing to read
    }
    const QByteArray data = download.reply->readAll();
    if (data.isEmpty()) {
        return;
    }
    download.received += data.size();
    if (download.received > limits_.maxDownloadBytes) {
        download.writeError = tooLarge(limits_.maxDownloadBytes);
        download.reply->abort();
        return;
    }
    if (download.file.write(data) != data.size()) {
        download.writeError = download.file.errorString();
        download.reply->abort(); // finishes the transfer; nothing may follow here
    }
}

void WebDownloads::transferFinished(quint64 id) {
    const auto found = downloads_.find(id);
    if (found == downloads_.end() || found->second->transferDone) {
        return;
    }
    Download& download = *found->second;
    download.transferDone = true;
    // Drains bytes that arrived together with the finished signal before the file is committed.
    writeReceived(id);
    QNetworkReply& reply = *download.reply;
    QString error;
    // The own error comes first, since an abort of ours would otherwise read as a cancelled
    // transfer.
    if (!download.writeError.isEmpty()) {
        error = download.writeError;
    } else if (reply.error() != QNetworkReply::NoError) {
        error = transferError(reply, download.tlsErrors);
    } else if (!isSuccessStatus(reply)) {
        error = statusText(reply);
    }
    // Cut loose first, so no further readyRead or destroyed signal of this reply reaches the
    // handlers.
    reply.disconnect(&context_);
    reply.deleteLater();
    download.reply.clear();

    DownloadResult result = download.result;
    const QString failure = kLoadError + result.url + QStringLiteral(" nach ") + result.localFile;
    if (!error.isEmpty()) {
        // Drops the temporary; the old file stays as it was.
        download.file.cancelWriting();
        result.error = error + failure;
        finish(id, result);
        return;
    }
    // Commit replaces the target with the finished temporary in one step.
    if (!download.file.commit()) {
        result.error = download.file.errorString() + failure;
        finish(id, result);
        return;
    }
    const QFileInfo written(result.localFile);
    if (!written.exists()) {
        result.error = QStringLiteral("File not exists ") + result.localFile;
        finish(id, result);
        return;
    }
    // Taken from the disk, so it is the size of the file as committed.
    result.size = written.size();
    if (!download.mitZip) {
        result.ok = true;
        finish(id, result);
        return;
    }
    // Unpacking may take a while; it runs on a worker and reports back here.
    unpackPool_.start([this, id, result, folder = download.targetDir,
                       unpackLimits = limits_.unpack]() mutable {
        // The address, folder and limits are copies, so the worker reads no member that the UI
        // thread may change meanwhile. The download stays in `downloads_` until the queued finish
        // runs, so activeDownloads and waitForDownloads still count it.
        const ZipArchive::UnpackResult unpacked = ZipArchive::unpack(result.localFile, folder, unpackLimits);
        result.ok = unpacked.ok;
        if (!unpacked.ok) {
            result.error = unpacked.error + QStringLiteral(" Fehler beim Entpacken von ") + result.localFile;
        }
        QMetaObject::invokeMethod(
            &context_, [this, id, result] { finish(id, result); }, Qt::QueuedConnection);
    });
}

// Ends a download whose reply was destroyed without a finished signal reaching transferFinished.
void WebDownloads::replyDestroyed(quint64 id) {
    // The network manager went away before the transfer ended.
    const auto found = downloads_.find(id);
    if (found == downloads_.end() || found->second->transferDone) {
        return;
    }
    Download& download = *found->second;
    download.transferDone = true;
    download.file.cancelWriting();
    DownloadResult result = download.result;
    result.error = QStringLiteral("Übertragung abgebrochen") + kLoadError + result.url +
                   QStringLiteral(" nach ") + result.localFile;
    finish(id, result);
}

void WebDownloads::finish(quint64 id, DownloadResult result) {
    const auto found = downloads_.find(id);
    if (found == downloads_.end()) {
        return;
    }
    // Taken out of the map before any callback runs, so a callback may start downloads or wait for
    // them, and a second finish for this id does nothing.
    const std::unique_ptr<Download> download = std::move(found->second);
    downloads_.erase(found);
    if (!result.ok) {
        // Also after a failed unpack, where the archive itself did arrive.
        result.size = 0;
    }
    if (download->onOk) {
        download->onOk(result);
    }
    if (download->mitHinweis && notes_) {
        notes_(WebNote{WebNote::Kind::Hinweis, QString(), QStringLiteral("Download"),
                       download->beschreibung +
                           (result.ok ? QStringLiteral(" geladen") : QStringLiteral(" nicht geladen"))});
    }
}

bool WebDownloads::waitForDownloads(int timeoutMs) {
    // A negative timeout never expires.
    const QDeadlineTimer deadline(timeoutMs);
    if (!downloads_.empty()) {
        QEventLoop loop;
        QTimer tick;
        // Checked only on each tick, so the wait ends up to about 5 ms after the last download
        // called back; the loop serves user input too.
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            if (downloads_.empty() || deadline.hasExpired()) {
                loop.quit();
            }
        });
        tick.start(5);
        loop.exec();
    }
    return downloads_.empty();
}

} // namespace corvina
