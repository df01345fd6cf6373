/*
 * Runs a text search routine that can also replace or mark its matches, and a status routine that
 * reports whether the user has cancelled. The first test feeds a table through TextMarkFound,
 * which edits the text in place, adds to two counters and returns whether anything matched. The
 * last test depends on the Qt event queue and on the global bCancel, so the fixture calls
 * ResetGlobals after each test.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "QtPrinters.h"
#include "RecordingPanel.h"
#include "app/Globals.h"
#include "app/find/AnnotationTextSearch.h"

using namespace CommonMCAD;

class AnnotationTextSearchTest : public ::testing::Test {
protected:
    // gtest calls this even after a failed assertion, so the bCancel raised by the status test is
    // dealt with before the next test starts.
    void TearDown() override { ResetGlobals(); }
};

TEST_F(AnnotationTextSearchTest, FindsReplacesAndMarks)
{
    const QString bolt = "Болт М6, гайка м6";
    // Marking puts this tag before a match and the plain one after it; the letters between keep
    // the case they had in the text.
    const QString red = "<FONT color=0x000000ff>";
    const QString plain = "<FONT color=D>";
    const struct {
        const char* name;
        QString text;
        bool replace;
        Qt::CaseSensitivity compare;
        bool whole;
        bool mark;
        bool result;
        // The two numbers that follow are increments: found 2 means the counter ends at 12.
        int found;
        int replaced;
        QString after;
    } cases[] = {
        {"search alone", bolt, false, Qt::CaseInsensitive, false, false, true, 2, 0, bolt},
        {"marked, own case kept", bolt, false, Qt::CaseInsensitive, false, true, true, 2, 0,
         "Болт " + red + "М6" + plain + ", гайка " + red + "м6" + plain},
        {"marking replaces nothing", bolt, true, Qt::CaseInsensitive, false, true, true, 2, 0,
         "Болт " + red + "М6" + plain + ", гайка " + red + "м6" + plain},
        {"replaced", bolt, true, Qt::CaseInsensitive, false, false, true, 2, 2, "Болт М8, гайка М8"},
        {"exact comparison", bolt, true, Qt::CaseSensitive, false, false, true, 1, 1, "Болт М8, гайка м6"},
        {"whole text differs", bolt, true, Qt::CaseInsensitive, true, false, false, 0, 0, bolt},
        {"whole text", "м6", true, Qt::CaseInsensitive, true, false, true, 1, 1, "М8"},
        {"whole text marked", "м6", false, Qt::CaseInsensitive, true, true, true, 1, 0, red + "м6" + plain},
        {"whole text, exact", "м6", true, Qt::CaseSensitive, true, false, false, 0, 0, "м6"},
        {"not there", "Шайба 6", true, Qt::CaseInsensitive, false, false, false, 0, 0, "Шайба 6"},
        {"empty text", "", true, Qt::CaseInsensitive, false, false, false, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString text = c.text;
        // Starting above zero tells adding from assigning. Two matches must give 12; a routine
        // that overwrote the counter would give 2.
        int found = 10;
        int replaced = 20;
        // The search text has a capital М, so the small м6 in the second half of the text matches
        // only when case is ignored.
        EXPECT_EQ(TextMarkFound(text, c.replace, "М6", "М8", found, replaced, c.compare, c.whole, c.mark), c.result);
        EXPECT_EQ(found, 10 + c.found);
        EXPECT_EQ(replaced, 20 + c.replaced);
        EXPECT_EQ(text, c.after);
    }
}

TEST_F(AnnotationTextSearchTest, EmptySearchTextFindsNothing)
{
    QString text = "Болт М6";
    int found = 0;
    int replaced = 0;
    // An empty string is found at every position of a QString, so this input needs an answer of
    // its own: no match and no tags, even with replacing and marking both asked for.
    EXPECT_FALSE(TextMarkFound(text, true, "", "М8", found, replaced, Qt::CaseInsensitive, false, true));
    EXPECT_EQ(text, "Болт М6");
    EXPECT_EQ(found + replaced, 0);
}

TEST_F(AnnotationTextSearchTest, StatusTextShowsTheTextAndGivesTheCancelFlag)
{
    RecordingPanel panel;
    EXPECT_FALSE(StatusTextCancel(&panel, "Поиск ..."));
    EXPECT_EQ(panel.texts, QStringList{"Поиск ..."});

    // A stop pressed while the events run is seen at once.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { bCancel = true; }, Qt::QueuedConnection);
    // The queued call runs only when events are processed, so a true result shows that they ran
    // before the flag was read. The null panel shows that the flag is given without a place for
    // the text.
    EXPECT_TRUE(StatusTextCancel(nullptr, "Поиск ..."));
    EXPECT_EQ(panel.texts.size(), 1);
}
