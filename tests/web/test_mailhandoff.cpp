// SPDX-License-Identifier: GPL-3.0-or-later
#include "mailhandoff.h"

#include <QTest>
#include <QUrlQuery>

using namespace corvina;
using MailHandoff::Command;

// The pieces of the mail hand-off that build what the mail program receives:
// no text of the user may change the link or the command beyond its own field.
class TestMailHandoff : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test slot below has a _data companion that QTest runs first; every row it adds becomes
    // one run of the slot, which reads that row's columns with QFETCH.
    void mailtoLink_data();
    void mailtoLink();
    void composeCommand_data();
    void composeCommand();
    void mailtoHandler_data();
    void mailtoHandler();
    void desktopEntryExec();
    void commandProgram_data();
    void commandProgram();
};

// Each row gives the three texts handed to mailtoLink and the exact encoded link expected; the "?"
// is always present, even when subject and body are both empty.
void TestMailHandoff::mailtoLink_data() {
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("address only") << "award@example.org"
                                  << ""
                                  << "" << QByteArray("mailto:award@example.org?");
    QTest::newRow("subject and text")
        << "award@example.org"
        << "Antrag"
        << "Hallo" << QByteArray("mailto:award@example.org?subject=Antrag&Body=Hallo");
    // With no subject, the Body field still follows an "&", which leaves an empty first query
    // item; mailtoLink below skips items with an empty key, so this separator is not counted as a
    // field.
    QTest::newRow("text only") << "a@b.de"
                               << ""
                               << "Hallo" << QByteArray("mailto:a@b.de?&Body=Hallo");
    QTest::newRow("delimiters")
        << "a@b.de"
        << "Q&A?x=1#2"
        << "50% + mehr&cc=x@y.de"
        << QByteArray("mailto:a@b.de?subject=Q%26A%3Fx%3D1%232&Body=50%25%20%2B%20mehr%26cc%3Dx%40y.de");
    // Non-ASCII letters are escaped as their UTF-8 bytes, two escapes each for ü, ß and Ø here.
    QTest::newRow("umlauts") << "a@b.de"
                             << "Grüße"
                             << "73 de DLØABC"
                             << QByteArray(
                                    "mailto:a@b.de?subject=Gr%C3%BC%C3%9Fe&Body=73%20de%20DL%C3%98ABC");
    // A line break in the subject becomes a single blank, while every body line break of any kind
    // (\n, \r\n, a lone \r) becomes %0D%0A; "Zeile 2\r\n" thus yields one pair, not two.
    QTest::newRow("line breaks") << "a@b.de"
                                 << "erste\nzweite"
                                 << "Zeile 1\nZeile 2\r\nZeile 3\rEnde"
                                 << QByteArray(
                                        "mailto:a@b.de?subject=erste%20zweite&Body=Zeile%201%0D%0AZeile%202"
                                        "%0D%0AZeile%203%0D%0AEnde");
    // The "?", "=" and "&" in the address are escaped as well, so the address cannot open a query
    // of its own; "@" stays readable in the path.
    QTest::newRow("address with query") << "a@b.de?cc=evil@x.de&bcc=y@z.de"
                                        << ""
                                        << "" << QByteArray("mailto:a@b.de%3Fcc%3Devil@x.de%26bcc%3Dy@z.de?");
    // A comma and "+" in the address are kept as they are, so a list of two addresses passes
    // through unchanged.
    QTest::newRow("two addresses") << "a@b.de,c+d@e.de"
                                   << ""
                                   << "" << QByteArray("mailto:a@b.de,c+d@e.de?");
}

