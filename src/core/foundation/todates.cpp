// SPDX-License-Identifier: GPL-3.0-or-later
#include "todates.h"

#include "tssobject.h"

#include <QTime>

#include <array>

namespace corvina {
namespace {

// English month names in calendar order, indexed by month minus one; both name output and
// month-name reading use them.
constexpr std::array<QStringView, 12> monthNames{u"January",   u"February", u"March",    u"April",
                                                 u"May",       u"June",     u"July",     u"August",
                                                 u"September", u"October",  u"November", u"December"};

// Indexed by DayType value, so Sunday sits at index 0 to match DayOfWeek.
constexpr std::array<QStringView, 7> dayNames{u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                              u"Thursday", u"Friday", u"Saturday"};

// Folds only A to Z, so picture letters match in either case while every other character,
// non-ASCII letters included, stays as it is.
constexpr char16_t asciiLower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

// Only the ASCII digits count; other Unicode digits are rejected.
bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// An empty text counts as all digits; VervollstaendigeDatum relies on that to accept empty date
// parts.
bool allDigits(QStringView text) {
    for (const QChar c : text) {
        if (!isAsciiDigit(c)) {
            return false;
        }
    }
    return true;
}

// One field of a picture: the first occurrence of its letter (either case) and
// the letters of the same kind that follow it.
struct Run {
    // -1 means the picture has no such letter.
    qsizetype start = -1;
    qsizetype length = 0;
    // Taken from the first letter of the run only, so "Dd" is a lower-case run of length 2.
    bool upper = false;
    bool found() const { return start >= 0; }
};

// Only the first run of a letter is a field; a later run of the same letter, as the second "dd" of
// "dd.mm.dd", is never matched and is copied as text.
Run findRun(QStringView picture, char16_t letter) {
    Run run;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        if (asciiLower(picture[i].unicode()) != letter) {
            continue;
        }
        run.start = i;
        run.upper = picture[i].unicode() != letter;
        qsizetype end = i;
        while (end < picture.size() && asciiLower(picture[end].unicode()) == letter) {
            ++end;
        }
        run.length = end - i;
        break;
    }
    return run;
}

// Cuts or fills with blanks to `length` characters.
QString fitted(QString text, qsizetype length) {
    // Example: "September" in a run of 3 gives "Sep", "May" in a run of 5 gives "May  ".
    if (text.size() > length) {
        text.truncate(length);
    } else if (text.size() < length) {
        text.append(QString(length - text.size(), u' '));
    }
    return text;
}

void putNumber(QString& out, const Run& run, int value) {
    if (!run.found()) {
        return;
    }
    // For 2024 in "yy" the rightmost two digits give "24"; 5 in "dd" gives "05", in "DD" gives "
    // 5".
    QString digits = QString::number(value);
    if (digits.size() > run.length) {
        digits = digits.right(run.length);
    } else {
        digits.prepend(QString(run.length - digits.size(), run.upper ? u' ' : u'0'));
    }
    // The replacement always has the run's exact length, so positions found later in the picture
    // still line up with positions in `out`.
    out.replace(run.start, run.length, digits);
}

void putName(QString& out, const Run& run, QStringView name) {
    if (!run.found()) {
        return;
    }
    // Fitted to the run length for the same reason as in putNumber: `out` keeps the picture's
    // length.
    QString text = fitted(name.toString(), run.length);
    if (run.upper) {
        text = text.toUpper();
    }
    out.replace(run.start, run.length, text);
}

// Every occurrence of the given letters (either case) becomes a blank.
QString blankFields(QStringView picture, QStringView lowerLetters) {
    // Used for an invalid value: with "dd.mm.yyyy" the result is "  .  .    ", keeping separators
    // and width.
    QString out = picture.toString();
    for (QChar& c : out) {
        if (lowerLetters.contains(QChar(asciiLower(c.unicode())))) {
            c = u' ';
        }
    }
    return out;
}

// The characters of `s` under the run, blanks left out.
QString collect(QStringView s, const Run& run) {
    QString text;
    // Callers check that `s` is as long as the picture before calling, so indexes taken from the
    // picture stay inside `s`.
    for (qsizetype i = run.start; i < run.start + run.length; ++i) {
        if (s[i] != u' ') {
            text.append(s[i]);
        }
    }
    return text;
}

// A decimal integer with an optional sign; nullopt for anything else or a value
// outside the 32-bit range.
std::optional<int> parseInteger(QStringView text) {
    qsizetype i = 0;
    bool negative = false;
    // A sign alone, like an empty text, reaches the check below and gives nullopt.
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size()) {
        return std::nullopt;
    }
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        if (!isAsciiDigit(text[i])) {
            return std::nullopt;
        }
        value = value * 10 + (text[i].unicode() - u'0');
        // Checked after each digit with a 64-bit accumulator, so a long digit string stops before
        // it can overflow; a magnitude above INT_MAX is rejected for either sign.
        if (value > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

// A number field: `defaultValue` when the picture has no such field or the text
// does not have the picture's length, -1 when the field is blank or no number.
int readNumber(QStringView picture, QStringView s, char16_t letter, int defaultValue) {
    const Run run = findRun(picture, letter);
    // Fields are read by position, so the whole text must have the picture's length: with
    // "dd.mm.yyyy", "5.3.2024" (8 characters) reads every field as its default.
    if (!run.found() || s.size() != picture.size()) {
        return defaultValue;
    }
    const QString text = collect(s, run);
    // collect dropped the blanks, so a field of blanks counts as empty just like no text.
    if (text.isEmpty()) {
        return -1;
    }
    return parseInteger(text).value_or(-1);
}

// The month name field: 0 when absent, 1 to 12 when a name matches, else -1.
int readMonthName(QStringView picture, QStringView s) {
    const Run run = findRun(picture, u'n');
    if (!run.found() || s.size() != picture.size()) {
        return 0;
    }
    const QString text = collect(s, run);
    if (text.isEmpty()) {
        return -1;
    }
    // Both sides are cut or padded to the run length, so a run of 3 matches "Mar" against "March";
    // with a run of 2, "Ju" matches June before July because the first month in calendar order
    // wins.
    const QString wanted = fitted(text.toUpper(), run.length);
    for (int month = 1; month <= 12; ++month) {
        if (fitted(monthNames[static_cast<std::size_t>(month - 1)].toString().toUpper(), run.length) ==
            wanted) {
            return month;
        }
    }
    return -1;
}

// Day number of a date whose year is already complete; -1 when not valid.
int dayNumber(int day, int month, int year) {
    // Range and day of month are checked first, so the formula below only sees real dates between
    // 1600 and 3999.
    if (year < ToDates::MinYear || year > ToDates::MaxYear || month < 1 || month > 12 || day < 1 ||
        day > ToDates::DaysInMonth(month, year)) {
        return ToDates::BadDate;
    }
    // January and February of 1600 are counted directly: 1 January is day 0 and 1 February is day
    // 31. The formula below would need y = -1 for them, where C++ division truncates toward zero
    // and miscounts.
    if (year == ToDates::MinYear && month < 3) {
        return month == 1 ? day - 1 : day + 30;
    }
    int m = 0;
    int y = 0;
    // Months are counted from March so the leap day falls at the end of the counting year; January
    // and February belong to the year before.
    if (month >= 3) {
        m = month - 3;
        y = year - 1600;
    } else {
        m = month + 9;
        y = year - 1601;
    }
    // 146097 days per 400 years, 1461 per 4 years, (153m+2)/5 days for the months since March, and
    // 59 for the 60 days of January and February 1600 less one. Example: 1 March 1600 has m = 0, y
    // = 0 and gives 0 + 0 + 0 + 1 + 59 = 60; 1 March 2000 gives 146097 + 1 + 59 = 146157.
    return (y / 100) * 146097 / 4 + (y % 100) * 1461 / 4 + (153 * m + 2) / 5 + day + 59;
}

// Day 0 is 01.01.1600 and MaxDate the last valid day, so BadDate (-1) fails.
bool isValidDayNumber(int julian) {
    return julian >= 0 && julian <= ToDates::MaxDate;
}

bool isValidTime(int t) {
    return t >= 0 && t < ToDates::SecondsPerDay;
}

// The C++ remainder keeps the sign of the dividend, so a negative result is moved up by one day:
// -1 becomes 86399, one second before midnight.
int wrapDay(qint64 seconds) {
    qint64 r = seconds % ToDates::SecondsPerDay;
    if (r < 0) {
        r += ToDates::SecondsPerDay;
    }
    return static_cast<int>(r);
}

// Writes the value as four characters of 0 to 255, highest byte first, so comparing the strings
// orders them like unsigned 32-bit values; BadDate or BadTime (-1) becomes four 0xFF characters
// and sorts after every valid value.
QString fourBytes(int value) {
    const auto bits = static_cast<quint32>(value);
    QString text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        text.append(QChar(static_cast<char16_t>((bits >> shift) & 0xFFu)));
    }
    return text;
}

QString twoDigits(int value) {
    return QString::number(value).rightJustified(2, u'0');
}

// A typed year of two digits: below 50 is 20xx, else 19xx.
QString typedYear(QStringView year) {
    if (year.size() == 2) {
        // This split lies at 50, not at CenturyWindow: "49" gives "2049", "50" gives "1950". Texts
        // of other lengths are returned unchanged.
        return (year[0] < u'5' ? QStringLiteral("20") : QStringLiteral("19")) + year;
    }
    return year.toString();
}

} // namespace

