// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace corvina::MailHandoff {

// The "mailto:" link for a new mail: "mailto:" address "?" then "subject=" and
// "&Body=" when those texts are given. Every text is percent-encoded (UTF-8),
// so "&", "?", "#", "=" or "%" in a subject or text stay part of it and cannot
// end it or add a field; the address keeps only "@", "," and "+" as they are.
// Line breaks in the text are sent as CR LF; a line break in the subject
// becomes a blank, as a subject is one line.
QUrl mailtoLink(const QString& toAddress, const QString& subject, const QString& body);

// A program and the arguments it receives one by one (no shell between).
struct Command {
    QString program;
    QStringList arguments;

    bool operator==(const Command&) const = default;
};

// The compose command of Thunderbird: "-compose" and one argument of the form
// to='...',attachment='file:///...[,file:///...]',subject='...',body='...'.
// A quote in the address, subject or text would end its field early, so it
// becomes a typographic apostrophe; the attachments are file URLs with every
// comma and quote percent-encoded. `mailApplication` is the open command of
// the default mail program; its program file is used when it is Thunderbird's.
Command thunderbirdCompose(const QString& mailApplication, const QString& toAddress, const QString& subject,
                           const QString& body, const QString& attachment, const QString& attachment2);

// The desktop entry that `xdg-mime query default x-scheme-handler/mailto`
// printed ("org.example.Mail.desktop"), or empty when the output names none or
// a name that is not a plain desktop-file name.
QString parseMailtoHandler(const QByteArray& output);

// The Exec command of the [Desktop Entry] group of a desktop file, or empty.
QString desktopEntryExec(const QByteArray& contents);

// The desktop file of a desktop entry id in the application folders of the
// user and the system (also "vendor-name.desktop" as "vendor/name.desktop"),
// or empty.
QString findDesktopEntry(const QString& desktopId);

// The program of a command line: the first word, or the text in the leading
// double quotes ("\"C:\\Program Files\\Mail\\mail.exe\" -compose \"%1\"").
QString commandProgram(const QString& command);

} // namespace corvina::MailHandoff
