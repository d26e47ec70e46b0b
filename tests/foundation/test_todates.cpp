// SPDX-License-Identifier: GPL-3.0-or-later
#include "printfoundation.h"
#include "todates.h"

#include <QTest>

using namespace corvina;

namespace {

// Shorthand for the day number of a calendar date. It gives BadDate outside the range checked in
// dayNumberEdges.
int dmy(int d, int m, int y) {
    return ToDates::DMYtoDate(d, m, y);
}

// Maps BadDate to "bad" so data rows can state invalid results as text, next to valid dates.
QString asText(int julian) {
    return julian == ToDates::BadDate ? QStringLiteral("bad")
                                      : ToDates::DateToDateString(julian, u"dd.mm.yyyy");
}

// Seconds since midnight, the unit the time functions use: hms(9, 5, 0) is 32700.
int hms(int h, int m, int s) {
    return h * 3600 + m * 60 + s;
}

// 08.04.2020 23:30:15.999 UTC, with the local zone two hours ahead.
ToDates fakeDates() {
    // The clock is fixed at 23:30:15.999 UTC, and the local zone is a fixed +2 h offset. Local
    // time is therefore already 01:30:15 on 09.04.2020, and clockAndZone and completeTypedDate
    // rely on this change of date.
    return ToDates([] { return QDateTime(QDate(2020, 4, 8), QTime(23, 30, 15, 999), QTimeZone::utc()); },
                   QTimeZone(2 * 3600));
}

} // namespace

class TestToDates : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dayNumbersFollowTheCalendar();
    void dayNumberEdges();
    void leapYears_data();
    void leapYears();
    void readDate_data();
    void readDate();
    void awardPeriodArithmetic();
    void writeDate_data();
    void writeDate();
    void readTime_data();
    void readTime();
    void writeTime_data();
    void writeTime();
    void timeArithmetic();
    void incDate_data();
    void incDate();
    void platformValues();
    void clockAndZone();
    void shapesAndSortKeys();
    void completeTypedDate_data();
    void completeTypedDate();
    void completeTypedTime_data();
    void completeTypedTime();
};

// Every day number from 01.01.1600 to 31.12.3999 against Qt's proleptic
// Gregorian calendar: conversion both ways, weekday and week number.
void TestToDates::dayNumbersFollowTheCalendar() {
    // Day number 0 is 01.01.1600, so day n is origin.addDays(n).
    const QDate origin(1600, 1, 1);
    // GetKW(0) returns 0 rather than a week number, so the week check skips the first and last
    // years of the range.
    const int firstWeekChecked = dmy(1, 1, 1601);
    const int lastWeekChecked = dmy(31, 12, 3998);
    for (int julian = 0; julian <= ToDates::MaxDate; ++julian) {
        const QDate date = origin.addDays(julian);
        int d = 0;
        int m = 0;
        int y = 0;
        ToDates::DateToDMY(julian, d, m, y);
        if (d != date.day() || m != date.month() || y != date.year()) {
            QFAIL(qPrintable(QStringLiteral("day %1 split into %2.%3.%4, expected %5")
                                 .arg(julian)
                                 .arg(d)
                                 .arg(m)
                                 .arg(y)
                                 .arg(date.toString(u"dd.MM.yyyy"))));
        }
        if (ToDates::DMYtoDate(d, m, y) != julian) {
            QFAIL(qPrintable(QStringLiteral("round trip of day %1 failed").arg(julian)));
        }
        // QDate counts Monday as 1 and Sunday as 7; % 7 turns Sunday into 0 to match the numbering
        // of DayType.
        if (static_cast<int>(ToDates::DayOfWeek(julian)) != date.dayOfWeek() % 7) {
            QFAIL(qPrintable(QStringLiteral("weekday of day %1 wrong").arg(julian)));
        }
        if (julian >= firstWeekChecked && julian <= lastWeekChecked &&
            ToDates::GetKW(julian) != date.weekNumber()) {
            QFAIL(qPrintable(QStringLiteral("week of %1 is %2, expected %3")
                                 .arg(date.toString(u"dd.MM.yyyy"))
                                 .arg(ToDates::GetKW(julian))
                                 .arg(date.weekNumber())));
        }
    }
}

