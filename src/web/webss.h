// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mailcomposer.h"
#include "tssobject.h"
#include "webdownloads.h"
#include "weblinks.h"
#include "webnote.h"
#include "webplatform.h"
#include "webreadcache.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace corvina {

// The web service: links and encodings, downloads, the reuse of earlier
// reads and the mail hand-off, each a part of its own; the service owns the
// system services they share and answers to the names the rest of the
// program knows. The program itself calls only Go2Internet.
class TWebSS : public Tssobject {
public:
    // Without a platform the real desktop services are used.
    explicit TWebSS(std::unique_ptr<WebPlatform> platform = {});
    ~TWebSS() override;
    TWebSS(const TWebSS&) = delete;
    TWebSS& operator=(const TWebSS&) = delete;

    WebPlatform& platform() { return *platform_; }
    // Where the notes of downloads and mails go; without a handler they are
    // dropped.
    void setNoteHandler(WebNoteHandler handler) { noteHandler_ = std::move(handler); }

    WebLinks& links() { return links_; }
    WebDownloads& downloads() { return downloads_; }
    WebReadCache& readCache() { return readCache_; }
    MailComposer& mail() { return mail_; }

    // Puts "webss " in front of every protocol line.
    void ssProt(const QString& s, bool erzwingen) override;

    void Go2Internet(const QString& s) { links_.Go2Internet(s); }
    int Go2InternetWin(const QString& ACommandLine) { return links_.Go2InternetWin(ACommandLine); }
    static QString htmlstr(const QString& s) { return WebLinks::htmlstr(s); }
    static QString urlstr(const QString& s) { return WebLinks::urlstr(s); }
    static QString HTTPEncode(const QString& AStr) { return WebLinks::HTTPEncode(AStr); }
    bool IsOnline() { return links_.IsOnline(); }

    DownloadResult LadeDateiSynchron(const QString& FileOnNet, const QString& LocalFilename) {
        return downloads_.LadeDateiSynchron(FileOnNet, LocalFilename);
    }
    bool LadeDateiAsynchron(const QString& Beschreibung, const QString& Dateiname, const QString& VonURL,
                            const QString& ZuPfad, bool MitZIP, bool MitHinweis, WebDownloads::Callback OnOK,
                            QString* error = nullptr) {
        return downloads_.LadeDateiAsynchron(Beschreibung, Dateiname, VonURL, ZuPfad, MitZIP, MitHinweis,
                                             std::move(OnOK), error);
    }

    bool ReadFile(const QString& fileURL, const QString& FileName, bool nutzeCache, const QString& caches,
                  bool Neulesenerzwingen) {
        return readCache_.ReadFile(fileURL, FileName, nutzeCache, caches, Neulesenerzwingen);
    }
    void resetLastURL() { readCache_.resetLastURL(); }
    // No value the service handles is ever empty in this sense.
    static bool VarIsLeer(const QVariant&) { return false; }

    QString GetDefaultMailApplication() { return mail_.GetDefaultMailApplication(); }
    bool SendMail(const QString& Subject, const QString& Mailtext, const QString& ToAdress,
                  const QString& AttachedFileName, const QString& AttachedFileName2) {
        return mail_.SendMail(Subject, Mailtext, ToAdress, AttachedFileName, AttachedFileName2);
    }

private:
    std::unique_ptr<WebPlatform> platform_;
    WebNoteHandler noteHandler_;
    WebLinks links_;
    WebReadCache readCache_;
    WebDownloads downloads_;
    MailComposer mail_;
};

} // namespace corvina
