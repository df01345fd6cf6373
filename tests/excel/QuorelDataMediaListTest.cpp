/*
 * Tests which message UpdateVN shows for the sheet that quorel holds as current. A sheet becomes
 * current through earlier calls such as Blank_VN, so each case runs those first and then asks for
 * the update. A list being edited, or a document just written to the register, leads to one
 * request, and a list already formed into pages to another.
 */
#include <functional>

#include "QuorelFixture.h"
#include "attributes/clsAttDoc.h"
#include "excel/HeadSignatures.h"

using namespace wb;

namespace {

const QString kList = QStringLiteral("\r\nВедомость документов на носителях данных");

class DataMediaListTest : public QuorelTest {
protected:
    // The flag comes in raised and must go back cleared.
    void Update()
    {
        // Starts raised, so the check below can tell a cleared flag from one left untouched.
        bool bEvents = true;
        quorel.UpdateVN(bEvents);
        EXPECT_FALSE(bEvents);
    }
};

TEST_F(DataMediaListTest, NothingIsShownBeforeAnySheetWasHandedIn)
{
    Update();
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(DataMediaListTest, TheCurrentSheetChoosesTheMessage)
{
    bool bEvents = false;
    const struct {
        const char* name;
        std::function<void()> makeCurrent;
        QString expected;
    } cases[] = {
        {"specification written to the register",
         [&] {
             const WorksheetPtr doc = AddSheet("АБВГ.123456.001");
             quorel.Blank("Arial", false, doc);
             quorel.ColumnsWidthAndHead_SPA("Arial", true);
             quorel.FindSPISOK(book, "Arial", bEvents);
             clsAttDoc ad;
             ad.set_aOboz("АБВГ.123456.001");
             quorel.AttribsToSPIS(doc, ad, "Arial", bEvents);
         },
         "Загрузите" + kList},
        {"list being edited", [&] { quorel.Blank_VN(AddSheet("ВН"), "Arial", false); }, "Загрузите" + kList},
        {"list formed into pages",
         [&] {
             // The head is filled from the captions listed under VN_FORM_CODE, so the test follows
             // that table without repeating its texts.
             const WorksheetPtr formed = AddSheet("ВН формированная");
             for (const HeadSignature& sig : HeadSignatures())
                 if (sig.nCode == VN_FORM_CODE)
                     for (const HeadCaption& c : sig.arrCaptions)
                         formed->RangeAt(c.sCell).SetValue(c.sCaption);
             quorel.SpisSheetCell(formed, bEvents);
         },
         "Расформируйте" + kList},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.makeCurrent();
        // The preparation must be silent, or the count of one below would include its messages.
        ASSERT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
        Update();
        ASSERT_EQ(messages.messages.size(), 1);
        EXPECT_EQ(messages.messages[0].prompt, c.expected);
        EXPECT_EQ(messages.messages[0].style, vbOKOnly | vbExclamation);
        messages.messages.clear();
    }
}

// quorel still holds the sheet after its workbook is closed. Some error text must follow the
// heading, but its wording is left open.
TEST_F(DataMediaListTest, ASheetOfAClosedWorkbookIsReported)
{
    quorel.Blank_VN(sheet, "Arial", false);
    book->Close(false);
    Update();
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.LastPrompt().startsWith("UpdateVN:\r\n\r\n")) << messages.LastPrompt().toStdString();
    EXPECT_GT(messages.LastPrompt().size(), QString("UpdateVN:\r\n\r\n").size());
}

} // namespace
