/*
 * Checks the rules that take an item's text apart into a name, a standard or other document, and a
 * remark about the blank. The names and documents come from the NAIMS and DOCUMS tables, which
 * SetUp extends and then has the object read again. DocumByNaim is tried on an object without a
 * database, as it works from fixed patterns and a given list of standards. Several methods change
 * their arguments in place, so the tests compare both the result and what is left of the text.
 */
#include "DbFixture.h"

namespace {

// Besides the fixture's Винт/Винты and Гайка/Гайки and its ГОСТ 17473-80.
const char* const kItems = R"(
INSERT INTO NAIMS (NAIM, NAIMS, SECT_VP) VALUES ('Болт', 'Болты', 'Стандартные изделия');
INSERT INTO NAIMS (NAIM, NAIMS, SECT_VP) VALUES ('Винт самонарезающий', 'Винты самонарезающие', 'Прочие');
INSERT INTO NAIMS (NAIM, NAIMS) VALUES ('Кольцо', 'Кольца');
INSERT INTO NAIMS (NAIM) VALUES ('Шпилька');
INSERT INTO DOCUMS (DOCUM) VALUES ('ГОСТ 17473');
INSERT INTO DOCUMS (DOCUM) VALUES ('ТУ 16-505.185-71');
)";

} // namespace

class NameRulesTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        ASSERT_TRUE(Sql(QString::fromUtf8(kItems)));
        // Has to follow the inserts, because the lookups work on what was read here and not on the
        // table as it stands.
        halvin.ThisAppPath(AppPath());
    }
};

TEST_F(NameRulesTest, OneToManyAndPluralToSingular)
{
    // Letter case is ignored in the search and the stored spelling is returned. A name without a
    // stored plural comes back as it went in.
    EXPECT_EQ(halvin.OneToMany(S("ВИНТ")), S("Винты"));
    EXPECT_EQ(halvin.OneToMany(S("Шпилька")), S("Шпилька"));

    // The last three texts stay as they are: a plural with nothing after it, a word whose plural
    // is not stored, and a plural written in lower case.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Болты М8", "Болт М8"},                                   // the first row of the cache
        {"Винты самонарезающие 4х16", "Винт самонарезающий 4х16"}, // the longest plural
        {"Винты М6 и Винты М8", "Винт М6 и Винт М8"},              // other lengths: every occurrence
        {"Кольца 10 и Кольца 12", "Кольцо 10 и Кольца 12"},        // the same length: the start only
        {"Винты", "Винты"},
        {"Шпильки М8", "Шпильки М8"},
        {"винты М6", "винты М6"},
    };
    for (const auto& c : cases) {
        QString s = S(c.in);
        halvin.PluralToSingular(s);
        EXPECT_EQ(s, S(c.out)) << c.in;
    }
}

