// SPDX-License-Identifier: GPL-3.0-or-later
#include "mailhandoff.h"
#include "testsupport.h"
#include "tfilebasess.h"
#include "webss.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace corvina;

namespace {

// Records what would be opened or started instead of doing it.
class RecordingPlatform : public WebPlatform {
public:
    // Records the URL and answers with accept, so a test can make the platform refuse without
    // anything being opened.
    bool openUrl(const QUrl& url) override {
        opened.append(url);
        return accept;
    }
    // Stores the program and its arguments as a Command, the same pair the mail hand-off builds.
    bool startDetached(const QString& program, const QStringList& arguments) override {
        started.append({program, arguments});
        return accept;
    }
    // Returns handlerOutput whatever program is asked for; while it is unset, std::nullopt is
    // returned.
    std::optional<QByteArray> runForOutput(const QString& program, const QStringList& arguments,
                                           int timeoutMs) override {
        Q_UNUSED(timeoutMs)
        ran.append({program, arguments});
        return handlerOutput;
    }
    // Appends each text, so a test sees every copy in order.
    void setClipboardText(const QString& text) override { clipboard.append(text); }
    bool isOnline() override { return true; }

    // One answer shared by openUrl and startDetached; setting it to false makes both report a
    // refusal.
    bool accept = true;
    // What runForOutput returns; installHandler sets it to a desktop id followed by a newline.
    std::optional<QByteArray> handlerOutput;
    QList<QUrl> opened;
    QList<MailHandoff::Command> started;
    QList<MailHandoff::Command> ran;
    QStringList clipboard;
};

} // namespace

// Links, the cache of earlier reads and the mail hand-off of the web service,
// with the system's open and start calls recorded.
class TestWebSS : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Test mode moves the standard locations into a test area, so the applications folder cleared
    // in init is not the user's own.
    void initTestCase();
    void init();
    void go2Internet_data();
    void go2Internet();
    void go2InternetRefusedShowsTheAddress();
    void htmlstr_data();
    void htmlstr();
    void readFileReusesEarlierReads();
    void readFileQrzAddresses();
    void defaultMailApplication();
    void sendMailMissingAttachment();
    void sendMailThroughLink();
    void sendMailThroughThunderbird();
    void realClipboard();
    void desktopOpenerServesFileService();

private:
    void installHandler(const QString& desktopId, const QByteArray& entry);

    RecordingPlatform* platform_ = nullptr; // owned by web_
    std::unique_ptr<TWebSS> web_;
    // Every note the service raises, in order; cleared in init.
    QList<WebNote> notes_;
    // One directory for the whole run, so files written by one test are still there in the next.
    QTemporaryDir dir_;
};

void TestWebSS::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(dir_.isValid());
}

void TestWebSS::init() {
    // A fresh platform and service for each test; platform_ keeps a raw pointer because the
    // unique_ptr hands ownership to the service.
    auto platform = std::make_unique<RecordingPlatform>();
    platform_ = platform.get();
    web_ = std::make_unique<TWebSS>(std::move(platform));
    notes_.clear();
    web_->setNoteHandler([this](const WebNote& note) { notes_.append(note); });
    // Removes desktop files written by an earlier test, so a handler entry cannot carry over.
    QDir(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation)).removeRecursively();
}

// Makes the recording platform report desktopId as the default mailto handler and, unless entry is
// empty, writes that desktop file into the applications folder.
void TestWebSS::installHandler(const QString& desktopId, const QByteArray& entry) {
    platform_->handlerOutput = desktopId.toUtf8() + '\n';
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    QVERIFY(QDir().mkpath(folder));
    if (!entry.isEmpty()) {
        test::writeAll(folder + QLatin1Char('/') + desktopId, entry);
    }
}

// Target text and the URL expected to be opened: a bare address gains mailto:, an upper-case
// scheme is lowered, and a slashed zero Ø becomes the digit 0.
void TestWebSS::go2Internet_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("opened");

    QTest::newRow("web address") << "https://example.org/regeln"
                                 << "https://example.org/regeln";
    QTest::newRow("mail address") << "award@example.org"
                                  << "mailto:award@example.org";
    QTest::newRow("mail link") << "mailto:award@example.org"
                               << "mailto:award@example.org";
    QTest::newRow("mail link upper case") << "MAILTO:award@example.org"
                                          << "mailto:award@example.org";
    // An "@" inside a web address that has a scheme does not turn it into a mail address.
    QTest::newRow("web address with @") << "https://example.org/u/@dl0abc"
                                        << "https://example.org/u/@dl0abc";
    QTest::newRow("plain http with @") << "http://example.org/?a=b@c"
                                       << "http://example.org/?a=b@c";
    QTest::newRow("slashed zero") << "https://example.org/DLØABC"
                                  << "https://example.org/DL0ABC";
    QTest::newRow("slashed zero in mail") << "dlØabc@example.org"
                                          << "mailto:dl0abc@example.org";
    // A local path is opened as a file URL.
    QTest::newRow("file") << "/home/op/CORVINA.TXT"
                          << "file:///home/op/CORVINA.TXT";
}

