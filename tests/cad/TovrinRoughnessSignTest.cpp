/*
 * Checks InsertSFSymbol, which puts a general roughness sign into the corner of a drawing sheet or
 * reads an existing one back into the controls. With false as its second argument it writes: it
 * looks for a qualifying selected symbol or the one named TovrinSFSybol, takes over its place and
 * leaves one sign in its stead. With true it fills the controls and changes nothing on the sheet.
 * The last test covers the splitting of the sign's text into parameter and value.
 */
#include <gtest/gtest.h>

#include "cad/AnnotationDrawingFixture.h"
#include "cad/DrawingToolControlsDoubles.h"
#include "platform/cadhost/SFSymbol.h"
#include "platform/cadhost/Sheet.h"
#include "platform/cadhost/View.h"

using namespace cadhost;

// A drawing of one sheet, optionally with the user's own symbols on it.
class RoughnessSignTest : public AnnotationDrawingTest {
protected:
    // The two flags decide how a symbol is treated. A position of 0, 0 stands for a symbol without
    // a place.
    struct UserSymbol {
        QString name;
        bool bGeneral;
        bool bDefault;
        double x, y;
    };
    // Builds the document, opens it and makes it the current drawing, so a second call within a
    // test starts from a fresh sheet. Existing symbols get the text Rz40 and symbol 1, which
    // differ from what a new sign gets and so show whether it was replaced.
    void Open(const QList<UserSymbol>& symbols = {})
    {
        DrawingDoc built(QStringLiteral("D.SLDDRW"));
        Sheet* sheet = built.AddSheet(QStringLiteral("Лист1"));
        for (const UserSymbol& s : symbols) {
            SFSymbol* symbol = sheet->SheetView()->AddSFSymbol(s.name);
            symbol->SetGeneralSymbol(s.bGeneral);
            symbol->SetDefaultSymbol(s.bDefault);
            symbol->SetText(7, QStringLiteral("<font size=5>Rz40"));
            symbol->SetSymbol(1);
            symbol->SetPosition(s.x, s.y);
        }
        OpenDrawing(built);
        // The size is read from the opened sheet, because the expected corner position is measured
        // from its right and top edges.
        drawing->GetCurrentSheet()->GetSize(W, H);
    }
    View* SheetView() const { return drawing->GetCurrentSheet()->SheetView(); }
    // The sign is found by its exact name. Look it up again after each insertion, since rewriting
    // replaces the symbol and an old pointer would no longer be good.
    SFSymbol* Sign() const { return SheetView()->SFSymbols().Find(QStringLiteral("TovrinSFSybol")); }
    void SelectSymbol(const QString& name)
    {
        drawing->GetSelectionManager()->Select(SheetView()->SFSymbols().Find(name), 0, false);
    }

    RoughnessControlsDouble controls;
    double W = 0, H = 0;
};