void TestToDates::dayNumberEdges() {
    QCOMPARE(dmy(1, 1, 1600), 0);
    // 1600 is a leap year: the 31 days of January plus 28 give day 59 for 29 February.
    QCOMPARE(dmy(29, 2, 1600), 59);
    QCOMPARE(dmy(1, 3, 1600), 60);
    QCOMPARE(dmy(31, 12, 3999), ToDates::MaxDate);
    QCOMPARE(dmy(31, 12, 1599), ToDates::BadDate);
    QCOMPARE(dmy(1, 1, 4000), ToDates::BadDate);
    QCOMPARE(dmy(0, 1, 2020), ToDates::BadDate);
    QCOMPARE(dmy(1, 13, 2020), ToDates::BadDate);
    // 01.01.1600 was a Saturday.
    QCOMPARE(ToDates::DayOfWeek(0), DayType::Saturday);
    QCOMPARE(ToDates::DayOfWeek(-1), DayType::BadDay);
    QCOMPARE(ToDates::DayOfWeekDMY(8, 4, 2020), DayType::Wednesday);

    int d = 9;
    int m = 9;
    int y = 9;
    // Each out-of-range day number sets all three outputs to 0, overwriting the 9s.
    for (const int bad : {ToDates::BadDate, -5, ToDates::MaxDate + 1}) {
        ToDates::DateToDMY(bad, d, m, y);
        QCOMPARE(d, 0);
        QCOMPARE(m, 0);
        QCOMPARE(y, 0);
    }
    QCOMPARE(ToDates::GetKW(0), 0);
    QCOMPARE(ToDates::GetKW(ToDates::BadDate), 0);
    // GetVJahr gives the quarter of the year: March is in quarter 1 and October in quarter 4.
    QCOMPARE(ToDates::GetVJahr(dmy(31, 3, 2020)), 1);
    QCOMPARE(ToDates::GetVJahr(dmy(1, 10, 2020)), 4);
    QCOMPARE(ToDates::GetVJahr(ToDates::BadDate), 0);
}

void TestToDates::leapYears_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("leap");
    // Century years are leap years only when divisible by 400. So 1600 and 2400 are leap years,
    // and 1700, 1900 and 2100 are not.
    QTest::newRow("1600") << 1600 << true;
    QTest::newRow("1700") << 1700 << false;
    QTest::newRow("1900") << 1900 << false;
    QTest::newRow("2000") << 2000 << true;
    QTest::newRow("2020") << 2020 << true;
    QTest::newRow("2021") << 2021 << false;
    QTest::newRow("2100") << 2100 << false;
    QTest::newRow("2400") << 2400 << true;
}

void TestToDates::leapYears() {
    QFETCH(int, year);
    QFETCH(bool, leap);
    QCOMPARE(ToDates::IsLeapYear(year), leap);
    QCOMPARE(ToDates::DaysInMonth(2, year), leap ? 29 : 28);
    QCOMPARE(ToDates::ValidDate(29, 2, year), leap);
    QCOMPARE(ToDates::DaysInMonth(4, year), 30);
    QCOMPARE(ToDates::DaysInMonth(12, year), 31);
    // Months outside 1 to 12 have 0 days.
    QCOMPARE(ToDates::DaysInMonth(0, year), 0);
    QCOMPARE(ToDates::DaysInMonth(13, year), 0);
}