void TestWebSS::go2Internet() {
    QFETCH(QString, target);
    QFETCH(QString, opened);
    web_->Go2Internet(target);
    // Exactly one open call and no note when the platform accepts.
    QCOMPARE(platform_->opened.size(), 1);
    QCOMPARE(platform_->opened[0].toString(), opened);
    QVERIFY(notes_.isEmpty());
}

void TestWebSS::go2InternetRefusedShowsTheAddress() {
    // With every open refused, each failing target raises one note; the heading tells a web
    // address from a mail address, and the text ends with the address on its own line.
    platform_->accept = false;
    web_->Go2Internet(QStringLiteral("https://example.org/regeln"));
    web_->Go2Internet(QStringLiteral("award@example.org"));
    web_->Go2Internet(QString());
    QCOMPARE(platform_->opened.size(), 2); // an empty text opens nothing and says nothing
    QCOMPARE(notes_.size(), 2);
    QCOMPARE(notes_[0].heading, QStringLiteral("Kein Browser"));
    QVERIFY(notes_[0].text.endsWith(QStringLiteral("\nhttps://example.org/regeln")));
    QCOMPARE(notes_[1].heading, QStringLiteral("Kein E-Mail-Programm"));
    QVERIFY(notes_[1].text.endsWith(QStringLiteral("\naward@example.org")));
}

// htmlstr keeps letters, digits and "-", "_", "~", "&", "?"; any other character becomes "%"
// followed by the hex of its code.
void TestWebSS::htmlstr_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoded");

    QTest::newRow("kept") << "az-AZ_09~&?"
                          << "az-AZ_09~&?";
    QTest::newRow("blank") << "a b"
                           << "a%20b";
    QTest::newRow("umlaut") << "ä"
                            << "%E4";
    QTest::newRow("punctuation") << "a/b.c=d"
                                 << "a%2Fb%2Ec%3Dd";
    QTest::newRow("control") << "\t"
                             << "%09";
    // A character above 255 gets its whole code in hex with no byte split, so € gives %20AC, while
    // ä gives the single escape %E4.
    QTest::newRow("above 255") << "€"
                               << "%20AC";
}

void TestWebSS::htmlstr() {
    QFETCH(QString, text);
    QFETCH(QString, encoded);
    QCOMPARE(TWebSS::htmlstr(text), encoded);
}

// The steps share the read cache of web_, so their order matters.
void TestWebSS::readFileReusesEarlierReads() {
    const QString cache = dir_.filePath(QStringLiteral("cache.dat"));
    const QString first = dir_.filePath(QStringLiteral("erste.dat"));
    const QString second = dir_.filePath(QStringLiteral("zweite.dat"));
    test::writeAll(cache, "gelesen");
    const QString url = QStringLiteral("https://Example.org/Liste.dat");

    // Nothing read before: no file.
    QVERIFY(!web_->ReadFile(url, first, false, QString(), false));
    QVERIFY(!QFile::exists(first));

    // A cached copy is copied and remembered.
    QVERIFY(web_->ReadFile(url, first, false, cache, false));
    QCOMPARE(test::readAll(first), QByteArray("gelesen"));
    // The address is remembered in lower case, which lets the upper-case request below match it.
    QCOMPARE(web_->readCache().lastUrl(), url.toLower());
    QCOMPARE(web_->readCache().lastFile(), first);

    // The same address again: the same file counts as read ...
    QVERIFY(web_->ReadFile(url.toUpper(), first, false, QString(), false));
    // ... another file name gets the file moved there, replacing what was there.
    test::writeAll(second, "alt");
    // The remembered file is moved, not copied: its content replaces "alt" in second, and first is
    // gone.
    QVERIFY(web_->ReadFile(url, second, false, QString(), false));
    QCOMPARE(test::readAll(second), QByteArray("gelesen"));
    QVERIFY(!QFile::exists(first));
    QCOMPARE(web_->readCache().lastFile(), second);

    // Forcing a new read, or a cache that cannot be read, reuses nothing and forgets.
    QVERIFY(!web_->ReadFile(url, second, false, QString(), true));
    QVERIFY(web_->readCache().lastUrl().isEmpty());
    QVERIFY(web_->readCache().lastFile().isEmpty());
    // A cache path that does not exist gives false as well.
    QVERIFY(!web_->ReadFile(url, second, false, dir_.filePath(QStringLiteral("fehlt")), false));
    // With the cache switched on there is never a cached copy.
    QVERIFY(!web_->ReadFile(url, second, true, cache, false));
    QCOMPARE(test::readAll(second), QByteArray("gelesen"));
}

