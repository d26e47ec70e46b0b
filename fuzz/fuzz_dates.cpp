// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the date and time readers and writers: any text with any picture
// must give a day number in range or the bad date, a time of the day or the
// bad time, and writing must give a text of the picture's length that reads
// back to the same value.

#include "todates.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <cstdlib>

using corvina::ToDates;

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

QString decode(const uint8_t* data, size_t size, bool utf8) {
    const auto* chars = reinterpret_cast<const char*>(data);
    const auto length = static_cast<qsizetype>(size);
    return utf8 ? QString::fromUtf8(chars, length) : QString::fromLatin1(chars, length);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const bool utf8 = (data[0] & 0x80u) != 0;
    const size_t split = 2 + (data[0] & 0x7Fu) % (size - 1);
    const QString picture = decode(data + 1, std::min(split, size) - 1, utf8);
    const QString text = split < size ? decode(data + split, size - split, utf8) : QString();
    const qsizetype written = std::min<qsizetype>(picture.size(), ToDates::MaxTextLength);

    const int date = ToDates::DateStringToDate(text, picture);
    require(date == ToDates::BadDate || (date >= 0 && date <= ToDates::MaxDate));
    require(ToDates::DateToDateString(date, picture).size() == written);
    if (date != ToDates::BadDate) {
        const QString logbook = ToDates::DateToDateString(date, u"dd.mm.yyyy");
        require(ToDates::DateStringToDate(logbook, u"dd.mm.yyyy") == date);
        require(ToDates::DateStringToDate(ToDates::DMY2YMD(logbook), u"yyyymmdd") == date);
        const int later = ToDates::IncDate(date, text.size(), picture.size() - 20, 0);
        require(later == ToDates::BadDate || (later >= 0 && later <= ToDates::MaxDate));
        require(ToDates::GetKW(date) >= 0 && ToDates::GetKW(date) <= 53);
    }

    const int time = ToDates::TimeStringToTime(text, picture);
    require(time == ToDates::BadTime || (time >= 0 && time < ToDates::SecondsPerDay));
    require(ToDates::TimeToTimeString(time, picture).size() == written);
    if (time != ToDates::BadTime) {
        require(ToDates::TimeStringToTime(ToDates::TimeToTimeString(time, u"hh:mm:ss"), u"hh:mm:ss") == time);
        require(ToDates::TimeStringToTime(ToDates::TimeToTimeString(time, u"hh:mm:ss te"), u"hh:mm:ss te") ==
                time);
    }

    // The completions and sort keys take any typed text.
    const ToDates dates([] { return QDateTime(QDate(2020, 4, 8), QTime(12, 0), QTimeZone::utc()); });
    (void)dates.VervollstaendigeDatum(text);
    (void)ToDates::VervollstaendigeUhrzeit(text);
    require(ToDates::GetDatumESC(text, picture) <= 1'000'000'000'000);
    return 0;
}
