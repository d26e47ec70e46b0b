// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"
#include "webdownloads.h"
#include "zipbuilder.h"

#include <QDir>
#include <QHash>
#include <QNetworkAccessManager>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace corvina;

namespace {

// A tiny HTTP server on 127.0.0.1 inside the test: answers each GET from a
// table of paths, 404 for anything else, and remembers what was asked for.
class TestServer : public QObject {
    Q_OBJECT
public:
    struct Answer {
        // The defaults give 200 OK with an empty body and a Content-Length header. Rows list only
        // what differs from that.
        Answer(int status_ = 200, QByteArray reason_ = "OK", QByteArray body_ = {}, QByteArray location_ = {},
               bool announceLength_ = true)
            : status(status_), reason(std::move(reason_)), body(std::move(body_)),
              location(std::move(location_)), announceLength(announceLength_) {}
        int status;
        QByteArray reason;
        QByteArray body;
        // Sent as a Location header (a redirect).
        QByteArray location;
        // Without it the body ends when the connection closes, and the
        // client cannot know its size before.
        bool announceLength;
    };

    // Port 0 lets the system choose a free port, which base() reads back. If the server cannot
    // listen, qFatal ends the whole test run.
    TestServer() {
        connect(&server_, &QTcpServer::newConnection, this, &TestServer::accept);
        if (!server_.listen(QHostAddress::LocalHost, 0)) {
            qFatal("test server cannot listen");
        }
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    // A second answer for the same path replaces the first.
    void answer(const QByteArray& path, Answer reply) { answers_.insert(path, std::move(reply)); }
    // Every request target received, in order, repeats and unknown paths included.
    QList<QByteArray> requested;

private:
    // Takes every pending connection. Each socket deletes itself once disconnected.
    void accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // readyRead can fire several times for one request, so serve collects the bytes until
            // the headers are complete.
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    }

