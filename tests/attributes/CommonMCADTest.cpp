/*
 * Checks the two directions of CommonMCAD: AttributeToAD takes the text of a drawing property into
 * a clsAttDoc, and AttributeFromAD returns the text to write and reports through bWrite whether it
 * should be written. Reading sets the first value together with the current one, so a freshly read
 * attribute normally counts as unmodified, and writing brings the first value up to date again.
 * Both work on the record passed in, while the last-written column of arrAttrCatalog is shared, so
 * tests put a marker there before checking it. The fixture prepares that catalogue before each
 * test and compares a decoy global record afterwards.
 */
#include "attributes/CommonMCAD.h"
#include "SettingsTestFixture.h"
#include "TestSupport.h"
#include "app/SettingsLoader.h"
#include "attributes/AttDocMembers.h"
#include "attributes/AttrCatalog.h"
#include "attributes/clsAttDoc.h"

namespace {

// The cast is needed because the lookup by name takes a record that is not const. Names are passed
// as UTF-8, which lets the tables below hold plain char pointers and build names such as aSpra +
// First.
QString S(const clsAttDoc& o, const char* name)
{
    return AttDocMembers::Get(const_cast<clsAttDoc&>(o), QString::fromUtf8(name)).toString();
}

// Linear search of the code column. The -1 for an unknown code is not checked by the callers here,
// which use the result directly as an index, so pass only codes that have a catalogue row.
int Row(const QString& sCode)
{
    for (int i = 0; i < nAttrCatalogRows; ++i)
        if (arrAttrCatalog[acfCode][i] == sCode)
            return i;
    return -1;
}

// Reads the shared catalogue, not a record. The code must have a row, because the result of Row
// goes straight into the index.
QString LastWritten(const QString& sCode)
{
    return arrAttrCatalog[acfLastWritten][Row(sCode)];
}

// Every text member by name, to show what a call leaves alone.
QHash<QString, QVariant> Snapshot(clsAttDoc& o)
{
    // Keyed by member name, so comparing two snapshots does not depend on the order of the names,
    // and one differing member makes them unequal.
    QHash<QString, QVariant> out;
    for (const QString& name : AttDocMembers::Names())
        out.insert(name, AttDocMembers::Get(o, name));
    return out;
}

} // namespace

// The catalogue as start-up leaves it with no stored settings, and a global
// record that must never be touched: the record to work on is passed.
class CommonMCADTest : public SettingsTest {
protected:
    // The order matters: the base fixture comes first, then the catalogue is initialised between
    // two reads of the settings, and the snapshot is taken last so that it holds the values just
    // given to the global record.
    void SetUp() override
    {
        SettingsTest::SetUp();
        Commun::GetSettingReg();
        Commun::AttrCatalogInit();
        Commun::GetSettingReg();
        // Non-empty values, so that a call that clears or overwrites the global record by mistake
        // shows in the comparison as well.
        global.set_aObozFirst("ГЛОБАЛЬНЫЙ");
        global.set_aLite("Г,Г");
        // Code that falls back on the global pointer instead of its argument would now reach this
        // decoy rather than ad.
        oAttDoc = &global;
        globalBefore = Snapshot(global);
    }
    void TearDown() override
    {
        // Runs after each test body, so every test in this fixture also checks that the global
        // record was left alone.
        EXPECT_EQ(Snapshot(global), globalBefore) << "the global record was used";
        SettingsTest::TearDown();
    }

    // Shortens the call for the fixture's own record. Force is on by default, so tests about
    // modified flags have to pass false. bWrite has no default because the call reports its
    // decision through it.
    QString Write(const QString& sCode, bool& bWrite, bool bForce = true, bool bAll = false, qint32 nSheets = 1,
                  qint32 nSheet = 1)
    {
        return CommonMCAD::AttributeFromAD(ad, sCode, bWrite, bForce, bAll, nSheets, nSheet);
    }

    // GoogleTest builds a new fixture object for each test, so this record starts empty every
    // time.
    clsAttDoc ad;
    clsAttDoc global;
    QHash<QString, QVariant> globalBefore;
};

