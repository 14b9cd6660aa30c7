/*
 * Checks a calendar date-and-time value with one-second resolution, the span type its differences
 * produce, and the two clocks that supply it. Values are built from text or from fields and
 * compared as text, as fields or whole, so parsing, formatting and arithmetic check one another.
 * Invalid text or fields give an empty optional, while arithmetic that runs off the calendar stops
 * at MinValue or MaxValue. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/FixedClock.h"
#include "platform/core/SystemClock.h"
#include "platform/core/TimeSpan.h"

namespace vx {
namespace {

// A failed parse is recorded with its text but does not stop the test, so value_or supplies a
// default DateTime in place of reading an empty optional.
DateTime At(std::string_view text) {
    std::optional<DateTime> t = DateTime::Parse(text);
    EXPECT_TRUE(t.has_value()) << text;
    return t.value_or(DateTime());
}

TEST(DateTimeTest, TextRoundTripsThroughParse) {
    struct Case {
        const char* text;
        int year, month, day, hour, minute, second;
    };
    const std::vector<Case> cases = {
        {"0001-01-01 00:00:00", 1, 1, 1, 0, 0, 0},
        {"9999-12-31 23:59:59", 9999, 12, 31, 23, 59, 59},
        {"1970-01-01 00:00:00", 1970, 1, 1, 0, 0, 0},
        {"2024-02-29 12:34:56", 2024, 2, 29, 12, 34, 56},
        {"2000-02-29 23:00:01", 2000, 2, 29, 23, 0, 1},
        {"1999-12-31 23:59:59", 1999, 12, 31, 23, 59, 59},
        {"2023-07-04 09:05:03", 2023, 7, 4, 9, 5, 3},
    };
    for (const Case& c : cases) {
        std::optional<DateTime> t = DateTime::Parse(c.text);
        ASSERT_TRUE(t.has_value()) << c.text;
        EXPECT_EQ(t->Year(), c.year) << c.text;
        EXPECT_EQ(t->Month(), c.month) << c.text;
        EXPECT_EQ(t->Day(), c.day) << c.text;
        EXPECT_EQ(t->Hour(), c.hour) << c.text;
        EXPECT_EQ(t->Minute(), c.minute) << c.text;
        EXPECT_EQ(t->Second(), c.second) << c.text;
        EXPECT_EQ(t->ToText(), c.text);
        // Both sides are compared as optionals, so this also requires FromFields to accept the
        // fields.
        EXPECT_EQ(DateTime::FromFields(c.year, c.month, c.day, c.hour, c.minute, c.second), t);
    }
}

TEST(DateTimeTest, ADateAloneIsMidnight) {
    std::optional<DateTime> t = DateTime::Parse("2024-03-10");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->ToText(), "2024-03-10 00:00:00");
    EXPECT_EQ(At("2024-03-10 17:45:12").Date(), *t);
}

// The whole text must be a date, or a date, one space and a full time. The cases break that by
// field width, separators, signs, stray spaces or trailing characters, and by values outside the
// calendar, such as 29 February in 1900, which is not a leap year.
TEST(DateTimeTest, ParseRejectsAnythingElse) {
    for (const char* text : {"",
                             "2024-13-01",
                             "2024-00-10",
                             "2024-02-30",
                             "2023-02-29",
                             "1900-02-29",
                             "2024-04-31",
                             "2024-01-00",
                             "0000-01-01",
                             "24-01-01",
                             "2024-1-01",
                             "2024-01-1",
                             "2024-01-01T00:00:00",
                             "2024-01-01 24:00:00",
                             "2024-01-01 23:60:00",
                             "2024-01-01 23:59:60",
                             "2024-01-01 1:00:00",
                             "2024-01-01 00:00",
                             "2024-01-01 00:00:00Z",
                             "2024-01-01 00:00:00 ",
                             " 2024-01-01",
                             "2024-01-01x",
                             "2024/01/01",
                             "+024-01-01",
                             "2024-01-01  00:00:0",
                             "2024-0a-01",
                             "10000-01-01",
                             "2024-01-01 00:00:00.5"})
        EXPECT_FALSE(DateTime::Parse(text).has_value()) << '"' << text << '"';
    // The explicit length of 11 keeps the zero byte in the view. Built from a plain char pointer,
    // the view would end after ten characters and hold a valid date.
    EXPECT_FALSE(DateTime::Parse(std::string_view("2024-01-01\0", 11)).has_value());
}

TEST(DateTimeTest, LeapYearsFollowTheGregorianRules) {
    struct Case {
        int year;
        bool leap;
    };
    for (Case c : {Case{2024, true}, Case{2023, false}, Case{2000, true}, Case{1900, false},
                   Case{2100, false}, Case{2400, true}, Case{4, true}, Case{1, false}}) {
        EXPECT_EQ(DateTime::IsLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(DateTime::DaysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
        EXPECT_EQ(DateTime::FromFields(c.year, 2, 29).has_value(), c.leap) << c.year;
        // Adding 10000 and dropping the first digit pads the year to the four digits Parse needs:
        // 4 becomes 10004, then 0004. The day number of 31 December is the length of the year.
        EXPECT_EQ(At(std::to_string(10000 + c.year).substr(1) + "-12-31").DayOfYear(),
                  c.leap ? 366 : 365)
            << c.year;
    }
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 13), 0);
}

TEST(DateTimeTest, AddingCrossesMonthAndYearBoundaries) {
    struct Case {
        const char* from;
        int64_t days;
        const char* to;
    };
    // Rows are checked in both directions. 146097 is 400 * 365 + 97 leap days, one full Gregorian
    // cycle. 36526 is one day to reach 2000-01-01 plus 100 * 365 + 25 for the century up to 2100.
    for (Case c : {Case{"2024-01-31 10:00:00", 1, "2024-02-01 10:00:00"},
                   Case{"2024-02-28 10:00:00", 1, "2024-02-29 10:00:00"},
                   Case{"2023-02-28 10:00:00", 1, "2023-03-01 10:00:00"},
                   Case{"2024-12-31 23:59:59", 1, "2025-01-01 23:59:59"},
                   Case{"2025-01-01 00:00:00", -1, "2024-12-31 00:00:00"},
                   Case{"2024-03-01 00:00:00", -1, "2024-02-29 00:00:00"},
                   Case{"2024-01-01 00:00:00", 366, "2025-01-01 00:00:00"},
                   Case{"2023-01-01 00:00:00", 365, "2024-01-01 00:00:00"},
                   Case{"2000-01-01 00:00:00", 146097, "2400-01-01 00:00:00"},
                   Case{"1999-12-31 12:00:00", 36526, "2100-01-01 12:00:00"}}) {
        EXPECT_EQ(At(c.from).AddDays(c.days).ToText(), c.to) << c.from << " + " << c.days;
        EXPECT_EQ(At(c.to).AddDays(-c.days).ToText(), c.from) << c.to << " - " << c.days;
    }
    DateTime t = At("2024-12-31 23:59:59");
    EXPECT_EQ(t.AddSeconds(1).ToText(), "2025-01-01 00:00:00");
    EXPECT_EQ(t.AddMinutes(1).ToText(), "2025-01-01 00:00:59");
    EXPECT_EQ(t.AddHours(25).ToText(), "2025-01-02 00:59:59");
    // 2024 has 366 days, so going back 365 days from its last day reaches 1 January of the same
    // year.
    EXPECT_EQ(t.AddHours(-24 * 365).ToText(), "2024-01-01 23:59:59");
}

TEST(DateTimeTest, EveryDayOfFourCenturiesConvertsBothWays) {
    // Walks 1600-03-01 .. 2000-02-29 day by day against a plain field counter.
    DateTime t = At("1600-03-01 06:00:00");
    // The starting weekday comes from the code under test, so the loop proves that weekdays
    // advance by one a day; their absolute values are pinned in WeekdaysMatchTheCalendar.
    int year = 1600, month = 3, day = 1, weekday = t.DayOfWeek();
    for (int i = 0; i < 146097; ++i) {
        // Assertions stop at the first wrong day instead of repeating one error for thousands of
        // days.
        ASSERT_EQ(t.Year(), year) << t.ToText();
        ASSERT_EQ(t.Month(), month) << t.ToText();
        ASSERT_EQ(t.Day(), day) << t.ToText();
        ASSERT_EQ(t.DayOfWeek(), weekday) << t.ToText();
        ASSERT_EQ(DateTime::FromFields(year, month, day, 6), t);
        t = t.AddDays(1);
        weekday = (weekday + 1) % 7;
        if (++day > DateTime::DaysInMonth(year, month)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    EXPECT_EQ(t.ToText(), "2000-03-01 06:00:00");
}

TEST(DateTimeTest, WeekdaysMatchTheCalendar) {
    EXPECT_EQ(At("2024-01-01").DayOfWeek(), 1);  // Monday
    EXPECT_EQ(At("2000-01-01").DayOfWeek(), 6);  // Saturday
    EXPECT_EQ(At("1970-01-01").DayOfWeek(), 4);  // Thursday
    EXPECT_EQ(At("0001-01-01").DayOfWeek(), 1);
}

TEST(DateTimeTest, DifferencesAreSpans) {
    DateTime a = At("2024-02-28 22:00:00");
    DateTime b = At("2024-03-01 01:30:15");
    // From 22:00 on 28 February it is 2 hours to midnight, 24 hours across the leap day and
    // 1:30:15 on 1 March, in total 27:30:15. A tick is one second. Days and Hours split the total
    // into 1 and 3, while TotalHours keeps it whole.
    TimeSpan d = b - a;
    EXPECT_EQ(d.Ticks(), 27 * 3600 + 30 * 60 + 15);
    EXPECT_EQ(d.Days(), 1);
    EXPECT_EQ(d.Hours(), 3);
    EXPECT_EQ(d.Minutes(), 30);
    EXPECT_EQ(d.Seconds(), 15);
    EXPECT_DOUBLE_EQ(d.TotalHours(), 27.5 + 15.0 / 3600.0);
    EXPECT_EQ(a + d, b);
    EXPECT_EQ(b - d, a);
    EXPECT_EQ((a - b), -d);
    EXPECT_LT(a, b);
    EXPECT_GT(b, a);
}

TEST(DateTimeTest, ArithmeticSaturatesAtTheEndsOfTheCalendar) {
    EXPECT_EQ(DateTime::MaxValue().ToText(), "9999-12-31 23:59:59");
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
    // This many days expressed in seconds exceeds int64_t, so the limit has to be applied without
    // letting the multiplication overflow.
    EXPECT_EQ(At("2024-01-01").AddDays(INT64_MAX), DateTime::MaxValue());
    EXPECT_EQ(At("2024-01-01").AddDays(INT64_MIN), DateTime::MinValue());
    // INT64_MIN has no positive counterpart in int64_t, so subtraction cannot simply negate the
    // span and add it.
    EXPECT_EQ(At("2024-01-01") - TimeSpan::FromSeconds(INT64_MIN), DateTime::MaxValue());
    EXPECT_EQ(DateTime::FromTicks(-5), DateTime::MinValue());
}

TEST(TimeSpanTest, UnitsAndComponents) {
    EXPECT_EQ(TimeSpan::FromMinutes(2).Ticks(), 120);
    EXPECT_EQ(TimeSpan::FromHours(1), TimeSpan::FromMinutes(60));
    EXPECT_EQ(TimeSpan::FromDays(1), TimeSpan::FromHours(24));
    TimeSpan s = TimeSpan::FromDays(2) + TimeSpan::FromHours(5) + TimeSpan::FromMinutes(6) +
                 TimeSpan::FromSeconds(7);
    EXPECT_EQ(s.Days(), 2);
    EXPECT_EQ(s.Hours(), 5);
    EXPECT_EQ(s.Minutes(), 6);
    EXPECT_EQ(s.Seconds(), 7);
    EXPECT_DOUBLE_EQ(s.TotalDays(), s.TotalSeconds() / 86400.0);
    EXPECT_DOUBLE_EQ(s.TotalMinutes(), s.TotalSeconds() / 60.0);
    EXPECT_EQ(s.ToText(), "2.05:06:07");

    TimeSpan n = -s;
    // Each component carries the sign of the span; the text shows it once, in front.
    EXPECT_EQ(n.Days(), -2);
    EXPECT_EQ(n.Hours(), -5);
    EXPECT_EQ(n.Minutes(), -6);
    EXPECT_EQ(n.Seconds(), -7);
    EXPECT_EQ(n.ToText(), "-2.05:06:07");
    EXPECT_EQ(TimeSpan::FromSeconds(59).ToText(), "00:00:59");
    // The magnitude 9223372036854775808 is one more than int64_t can hold, so formatting cannot
    // negate the value first. It splits into 106751991167300 days and 55808 seconds, which is
    // 15:30:08.
    EXPECT_EQ(TimeSpan::FromSeconds(INT64_MIN).ToText(), "-106751991167300.15:30:08");

    EXPECT_LT(n, TimeSpan());
    EXPECT_EQ(s - s, TimeSpan());
    EXPECT_EQ(TimeSpan::FromMinutes(1) * 3, TimeSpan::FromMinutes(3));
    TimeSpan acc;
    acc += TimeSpan::FromHours(2);
    acc -= TimeSpan::FromMinutes(30);
    EXPECT_DOUBLE_EQ(acc.TotalHours(), 1.5);
}

TEST(ClockTest, FixedClockMovesOnlyWhenTold) {
    FixedClock clock(At("2024-06-30 23:59:30"));
    const Clock& c = clock;
    EXPECT_EQ(c.Now(), c.Now());
    clock.Advance(TimeSpan::FromSeconds(45));
    EXPECT_EQ(c.Now().ToText(), "2024-07-01 00:00:15");
    clock.Set(At("2000-01-01"));
    EXPECT_EQ(c.Now().ToText(), "2000-01-01 00:00:00");
}

TEST(ClockTest, SystemClockGivesAPlausibleLocalTime) {
    SystemClock clock;
    DateTime now = clock.Now();
    EXPECT_GE(now.Year(), 2024);
    // The round trip can be exact because DateTime holds nothing finer than a second.
    EXPECT_EQ(DateTime::Parse(now.ToText()), now);
}

}  // namespace
}  // namespace vx