    void serve(QTcpSocket* socket) {
        // operator[] creates an empty buffer the first time a socket is seen.
        QByteArray& pending = buffers_[socket];
        pending += socket->readAll();
        // Answering with 400 and closing makes a client's TLS attempt fail at once;
        // limitsEndDownloads uses this for its "no TLS" row.
        if (pending.startsWith('\x16')) {
            // A TLS handshake: this server speaks plain HTTP only.
            buffers_.remove(socket);
            socket->write("HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }
        // Only the headers are waited for; a request body is never read.
        if (!pending.contains("\r\n\r\n")) {
            return;
        }
        // A request line such as "GET /get.php?id=5&typ=dat HTTP/1.1" splits on spaces, and
        // element 1 is the target with its query. value(1) gives an empty array if it is missing.
        const QList<QByteArray> requestLine = pending.left(pending.indexOf("\r\n")).split(' ');
        buffers_.remove(socket);
        const QByteArray path = requestLine.value(1);
        requested.append(path);
        // Unknown targets get 404 with a small HTML body.
        const Answer reply = answers_.value(path, Answer{404, "Not Found", "<html>nicht da</html>"});
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reply.reason +
                          "\r\nContent-Type: application/octet-stream\r\n";
        if (reply.announceLength) {
            // For a 1048577-byte body this sends "Content-Length: 1048577".
            head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        }
        if (!reply.location.isEmpty()) {
            head += "Location: " + reply.location + "\r\n";
        }
        // Every reply closes the connection, so each request needs a new one.
        socket->write(head + "Connection: close\r\n\r\n" + reply.body);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QHash<QByteArray, Answer> answers_;
    QHash<QTcpSocket*, QByteArray> buffers_;
};

// A port on this machine where nothing listens.
quint16 closedPort() {
    // Listens on a port chosen by the system and then closes it. A connection to the returned port
    // is refused unless something else takes that port in the meantime.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

QStringList folderContents(const QString& path) {
    // Hidden entries are listed too, sorted by name, so a leftover temporary or partial file shows
    // up in the comparisons.
    return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// What a background download reported.
struct Outcome {
    QList<DownloadResult> results;
    QList<WebNote> notes;

    // The callback came exactly once, with this outcome.
    bool endedOnce(bool ok) const { return results.size() == 1 && results[0].ok == ok; }
};

} // namespace

// Downloads against a local server: a file arrives whole or not at all, an
// error status is a failure, and nothing is ever written outside the folder
// the caller named.
class TestDownload : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test gets a new server and a new temporary root. The downloads folder sits inside the
    // root, so tests can prove that nothing was written next to it.
    void init();
    void backgroundDownloadWritesFile();
    void backgroundFailureKeepsOldFile_data();
    void backgroundFailureKeepsOldFile();
    void addressWithQueryIsUsedAlone();
    void nameLeavingTheFolderStaysInside();
    void uncreatableFileStartsNothing();
    void zipIsUnpackedHostileEntriesRefused();
    void zipThatIsNoArchiveFails();
    void blockingDownload_data();
    void blockingDownload();
    void limitsEndDownloads_data();
    void limitsEndDownloads();

private:
    bool start(WebDownloads& web, const QString& name, const QString& from, bool zip, Outcome& outcome,
               QString* error = nullptr);

    // Each start call reassigns this handler so that it appends notes to that call's Outcome.
    WebNoteHandler noteHandler_;
    std::unique_ptr<TestServer> server_;
    std::unique_ptr<QTemporaryDir> root_;
    QString folder_; // the download folder, inside root_
};

void TestDownload::init() {
    server_ = std::make_unique<TestServer>();
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    folder_ = root_->filePath(QStringLiteral("downloads"));
    QVERIFY(QDir().mkpath(folder_));
}

bool TestDownload::start(WebDownloads& web, const QString& name, const QString& from, bool zip,
                         Outcome& outcome, QString* error) {
    // outcome is captured by reference, so it must outlive the download. Every test waits for the
    // downloads before its Outcome goes out of scope.
    noteHandler_ = [&outcome](const WebNote& note) { outcome.notes.append(note); };
    // "Präfixliste" is the display name that the notes and errors quote. The call returns false,
    // and fills error, when the download cannot be started.
    return web.LadeDateiAsynchron(
        QStringLiteral("Präfixliste"), name, from, folder_, zip, true,
        [&outcome](const DownloadResult& result) { outcome.results.append(result); }, error);
}

void TestDownload::backgroundDownloadWritesFile() {
    // 300 * 1024 = 307200 bytes.
    const QByteArray body(300 * 1024, 'q'); // several network reads
    server_->answer("/files/p.dat", {200, "OK", body});
    WebDownloads web(noteHandler_);
    Outcome outcome;
    const QString from = server_->base() + QStringLiteral("/files/");
    QVERIFY(start(web, QStringLiteral("p.dat"), from, false, outcome));
    QCOMPARE(web.activeDownloads(), 1);
    QVERIFY(outcome.results.isEmpty()); // returns before the transfer
    QVERIFY(web.waitForDownloads(10000));

    const QString local = QDir(folder_).filePath(QStringLiteral("p.dat"));
    QVERIFY(outcome.endedOnce(true));
    QCOMPARE(test::readAll(local), body);
    QCOMPARE(outcome.results[0].size, body.size());
    // The address used is the folder address with the name appended.
    QCOMPARE(outcome.results[0].url, from + QStringLiteral("p.dat"));
    QCOMPARE(outcome.results[0].localFile, local);
    QCOMPARE(outcome.notes.size(), 1);
    QCOMPARE(outcome.notes[0].heading, QStringLiteral("Download"));
    QCOMPARE(outcome.notes[0].text, QStringLiteral("Präfixliste geladen"));
    // Only the finished file is left; no temporary file remains.
    QCOMPARE(folderContents(folder_), QStringList{QStringLiteral("p.dat")});
}

void TestDownload::backgroundFailureKeepsOldFile_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reason");
    QTest::addColumn<bool>("refused");

    QTest::newRow("not found") << 404 << QByteArray("Not Found") << false;
    QTest::newRow("server error") << 500 << QByteArray("Internal Server Error") << false;
    // 304 has no Location header and no usable body, so it ends as a failure.
    QTest::newRow("redirect not followed") << 304 << QByteArray("Not Modified") << false;
    // No server answer is set; the address points at a port where nothing listens.
    QTest::newRow("connection refused") << 0 << QByteArray() << true;
}

void TestDownload::backgroundFailureKeepsOldFile() {
    QFETCH(int, status);
    QFETCH(QByteArray, reason);
    QFETCH(bool, refused);
    if (!refused) {
        server_->answer("/p.dat", {status, reason, "<html>Fehlerseite</html>"});
    }
    const QString from = refused ? QStringLiteral("http://127.0.0.1:%1/").arg(closedPort())
                                 : server_->base() + QLatin1Char('/');
    const QString local = QDir(folder_).filePath(QStringLiteral("p.dat"));
    // The existing file must survive every kind of failure unchanged.
    test::writeAll(local, "alte Liste");

    WebDownloads web(noteHandler_);
    Outcome outcome;
    QVERIFY(start(web, QStringLiteral("p.dat"), from, false, outcome));
    QVERIFY(web.waitForDownloads(10000));

    QVERIFY(outcome.endedOnce(false));
    QCOMPARE(outcome.results[0].size, 0);
    // The error must end with " Fehler beim Laden " + full address + " nach " + local path.
    QVERIFY2(outcome.results.value(0).error.endsWith(QStringLiteral(" Fehler beim Laden ") + from +
                                                     QStringLiteral("p.dat nach ") + local),
             qPrintable(outcome.results.value(0).error));
    QCOMPARE(outcome.notes.size(), 1);
    QCOMPARE(outcome.notes[0].text, QStringLiteral("Präfixliste nicht geladen"));
    // The old file is untouched and no partial file is left behind.
    QCOMPARE(test::readAll(local), QByteArray("alte Liste"));
    QCOMPARE(folderContents(folder_), QStringList{QStringLiteral("p.dat")});
}

void TestDownload::addressWithQueryIsUsedAlone() {
    // The query is part of the key, because serve looks answers up by the raw request target.
    server_->answer("/get.php?id=5&typ=dat", {200, "OK", "inhalt"});
    WebDownloads web(noteHandler_);
    Outcome outcome;
    QVERIFY(start(web, QStringLiteral("liste.dat"), server_->base() + QStringLiteral("/get.php?id=5&typ=dat"),
                  false, outcome));
    QVERIFY(web.waitForDownloads(10000));
    QVERIFY(outcome.endedOnce(true));
    // Exactly one request, with the query intact; the local name "liste.dat" is not appended to
    // the address.
    QCOMPARE(server_->requested, QList<QByteArray>{"/get.php?id=5&typ=dat"});
    QCOMPARE(test::readAll(QDir(folder_).filePath(QStringLiteral("liste.dat"))), QByteArray("inhalt"));
}

void TestDownload::nameLeavingTheFolderStaysInside() {
    // The server resolves the name as it likes; locally only the bare name counts.
    server_->answer("/files/../outside.txt", {200, "OK", "von aussen"});
    server_->answer("/outside.txt", {200, "OK", "von aussen"});
    WebDownloads web(noteHandler_);
    Outcome outcome;
    QVERIFY(start(web, QStringLiteral("../outside.txt"), server_->base() + QStringLiteral("/files/"), false,
                  outcome));
    QVERIFY(web.waitForDownloads(10000));
    QVERIFY(outcome.endedOnce(true));
    // The file lands in the download folder under its bare name.
    QCOMPARE(test::readAll(QDir(folder_).filePath(QStringLiteral("outside.txt"))), QByteArray("von aussen"));
    QCOMPARE(folderContents(root_->path()), QStringList{QStringLiteral("downloads")});
}

void TestDownload::uncreatableFileStartsNothing() {
    WebDownloads web(noteHandler_);
    Outcome outcome;
    // A name with nothing left after stripping the path starts no download.
    QString error;
    // ".." leaves no name once the path is stripped, so no file can be created.
    QVERIFY(!start(web, QStringLiteral(".."), server_->base() + QStringLiteral("/"), false, outcome, &error));
    QVERIFY(error.contains(QStringLiteral(" Fehler beim Erstellen ")));

    // Neither does a folder that is not there.
    folder_ = root_->filePath(QStringLiteral("fehlt"));
    QVERIFY(
        !start(web, QStringLiteral("p.dat"), server_->base() + QStringLiteral("/"), false, outcome, &error));
    QVERIFY(error.endsWith(QStringLiteral(" Fehler beim Erstellen ") +
                           QDir(folder_).filePath(QStringLiteral("p.dat"))));
    QCOMPARE(web.activeDownloads(), 0);
    // The 50 ms wait gives a late callback or request time to show up; neither may come.
    QTest::qWait(50);
    QVERIFY(outcome.results.isEmpty());
    QVERIFY(server_->requested.isEmpty());
}

void TestDownload::zipIsUnpackedHostileEntriesRefused() {
    // An absolute entry that points into the root but outside the download folder.
    const QString absoluteEntry = root_->filePath(QStringLiteral("abs.txt"));
    server_->answer("/pakete/daten.zip", {200, "OK",
                                          test::buildZip({
                                              {QStringLiteral("p.dat"), "praefixe"},
                                              {QStringLiteral("../evil.txt"), "boese"},
                                              {absoluteEntry, "absolut"},
                                              {QStringLiteral("info/liesmich.txt"), "lies"},
                                          })});
    WebDownloads web(noteHandler_);
    Outcome outcome;
    QVERIFY(
        start(web, QStringLiteral("daten.zip"), server_->base() + QStringLiteral("/pakete/"), true, outcome));
    QVERIFY(web.waitForDownloads(10000));

    // The hostile entries make the unpacking fail as a whole, but the good
    // entries are there and nothing landed outside.
    QVERIFY(outcome.endedOnce(false));
    QVERIFY2(outcome.results.value(0).error.contains(QStringLiteral("../evil.txt")),
             qPrintable(outcome.results.value(0).error));
    QCOMPARE(test::readAll(QDir(folder_).filePath(QStringLiteral("p.dat"))), QByteArray("praefixe"));
    QCOMPARE(test::readAll(QDir(folder_).filePath(QStringLiteral("info/liesmich.txt"))), QByteArray("lies"));
    QCOMPARE(folderContents(root_->path()), QStringList{QStringLiteral("downloads")});
    // The archive itself and the good entries stay, including the "info" subfolder created for an
    // entry.
    QCOMPARE(folderContents(folder_),
             QStringList({QStringLiteral("daten.zip"), QStringLiteral("info"), QStringLiteral("p.dat")}));

    // A clean archive succeeds and keeps the archive itself.
    server_->answer("/pakete/gut.zip", {200, "OK", test::buildZip({{QStringLiteral("p.dat"), "neu"}})});
    Outcome clean;
    QVERIFY(start(web, QStringLiteral("gut.zip"), server_->base() + QStringLiteral("/pakete/"), true, clean));
    QVERIFY(web.waitForDownloads(10000));
    QVERIFY(clean.endedOnce(true));
    QCOMPARE(test::readAll(QDir(folder_).filePath(QStringLiteral("p.dat"))), QByteArray("neu"));
    QVERIFY(QFile::exists(QDir(folder_).filePath(QStringLiteral("gut.zip"))));
    QVERIFY(clean.results[0].size > 0);
}

void TestDownload::zipThatIsNoArchiveFails() {
    // A 200 reply whose body is HTML, not a zip archive.
    server_->answer("/kaputt.zip", {200, "OK", "<html>Wartungsarbeiten</html>"});
    WebDownloads web(noteHandler_);
    Outcome outcome;
    QVERIFY(start(web, QStringLiteral("kaputt.zip"), server_->base() + QStringLiteral("/"), true, outcome));
    QVERIFY(web.waitForDownloads(10000));
    QVERIFY(outcome.endedOnce(false));
    QVERIFY(outcome.results.value(0).error.contains(QStringLiteral("Fehler beim Entpacken")));
    QCOMPARE(outcome.notes[0].text, QStringLiteral("Präfixliste nicht geladen"));
}

void TestDownload::blockingDownload_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("expected");

    QTest::newRow("ok") << 200 << false << true;
    QTest::newRow("not found") << 404 << false << false;
    QTest::newRow("server error") << 500 << false << false;
    // 204 counts as a failure even though it is a success status.
    QTest::newRow("no content") << 204 << false << false;
    QTest::newRow("connection refused") << 0 << true << false;
}

void TestDownload::blockingDownload() {
    QFETCH(int, status);
    QFETCH(bool, refused);
    QFETCH(bool, expected);
    // Every status other than 200 gets the reason "Fehler"; the body is the same for all rows.
    server_->answer("/liste.txt", {status, status == 200 ? "OK" : "Fehler", "neuer Inhalt"});
    const QString address = refused ? QStringLiteral("http://127.0.0.1:%1/liste.txt").arg(closedPort())
                                    : server_->base() + QStringLiteral("/liste.txt");
    const QString local = QDir(folder_).filePath(QStringLiteral("liste.txt"));
    test::writeAll(local, "alter Inhalt");

    WebDownloads web(noteHandler_);
    // The blocking variant returns its result directly and needs no wait.
    const DownloadResult result = web.LadeDateiSynchron(address, local);
    QCOMPARE(result.ok, expected);
    // The error is empty exactly when the download succeeded.
    QCOMPARE(result.error.isEmpty(), expected);
    QCOMPARE(test::readAll(local), expected ? QByteArray("neuer Inhalt") : QByteArray("alter Inhalt"));
    QCOMPARE(folderContents(folder_), QStringList{QStringLiteral("liste.txt")});
}

void TestDownload::limitsEndDownloads_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("zip");
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QString>("reason");

