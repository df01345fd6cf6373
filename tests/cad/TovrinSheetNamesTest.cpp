/*
 * Checks that REN_RenameSheets brings sheet names to Лист1, Лист2 and so on by position, or just
 * reports them when asked to read. The main test runs a table of drawings through the same path:
 * save and open one, inject a failure if the case has one, call, then compare the returned list,
 * the real sheet names and the messages. The drawing is closed before the next case, so that each
 * case works on its own active document.
 */
#include <gtest/gtest.h>

#include "cad/TovrinFixture.h"
#include "platform/cadhost/PartDoc.h"

using namespace cadhost;

class SheetNamesTest : public AttachedTovrinTest {
protected:
    // Saves a drawing under a new numbered name, opens it as a user would and returns the
    // application's active document. The check inside is an EXPECT because gtest's ASSERT macros
    // need a function returning void; a failed cast gives null, which the caller asserts on.
    std::shared_ptr<DrawingDoc> OpenDrawing(const QStringList& sheets)
    {
        OutsideOpen(SaveDrawing(QStringLiteral("Лис%1.SLDDRW").arg(++m_drawings), sheets));
        EXPECT_TRUE(tovrin.IsSWOpen(false, nullptr));
        return std::dynamic_pointer_cast<DrawingDoc>(tovrin.m_swApp->ActiveDoc());
    }

    int m_drawings = 0;
};

TEST_F(SheetNamesTest, ListsAndRenamesSheets)
{
    // The expected text is what the call returns, and namesAfter is what the drawing holds
    // afterwards; the two differ when a failure cuts the list short. A name that is not Лист plus
    // its position is listed with @ in front, so the swapped pair reads as "@Лист2, @Лист1". Case
    // counts too: лист3 in third place is marked.
    struct Case {
        QStringList sheets;
        bool bOnlyRead;
        // A failure of the sheet rename after that many calls, when given.
        const char* failingOperation;
        FailMode mode;
        int after;
        QString expected;
        QStringList namesAfter;
        QString messageStart;
    };
    // A sheet that refuses its final name is left with its former name and this character after
    // it, both in the drawing and in the returned list.
    const QString kBullet(QChar(0x2022));
    // clang-format off
    const QList<Case> cases{
        {{"Лист1", "Лист2"}, true, nullptr, FailMode::Fail, 0, "Лист1, Лист2", {"Лист1", "Лист2"}, ""},
        {{"Лист1", "Лист2"}, false, nullptr, FailMode::Fail, 0, "Лист1, Лист2", {"Лист1", "Лист2"}, ""},
        {{"Лист2", "Лист1"}, true, nullptr, FailMode::Fail, 0, "@Лист2, @Лист1", {"Лист2", "Лист1"}, ""},
        {{"Лист2", "Лист1"}, false, nullptr, FailMode::Fail, 0, "Лист1, Лист2", {"Лист1", "Лист2"}, ""},
        {{"Лист1", "Лист2", "лист3"}, true, nullptr, FailMode::Fail, 0, "Лист1, Лист2, @лист3",
         {"Лист1", "Лист2", "лист3"}, ""},
        {{"Лист1", "Лист2", "лист3"}, false, nullptr, FailMode::Fail, 0, "Лист1, Лист2, Лист3",
         {"Лист1", "Лист2", "Лист3"}, ""},
        // Sheet 2 refuses its name in the final pass, after two temporary
        // names and sheet 1's final one; then sheet 1 refuses its name.
        {{"Лист1", "Чертеж"}, false, "Sheet.SetName", FailMode::Fail, 3, "Лист1, @Чертеж" + kBullet,
         {"Лист1", "Чертеж" + kBullet}, ""},
        {{"Чертеж", "Лист2"}, false, "Sheet.SetName", FailMode::Fail, 2, "@Чертеж" + kBullet + ", Лист2",
         {"Чертеж" + kBullet, "Лист2"}, ""},
        // Failures of the final pass and of the temporary one: every sheet
        // gets its name back, the list is what was built.
        {{"Лист2", "Лист1"}, false, "Sheet.SetName", FailMode::Raise, 3, "Лист1", {"Лист2", "Лист1"},
         "REN_RenameSheets:\r\n\r\nAutomation error"},
        {{"Лист2", "Лист1", "Вид"}, false, "Sheet.SetName", FailMode::Raise, 1, "@Лист2, @Лист1, @Вид",
         {"Лист2", "Лист1", "Вид"}, "REN_RenameSheets:\r\n\r\nAutomation error"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE((c.sheets.join(u',') + (c.bOnlyRead ? " read" : " rename")).toStdString());
        const auto drawing = OpenDrawing(c.sheets);
        // Where the expected text equals the plain joined names, no sheet needs a new name, and
        // the lock failure is armed to prove that no lock is attempted.
        ASSERT_TRUE(drawing);
        // Renaming nothing must not lock the window: a lock would report.
        if (c.expected == c.sheets.join(QStringLiteral(", ")))
            InjectFailure(QStringLiteral("Frame.LockRedraw"), FailMode::Raise);
        if (c.failingOperation)
            InjectFailure(QString::fromLatin1(c.failingOperation), c.mode, 1, QStringLiteral("Automation error"),
                          c.after);
        // A fresh variable for the call leaves the table's own flag out of reach.
        bool bOnlyRead = c.bOnlyRead;
        sink.messages.clear();
        EXPECT_EQ(tovrin.REN_RenameSheets(bOnlyRead), c.expected);
        // Cleared before the checks and the closing, so that an injected failure can hit nothing
        // but the call under test.
        ClearFailures();
        EXPECT_EQ(drawing->GetSheetNames(), c.namesAfter);
        if (c.messageStart.isEmpty()) {
            EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
        } else {
            ASSERT_EQ(sink.messages.size(), 1);
            EXPECT_TRUE(sink.LastPrompt().startsWith(c.messageStart)) << sink.LastPrompt().toStdString();
            EXPECT_TRUE(sink.LastPrompt().endsWith(tovrin.SWVersion(kCrLf2)));
        }
        // Holds for the raising cases as well: the redraw lock has to be released on the error
        // path.
        EXPECT_EQ(RedrawLocks(), 0);
        OutsideClose(drawing->GetPathName());
    }
}

TEST_F(SheetNamesTest, PartGivesNothing)
{
    PartDoc part(QStringLiteral("P.SLDPRT"));
    OutsideOpen(Save(part, QStringLiteral("P.SLDPRT")));
    bool bOnlyRead = false;
    // Renaming is asked for, but a part has no sheets, so the result is an empty text with no
    // message.
    EXPECT_EQ(tovrin.REN_RenameSheets(bOnlyRead), QString());
    EXPECT_TRUE(sink.messages.isEmpty());
}
