// SPDX-License-Identifier: GPL-3.0-or-later
#include "corvinastart.h"
#include "globalservices.h"
#include "infoscreen.h"
#include "platformsettings.h"
#include "services.h"
#include "thaupt2win.h"
#include "thauptwin.h"
#include "webss.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvina;

namespace {

// Records the links the web service would open.
class Oeffner : public WebPlatform {
public:
    // The reference binds to the caller's list, so that list must outlive this object; the fixture
    // keeps both as members and resets the web service holding this object in cleanup.
    explicit Oeffner(QList<QUrl>& ziele) : ziele_(ziele) {}
    // Each requested URL is appended and success is reported, so page code carries on as if a
    // browser had opened the link, while the test reads the list afterwards.
    bool openUrl(const QUrl& url) override {
        ziele_.append(url);
        return true;
    }

private:
    QList<QUrl>& ziele_;
};

// Where `teil` stands last in `text`; -1 (with a warning) when it is missing.
qsizetype stelle(const QString& text, const QString& teil) {
    // The last occurrence is taken so that a heading which appears both in the table of contents
    // and as a section title resolves to the section itself.
    const qsizetype i = text.lastIndexOf(teil);
    if (i < 0) {
        qWarning("missing: %s", qPrintable(teil));
    }
    // A missing part gives -1, which fails any "greater than" check against a non-negative earlier
    // position.
    return i;
}

} // namespace

// The information list and its four pages, in the program as it starts.
class TestInfoScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void listHasFourEntriesInOrder();
    void helpShowsVersionAboveIntroduction();
    void linksOpenThroughTheWebService();
    void pagesWithoutPublisherDataSayNotOnFile();
    void pagesShowThePublisherSettings();
    void privacyStatementStructure();
    void linkTextIsEscaped();
    void screenshots();

private:
    // Tests that store settings call setze before this, so the window is created with those values
    // already written.
    void starte();
    // The static_cast assumes the content widget is a Thaupt2win and is only valid after starte
    // has waited for content() to become non-null.
    Thaupt2win& inhalt() const { return *static_cast<Thaupt2win*>(win_->content()); }
    // A failed write is recorded as a failure, but QVERIFY only returns from this helper, so the
    // calling test keeps running.
    void setze(const char* name, const QString& wert) {
        QVERIFY(PlatformSettings::writeValue(InfoDaten::schluesselPfad(), QString::fromLatin1(name), wert));
    }

    // Made the current directory for each test; destroying it deletes the folder, so cleanup
    // restores the old directory first.
    std::unique_ptr<QTemporaryDir> daten_;
    QString altesVerzeichnis_;
    std::unique_ptr<CorvinaServices> services_;
    std::unique_ptr<TWebSS> web_;
    // The global web service in place before the test, put back in cleanup.
    TWebSS* echtesWeb_ = nullptr;
    // Filled by the Oeffner inside web_ and cleared in init, so each test sees only its own opened
    // links.
    QList<QUrl> geoeffnet_;
    // Reset first in cleanup, while the replacement web service it may reach through globals()
    // still exists.
    std::unique_ptr<Thauptwin> win_;
};

void TestInfoScreen::init() {
    daten_ = std::make_unique<QTemporaryDir>();
    QVERIFY(daten_->isValid());
    altesVerzeichnis_ = QDir::currentPath();
    // Files the program writes relative to the current directory land in the temporary folder
    // instead of the working tree.
    QDir::setCurrent(daten_->path());
    // Every test starts without publisher settings.
    QSettings(QStringLiteral("Velmora"), QStringLiteral("Corvina")).remove(QStringLiteral("Info"));
    services_ = std::make_unique<CorvinaServices>();
    geoeffnet_.clear();
    // The Oeffner gets a reference to the member geoeffnet_, which lives longer than web_.
    web_ = std::make_unique<TWebSS>(std::make_unique<Oeffner>(geoeffnet_));
    // The old pointer must be read before it is overwritten on the next line, or cleanup could not
    // restore it.
    echtesWeb_ = globals().web;
    globals().web = web_.get();
}

void TestInfoScreen::cleanup() {
    // The window goes first; then the global is restored before web_ is freed, so globals().web
    // never points at a destroyed service.
    win_.reset();
    globals().web = echtesWeb_;
    web_.reset();
    services_.reset();
    // Settings written by a test are removed again, so they do not reach later tests.
    QSettings(QStringLiteral("Velmora"), QStringLiteral("Corvina")).remove(QStringLiteral("Info"));
    // Done before daten_.reset(), so the current directory is not a folder that is being deleted.
    QDir::setCurrent(altesVerzeichnis_);
    daten_.reset();
}