// localZone_ stays empty, so Now() converts to the machine's local time zone.
ToDates::ToDates() : clock_([] { return QDateTime::currentDateTimeUtc(); }) {}

ToDates::ToDates(Clock clock, std::optional<QTimeZone> localZone)
    : clock_(std::move(clock)), localZone_(std::move(localZone)) {}

void ToDates::setClock(Clock clock) {
    clock_ = std::move(clock);
}

void ToDates::setLocalZone(std::optional<QTimeZone> localZone) {
    localZone_ = std::move(localZone);
}

// --- Day numbers ---------------------------------------------------------------

int ToDates::CompleteYear(int Year) {
    // Only 0 to 99 are two-digit years; a negative value is a broken field and
    // must stay invalid rather than turn into a year of the 20th century.
    if (Year >= 0 && Year < 100) {
        // With CenturyWindow at 1940, 39 gives 2039 and 40 gives 1940.
        return Year + 1900 < CenturyWindow ? Year + 2000 : Year + 1900;
    }
    return Year;
}

bool ToDates::IsLeapYear(int Year) {
    // The Gregorian rule, plus a 4000 exclusion that never applies between MinYear and MaxYear.
    return Year % 4 == 0 && Year % 4000 != 0 && (Year % 100 != 0 || Year % 400 == 0);
}