    QTest::newRow("announced larger than allowed")
        << QByteArray("/gross.dat") << false << false << QStringLiteral("größer als 1.0 MB");
    QTest::newRow("larger than allowed, size not announced")
        << QByteArray("/ohnelaenge.dat") << false << false << QStringLiteral("größer als 1.0 MB");
    QTest::newRow("redirects without end") << QByteArray("/kreis.dat") << false << false << QString();
    QTest::newRow("archive that would expand to gigabytes")
        << QByteArray("/bombe.zip") << true << false << QStringLiteral("wüchse auf das");
    QTest::newRow("no TLS where TLS was asked for")
        << QByteArray("/p.dat") << false << true
        << QStringLiteral("Keine sichere Verbindung (TLS) zu 127.0.0.1");
}

void TestDownload::limitsEndDownloads() {
    QFETCH(QByteArray, path);
    QFETCH(bool, zip);
    QFETCH(bool, tls);
    QFETCH(QString, reason);
    if (tls && !QSslSocket::supportsSsl()) {
        QSKIP("no TLS backend");
    }
    // One byte over the limit set below: 1048577 against 1048576.
    const QByteArray big(1024 * 1024 + 1, 'g');
    server_->answer("/gross.dat", {200, "OK", big});
    // Without Content-Length the limit can only be enforced while the body is being read.
    server_->answer("/ohnelaenge.dat", {200, "OK", big, {}, false});
    // Two targets that redirect to each other, so redirects never end without a limit.
    server_->answer("/kreis.dat", {302, "Found", {}, "/kreis2.dat"});
    server_->answer("/kreis2.dat", {302, "Found", {}, "/kreis.dat"});
    server_->answer("/bombe.zip",
                    {200, "OK", test::buildZip({{QStringLiteral("null.bin"), QByteArray(8 << 20, '\0')}})});
    server_->answer("/p.dat", {200, "OK", "unsicher"});
    QString base = server_->base();
    if (tls) {
        // https against this plain server ends in the 400 reply sent to a TLS handshake.
        base.replace(QStringLiteral("http:"), QStringLiteral("https:"));
    }
    // The local name is the path without its leading slash, for example "gross.dat".
    const QString name = QString::fromLatin1(path.mid(1));
    const QString local = QDir(folder_).filePath(name);
    test::writeAll(local, "alt");
    DownloadLimits limits;
    limits.maxDownloadBytes = 1024 * 1024;

    WebDownloads web(noteHandler_);
    web.setLimits(limits);
    Outcome outcome;
    QVERIFY(start(web, name, base + QLatin1Char('/'), zip, outcome));
    QVERIFY(web.waitForDownloads(10000));
    QVERIFY(outcome.endedOnce(false));
    QVERIFY2(outcome.results.value(0).error.contains(reason), qPrintable(outcome.results.value(0).error));
    // Redirects end after the limit (Qt's own would follow 50); a request
    // on a connection the server closed is sent again, so at most twice each.
    const qsizetype mostRequests = 2 * (limits.maxRedirects + 1);
    QVERIFY2(server_->requested.size() <= mostRequests,
             qPrintable(QString::fromLatin1(server_->requested.join(' '))));
    // For zip rows the old-content check is skipped; only the folder listing below is compared.
    if (!zip) {
        QCOMPARE(test::readAll(local), QByteArray("alt"));
    }
    // Only the original file is left: no partial, temporary or unpacked file.
    QCOMPARE(folderContents(folder_), QStringList{name});

    // The blocking download keeps to the same limits.
    if (!zip) {
        server_->requested.clear();
        // The blocking call gets the full address rather than a folder plus a name.
        const DownloadResult blocking = web.LadeDateiSynchron(base + QString::fromLatin1(path), local);
        QVERIFY(!blocking.ok);
        QVERIFY2(blocking.error.contains(reason), qPrintable(blocking.error));
        QCOMPARE(test::readAll(local), QByteArray("alt"));
        QVERIFY(server_->requested.size() <= mostRequests);
    }
}

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestDownload)
#include "test_download.moc"