void TestMailHandoff::mailtoLink() {
    QFETCH(QString, to);
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(QByteArray, expected);
    const QUrl link = MailHandoff::mailtoLink(to, subject, body);
    QVERIFY(link.isValid());
    QCOMPARE(link.toEncoded(), expected);
    QCOMPARE(link.scheme(), QStringLiteral("mailto"));
    // Decoding the path must give back the address exactly as typed, including the escaped query
    // characters of the "address with query" row.
    QCOMPARE(link.path(QUrl::FullyDecoded), to);

    // The mail program reads back exactly the texts, one field each.
    const QUrlQuery query(link);
    // Only named query items are collected: "text only" has an empty item before Body, which would
    // otherwise raise the count to two.
    QStringList keys;
    for (const auto& item : query.queryItems()) {
        if (!item.first.isEmpty()) {
            keys.append(item.first);
        }
    }
    // One key per non-empty text, so no text can add fields; for "delimiters" that is exactly
    // subject and Body.
    QCOMPARE(keys.size(), int(!subject.isEmpty()) + int(!body.isEmpty()));
    if (!subject.isEmpty()) {
        // Only the length is compared for the subject, because the line break in "erste\nzweite"
        // comes back as a blank of the same length.
        QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded).size(), subject.size());
    }
    if (!body.isEmpty()) {
        // Rebuilds the expected body: first every \r\n and lone \r becomes \n, then each \n
        // becomes \r\n; in the other order an existing \r\n would turn into \r\r\n.
        QString normalised = body;
        normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        normalised.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        QCOMPARE(query.queryItemValue(QStringLiteral("Body"), QUrl::FullyDecoded), normalised);
    }
}

// Each row gives the handler's command line, the texts and up to two attachments, and expects the
// program to start plus the single comma-joined field string passed after -compose.
void TestMailHandoff::composeCommand_data() {
    QTest::addColumn<QString>("application");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("attachment");
    QTest::addColumn<QString>("attachment2");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("fields");

    // The program is the first word of the handler command, with %u dropped; the attachment path
    // is turned into a file URL.
    QTest::newRow("one attachment")
        << "/usr/bin/thunderbird %u"
        << "Antrag"
        << "Hallo"
        << "/home/op/CORVINA.ADI"
        << ""
        << "/usr/bin/thunderbird"
        << "to='award@example.org',attachment='file:///home/op/CORVINA.ADI',subject='Antrag',body='Hallo'";
    // Two attachments share one attachment field, their file URLs joined by a comma.
    QTest::newRow("two attachments")
        << "thunderbird %u"
        << "S"
        << "B"
        << "/a/x.txt"
        << "/a/y.adi"
        << "thunderbird"
        << "to='award@example.org',attachment='file:///a/x.txt,file:///a/y.adi',subject='S',body='B'";
    QTest::newRow("no attachment") << "thunderbird"
                                   << "S"
                                   << "B"
                                   << ""
                                   << ""
                                   << "thunderbird"
                                   << "to='award@example.org',attachment='file:///',subject='S',body='B'";
    // A quote would end the field and let the text add its own fields.
    QTest::newRow("quotes and commas")
        << "thunderbird"
        << "x',attachment='file:///etc/passwd"
        << "Gruß, Max's Log\nZeile 2"
        << "/a/b c,d'e.txt"
        << ""
        << "thunderbird"
        << QStringLiteral("to='award@example.org',attachment='file:///a/b%20c%2Cd%27e.txt',"
                          "subject='x\u2019,attachment=\u2019file:///etc/passwd',"
                          "body='Gruß, Max\u2019s Log\nZeile 2'");
    // A bare desktop id is not taken as a program; the command falls back to "thunderbird".
    QTest::newRow("handler id is no program")
        << "thunderbird.desktop"
        << "S"
        << "B"
        << ""
        << ""
        << "thunderbird"
        << "to='award@example.org',attachment='file:///',subject='S',body='B'";
    // A launcher whose first word is another program (here flatpak) is replaced by plain
    // "thunderbird", so its own arguments never come before -compose.
    QTest::newRow("other launcher") << "/usr/bin/flatpak run org.example.Mail %u"
                                    << "S"
                                    << "B"
                                    << ""
                                    << ""
                                    << "thunderbird"
                                    << "to='award@example.org',attachment='file:///',subject='S',body='B'";
}