int ToDates::DaysInMonth(int Month, int Year) {
    switch (Month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return IsLeapYear(Year) ? 29 : 28;
    default:
        // 0 makes every day fail the day-of-month check in dayNumber.
        return 0;
    }
}

bool ToDates::ValidDate(int Day, int Month, int Year) {
    // The year is completed first, so ValidDate(29, 2, 0) checks 29.02.2000 and is true.
    return dayNumber(Day, Month, CompleteYear(Year)) != BadDate;
}

int ToDates::DMYtoDate(int Day, int Month, int Year) {
    return dayNumber(Day, Month, CompleteYear(Year));
}

void ToDates::DateToDMY(int Julian, int& Day, int& Month, int& Year) {
    if (!isValidDayNumber(Julian)) {
        Day = 0;
        Month = 0;
        Year = 0;
        return;
    }
    // Below 60 lie January and February of 1600, which the inverse formula, counting 1 March 1600
    // as its day one, cannot give.
    if (Julian < 60) {
        Year = MinYear;
        if (Julian <= 30) {
            Month = 1;
            Day = Julian + 1;
        } else {
            Month = 2;
            Day = Julian - 30;
        }
        return;
    }
    // Inverse of the formula in dayNumber. Example for day 60: i = 3, j = 3, Year = 0, then i = 2,
    // Month = 0 and Day = 1; Month 0 becomes March, giving 01.03.1600.
    int i = 4 * (Julian - 59) - 1;
    const int j = 4 * ((i % 146097) / 4) + 3;
    Year = 100 * (i / 146097) + j / 1461;
    i = 5 * (((j % 1461) + 4) / 4) - 3;
    Month = i / 153;
    Day = ((i % 153) + 5) / 5;
    // Months 0 to 9 are March to December of the same year; 10 and 11 are January and February of
    // the next.
    if (Month < 10) {
        Month += 3;
    } else {
        Month -= 9;
        ++Year;
    }
    Year += MinYear;
}

DayType ToDates::DayOfWeek(int Julian) {
    if (!isValidDayNumber(Julian)) {
        return DayType::BadDay;
    }
    // Day 0, 01.01.1600, was a Saturday, so it maps to (0 + 6) % 7 = 6.
    return static_cast<DayType>((Julian + 6) % 7);
}

DayType ToDates::DayOfWeekDMY(int Day, int Month, int Year) {
    return DayOfWeek(DMYtoDate(Day, Month, Year));
}

// --- Dates as text -------------------------------------------------------------