void TestToDates::readDate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("expected");

    // Pictures are matched by position, so text and picture must line up character for character.
    // d, m and y, in either case, mark the fields.
    QTest::newRow("logbook form") << u"08.04.2020"_qs << u"dd.mm.yyyy"_qs << u"08.04.2020"_qs;
    QTest::newRow("ADIF form") << u"20200408"_qs << u"yyyymmdd"_qs << u"08.04.2020"_qs;
    QTest::newRow("upper-case picture") << u"08.04.2020"_qs << u"DD.MM.YYYY"_qs << u"08.04.2020"_qs;
    // Ten characters of text against an eight-character picture are rejected.
    QTest::newRow("dashes, wrong length") << u"2020-04-08"_qs << u"yyyymmdd"_qs << u"bad"_qs;
    QTest::newRow("29 Feb 2021") << u"29.02.2021"_qs << u"dd.mm.yyyy"_qs << u"bad"_qs;
    QTest::newRow("31 Apr 2020") << u"31.04.2020"_qs << u"dd.mm.yyyy"_qs << u"bad"_qs;
    QTest::newRow("29 Feb 2020") << u"29.02.2020"_qs << u"dd.mm.yyyy"_qs << u"29.02.2020"_qs;
    QTest::newRow("29 Feb 1900") << u"29.02.1900"_qs << u"dd.mm.yyyy"_qs << u"bad"_qs;
    QTest::newRow("29 Feb 2000") << u"29.02.2000"_qs << u"dd.mm.yyyy"_qs << u"29.02.2000"_qs;
    QTest::newRow("29 Feb 2100") << u"29.02.2100"_qs << u"dd.mm.yyyy"_qs << u"bad"_qs;
    // These rows test the two ends of the accepted range, 1600 to 3999; one day beyond either end
    // is bad.
    QTest::newRow("first day") << u"01.01.1600"_qs << u"dd.mm.yyyy"_qs << u"01.01.1600"_qs;
    QTest::newRow("last day") << u"31.12.3999"_qs << u"dd.mm.yyyy"_qs << u"31.12.3999"_qs;
    QTest::newRow("before the range") << u"31.12.1599"_qs << u"dd.mm.yyyy"_qs << u"bad"_qs;
    QTest::newRow("after the range") << u"01.01.4000"_qs << u"dd.mm.yyyy"_qs << u"bad"_qs;
    // A two-digit year below 40 lands in 20xx, and 40 or above lands in 19xx, as the 39 and 40
    // rows show.
    QTest::newRow("two-digit year 20") << u"08.04.20"_qs << u"dd.mm.yy"_qs << u"08.04.2020"_qs;
    QTest::newRow("two-digit year 45") << u"08.04.45"_qs << u"dd.mm.yy"_qs << u"08.04.1945"_qs;
    QTest::newRow("two-digit year 39") << u"01.01.39"_qs << u"dd.mm.yy"_qs << u"01.01.2039"_qs;
    QTest::newRow("two-digit year 40") << u"01.01.40"_qs << u"dd.mm.yy"_qs << u"01.01.1940"_qs;
    QTest::newRow("two-digit year 00") << u"29.02.00"_qs << u"dd.mm.yy"_qs << u"29.02.2000"_qs;
    // A blank may stand in for a leading zero. Leaving the zero out instead shifts the following
    // fields and fails.
    QTest::newRow("blank for leading zero") << u" 8.04.2020"_qs << u"dd.mm.yyyy"_qs << u"08.04.2020"_qs;
    QTest::newRow("leading zero left out") << u"8.04.2020"_qs << u"dd.mm.yyyy"_qs << u"bad"_qs;
    QTest::newRow("month zero left out") << u"08.4.2020"_qs << u"dd.mm.yyyy"_qs << u"bad"_qs;
    QTest::newRow("blank year") << u"08.04.    "_qs << u"dd.mm.yyyy"_qs << u"bad"_qs;
    QTest::newRow("negative year") << u"08.04.-001"_qs << u"dd.mm.yyyy"_qs << u"bad"_qs;
    QTest::newRow("letters") << u"xx.04.2020"_qs << u"dd.mm.yyyy"_qs << u"bad"_qs;
    QTest::newRow("empty") << QString() << u"dd.mm.yyyy"_qs << u"bad"_qs;
    // A long year field accepts leading zeros. An eleven-digit field that cannot be a valid day
    // fails.
    QTest::newRow("long year run") << u"08.04.00000000002020"_qs << u"dd.mm.yyyyyyyyyyyyyy"_qs
                                   << u"08.04.2020"_qs;
    QTest::newRow("huge number") << u"99999999999"_qs << u"ddddddddddd"_qs << u"bad"_qs;
    // n marks a month name, matched regardless of case. A longer field allows the full name,
    // padded with blanks.
    QTest::newRow("month name") << u"08 APR 2020"_qs << u"dd nnn yyyy"_qs << u"08.04.2020"_qs;
    QTest::newRow("month name mixed case") << u"08 sep 2020"_qs << u"dd NNN yyyy"_qs << u"08.09.2020"_qs;
    QTest::newRow("month name in full")
        << u"08 April      2020"_qs << u"dd nnnnnnnnnn yyyy"_qs << u"08.04.2020"_qs;
    QTest::newRow("unknown month name") << u"08 XYZ 2020"_qs << u"dd nnn yyyy"_qs << u"bad"_qs;
    // With no year field in the picture, the year comes out as 2000.
    QTest::newRow("no year in picture") << u"08.04"_qs << u"dd.mm"_qs << u"08.04.2000"_qs;
    // Text and picture are 45 characters each; only the first 40 are used, and the result is still
    // 08.04.2020.
    QTest::newRow("cut to 40") << u"08.04.2020" + QString(35, u'x') << u"dd.mm.yyyy" + QString(35, u'-')
                               << u"08.04.2020"_qs;
}

void TestToDates::readDate() {
    QFETCH(QString, text);
    QFETCH(QString, picture);
    QFETCH(QString, expected);
    const int julian = ToDates::DateStringToDate(text, picture);
    QCOMPARE(asText(julian), expected);
    int d = 0;
    int m = 0;
    int y = 0;
    // DateStringToDMY takes the picture before the text and must agree with DateStringToDate on
    // which inputs are valid.
    QCOMPARE(ToDates::DateStringToDMY(picture, text, d, m, y), expected != u"bad");
}

