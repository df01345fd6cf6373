/*
 * Checks access to the members of clsAttDoc by their names as text: Let sets one and tells whether
 * it could, Get reads one as a QVariant. The helpers build member names from codes and stems, and
 * the suffixes First, Ref and HasRef lead to the first value, the reference and the question
 * whether there is one. Most checks follow the same path, setting by name and reading back by
 * name, and the loops that set values take a new object for each name, so no value carries over.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "attributes/AttDocMembers.h"
#include "attributes/clsAttDoc.h"

namespace {

// "a" + stem for a code: PROJ -> aProj, JOB7 -> aJob7.
QString MemberOfCode(const QString& code)
{
    return QStringLiteral("a") + code.left(1) + code.mid(1).toLower();
}

// The document-table columns that carry an attribute of the same code.
const QStringList kDocusCodes = {"PROJ", "PERV", "SPRA", "IZME", "IZMK", "IZML", "NDOC", "IZMD", "DESI", "CHEC",
                                 "TCON", "ADDB", "ADDF", "NCON", "APPR", "DESD", "CHED", "TCOD", "ADDD", "NCOD",
                                 "APPD", "OBOZ", "NAIM", "TDOC", "MATE", "LITE", "MASS", "SCAL", "PAGE", "PAGS",
                                 "FIRM", "INPO", "INPD", "INVZ", "INDU", "INDD", "ATOP", "ALIT", "ADOC", "ICUS",
                                 "JOB7", "JOB8", "JOB9", "FAM7", "FAM8", "FAM9", "DAT7", "DAT8", "DAT9"};

// The per-computer default codes, set by member name.
const QStringList kDefaultCodes = {"PROJ", "PERV", "OBOZ", "ADDB", "JOB7", "JOB8", "JOB9", "DESI",
                                   "CHEC", "TCON", "ADDF", "NCON", "APPR", "FAM7", "FAM8", "FAM9",
                                   "NAIM", "MATE", "LITE", "FIRM", "ATOP", "ALIT", "ADOC", "ICUS"};

// Members whose reference the register sets.
QStringList ReferenceNames()
{
    // Gives 37 names from the stems and 24 from the numbered families, 61 in all. Each must end in
    // "Ref", because EveryReferenceTellsWhetherTheRegisterSetOne cuts off three letters to get the
    // plain member.
    QStringList out;
    for (const char* stem :
         {"aPerv", "aProj", "aSpra",  "aIzme",   "aIzml",   "aNdoc",   "aIzmd",  "aDesi", "aChec", "aAddb",
          "aAddf", "aNcon", "aAppr",  "aDesd",   "aChed",   "aAddd",   "aNcod",  "aAppd", "aAtop", "aAlit",
          "aAdoc", "aIcus", "aOboz",  "aLite",   "aPage",   "aInpo",   "aInpd",  "aInvz", "aIndu", "aIndd",
          "aNaim", "aFirm", "ObozLU", "TitDepa", "TitCode", "TitMark", "TitYear"})
        out << QString::fromLatin1(stem) + QStringLiteral("Ref");
    for (const char* family : {"Stamp", "Post", "Postf", "Postd"})
        for (int i = 0; i < 6; ++i)
            out << QString::fromLatin1(family) + QString::number(i) + QStringLiteral("Ref");
    return out;
}

QStringList TitlePageNames()
{
    // TitYes belongs here but not in ReferenceNames: it has a first value and no reference.
    QStringList out = {"TitYes", "TitDepa", "TitCode", "TitMark", "TitYear"};
    for (const char* family : {"Stamp", "Post", "Postf", "Postd"})
        for (int i = 0; i < 6; ++i)
            out << QString::fromLatin1(family) + QString::number(i);
    return out;
}

} // namespace

TEST(AttDocMembers, EveryNameTheNeighboursUseCanBeSetAndReadBack)
{
    QStringList settable = {"aFile",      "aShee",       "aForm",       "aFileNameCAD", "ObozLU",
                            "WhereUsed",  "LiteProj",    "AlitProj",    "aMateDBSW",    "aNaimFirst",
                            "aFirmFirst", "ObozLUFirst", "TitYesFirst", "aTdoc"};
    // Codes found in both lists, such as PROJ, are simply tested twice.
    for (const QString& code : kDocusCodes + kDefaultCodes)
        settable << MemberOfCode(code);
    for (const QString& name : TitlePageNames())
        settable << name << name + QStringLiteral("First");
    settable << ReferenceNames();
    // The register writer sets the first value of every title-block attribute.
    for (const QString& code : kDocusCodes)
        settable << MemberOfCode(code) + QStringLiteral("First");

    // The object is new on each turn because members affect one another: a first value, for
    // example, also changes what the plain member reads.
    for (const QString& name : settable) {
        clsAttDoc o;
        ASSERT_TRUE(AttDocMembers::CanLet(name)) << qPrintable(name);
        // A text every rule keeps as it is (no "_", no break, a number).
        ASSERT_TRUE(AttDocMembers::Let(o, name, QStringLiteral("12"))) << qPrintable(name);
        // The kind is checked apart from the text, since a QVariant of another kind could still
        // convert to "12".
        const QVariant v = AttDocMembers::Get(o, name);
        EXPECT_EQ(v.typeId(), QMetaType::QString) << qPrintable(name);
        // The sheet formats' first value is the sheet count; a name without
        // a break reads with an empty first line.
        const QString expected = name == QStringLiteral("aFrmtFirst") ? QString()
                                 : name == QStringLiteral("aNaim")    ? QStringLiteral("\r\n12")
                                                                      : QStringLiteral("12");
        EXPECT_EQ(v.toString(), expected) << qPrintable(name);
    }
}

TEST(AttDocMembers, ReadOnlyMembersAreReadWithTheirKind)
{
    clsAttDoc o;
    o.set_aNaim(QStringLiteral("Корпус\r\nнижний"));
    o.set_aMate(QStringLiteral("Сталь 45"));
    o.set_aMateMCAD(QStringLiteral("Сталь 45"));
    o.set_aDensMCAD(QStringLiteral("7800"));
    o.set_aFirm(QStringLiteral("ООО\r\nРомашка"));
    // Only the last of the six dates is set, so the Postd list below must show five empty places
    // before it, while Stamp, Post and Postf are six empty texts.
    o.set_Postd5(QStringLiteral("01.01.24"));

    // The CrLf members give the place of the line break as text, counted from 1: "Корпус" has six
    // letters, so its break is at 7, and "ООО" gives 4; without a break the text is empty. The
    // ForDB members put a space where the break was. aNaim counts as modified because it was set
    // above, aPerv because it was not does not.
    const struct {
        const char* name;
        QVariant value;
    } texts[] = {
        {"aNaimForDB", QStringLiteral("Корпус нижний")},
        {"NaimCrLf", QStringLiteral("7")},
        {"aNaimMultiLine", QStringLiteral("Корпус\r\nнижний")},
        {"aMateForDB", QStringLiteral("Сталь 45")},
        {"MateCrLf", QString()},
        {"aFirmForDB", QStringLiteral("ООО Ромашка")},
        {"FirmCrLf", QStringLiteral("4")},
        {"aTdocDB", QString()},
        {"ObozIzmeNaim", QStringLiteral("Корпус нижний")},
        {"aNaimModified", true},
        {"aPervModified", false},
        {"Postd", QStringList({"", "", "", "", "", "01.01.24"})},
        {"Stamp", QStringList(6, QString())},
        {"Post", QStringList(6, QString())},
        {"Postf", QStringList(6, QString())},
    };
    for (const auto& t : texts) {
        const QString name = QString::fromLatin1(t.name);
        EXPECT_EQ(AttDocMembers::Get(o, name), t.value) << t.name;
        EXPECT_FALSE(AttDocMembers::CanLet(name)) << t.name;
        // Setting a read-only member is refused through the return value, and CanLet must agree
        // with that answer beforehand.
        EXPECT_FALSE(AttDocMembers::Let(o, name, QStringLiteral("x"))) << t.name;
    }
    EXPECT_EQ(AttDocMembers::Get(o, QStringLiteral("aMateMCAD")), QStringLiteral("Сталь 45"));
    EXPECT_EQ(AttDocMembers::Get(o, QStringLiteral("aDensMCAD")), QStringLiteral("7800"));
}

TEST(AttDocMembers, FixedCodesAreReadOnlyMembers)
{
    clsAttDoc o;
    // Gives the object a value that differs from the code, so A_OBOZ reading "OBOZ" shows that the
    // fixed code does not depend on the object's data.
    o.set_aObozFirst(QStringLiteral("АБВГ.123456.001"));
    const struct {
        const char* name;
        const char* code;
    } codes[] = {{"A_PROJ", "PROJ"}, {"A_OBOZ", "OBOZ"}, {"A_L1", "L1"},       {"A_NAIM1", "NAIM1"},
                 {"A_OBLU", "OBLU"}, {"A_INDE", "INDE"}, {"A_IZMD2", "IZMD2"}, {"A_ICUS", "ICUS"}};
    for (const auto& c : codes) {
        EXPECT_EQ(AttDocMembers::Get(o, QString::fromLatin1(c.name)), QString::fromLatin1(c.code)) << c.name;
        EXPECT_FALSE(AttDocMembers::Let(o, QString::fromLatin1(c.name), QStringLiteral("x"))) << c.name;
    }
    // The refused Let on "A_OBOZ" must not have reached the attribute of the same code.
    EXPECT_EQ(o.aOboz(), QStringLiteral("АБВГ.123456.001"));
    // Adds one for each name that starts with "A_"; the total must stay equal to the size of
    // AttrCodes::AllCodes(), which AttrCatalogTest also expects to be 64.
    int nCodes = 0;
    for (const QString& n : AttDocMembers::Names())
        nCodes += n.startsWith(QStringLiteral("A_"));
    EXPECT_EQ(nCodes, 64);
}

TEST(AttDocMembers, NamesAreUniqueMatchedWithoutCaseAndUnknownNamesFail)
{
    const QStringList names = AttDocMembers::Names();
    QSet<QString> folded;
    for (const QString& n : names)
        folded.insert(n.toCaseFolded());
    // Names are looked up without regard to case, so two that differ only in case would fold into
    // one here and could not be told apart by a caller.
    EXPECT_EQ(folded.size(), names.size());

    clsAttDoc o;
    // Shows two rules at once: "APROJ" finds aProj, and the setter keeps only the part before "_",
    // so "ПР1_2" becomes "ПР1".
    EXPECT_TRUE(AttDocMembers::Let(o, QStringLiteral("APROJ"), QStringLiteral("ПР1_2")));
    EXPECT_EQ(o.aProj(), QStringLiteral("ПР1"));
    EXPECT_EQ(AttDocMembers::Get(o, QStringLiteral("aproj")).toString(), QStringLiteral("ПР1"));

    // Near misses on purpose: suffixes on members that do not have them, a Stamp number past 5, a
    // made-up code, and a bare code without its "a". Each must fail in all three calls, Get by
    // returning an invalid QVariant.
    for (const char* unknown : {"", "aNope", "TitYesRef", "aTdocRef", "aMateRef", "aIzmkRef", "aFileFirst",
                                "aMateMCADFirst", "Stamp6", "A_XXXX", "OBOZ"}) {
        EXPECT_FALSE(AttDocMembers::Exists(QString::fromLatin1(unknown))) << unknown;
        EXPECT_FALSE(AttDocMembers::Get(o, QString::fromLatin1(unknown)).isValid()) << unknown;
        EXPECT_FALSE(AttDocMembers::Let(o, QString::fromLatin1(unknown), QStringLiteral("x"))) << unknown;
    }
}

TEST(AttDocMembers, SettingByNameAppliesTheMembersRules)
{
    clsAttDoc o;
    AttDocMembers::Let(o, QStringLiteral("aPageRef"), QStringLiteral("=список!R2C30"));
    AttDocMembers::Let(o, QStringLiteral("aPageFirst"), QString());
    // An empty first sheet number reads as "1", and the reference set just before survives it.
    EXPECT_EQ(o.aPage(), QStringLiteral("1"));
    EXPECT_EQ(o.aPageRef(), QStringLiteral("=список!R2C30"));

    // A lone "\n" divides the name as well; read back as several lines it comes out as "\r\n".
    AttDocMembers::Let(o, QStringLiteral("aNaimFirst"), QStringLiteral("Корпус\nнижний"));
    EXPECT_EQ(o.aNaim2(), QStringLiteral("нижний"));
    EXPECT_EQ(o.aNaimMultiLine(), QStringLiteral("Корпус\r\nнижний"));
}

TEST(AttDocMembers, EveryReferenceTellsWhetherTheRegisterSetOne)
{
    for (const QString& ref : ReferenceNames()) {
        // Turns "aPervRef" into "aPerv", from which the names of the HasRef and First members are
        // built.
        const QString stem = ref.chopped(3);
        const QString has = stem + QStringLiteral("HasRef");
        clsAttDoc o;
        // A text that merely starts with "=" is no reference when it is set through the plain
        // member; only the Ref member below makes one.
        AttDocMembers::Let(o, stem, QStringLiteral("=плоское"));
        EXPECT_EQ(AttDocMembers::Get(o, has), QVariant(false)) << qPrintable(has);
        EXPECT_FALSE(AttDocMembers::CanLet(has)) << qPrintable(has);
        AttDocMembers::Let(o, ref, QStringLiteral("=список!R3C5"));
        EXPECT_EQ(AttDocMembers::Get(o, has), QVariant(true)) << qPrintable(has);
        // A first value read from a document drops the reference; the sheet
        // number keeps its own.
        AttDocMembers::Let(o, stem + QStringLiteral("First"), QStringLiteral("2"));
        // For aPage the answer stays true, for every other stem it turns false.
        EXPECT_EQ(AttDocMembers::Get(o, has), QVariant(stem == QStringLiteral("aPage"))) << qPrintable(has);
    }
}