QString ToDates::DateToDateString(int Julian, QStringView Picture) {
    // Cut before anything else, so run positions and the result stay within 40 characters.
    const QStringView picture = Picture.left(MaxTextLength);
    if (!isValidDayNumber(Julian)) {
        return blankFields(picture, u"dmynw");
    }
    int day = 0;
    int month = 0;
    int year = 0;
    DateToDMY(Julian, day, month, year);
    // The output starts as a copy of the picture and each field overwrites its own run; findRun
    // always searches the picture, so digits and names already written are never taken for fields.
    QString out = picture.toString();
    putNumber(out, findRun(picture, u'm'), month);
    putNumber(out, findRun(picture, u'd'), day);
    putNumber(out, findRun(picture, u'y'), year);
    // With "dd nnn yyyy" and 5 September 2024 this writes "05 Sep 2024"; "NNN" would give "SEP".
    putName(out, findRun(picture, u'n'), MonthName(month));
    putName(out, findRun(picture, u'w'), DayName(DayOfWeek(Julian)));
    return out;
}

QString ToDates::DMYtoDateString(QStringView Picture, int Day, int Month, int Year) {
    return DateToDateString(DMYtoDate(Day, Month, Year), Picture);
}

int ToDates::DateStringToDate(QStringView S, QStringView Picture) {
    int day = 0;
    int month = 0;
    int year = 0;
    if (!DateStringToDMY(Picture, S, day, month, year)) {
        return BadDate;
    }
    return DMYtoDate(day, month, year);
}

bool ToDates::DateStringToDMY(QStringView Picture, QStringView S, int& D, int& M, int& Y) {
    const QStringView picture = Picture.left(MaxTextLength);
    const QStringView s = S.left(MaxTextLength);
    // A month name field takes priority; only when the picture has none, or the lengths differ, is
    // a numeric month read.
    int month = readMonthName(picture, s);
    if (month == 0) {
        month = readNumber(picture, s, u'm', 0);
    }
    // Without a day field the day is 1, so "mm.yyyy" reads "03.2024" as 01.03.2024. Without a year
    // field the year reads as 0, which CompleteYear turns into 2000.
    D = readNumber(picture, s, u'd', 1);
    M = month;
    Y = CompleteYear(readNumber(picture, s, u'y', 0));
    return ValidDate(D, M, Y);
}

// --- Times ---------------------------------------------------------------------

int ToDates::HMStoTime(int Hours, int Minutes, int Seconds) {
    // Hours are reduced modulo 24 and the sum is wrapped into one day, so 25:00:00 gives 3600 and
    // -1 hours gives 82800; 64-bit arithmetic keeps large minute or second counts from
    // overflowing.
    return wrapDay(static_cast<qint64>(Hours % 24) * 3600 + static_cast<qint64>(Minutes) * 60 + Seconds);
}

void ToDates::TimeToHMS(int T, int& Hours, int& Minutes, int& Seconds) {
    if (!isValidTime(T)) {
        Hours = 0;
        Minutes = 0;
        Seconds = 0;
        return;
    }
    // Example: 3725 gives 1 hour, 2 minutes and 5 seconds.
    Hours = T / 3600;
    Minutes = (T % 3600) / 60;
    Seconds = T % 60;
}

QString ToDates::TimeToTimeString(int T, QStringView Picture) {
    const QStringView picture = Picture.left(MaxTextLength);
    if (!isValidTime(T)) {
        // An invalid time blanks every time field, keeping separators and width.
        return blankFields(picture, u"hmste");
    }
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    TimeToHMS(T, hours, minutes, seconds);
    QString out = picture.toString();
    // A t field switches to the 12-hour clock: hour 0 becomes 12 and 13 to 23 become 1 to 11. With
    // "hh:mm te", 13:05 is written "01:05 pm".
    const Run amPm = findRun(picture, u't');
    if (amPm.found()) {
        putName(out, amPm, hours < 12 ? u"a" : u"p");
        putName(out, findRun(picture, u'e'), u"m");
        if (hours == 0) {
            hours = 12;
        } else if (hours > 12) {
            hours -= 12;
        }
    }
    putNumber(out, findRun(picture, u'h'), hours);
    // This m is minutes; the m written for the e field went into `out`, not the picture, so it is
    // not found here.
    putNumber(out, findRun(picture, u'm'), minutes);
    putNumber(out, findRun(picture, u's'), seconds);
    return out;
}

