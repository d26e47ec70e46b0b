#include "webss.h"

#include "mailhandoff.h"
#include "safepath.h"
#include "textfile.h"
#include "tfilebasess.h"
#include "tostrings.h"
#include "ziparchive.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#ifndef QT_NO_SSL
#include <QSslError>
#endif
#include <QSaveFile>
#include <QSettings>
#include <QTimer>

namespace corvina {

namespace {

const QString kLoadError = QStringLiteral(" Fehler beim Laden ");

// Moves a file, replacing what is at `to`; across file systems by a copy.
// The old file at `to` stays whole when neither works.
bool moveReplacing(const QString& from, const QString& to) {
    if (TFileBaseSS::moveReplacing(from, to)) {
        return true;
    }
    if (!TFileBaseSS::CopyFile(from, to)) {
        return false;
    }
    QFile::remove(from);
    return true;
}

// A 2xx answer, or any answer of a scheme without statuses (file:, data:).
bool isSuccessStatus(const QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        return true;
    }
    const int code = status.toInt();
    return code >= 200 && code < 300;
}

QString statusText(const QNetworkReply& reply) {
    return QStringLiteral("HTTP-Status %1 %2")
        .arg(reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt())
        .arg(reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
}

QNetworkRequest makeRequest(const QUrl& url, const TWebSS::Limits& limits) {
    QNetworkRequest request(url);
    request.setTransferTimeout(TWebSS::TransferTimeoutMs);
    // Never from https to http, and not round and round.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(limits.maxRedirects);
    return request;
}

QString tooLarge(qint64 maxBytes) {
    return QStringLiteral("Download abgebrochen: größer als %1 MB")
        .arg(QString::number(static_cast<double>(maxBytes) / (1024.0 * 1024.0), 'f', 1));
}

// Whether the server already announced more than may be fetched.
bool announcesTooMuch(const QNetworkReply& reply, qint64 maxBytes) {
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() && length.toLongLong() > maxBytes;
}

// The reason of a failed transfer. A failed TLS handshake (an untrusted or
// expired certificate, a server without TLS) says so plainly: the download
// is refused, never taken over an unsafe connection.
QString transferError(const QNetworkReply& reply, const QStringList& tlsErrors) {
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

struct TWebSS::Download {
    QString beschreibung;
    QString url;
    QString localFile;
    QString targetDir;
    bool mitZip = false;
    bool mitHinweis = false;
    DownloadCallback onOk;
    QSaveFile file;
    QPointer<QNetworkReply> reply;
    QString writeError;
    QStringList tlsErrors;
    qint64 received = 0;
    bool transferDone = false;
};

TWebSS::TWebSS(std::unique_ptr<WebPlatform> platform)
    : platform_(platform ? std::move(platform) : std::make_unique<WebPlatform>()) {
    unpackPool_.setMaxThreadCount(1);
}

TWebSS::~TWebSS() {
    // Stop transfers first so none of them calls back into a half-gone
    // service; their unfinished files are dropped whole.
    for (auto& [id, download] : downloads_) {
        if (download->reply) {
            download->reply->disconnect(&context_);
            download->reply->abort();
            download->reply->deleteLater();
        }
    }
    unpackPool_.waitForDone();
}

void TWebSS::ssProt(const QString& s, bool erzwingen) {
    Tssobject::ssProt(QStringLiteral("webss ") + s, erzwingen);
}

void TWebSS::note(WebNote::Kind kind, const QString& caption, const QString& heading, const QString& text) {
    if (noteHandler_) {
        noteHandler_(WebNote{kind, caption, heading, text});
    }
}

// --- links -------------------------------------------------------------------

void TWebSS::Go2Internet(const QString& s) {
    QString target = ToStrings::EntferneStrichNull(s);
    if (target.contains(QLatin1Char('@')) &&
        !target.contains(QLatin1String("http://"), Qt::CaseInsensitive) &&
        !target.contains(QLatin1String("https://"), Qt::CaseInsensitive) &&
        !target.toUpper().contains(QLatin1String("MAILTO"))) {
        target.prepend(QLatin1String("mailto:"));
    }
    // Opening a link never bothers the user with an error.
    openWithDefaultProgram(*platform_, target);
}

int TWebSS::Go2InternetWin(const QString& ACommandLine, int AWidth, int AHeight) {
    Q_UNUSED(AWidth)
    Q_UNUSED(AHeight)
    openWithDefaultProgram(*platform_, ACommandLine);
    return 0;
}

// --- encodings ---------------------------------------------------------------

QString TWebSS::htmlstr(const QString& s) {
    QString result;
    result.reserve(s.size() * 3);
    const auto codes = QStringView(s).toUcs4();
    for (const char32_t code : codes) {
        const bool kept = (code >= U'0' && code <= U'9') || (code >= U'A' && code <= U'Z') ||
                          (code >= U'a' && code <= U'z') || code == U'&' || code == U'-' || code == U'?' ||
                          code == U'_' || code == U'~';
        if (kept) {
            result.append(QChar(static_cast<char16_t>(code)));
        } else {
            result.append(QLatin1Char('%'));
            result.append(
                QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(2, QLatin1Char('0')));
        }
    }
    return result;
}

QString TWebSS::urlstr(const QString& s) {
    return QString::fromLatin1(QUrl::toPercentEncoding(s));
}

bool TWebSS::IsOnline() {
    return platform_->isOnline();
}

bool TWebSS::VarIsLeer(const QVariant& V) {
    Q_UNUSED(V)
    return false;
}

// --- blocking download -------------------------------------------------------

bool TWebSS::LadeDateiSynchron(std::unique_ptr<QNetworkAccessManager>& httpclient, const QString& FileOnNet,
                               const QString& LocalFilename) {
    if (!httpclient) {
        httpclient = std::make_unique<QNetworkAccessManager>();
    }
    QNetworkReply* reply = httpclient->get(makeRequest(QUrl(FileOnNet, QUrl::TolerantMode), limits_));
    QStringList tlsErrors;
    bool tooMuch = false;
    QObject guard;
    collectTlsErrors(reply, &guard, tlsErrors);
    const auto checkSize = [&] {
        if (!tooMuch && (announcesTooMuch(*reply, limits_.maxDownloadBytes) ||
                         reply->bytesAvailable() > limits_.maxDownloadBytes)) {
            tooMuch = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &guard, checkSize);
    QObject::connect(reply, &QIODevice::readyRead, &guard, checkSize);
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    QObject::disconnect(reply, nullptr, &guard, nullptr);
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (tooMuch || (reply->error() != QNetworkReply::NoError && !answered)) {
        ssProt(QStringLiteral("LadeDatei nein ") +
                   (tooMuch ? tooLarge(limits_.maxDownloadBytes) : transferError(*reply, tlsErrors)) +
                   QLatin1Char(' ') + LocalFilename,
               false);
        reply->deleteLater();
        return false;
    }
    const QByteArray body = reply->readAll();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    // HTTP/2 answers carry no reason phrase, so the status code alone decides.
    bool ok = reply->error() == QNetworkReply::NoError && status.isValid() && status.toInt() == 200;
    reply->deleteLater();
    // An error page never replaces the local file, and a failed write leaves
    // it whole.
    ok = ok && TextFile::writeBytes(LocalFilename, body);
    if (status.isValid()) {
        ssProt(QStringLiteral("LadeDatei ") + (ok ? QStringLiteral("ja") : QStringLiteral("nein")) +
                   QLatin1Char(' ') + QString::number(status.toInt()) + QLatin1Char(' ') + reason +
                   QLatin1Char(' ') + LocalFilename,
               false);
    }
    return ok;
}

// --- background download -----------------------------------------------------

QNetworkAccessManager& TWebSS::ownManager() {
    if (!manager_) {
        manager_ = std::make_unique<QNetworkAccessManager>();
    }
    return *manager_;
}

bool TWebSS::LadeDateiAsynchron(QNetworkAccessManager* HTTPClient, const QString& Beschreibung,
                                const QString& Dateiname, const QString& VonURL, const QString& ZuPfad,
                                bool MitZIP, bool MitHinweis, DownloadCallback OnOK) {
    // The name may come from an address; only its bare file name is used here,
    // so the download cannot land outside the folder it was given.
    const QString bareName = SafePath::bareFileName(Dateiname);
    const QString localFile = QDir(ZuPfad).filePath(bareName);
    const bool addressAlone = VonURL.contains(QLatin1String("htm?")) ||
                              VonURL.contains(QLatin1String("html?")) ||
                              VonURL.contains(QLatin1String("php?"));
    const QString address = addressAlone ? VonURL : VonURL + Dateiname;

    auto download = std::make_unique<Download>();
    download->beschreibung = Beschreibung;
    download->url = address;
    download->localFile = localFile;
    download->targetDir = ZuPfad;
    download->mitZip = MitZIP;
    download->mitHinweis = MitHinweis;
    download->onOk = std::move(OnOK);
    if (bareName.isEmpty()) {
        lasterrormessage = QStringLiteral("Kein gültiger Dateiname \"%1\"").arg(Dateiname) +
                           QStringLiteral(" Fehler beim Erstellen ") + localFile;
        return false;
    }
    download->file.setFileName(localFile);
    if (!download->file.open(QIODevice::WriteOnly)) {
        lasterrormessage =
            download->file.errorString() + QStringLiteral(" Fehler beim Erstellen ") + localFile;
        return false;
    }

    QNetworkAccessManager& client = HTTPClient != nullptr ? *HTTPClient : ownManager();
    QNetworkReply* reply = client.get(makeRequest(QUrl(address, QUrl::TolerantMode), limits_));
    download->reply = reply;
    collectTlsErrors(reply, &context_, download->tlsErrors);
    const quint64 id = nextDownloadId_++;
    downloads_.emplace(id, std::move(download));
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &context_, [this, id] {
        const auto found = downloads_.find(id);
        if (found != downloads_.end() && found->second->reply &&
            announcesTooMuch(*found->second->reply, limits_.maxDownloadBytes)) {
            found->second->writeError = tooLarge(limits_.maxDownloadBytes);
            found->second->reply->abort();
        }
    });
    QObject::connect(reply, &QIODevice::readyRead, &context_, [this, id] { writeReceived(id); });
    QObject::connect(reply, &QNetworkReply::finished, &context_, [this, id] { transferFinished(id); });
    QObject::connect(reply, &QObject::destroyed, &context_, [this, id] { replyDestroyed(id); });
    return true;
}

void TWebSS::writeReceived(quint64 id) {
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

void TWebSS::transferFinished(quint64 id) {
    const auto found = downloads_.find(id);
    if (found == downloads_.end() || found->second->transferDone) {
        return;
    }
    Download& download = *found->second;
    download.transferDone = true;
    writeReceived(id);
    QNetworkReply& reply = *download.reply;
    QString error;
    if (!download.writeError.isEmpty()) {
        error = download.writeError;
    } else if (reply.error() != QNetworkReply::NoError) {
        error = transferError(reply, download.tlsErrors);
    } else if (!isSuccessStatus(reply)) {
        error = statusText(reply);
    }
    reply.disconnect(&context_);
    reply.deleteLater();
    download.reply.clear();

    const QString failure = kLoadError + download.url + QStringLiteral(" nach ") + download.localFile;
    if (!error.isEmpty()) {
        download.file.cancelWriting();
        finishDownload(id, false, -2, error + failure);
        return;
    }
    if (!download.file.commit()) {
        finishDownload(id, false, -2, download.file.errorString() + failure);
        return;
    }
    const QFileInfo written(download.localFile);
    if (!written.exists()) {
        finishDownload(id, false, -2, QStringLiteral("File not exists ") + download.localFile);
        return;
    }
    const qint64 size = written.size();
    if (!download.mitZip) {
        finishDownload(id, true, size, {});
        return;
    }
    // Unpacking may take a while; it runs on a worker and reports back here.
    const QString archive = download.localFile;
    const QString folder = download.targetDir;
    unpackPool_.start([this, id, size, archive, folder, unpackLimits = limits_.unpack] {
        const ZipArchive::UnpackResult result = ZipArchive::unpack(archive, folder, unpackLimits);
        const QString unpackError =
            result.ok ? QString() : result.error + QStringLiteral(" Fehler beim Entpacken von ") + archive;
        QMetaObject::invokeMethod(
            &context_,
            [this, id, size, ok = result.ok, unpackError] { finishDownload(id, ok, size, unpackError); },
            Qt::QueuedConnection);
    });
}

void TWebSS::replyDestroyed(quint64 id) {
    // The caller's client went away before the transfer ended.
    const auto found = downloads_.find(id);
    if (found == downloads_.end() || found->second->transferDone) {
        return;
    }
    Download& download = *found->second;
    download.transferDone = true;
    download.file.cancelWriting();
    finishDownload(id, false, -2,
                   QStringLiteral("Übertragung abgebrochen") + kLoadError + download.url +
                       QStringLiteral(" nach ") + download.localFile);
}

void TWebSS::finishDownload(quint64 id, bool ok, qint64 size, const QString& error) {
    const auto found = downloads_.find(id);
    if (found == downloads_.end()) {
        return;
    }
    const std::unique_ptr<Download> download = std::move(found->second);
    downloads_.erase(found);
    lastMyFileSize = size;
    lasterrormessage =
        ok ? QStringLiteral("ok ") + download->url + QLatin1Char(' ') + download->localFile : error;
    if (download->onOk) {
        download->onOk(ok ? ModalResultOk : ModalResultCancel);
    }
    if (download->mitHinweis) {
        note(WebNote::Kind::Hinweis, QString(), QStringLiteral("Download"),
             download->beschreibung + (ok ? QStringLiteral(" geladen") : QStringLiteral(" nicht geladen")));
    }
}

bool TWebSS::waitForDownloads(int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    if (!downloads_.empty()) {
        QEventLoop loop;
        QTimer tick;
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

// --- cache of earlier reads --------------------------------------------------

bool TWebSS::ReadFile(const QString& fileURL, const QString& FileName, bool nutzeCache, const QString& caches,
                      bool mittimeout, QObject* lFortschritt, QObject* Fortschritt, int asize,
                      bool Neulesenerzwingen) {
    Q_UNUSED(lFortschritt)
    Q_UNUSED(Fortschritt)
    Q_UNUSED(asize)
    const QString address = fileURL.toLower();
    const QString line = QStringLiteral("readfile:") + fileURL + QStringLiteral("-------->zu ") + FileName +
                         QLatin1Char('(') + (mittimeout ? QStringLiteral("1") : QStringLiteral("0")) +
                         QLatin1Char(')');
    ssProt(line, false);

    auto remember = [this, &address, &FileName] {
        lastineturl = address;
        lastinetfile = FileName;
    };
    // A cached copy is only reported as read when it really reached FileName.
    const QString cached = nutzeCache ? CacheVorReadFile(fileURL, FileName) : caches;
    if (!cached.isEmpty() && TFileBaseSS::CopyFile(cached, FileName)) {
        remember();
        ssProt(line + QStringLiteral("-------->cacheexit:"), false);
        return true;
    }
    // Reuses `lastFile` of the same address: it is FileName already, or is
    // moved there.
    auto reuse = [&](const QString& lastUrl, QString& lastFile, const QString& sameExit,
                     const QString& movedExit) {
        if (address != lastUrl || Neulesenerzwingen || lastFile.isEmpty() || !QFileInfo::exists(lastFile)) {
            return false;
        }
        if (FileName.compare(lastFile, Qt::CaseInsensitive) == 0) {
            ssProt(line + sameExit, false);
            return true;
        }
        if (!moveReplacing(lastFile, FileName)) {
            return false;
        }
        lastFile = FileName;
        ssProt(line + movedExit, false);
        return true;
    };
    if (reuse(lastineturl, lastinetfile, QStringLiteral("-------->cacheexit2:"),
              QStringLiteral("-------->cacheexit3:"))) {
        return true;
    }
    if (address.contains(QLatin1String("qrz"))) {
        const bool reused = reuse(lastineturlqrz, lastinetfileqrz, QStringLiteral("-------->cacheexit4:"),
                                  QStringLiteral("-------->cacheexit5:"));
        lastineturlqrz = address;
        lastinetfileqrz = FileName;
        if (reused) {
            return true;
        }
    }
    ssProt(line + QStringLiteral("-------->not ok: "), false);
    lastineturl.clear();
    lastinetfile.clear();
    ssMeldunganAlle(459, 0, 0, QString());
    return false;
}

int TWebSS::UrlDownloadFile(const QString& URL, const QString& Dateiname) {
    const QString line = QStringLiteral("UDF:") + URL + QStringLiteral("-------->") + Dateiname;
    ssProt(line, false);
    ssProt(line + QStringLiteral(" (0)"), false);
    return 0;
}

void TWebSS::CacheNachReadFile(const QString& fileURL, const QString& FileName) {
    Q_UNUSED(fileURL)
    Q_UNUSED(FileName)
}

QString TWebSS::CacheVorReadFile(const QString& fileURL, const QString& FileName) {
    Q_UNUSED(fileURL)
    Q_UNUSED(FileName)
    return {};
}

// --- mail --------------------------------------------------------------------

QString TWebSS::GetDefaultMailApplication() {
    ssProt(QStringLiteral("GetDefaultMail in"), false);
    QString result;
#ifdef Q_OS_WIN
    // "Default" reads the unnamed value of a registry key.
    const QString clientsKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Clients\\Mail");
    const QString program =
        QSettings(clientsKey, QSettings::NativeFormat).value(QStringLiteral("Default")).toString();
    ssProt(QStringLiteral("GetDefaultMail 1 ") + program, false);
    if (!program.isEmpty()) {
        result =
            QSettings(clientsKey + QLatin1Char('\\') + program + QStringLiteral("\\shell\\open\\command"),
                      QSettings::NativeFormat)
                .value(QStringLiteral("Default"))
                .toString();
        ssProt(QStringLiteral("GetDefaultMail 2 ") + result, false);
    }
    ssProt(QStringLiteral("GetDefaultMail 3 ") + result, false);
    if (result.isEmpty() || result.toLower().contains(QLatin1String("t-online"))) {
        result = QSettings(QStringLiteral("HKEY_CLASSES_ROOT\\mailto\\shell\\open\\command"),
                           QSettings::NativeFormat)
                     .value(QStringLiteral("Default"))
                     .toString();
    }
#else
    // The desktop's handler for mailto links; its desktop file holds the
    // command that opens it.
    const std::optional<QByteArray> output = platform_->runForOutput(
        QStringLiteral("xdg-mime"),
        {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto")},
        5000);
    const QString desktopId = output ? MailHandoff::parseMailtoHandler(*output) : QString();
    ssProt(QStringLiteral("GetDefaultMail 1 ") + desktopId, false);
    if (!desktopId.isEmpty()) {
        const QString entryPath = MailHandoff::findDesktopEntry(desktopId);
        QFile entry(entryPath);
        if (!entryPath.isEmpty() && entry.open(QIODevice::ReadOnly)) {
            result = MailHandoff::desktopEntryExec(entry.read(1024 * 1024));
        }
        ssProt(QStringLiteral("GetDefaultMail 2 ") + result, false);
        if (result.isEmpty()) {
            result = desktopId;
        }
    }
    ssProt(QStringLiteral("GetDefaultMail 3 ") + result, false);
#endif
    ssProt(QStringLiteral("GetDefaultMail 4 ") + result, false);
    return result;
}

bool TWebSS::SendMail(const QString& Subject, const QString& Mailtext, const QString& FromName,
                      const QString& FromAdress, const QString& ToName, const QString& ToAdress,
                      const QString& AttachedFileName, const QString& DisplayFileName,
                      const QString& AttachedFileName2, const QString& DisplayFileName2, bool ShowDialog) {
    Q_UNUSED(FromName)
    Q_UNUSED(FromAdress)
    Q_UNUSED(ToName)
    Q_UNUSED(DisplayFileName)
    Q_UNUSED(DisplayFileName2)
    Q_UNUSED(ShowDialog)
    const bool withAttachment = !AttachedFileName.isEmpty();
    if (withAttachment && !QFileInfo(AttachedFileName).isFile()) {
        note(WebNote::Kind::Hinweis, QString(), QString(),
             QStringLiteral("Datei nicht gefunden \"") + AttachedFileName + QLatin1Char('"'));
        return false;
    }
    const QUrl link = MailHandoff::mailtoLink(ToAdress, Subject, Mailtext);
    const QString mailApplication = GetDefaultMailApplication();
    const bool thunderbird = mailApplication.toLower().contains(QLatin1String("thunderbird"));

    if (withAttachment) {
        if (!thunderbird) {
            note(WebNote::Kind::Weiter, QStringLiteral("EMail"), QStringLiteral("Datei versenden"),
                 QStringLiteral("Im sich jetzt öffnenden EMail-Fenster fügen Sie die Datei mit den Tasten "
                                "\"Strg+V\" oder mit rechter Maustaste und Auswahlmenü \"Einfügen\" ein."));
        }
        platform_->setClipboardText(AttachedFileName);
        if (!AttachedFileName2.isEmpty()) {
            platform_->setClipboardText(AttachedFileName2);
        }
    }

    if (!thunderbird) {
        const bool accepted = platform_->openUrl(link);
        ssProt(QStringLiteral("Sendmail ") + link.toString(QUrl::FullyEncoded), false);
        return accepted;
    }
    const MailHandoff::Command command = MailHandoff::thunderbirdCompose(
        mailApplication, ToAdress, Subject, Mailtext, AttachedFileName, AttachedFileName2);
    ssProt(QStringLiteral("Sendmail ") + command.program + QStringLiteral(" --- ") +
               command.arguments.join(QLatin1Char(' ')),
           false);
    return platform_->startDetached(command.program, command.arguments);
}

} // namespace corvina
