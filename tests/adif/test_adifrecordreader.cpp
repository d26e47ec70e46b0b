// SPDX-License-Identifier: GPL-3.0-or-later
#include "adifrecordreader.h"
#include "testsupport.h"
#include "textfile.h"
#include "tostrings.h"

#include <QDir>
#include <QMap>
#include <QRandomGenerator>
#include <QTest>

#include <utility>

using namespace corvina;

namespace {

// The reading rule done literally, piece by piece: cut the line after every
// "<EOR>", turn each piece to upper case by the locale and ask the field
// reader of the string service for every field. The reader finds the tags
// without copying the line; it must give the same records.
class WoertlicherLeser {
public:
    QList<AdifRecord> saetze;

    void zeile(const QString& line) {
        const QString gross = ToStrings::AnsiUpperCase(line);
        qsizetype anfang = 0;
        for (;;) {
            const qsizetype eor = gross.indexOf(u"<EOR>", anfang);
            const qsizetype ende = eor < 0 ? gross.size() : eor + 5;
            if (eor < 0 && anfang >= gross.size() && anfang > 0) {
                break;
            }
            stueck(QStringView(gross).sliced(anfang, ende - anfang),
                   QStringView(line).sliced(anfang, ende - anfang));
            if (eor < 0) {
                break;
            }
            saetze.append(satz_);
            satz_ = {};
            anfang = ende;
        }
    }

private:
    void stueck(QStringView u, QStringView original) {
        const auto nimm = [u](QStringView name, QString& ziel) {
            const QString wert = ToStrings::FindeWertADIF(name, u);
            if (!wert.isEmpty()) {
                ziel = wert;
            }
        };
        // The fields kept as written: found in the upper-cased piece, read
        // from the piece as it stands.
        const auto nimmWieGeschrieben = [u, original](QStringView name, QString& ziel) {
            const QString wert = ToStrings::FindeWertADIF(name, u, original);
            if (!wert.isEmpty()) {
                ziel = wert;
            }
        };
        nimmWieGeschrieben(u"RST_RCVD", satz_.rstRcvd);
        nimmWieGeschrieben(u"NAME", satz_.name);
        nimmWieGeschrieben(u"NAME_INTL", satz_.nameIntl);
        nimmWieGeschrieben(u"QTH", satz_.qth);
        nimmWieGeschrieben(u"QTH_INTL", satz_.qthIntl);
        nimmWieGeschrieben(u"GRIDSQUARE", satz_.gridsquare);
        nimmWieGeschrieben(u"DARC_DOK", satz_.darcDok);
        nimmWieGeschrieben(u"COMMENT", satz_.comment);
        nimmWieGeschrieben(u"COMMENT_INTL", satz_.commentIntl);
        nimmWieGeschrieben(u"STATION_CALLSIGN", satz_.stationCallsign);
        nimmWieGeschrieben(u"APP_CORVINA_MODE", satz_.appMode);
        nimmWieGeschrieben(u"APP_CORVINA_QSL", satz_.appQsl);
        nimm(u"CALL", satz_.call);
        nimm(u"QSO_DATE", satz_.qsoDate);
        nimm(u"TIME_ON", satz_.timeOn);
        nimm(u"FREQ", satz_.freq);
        nimm(u"MODE", satz_.mode);
        nimm(u"SUBMODE", satz_.submode);
        nimm(u"QSL_RCVD", satz_.qsl);
        nimm(u"DXCC", satz_.dxcc);
        const QString rqv = ToStrings::FindeWertADIF(u"QSL_RQV", u);
        if (rqv.contains(u'L') || rqv.contains(u'E')) {
            satz_.qsl = QStringLiteral("Y");
        }
    }