// Each row gives the property text and what must then stand in the first value (member + First)
// and in the current value. Most texts are trimmed, but MASS and SCAL keep their outer blanks.
// PROJ is cut at the underscore, so " К1_2 " gives "К1". APLU yields the designation after the
// leading word, and a designation standing alone gives an empty text.
TEST_F(CommonMCADTest, ReadingSetsFirstValuesPerCode)
{
    const struct {
        const char* code;
        QString text;
        qint32 sheets;
        const char* member;
        QString first;
        QString value;
    } cases[] = {
        {"SPRA", "  12 ", 1, "aSpra", "12", "12"},
        {"IZML", " Зам. ", 1, "aIzml", "Зам.", "Зам."},
        {"DESI", "  Иванов ", 1, "aDesi", "Иванов", "Иванов"},
        {"OBOZ", " АБВГ.123456.001 ", 1, "aOboz", "АБВГ.123456.001", "АБВГ.123456.001"},
        {"PROJ", " К1_2 ", 1, "aProj", "К1", "К1"},
        {"NAIM", "  Корпус" + CRLF + "нижний ", 1, "aNaim", "Корпус" + CRLF + "нижний", "Корпус" + CRLF + "нижний"},
        {"FIRM", " ООО ", 1, "aFirm", "ООО", "ООО"},
        {"ATOP", " Над ", 1, "aAtop", "Над", "Над"},
        {"MASS", " 1,5 ", 1, "aMass", " 1,5 ", " 1,5 "},
        {"SCAL", "1:2 ", 1, "aScal", "1:2 ", "1:2 "},
        // The sheet count comes from the drawing, whatever the property says.
        {"PAGS", "99", 3, "aPags", "3", "3"},
        // The formats text is compared with the sheet count.
        {"FRMT", " A4, A3 ", 2, "aFrmt", "", "A4, A3"},
        {"APLU", "Утвержден" + CRLF + "АБВГ.001-ЛУ ", 1, "ObozLU", "АБВГ.001-ЛУ", "АБВГ.001-ЛУ"},
        {"APLU", "Approved АБВГ.002-ЛУ", 1, "ObozLU", "АБВГ.002-ЛУ", "АБВГ.002-ЛУ"},
        {"APLU", "АБВГ.001-ЛУ", 1, "ObozLU", "", ""},
    };
    for (const auto& c : cases) {
        // A new record for each row, so that a value left by one code cannot satisfy the check of
        // another.
        clsAttDoc o;
        // aSpraRef returns the value when no reference is stored. Reading "12" from it further
        // down therefore proves that this reference was emptied.
        o.set_aSpraRef("=список!R2C3");
        CommonMCAD::AttributeToAD(o, c.code, c.text, c.sheets);
        const QString member = QString::fromUtf8(c.member);
        EXPECT_EQ(S(o, (member + "First").toUtf8()), c.first) << c.code;
        EXPECT_EQ(S(o, member.toUtf8()), c.value) << c.code;
        if (QString(c.code) == "SPRA") {
            EXPECT_EQ(o.aSpraRef(), "12") << "first-value setter empties the reference";
        }
    }
}

// The list mixes an empty code, names that belong to members but not to the catalogue, and "oboz",
// which shows that codes are matched with regard to case.
TEST_F(CommonMCADTest, ReadingIgnoresCodesOutsideTheCatalogue)
{
    // These two members exist in the record, so a code wrongly mapped to them would change the
    // snapshot.
    ad.set_aIzmk("2");
    ad.set_aNaim1("x");
    const auto before = Snapshot(ad);
    for (const char* code : {"", "IZMK", "NAIM1", "OBLU", "INDE", "XXXX", "oboz"})
        CommonMCAD::AttributeToAD(ad, code, "АБВГ", 2);
    EXPECT_EQ(Snapshot(ad), before);
}