// The sign stands 0.037 below the top edge and 0.04 from the right one. With the default box set
// it moves 0.014 further left, to 0.054.
TEST_F(RoughnessSignTest, ANewSignGoesIntoTheCornerByTheDefaultBox)
{
    for (int nDefault : {0, 1}) {
        Open();
        controls.defaultSymbol = nDefault;
        EXPECT_TRUE(tovrin.InsertSFSymbol(controls, false));
        ASSERT_EQ(SheetView()->SFSymbols().Count(), 1);
        const SFSymbol* sign = Sign();
        ASSERT_TRUE(sign);
        EXPECT_EQ(sign->GetSymbol(), 0);
        EXPECT_EQ(sign->GetText(7), QStringLiteral("<font size=5>Ra6,3"));
        EXPECT_TRUE(sign->GetGeneralSymbol());
        EXPECT_EQ(sign->GetDefaultSymbol(), nDefault == 1);
        EXPECT_NEAR(sign->X(), W - (nDefault == 1 ? 0.054 : 0.04), 1e-12);
        EXPECT_NEAR(sign->Y(), H - 0.037, 1e-12);
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

// The shift follows a change of the default box and not its value. Setting 1 twice must move the
// sign once, and going back to 0 must return it to its first place.
TEST_F(RoughnessSignTest, RewritingKeepsOneSignAndMovesItByTheDefaultBox)
{
    Open();
    ASSERT_TRUE(tovrin.InsertSFSymbol(controls, false));
    const double x0 = Sign()->X();
    const struct {
        int nDefault;
        double dX;
    } steps[] = {{0, x0}, {1, x0 - 0.014}, {1, x0 - 0.014}, {0, x0}};
    for (const auto& step : steps) {
        controls.defaultSymbol = step.nDefault;
        EXPECT_TRUE(tovrin.InsertSFSymbol(controls, false));
        ASSERT_EQ(SheetView()->SFSymbols().Count(), 1);
        EXPECT_NEAR(Sign()->X(), step.dX, 1e-12) << step.nDefault;
        EXPECT_NEAR(Sign()->Y(), H - 0.037, 1e-12);
    }
}

// The selected symbol lacks the general flag, so it is left as it is. The named sign is rewritten
// at its own place, which keeps the count at 2.
TEST_F(RoughnessSignTest, ASelectedSymbolIsTakenOnlyWithItsGeneralFlag)
{
    Open({{QStringLiteral("Чужой"), false, false, 0.1, 0.1}, {QStringLiteral("TovrinSFSybol"), true, false, 0.3, 0.2}});
    SelectSymbol(QStringLiteral("Чужой"));
    EXPECT_TRUE(tovrin.InsertSFSymbol(controls, false));
    EXPECT_TRUE(SheetView()->SFSymbols().Find(QStringLiteral("Чужой")));
    EXPECT_NEAR(Sign()->X(), 0.3, 1e-12);
    EXPECT_EQ(Sign()->GetText(7), QStringLiteral("<font size=5>Ra6,3"));
    EXPECT_EQ(SheetView()->SFSymbols().Count(), 2);
}

// A selected symbol with the general flag is replaced even under another name. The new sign gets
// the usual name but stays at 0.2, 0.15 instead of going to the corner.
TEST_F(RoughnessSignTest, AQualifyingSelectedSignIsReplacedWhereItStands)
{
    Open({{QStringLiteral("Общий"), true, false, 0.2, 0.15}});
    SelectSymbol(QStringLiteral("Общий"));
    EXPECT_TRUE(tovrin.InsertSFSymbol(controls, false));
    ASSERT_EQ(SheetView()->SFSymbols().Count(), 1);
    ASSERT_TRUE(Sign());
    EXPECT_NEAR(Sign()->X(), 0.2, 1e-12);
    EXPECT_NEAR(Sign()->Y(), 0.15, 1e-12);
}

// The selected symbol qualifies but has no position to give, so the place comes from the named
// sign. Both old symbols go and one new sign remains.
TEST_F(RoughnessSignTest, ASelectedSignWithoutAPlaceTakesTheNamedOnesPlace)
{
    Open({{QStringLiteral("Общий"), true, false, 0, 0}, {QStringLiteral("TovrinSFSybol"), true, false, 0.3, 0.2}});
    SelectSymbol(QStringLiteral("Общий"));
    EXPECT_TRUE(tovrin.InsertSFSymbol(controls, false));
    ASSERT_EQ(SheetView()->SFSymbols().Count(), 1);
    ASSERT_TRUE(Sign());
    EXPECT_NEAR(Sign()->X(), 0.3, 1e-12);
    EXPECT_NEAR(Sign()->Y(), 0.2, 1e-12);
}

TEST_F(RoughnessSignTest, ReadingFillsTheControlsAndChangesNothing)
{
    Open();
    controls.options = {false, false, false, true};
    controls.param.clear();
    controls.value.clear();
    controls.defaultSymbol = 1;
    // A copy of the controls before the call. With no sign on the sheet, reading must leave them
    // as they were.
    RoughnessControlsDouble untouched = controls;
    EXPECT_FALSE(tovrin.InsertSFSymbol(controls, true));
    EXPECT_EQ(controls.param, untouched.param);
    EXPECT_EQ(controls.Option(), 3);
    EXPECT_EQ(SheetView()->SFSymbols().Count(), 0);

    ASSERT_TRUE(tovrin.InsertSFSymbol(controls, false));
    // The fourth option gives symbol 2. With parameter and value both empty, the text is still
    // written with its font tag.
    EXPECT_EQ(Sign()->GetSymbol(), 2);
    EXPECT_EQ(Sign()->GetText(7), QStringLiteral("<font size=5>"));

    // Fresh controls with the opposite default value, so that a match below can come from the sign
    // alone.
    RoughnessControlsDouble read;
    read.defaultSymbol = 0;
    EXPECT_FALSE(tovrin.InsertSFSymbol(read, true));
    EXPECT_EQ(read.Option(), 3);
    EXPECT_EQ(read.defaultSymbol, 1);
    EXPECT_EQ(read.param, QString());
    EXPECT_EQ(read.value, QString());
    // Reading must not leave the sign selected for the user.
    EXPECT_EQ(drawing->GetSelectionManager()->GetSelectedObjectCount(), 0);
    EXPECT_EQ(SheetView()->SFSymbols().Count(), 1);
}

// The insertion fails without raising an error. The old sign must still be there with its text and
// place, so it may not be deleted before the new one exists.
TEST_F(RoughnessSignTest, ARefusedInsertionKeepsTheOldSign)
{
    Open({{QStringLiteral("TovrinSFSybol"), true, true, 0.3, 0.2}});
    InjectFailure(QStringLiteral("ModelDocExtension.InsertSurfaceFinishSymbol3"), FailMode::Fail, 1);
    EXPECT_FALSE(tovrin.InsertSFSymbol(controls, false));
    ASSERT_TRUE(Sign());
    EXPECT_EQ(Sign()->GetText(7), QStringLiteral("<font size=5>Rz40"));
    EXPECT_NEAR(Sign()->X(), 0.3, 1e-12);
    EXPECT_TRUE(sink.messages.isEmpty());
}

// The error comes after the new symbol is inserted, while its flags are being set. It is reported
// once and the result is false.
TEST_F(RoughnessSignTest, ARaisedFailureIsReportedAndGivesEverythingBack)
{
    Open();
    InjectFailure(QStringLiteral("SFSymbol.SetGeneralSymbol"), FailMode::Raise, 1, QStringLiteral("Сбой"));
    EXPECT_FALSE(tovrin.InsertSFSymbol(controls, false));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].prompt, QStringLiteral("InsertSurfaceFinishedSymbol:") + kCrLf2 + QStringLiteral("Сбой")
                                           + tovrin.SWVersion(kCrLf2));
}

