// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTimeZone>

#include <functional>
#include <optional>

namespace corvina {

// Day of the week of a day number; `BadDay` (7) for the bad date.
enum class DayType : int {
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6,
    BadDay = 7,
};

// The date and time service. Dates are day numbers counted from 01.01.1600
// (day 0) to 31.12.3999, -1 being the bad date; times are seconds since
// midnight, -1 being the bad time. Both are read from and written to text by a
// picture such as "dd.mm.yyyy", "yyyymmdd", "hh:mm" or "hhmm":
//
//   d day, m month (date) or minute (time), y year, n month name, w weekday
//   name, h hour, s second, t a/p (12-hour clock), e the m of am/pm.
//
// A run of one letter (either case) is one field. Numbers are right-aligned in
// their run, filled with '0' for a lower-case letter and with blanks for an
// upper-case one, and keep their rightmost digits when too long. Names are cut
// or filled with blanks; N and W write them in capitals. Every other picture
// character is copied. Texts and pictures longer than 40 characters are cut.
//
// Everything that needs no clock is static, so core code can call it without
// an instance. The current date and time come from a replaceable clock, so
// tests and the entry screen's UTC timer can run on a fake one.
class ToDates {
public:
    // Returns the current moment (in any time zone; it is converted as needed).
    using Clock = std::function<QDateTime()>;

    static constexpr int BadDate = -1;
    static constexpr int BadTime = -1;
    static constexpr int MinYear = 1600;
    static constexpr int MaxYear = 3999;
    // Day number of 31.12.3999.
    static constexpr int MaxDate = 876581;
    static constexpr int SecondsPerDay = 86400;
    // Years below this (after adding 1900) are taken as 20xx.
    static constexpr int CenturyWindow = 1940;
    static constexpr qsizetype MaxTextLength = 40;

    // The system clock and the machine's local time zone.
    ToDates();
    // A given clock; without a zone the machine's local time zone is used.
    explicit ToDates(Clock clock, std::optional<QTimeZone> localZone = std::nullopt);

    void setClock(Clock clock);
    void setLocalZone(std::optional<QTimeZone> localZone);

    // --- Day numbers ------------------------------------------------------

    // Completes a year of 0 to 99: 00-39 mean 2000-2039, 40-99 mean 1940-1999.
    static int CompleteYear(int Year);
    static bool IsLeapYear(int Year);
    // 28 to 31; 0 for a month outside 1 to 12.
    static int DaysInMonth(int Month, int Year);
    static bool ValidDate(int Day, int Month, int Year);
    // Day number, or -1 for a date that is not valid.
    static int DMYtoDate(int Day, int Month, int Year);
    // The parts of a day number; all 0 for the bad date (or any number outside
    // the valid range).
    static void DateToDMY(int Julian, int& Day, int& Month, int& Year);
    static DayType DayOfWeek(int Julian);
    static DayType DayOfWeekDMY(int Day, int Month, int Year);

    // --- Dates as text ----------------------------------------------------

    static QString DateToDateString(int Julian, QStringView Picture);
    static QString DMYtoDateString(QStringView Picture, int Day, int Month, int Year);
    // Day number of `S` read with `Picture`, or -1.
    static int DateStringToDate(QStringView S, QStringView Picture);
    // True when `S` read with `Picture` is a valid date; the parts (with a
    // two-digit year completed) are stored in D, M, Y in any case.
    static bool DateStringToDMY(QStringView Picture, QStringView S, int& D, int& M, int& Y);

    // --- Times ------------------------------------------------------------

    static int HMStoTime(int Hours, int Minutes, int Seconds);
    // The parts of a time; all 0 for the bad time (or any value outside a day).
    static void TimeToHMS(int T, int& Hours, int& Minutes, int& Seconds);
    static QString TimeToTimeString(int T, QStringView Picture);
    // Seconds since midnight of `S` read with `Picture`, or -1.
    static int TimeStringToTime(QStringView S, QStringView Picture);
    static QString TimeToAmPmString(QStringView Picture, int T);

    // --- Platform date-and-time values --------------------------------------