    AdifRecord satz_;
};

QList<AdifRecord> lies(const QStringList& lines) {
    QList<AdifRecord> saetze;
    AdifRecordReader leser([&saetze](const AdifRecord& satz) { saetze.append(satz); });
    for (const QString& line : lines) {
        leser.zeile(line);
    }
    return saetze;
}

QList<AdifRecord> liesWoertlich(const QStringList& lines) {
    WoertlicherLeser leser;
    for (const QString& line : lines) {
        leser.zeile(line);
    }
    return leser.saetze;
}

QString beschreibe(const AdifRecord& s) {
    return QStringList{s.call,    s.qsoDate,    s.timeOn,  s.freq,    s.mode,        s.submode,
                       s.qsl,     s.dxcc,       s.rstRcvd, s.name,    s.nameIntl,    s.qth,
                       s.qthIntl, s.gridsquare, s.darcDok, s.comment, s.commentIntl, s.stationCallsign,
                       s.appMode, s.appQsl}
        .join(u'|');
}

QStringList beschreibe(const QList<AdifRecord>& saetze) {
    QStringList out;
    for (const AdifRecord& s : saetze) {
        out.append(beschreibe(s));
    }
    return out;
}

// Every name the reader knows, each with the name it is made from, and with
// one character changed into one that is like it: the other letter case,
// the neighbour, the byte with 0x20 added ("_" into DEL), characters beyond
// ASCII whose low byte is the original (or whose capital is ASCII, or that
// become the same byte as others when the reader looks at a character as
// a byte), an early ":" or ">".
QList<std::pair<QString, QString>> namensVarianten() {
    const QStringList namen = {u"CALL"_qs,
                               u"QSO_DATE"_qs,
                               u"TIME_ON"_qs,
                               u"FREQ"_qs,
                               u"MODE"_qs,
                               u"SUBMODE"_qs,
                               u"QSL_RCVD"_qs,
                               u"DXCC"_qs,
                               u"RST_RCVD"_qs,
                               u"NAME"_qs,
                               u"NAME_INTL"_qs,
                               u"QTH"_qs,
                               u"QTH_INTL"_qs,
                               u"GRIDSQUARE"_qs,
                               u"DARC_DOK"_qs,
                               u"COMMENT"_qs,
                               u"COMMENT_INTL"_qs,
                               u"STATION_CALLSIGN"_qs,
                               u"APP_CORVINA_MODE"_qs,
                               u"APP_CORVINA_QSL"_qs,
                               u"QSL_RQV"_qs,
                               u"EOR"_qs};
    QList<std::pair<QString, QString>> varianten;
    for (const QString& name : namen) {
        varianten.append({name, name});
        varianten.append({name, name.toLower()});
        varianten.append({name, name + u'X'});
        varianten.append({name, name.chopped(1)});
        for (qsizetype k = 0; k < name.size(); ++k) {
            const char16_t c = name.at(k).unicode();
            for (const char16_t ersatz : {char16_t(c ^ 0x20), char16_t(c + 1), char16_t(c | 0x20),
                                          char16_t(c | 0x100), char16_t(c | 0x8000), u'\u0100', u'\u0131',
                                          u'\u017F', u'\u7FFF', u'\u8000', u'\uFFFF', u':', u'>', u'<'}) {
                QString variante = name;
                variante[k] = QChar(ersatz);
                varianten.append({name, variante});
            }
        }
    }
    return varianten;
}

// What follows a tag's name: ">" for the record end (and names of its
// length), a length and a value for the others.
QString tagEnde(const QString& name) {
    return name == u"EOR"_qs || name.size() == 3 ? u">"_qs : u":3>xy1"_qs;
}

qsizetype zaehleEor(const QByteArray& bytes) {
    return bytes.toUpper().count("<EOR>");
}

} // namespace

// Reading the records of ADIF text.
class TestAdifRecordReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void records_data();
    void records();
    void agreesWithFieldReaderOnRandomText();
    void namesDifferingByOneCharacter();
    void tagsAlikeInBytesReadLikeLiterally();
    void valuesOfEveryShapeReadLikeLiterally();
    void agreesWithFieldReaderOnRealFiles_data();
    void agreesWithFieldReaderOnRealFiles();
    void linesInPartsReadLikeWholeLines();
    void blocksCutAnywhereReadLikeLines_data();
    void blocksCutAnywhereReadLikeLines();
    void heldTextIsBounded();
    void asciiBlocksReadLikeText();
};

// The description of an expected record (fields not named are empty).
class Erwartet {
public:
#define CORVINA_FELD(name)                                                                                   \
    Erwartet& name(const QString& wert) {                                                                    \
        satz_.name = wert;                                                                                   \
        return *this;                                                                                        \
    }
    CORVINA_FELD(call)
    CORVINA_FELD(qsoDate)
    CORVINA_FELD(timeOn)
    CORVINA_FELD(freq)
    CORVINA_FELD(mode)
    CORVINA_FELD(submode)
    CORVINA_FELD(qsl)
    CORVINA_FELD(dxcc)
    CORVINA_FELD(rstRcvd)
    CORVINA_FELD(name)
    CORVINA_FELD(nameIntl)
    CORVINA_FELD(qth)
    CORVINA_FELD(qthIntl)
    CORVINA_FELD(gridsquare)
    CORVINA_FELD(darcDok)
    CORVINA_FELD(comment)
    CORVINA_FELD(commentIntl)
    CORVINA_FELD(stationCallsign)
    CORVINA_FELD(appMode)
    CORVINA_FELD(appQsl)
#undef CORVINA_FELD