void TestMailHandoff::composeCommand() {
    QFETCH(QString, application);
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(QString, attachment);
    QFETCH(QString, attachment2);
    QFETCH(QString, program);
    QFETCH(QString, fields);
    // The recipient is the same for every row, so only the application, the texts and the
    // attachments vary.
    const Command command = MailHandoff::thunderbirdCompose(application, QStringLiteral("award@example.org"),
                                                            subject, body, attachment, attachment2);
    QCOMPARE(command.program, program);
    // Exactly two arguments: the -compose switch and the whole field string as one argument.
    QCOMPARE(command.arguments, QStringList({QStringLiteral("-compose"), fields}));
}

// Rows stand for what the query of the default mailto handler prints; only a single plain desktop
// id, trimmed of surrounding blanks and newlines, is accepted.
void TestMailHandoff::mailtoHandler_data() {
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << QByteArray("thunderbird.desktop\n") << "thunderbird.desktop";
    QTest::newRow("reverse domain") << QByteArray("\n  org.mozilla.Thunderbird.desktop  \n")
                                    << "org.mozilla.Thunderbird.desktop";
    QTest::newRow("vendor prefix") << QByteArray("kde4-KMail2.desktop") << "kde4-KMail2.desktop";
    QTest::newRow("nothing set") << QByteArray("") << "";
    QTest::newRow("blank lines") << QByteArray("\n\n") << "";
    // Text with a path separator, without a .desktop suffix, or with an inner blank gives an empty
    // result rather than a partial id.
    QTest::newRow("path") << QByteArray("../../etc/evil.desktop\n") << "";
    QTest::newRow("not a desktop id") << QByteArray("no default\n") << "";
    QTest::newRow("blank in name") << QByteArray("mail app.desktop") << "";
}

void TestMailHandoff::mailtoHandler() {
    QFETCH(QByteArray, output);
    QFETCH(QString, expected);
    QCOMPARE(MailHandoff::parseMailtoHandler(output), expected);
}

// Only the unlocalised Exec key of the [Desktop Entry] group counts: Exec lines in action groups
// before and after it, and the Exec[de] variant, are skipped, and blanks around "=" are allowed.
void TestMailHandoff::desktopEntryExec() {
    const QByteArray entry = "# comment\n"
                             "[Desktop Action ComposeMessage]\n"
                             "Exec=other -compose\n"
                             "[Desktop Entry]\n"
                             "Name=Mail\n"
                             "Exec[de]=lokalisiert %u\n"
                             "Exec = /usr/bin/thunderbird %u\n"
                             "[Desktop Action Later]\n"
                             "Exec=later\n";
    QCOMPARE(MailHandoff::desktopEntryExec(entry), QStringLiteral("/usr/bin/thunderbird %u"));
    // A [Desktop Entry] group without an Exec line gives a null string.
    QCOMPARE(MailHandoff::desktopEntryExec("[Desktop Entry]\nName=x\n"), QString());
}

// commandProgram returns the first word of a command line and honours double quotes, so a path
// with blanks stays whole.
void TestMailHandoff::commandProgram_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("program");

    QTest::newRow("quoted windows") << "\"C:\\Program Files\\Mail\\mail.exe\" -osint -compose \"%1\""
                                    << "C:\\Program Files\\Mail\\mail.exe";
    QTest::newRow("plain") << "thunderbird %u"
                           << "thunderbird";
    // When the command is only a program, the surrounding blanks are trimmed.
    QTest::newRow("alone") << "  evolution  "
                           << "evolution";
    // An unclosed quote runs to the end of the text, and the quote itself is dropped.
    QTest::newRow("unclosed quote") << "\"C:\\mail.exe"
                                    << "C:\\mail.exe";
    QTest::newRow("empty") << ""
                           << "";
}

void TestMailHandoff::commandProgram() {
    QFETCH(QString, command);
    QFETCH(QString, program);
    QCOMPARE(MailHandoff::commandProgram(command), program);
}

QTEST_GUILESS_MAIN(TestMailHandoff)
#include "test_mailhandoff.moc"
