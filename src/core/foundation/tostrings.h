// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <concepts>
#include <exception>
#include <span>

namespace corvina {

// Raised by the number conversions that have no neutral result (StrToInt,
// StrToFloat) for text that is no number. Every other operation of the string
// service accepts any input.
class EConvertError : public std::exception {
public:
    explicit EConvertError(QString message);
    const char* what() const noexcept override { return utf8_.constData(); }
    const QString& message() const noexcept { return message_; }

private:
    QString message_;
    QByteArray utf8_;
};

// Key text of the older keyed-file interface: a length and 200 8-bit
// characters; the characters behind `laenge` are zero.
struct TKeyStr {
    static constexpr int kCapacity = 200;
    qint32 laenge = 0;
    std::array<char, kCapacity> s{};

    friend bool operator==(const TKeyStr&, const TKeyStr&) = default;
};

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// Integer types other than those with their own overloads; they go through
// the 64-bit form (qsizetype, long, short, unsigned ...).
template <typename T>
concept OtherIntegral = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, int> &&
                        !std::same_as<T, qint64> && !std::same_as<T, quint8>;

// The string service: CSV fields, cutting and searching text, case, number
// checks and conversions, fixed-width formatting, registry text and the ADIF
// field codec.
//
// Conventions at the interface:
// - Positions and lengths count characters (UTF-16 code units) from 1; a
//   search that finds nothing gives 0.
// - "Short text" is the 8-bit text of the older interface: a QByteArray in
//   Windows-1252 of at most 255 characters. Turning text into short text
//   writes "?" for a character the code page lacks and cuts after 255.
// - Nothing here throws except StrToInt and StrToFloat (EConvertError), and
//   no input (empty, huge, negative counts, positions past the end) makes an
//   operation misbehave.
//
// The program creates one instance at start-up; everything that does not use
// the scratch list of the comma-text operations is static, so core code calls
// it without an instance. Only the comma-text operations share state and must
// not run on two threads at once.
class ToStrings {
public:
    ToStrings();
    ToStrings(const ToStrings&) = delete;
    ToStrings& operator=(const ToStrings&) = delete;

    static constexpr int kShortMax = 255;

    // ---- Fields of separated lines ------------------------------------------------

    // Field `Spalte` (from 1) of a line in one of the three dialects: quoted
    // with `";"` between fields, quoted with `","`, or plain `;`-separated.
    // The field loses the blanks around it and one pair of enclosing quotes.
    static QString FindeWertCSV(int Spalte, QStringView s, bool dotrim = true);
    // As FindeWertCSV; `da` tells a missing column from an empty field.
    static QString FindeWertCSVPrim(int Spalte, QStringView s, bool& da, bool dotrim = true);
    // As FindeWertCSV with trimming, without allocating: the field as a view
    // into `s` (valid as long as the text behind `s`).
    static QStringView FindeWertCSVView(int Spalte, QStringView s, bool* da = nullptr);
    // Plain dialect only, no cleaning: the text between semicolon Spalte-1
    // and the next one.
    static QString FindeWertCSVFast(int Spalte, QStringView s);
    // Field `Spalte` of a comma text (commas or blanks separate, double quotes group).
    // Comma text: values separated by commas and also by blanks and control
    // characters outside quotes; a quoted value runs to its closing quote (two
    // quotes stand for one); a trailing comma gives a last empty value. Written
    // back, a value that is empty or holds a blank, comma, quote or control
    // character is quoted with inner quotes doubled.
    static QStringList commaTextToList(QStringView s);
    static QString listToCommaText(const QStringList& fields);
    QString FindeWertComma(int Spalte, const QString& s);
    // Replaces field `Spalte` of a comma text and writes `s` back as comma text.
    void SetzeWertComma(int Spalte, const QString& wert, QString& s);
    // Puts `wert` into column `Spalte` (1 to 100) and rebuilds `s` as a plain
    // line with every column ended by `;`.
    static void SetzeWertCSV(int Spalte, const QString& wert, QString& s);
    static void Semikolon2Komma(QStringList& lines);
    static void Komma2Semikolon(QStringList& lines);
    static int GetIntCSV(int Spalte, QStringView s);
    static double GetFloatCSV(int i, QStringView s);

    // ---- Numbers in text ----------------------------------------------------------

    // With `streng` only digits; otherwise digits, blank, `$`, `,` and `.`.
    // An empty text is no number.
    static bool IstZahl(QStringView s, bool streng);
    // 0 for empty text or text with a `,`; otherwise a decimal integer with
    // optional sign after leading blanks. Throws EConvertError for other text.
    static int StrToInt(QStringView S);
    // Floating text by the user's locale, `.` and `,` adapted to its decimal
    // separator; empty text gives 0. Throws EConvertError for other text.
    static double StrToFloat(QStringView S);

    // ---- Cutting, searching, replacing ----------------------------------------------

