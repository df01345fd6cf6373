/*
 * Checks the rules behind the title and models pages: the working copy of the attribute catalogue,
 * the check of model parameter names, the choice of change table text, the material lists and the
 * sample letters. The catalogue tests fill the global catalogue, load it into work and edit the
 * copy, whose difference from the loaded state makes the modified flag. The name check looks into
 * the same copy for duplicates and reports refusals as messages, which the sink collects. The
 * remaining tests call functions with plain values and need no fixture.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "RecordingMessageSink.h"
#include "app/Globals.h"
#include "app/options/OptionsModelsRules.h"
#include "app/options/OptionsTitleRules.h"

// A catalogue of stored names: row 5 "Razrab", row 12 "Massa", the rest
// without a model parameter; every row written to the drawing.
class OptionsCatalogWorkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        for (int r = 0; r < nAttrCatalogRows; ++r) {
            arrAttrCatalog[acfToDrawing][r] = QStringLiteral("1");
            arrAttrCatalog[acfShortCaption][r] = QStringLiteral("Поле%1").arg(r);
            // The user's name equals the caption, so typing "Поле20" into row 20 below is no
            // change.
            arrAttrCatalog[acfUserDrawingProperty][r] = arrAttrCatalog[acfShortCaption][r];
        }
        arrAttrCatalog[acfModelProperty][5] = QStringLiteral("Razrab");
        arrAttrCatalog[acfModelProperty][12] = QStringLiteral("Massa");
        // Loaded last, so that the copy holds the two model names as well.
        work.LoadFromCatalog();
    }
    // The catalogue is global and would otherwise carry these rows into whatever test runs next.
    void TearDown() override { ResetGlobals(); }

    OptionsTitle::AttrCatalogWork work;
    RecordingMessageSink sink;
};

// Modified means that the copy differs from the catalogue now, not that somebody typed: setting
// the same text does not count, while a change of case, "razrab" for "Razrab", does.
TEST_F(OptionsCatalogWorkTest, ModifiedWhileAnyRowDiffersInItsEditedFields)
{
    EXPECT_FALSE(work.CatalogModified());
    struct EditCase {
        int nField, nRow;
        const char* value;
        bool bModified;
    } const cases[] = {
        {acfModelProperty, 43, "Aplu", true},
        {acfModelProperty, 5, "razrab", true},
        {acfToDrawing, 0, "0", true},
        {acfUserDrawingProperty, 20, "Поле20", false},
        {acfUserDrawingProperty, 20, "Автор", true},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.value);
        // Loading again drops the edit of the previous case.
        work.LoadFromCatalog();
        work.SetField(c.nField, c.nRow, QString::fromUtf8(c.value));
        EXPECT_EQ(work.CatalogModified(), c.bModified);
    }
    // The flag follows the whole copy, not the row edited last.
    work.LoadFromCatalog();
    work.SetField(acfModelProperty, 7, QStringLiteral("Nomer"));
    work.SetField(acfModelProperty, 8, QStringLiteral("Other"));
    // Row 8 is back to its empty name while row 7 still holds "Nomer", so the copy stays modified
    // until row 7 is emptied too.
    work.SetField(acfModelProperty, 8, QString());
    EXPECT_TRUE(work.CatalogModified());
    work.SetField(acfModelProperty, 7, QString());
    EXPECT_FALSE(work.CatalogModified());
}

// The row matters for duplicates: "Massa" is refused in row 5 because row 12 has it, yet accepted
// in row 12 itself. Duplicates are compared with their case, so "MASSA" passes. Blanks around the
// name are cut before the checks, and a name of blanks alone becomes the accepted empty one.
TEST_F(OptionsCatalogWorkTest, ModelParameterNamesCheckedAndReported)
{
    // Exactly at the limit; one more letter makes 32 and is refused.
    const QString s31(31, u'Ж');
    struct NameCase {
        int nRow;
        QString typed;
        bool bAccepted;
        QString name;
        const char* message; // nullptr: none
    } const cases[] = {
        {5, QStringLiteral(" Масса "), true, QStringLiteral("Масса"), nullptr},
        {5, QStringLiteral("Massa"), false, QStringLiteral("Massa"), "Параметр \"Massa\" уже есть"},
        {5, QStringLiteral("MASSA"), true, QStringLiteral("MASSA"), nullptr},
        {12, QStringLiteral("Massa"), true, QStringLiteral("Massa"), nullptr},
        {5, s31, true, s31, nullptr},
        {5, s31 + u'Ж', false, s31 + u'Ж', "Длина имени параметра превышет 31 символ"},
        {5, QStringLiteral("1A"), false, QStringLiteral("1A"), "Имя параметра начинается не с буквы"},
        {5, QStringLiteral("Жё"), false, QStringLiteral("Жё"), "Имя параметра включает недопустимые символы"},
        {5, QStringLiteral("   "), true, QString(), nullptr},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Emptied for each case, so that the count below is that of one check.
        sink.messages.clear();
        QString sName;
        EXPECT_EQ(OptionsModels::ParamNameAccepted(work, c.nRow, c.typed, sName), c.bAccepted);
        // The name comes back trimmed even when it is refused.
        EXPECT_EQ(sName, c.name);
        ASSERT_EQ(sink.messages.size(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(sink.LastPrompt(), QString::fromUtf8(c.message));
        }
    }
}

// The word has to stand in quotes: a bare "Все" gives no choice, and neither does a quoted dash.
TEST(OptionsTitleRules, ChangeTableChoice)
{
    EXPECT_EQ(OptionsTitle::IzmlChoice(QStringLiteral("\"Все\" на заглавном листе")), QStringLiteral("Все"));
    EXPECT_EQ(OptionsTitle::IzmlChoice(QStringLiteral("\"Зам.\" на всех листах")), QStringLiteral("Зам."));
    EXPECT_EQ(OptionsTitle::IzmlChoice(QStringLiteral("\"—\" на заглавном листе")), std::nullopt);
    EXPECT_EQ(OptionsTitle::IzmlChoice(QStringLiteral("Все")), std::nullopt);
}

// The part is whatever follows the last of the two headers. With both present, A under the first
// is skipped and B after the second is returned. A list without these headers is returned whole,
// and one that ends in a header gives an empty part.
TEST(OptionsTitleRules, FrequentPartFollowsTheLastHeader)
{
    const QString sFrequent = QStringLiteral("---Часто используемые материалы...");
    const QString sInfrequent = QStringLiteral("---Редко используемые материалы...");
    struct PartCase {
        const char* name;
        QStringList list;
        QStringList part;
    } const cases[] = {
        {"as read",
         {QStringLiteral("---Назначенные материалы..."), QStringLiteral("---Последние материалы..."), sInfrequent,
          QStringLiteral("Сталь 10"), QStringLiteral("Сталь 20")},
         {QStringLiteral("Сталь 10"), QStringLiteral("Сталь 20")}},
        {"both headers", {sInfrequent, QStringLiteral("A"), sFrequent, QStringLiteral("B")}, {QStringLiteral("B")}},
        {"no header", {QStringLiteral("A"), QStringLiteral("B")}, {QStringLiteral("A"), QStringLiteral("B")}},
        {"header last", {QStringLiteral("A"), sFrequent}, {}},
        {"empty", {}, {}},
    };
    for (const PartCase& c : cases)
        EXPECT_EQ(OptionsTitle::FrequentPart(c.list, sFrequent, sInfrequent), c.part) << c.name;
}

// Mode 0 lists all materials, mode 1 the frequent ones and mode 2 the rest. Empty entries are
// dropped from both lists, and a frequent name counts only if it matches with its case, so "сталь
// 10" does not mark "Сталь 10".
TEST(OptionsTitleRules, MaterialsOfEachModeAndTheirCounts)
{
    // The quotes inside "Сталь 'A'" must not disturb the matching.
    const QStringList all{QStringLiteral("Бронза"),   QStringLiteral("Латунь"), QStringLiteral("Сталь 'A'"),
                          QStringLiteral("Сталь 10"), QStringLiteral("Титан"),  QString()};
    const QStringList frequent{QStringLiteral("Латунь"), QStringLiteral("Сталь 'A'"), QStringLiteral("сталь 10"),
                               QString()};
    // Joins each row into one text with a plus for a frequent material, so names, order and marks
    // are compared together.
    auto shown = [&](int nMode) {
        QStringList out;
        for (const OptionsTitle::MateRow& row : OptionsTitle::MateRows(all, frequent, nMode))
            out << row.sMate + (row.bFrequent ? QStringLiteral("+") : QString());
        return out;
    };
    EXPECT_EQ(shown(0), (QStringList{"Бронза", "Латунь+", "Сталь 'A'+", "Сталь 10", "Титан"}));
    EXPECT_EQ(shown(1), (QStringList{"Латунь+", "Сталь 'A'+"}));
    EXPECT_EQ(shown(2), (QStringList{"Бронза", "Сталь 10", "Титан"}));

    const OptionsTitle::MateCounts counts = OptionsTitle::CountMates(all, frequent);
    // Six entries less the empty one.
    EXPECT_EQ(counts.nAll, 5);
    // Four entries less the empty one and less "сталь 10", which matches no material.
    EXPECT_EQ(counts.nFrequent, 2);
    // The rare count is not in the structure's checked fields but follows from them: 5 - 2 = 3.
    EXPECT_EQ(OptionsTitle::MateModeCaptions(counts), (QStringList{"&Все (5)", "&Часто (2)", "Р&едко (3)"}));
    // No database: no materials, three empty entries for the frequent list.
    EXPECT_EQ(OptionsTitle::MateModeCaptions(OptionsTitle::CountMates({}, QStringList(3))),
              (QStringList{"&Все (0)", "&Часто (0)", "Р&едко (0)"}));
}

TEST(OptionsModelsRules, SampleLettersOfTheLanguageList)
{
    EXPECT_EQ(OptionsModels::SampleLetters(0), QStringLiteral("А Б В Г Д Е Ж И К Л М Н П Р С Т У Ф Ц Ш Щ Э Ю Я"));
    EXPECT_EQ(OptionsModels::SampleLetters(1), QStringLiteral("A B C D E F G H J K L M N P Q R S T U V W X Y Z"));
    // Qt's list widgets use -1 for no selection; that and an index past the two languages give no
    // letters.
    EXPECT_EQ(OptionsModels::SampleLetters(-1), std::nullopt);
    EXPECT_EQ(OptionsModels::SampleLetters(2), std::nullopt);
}