    operator QString() const {
        return beschreibe(satz_);
    }

private:
    AdifRecord satz_;
};

void TestAdifRecordReader::records_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("one record on one line")
        << QStringList{u"<CALL:6>DL1ABC <QSO_DATE:8>20200420 <TIME_ON:4>1234 <FREQ:5>7.150 <MODE:3>SSB <EOR>"_qs}
        << QStringList{Erwartet()
                           .call(u"DL1ABC"_qs)
                           .qsoDate(u"20200420"_qs)
                           .timeOn(u"1234"_qs)
                           .freq(u"7.150"_qs)
                           .mode(u"SSB"_qs)};
    QTest::newRow("lower-case tags and values arrive in upper case")
        << QStringList{u"<call:6>dl1abc <qso_date:8>20200420 <mode:2>cw <qsl_rcvd:1>y <eor>"_qs}
        << QStringList{Erwartet().call(u"DL1ABC"_qs).qsoDate(u"20200420"_qs).mode(u"CW"_qs).qsl(u"Y"_qs)};
    QTest::newRow("record over several lines, DXCC on an early line")
        << QStringList{u"<CALL:6>DL1ABC"_qs, u"<DXCC:3>230"_qs, u"<QSO_DATE:8>20200420"_qs, u"<EoR>"_qs}
        << QStringList{Erwartet().call(u"DL1ABC"_qs).qsoDate(u"20200420"_qs).dxcc(u"230"_qs)};
    QTest::newRow("several records on one line")
        << QStringList{u"<CALL:3>AA1 <MODE:2>CW <EOR><CALL:3>BB2 <EOR> <call:3>cc3 <mode:3>ssb <eor>"_qs}
        << QStringList{Erwartet().call(u"AA1"_qs).mode(u"CW"_qs), Erwartet().call(u"BB2"_qs),
                       Erwartet().call(u"CC3"_qs).mode(u"SSB"_qs)};
    QTest::newRow("a record begun after the last marker of a line goes on")
        << QStringList{u"<CALL:3>AA1 <EOR> <CALL:3>BB2 <MODE:2>CW"_qs, u"<FREQ:2>14 <EOR>"_qs}
        << QStringList{Erwartet().call(u"AA1"_qs), Erwartet().call(u"BB2"_qs).freq(u"14"_qs).mode(u"CW"_qs)};
    QTest::newRow("first occurrence on a line wins, a later line replaces")
        << QStringList{u"<CALL:3>AA1 <CALL:3>BB2"_qs, u"<CALL:3>CC3 <EOR>"_qs}
        << QStringList{Erwartet().call(u"CC3"_qs)};
    QTest::newRow("an empty value does not replace")
        << QStringList{u"<CALL:3>AA1"_qs, u"<CALL:0> <EOR>"_qs} << QStringList{Erwartet().call(u"AA1"_qs)};
    QTest::newRow("header values pass into the first record")
        << QStringList{u"Export <PROGRAMID:3>XYZ <MODE:2>CW"_qs, u"<EOH>"_qs, u"<CALL:3>AA1 <EOR>"_qs,
                       u"<CALL:3>BB2 <EOR>"_qs}
        << QStringList{Erwartet().call(u"AA1"_qs).mode(u"CW"_qs), Erwartet().call(u"BB2"_qs)};
    QTest::newRow("tags inside other tags are not the field")
        << QStringList{u"<STATION_CALLSIGN:3>XX1 <OPERATOR:3>XX2 <MY_DXCC:3>230 <FREQ_RX:2>14 "
                       u"<QSL_RCVD_VIA:1>B <SUBMODE:3>FT4 <MODE:4>MFSK <EOR>"_qs}
        << QStringList{Erwartet().mode(u"MFSK"_qs).submode(u"FT4"_qs).stationCallsign(u"XX1"_qs)};
    QTest::newRow("requested confirmation by LoTW or e-mail counts as Y")
        << QStringList{u"<QSL_RCVD:1>N <QSL_RQV:2>le <EOR>"_qs, u"<QSL_RCVD:1>R <QSL_RQV:1>N <EOR>"_qs,
                       u"<QSL_RQV:1>E"_qs, u"<QSL_RCVD:1>V <EOR>"_qs}
        << QStringList{Erwartet().qsl(u"Y"_qs), Erwartet().qsl(u"R"_qs), Erwartet().qsl(u"V"_qs)};
    QTest::newRow("typed tags and lengths that disagree")
        << QStringList{u"<QSO_DATE:8:d>20200420 <CALL:3>DL1ABC <EOR>"_qs}
        << QStringList{Erwartet().call(u"DL1ABC"_qs).qsoDate(u"20200420"_qs)};
    QTest::newRow("no record end: nothing") << QStringList{u"<CALL:3>AA1"_qs} << QStringList{};
    QTest::newRow("dotless i is a capital I after upper-casing")
        << QStringList{u"<TıME_ON:4>1234 <CALL:3>AA1 <EOR>"_qs}
        << QStringList{Erwartet().call(u"AA1"_qs).timeOn(u"1234"_qs)};
    QTest::newRow("non-ASCII values by locale upper case")
        << QStringList{u"<CALL:5>sm5åö <MODE:3>ssb <EOR>"_qs}
        << QStringList{Erwartet().call(u"SM5ÅÖ"_qs).mode(u"SSB"_qs)};
    QTest::newRow("long s is a capital S after upper-casing")
        << QStringList{u"<ſUBMODE:3>ft4 <MODE:4>mfsk <EOR>"_qs}
        << QStringList{Erwartet().mode(u"MFSK"_qs).submode(u"FT4"_qs)};
    QTest::newRow("unknown tags are passed over")
        << QStringList{u"<RST_SENT:3>599 <APP_X_Y:2>ab <MY_GRIDSQUARE:4>JO31 <CALL:3>AA1 <EOR>"_qs}
        << QStringList{Erwartet().call(u"AA1"_qs)};
    QTest::newRow("a value runs to the next tag, whatever the length says")
        << QStringList{u"<CALL:10>DL1ABC <MODE:1>SSB <FREQ:3>14 <EOR>"_qs}
        << QStringList{Erwartet().call(u"DL1ABC"_qs).mode(u"SSB"_qs).freq(u"14"_qs)};
    QTest::newRow("no header end: the header is read like a record")
        << QStringList{u"Log of AA1 <ADIF_VER:5>3.1.0 <PROGRAMID:3>XYZ"_qs, u"<CALL:3>AA1 <EOR>"_qs}
        << QStringList{Erwartet().call(u"AA1"_qs)};
    QTest::newRow("_INTL twins kept apart and as written")
        << QStringList{u"<NAME:5>Joerg <NAME_INTL:4>Jörg <QTH:4>Koln <QTH_INTL:4>Köln "
                       u"<COMMENT_INTL:6>schön! <call:3>aa1 <EOR>"_qs}
        << QStringList{Erwartet()
                           .call(u"AA1"_qs)
                           .name(u"Joerg"_qs)
                           .nameIntl(u"Jörg"_qs)
                           .qth(u"Koln"_qs)
                           .qthIntl(u"Köln"_qs)
                           .commentIntl(u"schön!"_qs)};
    QTest::newRow("the other pages' fields and the program's own")
        << QStringList{u"<rst_rcvd:3>57n <GRIDSQUARE:6>jo31ab <DARC_DOK:3>g01 <COMMENT:5>a  b "
                       u"<STATION_CALLSIGN:5>dl1zz <APP_CORVINA_MODE:4>Olivia <APP_CORVINA_QSL:1>j <EOR>"_qs}
        << QStringList{Erwartet()
                           .rstRcvd(u"57n"_qs)
                           .gridsquare(u"jo31ab"_qs)
                           .darcDok(u"g01"_qs)
                           .comment(u"a  b"_qs)
                           .stationCallsign(u"dl1zz"_qs)
                           .appMode(u"Olivia"_qs)
                           .appQsl(u"j"_qs)};
    QTest::newRow("a \"<\" before the \">\" of a tag: the value runs to the piece's end")
        << QStringList{u"<CALL:3<MODE:2>CW <EOR>"_qs}
        << QStringList{Erwartet().call(u"CW <EOR>"_qs).mode(u"CW"_qs)};
    QTest::newRow("a tag cut by the line end is no tag")
        << QStringList{u"<CALL:3>AA1 <MO"_qs, u"DE:2>CW <EOR>"_qs} << QStringList{Erwartet().call(u"AA1"_qs)};
    QTest::newRow("a tag without value at the line end")
        << QStringList{u"<CALL:3>AA1 <MODE:2>"_qs, u"<EOR>"_qs} << QStringList{Erwartet().call(u"AA1"_qs)};
    QTest::newRow("a name without length or end")
        << QStringList{u"<CALL:3>AA1 <MODE"_qs, u"<QSO_DATE:"_qs, u"<EOR>"_qs}
        << QStringList{Erwartet().call(u"AA1"_qs).qsoDate(u"E:"_qs)};
}

