/*
 * Checks that LogoAdd places a picture file inside a given box on a sheet, and what it reports
 * when it cannot. SetUp writes a real PNG into the temporary directory, and the tests pass its
 * path, a wrong path or no path. Success is judged on the saved and reopened book, failure by the
 * message list and the absence of pictures.
 */
#include <QImage>

#include "QuorelFixture.h"
#include "TestSupport.h"

using namespace wb;

namespace {

class LogoTest : public QuorelTest {
protected:
    void SetUp() override
    {
        QuorelTest::SetUp();
        // The sides are 3 to 1, while the box less its margins is 196 by 56, or 3.5 to 1. The
        // sizes checked later therefore show that the picture is stretched and does not keep its
        // proportions.
        QImage image(120, 40, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        ASSERT_TRUE(image.save(dir.filePath("logo.png")));
    }
    void ExpectOneMessage(const QString& prompt)
    {
        ASSERT_EQ(messages.messages.size(), 1);
        EXPECT_EQ(messages.messages[0].prompt, prompt);
        EXPECT_EQ(messages.messages[0].caption, " Quorel");
        EXPECT_EQ(messages.messages[0].style, vbExclamation + vbOKOnly);
    }
};

TEST_F(LogoTest, APictureFillsTheBoxTwoHundredthsSmallerAndIsSavedWithTheBook)
{
    // The numbers are left, top, width and height. A margin of 2 on each side gives 102, 302,
    // 200-4 = 196 and 60-4 = 56.
    clsQuorel::LogoAdd(sheet, dir.filePath("logo.png"), 100, 300, 200, 60);

    EXPECT_TRUE(messages.messages.isEmpty());
    const QString path = dir.filePath("лого.xlsx");
    book->SaveAs(path);
    book->Close(false);
    // Read from the file, so the checks cover what was written and not what was in memory.
    const WorksheetPtr reread = app->OpenWorkbook(path)->Worksheets(1);
    ASSERT_EQ(reread->Pictures().size(), 1);
    const Picture logo = reread->Pictures()[0];
    EXPECT_EQ(logo.name, "LOGO");
    EXPECT_NEAR(reread->PictureLeft(logo), 102, 0.01);
    EXPECT_NEAR(reread->PictureTop(logo), 302, 0.01);
    EXPECT_NEAR(logo.width, 196, 0.01);
    EXPECT_NEAR(logo.height, 56, 0.01);
    // The bytes are those of the source file, so the picture is embedded without being encoded
    // again.
    EXPECT_EQ(logo.data, ReadFileBytes(dir.filePath("logo.png")));
}

TEST_F(LogoTest, NoPathAddsNothingQuietly)
{
    // An empty path means that no logo is wanted, unlike a path that leads to no file, which is
    // reported.
    clsQuorel::LogoAdd(sheet, "", 100, 300, 200, 60);
    EXPECT_TRUE(sheet->Pictures().isEmpty());
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(LogoTest, OnlyTheNamedFileCounts)
{
    // The pattern would match logo.png if wildcards were expanded, LOGO.PNG differs from it only
    // in case, and the empty name yields the directory itself.
    for (const char* name : {"нет.png", "logo*.png", "LOGO.PNG", ""}) {
        SCOPED_TRACE(name);
        messages.messages.clear();
        clsQuorel::LogoAdd(sheet, dir.filePath(QString::fromUtf8(name)), 100, 300, 200, 60);
        EXPECT_TRUE(sheet->Pictures().isEmpty());
        ExpectOneMessage("Файл логотипа не найден");
    }
}

TEST_F(LogoTest, AFileThatIsNoPictureIsReportedAndAddsNothing)
{
    // Overwrites the good picture, so the file is found and the failure comes from its content.
    ASSERT_TRUE(WriteFileBytes(dir.filePath("logo.png"), "Логотип фирмы"));
    clsQuorel::LogoAdd(sheet, dir.filePath("logo.png"), 100, 300, 200, 60);
    EXPECT_TRUE(sheet->Pictures().isEmpty());
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.LastPrompt().startsWith("LogoAdd: ")) << messages.LastPrompt().toStdString();
    // Some reason must follow the prefix; its wording is left open.
    EXPECT_GT(messages.LastPrompt().size(), QStringLiteral("LogoAdd: ").size());
    EXPECT_EQ(messages.messages[0].caption, " Quorel");
}

} // namespace