TEST_F(NameRulesTest, NameFromNaimTakesTheLongestKnownSingular)
{
    // The section is written only together with a found name, so this start value shows whether
    // the call touched it.
    QString sSect = S("keep");
    EXPECT_EQ(halvin.NameFromNaim(S("винт самонарезающий 4х16"), sSect), S("Винт самонарезающий"));
    EXPECT_EQ(sSect, S("Прочие"));
    EXPECT_EQ(halvin.NameFromNaim(S("Болт М8х30"), sSect), S("Болт"));
    EXPECT_EQ(sSect, S("Стандартные изделия"));
    sSect = S("keep");
    // Шпилька is in the table with nothing but its singular and is not found; the section stays
    // "keep".
    EXPECT_EQ(halvin.NameFromNaim(S("Шпилька М8"), sSect), QString());
    EXPECT_EQ(halvin.NameFromNaim(QString(), sSect), QString());
    EXPECT_EQ(sSect, S("keep"));

    // Beginnings end before a blank or at the end of the text, each blank
    // counted.
    const struct {
        const char* naim;
        const char* name;
    } cases[] = {
        {"Болт", "Болт"},
        {"Болт ", "Болт"},
        {"Болтик М8", ""},
        {" Болт М8", ""},
        {"Винт  самонарезающий 4х16", "Винт"},
        {"ВИНТ САМОНАРЕЗАЮЩИЙ", "Винт самонарезающий"},
        {"Винт самонарезающийся", "Винт"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(halvin.NameFromNaim(S(c.naim), sSect), S(c.name)) << c.naim;
}

TEST_F(NameRulesTest, DocumFromLineIgnoresBlanksAndTakesTheLongest)
{
    QString s, c, p;
    // Both ГОСТ 17473 and ГОСТ 17473-80 fit this line, and the longer one wins. The result has the
    // stored spelling with its blank.
    EXPECT_EQ(halvin.DocumFromLine(S("Винт М6х20 гост17473-80"), s, c, p), S("ГОСТ 17473-80"));
    EXPECT_EQ(halvin.DocumFromLine(S("Винт ГОСТ   17473"), s, c, p), S("ГОСТ 17473"));
    EXPECT_EQ(halvin.DocumFromLine(S("Винт М6"), s, c, p), QString());
    EXPECT_EQ(halvin.DocumFromLine(S("   "), s, c, p), QString());
}

TEST(NameRules, QuoteCorrectionStraightensEveryQuote)
{
    // Two apostrophes in a row also count as one double quote.
    EXPECT_EQ(clsHalvin::QuoteCorrection(S("Клей «Момент» “x” „y“ ''z''")), S("Клей \"Момент\" \"x\" \"y\" \"z\""));
}

TEST_F(NameRulesTest, DocumFromNaimCutsTheBlankTailAndNormalisesTheDocument)
{
    IHalvinLookups& lookups = halvin;
    QString sNaim = S("Винты М6х20 гост 17473-80 (ЗАГОТОВКА для АБВГ.123456.001) ");
    QString sSub;
    QString sZagot = S("old");
    // One call does four things to the text: it moves the bracketed remark to sZagot without the
    // outer blanks, turns the plural into the singular, gives the standard its stored spelling and
    // returns it.
    EXPECT_EQ(lookups.DocumFromNaim(sNaim, sSub, sZagot), S("ГОСТ 17473-80"));
    EXPECT_EQ(sZagot, S("(ЗАГОТОВКА для АБВГ.123456.001)"));
    EXPECT_EQ(sNaim, S("Винт М6х20 ГОСТ 17473-80")); // a document at the very end stays

    sNaim = S("Винты М6 ГОСТ 17473-80 А"); // exactly two characters after it: removed
    EXPECT_EQ(halvin.DocumFromNaim(sNaim, sSub, sZagot), S("ГОСТ 17473-80"));
    // Taking the document out leaves the blank before it and the blank after it, hence two in a
    // row.
    EXPECT_EQ(sNaim, S("Винт М6  А"));

    sNaim.clear();
    sZagot = S("keep");
    // An empty text returns early enough to leave the remark of the caller alone.
    EXPECT_EQ(halvin.DocumFromNaim(sNaim, sSub, sZagot), QString());
    EXPECT_EQ(sZagot, S("keep"));
}

TEST_F(NameRulesTest, DocumFromNaimUnderAGroupHeading)
{
    QString sSub = S("Винты ГОСТ 17473-80");
    QString sNaim = S("М6х20");
    QString sZagot;
    EXPECT_EQ(halvin.DocumFromNaim(sNaim, sSub, sZagot), S("ГОСТ 17473-80"));
    // The heading is split around the line: its name goes in front in the singular, its standard
    // goes behind.
    EXPECT_EQ(sNaim, S("Винт М6х20 ГОСТ 17473-80"));

    sSub = S("Болты, оцинкованные");
    sNaim = S("М8х30");
    EXPECT_EQ(halvin.DocumFromNaim(sNaim, sSub, sZagot), QString());
    // Without a document the rest of the heading still goes behind the size, comma included.
    EXPECT_EQ(sNaim, S("Болт М8х30 , оцинкованные"));
}

TEST(NameRules, DocumByNaimByItsFixedRules)
{
    RecordingMessageSink sink;
    clsHalvin h;
    const QStringList arrStd{S("GOST"), S("ГОСТ")};
    // Documents are found by a listed standard, by ТУ before or after a number, by фирма or ф., or
    // as a quoted tail. ТУ with no number and a lone quote are not enough.
    const struct {
        const char* in;
        const char* doc;
        const char* naim;
    } cases[] = {
        {"Винт М6 ГОСТ 17473-80", "ГОСТ 17473-80", "Винт М6"},
        {"Провод МГТФ ТУ 16-505.185-71", "ТУ 16-505.185-71", "Провод МГТФ"},
        {"Резистор С2-33 ОЖО.467.093 ТУ", "ОЖО.467.093 ТУ", "Резистор С2-33"},
        {"Резистор С2-33 ОЖО.467.093ТУ", "ОЖО.467.093ТУ", "Резистор С2-33"},
        {"Краска белая фирма Tikkurila", "фирма Tikkurila", "Краска белая"},
        {"Датчик ф.Siemens", "ф.Siemens", "Датчик"},
        {"Клей \"Момент\"", "\"Момент\"", "Клей"},
        // Ordinary names: no document, nothing said.
        {"Болт ТУ", "", "Болт ТУ"},
        {"БолтТУ", "", "БолтТУ"},
        {"Клей\"", "", "Клей\""},
        {"Плита", "", "Плита"},
    };
    for (const auto& c : cases) {
        QString sNaim = S(c.in);
        QString sZagot = S("keep");
        EXPECT_EQ(h.DocumByNaim(sNaim, arrStd, sZagot), S(c.doc)) << c.in;
        EXPECT_EQ(sNaim, S(c.naim)) << c.in;
        EXPECT_EQ(sZagot, S("keep")) << c.in;
    }
    QString sNaim = S("Провод МГТФ ТУ 16-505.185-71 (Заготовка для x)");
    QString sZagot;
    EXPECT_EQ(h.DocumByNaim(sNaim, arrStd, sZagot), S("ТУ 16-505.185-71"));
    // The remark keeps its leading blank here, whereas DocumFromNaim trims it.
    EXPECT_EQ(sZagot, S(" (Заготовка для x)"));
    EXPECT_EQ(sNaim, S("Провод МГТФ"));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(NameRulesTest, AbbrStanPlusNameJoinsTheStandardAndTheSingular)
{
    // The two parts are joined without a separator, the name in its stored singular.
    EXPECT_EQ(halvin.AbbrStanPlusName(S("Винт М6 ГОСТ 17473-80"), {S("GOST"), S("ГОСТ")}), S("ГОСТВинт"));
    EXPECT_EQ(halvin.AbbrStanPlusName(S("Шпилька М8"), {S("ГОСТ")}), QString());
}