void TestAdifRecordReader::records() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    const QList<AdifRecord> saetze = lies(lines);
    QCOMPARE(beschreibe(saetze), expected);
    QCOMPARE(beschreibe(saetze), beschreibe(liesWoertlich(lines)));
}

namespace {

QStringList zufallsZeilen() {
    // Lines built from pieces that stress the tag search: tags in any case,
    // tags inside longer names, missing ">" or length, "<" inside values,
    // record ends in several spellings, characters whose capital is ASCII.
    const QStringList teile = {
        u"<CALL:6>DL1ABC "_qs,
        u"<call:3>ab1"_qs,
        u"<CALL:"_qs,
        u"<CALL"_qs,
        u"<CAL"_qs,
        u"<CALLSIGN:2>xx"_qs,
        u"<QSO_DATE:8>20200420"_qs,
        u"<qso_date:8:d>20200501 "_qs,
        u"<TIME_ON:6>123456"_qs,
        u"<tıme_on:4>0101"_qs,
        u"<FREQ:5>7,150"_qs,
        u"<FREQ_RX:1>1"_qs,
        u"<MODE:2>cw"_qs,
        u"<SUBMODE:3>ft4"_qs,
        u"<mode:4>MFSK"_qs,
        u"<QSL_RCVD:1>y"_qs,
        u"<QSL_RCVD_VIA:1>B"_qs,
        u"<QSL_RQV:2>le"_qs,
        u"<qsl_rqv:1>n"_qs,
        u"<DXCC:3>230"_qs,
        u"<MY_DXCC:3>291"_qs,
        u"<EOR>"_qs,
        u"<eor>"_qs,
        u"<EoR> "_qs,
        u"<EOR"_qs,
        u"<EOH>"_qs,
        u" "_qs,
        u"<"_qs,
        u">"_qs,
        u"a<b>c"_qs,
        u"Ä"_qs,
        u"ſ"_qs,
        u":"_qs,
        u"\t"_qs,
        u"<NAME:5>Jörg "_qs,
        u"<COMMENT:3>x<y "_qs,
    };
    QRandomGenerator zufall(20200420);
    QStringList lines;
    for (int i = 0; i < 4000; ++i) {
        QString line;
        const int anzahl = zufall.bounded(0, 12);
        for (int k = 0; k < anzahl; ++k) {
            line += teile.at(zufall.bounded(teile.size()));
        }
        lines.append(line);
    }
    return lines;
}

} // namespace