// Tags are dropped first, so the "3,5" inside a font tag is not taken for the value. The value is
// the number at the end with at most one separator: "Ra1,2.5" splits into "Ra1," and "2.5". Spaces
// between the parts are lost.
TEST(RoughnessSignText, SplitsParameterAndValue)
{
    const struct {
        const char* sText;
        const char* sParam;
        const char* sValue;
    } cases[] = {
        {"<font size=5>Ra6,3", "Ra", "6,3"},
        {"<font size=5>Rm<font size=3,5>max<font size=5>0,8", "Rmmax", "0,8"},
        {"Ra1,2.5", "Ra1,", "2.5"},
        {"<font size=5>", "", ""},
        {"<font size=5>Rz 20", "Rz", "20"},
        {"Ra6,", "Ra", "6,"},
        {"<Ra3", "Ra", "3"},
    };
    for (const auto& c : cases) {
        // Both outputs start with other text, so the empty case also proves that they are
        // overwritten.
        QString sParam = QStringLiteral("x"), sValue = QStringLiteral("y");
        clsTovrin::SFSymbolTextSplit(QString::fromUtf8(c.sText), sParam, sValue);
        EXPECT_EQ(sParam, QString::fromUtf8(c.sParam)) << c.sText;
        EXPECT_EQ(sValue, QString::fromUtf8(c.sValue)) << c.sText;
    }
}