// This address is remembered in the qrz fields of the cache, even though the first read fails.
void TestWebSS::readFileQrzAddresses() {
    const QString url = QStringLiteral("https://xmldata.qrz.example/DL0ABC");
    const QString file = dir_.filePath(QStringLiteral("qrz.xml"));
    // The file may be left over from an earlier run in dir_; removing it makes the first request
    // fail.
    QFile::remove(file);
    // The first request fails but remembers the address and the file.
    QVERIFY(!web_->ReadFile(url, file, false, QString(), false));
    QCOMPARE(web_->readCache().lastQrzUrl(), url.toLower());
    QCOMPARE(web_->readCache().lastQrzFile(), file);
    // Once the file is there, the same address reuses it.
    test::writeAll(file, "<xml/>");
    QVERIFY(web_->ReadFile(url, file, false, QString(), false));
    const QString other = dir_.filePath(QStringLiteral("qrz2.xml"));
    // A different target file receives a copy of the remembered file's content.
    QVERIFY(web_->ReadFile(url, other, false, QString(), false));
    QCOMPARE(test::readAll(other), QByteArray("<xml/>"));
    // A different address has nothing remembered, so the read fails.
    QVERIFY(!web_->ReadFile(QStringLiteral("https://qrz.example/other"), other, false, QString(), false));
}

// handlerOutput is still unset, so the handler query gives nothing and the result is empty.
void TestWebSS::defaultMailApplication() {
    // No handler configured.
    QCOMPARE(web_->GetDefaultMailApplication(), QString());
    QCOMPARE(platform_->ran.size(), 1);
    QCOMPARE(platform_->ran[0].program, QStringLiteral("xdg-mime"));
    QCOMPARE(platform_->ran[0].arguments, QStringList({QStringLiteral("query"), QStringLiteral("default"),
                                                       QStringLiteral("x-scheme-handler/mailto")}));

    // The handler's desktop file gives its command.
    installHandler(QStringLiteral("org.example.Post.desktop"),
                   "[Desktop Entry]\nExec=/opt/post/post --mail %u\n");
    // The Exec value of the installed desktop file is returned whole, placeholder included.
    QCOMPARE(web_->GetDefaultMailApplication(), QStringLiteral("/opt/post/post --mail %u"));

    // Without a desktop file the handler's name is all there is.
    installHandler(QStringLiteral("thunderbird.desktop"), {});
    // No file is written for this id, and the earlier Post entry has another name, so the bare id
    // is returned.
    QCOMPARE(web_->GetDefaultMailApplication(), QStringLiteral("thunderbird.desktop"));

    // A name that is no plain desktop id is not followed.
    platform_->handlerOutput = QByteArray("../../../etc/passwd\n");
    QCOMPARE(web_->GetDefaultMailApplication(), QString());
}

// A missing attachment stops SendMail before anything is opened, started or copied, with one
// Hinweis note naming the file in quotes.
void TestWebSS::sendMailMissingAttachment() {
    const QString missing = dir_.filePath(QStringLiteral("fehlt.adi"));
    QVERIFY(!web_->SendMail(QStringLiteral("S"), QStringLiteral("T"), QStringLiteral("a@b.de"), missing, {}));
    QCOMPARE(notes_.size(), 1);
    QCOMPARE(notes_[0].kind, WebNote::Kind::Hinweis);
    QVERIFY(notes_[0].caption.isEmpty());
    QVERIFY(notes_[0].heading.isEmpty());
    QCOMPARE(notes_[0].text, QStringLiteral("Datei nicht gefunden \"") + missing + QLatin1Char('"'));
    QVERIFY(platform_->opened.isEmpty());
    QVERIFY(platform_->started.isEmpty());
    QVERIFY(platform_->clipboard.isEmpty());
}