void TestToDates::awardPeriodArithmetic() {
    const int april8 = ToDates::DateStringToDate(u"08.04.2020", u"dd.mm.yyyy");
    QCOMPARE(ToDates::DateStringToDate(u"20200408", u"yyyymmdd"), april8);
    // From 08.04 to 08.09 is 30 + 31 + 30 + 31 + 31 = 153 days.
    QCOMPARE(ToDates::DateStringToDate(u"08.09.2020", u"dd.mm.yyyy") - april8, 153);
}

void TestToDates::writeDate_data() {
    QTest::addColumn<int>("julian");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("expected");

    const int april8 = dmy(8, 4, 2020);
    const int may5 = dmy(5, 5, 2020);
    QTest::newRow("logbook form") << april8 << u"dd.mm.yyyy"_qs << u"08.04.2020"_qs;
    QTest::newRow("ADIF form") << april8 << u"yyyymmdd"_qs << u"20200408"_qs;
    QTest::newRow("two-digit year") << april8 << u"dd.mm.yy"_qs << u"08.04.20"_qs;
    QTest::newRow("slashes copied") << april8 << u"dd/mm/yyyy"_qs << u"08/04/2020"_qs;
    // Lower-case fields pad with zeros to the field width, and upper-case fields pad with blanks:
    // "ddd" gives 005, "DD" gives " 5".
    QTest::newRow("ddd") << may5 << u"ddd"_qs << u"005"_qs;
    QTest::newRow("DD") << may5 << u"DD"_qs << u" 5"_qs;
    QTest::newRow("long year run, zeros") << april8 << u"yyyyy"_qs << u"02020"_qs;
    QTest::newRow("long year run, blanks") << april8 << u"YYYYY"_qs << u" 2020"_qs;
    QTest::newRow("month name short") << april8 << u"dd nnn"_qs << u"08 Apr"_qs;
    QTest::newRow("month name capitals") << april8 << u"NNN"_qs << u"APR"_qs;
    // A month-name field longer than the name is padded with blanks, and the capital form writes
    // the name in capitals.
    QTest::newRow("month name padded") << april8 << u"nnnnnnn|"_qs << u"April  |"_qs;
    QTest::newRow("weekday") << april8 << u"www, dd"_qs << u"Wed, 08"_qs;
    // w writes the weekday name the same way: ten W's give the nine letters of WEDNESDAY and a
    // blank.
    QTest::newRow("weekday capitals") << april8 << u"WWWWWWWWWW"_qs << u"WEDNESDAY "_qs;
    // Only the first run of each letter is filled; later runs are copied as literal text.
    QTest::newRow("only the first run") << april8 << u"dd dd"_qs << u"08 dd"_qs;
    // An invalid or out-of-range day number blanks every field but keeps literal characters such
    // as '.' and ','.
    QTest::newRow("bad date") << ToDates::BadDate << u"dd.mm.yyyy"_qs << u"  .  .    "_qs;
    QTest::newRow("bad date, names") << ToDates::BadDate << u"www, nnn Dd"_qs << u"   ," + QString(7, u' ');
    QTest::newRow("out of range") << ToDates::MaxDate + 1 << u"yyyymmdd"_qs << u"        "_qs;
    QTest::newRow("first day") << 0 << u"dd.mm.yyyy"_qs << u"01.01.1600"_qs;
    QTest::newRow("last day") << ToDates::MaxDate << u"dd.mm.yyyy"_qs << u"31.12.3999"_qs;
    // A 50-character picture gives 40 characters of output.
    QTest::newRow("cut to 40") << april8 << u"dd.mm.yyyy" + QString(40, u'-')
                               << u"08.04.2020" + QString(30, u'-');
}

void TestToDates::writeDate() {
    QFETCH(int, julian);
    QFETCH(QString, picture);
    QFETCH(QString, expected);
    QCOMPARE(ToDates::DateToDateString(julian, picture), expected);
}

