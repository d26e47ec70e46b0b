// SPDX-License-Identifier: GPL-3.0-or-later
#include "mailcomposer.h"

#include "mailhandoff.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace corvina {

void MailComposer::note(WebNote::Kind kind, const QString& caption, const QString& heading,
                        const QString& text) {
    // Without a handler set, the note is dropped and the call goes on.
    if (notes_) {
        notes_(WebNote{kind, caption, heading, text});
    }
}

// On Windows, the default client's name is read first and then its open command from below the
// same key.
QString MailComposer::GetDefaultMailApplication() {
    QString result;
#ifdef Q_OS_WIN
    // "Default" reads the unnamed value of a registry key.
    const QString clientsKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Clients\\Mail");
    const QString program =
        QSettings(clientsKey, QSettings::NativeFormat).value(QStringLiteral("Default")).toString();
    if (!program.isEmpty()) {
        result =
            QSettings(clientsKey + QLatin1Char('\\') + program + QStringLiteral("\\shell\\open\\command"),
                      QSettings::NativeFormat)
                .value(QStringLiteral("Default"))
                .toString();
    }
    // An empty result, or one containing the fixed text checked here, is replaced by the open
    // command registered for the mailto protocol.
    if (result.isEmpty() || result.toLower().contains(QLatin1String("t-online"))) {
        result = QSettings(QStringLiteral("HKEY_CLASSES_ROOT\\mailto\\shell\\open\\command"),
                           QSettings::NativeFormat)
                     .value(QStringLiteral("Default"))
                     .toString();
    }
#else
    // The desktop's handler for mailto links; its desktop file holds the
    // command that opens it.
    const std::optional<QByteArray> output = platform_.runForOutput(
        QStringLiteral("xdg-mime"),
        {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto")},
        5000);
    // No output, or a first line that is not a plain desktop-file name, leaves the result empty.
    const QString desktopId = output ? MailHandoff::parseMailtoHandler(*output) : QString();
    if (!desktopId.isEmpty()) {
        const QString entryPath = MailHandoff::findDesktopEntry(desktopId);
        QFile entry(entryPath);
        if (!entryPath.isEmpty() && entry.open(QIODevice::ReadOnly)) {
            // At most 1 MiB of the desktop file is read.
            result = MailHandoff::desktopEntryExec(entry.read(1024 * 1024));
        }
        // When no entry or Exec line is found, the desktop id itself is returned, so a name
        // containing "thunderbird" still selects the compose path in SendMail.
        if (result.isEmpty()) {
            result = desktopId;
        }
    }
#endif
    return result;
}

bool MailComposer::SendMail(const QString& Subject, const QString& Mailtext, const QString& ToAdress,
                            const QString& AttachedFileName, const QString& AttachedFileName2) {
    // A second attachment is only used when there is a first one.
    const bool withAttachment = !AttachedFileName.isEmpty();
    // The missing file is reported before any program is opened or the clipboard is touched.
    if (withAttachment && !QFileInfo(AttachedFileName).isFile()) {
        note(WebNote::Kind::Hinweis, QString(), QString(),
             QStringLiteral("Datei nicht gefunden \"") + AttachedFileName + QLatin1Char('"'));
        return false;
    }
    const QUrl link = MailHandoff::mailtoLink(ToAdress, Subject, Mailtext);
    const QString mailApplication = GetDefaultMailApplication();
    // A case-insensitive substring test on the open command chooses between the compose command
    // and the mailto link.
    const bool thunderbird = mailApplication.toLower().contains(QLatin1String("thunderbird"));

    if (withAttachment) {
        if (!thunderbird) {
            note(WebNote::Kind::Weiter, QStringLiteral("EMail"), QStringLiteral("Datei versenden"),
                 QStringLiteral("Im sich jetzt öffnenden EMail-Fenster fügen Sie die Datei mit den Tasten "
                                "\"Strg+V\" oder mit rechter Maustaste und Auswahlmenü \"Einfügen\" ein."));
        }
        // The path goes on the clipboard for pasting into the mail window; on the compose path the
        // files are also named in the command.
        platform_.setClipboardText(AttachedFileName);
        if (!AttachedFileName2.isEmpty()) {
            platform_.setClipboardText(AttachedFileName2);
        }
    }

    if (!thunderbird) {
        // The mailto link carries no attachment; the result is whatever openUrl reports.
        return platform_.openUrl(link);
    }
    const MailHandoff::Command command = MailHandoff::thunderbirdCompose(
        mailApplication, ToAdress, Subject, Mailtext, AttachedFileName, AttachedFileName2);
    // Started detached, with the compose field passed as one argument.
    return platform_.startDetached(command.program, command.arguments);
}

} // namespace corvina