TEST_F(CommonMCADTest, ReadingFirstUseMovesTheRestToTheProject)
{
    // PROJ has to be read before PERV, because the rest of the first-use text is appended to the
    // project already there: "АБВГ.001 ПР 12" is split at the first blank, the rest loses its
    // blank, and "К1" becomes "К1ПР12".
    CommonMCAD::AttributeToAD(ad, "PROJ", "К1", 1);
    CommonMCAD::AttributeToAD(ad, "PERV", "АБВГ.001 ПР 12", 1);
    EXPECT_EQ(ad.aPervFirst(), "АБВГ.001");
    EXPECT_EQ(ad.aProjFirst(), "К1ПР12");
    EXPECT_EQ(ad.aProj(), "К1ПР12");
    // The project grows in its first value and its current value together, so it does not count as
    // an edit by the user.
    EXPECT_FALSE(ad.aProjModified());

    // An empty first use is not neutral: it also empties the project that was read just before.
    CommonMCAD::AttributeToAD(ad, "PROJ", "К1", 1);
    CommonMCAD::AttributeToAD(ad, "PERV", "", 1);
    EXPECT_EQ(ad.aPervFirst(), "");
    EXPECT_EQ(ad.aProjFirst(), "");
}

TEST_F(CommonMCADTest, ReadingMaterialWrittenAsAFraction)
{
    // A fraction is recognised by its indented upper line and the dashes in the middle line. The
    // word before the dashes comes first in the result, followed by the trimmed upper and lower
    // lines, and the dashes are dropped.
    const QString upper = "   20 ГОСТ 2590-2006";
    const QString middle = "Круг ————";
    const QString lower = "   Сталь 45 ГОСТ 1050-88";
    CommonMCAD::AttributeToAD(ad, "MATE", upper + CRLF + middle + CRLF + lower, 1);
    EXPECT_EQ(ad.aMateFirst(), "Круг" + CRLF + "20 ГОСТ 2590-2006" + CRLF + "Сталь 45 ГОСТ 1050-88");

    // With the lower line absent the text is not rearranged: the order and the dashes stay, and
    // only the outer blanks go.
    CommonMCAD::AttributeToAD(ad, "MATE", upper + CRLF + middle + " ", 1);
    EXPECT_EQ(ad.aMateFirst(), "20 ГОСТ 2590-2006" + CRLF + middle);

    // Without the indent it is an ordinary text.
    CommonMCAD::AttributeToAD(ad, "MATE", "А" + CRLF + middle + CRLF + "Б", 1);
    EXPECT_EQ(ad.aMateFirst(), "А" + CRLF + middle + CRLF + "Б");
}

TEST_F(CommonMCADTest, ReadingSheetNumber)
{
    // The first value keeps the trimmed text, with "1" standing in for an empty one. The current
    // value comes from the number of sheets instead: empty on a single sheet, "1" on several. The
    // two differ in all three rows, hence the modified flag each time.
    const struct {
        QString text;
        qint32 sheets;
        QString first;
        QString value;
    } cases[] = {
        {"2", 1, "2", ""},
        {"", 1, "1", ""},
        {" 2 ", 3, "2", "1"},
    };
    for (const auto& c : cases) {
        clsAttDoc o;
        CommonMCAD::AttributeToAD(o, "PAGE", c.text, c.sheets);
        EXPECT_EQ(o.aPageFirst(), c.first) << qPrintable(c.text);
        EXPECT_EQ(o.aPage(), c.value) << qPrintable(c.text);
        EXPECT_TRUE(o.aPageModified());
    }
}