    static QString trim(QStringView s);
    static int strPos1(QStringView s1, QStringView s);
    static QString strCopy1(QStringView s, int i1, int i2);
    // The rest after the first `s1` (with `inklusive` from `s1` on); all of
    // `s` when `s1` is missing.
    static QString strAb(QStringView s, QStringView s1, bool inklusive);
    static QString strAb(QStringView s, int Zeichen);
    // The start up to the first `s1` (with `inklusive` including it); empty
    // when `s1` is missing.
    static QString strBis(QStringView s, QStringView s1, bool inklusive);
    static QString strBis(QStringView s, int Zeichen);
    static QString strZwischen(QStringView s, QStringView s1, QStringView s2, bool inklusive);
    static QString strZwischen(QStringView s, int i1, QStringView s2);
    static QString strErsetze(QStringView s, QStringView was, QStringView durch);
    static void strDelete1(QString& s, int index, int count);
    static void strDelete1(QByteArray& s, int index, int count);
    static void strDelete1(TKeyStr& s, int index, int count);
    static void strDeleteIf(QString& s, QStringView s1, int pos);
    static void strinsert1(QStringView was, QString& wohin, int pos);
    static QString CharReplace(QStringView Source, QChar oldChar, QChar newChar);
    static QString Konvert2Filename(QStringView s);
    static bool Empty(QStringView s);
    static int strCmp(QStringView s1, QStringView s2);
    static int strCmp(const TKeyStr& s1, const TKeyStr& s2);
    static bool strEqual(QStringView s1, QStringView s2);

    // ---- Case -----------------------------------------------------------------------

    // Locale case, character by character (positions never move).
    static QString AnsiUpperCase(QStringView S);
    static QByteArray AnsiUpperCase(const QByteArray& S);
    static QString AnsiLowerCase(QStringView S);
    // Only a-z / A-Z.
    static QString FastUpperCase(QStringView S);
    static QString FastLowerCase(QStringView S);
    static QChar UpCase(QChar c);
    static QByteArray StUpcase(const QByteArray& S);
    static QByteArray StLocase(const QByteArray& S);

    // ---- Short text, 8-bit characters, key text ---------------------------------------

    static QByteArray _TrimSpaces(const QByteArray& S);
    static QByteArray _TrimLastSpaces(const QByteArray& S);
    static QByteArray TrimSpacesmit0(const QByteArray& S);
    static int StrLen(QStringView s) { return static_cast<int>(s.size()); }
    static int StrLen(const QByteArray& s) { return static_cast<int>(s.size()); }
    static int StrLen(const TKeyStr& s);
    static void SetLenAnsi(QByteArray& s, int length);
    static void SetLenShort(QByteArray& s, int length);
    static char Chr(quint8 b) { return static_cast<char>(b); }
    static QString char2str(QChar c);
    static QString char2str(char c);
    static QChar str2char(QStringView s);
    static char str2zqansichar(QStringView s);
    static char Char2zqAnsichar(QChar c) { return static_cast<char>(c.unicode() & 0xFF); }
    static QChar zqAnsichar2Char(char c) {
        return QChar(static_cast<char16_t>(static_cast<unsigned char>(c)));
    }
    static QByteArray Str2zqShortString(QStringView s);
    static QString Str(const QByteArray& shortText);
    static void Short(QByteArray& dest, int maxLength, const QByteArray& source);
    // Copies `Source` and a terminating zero into `dest`, cut to fit; gives `dest`.
    static char16_t* StrPCopy(std::span<char16_t> dest, QStringView Source);
    static TKeyStr Str2KeyStr(const QByteArray& s);
    static TKeyStr Str2KeyStr(QStringView s);
    static QString KeyStr2Str(const TKeyStr& k);
    // Byte areas of fixed-length records: `l` bytes, each byte one character.
    static QString dbStr(QByteArrayView area, int l);
    static QString dbStrmove(QByteArrayView area, int l);
    static void putdbStr(std::span<char> area, int l, QStringView s);
    static bool LoadIntoStringsReadOnly(const QString& aFileName, QStringList& lines);

    // ---- Fixed-width formatting ---------------------------------------------------------

    // Width 0: plain decimal text; otherwise right-aligned in exactly `width`
    // characters (at most 255), `*` when it does not fit; negative width: empty.
    static QString Str(int i, int width);
    static QString Str(qint64 i, int width);
    static QString Str(quint8 i, int width) { return Str(static_cast<int>(i), width); }
    template <OtherIntegral T> static QString Str(T i, int width) {
        return Str(static_cast<qint64>(i), width);
    }
    static QString Str(bool b, const QString& ja, const QString& nein) { return b ? ja : nein; }
    // A floating value through a mask of `width` (11 when 0) `#`, `Komma` and
    // `decimals` `#`; decimals -1: 4 decimals with trailing zeros removed.
    static QString Str(double e, int width, int decimals, QChar Komma);
    static QString NullStr(int i, int width);
    static QString NullStr(qint64 i, int width);
    template <OtherIntegral T> static QString NullStr(T i, int width) {
        return NullStr(static_cast<qint64>(i), width);
    }
    static QString NullStr(double e, int width, int decimals, QChar Komma);
    static QString Double2Str(double d);