void TestToDates::readTime_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("expected");

    // Results are seconds since midnight, or -1 for an invalid time. Here, wrong length and empty
    // text give 0 instead.
    QTest::newRow("ADIF form") << u"1234"_qs << u"hhmm"_qs << hms(12, 34, 0);
    QTest::newRow("six digits, wrong length") << u"123456"_qs << u"hhmm"_qs << 0;
    QTest::newRow("logbook form") << u"09:05"_qs << u"hh:mm"_qs << hms(9, 5, 0);
    QTest::newRow("blank for leading zero") << u" 9:05"_qs << u"hh:mm"_qs << hms(9, 5, 0);
    // Hours run from 0 to 23, so 24:00 is invalid. Minute 60, though, is carried, so 23:60 wraps
    // to 0, and second 60 carries into the minute.
    QTest::newRow("hour 24") << u"24:00"_qs << u"hh:mm"_qs << -1;
    QTest::newRow("minute 60 wraps") << u"23:60"_qs << u"hh:mm"_qs << 0;
    QTest::newRow("minute 61") << u"12:61"_qs << u"hh:mm"_qs << -1;
    QTest::newRow("second 60") << u"12:34:60"_qs << u"hh:mm:ss"_qs << hms(12, 35, 0);
    // Text shorter than the picture is accepted, and the missing seconds are 0.
    QTest::newRow("seconds added") << u"12:34"_qs << u"hh:mm:ss"_qs << hms(12, 34, 0);
    QTest::newRow("with seconds") << u"12:34:56"_qs << u"hh:mm:ss"_qs << hms(12, 34, 56);
    QTest::newRow("blank fields") << u"  :  "_qs << u"hh:mm"_qs << -1;
    QTest::newRow("letters") << u"ab:cd"_qs << u"hh:mm"_qs << -1;
    QTest::newRow("negative") << u"-1:05"_qs << u"hh:mm"_qs << -1;
    // A t field reads a or p in either case. A blank field leaves the hour as a 24-hour value.
    QTest::newRow("am") << u"09:05 a"_qs << u"hh:mm t"_qs << hms(9, 5, 0);
    QTest::newRow("blank am/pm") << u"09:05  "_qs << u"hh:mm t"_qs << hms(9, 5, 0);
    // With a or p, hours run from 1 to 12. 12 a is midnight, 12 p is noon and 1 p is 13:00, while
    // 00 and 13 are invalid.
    QTest::newRow("12 am is midnight") << u"12:15 A"_qs << u"hh:mm t"_qs << hms(0, 15, 0);
    QTest::newRow("0 am") << u"00:15 a"_qs << u"hh:mm t"_qs << -1;
    QTest::newRow("12 pm is noon") << u"12:15 p"_qs << u"hh:mm t"_qs << hms(12, 15, 0);
    QTest::newRow("1 pm") << u"01:15 P"_qs << u"hh:mm t"_qs << hms(13, 15, 0);
    QTest::newRow("13 pm") << u"13:15 p"_qs << u"hh:mm t"_qs << -1;
    QTest::newRow("other letter") << u"09:05 x"_qs << u"hh:mm t"_qs << -1;
    // An e after the t must match an m.
    QTest::newRow("pm with m") << u"09:05 pm"_qs << u"hh:mm te"_qs << hms(21, 5, 0);
    QTest::newRow("pm with wrong m") << u"09:05 px"_qs << u"hh:mm te"_qs << -1;
    QTest::newRow("empty") << QString() << u"hh:mm"_qs << 0;
}

void TestToDates::readTime() {
    QFETCH(QString, text);
    QFETCH(QString, picture);
    QFETCH(int, expected);
    QCOMPARE(ToDates::TimeStringToTime(text, picture), expected);
}

void TestToDates::writeTime_data() {
    QTest::addColumn<int>("time");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("expected");

    QTest::newRow("logbook form") << hms(9, 5, 0) << u"hh:mm"_qs << u"09:05"_qs;
    QTest::newRow("ADIF form") << hms(9, 5, 0) << u"hhmm"_qs << u"0905"_qs;
    // Upper-case HH pads the hour with a blank.
    QTest::newRow("blanks for hours") << hms(9, 5, 0) << u"HH:mm"_qs << u" 9:05"_qs;
    QTest::newRow("seconds") << hms(12, 34, 56) << u"hh:mm:ss"_qs << u"12:34:56"_qs;
    // An invalid time, or 86400 (a full day), blanks every field and keeps the literals.
    QTest::newRow("bad time") << -1 << u"hh:mm"_qs << u"  :  "_qs;
    QTest::newRow("bad time with am/pm") << -1 << u"hh:mm te"_qs << u"  :" + QString(5, u' ');
    QTest::newRow("out of range") << 86400 << u"hhmm"_qs << u"    "_qs;
    // t and e write the am/pm letters, in capitals for TE.
    QTest::newRow("pm") << hms(21, 5, 0) << u"hh:mm te"_qs << u"09:05 pm"_qs;
    QTest::newRow("PM") << hms(21, 5, 0) << u"hh:mm TE"_qs << u"09:05 PM"_qs;
    // In the 12-hour form, 0:30 is 12:30 a and 12:00 is 12:00 p.
    QTest::newRow("midnight am") << hms(0, 30, 0) << u"hh:mm t"_qs << u"12:30 a"_qs;
    QTest::newRow("noon pm") << hms(12, 0, 0) << u"hh:mm t"_qs << u"12:00 p"_qs;
}