void TestInfoScreen::starte() {
    win_ = erzeugeHauptfenster();
    win_->resize(1024, 768);
    win_->show();
    QVERIFY(QTest::qWaitForWindowExposed(win_.get()));
    // content() can appear after the window is exposed, hence the retrying check; inhalt()
    // dereferences it.
    QTRY_VERIFY(win_->content() != nullptr);
}

void TestInfoScreen::listHasFourEntriesInOrder() {
    starte();
    inhalt().ShowInfos();
    QListWidget* liste = inhalt().infos()->ListViewInfos;
    QCOMPARE(liste->count(), 4);
    const QStringList texte = {u"Hilfe"_qs, u"Kontakt"_qs, u"Datenschutz"_qs, u"Impressum"_qs};
    // These are the values each entry stores under kTagRole; the other tests pass the same numbers
    // to InfoAktion to open a page directly.
    const QList<int> tags = {6, 7, 10, 11};
    const QList<InfoSeite*> seiten = {inhalt().hilfe(), inhalt().kontakt(), inhalt().datenschutz(),
                                      inhalt().impressum()};
    for (int i = 0; i < 4; ++i) {
        QListWidgetItem* item = liste->item(i);
        QCOMPARE(item->text(), texte.at(i));
        QCOMPARE(item->data(InfoListeScreen::kTagRole).toInt(), tags.at(i));
        // visualItemRect is in viewport coordinates, which is why the click goes to the viewport
        // rather than the list widget.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(item).center());
        QVERIFY2(!seiten.at(i)->isHidden(), qPrintable(texte.at(i)));
        QString sbez;
        // VKBack returns true when it handled the back step; sbez is only an out argument here.
        QVERIFY(inhalt().VKBack(false, sbez));
        QTRY_VERIFY(seiten.at(i)->isHidden());
    }
}

void TestInfoScreen::helpShowsVersionAboveIntroduction() {
    starte();
    inhalt().InfoAktion(6);
    HilfeSeite* hilfe = inhalt().hilfe();
    QCOMPARE(hilfe->title(), QStringLiteral("Hilfe zum Thema"));
    QCOMPARE(hilfe->lVersion->text(), QStringLiteral("2.0.0.0"));
    QVERIFY(hilfe->lVersion->alignment() & Qt::AlignRight);
    // Geometry is only meaningful once the page is laid out and visible.
    QTRY_VERIFY(hilfe->hilfeText->isVisible());
    QVERIFY(hilfe->lVersion->geometry().bottom() <= hilfe->hilfeText->geometry().top());
    // Together with the bottom check, this puts the version label above the introduction and
    // reaching past its middle, as right alignment would.
    QVERIFY(hilfe->lVersion->geometry().right() > hilfe->hilfeText->geometry().center().x());
    // The cast assumes hilfeText is a QLabel.
    const auto* einleitung = static_cast<QLabel*>(hilfe->hilfeText);
    QVERIFY(einleitung->text().contains(QStringLiteral("mindestens f\u00fcnf (5)  *STAYHOME-Stationen")));
    bool zehn = false;
    // The sentence may sit in any label of the page, so every child label is searched.
    for (QLabel* l : hilfe->findChildren<QLabel*>()) {
        zehn = zehn || l->text().contains(QStringLiteral("eine Liste mit den 10 letzten Eingaben."));
    }
    QVERIFY(zehn);
    // Without a web site on file there is no link to one.
    QVERIFY(hilfe->lwebseiteho->isHidden());
}

void TestInfoScreen::linksOpenThroughTheWebService() {
    // Stored before starte, so the help page has a web site to link to.
    setze("Webseite", u"https://corvina.invalid/"_qs);
    starte();
    inhalt().InfoAktion(6);
    HilfeSeite* hilfe = inhalt().hilfe();
    QTRY_VERIFY(hilfe->lwebseiteho->isVisible());
    QVERIFY(hilfe->lwebseiteho->text().contains(QStringLiteral("https://corvina.invalid/")));
    QCOMPARE(hilfe->lwebseiteho->wordWrap(), false);
    // The signal is emitted with a key rather than the address; the check below shows the page
    // opens the stored address for it.
    Q_EMIT hilfe->lwebseiteho->linkActivated(QStringLiteral("web"));
    QCOMPARE(geoeffnet_, QList<QUrl>{QUrl(QStringLiteral("https://corvina.invalid/"))});
    // The award rules in the introduction are links too.
    auto* einleitung = static_cast<QLabel*>(hilfe->hilfeText);
    QVERIFY(einleitung->text().contains(QStringLiteral("<a href=\"https://www.sral.fi/\">")));
    // Here the href itself arrives, and exactly that URL is opened.
    Q_EMIT einleitung->linkActivated(QStringLiteral("https://www.sral.fi/"));
    QCOMPARE(geoeffnet_.last(), QUrl(QStringLiteral("https://www.sral.fi/")));
}

