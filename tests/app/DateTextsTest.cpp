/*
 * Checks which texts count as dates, and how a date is toggled or follows a check box. The fixture
 * holds today at 5 March 2024, which is where each expected 05.03.24 comes from.
 */
#include <gtest/gtest.h>

#include "app/Clock.h"
#include "app/DateTexts.h"

class DateTextsTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::SetToday(QDate(2024, 3, 5)); }
    // The day set is not held by the fixture object, so it would carry over into later tests if it
    // were not taken back here.
    void TearDown() override { Clock::SetToday({}); }
};

TEST_F(DateTextsTest, DateFormsAndRealCalendarDates)
{
    // 29.02.00 is real only if 00 means a leap year such as 2000, while 29.02.23 is not. Mixed
    // separators and three-digit years fail, and the form that starts with the year needs two
    // digits for month and day.
    const std::pair<const char*, bool> cases[] = {
        {"01.02.24", true}, {"1.2.2024", true},  {"29/02/2024", true}, {"5-3-24", true},      {" 2024-03-05 ", true},
        {"29.02.00", true}, {"29.02.23", false}, {"31.04.24", false},  {"01.02-24", false},   {"2024-3-5", false},
        {"вчера", false},   {"", false},         {"01.02.124", false}, {"2024-02-30", false}, {"12.13.24", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Commun::IsDateText(QString::fromUtf8(text)), expected) << text;
}

TEST_F(DateTextsTest, ToggleAndTheRenewalBoxRule)
{
    EXPECT_EQ(Commun::TodayText(), QStringLiteral("05.03.24"));
    EXPECT_EQ(Commun::DateToggled(QString()), QStringLiteral("05.03.24"));
    EXPECT_EQ(Commun::DateToggled(QStringLiteral("01.02.24")), QString());
    // Text that is no date stays, so toggling does not wipe what someone typed.
    EXPECT_EQ(Commun::DateToggled(QStringLiteral("вчера")), QStringLiteral("вчера"));

    struct Case {
        const char* name;
        const char* dateBox;
        int check;
        const char* date;
        const char* expected;
    } const cases[] = {
        {"Иванов", "01.02.24", 1, "01.02.24", ""},
        {"Иванов", "", 1, "", "05.03.24"},
        {"  ", "01.02.24", 1, "01.02.24", "01.02.24"},
        {"Иванов", "", 2, "01.02.24", "01.02.24"},
        {"Иванов", "", 2, "", "05.03.24"},
        {"", "", 2, "", ""},
        {"Иванов", "01.02.24", 0, "01.02.24", ""},
    };
    // With a name given, 1 flips the date (a date is cleared, a missing one becomes today), 2
    // keeps the date or fills in today, and 0 clears it. A blank name leaves the date as it was.
    for (const Case& c : cases)
        EXPECT_EQ(Commun::DateByCheckBoxText(QString::fromUtf8(c.name), QString::fromUtf8(c.dateBox), c.check,
                                             QString::fromUtf8(c.date)),
                  QString::fromUtf8(c.expected))
            << c.name << "|" << c.dateBox << "|" << c.check << "|" << c.date;
}