void TestToDates::writeTime() {
    QFETCH(int, time);
    QFETCH(QString, picture);
    QFETCH(QString, expected);
    QCOMPARE(ToDates::TimeToTimeString(time, picture), expected);
}

void TestToDates::timeArithmetic() {
    // HMStoTime wraps at a day: 25:00:00 becomes 01:00:00, and 23:59:60 becomes 0.
    QCOMPARE(ToDates::HMStoTime(25, 0, 0), hms(1, 0, 0));
    QCOMPARE(ToDates::HMStoTime(23, 59, 60), 0);
    int h = 9;
    int m = 9;
    int s = 9;
    ToDates::TimeToHMS(hms(12, 34, 56), h, m, s);
    QCOMPARE((QList<int>{h, m, s}), (QList<int>{12, 34, 56}));
    // An invalid time splits into zeros.
    ToDates::TimeToHMS(-1, h, m, s);
    QCOMPARE((QList<int>{h, m, s}), (QList<int>{0, 0, 0}));

    // IncTime and DecTime wrap across midnight in both directions, and an invalid time stays -1.
    QCOMPARE(ToDates::IncTime(hms(23, 30, 0), 1, 0, 0), hms(0, 30, 0));
    QCOMPARE(ToDates::DecTime(hms(0, 30, 0), 1, 0, 0), hms(23, 30, 0));
    QCOMPARE(ToDates::IncTime(-1, 1, 0, 0), -1);
    // TimeDiff splits the difference 3:30:15 - 1:00:00 into 2, 30 and 15.
    ToDates::TimeDiff(hms(1, 0, 0), hms(3, 30, 15), h, m, s);
    QCOMPARE((QList<int>{h, m, s}), (QList<int>{2, 30, 15}));

    // Without a t field the hour is still written in 12-hour form, so 21:05 gives 09:05.
    QCOMPARE(ToDates::TimeToAmPmString(u"hh:mm", hms(21, 5, 0)), u"09:05"_qs);
    QCOMPARE(ToDates::TimeToAmPmString(u"hh:mm t", hms(21, 5, 0)), u"09:05 p"_qs);
}

void TestToDates::incDate_data() {
    QTest::addColumn<int>("julian");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("months");
    QTest::addColumn<int>("years");
    QTest::addColumn<QString>("expected");

    // Months are added first, and an overflowing day is carried into the next month. 31 February
    // 2021 is 28 + 3 days, giving 3 March; in 2020 it gives 2 March.
    QTest::newRow("31 Jan + 1 month, common year") << dmy(31, 1, 2021) << 0 << 1 << 0 << u"03.03.2021"_qs;
    QTest::newRow("31 Jan + 1 month, leap year") << dmy(31, 1, 2020) << 0 << 1 << 0 << u"02.03.2020"_qs;
    QTest::newRow("back over new year") << dmy(15, 1, 2020) << 0 << -1 << 0 << u"15.12.2019"_qs;
    // November 2020 plus 14 months is January 2022.
    QTest::newRow("14 months") << dmy(15, 11, 2020) << 0 << 14 << 0 << u"15.01.2022"_qs;
    QTest::newRow("days") << dmy(28, 2, 2020) << 2 << 0 << 0 << u"01.03.2020"_qs;
    // 2020 - 420 is 1600, still in range; one more year is out of range and gives BadDate.
    QTest::newRow("years") << dmy(8, 4, 2020) << 0 << 0 << -420 << u"08.04.1600"_qs;
    QTest::newRow("beyond 3999") << dmy(31, 12, 3999) << 1 << 0 << 0 << u"bad"_qs;
    QTest::newRow("before 1600") << dmy(8, 4, 2020) << 0 << 0 << -421 << u"bad"_qs;
    // A BadDate input stays BadDate whatever is added.
    QTest::newRow("bad stays bad") << ToDates::BadDate << 5 << 0 << 0 << u"bad"_qs;
}

void TestToDates::incDate() {
    QFETCH(int, julian);
    QFETCH(int, days);
    QFETCH(int, months);
    QFETCH(int, years);
    QFETCH(QString, expected);
    QCOMPARE(asText(ToDates::IncDate(julian, days, months, years)), expected);
}