void TestAdifRecordReader::agreesWithFieldReaderOnRandomText() {
    const QStringList lines = zufallsZeilen();
    const QList<AdifRecord> saetze = lies(lines);
    QVERIFY(saetze.size() > 500);
    QCOMPARE(beschreibe(saetze), beschreibe(liesWoertlich(lines)));
}

void TestAdifRecordReader::namesDifferingByOneCharacter() {
    // Each is a field (or the record end) exactly when the literal reading
    // says so, wherever the tag stands: behind 0 to 70 characters, so at
    // every place of a search block, and as the last characters of a line.
    for (const auto& [name, variante] : namensVarianten()) {
        const QString ende = tagEnde(variante);
        for (qsizetype vorne = 0; vorne <= 70; vorne += 7) {
            const QString davor(vorne, u' ');
            for (const QStringList& lines :
                 {QStringList{davor + u'<' + variante + ende + u" <CALL:3>AB1 <EOR>"_qs},
                  QStringList{davor + u'<' + variante + ende, u"<EOR>"_qs},
                  QStringList{davor + u"<CALL:3>AB1 <" + variante + u":2>zz <EoR> <MODE:2>CW <EOR>"_qs}}) {
                QCOMPARE(beschreibe(lies(lines)), beschreibe(liesWoertlich(lines)));
            }
        }
    }
}