void TestInfoScreen::pagesWithoutPublisherDataSayNotOnFile() {
    starte();
    // No InfoAktion call is needed: the pages are built when the program starts, shown or not.
    auto* kontakt = static_cast<KontaktSeite*>(inhalt().kontakt());
    QVERIFY(kontakt->lKontaktAnschrift->text().contains(
        QStringLiteral("Eine Postanschrift ist nicht hinterlegt.")));
    QVERIFY(kontakt->lKontaktBetreuung->text().contains(QStringLiteral("keine Hotline")));
    auto* impressum = static_cast<ImpressumSeite*>(inhalt().impressum());
    // With no publisher stored, the company label falls back to this name.
    QCOMPARE(impressum->lImpressumFirma->text(), QStringLiteral("Corvina-Projekt"));
    QVERIFY(impressum->lImpressumAngaben->text().contains(QStringLiteral("Telefon: nicht hinterlegt")));
    bool vorgabe = false;
    for (QLabel* l : impressum->findChildren<QLabel*>()) {
        vorgabe = vorgabe ||
                  l->text() == QStringLiteral("Inhaber der Applikation ist die folgende Gesellschaft, "
                                              "welche auch f\u00fcr den Inhalt verantwortlich ist.\r\n\r\n"
                                              "v.i.S.d.P.:");
    }
    QVERIFY(vorgabe);
}

void TestInfoScreen::pagesShowThePublisherSettings() {
    setze("Herausgeber", u"Beispiel-Funkfreunde"_qs);
    // The vertical bar splits the address into lines: it becomes <br> on the contact page and a
    // newline in the privacy memo, as the checks below show.
    setze("Anschrift", u"Postfach 1|12345 Musterstadt"_qs);
    setze("Telefon", u"0123 456"_qs);
    setze("Sprechzeiten", u"Mo-Fr 9-12 Uhr"_qs);
    setze("EMail", u"info@corvina.invalid"_qs);
    starte();
    auto* kontakt = static_cast<KontaktSeite*>(inhalt().kontakt());
    QVERIFY(kontakt->lKontaktAnschrift->text().contains(
        QStringLiteral("Beispiel-Funkfreunde<br>Postfach 1<br>12345 Musterstadt")));
    QVERIFY(
        kontakt->lKontaktBetreuung->text().contains(QStringLiteral("Telefon: 0123 456 (Mo-Fr 9-12 Uhr)")));
    // The bare address arrives; the URL opened has mailto: put in front.
    Q_EMIT kontakt->lKontaktBetreuung->linkActivated(QStringLiteral("info@corvina.invalid"));
    QCOMPARE(geoeffnet_.last(), QUrl(QStringLiteral("mailto:info@corvina.invalid")));
    auto* impressum = static_cast<ImpressumSeite*>(inhalt().impressum());
    QCOMPARE(impressum->lImpressumFirma->text(), QStringLiteral("Beispiel-Funkfreunde"));
    const QString memo =
        static_cast<DatenschutzSeite*>(inhalt().datenschutz())->MemoDatenschutz->toPlainText();
    QVERIFY(memo.contains(
        QStringLiteral("Beispiel-Funkfreunde\nPostfach 1\n12345 Musterstadt\nE-Mail: info@corvina.invalid")));
}