    // Day number of the value's own calendar date; -1 for an invalid value.
    static int DateTimeToDate(const QDateTime& dt);
    // Whole seconds of the value's own wall-clock time; -1 for an invalid value.
    static int DateTimeToTime(const QDateTime& dt);
    // The wall-clock value of a day and time, without milliseconds. It carries
    // UTC as its time zone so that no daylight-saving gap can shift it. The bad
    // date gives an invalid value; the bad time gives midnight of the day.
    static QDateTime DateUndTimeToDateTime(int aDate, int atime);
    // The calendar date of a day number; invalid for the bad date.
    static QDate DateToDateTime(int aDate);
    static void DecodeDate(const QDateTime& dt, int& Year, int& Month, int& Day);
    static void DecodeTime(const QDateTime& dt, int& Hour, int& Minute, int& Second, int& MilliSecond);

    // --- Calendar arithmetic ------------------------------------------------

    // Adds years and months (a day above 28 is counted on from the 28th), then
    // days. The bad date, and a result outside the valid range, give -1.
    static int IncDate(int Julian, int Days, int Months, int Years);
    static int IncDateWochentage(int Julian, int Days);
    static int IncTime(int T, int Hours, int Minutes, int Seconds);
    static int DecTime(int T, int Hours, int Minutes, int Seconds);
    static void TimeDiff(int Time1, int Time2, int& Hours, int& Minutes, int& Seconds);
    // Week number; 0 for day numbers up to 0.
    static int GetKW(int ad);
    // Quarter of the year, 1 to 4; 0 for the bad date.
    static int GetVJahr(int ad);

    // --- Sort keys and text shapes ----------------------------------------

    static QString DateToSortString(int Julian, bool Isam);
    static QString TimeToSortString(int T, bool Isam);
    static QString VDefDatestringToSortString(QStringView s, bool Isam);
    static QString VDefTimestringToSortString(QStringView s, bool Isam);
    // "dd.mm.yyyy" to "yyyymmdd", "yyyymmdd" to "dd.mm.yyyy", "hh:mm" to
    // "hhmm", by character positions only.
    static QString DMY2YMD(QStringView d);
    static QString YMD2DMY(QStringView d);
    static QString H_M2HM(QStringView t);
    // Descending sort key of a logbook date ("dd.mm.yyyy") and time ("hh:mm").
    static qint64 GetDatumESC(QStringView datums, QStringView zeits);
    static QString VervollstaendigeUhrzeit(QStringView leer);

    // English month and weekday names.
    static QString MonthName(int Month);
    static QString DayName(DayType day);

    // --- The clock ----------------------------------------------------------

    QDateTime nowUtc() const;
    // The platform's current local date and time.
    QDateTime Now() const;
    int Today() const;
    int TodayUTC() const;
    int CurrentTime() const;
    int CurrentTimeUTC() const;
    // The current local time shifted by a fixed -2 hours, wrapping at midnight.
    int CurrentTimeLocal() const;
    QString TodayString(QStringView Picture) const;
    QString TodayStringUTC(QStringView Picture) const;
    QString CurrentTimeString(QStringView Picture) const;
    QString CurrentTimeStringUTC(QStringView Picture) const;
    QString CurrentTimeStringLocal(QStringView Picture) const;
    void GetTime(int& H, int& M, int& S, int& U) const;
    void GetDate(int& Jahr, int& Monat, int& Tag, DayType& wochentag) const;
    // UTC minus local time in minutes, daylight saving time included.
    int getZeitZoneVersatz() const;
    bool Sommerzeit_eingestellt() const;
    // Milliseconds from the given local time of day to now, as a 16-bit value.
    quint16 DiffTimeMS(int H, int M, int S, int U) const;
    // Completes a date typed in short form to "dd.mm.yyyy", taking a missing
    // month and year from today's local date.
    QString VervollstaendigeDatum(QStringView leer) const;

    // Waits while serving the event loop; the first ends early when the
    // application is quitting, the second does not.
    void waitms(int Milliseconds) const;
    void waitms2(int Milliseconds) const;

private:
    Clock clock_;
    std::optional<QTimeZone> localZone_;
};

} // namespace corvina