TEST_F(CommonMCADTest, ReadingLiteras)
{
    // The calls build on each other in one record. LITE takes the text and adds two commas, so
    // "О1,," ends with four. L1 to L3 then replace one part each and bring the list back to three
    // parts. A double blank inside a litera becomes a line break.
    CommonMCAD::AttributeToAD(ad, "LITE", "О1,,", 1);
    EXPECT_EQ(ad.aLiteFirst(), "О1,,,,");
    CommonMCAD::AttributeToAD(ad, "L1", "О1", 1);
    EXPECT_EQ(ad.aLiteFirst(), "О1,,");
    CommonMCAD::AttributeToAD(ad, "L2", "Т", 1);
    EXPECT_EQ(ad.aLiteFirst(), "О1,Т,");
    CommonMCAD::AttributeToAD(ad, "L3", "А  Б", 1);
    EXPECT_EQ(ad.aLiteFirst(), "О1,Т,А" + CRLF + "Б");
    EXPECT_EQ(ad.aLite(), ad.aLiteFirst());

    // An empty litera leaves its part alone, so "Т" survives, but the list is still cut to three
    // parts and "Б" is lost.
    clsAttDoc o;
    o.set_aLiteFirst("О1,Т,А,Б");
    CommonMCAD::AttributeToAD(o, "L2", "", 1);
    EXPECT_EQ(o.aLiteFirst(), "О1,Т,А");

    // Only one litera is taken, the first non-empty; bare line feeds of
    // litera 2 and of the list become CR LF.
    CommonMCAD::LiteToAD(o, "", "Х\nУ", "Z");
    EXPECT_EQ(o.aLiteFirst(), "О1,Х" + CRLF + "У,А");
    clsAttDoc p;
    CommonMCAD::LiteToAD(p, "A\nB", "", "");
    EXPECT_EQ(p.aLiteFirst(), "A" + CRLF + "B,,");
}

// Three texts can differ here: the value in the record, the text for the drawing and the
// catalogue's copy. DESI is trimmed for the drawing but not in the catalogue. NAIM loses its empty
// line and the blanks around its lines, and the catalogue joins the rest with a blank. MASS and
// SCAL get a blank on both sides of the break, which is not doubled if already there.
TEST_F(CommonMCADTest, WritingUsualAttributes)
{
    // code, member, value, text written, catalogue's last value
    const struct {
        const char* code;
        const char* member;
        QString value;
        QString text;
        QString last;
    } cases[] = {
        {"SPRA", "aSpra", "12", "12", "12"},
        {"ICUS", "aIcus", " И ", " И ", " И "},
        {"ATOP", "aAtop", "Над", "Над", "Над"},
        {"DESI", "aDesi", "  ФИО ", "ФИО", "  ФИО "},
        {"APPR", "aAppr", "", "", ""},
        {"TDOC", "aTdoc", "Сборочный" + CRLF + "чертеж", "Сборочный" + CRLF + "чертеж", "Сборочный чертеж"},
        {"NAIM", "aNaim", " Корпус " + CRLF + CRLF + " нижний", "Корпус" + CRLF + "нижний", "Корпус нижний"},
        {"FIRM", "aFirm", "ООО", "ООО", "ООО"},
        {"MATE", "aMate", "Сталь 45" + CRLF + "ГОСТ 1050", "Сталь 45" + CRLF + "ГОСТ 1050", "Сталь 45 ГОСТ 1050"},
        {"MASS", "aMass", "1,5" + CRLF + "кг", "1,5 " + CRLF + " кг", "1,5 кг"},
        {"MASS", "aMass", "1,5 " + CRLF + " кг", "1,5 " + CRLF + " кг", "1,5 кг"},
        {"SCAL", "aScal", "1:2" + CRLF + "2:1", "1:2 " + CRLF + " 2:1", "1:2" + CRLF + "2:1"},
    };
    for (const auto& c : cases) {
        const QString member = c.member;
        // Modified: written without force; the first value becomes what the
        // value was, before trimming or widening, so it no longer counts as
        // modified.
        {
            clsAttDoc o;
            // The first value goes in before the value, because its setter also sets the current
            // value and would otherwise undo the change.
            ASSERT_TRUE(AttDocMembers::Let(o, member + "First", "другое"));
            ASSERT_TRUE(AttDocMembers::Let(o, member, c.value));
            ASSERT_TRUE(AttDocMembers::Get(o, member + "Modified").toBool()) << c.code;
            // Starts as the opposite of the expected result, so the check fails if the call leaves
            // the flag as it was.
            bool bWrite = false;
            const QString s = CommonMCAD::AttributeFromAD(o, c.code, bWrite, false, false, 1, 1);
            EXPECT_TRUE(bWrite) << c.code;
            EXPECT_EQ(s, c.text) << c.code;
            EXPECT_EQ(LastWritten(c.code), c.last) << c.code;
            EXPECT_FALSE(AttDocMembers::Get(o, member + "Modified").toBool()) << c.code;
            // (Reading a multi-line modified flag leaves its first value on one line.)
            if (!QStringList{"aNaim", "aTdoc", "aMate", "aFirm"}.contains(member)) {
                EXPECT_EQ(S(o, (member + "First").toUtf8()), c.value) << c.code;
            }
        }
        // Not modified: written only when forced or all; the last value is
        // kept up to date either way.
        for (const bool bForce : {false, true}) {
            for (const bool bAll : {false, true}) {
                clsAttDoc o;
                // Setting only the first value gives the attribute the same current value, which
                // makes it unmodified.
                ASSERT_TRUE(AttDocMembers::Let(o, member + "First", c.value));
                // A marker that matches no expected text. Without it, a value left by the previous
                // round could hide a missing update.
                arrAttrCatalog[acfLastWritten][Row(c.code)] = "старое";
                bool bWrite = !(bForce || bAll);
                const QString s = CommonMCAD::AttributeFromAD(o, c.code, bWrite, bForce, bAll, 1, 1);
                EXPECT_EQ(bWrite, bForce || bAll) << c.code;
                // When nothing is to be written the returned text is empty, although the catalogue
                // has received the value.
                EXPECT_EQ(s, bWrite ? c.text : QString()) << c.code;
                EXPECT_EQ(LastWritten(c.code), c.last) << c.code;
                EXPECT_FALSE(AttDocMembers::Get(o, member + "Modified").toBool()) << c.code;
            }
        }
    }
}