void TestAdifRecordReader::tagsAlikeInBytesReadLikeLiterally() {
    // The reader keeps the tags it has recognised by their bytes, a
    // character beyond 0xFF turned into one byte: a tag met again must be
    // what the literal reading says, also where its characters differ from
    // the kept one's but its bytes do not. Each line holds every variant of
    // one name, each between two tags of the name itself.
    QMap<QString, QString> zeilen;
    int wert = 0;
    for (const auto& [name, variante] : namensVarianten()) {
        QString& line = zeilen[name];
        for (const QString& tag : {name, variante, name}) {
            // A value of its own for every tag: which one a field gets shows;
            // the record end and its variants stand alone.
            line += u'<' + tag + (name == u"EOR"_qs ? u">"_qs : u":4>v"_qs + QString::number(wert++)) + u' ';
        }
        line += u"<EOR> "_qs;
    }
    const QStringList lines = zeilen.values();
    QCOMPARE(beschreibe(lies(lines)), beschreibe(liesWoertlich(lines)));
}

void TestAdifRecordReader::valuesOfEveryShapeReadLikeLiterally() {
    // Short ASCII values are trimmed and written many characters a step:
    // every shape around those steps' bounds (blanks before and after,
    // lengths about 8 and 16, a character beyond ASCII anywhere, letters
    // next to the ranges that change case) must read as the literal
    // reading gives it, for a field turned to upper case, one kept as
    // written and QSL_RQV, with the text ending 0 to 20 characters after
    // the value.
    const QStringList werte = {u""_qs,
                               u" "_qs,
                               u" \t\x01 "_qs,
                               u"a"_qs,
                               u"dl1abc"_qs,
                               u"abcdefgh"_qs,
                               u"abcdefghi"_qs,
                               u" abcdefgh "_qs,
                               u"\tabcdefg\x1f"_qs,
                               u"abcdefgh        "_qs,
                               u"abcdefgh         "_qs,
                               u"        abcdefgh"_qs,
                               u"               x"_qs,
                               u"                x"_qs,
                               u"a b\tc"_qs,
                               u"@`[{|}~\x7f"_qs,
                               u"!a!"_qs,
                               u"AZaz09_>"_qs,
                               u"äb"_qs,
                               u"ab ä"_qs,
                               u"abcdefg\u00ff"_qs,
                               u"\u0131\u017f"_qs,
                               u"ä       "_qs,
                               QString(QChar(0xDC80)) + u"le"_qs,
                               u"l\u8041e"_qs};
    for (const QString& feld : {u"CALL"_qs, u"NAME"_qs, u"QSL_RQV"_qs}) {
        for (const QString& wert : werte) {
            for (qsizetype danach = 0; danach <= 20; ++danach) {
                const QString rest(danach, u'z');
                const QString tag = u'<' + feld + u':' + QString::number(wert.size()) + u'>' + wert;
                for (const QStringList& lines :
                     {QStringList{tag + u"<EOR>"_qs + rest}, QStringList{tag + u"<EOR>"_qs, rest},
                      QStringList{u"<QSL_RCVD:1>n "_qs + tag, u"<EOR>"_qs},
                      QStringList{tag + rest, u"<EOR>"_qs}}) {
                    QCOMPARE(beschreibe(lies(lines)), beschreibe(liesWoertlich(lines)));
                }
            }
        }
    }
}

void TestAdifRecordReader::agreesWithFieldReaderOnRealFiles_data() {
    QTest::addColumn<QString>("datei");
    const QDir ordner(test::testDataPath(u"adif"_qs));
    for (const QString& name : ordner.entryList({u"*.adi"_qs, u"*.adif"_qs}, QDir::Files, QDir::Name)) {
        QTest::newRow(qPrintable(name)) << ordner.filePath(name);
    }
}

void TestAdifRecordReader::agreesWithFieldReaderOnRealFiles() {
    QFETCH(QString, datei);
    const auto text = TextFile::read(datei, nullptr, true);
    QVERIFY(text);
    const QList<AdifRecord> saetze = lies(text->lines);
    QCOMPARE(saetze.size(), zaehleEor(test::readAll(datei)));
    QCOMPARE(beschreibe(saetze), beschreibe(liesWoertlich(text->lines)));
}

