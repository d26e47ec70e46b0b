// SPDX-License-Identifier: GPL-3.0-or-later
#include "infoscreen.h"

namespace corvina {

namespace {

// Returns the hint in place of an empty value, so missing data reads as a note instead of a blank
// line.
QString oderHinweis(const QString& wert, const QString& hinweis) {
    return wert.isEmpty() ? hinweis : wert;
}

} // namespace

// Builds the privacy text as one plain string, with \n for line breaks. Only the publisher, the
// address and the e-mail come from `daten`; all other text is fixed.
QString Datenschutzerklaerung(const InfoDaten& daten) {
    QString anschrift = daten.Anschrift;
    // In the stored address a '|' separates the lines; for example "A|B" becomes "A\nB".
    anschrift.replace(QLatin1Char('|'), QLatin1Char('\n'));
    const QString verantwortlich =
        daten.Herausgeber + QLatin1Char('\n') +
        oderHinweis(anschrift, QStringLiteral("(Postanschrift nicht hinterlegt)")) + QLatin1Char('\n') +
        QStringLiteral("E-Mail: ") + oderHinweis(daten.EMail, QStringLiteral("nicht hinterlegt"));

    // The sections are appended in the order of the table of contents.
    QString t;
    t += QStringLiteral("(Stand 08. April 2020)\n\n");
    t += QStringLiteral(
        "Mit dieser Datenschutzerkl\u00e4rung informieren wir Sie gem\u00e4\u00df Art. 12, 13, 14, 21 und "
        "25 der Datenschutz-Grundverordnung (DSGVO) dar\u00fcber, wie mit personenbezogenen Daten umgegangen "
        "wird, wenn Sie Corvina auf einem PC oder als mobile App nutzen. F\u00fcr andere Programme und "
        "Webseiten, die Sie aus Corvina heraus \u00f6ffnen (etwa Ihr E-Mail-Programm, Ihren Browser oder die "
        "Webseiten der Award-Veranstalter), gelten deren eigene Datenschutzhinweise.\n\n");
    // These headings must match the section titles below word for word; a renamed section has to
    // be changed in both places.
    t += QStringLiteral("Inhalt\n"
                        "I. Verantwortlicher\n"
                        "II. Zwecke und Rechtsgrundlagen der Datenverarbeitung\n"
                        "III. Kategorien von Empf\u00e4ngern\n"
                        "IV. Drittlandtransfer\n"
                        "V. Dauer der Speicherung\n"
                        "VI. Ihre Rechte als betroffenen Person\n"
                        "VII. Umfang Ihrer Pflichten zur Bereitstellung von Daten\n"
                        "VIII. Automatisierte Entscheidungsfindung / Profiling\n"
                        "Information \u00fcber Ihr Widerspruchsrecht Art. 21 DSGVO\n\n");
    t += QStringLiteral("I. Verantwortlicher\n\n"
                        "Herausgeber von Corvina ist:\n") +
         verantwortlich +
         QStringLiteral(
             "\n\nEin Datenschutzbeauftragter ist nicht benannt. Fragen zum Datenschutz richten Sie "
             "bitte an die oben genannte Anschrift.\n\n");
    // Sections II to V describe what the app stores and sends. They must stay true whenever the
    // app's data handling changes.
    t += QStringLiteral(
        "II. Zwecke und Rechtsgrundlagen der Datenverarbeitung\n\n"
        "Corvina l\u00e4sst sich ohne Angabe personenbezogener Daten nutzen. Verarbeitet werden nur die "
        "Daten, "
        "die ein Logbuch braucht und die Sie selbst eingeben oder importieren: Rufzeichen, Datum, Uhrzeit, "
        "Frequenz, Betriebsart, Rapport, Name, QTH, Locator, DOK und Bemerkung Ihrer Funkverbindungen sowie "
        "Ihr eigenes Rufzeichen. Diese Daten verarbeitet die App ausschlie\u00dflich auf Ihrem Ger\u00e4t, "
        "damit Sie Ihr Logbuch f\u00fchren und die Award-Auswertung erhalten. Corvina sendet keine Daten an "
        "den Herausgeber, f\u00fchrt keine Nutzungsstatistik und enth\u00e4lt keine Werbung.\n\n");
    t += QStringLiteral(
        "III. Kategorien von Empf\u00e4ngern\n\n"
        "Ihre Daten bleiben in der App. Sie verlassen Ihr Ger\u00e4t nur, wenn Sie selbst eine "
        "\u00dcbertragung ansto\u00dfen, zum Beispiel wenn Sie eine Exportdatei per E-Mail an einen "
        "Award-Manager oder an ein anderes Logprogramm weitergeben. Empf\u00e4nger sind dann die von Ihnen "
        "gew\u00e4hlten Personen und Dienste.\n\n");
    t += QStringLiteral(
        "IV. Drittlandtransfer\n\n"
        "Der Herausgeber \u00fcbermittelt keine Daten in L\u00e4nder au\u00dferhalb der Europ\u00e4ischen "
        "Union. Wenn Sie eine Exportdatei per E-Mail versenden, k\u00f6nnen die Empf\u00e4nger (etwa der "
        "Award-Manager) ihren Sitz au\u00dferhalb der EU haben.\n\n");
    // The storage section speaks of text files in the data folder and of export files.
    t += QStringLiteral(
        "V. Dauer der Speicherung\n\n"
        "Alle Daten der App liegen als Textdateien im Datenverzeichnis von Corvina auf Ihrem Ger\u00e4t. Sie "
        "bleiben dort, bis Sie einzelne QSOs l\u00f6schen oder die Dateien bzw. die App entfernen. "
        "Exportdateien liegen dort, wo die App sie ablegt (in der Regel auf dem Desktop), bis Sie sie "
        "l\u00f6schen.\n\n");
    t += QStringLiteral(
        "VI. Ihre Rechte als betroffenen Person\n\n"
        "Sie haben nach Art. 15 bis 21 DSGVO das Recht auf Auskunft, Berichtigung, L\u00f6schung, "
        "Einschr\u00e4nkung der Verarbeitung, Daten\u00fcbertragbarkeit und Widerspruch. Da Ihre Daten nur "
        "auf Ihrem Ger\u00e4t liegen, \u00fcben Sie diese Rechte in der Regel selbst aus: Sie k\u00f6nnen "
        "jedes QSO ansehen, \u00e4ndern, l\u00f6schen und exportieren. Nach Art. 77 DSGVO haben Sie zudem "
        "das Recht, sich bei einer Datenschutz-Aufsichtsbeh\u00f6rde zu beschweren, insbesondere bei der "
        "f\u00fcr Ihren Wohnort zust\u00e4ndigen.\n\n");
    t += QStringLiteral(
        "VII. Umfang Ihrer Pflichten zur Bereitstellung von Daten\n\n"
        "Sie sind nicht verpflichtet, Daten anzugeben. Ohne QSO-Daten kann die App allerdings kein Logbuch "
        "f\u00fchren und keine Award-Auswertung erstellen.\n\n");
    t += QStringLiteral(
        "VIII. Automatisierte Entscheidungsfindung / Profiling\n\n"
        "Eine automatisierte Entscheidungsfindung einschlie\u00dflich Profiling nach Art. 22 DSGVO findet "
        "nicht statt. Die Award-Auswertung z\u00e4hlt nur Ihre QSOs nach den Regeln der Ausschreibung.\n\n");
    // The closing note ends with the contact block and one newline.
    t += QStringLiteral(
             "Information \u00fcber Ihr Widerspruchsrecht Art. 21 DSGVO\n\n"
             "Sie haben das Recht, aus Gr\u00fcnden, die sich aus Ihrer besonderen Situation ergeben, "
             "jederzeit "
             "gegen die Verarbeitung Sie betreffender personenbezogener Daten Widerspruch einzulegen. Der "
             "Widerspruch kann formfrei erfolgen und sollte m\u00f6glichst gerichtet werden an:\n") +
         verantwortlich + QLatin1Char('\n');
    return t;
}

} // namespace corvina