TEST_F(CommonMCADTest, WritingChangeFieldsOnOneSheet)
{
    // Written only when modified or forced, but the first value always
    // takes the value.
    ad.set_aIzmeFirst("1");
    ad.set_aIzme("2");
    bool bWrite = true;
    EXPECT_EQ(Write("IZME", bWrite, false), "2");
    EXPECT_TRUE(bWrite);
    EXPECT_EQ(LastWritten("IZME"), "2");

    // Value and first value agree, so nothing needs writing. The text is returned all the same,
    // unlike for the usual attributes, so a caller has to go by bWrite and not by whether the text
    // is empty.
    ad.set_aNdoc("АБВГ.12-24");
    ad.set_aNdocFirst("АБВГ.12-24");
    EXPECT_EQ(Write("NDOC", bWrite, false), "АБВГ.12-24");
    EXPECT_FALSE(bWrite);
    EXPECT_EQ(LastWritten("NDOC"), "АБВГ.12-24");
}

TEST_F(CommonMCADTest, WritingChangeFieldsOnMultiSheetDrawings)
{
    // Sets IZME, NDOC and IZMD apart from their first values, while IZML is set through its first
    // value alone. The date also gets a reference, so that its loss can be noticed.
    const auto fill = [](clsAttDoc& o, const QString& sIzml) {
        o.set_aIzmeFirst("1");
        o.set_aIzme("2");
        o.set_aIzmlFirst(sIzml);
        o.set_aNdoc("АБВГ.12-24");
        o.set_aIzmd("01.02.24");
        o.set_aIzmdRef("=список!R5C9");
    };
    // The kind of change decides what a later sheet gets: with "Зам." the sheet carries the
    // values, with "Изм." its fields are blanked.
    for (const QString& sIzml : {QStringLiteral("Изм."), QStringLiteral("Зам.")}) {
        clsAttDoc o;
        fill(o, sIzml);
        const auto before = Snapshot(o);
        const bool bReplaced = sIzml == "Зам.";
        const std::pair<const char*, const char*> fields[] = {
            {"IZME", "aIzme"}, {"IZML", "aIzml"}, {"NDOC", "aNdoc"}, {"IZMD", "aIzmd"}};
        for (const auto& [code, member] : fields) {
            arrAttrCatalog[acfLastWritten][Row(code)] = "старое";
            for (const bool bAll : {false, true}) {
                bool bWrite = false;
                const QString s = CommonMCAD::AttributeFromAD(o, code, bWrite, false, bAll, 3, 2);
                // True without force and even for the unmodified IZML: on sheet 2 an empty text
                // must be written too, so that the field is cleared.
                EXPECT_TRUE(bWrite) << code;
                EXPECT_EQ(s, bReplaced ? S(o, member) : QString()) << code;
            }
            EXPECT_EQ(LastWritten(code), "старое") << code;
        }
        // Sheet 2 leaves the change fields, their first values, flags and
        // references as they were.
        EXPECT_EQ(Snapshot(o), before) << qPrintable(sIzml);
        EXPECT_TRUE(o.aIzmeModified());
        EXPECT_TRUE(o.aNdocModified());
    }

    // Sheet 1 writes the values and marks them written.
    clsAttDoc o;
    // The same "Изм." that blanks sheet 2 does not affect sheet 1, which receives the real values.
    fill(o, "Изм.");
    bool bWrite = false;
    EXPECT_EQ(CommonMCAD::AttributeFromAD(o, "IZME", bWrite, false, false, 3, 1), "2");
    EXPECT_TRUE(bWrite);
    EXPECT_FALSE(o.aIzmeModified());
    EXPECT_EQ(CommonMCAD::AttributeFromAD(o, "IZMD", bWrite, false, false, 3, 1), "01.02.24");
    // Writing emptied the reference to the list, so the getter falls back on the value.
    EXPECT_EQ(o.aIzmdRef(), "01.02.24");
}

