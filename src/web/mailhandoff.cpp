// SPDX-License-Identifier: GPL-3.0-or-later
#include "mailhandoff.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace corvina::MailHandoff {
namespace {

// Turns every line break into CR LF. CR LF and a lone CR first become LF, then each LF becomes CR
// LF. Example: "a\rb\r\nc" gives "a\r\nb\r\nc". Doing the LF step first would double existing CR
// LFs.
QString withCrLf(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

QString oneLine(QString text) {
    // CR LF is replaced first, so it becomes one blank rather than two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// Inside the compose argument a field is quoted with "'"; a quote in the text
// must not close it.
QString composeField(const QString& text) {
    QString field = text;
    // Replaced with U+2019, the right single quotation mark.
    field.replace(QLatin1Char('\''), QChar(0x2019));
    return field;
}

QString attachmentUrl(const QString& path) {
    if (path.isEmpty()) {
        return QStringLiteral("file:///");
    }
    // Backslashes become slashes first so Windows paths convert; FullyEncoded percent-encodes
    // blanks and other non-URL characters.
    QString url = QUrl::fromLocalFile(QDir::fromNativeSeparators(path)).toString(QUrl::FullyEncoded);
    // "," separates attachments and "'" ends the field.
    url.replace(QLatin1Char(','), QLatin1String("%2C"));
    url.replace(QLatin1Char('\''), QLatin1String("%27"));
    return url;
}

} // namespace

QUrl mailtoLink(const QString& toAddress, const QString& subject, const QString& body) {
    // The trimmed address keeps "@", "," and "+" as they are; "?" is always appended, even when
    // neither field follows.
    QByteArray link = "mailto:" + QUrl::toPercentEncoding(toAddress.trimmed(), "@,+") + '?';
    if (!subject.isEmpty()) {
        link += "subject=" + QUrl::toPercentEncoding(oneLine(subject));
    }
    if (!body.isEmpty()) {
        link += "&Body=" + QUrl::toPercentEncoding(withCrLf(body));
    }
    // StrictMode, because every part of the bytes is already percent-encoded.
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

Command thunderbirdCompose(const QString& mailApplication, const QString& toAddress, const QString& subject,
                           const QString& body, const QString& attachment, const QString& attachment2) {
    Command command;
    // Example: "\"C:\\Apps\\thunderbird.exe\" -osint" gives the program path, whose file name
    // "thunderbird.exe" passes the test below.
    const QString program = commandProgram(mailApplication);
    const QString programFile = QFileInfo(program).fileName();
    // A desktop entry id names the handler, not a program to start.
    if (programFile.contains(QLatin1String("thunderbird"), Qt::CaseInsensitive) &&
        !programFile.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive)) {
        command.program = program;
    } else {
#ifdef Q_OS_WIN
        command.program = QStringLiteral("thunderbird.exe");
#else
        // Otherwise a bare program name is used instead of the path from the command.
        command.program = QStringLiteral("thunderbird");
#endif
    }
    QString attachments = attachmentUrl(attachment);
    if (!attachment2.isEmpty()) {
        attachments += QLatin1Char(',') + attachmentUrl(attachment2);
    }
    // All fields go into one argument, so no shell splits them at blanks or quotes.
    command.arguments = {QStringLiteral("-compose"),
                         QStringLiteral("to='") + composeField(toAddress) + QStringLiteral("',attachment='") +
                             attachments + QStringLiteral("',subject='") + composeField(subject) +
                             QStringLiteral("',body='") + composeField(body) + QLatin1Char('\'')};
    return command;
}

QString parseMailtoHandler(const QByteArray& output) {
    const QString text = QString::fromUtf8(output);
    // Only the first non-blank line is considered; if it fails the name check, the result is empty
    // and later lines are not tried.
    const auto lines = QStringView(text).split(QLatin1Char('\n'));
    for (const QStringView line : lines) {
        const QString id = line.trimmed().toString();
        if (id.isEmpty()) {
            continue;
        }
        // The name must start with a letter, digit or underscore and contain no slash, so it stays
        // a single file name.
        static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9._-]*\\.desktop$"));
        return plainName.match(id).hasMatch() ? id : QString();
    }
    return {};
}

QString desktopEntryExec(const QByteArray& contents) {
    const QString text = QString::fromUtf8(contents);
    bool inEntry = false;
    const auto lines = QStringView(text).split(QLatin1Char('\n'));
    for (const QStringView rawLine : lines) {
        const QStringView line = rawLine.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Each group header switches inEntry, so Exec lines in other groups, such as action
            // groups, are skipped.
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry || !line.startsWith(QLatin1String("Exec"))) {
            continue;
        }
        // The prefix test also matches keys such as "ExecX" or "Exec[de]"; requiring "=" next
        // rejects them. Example: "Exec = mail %u" gives "mail %u".
        const QStringView rest = line.mid(4).trimmed();
        if (rest.startsWith(QLatin1Char('='))) {
            return rest.mid(1).trimmed().toString();
        }
    }
    return {};
}

QString findDesktopEntry(const QString& desktopId) {
    // Ids with a slash or backslash are rejected, so the lookup stays inside the application
    // folders.
    if (desktopId.isEmpty() || desktopId.contains(QLatin1Char('/')) ||
        desktopId.contains(QLatin1Char('\\'))) {
        return {};
    }
    QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopId);
    // Only the first dash is changed: "org-foo-bar.desktop" is also tried as
    // "org/foo-bar.desktop". A leading dash (index 0) is never changed.
    const qsizetype dash = desktopId.indexOf(QLatin1Char('-'));
    if (path.isEmpty() && dash > 0) {
        QString nested = desktopId;
        nested[dash] = QLatin1Char('/');
        path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, nested);
    }
    return path;
}

QString commandProgram(const QString& command) {
    const QString text = command.trimmed();
    if (text.startsWith(QLatin1Char('"'))) {
        const qsizetype end = text.indexOf(QLatin1Char('"'), 1);
        // Without a closing quote, everything after the opening quote is returned. Example:
        // "\"C:\\Mail\\m.exe" gives "C:\\Mail\\m.exe".
        return end < 0 ? text.mid(1) : text.mid(1, end - 1);
    }
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    // Without quotes the program ends at the first blank, so an unquoted path that contains blanks
    // is cut there.
    return blank < 0 ? text : text.left(blank);
}

} // namespace corvina::MailHandoff