void TestToDates::platformValues() {
    const int april8 = dmy(8, 4, 2020);
    const QDateTime value = ToDates::DateUndTimeToDateTime(april8, hms(23, 45, 12));
    QCOMPARE(value.date(), QDate(2020, 4, 8));
    QCOMPARE(value.time(), QTime(23, 45, 12));
    QCOMPARE(ToDates::DateTimeToDate(value), april8);
    QCOMPARE(ToDates::DateTimeToTime(value), hms(23, 45, 12));
    // BadTime combines as midnight, while BadDate makes the whole value invalid.
    QCOMPARE(ToDates::DateUndTimeToDateTime(april8, ToDates::BadTime).time(), QTime(0, 0));
    QVERIFY(!ToDates::DateUndTimeToDateTime(ToDates::BadDate, 0).isValid());
    QCOMPARE(ToDates::DateTimeToDate(QDateTime()), ToDates::BadDate);
    QCOMPARE(ToDates::DateTimeToTime(QDateTime()), ToDates::BadTime);
    // Day 0 converts to 01.01.1600.
    QCOMPARE(ToDates::DateToDateTime(0), QDate(1600, 1, 1));
    QVERIFY(!ToDates::DateToDateTime(ToDates::BadDate).isValid());
    // A wall-clock value keeps its own date, whatever its zone.
    const QDateTime local(QDate(2020, 4, 8), QTime(0, 30), QTimeZone(7200));
    QCOMPARE(ToDates::DateTimeToDate(local), april8);
}

void TestToDates::clockAndZone() {
    ToDates dates = fakeDates();
    QCOMPARE(asText(dates.TodayUTC()), u"08.04.2020"_qs);
    QCOMPARE(asText(dates.Today()), u"09.04.2020"_qs);
    QCOMPARE(dates.TodayStringUTC(u"dd.mm.yyyy"), u"08.04.2020"_qs);
    QCOMPARE(dates.TodayString(u"yyyymmdd"), u"20200409"_qs);
    QCOMPARE(dates.CurrentTimeUTC(), hms(23, 30, 15));
    QCOMPARE(dates.CurrentTime(), hms(1, 30, 15));
    QCOMPARE(dates.CurrentTimeStringUTC(u"hh:mm"), u"23:30"_qs);
    QCOMPARE(dates.CurrentTimeString(u"hhmm"), u"0130"_qs);
    // CurrentTimeLocal gives the clock's own wall time, 23:30:15, without moving it into the +2 h
    // zone.
    QCOMPARE(dates.CurrentTimeLocal(), hms(23, 30, 15));
    // The offset is in minutes, with the sign of UTC minus local, so a zone 2 h ahead gives -120.
    QCOMPARE(dates.getZeitZoneVersatz(), -120);
    // A fixed-offset zone has no summer time.
    QVERIFY(!dates.Sommerzeit_eingestellt());

    int year = 0;
    int month = 0;
    int day = 0;
    DayType weekday = DayType::BadDay;
    // GetDate and GetTime give the local date and time, including the milliseconds of the clock.
    dates.GetDate(year, month, day, weekday);
    QCOMPARE((QList<int>{day, month, year}), (QList<int>{9, 4, 2020}));
    QCOMPARE(weekday, DayType::Thursday);
    int h = 0;
    int m = 0;
    int s = 0;
    int ms = 0;
    dates.GetTime(h, m, s, ms);
    QCOMPARE((QList<int>{h, m, s, ms}), (QList<int>{1, 30, 15, 999}));

    // The clock can be replaced while the service lives (the entry screen's timer).
    dates.setClock([] { return QDateTime(QDate(2020, 7, 8), QTime(0, 0, 59), QTimeZone::utc()); });
    QCOMPARE(dates.TodayStringUTC(u"dd.mm.yyyy"), u"08.07.2020"_qs);
    // The time string drops the seconds, so 00:00:59 shows as 00:00.
    QCOMPARE(dates.CurrentTimeStringUTC(u"hh:mm"), u"00:00"_qs);
    QCOMPARE(dates.DiffTimeMS(2, 0, 58, 500), quint16(500));
}

