#include "DbFixture.h"

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Besides the fixture's Винт/Винты and Гайка/Гайки and its ГОСТ 17473-80.
const char* const kItems = R"(
INSERT INTO NAIMS (NAIM, NAIMS, SECT_VP) VALUES ('Болт', 'Болты', 'Стандартные изделия');
INSERT INTO NAIMS (NAIM, NAIMS, SECT_VP) VALUES ('Винт самонарезающий', 'Винты самонарезающие', 'Прочие');
INSERT INTO NAIMS (NAIM, NAIMS) VALUES ('Кольцо', 'Кольца');
INSERT INTO NAIMS (NAIM) VALUES ('Шпилька');
INSERT INTO DOCUMS (DOCUM) VALUES ('ГОСТ 17473');
INSERT INTO DOCUMS (DOCUM) VALUES ('ТУ 16-505.185-71');
)";

class NameRulesTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        ASSERT_TRUE(Sql(QString::fromUtf8(kItems)));
        halvin.ThisAppPath(AppPath());
    }
};

} // namespace

TEST_F(NameRulesTest, OneToManyAndPluralToSingular)
{
    EXPECT_EQ(halvin.OneToMany(U("ВИНТ")), U("Винты"));
    EXPECT_EQ(halvin.OneToMany(U("Шпилька")), U("Шпилька"));

    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Болты М8", "Болт М8"},                                        // the first row of the cache
        {"Винты самонарезающие 4х16", "Винт самонарезающий 4х16"},      // the longest plural
        {"Винты М6 и Винты М8", "Винт М6 и Винт М8"},                    // other lengths: every occurrence
        {"Кольца 10 и Кольца 12", "Кольцо 10 и Кольца 12"},              // the same length: the start only
        {"Винты", "Винты"},
        {"Шпильки М8", "Шпильки М8"},
        {"винты М6", "винты М6"},
    };
    for (const auto& c : cases) {
        QString s = U(c.in);
        halvin.PluralToSingular(s);
        EXPECT_EQ(s, U(c.out)) << c.in;
    }
}

TEST_F(NameRulesTest, NameFromNaimTakesTheLongestKnownSingular)
{
    QString sSect = U("keep");
    EXPECT_EQ(halvin.NameFromNaim(U("винт самонарезающий 4х16"), sSect), U("Винт самонарезающий"));
    EXPECT_EQ(sSect, U("Прочие"));
    EXPECT_EQ(halvin.NameFromNaim(U("Болт М8х30"), sSect), U("Болт"));
    EXPECT_EQ(sSect, U("Стандартные изделия"));
    sSect = U("keep");
    EXPECT_EQ(halvin.NameFromNaim(U("Шпилька М8"), sSect), QString());
    EXPECT_EQ(halvin.NameFromNaim(QString(), sSect), QString());
    EXPECT_EQ(sSect, U("keep"));
}

TEST_F(NameRulesTest, DocumFromLineIgnoresBlanksAndTakesTheLongest)
{
    QString s, c, p;
    EXPECT_EQ(halvin.DocumFromLine(U("Винт М6х20 гост17473-80"), s, c, p), U("ГОСТ 17473-80"));
    EXPECT_EQ(halvin.DocumFromLine(U("Винт ГОСТ   17473"), s, c, p), U("ГОСТ 17473"));
    EXPECT_EQ(halvin.DocumFromLine(U("Винт М6"), s, c, p), QString());
    EXPECT_EQ(halvin.DocumFromLine(U("   "), s, c, p), QString());
}

TEST(NameRules, QuoteCorrectionStraightensEveryQuote)
{
    EXPECT_EQ(clsHalvin::QuoteCorrection(U("Клей «Момент» “x” „y“ ''z''")), U("Клей \"Момент\" \"x\" \"y\" \"z\""));
}

TEST_F(NameRulesTest, DocumFromNaimCutsTheBlankTailAndNormalisesTheDocument)
{
    IHalvinLookups& lookups = halvin;
    QString sNaim = U("Винты М6х20 гост 17473-80 (ЗАГОТОВКА для АБВГ.123456.001) ");
    QString sSub;
    QString sZagot = U("old");
    EXPECT_EQ(lookups.DocumFromNaim(sNaim, sSub, sZagot), U("ГОСТ 17473-80"));
    EXPECT_EQ(sZagot, U("(ЗАГОТОВКА для АБВГ.123456.001)"));
    EXPECT_EQ(sNaim, U("Винт М6х20 ГОСТ 17473-80")); // a document at the very end stays

    sNaim = U("Винты М6 ГОСТ 17473-80 А"); // exactly two characters after it: removed
    EXPECT_EQ(halvin.DocumFromNaim(sNaim, sSub, sZagot), U("ГОСТ 17473-80"));
    EXPECT_EQ(sNaim, U("Винт М6  А"));

    sNaim.clear();
    sZagot = U("keep");
    EXPECT_EQ(halvin.DocumFromNaim(sNaim, sSub, sZagot), QString());
    EXPECT_EQ(sZagot, U("keep"));
}

TEST_F(NameRulesTest, DocumFromNaimUnderAGroupHeading)
{
    QString sSub = U("Винты ГОСТ 17473-80");
    QString sNaim = U("М6х20");
    QString sZagot;
    EXPECT_EQ(halvin.DocumFromNaim(sNaim, sSub, sZagot), U("ГОСТ 17473-80"));
    EXPECT_EQ(sNaim, U("Винт М6х20 ГОСТ 17473-80"));

    sSub = U("Болты, оцинкованные");
    sNaim = U("М8х30");
    EXPECT_EQ(halvin.DocumFromNaim(sNaim, sSub, sZagot), QString());
    EXPECT_EQ(sNaim, U("Болт М8х30 , оцинкованные"));
}

TEST(NameRules, DocumByNaimByItsFixedRules)
{
    RecordingMessageSink sink;
    clsHalvin h;
    const QStringList arrStd{U("GOST"), U("ГОСТ")};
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
        QString sNaim = U(c.in);
        QString sZagot = U("keep");
        EXPECT_EQ(h.DocumByNaim(sNaim, arrStd, sZagot), U(c.doc)) << c.in;
        EXPECT_EQ(sNaim, U(c.naim)) << c.in;
        EXPECT_EQ(sZagot, U("keep")) << c.in;
    }
    QString sNaim = U("Провод МГТФ ТУ 16-505.185-71 (Заготовка для x)");
    QString sZagot;
    EXPECT_EQ(h.DocumByNaim(sNaim, arrStd, sZagot), U("ТУ 16-505.185-71"));
    EXPECT_EQ(sZagot, U(" (Заготовка для x)"));
    EXPECT_EQ(sNaim, U("Провод МГТФ"));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(NameRulesTest, AbbrStanPlusNameJoinsTheStandardAndTheSingular)
{
    EXPECT_EQ(halvin.AbbrStanPlusName(U("Винт М6 ГОСТ 17473-80"), {U("GOST"), U("ГОСТ")}), U("ГОСТВинт"));
    EXPECT_EQ(halvin.AbbrStanPlusName(U("Шпилька М8"), {U("ГОСТ")}), QString());
}