void TestWebSS::sendMailThroughLink() {
    // A handler other than thunderbird makes SendMail open a mailto link.
    installHandler(QStringLiteral("org.example.Post.desktop"), "[Desktop Entry]\nExec=post %u\n");
    const QString first = dir_.filePath(QStringLiteral("CORVINA.TXT"));
    const QString second = dir_.filePath(QStringLiteral("CORVINA.ADI"));
    test::writeAll(first, "x");
    test::writeAll(second, "y");

    // Subject and body are escaped into the link; the "\n" in the body arrives as %0D%0A.
    QVERIFY(web_->SendMail(QStringLiteral("Antrag & Log?"), QStringLiteral("Hallo\n73"),
                           QStringLiteral("award@example.org"), first, second));
    QCOMPARE(platform_->opened.size(), 1);
    QCOMPARE(platform_->opened[0].toEncoded(),
             QByteArray("mailto:award@example.org?subject=Antrag%20%26%20Log%3F&Body=Hallo%0D%0A73"));
    QVERIFY(platform_->started.isEmpty());
    // Each attachment path goes to the clipboard in turn, first then second.
    QCOMPARE(platform_->clipboard, QStringList({first, second}));
    QCOMPARE(notes_.size(), 1);
    // One Weiter note tells the user to paste the file into the mail window.
    QCOMPARE(notes_[0].kind, WebNote::Kind::Weiter);
    QCOMPARE(notes_[0].caption, QStringLiteral("EMail"));
    QCOMPARE(notes_[0].heading, QStringLiteral("Datei versenden"));
    QCOMPARE(notes_[0].text,
             QStringLiteral("Im sich jetzt öffnenden EMail-Fenster fügen Sie die Datei mit den "
                            "Tasten \"Strg+V\" oder mit rechter Maustaste und Auswahlmenü "
                            "\"Einfügen\" ein."));

    // Without attachment: no note, the clipboard is left alone; a refusal is the result.
    platform_->accept = false;
    QVERIFY(!web_->SendMail({}, {}, QStringLiteral("award@example.org"), {}, {}));
    QCOMPARE(platform_->opened.last().toEncoded(), QByteArray("mailto:award@example.org?"));
    QCOMPARE(platform_->clipboard.size(), 2);
    QCOMPARE(notes_.size(), 1);
}

void TestWebSS::sendMailThroughThunderbird() {
    // A thunderbird handler makes SendMail start the program named in the desktop entry's Exec
    // line with -compose, instead of opening a link.
    installHandler(QStringLiteral("thunderbird.desktop"), "[Desktop Entry]\nExec=/usr/bin/thunderbird %u\n");
    const QString attachment = dir_.filePath(QStringLiteral("CORVINA.ADI"));
    test::writeAll(attachment, "y");

    QVERIFY(web_->SendMail(QStringLiteral("Antrag"), QStringLiteral("Hallo"),
                           QStringLiteral("award@example.org"), attachment, {}));
    QVERIFY(platform_->opened.isEmpty());
    QCOMPARE(platform_->started.size(), 1);
    QCOMPARE(platform_->started[0].program, QStringLiteral("/usr/bin/thunderbird"));
    // The attachment appears as its fully encoded file URL inside the single field argument.
    QCOMPARE(platform_->started[0].arguments,
             QStringList({QStringLiteral("-compose"),
                          QStringLiteral("to='award@example.org',attachment='") +
                              QUrl::fromLocalFile(attachment).toString(QUrl::FullyEncoded) +
                              QStringLiteral("',subject='Antrag',body='Hallo'")}));
    // The attachment path is still put on the clipboard, but no note is raised.
    QCOMPARE(platform_->clipboard, QStringList{attachment});
    QVERIFY(notes_.isEmpty());

    platform_->accept = false;
    QVERIFY(!web_->SendMail({}, {}, QStringLiteral("award@example.org"), {}, {}));
    QCOMPARE(platform_->started.last().arguments.last(),
             QStringLiteral("to='award@example.org',attachment='file:///',subject='',body=''"));
}

// The base WebPlatform writes to the application's clipboard; QTEST_MAIN at the end provides the
// GUI application this needs.
void TestWebSS::realClipboard() {
    WebPlatform platform;
    platform.setClipboardText(QStringLiteral("/home/op/CORVINA.ADI"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("/home/op/CORVINA.ADI"));
}

namespace {
// Takes the place of the browser for one scheme.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> caught;
public Q_SLOTS:
    // The slot's name must match the "open" passed to setUrlHandler, since QDesktopServices calls
    // it by that name.
    void open(const QUrl& url) { caught.append(url); }
};
} // namespace

// Before installDesktopOpener, MimeAusfuehren has nothing to open with and returns false;
// afterwards the URL goes through QDesktopServices to catcher.
void TestWebSS::desktopOpenerServesFileService() {
    UrlCatcher catcher;
    // Registering catcher for https keeps the test from starting a real browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    TFileBaseSS files;
    QVERIFY(!files.MimeAusfuehren(QStringLiteral("https://example.org/regeln"))); // nothing installed yet
    installDesktopOpener(files);
    QVERIFY(files.MimeAusfuehren(QStringLiteral("https://example.org/regeln")));
    // Removes the handler before catcher is destroyed at the end of this test.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(catcher.caught, QList<QUrl>{QUrl(QStringLiteral("https://example.org/regeln"))});
}

QTEST_MAIN(TestWebSS)
#include "test_webss.moc"