int ToDates::TimeStringToTime(QStringView S, QStringView Picture) {
    const QStringView picture = Picture.left(MaxTextLength);
    QString s = S.left(MaxTextLength).toString();
    // Pads a "hh:mm" text to "hh:mm:00" so it can be read with the full seconds picture and pass
    // the length check in readNumber.
    if (picture == u"hh:mm:ss" && s.size() == 5) {
        s.append(u":00");
    }
    int hours = readNumber(picture, s, u'h', 0);
    const int minutes = readNumber(picture, s, u'm', 0);
    const int seconds = readNumber(picture, s, u's', 0);

    const Run amPm = findRun(picture, u't');
    if (amPm.found()) {
        // A text too short to reach the marker gives no character, which counts as invalid below.
        const char16_t c = amPm.start < s.size() ? asciiLower(s[amPm.start].unicode()) : u'\0';
        // A blank or a means am: 12 becomes 0, 1 to 11 stay, anything else is rejected. So "12:30
        // am" is 00:30.
        if (c == u' ' || c == u'a') {
            if (hours == 12) {
                hours = 0;
            } else if (hours < 1 || hours > 11) {
                hours = -1;
            }
        } else if (c == u'p') {
            if (hours >= 0 && hours <= 11) {
                hours += 12;
            } else if (hours != 12) {
                hours = -1;
            }
        } else {
            hours = -1;
        }
    }
    const Run meridiem = findRun(picture, u'e');
    if (meridiem.found()) {
        const char16_t c = meridiem.start < s.size() ? asciiLower(s[meridiem.start].unicode()) : u'\0';
        // The e position must hold a blank or an m.
        if (c != u' ' && c != u'm') {
            hours = -1;
        }
    }
    // Minutes and seconds of 60 are accepted; the remainder keeps the result below a day, so
    // 23:59:60 adds up to 86400 and gives 0.
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 60 || seconds < 0 || seconds > 60) {
        return BadTime;
    }
    return (hours * 3600 + minutes * 60 + seconds) % SecondsPerDay;
}

QString ToDates::TimeToAmPmString(QStringView Picture, int T) {
    const QStringView picture = Picture.left(MaxTextLength);
    if (findRun(picture, u't').found()) {
        return TimeToTimeString(T, picture);
    }
    // The appended t makes TimeToTimeString use the 12-hour clock; cutting back to the picture's
    // length drops the a or p it wrote, so "hh:mm" with 13:05 gives "01:05".
    const QString withAmPm = picture.toString() + u't';
    return TimeToTimeString(T, withAmPm).left(picture.size());
}

// --- Platform date-and-time values -----------------------------------------------

int ToDates::DateTimeToDate(const QDateTime& dt) {
    if (!dt.isValid()) {
        return BadDate;
    }
    const QDate date = dt.date();
    // dayNumber rejects years outside 1600 to 3999, so such values give BadDate as well.
    return dayNumber(date.day(), date.month(), date.year());
}

int ToDates::DateTimeToTime(const QDateTime& dt) {
    if (!dt.isValid()) {
        return BadTime;
    }
    const QTime time = dt.time();
    // Milliseconds are dropped.
    return time.hour() * 3600 + time.minute() * 60 + time.second();
}

QDateTime ToDates::DateUndTimeToDateTime(int aDate, int atime) {
    const QDate date = DateToDateTime(aDate);
    if (!date.isValid()) {
        return {};
    }
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    // The bad time makes TimeToHMS return all zeros, hence midnight.
    TimeToHMS(atime, hours, minutes, seconds);
    return QDateTime(date, QTime(hours, minutes, seconds), QTimeZone::utc());
}

QDate ToDates::DateToDateTime(int aDate) {
    if (!isValidDayNumber(aDate)) {
        return {};
    }
    int day = 0;
    int month = 0;
    int year = 0;
    DateToDMY(aDate, day, month, year);
    return QDate(year, month, day);
}

// The parts are taken as the value shows them in its own time zone; nothing is converted.
void ToDates::DecodeDate(const QDateTime& dt, int& Year, int& Month, int& Day) {
    const QDate date = dt.date();
    Year = date.year();
    Month = date.month();
    Day = date.day();
}

void ToDates::DecodeTime(const QDateTime& dt, int& Hour, int& Minute, int& Second, int& MilliSecond) {
    const QTime time = dt.time();
    Hour = time.hour();
    Minute = time.minute();
    Second = time.second();
    MilliSecond = time.msec();
}

// --- Calendar arithmetic ---------------------------------------------------------

int ToDates::IncDate(int Julian, int Days, int Months, int Years) {
    if (!isValidDayNumber(Julian)) {
        return BadDate;
    }
    int day = 0;
    int month = 0;
    int year = 0;
    DateToDMY(Julian, day, month, year);
    // Example: 31.01.2024 plus one month is taken as 28.02.2024 with 3 days held back, and then
    // gives 02.03.2024 rather than an invalid 31.02.
    int beyond28 = 0;
    if (day > 28) {
        beyond28 = day - 28;
        day = 28;
    }
    // Whole years of the months go to the year and the rest to the month; C++ keeps the sign of
    // both parts, so -13 months is -1 year and -1 month, and the month is then brought back into 1
    // to 12.
    year += Years + Months / 12;
    month += Months % 12;
    if (month < 1) {
        month += 12;
        --year;
    } else if (month > 12) {
        month -= 12;
        ++year;
    }
    // The year may now lie outside 1600 to 3999, which dayNumber reports as BadDate.
    const int base = dayNumber(day, month, year);
    if (base == BadDate) {
        return BadDate;
    }
    // Summed in 64 bits so a large Days count cannot overflow before the range check.
    const qint64 result = static_cast<qint64>(base) + Days + beyond28;
    return result >= 0 && result <= MaxDate ? static_cast<int>(result) : BadDate;
}

