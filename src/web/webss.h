#pragma once

#include "tssobject.h"
#include "webplatform.h"
#include "ziparchive.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>

namespace corvina {

// A note the web service wants the user to see. The service links no widgets;
// the program hands the note to its message facade (zqHinweis or zqWeiter).
struct WebNote {
    enum class Kind { Hinweis, Weiter };
    Kind kind = Kind::Hinweis;
    QString caption;
    QString heading;
    QString text;
};

// The web service: opens links in the browser or mail program, encodes texts
// for addresses, fetches files over HTTP (blocking, or in the background with
// optional ZIP unpacking) and hands a prepared mail to the mail program.
// Lives on the UI thread; only the unpacking of a background download runs on
// a worker thread.
class TWebSS : public Tssobject {
public:
    // Dialog result codes handed to a download's callback.
    static constexpr int ModalResultOk = 1;
    static constexpr int ModalResultCancel = 2;
    // A transfer that receives nothing for this long fails.
    static constexpr int TransferTimeoutMs = 30000;

    // What a download may cost: a server or an archive is no reason to fill
    // memory or disk, or to follow redirects without end.
    struct Limits {
        qint64 maxDownloadBytes = qint64(256) * 1024 * 1024;
        int maxRedirects = 5;
        ZipArchive::UnpackLimits unpack;
    };

    using NoteHandler = std::function<void(const WebNote&)>;
    using DownloadCallback = std::function<void(int modalResult)>;

    // Without a platform the real desktop services are used.
    explicit TWebSS(std::unique_ptr<WebPlatform> platform = {});
    ~TWebSS() override;
    TWebSS(const TWebSS&) = delete;
    TWebSS& operator=(const TWebSS&) = delete;

    WebPlatform& platform() { return *platform_; }
    void setLimits(const Limits& limits) { limits_ = limits; }
    const Limits& limits() const { return limits_; }
    // Where notes go; without a handler they are dropped.
    void setNoteHandler(NoteHandler handler) { noteHandler_ = std::move(handler); }

    // Puts "webss " in front of every protocol line.
    void ssProt(const QString& s, bool erzwingen) override;

    // --- links ---------------------------------------------------------------
    // Opens a web or mail address with its default program: a slashed zero
    // becomes "0", a bare mail address gets "mailto:". Failures stay silent.
    void Go2Internet(const QString& s);
    // Opens the text as it stands; always 0.
    int Go2InternetWin(const QString& ACommandLine, int AWidth, int AHeight);

    // --- encodings -----------------------------------------------------------
    // Every character but & - 0-9 ? A-Z _ a-z ~ becomes "%" and its code in
    // upper-case hex, at least two digits.
    static QString htmlstr(const QString& s);
    // Percent-encoding of the text as UTF-8, for a part of an address.
    static QString urlstr(const QString& s);
    static QString HTTPEncode(const QString& AStr) { return AStr; }

    // Whether the system reports an internet connection.
    bool IsOnline();

    // --- downloads -----------------------------------------------------------
    // Fetches `FileOnNet` and, when the server answers 200, replaces
    // `LocalFilename` atomically with the body; true exactly then. An error
    // status or a failed transfer leaves the local file as it was. Creates
    // the client when the caller has none yet. Blocks (serving events) until
    // the answer is in.
    bool LadeDateiSynchron(std::unique_ptr<QNetworkAccessManager>& httpclient, const QString& FileOnNet,
                           const QString& LocalFilename);

    // Starts a background download of `VonURL` + `Dateiname` (or `VonURL`
    // alone when it holds "htm?", "html?" or "php?") into the folder `ZuPfad`,
    // under the bare file name of `Dateiname`; with `MitZIP` the archive is
    // unpacked into the folder afterwards. Returns at once. True when the
    // download started: `OnOK` then arrives exactly once on the UI thread with
    // ModalResultOk or ModalResultCancel, after `lastMyFileSize` and
    // `lasterrormessage` were set, followed by the note "Download" when
    // `MitHinweis`. False when the local file cannot be created (reason in
    // `lasterrormessage`); then no callback comes. Without a client the
    // service's own is used.
    bool LadeDateiAsynchron(QNetworkAccessManager* HTTPClient, const QString& Beschreibung,
                            const QString& Dateiname, const QString& VonURL, const QString& ZuPfad,
                            bool MitZIP, bool MitHinweis, DownloadCallback OnOK);

    // Background downloads whose callback has not arrived yet.
    int activeDownloads() const { return static_cast<int>(downloads_.size()); }
    // Serves events until every background download has called back, or the
    // time is up; true when none is left.
    bool waitForDownloads(int timeoutMs);

    // Reuses a file read before for the same address (see the cache rules in
    // the implementation); fetches nothing. `lFortschritt`, `Fortschritt` and
    // `asize` are accepted and not used.
    bool ReadFile(const QString& fileURL, const QString& FileName, bool nutzeCache, const QString& caches,
                  bool mittimeout, QObject* lFortschritt, QObject* Fortschritt, int asize,
                  bool Neulesenerzwingen);
    // Writes its protocol lines and fetches nothing; always 0.
    int UrlDownloadFile(const QString& URL, const QString& Dateiname);
    void CacheIntern() {}
    void CacheNachReadFile(const QString& fileURL, const QString& FileName);
    // There is never a cached copy.
    QString CacheVorReadFile(const QString& fileURL, const QString& FileName);
    void resetLastURL() { lastineturl.clear(); }
    static bool VarIsLeer(const QVariant& V);

    // --- mail ----------------------------------------------------------------
    // The open command of the default mail program (Windows: registry; other
    // systems: the desktop's mailto handler), or empty.
    QString GetDefaultMailApplication();
    // Opens a new mail in the default mail program; true when it was started.
    // `FromName`, `FromAdress`, `ToName`, the display names and `ShowDialog`
    // are accepted and not used.
    bool SendMail(const QString& Subject, const QString& Mailtext, const QString& FromName,
                  const QString& FromAdress, const QString& ToName, const QString& ToAdress,
                  const QString& AttachedFileName, const QString& DisplayFileName,
                  const QString& AttachedFileName2, const QString& DisplayFileName2, bool ShowDialog);

    // Address and local file of the last successful read (address in lower
    // case), and the same for addresses holding "qrz".
    QString lastineturl;
    QString lastinetfile;
    QString lastineturlqrz;
    QString lastinetfileqrz;
    // Size of the last background download in bytes: -1 before one, -2 when
    // it failed.
    qint64 lastMyFileSize = -1;
    // Outcome of the last background download.
    QString lasterrormessage;

private:
    struct Download;

    void note(WebNote::Kind kind, const QString& caption, const QString& heading, const QString& text);
    QNetworkAccessManager& ownManager();
    void writeReceived(quint64 id);
    void transferFinished(quint64 id);
    void replyDestroyed(quint64 id);
    void finishDownload(quint64 id, bool ok, qint64 size, const QString& error);

    std::unique_ptr<WebPlatform> platform_;
    Limits limits_;
    NoteHandler noteHandler_;
    // Receiver of the network and worker signals: when the service goes, its
    // pending calls go with it.
    QObject context_;
    std::unique_ptr<QNetworkAccessManager> manager_;
    std::map<quint64, std::unique_ptr<Download>> downloads_;
    quint64 nextDownloadId_ = 1;
    QThreadPool unpackPool_;
};

} // namespace corvina
