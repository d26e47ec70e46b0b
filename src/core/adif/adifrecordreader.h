// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <functional>

namespace corvina {

// One QSO of an ADIF file as the import sees it: the values of the fields it
// reads, each trimmed and in upper case (the user's locale), empty when the
// record had no such field. A field may stand on any line of its record; a
// later non-empty value replaces an earlier one.
struct AdifRecord {
    QString call;
    QString qsoDate; // QSO_DATE, YYYYMMDD
    QString timeOn;  // TIME_ON, HHMM or HHMMSS
    QString freq;    // FREQ, MHz
    QString mode;    // MODE
    QString submode; // SUBMODE (FT4 is written as MODE MFSK with SUBMODE FT4)
    QString qsl;     // the confirmation mark: QSL_RCVD, or "Y" after a QSL_RQV holding L or E
    QString dxcc;    // DXCC, the entity number

    // The fields of the entry screen's other pages, and the program's own
    // fields beside MODE and QSL_RCVD, as written (not turned to upper case):
    // names and remarks are the user's text. Where a field has an _INTL twin
    // (text outside ASCII), the twin is kept apart.
    QString rstRcvd;         // RST_RCVD
    QString name;            // NAME
    QString nameIntl;        // NAME_INTL
    QString qth;             // QTH
    QString qthIntl;         // QTH_INTL
    QString gridsquare;      // GRIDSQUARE
    QString darcDok;         // DARC_DOK
    QString comment;         // COMMENT
    QString commentIntl;     // COMMENT_INTL
    QString stationCallsign; // STATION_CALLSIGN
    QString appMode;         // APP_CORVINA_MODE: the logbook's mode name where ADIF has none
    QString appQsl;          // APP_CORVINA_QSL: the logbook's confirmation mark where ADIF has none
};

// Reads the records of an ADIF file, in file order.
//
// Each line is cut after every "<EOR>" (any letter case) and the pieces are
// read in order, each ending its record, so several records on one line are
// several records and the number of records equals the number of "<EOR>"
// markers. Within a piece the first occurrence of a field wins, and a value
// runs from the ">" of its tag to the next "<" (or the end of the piece),
// exactly as ToStrings::FindeWertADIF reads it from the piece turned to upper
// case. The header is not treated apart: its lines are read like record lines.
//
// The text is read where it stands, a block of many lines at a time: tags
// are recognised by comparing each character by its upper case, and only
// the values of the fields the import reads are copied, into strings that
// keep their memory from record to record.
class AdifRecordReader {
public:
    // Called at every "<EOR>" with the record it ends; the record is cleared
    // afterwards.
    using SatzEnde = std::function<void(const AdifRecord&)>;

    explicit AdifRecordReader(SatzEnde satzEnde);

    // The longest piece (text between two record ends or line ends) that
    // the reader accepts: far beyond any record a logging program writes,
    // small enough to keep memory flat.
    static constexpr qsizetype kLaengstesStueck = 1 << 20;

    // Text in blocks of any size, line breaks (CR, LF, CR LF) included:
    // append each block to eingang(), then call lies(), which reads every
    // piece whose end is in the text and keeps the rest for the next block.
    // False when a piece grows beyond kLaengstesStueck characters (the
    // reader is then of no further use). After the last block, ende()
    // reads what is left as the last line.
    QString& eingang() { return eingang_; }
    bool lies();
    void ende();

    // The same for a block of ASCII text, a byte a character, which the
    // reader scans without a copy in UTF-16: append it to eingangAscii()
    // and call liesAscii(), while eingang() is empty. asciiAlsText() moves
    // what is kept of such blocks to the front of eingang(), for a block
    // that is not ASCII.
    QByteArray& eingangAscii() { return eingangAscii_; }
    bool liesAscii();
    void asciiAlsText();

    // One whole line without its break.
    void zeile(QStringView line);

    // A line in parts, for lines of any length: the parts of one line, then
    // zeilenende(), read exactly like zeile() of the whole line. False as
    // lies() gives it.
    bool teil(QStringView text);
    void zeilenende();

    // Records ended so far (the "<EOR>" markers met).
    qint64 anzahlSaetze() const { return anzahlSaetze_; }

    // The fields read, QSL_RQV among them.
    static constexpr int kFelder = 21;

private:
    struct Stueck;

    // Reads the pieces of the `groesse` characters at `t` (UTF-16, or
    // ASCII as bytes) up to the last line break or "<EOR>", or all of them
    // when `ganz`; the index where the unread rest begins, or -1 when a
    // piece was longer than allowed.
    template <typename Z> qsizetype liesZeichen(const Z* t, qsizetype groesse, bool ganz);
    // The fields whose value runs to the piece's end, read from its text
    // `ganz`; the characters up to `lesbarBis` may be read.
    void stueckEnde(Stueck& stueck, QStringView ganz, const char16_t* lesbarBis);
    void stueckEnde(Stueck& stueck, const char16_t* t, qsizetype ende, const char16_t* lesbarBis);
    void stueckEnde(Stueck& stueck, const char* t, qsizetype ende, const char* lesbarBis);
    void setze(int feld, QStringView wert, Stueck& stueck, const char16_t* lesbarBis);
    void setzeRoh(int feld, const char16_t* roh, qsizetype laenge, const char16_t* lesbarBis, Stueck& stueck);
    void setzeRoh(int feld, const char* roh, qsizetype laenge, const char* lesbarBis, Stueck& stueck);
    // The same for the common value, written eight characters a step: false,
    // having set nothing, where setze() must do it.
    template <typename Z> bool setzeSchnell(int feld, const Z* roh, qsizetype laenge, const Z* lesbarBis);
    void satzEnde();

    SatzEnde satzEnde_;
    AdifRecord satz_;
    // The fields given a value since the last record ended; of the others,
    // those in `belegt_` still hold a value of the record before.
    quint32 gesetzt_ = 0;
    quint32 belegt_ = 0;
    qint64 anzahlSaetze_ = 0;
    // The text not read yet: the start of a piece whose end has not come.
    QString eingang_;
    // The same of ASCII blocks; at most one of the two holds text.
    QByteArray eingangAscii_;
};

} // namespace corvina