void TestToDates::shapesAndSortKeys() {
    // The shape functions move characters by fixed position, so short input such as "8.4" gives an
    // incomplete result instead of failing.
    QCOMPARE(ToDates::DMY2YMD(u"08.04.2020"), u"20200408"_qs);
    QCOMPARE(ToDates::YMD2DMY(u"20200408"), u"08.04.2020"_qs);
    QCOMPARE(ToDates::H_M2HM(u"09:05"), u"0905"_qs);
    QCOMPARE(ToDates::DMY2YMD(u"8.4"), u"8."_qs);

    constexpr qint64 base = 1'000'000'000'000;
    // The key is 10^12 minus yyyymmddhhmm, so later entries get smaller keys and sort first. A
    // missing time counts as 0000, and an empty or malformed date gives the bare base.
    QCOMPARE(ToDates::GetDatumESC(u"08.04.2020", u"09:05"), base - 202004080905);
    QCOMPARE(ToDates::GetDatumESC(u"08.04.2020", u""), base - 202004080000);
    QCOMPARE(ToDates::GetDatumESC(u"", u""), base);
    QCOMPARE(ToDates::GetDatumESC(u"8.4.2020", u"09:05"), base);
    QVERIFY(ToDates::GetDatumESC(u"09.04.2020", u"00:00") < ToDates::GetDatumESC(u"08.04.2020", u"23:59"));

    // The list crosses 255/256 and reaches MaxDate. Each short sort string must be 4 characters
    // long and sort in day-number order.
    const QList<int> days{0, 255, 256, 70000, ToDates::MaxDate};
    for (qsizetype i = 1; i < days.size(); ++i) {
        QCOMPARE(ToDates::DateToSortString(days.at(i), true).size(), 4);
        QVERIFY(ToDates::DateToSortString(days.at(i - 1), true) <
                ToDates::DateToSortString(days.at(i), true));
    }
    // With false, the sort string is the day number in decimal. The VDef functions parse their
    // text first and then do the same.
    QCOMPARE(ToDates::DateToSortString(dmy(8, 4, 2020), false), QString::number(dmy(8, 4, 2020)));
    QCOMPARE(ToDates::VDefDatestringToSortString(u"08.04.2020", false), QString::number(dmy(8, 4, 2020)));
    QCOMPARE(ToDates::VDefTimestringToSortString(u"12:34", false), QString::number(hms(12, 34, 0)));
}

void TestToDates::completeTypedDate_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // Today's local date is 09.04.2020.
    QTest::newRow("0 is today") << u"0"_qs << u"09.04.2020"_qs;
    QTest::newRow("one digit") << u"5"_qs << u"05.04.2020"_qs;
    QTest::newRow("two digits") << u"17"_qs << u"17.04.2020"_qs;
    // Four digits are day and month. Six digits add a two-digit year, where 21 gives 2021 and 99
    // gives 1999.
    QTest::newRow("day and month") << u"1703"_qs << u"17.03.2020"_qs;
    QTest::newRow("six digits, 20xx") << u"170321"_qs << u"17.03.2021"_qs;
    QTest::newRow("six digits, 19xx") << u"170399"_qs << u"17.03.1999"_qs;
    QTest::newRow("eight digits") << u"17031999"_qs << u"17.03.1999"_qs;
    // Points or commas separate the parts, single digits get a leading zero, and surrounding
    // blanks are removed.
    QTest::newRow("points") << u"7.3."_qs << u"07.03.2020"_qs;
    QTest::newRow("comma") << u"7,3,21"_qs << u"07.03.2021"_qs;
    QTest::newRow("complete") << u"08.04.2020"_qs << u"08.04.2020"_qs;
    QTest::newRow("trimmed") << u" 7.3 "_qs << u"07.03.2020"_qs;
    // Text that is not a date, or is too long, comes back unchanged.
    QTest::newRow("letters stay") << u"heute"_qs << u"heute"_qs;
    QTest::newRow("too long stays") << u"08.04.2020 12:00"_qs << u"08.04.2020 12:00"_qs;
}

void TestToDates::completeTypedDate() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QCOMPARE(fakeDates().VervollstaendigeDatum(typed), expected);
}

void TestToDates::completeTypedTime_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // Three or four digits become hh:mm, as do h:mm, h.mm and h,mm; anything else comes back
    // unchanged.
    QTest::newRow("hhmm") << u"1234"_qs << u"12:34"_qs;
    QTest::newRow("h:mm") << u"9:05"_qs << u"09:05"_qs;
    QTest::newRow("h.mm") << u"9.05"_qs << u"09:05"_qs;
    QTest::newRow("h,mm") << u"9,05"_qs << u"09:05"_qs;
    QTest::newRow("hmm") << u"905"_qs << u"09:05"_qs;
    QTest::newRow("complete stays") << u"12:34"_qs << u"12:34"_qs;
    QTest::newRow("other stays") << u"1a"_qs << u"1a"_qs;
}

void TestToDates::completeTypedTime() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QCOMPARE(ToDates::VervollstaendigeUhrzeit(typed), expected);
}

QTEST_GUILESS_MAIN(TestToDates)
#include "test_todates.moc"
