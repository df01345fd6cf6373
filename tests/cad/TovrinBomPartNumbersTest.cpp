/*
 * Checks two ways of finding the part number of a configuration, and the helper that cuts a title
 * before its bracket. BOMPartNumber makes the configuration active and follows links by activating
 * their targets, while SP_GetBOMPartNumber reads without changing what is shown. Both run on one
 * part file that the fixture writes and opens, with a configuration for each source and links
 * between them.
 */
#include <gtest/gtest.h>

#include "cad/TitleDocsFixture.h"

using namespace cadhost;

// A standard part whose configurations take their part numbers from every
// source, with links in a chain and in a circle.
class BomPartNumberTest : public TitleDocsTest {
protected:
    void SetUp() override
    {
        TitleDocsTest::SetUp();
        const auto config = [](const char* name, int source, const char* more = "", const char* value = "") {
            QJsonObject object{{"name", name}, {"partNumberSource", source}};
            // With an empty key nothing is added, so configurations that need no further value
            // carry just a name and a source.
            if (*more)
                object.insert(QString::fromUtf8(more), value);
            return object;
        };
        Write(QStringLiteral("Болт М6 [ГОСТ 7798].SLDPRT"),
              {{"configurations",
                QJsonArray{config("Титул", 1), config("Имя", 2), config("Текст", 8, "userBomText", "Болт М6-8g"),
                           config("Ссылка", 4, "parent", "Титул"), config("На имя", 4, "parent", "Имя"),
                           config("Дальше", 4, "parent", "Ссылка"), config("Круг1", 4, "parent", "Круг2"),
                           config("Круг2", 4, "parent", "Круг1")}},
               {"activeConfiguration", "Имя"}});
        part = Open(QStringLiteral("Болт М6 [ГОСТ 7798].SLDPRT"));
        ASSERT_TRUE(part);
    }
    // Names the active configuration, which tells whether a call has switched it.
    QString Shown() const { return part->Configurations().GetActiveConfiguration()->Name(); }
    const Configuration* Config(const char* name) const
    {
        return part->Configurations().GetConfigurationByName(QString::fromUtf8(name));
    }

    SwModelDoc part;
};

TEST_F(BomPartNumberTest, BomPartNumberShowsTheReferencedConfigurationAndFollowsItsSource)
{
    const struct {
        const char* configuration;
        bool clip;
        const char* number;
        const char* shown;
    } cases[] = {
        {"Титул", true, "Болт М6", "Титул"},
        {"Титул", false, "Болт М6 [ГОСТ 7798]", "Титул"},
        {"Имя", true, "Имя", "Имя"},
        {"Текст", false, "Болт М6-8g", "Текст"},
        // A linked configuration's title is cut whatever the caller asked.
        {"Ссылка", false, "Болт М6", "Титул"},
        {"Дальше", false, "Болт М6", "Титул"},
        {"На имя", false, "Имя", "Имя"},
        {"Круг1", true, "", "Круг1"},
    };
    // The part is not reset between cases, so each call starts from the configuration that the one
    // before left active.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configuration);
        // The title loses its extension, and with clipping also the bracket: "Болт М6 [ГОСТ
        // 7798].SLDPRT" becomes "Болт М6". "Дальше" links to "Ссылка" and that to "Титул", so
        // "Титул" ends up shown. A circle of links ends with an empty number.
        EXPECT_EQ(clsTovrin::BOMPartNumber(part, QString::fromUtf8(c.configuration), c.clip),
                  QString::fromUtf8(c.number));
        EXPECT_EQ(Shown(), QString::fromUtf8(c.shown));
    }
    EXPECT_EQ(clsTovrin::BOMPartNumber(nullptr, QStringLiteral("Титул"), true), QString());

    // A title without a CAD extension stays whole.
    const ModelDocPtr step = NewModelDoc(DocPart, QStringLiteral("Болт М6.STEP"));
    step->Configurations().Add(QStringLiteral("По умолчанию"));
    EXPECT_EQ(clsTovrin::BOMPartNumber(step, QStringLiteral("По умолчанию"), true), QStringLiteral("Болт М6.STEP"));

    // A source the program does not know gives nothing.
    InjectFailure(QStringLiteral("Configuration.GetBomPartNumberSource"), FailMode::Fail);
    EXPECT_EQ(clsTovrin::BOMPartNumber(part, QStringLiteral("Титул"), true), QString());
    EXPECT_EQ(clsTovrin::SP_GetBOMPartNumber(Config("Титул"), part), QString());
}

TEST_F(BomPartNumberTest, SPGetBomPartNumberShowsNothingAndNamesTheLinkedConfiguration)
{
    // Here the title keeps its extension and bracket. A link gives the name of the last
    // configuration in the chain, not its part number: "Дальше" gives "Титул". Links in a circle
    // give an empty text.
    const struct {
        const char* configuration;
        const char* number;
    } cases[] = {
        {"Титул", "Болт М6 [ГОСТ 7798].SLDPRT"},
        {"Имя", "Имя"},
        {"Текст", "Болт М6-8g"},
        {"Ссылка", "Титул"},
        {"На имя", "Имя"},
        {"Дальше", "Титул"},
        {"Круг1", ""},
        {"Круг2", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configuration);
        EXPECT_EQ(clsTovrin::SP_GetBOMPartNumber(Config(c.configuration), part), QString::fromUtf8(c.number));
    }
    // Still the active configuration written in SetUp, although all the others were asked about.
    EXPECT_EQ(Shown(), QStringLiteral("Имя"));
}

TEST(TextBeforeBracket, CutsBeforeTheFirstBracketThatIsNotFirst)
{
    const struct {
        const char* text;
        const char* before;
    } cases[] = {
        {"Болт М6 [ГОСТ 7798]", "Болт М6"},
        {"Болт  [1] [2]", "Болт"},
        {"[ГОСТ 7798] Болт", "[ГОСТ 7798] Болт"},
        {"Болт М6", "Болт М6"},
        {"", ""},
    };
    // Spaces before the bracket go too, so "Болт  [1] [2]" gives "Болт". A text that starts with a
    // bracket stays whole, as cutting there would leave nothing.
    for (const auto& c : cases)
        EXPECT_EQ(clsTovrin::TextBeforeBracket(QString::fromUtf8(c.text)), QString::fromUtf8(c.before)) << c.text;
}