TEST_F(CommonMCADTest, WritingDesignationSheetNumberAndCount)
{
    // The catalogue keeps the designation up to the first blank that follows some text, so " СБ"
    // is cut off, while a leading blank ends nothing and " АБВГ" stays whole. The drawing gets the
    // full text, and bWrite is true even though the value is unmodified and not forced.
    const struct {
        QString oboz;
        QString last;
    } designations[] = {
        {"АБВГ.123456.001 СБ", "АБВГ.123456.001"},
        {" АБВГ", " АБВГ"},
        {"АБВГ.123456.001", "АБВГ.123456.001"},
    };
    for (const auto& c : designations) {
        SCOPED_TRACE(c.oboz.toStdString());
        ad.set_aObozFirst(c.oboz);
        bool bWrite = false;
        EXPECT_EQ(Write("OBOZ", bWrite, false), c.oboz);
        EXPECT_TRUE(bWrite);
        EXPECT_EQ(LastWritten("OBOZ"), c.last);
    }

    bool bWrite = false;
    // The 5 is discarded. On a single sheet the property is written empty while the record is
    // reset to "1".
    ad.set_aPage("5");
    EXPECT_EQ(Write("PAGE", bWrite, false, false, 1), "");
    EXPECT_TRUE(bWrite);
    EXPECT_EQ(ad.aPage(), "1");
    EXPECT_EQ(ad.aPageFirst(), "1");
    // The text is the same for all three sheets: the number of the sheet being written does not
    // enter into it.
    for (const qint32 nSheet : {1, 2, 3})
        EXPECT_EQ(Write("PAGE", bWrite, false, false, 3, nSheet), "1");

    // The count is written when forced or modified, and it is taken from the sheet count passed
    // in. The 4 set below only makes the attribute modified: the text written is "3", and the
    // record goes back to 3.
    EXPECT_EQ(Write("PAGS", bWrite, false, false, 3), "");
    EXPECT_FALSE(bWrite);
    EXPECT_EQ(Write("PAGS", bWrite, true, false, 3), "3");
    EXPECT_TRUE(bWrite);
    EXPECT_EQ(ad.aPagsFirst(), "3");
    ad.set_aPags("4");
    EXPECT_EQ(Write("PAGS", bWrite, false, false, 3), "3");
    EXPECT_TRUE(bWrite);
    EXPECT_EQ(ad.aPags(), "3");

    for (const char* code : {"PAGE", "PAGS"})
        EXPECT_EQ(LastWritten(code), "") << code;
}