void TestAdifRecordReader::linesInPartsReadLikeWholeLines() {
    // The import hands long lines over in parts; wherever a part ends (inside
    // a tag, inside "<EOR>", between CR and its record), the records are
    // those of the whole lines.
    QStringList lines = zufallsZeilen();
    lines.append(u"<CALL:3>AA1<EOR><CALL:3>BB2<E"_qs);
    lines.append(u"OR><CALL:3>CC3<MODE:2>CW"_qs);
    lines.append(u"<EOR>"_qs);
    QRandomGenerator zufall(7);
    QList<AdifRecord> saetze;
    AdifRecordReader leser([&saetze](const AdifRecord& satz) { saetze.append(satz); });
    for (const QString& line : std::as_const(lines)) {
        for (qsizetype ab = 0; ab < line.size();) {
            const qsizetype laenge = std::min<qsizetype>(zufall.bounded(1, 24), line.size() - ab);
            QVERIFY(leser.teil(QStringView(line).sliced(ab, laenge)));
            ab += laenge;
        }
        leser.zeilenende();
    }
    QCOMPARE(beschreibe(saetze), beschreibe(lies(lines)));
    QCOMPARE(leser.anzahlSaetze(), saetze.size());
}

void TestAdifRecordReader::blocksCutAnywhereReadLikeLines_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("CR LF") << u"<CALL:3>AA1 <QSO_DATE:8>20200501 <EOR>\r\n<CALL:3>BB2<MODE:2>CW<EOR>\r\n"_qs;
    QTest::newRow("LF, CR and no final break")
        << u"Header <EOH>\n<CALL:3>aa1\r<MODE:2>cw\n<EOR><call:3>bb2 <eor>\r<CALL:3>CC3 <QSL_RQV:1>E <EoR>"_qs;
    QTest::newRow("a field on every line, values of every kind")
        << u"<NAME_INTL:4>Jörg\r\n<QSL_RCVD:1>N\r\n<QSL_RQV:1>L\r\n<TıME_ON:4>1234\r\n<CALL:3<x>\r\n"
           u"<STATION_CALLSIGN:5>DL1ZZ <APP_CORVINA_QSL:1>j <EOR>\r\n<CALL:1>A<EOR>"_qs;
    QTest::newRow("several records and empty lines")
        << u"\r\n\r\n<CALL:3>AA1<EOR><CALL:3>BB2<EOR>\n\n<CALL:3>CC3<E"_qs;
}

void TestAdifRecordReader::blocksCutAnywhereReadLikeLines() {
    // The import hands the file over in blocks of many lines with their
    // breaks; wherever a block ends (inside a tag, a value, "<EOR>", or
    // between CR and LF) the records are those of the lines.
    QFETCH(QString, text);
    const QStringList lines = TextFile::splitLines(text);
    const QStringList erwartet = beschreibe(liesWoertlich(lines));
    QCOMPARE(beschreibe(lies(lines)), erwartet);
    for (qsizetype schnitt = 0; schnitt <= text.size(); ++schnitt) {
        QList<AdifRecord> saetze;
        AdifRecordReader leser([&saetze](const AdifRecord& satz) { saetze.append(satz); });
        leser.eingang() += QStringView(text).first(schnitt);
        QVERIFY(leser.lies());
        leser.eingang() += QStringView(text).sliced(schnitt);
        QVERIFY(leser.lies());
        leser.ende();
        QCOMPARE(beschreibe(saetze), erwartet);
    }

    // The random lines, with every kind of break, in blocks of any size.
    const QStringList zufall = zufallsZeilen();
    const QStringList brueche = {u"\r\n"_qs, u"\n"_qs, u"\r"_qs};
    QString ganz;
    for (qsizetype i = 0; i < zufall.size(); ++i) {
        ganz += zufall.at(i) + brueche.at(i % 3);
    }
    QRandomGenerator wuerfel(16);
    QList<AdifRecord> saetze;
    AdifRecordReader leser([&saetze](const AdifRecord& satz) { saetze.append(satz); });
    for (qsizetype ab = 0; ab < ganz.size();) {
        const qsizetype laenge = std::min<qsizetype>(wuerfel.bounded(1, 400), ganz.size() - ab);
        leser.eingang() += QStringView(ganz).sliced(ab, laenge);
        QVERIFY(leser.lies());
        ab += laenge;
    }
    leser.ende();
    QCOMPARE(beschreibe(saetze), beschreibe(liesWoertlich(TextFile::splitLines(ganz))));
}

