/*
 * Pins the record that holds the title block's attributes. An attribute usually has a current
 * value, a first value to compare it with and a reference that reads as the current value while
 * none is held. Setting the first value also sets the current one and, for most attributes,
 * empties the reference, so references have to be set last. Part of the tests walk through the
 * members by name, so a new member is covered without being listed; the others fix the attributes
 * that depart from the pattern.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "attributes/AttDocMembers.h"
#include "attributes/clsAttDoc.h"

namespace {

// Reads every text member by name (flags left out).
// The record's members that hold state: every name but the fixed codes.
QStringList StateNames()
{
    // Names beginning with A_ are the fixed codes, which Clear and ClearRefs can't be expected to
    // change.
    QStringList out = AttDocMembers::Names();
    out.removeIf([](const QString& n) { return n.startsWith(QStringLiteral("A_")); });
    return out;
}

// The Modified flags are left out because they follow from the values, but the HasRef flags stay
// in: they alone tell a held reference from one that falls back to the value.
QHash<QString, QVariant> StateSnapshot(clsAttDoc& o)
{
    QHash<QString, QVariant> out;
    for (const QString& name : StateNames())
        if (!name.endsWith(QStringLiteral("Modified")))
            out.insert(name, AttDocMembers::Get(o, name));
    return out;
}

// These members read 1 where others read as empty, and the reference does so because it falls back
// to the sheet number.
bool IsPageValue(const QString& name)
{
    return name == QStringLiteral("aPage") || name == QStringLiteral("aPageFirst")
           || name == QStringLiteral("aPageRef");
}

} // namespace

// The kind of member is told from its name and type: flags are false, the lists hold six empty
// texts, the sheet number reads 1 and the remaining members are empty.
TEST(clsAttDoc, NewRecordIsEmptyExceptTheSheetNumberAndNothingIsModified)
{
    clsAttDoc o;
    for (const QString& name : StateNames()) {
        const QVariant v = AttDocMembers::Get(o, name);
        if (name.endsWith(QStringLiteral("Modified")) || name.endsWith(QStringLiteral("HasRef")))
            EXPECT_FALSE(v.toBool()) << qPrintable(name);
        else if (v.typeId() == QMetaType::QStringList)
            EXPECT_EQ(v.toStringList(), QStringList(6, QString())) << qPrintable(name);
        else if (IsPageValue(name))
            EXPECT_EQ(v.toString(), QStringLiteral("1")) << qPrintable(name);
        else
            EXPECT_EQ(v.toString(), QString()) << qPrintable(name);
    }
}

TEST(clsAttDoc, ClearResetsEverythingButTheMembersItLeaves)
{
    clsAttDoc o;
    // Each member gets a text containing its own name, so a value that ends up in the wrong member
    // shows as a difference.
    for (const QString& name : AttDocMembers::Names())
        AttDocMembers::Let(o, name, QStringLiteral("x ") + name);
    // Taken after the whole filling, since a later setter can change what an earlier one stored.
    const QHash<QString, QVariant> before = StateSnapshot(o);

    o.Clear();

    // These members must come through Clear with their values. The list is written out by hand, so
    // a change in what Clear resets has to be repeated here.
    QSet<QString> kept = {QStringLiteral("aFrmt"),    QStringLiteral("aFrmtFirst"), QStringLiteral("aPageRef"),
                          QStringLiteral("LiteProj"), QStringLiteral("AlitProj"),   QStringLiteral("TrueMass"),
                          QStringLiteral("TrueScal")};
    for (const char* stem : {"TitDepa", "TitCode", "TitMark", "TitYear"})
        kept << stem + QStringLiteral("First") << stem + QStringLiteral("Ref");
    // This member keeps its first value alone, as it has no reference.
    kept << QStringLiteral("TitYesFirst");
    // Four families of six lines, each with a first value and a reference, make 48 names that
    // stay.
    for (const char* family : {"Stamp", "Post", "Postf", "Postd"})
        for (int i = 0; i < 6; ++i)
            kept << family + QString::number(i) + QStringLiteral("First")
                 << family + QString::number(i) + QStringLiteral("Ref");
    // The current lines of these attributes are emptied, but the first values of their three lines
    // remain.
    for (const char* multi : {"aNaim", "aTdoc", "aMate", "aFirm"})
        for (int k = 1; k <= 3; ++k)
            kept << multi + QString::number(k) + QStringLiteral("First");

    const QHash<QString, QVariant> after = StateSnapshot(o);
    // The order of the branches matters. The joined first value of the material isn't in the kept
    // set and would otherwise be expected empty. A HasRef flag is expected true exactly when its
    // reference is kept: TitDepaHasRef loses six characters, gains Ref and is looked up as
    // TitDepaRef.
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const QString& name = it.key();
        if (name == QStringLiteral("aMateFirst")) // read from the kept line first values
            EXPECT_EQ(it.value().toString(), QStringLiteral("x aMate1First\r\nx aMate2First\r\nx aMate3First"));
        else if (name.endsWith(QStringLiteral("HasRef")))
            EXPECT_EQ(it.value(), QVariant(kept.contains(name.chopped(6) + QStringLiteral("Ref")))) << qPrintable(name);
        else if (kept.contains(name))
            EXPECT_EQ(it.value(), before.value(name)) << qPrintable(name);
        else if (it.value().typeId() == QMetaType::QStringList)
            EXPECT_EQ(it.value().toStringList(), QStringList(6, QString())) << qPrintable(name);
        else if (name == QStringLiteral("aPage") || name == QStringLiteral("aPageFirst"))
            EXPECT_EQ(it.value().toString(), QStringLiteral("1")) << qPrintable(name);
        else
            EXPECT_EQ(it.value().toString(), QString()) << qPrintable(name);
    }
    // The title page keeps its first values, so an emptied value reads as changed.
    EXPECT_TRUE(o.TitDepaModified());
    // Here the first value was emptied along with the current one, so the two agree.
    EXPECT_FALSE(o.aObozModified());
}

// The references get one common text that no value has, so the check for a changed reading can't
// pass or fail by coincidence.
TEST(clsAttDoc, ClearRefsDropsEveryReferenceAndKeepsTheValues)
{
    clsAttDoc o;
    for (const QString& name : AttDocMembers::Names())
        AttDocMembers::Let(o, name, QStringLiteral("x ") + name);
    // A first value empties its reference: the references last.
    for (const QString& name : AttDocMembers::Names())
        if (name.endsWith(QStringLiteral("Ref")))
            AttDocMembers::Let(o, name, QStringLiteral("=список!R2C2"));
    // Taken once the references are in place; the check that HasRef was true before relies on it.
    const QHash<QString, QVariant> before = StateSnapshot(o);

    o.ClearRefs();

    const QHash<QString, QVariant> after = StateSnapshot(o);
    int nRefs = 0;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const QString& name = it.key();
        // HasRef is tested first because such names also end in Ref and would otherwise fall into
        // the branch below.
        if (name.endsWith(QStringLiteral("HasRef"))) {
            ++nRefs;
            EXPECT_EQ(before.value(name), QVariant(true)) << qPrintable(name);
            EXPECT_EQ(it.value(), QVariant(false)) << qPrintable(name);
        } else if (name.endsWith(QStringLiteral("Ref"))) {
            // A reference no longer held reads as the plain value.
            EXPECT_NE(it.value(), before.value(name)) << qPrintable(name);
        } else {
            // Current values, first values and lists must be exactly as before.
            EXPECT_EQ(it.value(), before.value(name)) << qPrintable(name);
        }
    }
    // Guards against a loop that passes because it found few or no references to check.
    EXPECT_GT(nRefs, 60);
}

// Follows one ordinary attribute through its states. Setting the first value makes it current and
// drops the reference, and from then on Modified is an exact comparison of the two texts.
TEST(clsAttDoc, FirstValueSetsValueAndEmptiesReference)
{
    clsAttDoc o;
    o.set_aPervRef(QStringLiteral("=список!R5C3"));
    EXPECT_EQ(o.aPervRef(), QStringLiteral("=список!R5C3"));
    o.set_aPervFirst(QStringLiteral("АБВГ.123"));
    EXPECT_EQ(o.aPerv(), QStringLiteral("АБВГ.123"));
    EXPECT_EQ(o.aPervFirst(), QStringLiteral("АБВГ.123"));
    EXPECT_EQ(o.aPervRef(), QStringLiteral("АБВГ.123")); // falls back to the value
    EXPECT_FALSE(o.aPervModified());

    o.set_aPerv(QStringLiteral("абвг.123"));
    EXPECT_TRUE(o.aPervModified()); // letter case counts
    o.set_aPerv(QStringLiteral("АБВГ.123"));
    EXPECT_FALSE(o.aPervModified());
    o.set_aPerv(QStringLiteral("АБВГ.123 "));
    EXPECT_TRUE(o.aPervModified()); // nothing is trimmed

    // An empty first value is a valid starting point: a text entered afterwards counts as a
    // change.
    o.set_aIzmkFirst(QString());
    o.set_aIzmk(QStringLiteral("1"));
    EXPECT_TRUE(o.aIzmkModified());

    // No reference was ever set here, so reading it gives the current value.
    o.set_aAppd(QStringLiteral("01.02.23"));
    EXPECT_EQ(o.aAppdRef(), QStringLiteral("01.02.23"));
}

// The cut needs at least one character before the underscore: ПР1_2_3 becomes ПР1, but _ПР1 stays
// whole, as cutting it would leave nothing.
TEST(clsAttDoc, ProjectIndexIsCutAtTheFirstUnderscore)
{
    const struct {
        const char* given;
        const char* stored;
    } cases[] = {
        {"ПР1_2_3", "ПР1"}, {"A_", "A"}, {"_ПР1", "_ПР1"}, {"ПР1", "ПР1"}, {"", ""},
    };
    for (const auto& c : cases) {
        clsAttDoc o;
        o.set_aProj(QString::fromUtf8(c.given));
        EXPECT_EQ(o.aProj(), QString::fromUtf8(c.stored)) << c.given;
    }

    // The first value is cut in the same way. Otherwise ПР1_2 would be compared with the stored
    // ПР1, and an untouched index would read as changed.
    clsAttDoc o;
    o.set_aProjRef(QStringLiteral("список!R2C1"));
    o.set_aProjFirst(QStringLiteral("ПР1_2"));
    EXPECT_EQ(o.aProj(), QStringLiteral("ПР1"));
    EXPECT_EQ(o.aProjFirst(), QStringLiteral("ПР1"));
    EXPECT_FALSE(o.aProjModified());
    EXPECT_EQ(o.aProjRef(), QStringLiteral("ПР1"));
}

// For these two, blanks are ignored anywhere in the text when deciding on a change, so " 1,5кг "
// equals "1,5 кг". The figures still count.
TEST(clsAttDoc, MassAndScaleIgnoreBlanks)
{
    clsAttDoc o;
    o.set_aMassFirst(QStringLiteral("1,5 кг"));
    o.set_aMass(QStringLiteral(" 1,5кг "));
    EXPECT_FALSE(o.aMassModified());
    o.set_aMass(QStringLiteral("1,6 кг"));
    EXPECT_TRUE(o.aMassModified());

    o.set_aScalFirst(QStringLiteral("1:2"));
    o.set_aScal(QStringLiteral("1 : 2"));
    EXPECT_FALSE(o.aScalModified());
    o.set_aScal(QStringLiteral("1:5"));
    EXPECT_TRUE(o.aScalModified());

    // Other attributes count blanks.
    o.set_aObozFirst(QStringLiteral("АБВГ.1"));
    // One blank inside the designation is enough to mark it as changed.
    o.set_aOboz(QStringLiteral("АБВГ .1"));
    EXPECT_TRUE(o.aObozModified());
}

// An empty sheet number is replaced by 1 in both the current and the first value. Unlike the
// ordinary attributes, it keeps its reference when the first value is set, and also through Clear.
TEST(clsAttDoc, SheetNumberDefaultsToOneAndKeepsItsReference)
{
    clsAttDoc o;
    o.set_aPageRef(QStringLiteral("=список!R4C9"));
    o.set_aPageFirst(QString());
    EXPECT_EQ(o.aPage(), QStringLiteral("1"));
    EXPECT_EQ(o.aPageFirst(), QStringLiteral("1"));
    EXPECT_EQ(o.aPageRef(), QStringLiteral("=список!R4C9"));
    o.set_aPageFirst(QStringLiteral("3"));
    EXPECT_EQ(o.aPage(), QStringLiteral("3"));
    EXPECT_EQ(o.aPageRef(), QStringLiteral("=список!R4C9"));
    o.Clear();
    EXPECT_EQ(o.aPage(), QStringLiteral("1"));
    EXPECT_EQ(o.aPageRef(), QStringLiteral("=список!R4C9"));
}

// The formats depart from the pattern: their first value reads as the sheet count set through
// set_aPagsFirst, not as the formats just given. So "A4,A3" counts as changed against 2, and a
// current value of 2 does not.
TEST(clsAttDoc, FormatsFirstValueIsTheSheetCount)
{
    clsAttDoc o;
    o.set_aPagsFirst(QStringLiteral("2"));
    o.set_aFrmtFirst(QStringLiteral("A4,A3"));
    EXPECT_EQ(o.aFrmt(), QStringLiteral("A4,A3"));
    EXPECT_EQ(o.aFrmtFirst(), QStringLiteral("2"));
    EXPECT_TRUE(o.aFrmtModified());
    o.set_aFrmt(QStringLiteral("2"));
    EXPECT_FALSE(o.aFrmtModified());
}

// The text is trimmed as a whole, and then the last cell that isn't empty is returned with its own
// blanks. "  Р, О1  " thus gives " О1", and a cell holding one blank counts as filled, so " О1 ,
// ," gives that blank.
TEST(clsAttDoc, LiteLast)
{
    const struct {
        const char* given;
        const char* last;
    } cases[] = {
        {"", ""},         {"   ", ""}, {"О1", "О1"},     {"О,О1,А", "А"},      {"О,О1,", "О1"},
        {"О, О1", " О1"}, {",,", ""},  {" О1 , ,", " "}, {"  Р, О1  ", " О1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clsAttDoc::LiteLast(QString::fromUtf8(c.given)), QString::fromUtf8(c.last)) << c.given;
}

// The lines are trimmed, blank ones are skipped and the rest are joined by CR LF, so an empty
// middle line leaves no gap.
TEST(clsAttDoc, CorrectionAttribute)
{
    const struct {
        const char *l1, *l2, *l3, *result;
    } cases[] = {
        {"", " ", "  ", ""},
        {"", " Вал ", "", "Вал"},
        {" Корпус ", "", "нижний ", "Корпус\r\nнижний"},
        {"a", "b", "c", "a\r\nb\r\nc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            clsAttDoc::CorrectionAttribute(QString::fromUtf8(c.l1), QString::fromUtf8(c.l2), QString::fromUtf8(c.l3)),
            QString::fromUtf8(c.result))
            << c.l1 << "|" << c.l2 << "|" << c.l3;
}

// The argument is a reference that receives the same result as the return value. A caller who
// still needs the line breaks has to pass a copy.
TEST(clsAttDoc, SingleLineChangesTheCallersText)
{
    QString s = QStringLiteral(" Корпус\r\nнижний \r\n\r\n левый ");
    EXPECT_EQ(clsAttDoc::SingleLine(s), QStringLiteral("Корпус нижний левый"));
    EXPECT_EQ(s, QStringLiteral("Корпус нижний левый"));
}

// Works in place: runs of blanks become one, and blanks beside a line break or at the ends go.
// Tabs and empty lines stay, so "a \r\n \r\n b" keeps both of its breaks.
TEST(clsAttDoc, OneSpace)
{
    const struct {
        const char *given, *result;
    } cases[] = {
        {"a     b", "a b"}, {"  a  \r\n   b  ", "a\r\nb"}, {"a\t\tb", "a\t\tb"}, {"a \r\n \r\n b", "a\r\n\r\nb"},
        {"", ""},
    };
    for (const auto& c : cases) {
        QString s = QString::fromUtf8(c.given);
        clsAttDoc::OneSpace(s);
        EXPECT_EQ(s, QString::fromUtf8(c.result)) << c.given;
    }
}

// The lists are put together from the six lines of a family. A list fetched earlier doesn't follow
// later setters, and writing into one doesn't reach the record; changes have to go through the
// setters.
TEST(clsAttDoc, TitlePageArraysAreCopies)
{
    clsAttDoc o;
    EXPECT_EQ(o.Stamp(), QStringList(6, QString()));
    QStringList earlier = o.Stamp();
    o.set_Stamp2(QStringLiteral("СОГЛАСОВАНО"));
    o.set_Post5(QStringLiteral("Главный инженер"));
    o.set_Postf0(QStringLiteral("И.И. Иванов"));
    o.set_Postd3(QStringLiteral("01.01.24"));
    EXPECT_EQ(o.Stamp()[2], QStringLiteral("СОГЛАСОВАНО"));
    EXPECT_EQ(earlier[2], QString());
    EXPECT_EQ(o.Post()[5], QStringLiteral("Главный инженер"));
    EXPECT_EQ(o.Postf()[0], QStringLiteral("И.И. Иванов"));
    EXPECT_EQ(o.Postd()[3], QStringLiteral("01.01.24"));
    QStringList copy = o.Post();
    copy[5] = QStringLiteral("другое");
    EXPECT_EQ(o.Post5(), QStringLiteral("Главный инженер"));
}

TEST(clsAttDoc, TitlePageFollowsThePatternButClearKeepsFirstValuesAndReferences)
{
    clsAttDoc o;
    o.set_TitDepaRef(QStringLiteral("=список!R3C40"));
    o.set_TitDepaFirst(QStringLiteral("Министерство"));
    EXPECT_EQ(o.TitDepa(), QStringLiteral("Министерство"));
    EXPECT_EQ(o.TitDepaRef(), QStringLiteral("Министерство"));
    EXPECT_FALSE(o.TitDepaModified());
    o.set_TitDepa(QStringLiteral("министерство"));
    EXPECT_TRUE(o.TitDepaModified());

    // Set a second time because the first value above has emptied it, and Clear should meet a held
    // reference.
    o.set_TitDepaRef(QStringLiteral("=список!R3C40"));
    o.Clear();
    EXPECT_EQ(o.TitDepa(), QString());
    EXPECT_EQ(o.TitDepaFirst(), QStringLiteral("Министерство"));
    // The emptied value is compared with the kept Министерство, so the record reads as changed
    // right after Clear.
    EXPECT_TRUE(o.TitDepaModified());
    EXPECT_EQ(o.TitDepaRef(), QStringLiteral("=список!R3C40"));

    o.set_Postd4(QStringLiteral("02.03.24"));
    EXPECT_EQ(o.Postd4Ref(), QStringLiteral("02.03.24"));

    // This attribute has a current and a first value but no reference, so the member table must
    // not offer one.
    o.set_TitYesFirst(QStringLiteral("Да"));
    EXPECT_EQ(o.TitYes(), QStringLiteral("Да"));
    EXPECT_FALSE(o.TitYesModified());
    EXPECT_FALSE(AttDocMembers::Exists(QStringLiteral("TitYesRef")));
}