TEST_F(CommonMCADTest, WritingSheetFormatsNeedsForce)
{
    // Force is required, and then either a change or "all" as well. A modified value with "all"
    // but no force is not written, and force alone does not write an unmodified one.
    const struct {
        bool force;
        bool all;
        bool modified;
        bool write;
    } cases[] = {
        {false, false, true, false}, {false, true, true, false}, {true, false, true, true},
        {true, false, false, false}, {true, true, false, true},
    };
    for (const auto& c : cases) {
        clsAttDoc o;
        o.set_aPagsFirst("2");
        // The formats are compared with the sheet count, so "2" with two sheets counts as
        // unmodified and "A3, A4" as modified.
        o.set_aFrmtFirst(c.modified ? "A3, A4" : "2");
        arrAttrCatalog[acfLastWritten][Row("FRMT")] = "";
        bool bWrite = !c.write;
        const QString s = CommonMCAD::AttributeFromAD(o, "FRMT", bWrite, c.force, c.all, 2, 1);
        EXPECT_EQ(bWrite, c.write) << c.force << c.all << c.modified;
        EXPECT_EQ(s, c.write ? o.aFrmt() : QString());
        EXPECT_EQ(LastWritten("FRMT"), o.aFrmt());
    }
}

TEST_F(CommonMCADTest, WritingApprovalSheet)
{
    bool bWrite = false;
    // The drawing gets the designation under a heading line, which reading needs, since a
    // designation on its own is read as empty.
    ad.set_ObozLU("АБВГ.001-ЛУ");
    EXPECT_EQ(Write("APLU", bWrite, false), "Утвержден" + CRLF + "АБВГ.001-ЛУ");
    EXPECT_TRUE(bWrite);
    EXPECT_EQ(ad.ObozLUFirst(), "АБВГ.001-ЛУ");
    // The first call made the first value equal to the value, so a second call without force has
    // nothing to write.
    EXPECT_EQ(Write("APLU", bWrite, false), "");
    EXPECT_FALSE(bWrite);

    // An empty designation is written as an empty text, without the heading left standing alone.
    ad.set_ObozLU("");
    EXPECT_EQ(Write("APLU", bWrite, true), "");
    EXPECT_TRUE(bWrite);
    EXPECT_EQ(LastWritten("APLU"), "");

    // What is written reads back as the same designation.
    clsAttDoc o;
    CommonMCAD::AttributeToAD(o, "APLU", "Утвержден" + CRLF + "АБВГ.001-ЛУ", 1);
    EXPECT_EQ(o.ObozLU(), "АБВГ.001-ЛУ");
}

TEST_F(CommonMCADTest, WritingLiteras)
{
    // LITE returns the list as it is. L1 to L3 return one part and also store the list again with
    // three parts: "О1,А" becomes "О1,А," and the fourth part of "О1,А,Б,В" is dropped. An empty
    // list stays empty.
    const struct {
        const char* code;
        QString lite;
        QString text;
        QString liteAfter;
    } cases[] = {
        {"LITE", "О1,А", "О1,А", "О1,А"},
        {"L1", "О1,А", "О1", "О1,А,"},
        {"L2", "О1,А,Б,В", "А", "О1,А,Б"},
        {"L3", "О1,А", "", "О1,А,"},
        {"L1", "", "", ""},
    };
    for (const auto& c : cases) {
        clsAttDoc o;
        // Neither modified nor forced, yet bWrite is expected to be true for each of these codes.
        o.set_aLiteFirst(c.lite);
        bool bWrite = false;
        EXPECT_EQ(CommonMCAD::AttributeFromAD(o, c.code, bWrite, false, false, 1, 1), c.text) << c.code;
        EXPECT_TRUE(bWrite);
        EXPECT_EQ(o.aLite(), c.liteAfter) << c.code;
        EXPECT_EQ(o.aLiteFirst(), c.lite) << c.code;
    }
    // Unlike the usual attributes, these leave the catalogue's last value empty.
    for (const char* code : {"LITE", "L1", "L2", "L3"})
        EXPECT_EQ(LastWritten(code), "") << code;

    // The list given need not be the record's own.
    clsAttDoc o;
    o.set_aLite("О1,А");
    // The part comes from the list passed in and replaces the same part of the record's list: "Y"
    // takes the place of "А". A code that is no litera returns an empty text and changes nothing.
    EXPECT_EQ(CommonMCAD::LiteFromAD(o, "X,Y,Z", "L2"), "Y");
    EXPECT_EQ(o.aLite(), "О1,Y,");
    EXPECT_EQ(CommonMCAD::LiteFromAD(o, "X,Y,Z", "PROJ"), "");
    EXPECT_EQ(o.aLite(), "О1,Y,");
}