int ToDates::IncDateWochentage(int Julian, int Days) {
    return IncDate(Julian, Days, 0, 0);
}

int ToDates::IncTime(int T, int Hours, int Minutes, int Seconds) {
    if (!isValidTime(T)) {
        return BadTime;
    }
    // Wraps at midnight in both directions, so 23:00 plus 2 hours gives 01:00 and the day carried
    // over is lost.
    return wrapDay(static_cast<qint64>(T) + static_cast<qint64>(Hours) * 3600 +
                   static_cast<qint64>(Minutes) * 60 + Seconds);
}

int ToDates::DecTime(int T, int Hours, int Minutes, int Seconds) {
    if (!isValidTime(T)) {
        return BadTime;
    }
    return wrapDay(static_cast<qint64>(T) - static_cast<qint64>(Hours) * 3600 -
                   static_cast<qint64>(Minutes) * 60 - Seconds);
}

void ToDates::TimeDiff(int Time1, int Time2, int& Hours, int& Minutes, int& Seconds) {
    if (!isValidTime(Time1) || !isValidTime(Time2)) {
        Hours = 0;
        Minutes = 0;
        Seconds = 0;
        return;
    }
    // The absolute difference, so the order of the two times does not matter; 23:00 and 01:00 give
    // 22 hours, not 2.
    TimeToHMS(Time1 > Time2 ? Time1 - Time2 : Time2 - Time1, Hours, Minutes, Seconds);
}

int ToDates::GetKW(int ad) {
    if (ad <= 0 || ad > MaxDate) {
        return 0;
    }
    int day = 0;
    int month = 0;
    int year = 0;
    DateToDMY(ad, day, month, year);
    const int newYear = dayNumber(1, 1, year);
    const int newYearDay = static_cast<int>(DayOfWeek(newYear));
    // Days from 1 January to the first Monday: a Monday start gives 0, a Sunday start 1, a
    // Thursday start 4.
    const int firstMonday = newYear + (8 - newYearDay) % 7;
    // Example: 01.01.2021, a Friday, has its first Monday on 4 January and gets week 0, so it
    // takes the week of 31.12.2020: 2020 began on a Wednesday, giving (365 - 5) / 7 + 1 + 1 = 53,
    // and 2021 starting on a Friday keeps 53. January 1600 recurses to -1, which gives 0.
    int week = ad >= firstMonday ? (ad - firstMonday) / 7 + 1 : 0;
    // A year beginning on a Tuesday, Wednesday or Thursday has its first days in week 1, so the
    // Monday after them begins week 2.
    if (newYearDay >= static_cast<int>(DayType::Tuesday) &&
        newYearDay <= static_cast<int>(DayType::Thursday)) {
        ++week;
    }
    // Week 53 stays only when the next year begins on a Friday to Sunday; otherwise those days are
    // week 1 of the next year.
    if (week == 53) {
        const DayType next = DayOfWeek(dayNumber(1, 1, year + 1));
        if (next >= DayType::Monday && next <= DayType::Thursday) {
            week = 1;
        }
    }
    if (week == 0) {
        // The days before the first Monday of a year that begins on a Friday
        // to Sunday belong to the last week of the year before.
        return GetKW(newYear - 1);
    }
    return week;
}

int ToDates::GetVJahr(int ad) {
    int day = 0;
    int month = 0;
    int year = 0;
    DateToDMY(ad, day, month, year);
    // DateToDMY gives month 0 for an invalid day number; otherwise May gives (5 - 1) / 3 + 1 = 2.
    return month == 0 ? 0 : (month - 1) / 3 + 1;
}

// --- Sort keys and text shapes ---------------------------------------------------

QString ToDates::DateToSortString(int Julian, bool Isam) {
    // The decimal form has no fixed width, unlike the four-character form.
    return Isam ? fourBytes(Julian) : QString::number(Julian);
}

QString ToDates::TimeToSortString(int T, bool Isam) {
    return Isam ? fourBytes(T) : QString::number(T);
}

