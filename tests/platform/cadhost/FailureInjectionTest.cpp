#include <gtest/gtest.h>

#include "CadInstanceFixture.h"

using namespace cadhost;

class FailureInjection : public CadInstanceFixture {};

TEST_F(FailureInjection, OperationsFailOrRaiseAsAsked)
{
    DrawingDoc drawing(QStringLiteral("A.SLDDRW"));
    drawing.AddSheet(QStringLiteral("Лист1"));

    InjectFailure(QStringLiteral("DrawingDoc.GetCurrentSheet"), FailMode::Fail);
    EXPECT_EQ(drawing.GetCurrentSheet(), nullptr);
    EXPECT_EQ(drawing.GetCurrentSheet(), nullptr);

    InjectFailure(QStringLiteral("DrawingDoc.ActivateSheet"), FailMode::Fail, 1);
    EXPECT_FALSE(drawing.ActivateSheet(QStringLiteral("Лист1")));
    EXPECT_TRUE(drawing.ActivateSheet(QStringLiteral("Лист1")));

    InjectFailure(QStringLiteral("DrawingDoc.GetSheetCount"), FailMode::Raise, -1, QStringLiteral("Сбой"));
    try {
        drawing.GetSheetCount();
        FAIL() << "no error raised";
    } catch (const CadError& e) {
        EXPECT_EQ(e.Description(), QStringLiteral("Сбой"));
    }

    ClearFailures();
    EXPECT_EQ(drawing.GetSheetCount(), 1);
}

TEST_F(FailureInjection, FilesAreWrittenWhatEverTheProgramsCallsDo)
{
    DrawingDoc drawing(QStringLiteral("A.SLDDRW"));
    drawing.AddSheet(QStringLiteral("Лист1"))->AddFormatNote(QStringLiteral("OBOZ"), QStringLiteral("X"));
    InjectFailure(QStringLiteral("Note.GetTextRaw"), FailMode::Raise);
    InjectFailure(QStringLiteral("Sheet.GetSize"), FailMode::Fail);
    const auto reloaded = ReadDocumentFile(Save(drawing, QStringLiteral("A.SLDDRW")), nullptr);
    ClearFailures();
    auto* copy = dynamic_cast<DrawingDoc*>(reloaded.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Sheets().At(0)->FormatNotes().At(0)->GetTextRaw(), QStringLiteral("X"));
}

TEST_F(FailureInjection, AttachCanFail)
{
    StartInstance();
    InjectFailure(QStringLiteral("Application.Attach"), FailMode::Fail, 1);
    EXPECT_EQ(Application::Attach(), nullptr);
    EXPECT_TRUE(Application::Attach());
}