TEST_F(CommonMCADTest, WritingUnknownCodesGivesNothing)
{
    ad.set_aIzmk("2");
    const auto before = Snapshot(ad);
    // Force and "all" are both on, so nothing but the unknown code can prevent writing. bWrite
    // starts as true and must be cleared by the call.
    for (const char* code : {"", "IZMK", "NAIM1", "OBLU", "XXXX"}) {
        bool bWrite = true;
        EXPECT_EQ(Write(code, bWrite, true, true), "") << code;
        EXPECT_FALSE(bWrite) << code;
    }
    EXPECT_EQ(Snapshot(ad), before);
}

// What the property writer writes for every catalogue row reads back into
// an empty record as the same attributes, unmodified.
TEST_F(CommonMCADTest, PropertiesWrittenReadBack)
{
    ad.set_aProj("К1");
    ad.set_aPerv("АБВГ.001");
    ad.set_aInpo("123");
    ad.set_aIzme("2");
    ad.set_aIzml("Зам.");
    ad.set_aDesi(" Иванов ");
    ad.set_aOboz("АБВГ.123456.001");
    ad.set_aNaim("Корпус" + CRLF + "нижний");
    ad.set_aTdoc("Сборочный чертеж");
    ad.set_aMate("Сталь 45");
    // Already in the three-part form, because writing L1 to L3 would turn "О1,А" into "О1,А," and
    // the comparison should not depend on that.
    ad.set_aLite("О1,А,");
    ad.set_aMass("1,5" + CRLF + "кг");
    ad.set_aScal("1:2");
    ad.set_aFirm("ООО");
    ad.set_aAtop("Над");
    ad.set_ObozLU("АБВГ.001-ЛУ");
    const qint32 nSheets = 2;
    ad.set_aPags(QString::number(nSheets));

    QHash<QString, QString> written;
    for (int i = 0; i < nAttrCatalogRows; ++i) {
        ASSERT_EQ(arrAttrCatalog[acfToDrawing][i], "1");
        bool bWrite = false;
        // Sheet 1 is used because the change fields of a later sheet may be written blank.
        written.insert(arrAttrCatalog[acfCode][i], Write(arrAttrCatalog[acfCode][i], bWrite, true, false, nSheets, 1));
    }

    clsAttDoc o;
    o.set_aPagsFirst(QString::number(nSheets));
    for (int i = 0; i < nAttrCatalogRows; ++i)
        CommonMCAD::AttributeToAD(o, arrAttrCatalog[acfCode][i], written.value(arrAttrCatalog[acfCode][i]), nSheets);

    // Compared with ad as it stands after writing. The designer and the mass are left out, since
    // their texts change on the way.
    for (const char* member : {"aProj", "aPerv", "aInpo", "aIzme", "aIzml", "aOboz", "aNaim", "aTdoc", "aMate", "aLite",
                               "aScal", "aFirm", "aAtop", "ObozLU", "aPags", "aPage"})
        EXPECT_EQ(S(o, member), S(ad, member)) << member;
    // The blanks were trimmed for the drawing, so they cannot come back.
    EXPECT_EQ(o.aDesi(), "Иванов");
    // The widened break stays in the record, since reading does not trim the mass.
    EXPECT_EQ(o.aMass(), "1,5 " + CRLF + " кг");
    for (const char* member : {"aProjModified", "aObozModified", "aNaimModified", "aMateModified", "aLiteModified",
                               "aMassModified", "ObozLUModified"})
        EXPECT_FALSE(AttDocMembers::Get(o, member).toBool()) << member;
    // These were stored by the writing loop, so they show the catalogue's form: lines joined with
    // a blank, and the designer untrimmed.
    EXPECT_EQ(LastWritten("MASS"), "1,5 кг");
    EXPECT_EQ(LastWritten("NAIM"), "Корпус нижний");
    EXPECT_EQ(LastWritten("DESI"), " Иванов ");
}