void TestInfoScreen::privacyStatementStructure() {
    starte();
    // Tag 10 is the third list entry, the privacy page.
    inhalt().InfoAktion(10);
    auto* seite = static_cast<DatenschutzSeite*>(inhalt().datenschutz());
    QVERIFY(seite->MemoDatenschutz->isReadOnly());
    QTRY_VERIFY(seite->MemoDatenschutz->isVisible());
    const QString text = seite->MemoDatenschutz->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("(Stand 08. April 2020)")));
    // The sections follow the table of contents, which comes first.
    const QStringList abschnitte = {
        u"I. Verantwortlicher\n\n"_qs,
        u"II. Zwecke und Rechtsgrundlagen der Datenverarbeitung\n\n"_qs,
        u"III. Kategorien von Empf\u00e4ngern\n\n"_qs,
        u"IV. Drittlandtransfer\n\n"_qs,
        u"V. Dauer der Speicherung\n\n"_qs,
        u"VI. Ihre Rechte als betroffenen Person\n\n"_qs,
        u"VII. Umfang Ihrer Pflichten zur Bereitstellung von Daten\n\n"_qs,
        u"VIII. Automatisierte Entscheidungsfindung / Profiling\n\n"_qs,
        u"Information \u00fcber Ihr Widerspruchsrecht Art. 21 DSGVO\n\n"_qs,
    };
    qsizetype vorher = stelle(text, QStringLiteral("Inhalt\n"));
    // Strictly greater than zero, because the text begins with the Stand line and the table of
    // contents comes after it.
    QVERIFY(vorher > 0);
    for (const QString& a : abschnitte) {
        const qsizetype hier = stelle(text, a);
        // Each section must come after the one before; a missing section gives -1 and fails,
        // printing its title.
        QVERIFY2(hier > vorher, qPrintable(a));
        vorher = hier;
    }
    QVERIFY(text.contains(QStringLiteral("Art. 12, 13, 14, 21 und 25")));
}

void TestInfoScreen::linkTextIsEscaped() {
    // A setting cannot smuggle markup or a second link into a page.
    QCOMPARE(InfoVerweis(u"<b>x</b>"_qs), u"&lt;b&gt;x&lt;/b&gt;"_qs);
    // Text that starts with a web scheme becomes a link, with href and text both escaped, so the
    // quote cannot end the attribute.
    QCOMPARE(
        InfoVerweis(u"https://a.invalid/?q=\"><script>"_qs),
        u"<a href=\"https://a.invalid/?q=&quot;&gt;&lt;script&gt;\">https://a.invalid/?q=&quot;&gt;&lt;script&gt;</a>"_qs);
    // Text that is neither an address nor a link is returned unchanged.
    QCOMPARE(InfoVerweis(u"(nicht hinterlegt, siehe Ausschreibung)"_qs),
             u"(nicht hinterlegt, siehe Ausschreibung)"_qs);
    // Text with an at sign becomes a link to itself; mailto: is not added here.
    QCOMPARE(InfoVerweis(u"manager@award.invalid"_qs),
             u"<a href=\"manager@award.invalid\">manager@award.invalid</a>"_qs);
}

void TestInfoScreen::screenshots() {
    const QString ordner = qEnvironmentVariable("CORVINA_SCREENSHOT_DIR");
    // Without the variable the test is skipped, so ordinary runs write no image files.
    if (ordner.isEmpty()) {
        QSKIP("CORVINA_SCREENSHOT_DIR names no folder");
    }
    setze("Webseite", u"https://corvina.invalid/"_qs);
    starte();
    auto bild = [&](const QString& name) {
        // The 300 ms pause lets the window repaint before it is grabbed.
        QTest::qWait(300);
        // QVERIFY inside the lambda returns only from the lambda, so a failed save does not stop
        // the remaining shots.
        QVERIFY(win_->grab().save(QDir(ordner).filePath(name + QStringLiteral(".png"))));
    };
    inhalt().StartImport();
    bild(QStringLiteral("io_import"));
    inhalt().StartExport();
    bild(QStringLiteral("io_export"));
    inhalt().ShowInfos();
    bild(QStringLiteral("io_infos"));
    const QList<int> tags = {6, 7, 10, 11};
    for (int tag : tags) {
        inhalt().InfoAktion(tag);
        bild(QStringLiteral("io_info_%1").arg(tag));
        QString sbez;
        // Back to the list before the next tag, as listHasFourEntriesInOrder does after each page.
        inhalt().VKBack(false, sbez);
    }
    // By the layout rules, 500 by 800 gives the phone arrangement, so the last shot shows the
    // narrow help page.
    win_->resize(500, 800);
    inhalt().InfoAktion(6);
    bild(QStringLiteral("io_info_6_schmal"));
}

// QTEST_MAIN creates a full QApplication, which the shown windows require.
QTEST_MAIN(TestInfoScreen)
#include "test_infoscreen.moc"