QString ToDates::VDefDatestringToSortString(QStringView s, bool Isam) {
    // A text that does not read as a date gives the key of BadDate, "-1" or four 0xFF characters.
    return DateToSortString(DateStringToDate(s, u"dd.mm.yyyy"), Isam);
}

QString ToDates::VDefTimestringToSortString(QStringView s, bool Isam) {
    return TimeToSortString(TimeStringToTime(s, u"hh:mm:ss"), Isam);
}

QString ToDates::DMY2YMD(QStringView d) {
    // "24.12.2023" becomes "20231224"; a shorter text gives shorter pieces rather than an error.
    return d.mid(6, 4) + d.mid(3, 2) + d.mid(0, 2);
}

QString ToDates::YMD2DMY(QStringView d) {
    // "20231224" becomes "24.12.2023".
    return d.mid(6, 2) + u'.' + d.mid(4, 2) + u'.' + d.mid(0, 4);
}

QString ToDates::H_M2HM(QStringView t) {
    return t.mid(0, 2) + t.mid(3, 2);
}

qint64 ToDates::GetDatumESC(QStringView datums, QStringView zeits) {
    // Subtracting yyyymmddhhmm from 10^12 gives later moments smaller keys. Example: "24.12.2023"
    // and "18:30" give 202312241830 and the key 797687758170.
    constexpr qint64 base = 1'000'000'000'000;
    if (datums.isEmpty() && zeits.isEmpty()) {
        return base;
    }
    // A missing time counts as 00:00.
    const QString digits = DMY2YMD(datums) + H_M2HM(zeits.isEmpty() ? QStringView(u"00:00") : zeits);
    if (digits.isEmpty() || !allDigits(digits) || digits.size() > 12) {
        return base;
    }
    return base - digits.toLongLong();
}

QString ToDates::VervollstaendigeUhrzeit(QStringView leer) {
    // Commas become dots so "9,30" is read like "9.30".
    QString t = leer.toString().trimmed();
    t.replace(u',', u'.');
    // "1230" gives "12:30", "9:30" or "9.30" gives "09:30", and "930" gives "09:30"; every other
    // shape returns the input untrimmed.
    if (t.size() == 4 && allDigits(t)) {
        return t.left(2) + u':' + t.mid(2);
    }
    if (t.size() == 4 && (t[1] == u':' || t[1] == u'.') && isAsciiDigit(t[0]) &&
        allDigits(QStringView(t).mid(2))) {
        return u'0' + t.left(1) + u':' + t.mid(2);
    }
    if (t.size() == 3 && allDigits(t)) {
        return u'0' + t.left(1) + u':' + t.mid(1);
    }
    return leer.toString();
}

QString ToDates::MonthName(int Month) {
    // Also empty for 0, the month DateToDMY gives for the bad date.
    if (Month < 1 || Month > 12) {
        return {};
    }
    return monthNames[static_cast<std::size_t>(Month - 1)].toString();
}

QString ToDates::DayName(DayType day) {
    const int index = static_cast<int>(day);
    // BadDay (7) gives an empty name.
    if (index < 0 || index > 6) {
        return {};
    }
    return dayNames[static_cast<std::size_t>(index)].toString();
}

// --- The clock -----------------------------------------------------------------

QDateTime ToDates::nowUtc() const {
    // An empty clock falls back to the system clock; whatever zone the clock returns is normalised
    // to UTC.
    return (clock_ ? clock_() : QDateTime::currentDateTimeUtc()).toUTC();
}

QDateTime ToDates::Now() const {
    const QDateTime now = nowUtc();
    return localZone_ ? now.toTimeZone(*localZone_) : now.toLocalTime();
}

int ToDates::Today() const {
    return DateTimeToDate(Now());
}

int ToDates::TodayUTC() const {
    return DateTimeToDate(nowUtc());
}

int ToDates::CurrentTime() const {
    return DateTimeToTime(Now());
}

int ToDates::CurrentTimeUTC() const {
    return DateTimeToTime(nowUtc());
}

int ToDates::CurrentTimeLocal() const {
    // Only the time of day shifts: at 01:00 this gives 82800, that is 23:00, with no change of
    // date.
    return wrapDay(static_cast<qint64>(CurrentTime()) - 2 * 3600);
}

QString ToDates::TodayString(QStringView Picture) const {
    return DateToDateString(Today(), Picture);
}

QString ToDates::TodayStringUTC(QStringView Picture) const {
    return DateToDateString(TodayUTC(), Picture);
}

QString ToDates::CurrentTimeString(QStringView Picture) const {
    return TimeToTimeString(CurrentTime(), Picture);
}