namespace {

bool istAscii(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Hands `ganz` to the reader in blocks as the import does: a block of ASCII
// as its bytes while the reader holds no text, any other as text. False
// once the reader refuses a block.
bool liesInBloecken(AdifRecordReader& leser, QStringView ganz, const QList<qsizetype>& laengen) {
    qsizetype ab = 0;
    for (qsizetype i = 0; ab < ganz.size(); ++i) {
        const QStringView block = ganz.sliced(ab, std::min(laengen.at(i % laengen.size()), ganz.size() - ab));
        ab += block.size();
        bool gut = false;
        if (leser.eingang().isEmpty() && istAscii(block)) {
            leser.eingangAscii() += block.toLatin1();
            gut = leser.liesAscii();
        } else {
            leser.asciiAlsText();
            leser.eingang() += block;
            gut = leser.lies();
        }
        if (!gut) {
            return false;
        }
    }
    leser.ende();
    return true;
}

} // namespace

void TestAdifRecordReader::asciiBlocksReadLikeText() {
    // Blocks of ASCII are read as their bytes: the records must be those of
    // the text, wherever a block ends and whichever kind of block follows
    // which (the random lines hold characters beyond ASCII here and there;
    // once more with those made ASCII).
    const QStringList zufall = zufallsZeilen();
    const QStringList brueche = {u"\r\n"_qs, u"\n"_qs, u"\r"_qs};
    QString ganz;
    for (qsizetype i = 0; i < zufall.size(); ++i) {
        ganz += zufall.at(i) + brueche.at(i % 3);
    }
    QString nurAscii = ganz;
    for (QChar& c : nurAscii) {
        c = c.unicode() < 0x80 ? c : QChar(u'i');
    }
    QVERIFY(!istAscii(ganz));
    QRandomGenerator wuerfel(7);
    for (const QString& text : {ganz, nurAscii}) {
        const QStringList erwartet = beschreibe(liesWoertlich(TextFile::splitLines(text)));
        for (const int groesste : {20, 400, 5000}) {
            QList<qsizetype> laengen;
            for (int i = 0; i < 200; ++i) {
                laengen.append(wuerfel.bounded(1, groesste));
            }
            QList<AdifRecord> saetze;
            AdifRecordReader leser([&saetze](const AdifRecord& satz) { saetze.append(satz); });
            QVERIFY(liesInBloecken(leser, text, laengen));
            QCOMPARE(beschreibe(saetze), erwartet);
        }
    }
    // A record that never ends is refused at the same length either way.
    const QString endlos = u"<CALL:3>AA1 "_qs + QString(AdifRecordReader::kLaengstesStueck, u'A');
    for (const qsizetype zuviel : {0, 1}) {
        AdifRecordReader leser([](const AdifRecord&) {});
        AdifRecordReader text([](const AdifRecord&) {});
        const QString eingabe = endlos.first(endlos.size() - 12 + zuviel);
        QCOMPARE(liesInBloecken(leser, eingabe, {64 * 1024}), zuviel == 0);
        text.eingang() += eingabe;
        QCOMPARE(text.lies(), zuviel == 0);
    }
}

void TestAdifRecordReader::heldTextIsBounded() {
    const QString block(64 * 1024, u'A');
    // Records without end on one line: each is short, so nothing is held long.
    {
        qint64 anzahl = 0;
        AdifRecordReader leser([&anzahl](const AdifRecord&) { ++anzahl; });
        QString viele;
        while (viele.size() < 64 * 1024) {
            viele += u"<CALL:3>AA1<QSO_DATE:8>20200501<EOR>"_qs;
        }
        for (int i = 0; i < 64; ++i) {
            QVERIFY(leser.teil(viele));
        }
        leser.zeilenende();
        QCOMPARE(anzahl, 64 * qint64(viele.count(u"<EOR>"_qs)));
    }
    // A record that never ends is refused once it outgrows the limit, and
    // the text up to the limit is still accepted.
    {
        AdifRecordReader leser([](const AdifRecord&) { QFAIL("no record ends here"); });
        QVERIFY(leser.teil(u"<CALL:3>AA1 "_qs));
        qsizetype gegeben = 12;
        bool angenommen = true;
        while (angenommen && gegeben <= AdifRecordReader::kLaengstesStueck + block.size()) {
            angenommen = leser.teil(block);
            gegeben += block.size();
            QCOMPARE(angenommen, gegeben <= AdifRecordReader::kLaengstesStueck);
        }
        QVERIFY(!angenommen);
    }
}

QTEST_GUILESS_MAIN(TestAdifRecordReader)
#include "test_adifrecordreader.moc"