    // Fills the format field of a picture mask (`#` digit, `@` zero fill, `*`
    // star fill, `$` currency, `+`/`-` sign, `,`/`.` group and decimal point).
    static QByteArray __Form(const QByteArray& sMask, long double R);
    static QByteArray __LongIntForm(const QByteArray& sMask, qint64 L);
    static QString _Formansi(const QString& Mask, long double R);

    static QString IntToStr(qint64 i) { return QString::number(i); }
    // Upper-case hexadecimal with at least `Digits` (at most 64) digits;
    // negative values in two's complement of their own width.
    static QString IntToHex(qint64 Value, int Digits);
    static QString IntToHex(int Value, int Digits);
    template <OtherIntegral T> static QString IntToHex(T Value, int Digits) {
        return IntToHex(static_cast<qint64>(Value), Digits);
    }
    static QString FloatToStr(double value);
    static QString FloatToStrF(double value, TFloatFormat format, int precision, int digits);
    static QString GetStringPreis(double d);
    // The platform formatting (%1, %2, ... placeholders) into a caller
    // buffer, cut to fit with a terminating zero; gives the characters written.
    static qsizetype FormatBuf(std::span<char16_t> buffer, const QString& format, const QStringList& args);

    // ---- Padding ----------------------------------------------------------------------

    // With `isam`: cut to `Laenge` (0 to 255) or filled with blanks to it; a
    // filled value passes through short text. Without `isam`: unchanged.
    static QString PadCut(QStringView S, int Laenge, bool isam);
    static QByteArray PadCut(const QByteArray& S, int Laenge, bool isam);
    static TKeyStr PadCut(const TKeyStr& S, int Laenge, bool isam);
    static QString PadCutUpcase(QStringView S, int Laenge, bool isam);
    static QByteArray PadCh(const QByteArray& S, char Ch, int Len);
    static QByteArray Pad(const QByteArray& S, int Len) { return PadCh(S, ' ', Len); }
    static QByteArray LeftPadCh(const QByteArray& S, char Ch, int Len);
    static QByteArray LeftPad(const QByteArray& S, int Len) { return LeftPadCh(S, ' ', Len); }
    static QString LeftPad(QStringView S, int Len);
    static QByteArray CenterCh(const QByteArray& S, char Ch, int Width);
    static QByteArray Center(const QByteArray& S, int Width) { return CenterCh(S, ' ', Width); }
    static QByteArray CharStr(char Ch, int Len);
    static QString IncStr(QStringView s, int b, QChar Leerz);

    // ---- Decimal text -------------------------------------------------------------------

    // `,` or `.` as decimal separator; only digits and separators count.
    static bool vals(QStringView s, double& r);
    static double Str2Double(QStringView s);
    // A decimal MHz text as a whole number of Hz.
    static bool vals1000000e(QStringView s, double& r);
    static double Str2Double1000000(QStringView s);

    // ---- Registry text, call signs, links ---------------------------------------------------

    // The text value `was` under `key`, per user first, then system-wide.
    // True when a non-empty text was read; `ergebnis` stays when no key exists.
    static bool LeseRegistryString(const QString& key, const QString& was, QString& ergebnis);
    // Writes `iwert` as an integer when > 0, else `wert` as text.
    static bool SchreibeRegistryString(const QString& key, const QString& was, const QString& wert,
                                       int iwert);
    static QString EntferneStrichNull(QStringView s);
    static QString DoStrichNull(QStringView s);
    static QString Konv2MW(QStringView s);
    static QString str2link(const QString& s, bool isam);
    static QString int2link(int i, bool isam);
    static TKeyStr link2KeyStr(int i, bool isam);

    // ---- ADIF fields ---------------------------------------------------------------------

    // `<head:len[:typ]>value ` with the value trimmed.
    static QString StrADIF(QStringView head, QStringView wert, QStringView typ = {});
    // The value of the first field `strADIFVarName` (any case) in the line,
    // up to the next `<` or the end of the line, trimmed; cut from
    // `strLineorig` when that is given.
    static QString FindeWertADIF(QStringView strADIFVarName, QStringView strLine,
                                 QStringView strLineorig = {});
    // The value of the field whose tag ("<", a name of `nameLength`
    // characters, ":") begins at index `tagStart` (from 0) of `line`, cut and
    // trimmed by the rules of FindeWertADIF, as a view into `line`: for
    // readers that find the tags themselves and must not allocate per field.
    static QStringView WertADIFAbTag(QStringView line, qsizetype tagStart, qsizetype nameLength);

private:
    QStringList TSCommaTemp;
};

} // namespace corvina