QString ToDates::CurrentTimeStringUTC(QStringView Picture) const {
    return TimeToTimeString(CurrentTimeUTC(), Picture);
}

QString ToDates::CurrentTimeStringLocal(QStringView Picture) const {
    return TimeToTimeString(CurrentTimeLocal(), Picture);
}

void ToDates::GetTime(int& H, int& M, int& S, int& U) const {
    DecodeTime(Now(), H, M, S, U);
}

void ToDates::GetDate(int& Jahr, int& Monat, int& Tag, DayType& wochentag) const {
    const QDateTime now = Now();
    // One reading of the clock serves both the date and the weekday, so they cannot disagree
    // across midnight.
    DecodeDate(now, Jahr, Monat, Tag);
    wochentag = DayOfWeek(DateTimeToDate(now));
}

int ToDates::getZeitZoneVersatz() const {
    // offsetFromUtc is in seconds east of UTC, so +7200 gives -120.
    return -Now().offsetFromUtc() / 60;
}

bool ToDates::Sommerzeit_eingestellt() const {
    return Now().isDaylightTime();
}

quint16 ToDates::DiffTimeMS(int H, int M, int S, int U) const {
    const QTime now = Now().time();
    const qint64 given = ((static_cast<qint64>(H) * 60 + M) * 60 + S) * 1000 + U;
    // Keeps the low 16 bits of the difference: 1500 ms gives 1500, 70000 ms gives 4464, and a
    // given time 1 ms after now gives 65535.
    return static_cast<quint16>(static_cast<qint64>(now.msecsSinceStartOfDay()) - given);
}

QString ToDates::VervollstaendigeDatum(QStringView leer) const {
    QString t = leer.toString().trimmed();
    // Longer than "dd.mm.yyyy", so returned unchanged.
    if (t.size() > 10) {
        return leer.toString();
    }
    t.replace(u',', u'.');
    int todayDay = 0;
    int todayMonth = 0;
    int todayYear = 0;
    // Today is read once for both the month and the year used below.
    DateToDMY(Today(), todayDay, todayMonth, todayYear);
    const QString month = twoDigits(todayMonth);
    const QString year = QString::number(todayYear);

    if (t.contains(u'.')) {
        const QStringList parts = t.split(u'.');
        if (parts.size() > 3) {
            return leer.toString();
        }
        const QString& d = parts.at(0);
        const QString m = parts.size() > 1 ? parts.at(1) : QString();
        const QString y = parts.size() > 2 ? parts.at(2) : QString();
        // The day needs 1 or 2 digits; the month may be empty or up to 2 digits; the year may be
        // empty, 2 or 4 digits. Empty parts pass because allDigits accepts them.
        if (d.isEmpty() || d.size() > 2 || !allDigits(d) || m.size() > 2 || !allDigits(m) || !allDigits(y) ||
            (y.size() != 0 && y.size() != 2 && y.size() != 4)) {
            return leer.toString();
        }
        // "5.3" gives "05.03." with this year, and "5..24" takes this month and 2024. The result
        // is only shaped, not checked as a calendar date.
        return d.rightJustified(2, u'0') + u'.' + (m.isEmpty() ? month : m.rightJustified(2, u'0')) + u'.' +
               (y.isEmpty() ? year : typedYear(y));
    }
    if (t.isEmpty() || !allDigits(t)) {
        return leer.toString();
    }
    // By digit count: "5" gives "05." with this month and year, "1503" gives "15.03." with this
    // year, "150324" gives "15.03.2024", "15032024" is split as it stands; 3, 5 or 7 digits are
    // returned unchanged.
    switch (t.size()) {
    case 1:
        // "0" stands for today's full date.
        if (t == u"0") {
            return DateToDateString(Today(), u"dd.mm.yyyy");
        }
        return u'0' + t + u'.' + month + u'.' + year;
    case 2:
        return t + u'.' + month + u'.' + year;
    case 4:
        return t.left(2) + u'.' + t.mid(2, 2) + u'.' + year;
    case 6:
        return t.left(2) + u'.' + t.mid(2, 2) + u'.' + typedYear(QStringView(t).mid(4, 2));
    case 8:
        return t.left(2) + u'.' + t.mid(2, 2) + u'.' + t.mid(4, 4);
    default:
        return leer.toString();
    }
}

// Both waits go through waitServingEvents and differ only in the flag passed.
void ToDates::waitms(int Milliseconds) const {
    waitServingEvents(Milliseconds, true);
}

void ToDates::waitms2(int Milliseconds) const {
    waitServingEvents(Milliseconds, false);
}

} // namespace corvina
