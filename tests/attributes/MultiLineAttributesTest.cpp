/*
 * Checks how clsAttDoc handles the four attributes that may span several lines: name, firm, kind
 * of document and material. Setting the whole text stores it and splits it into three lines, from
 * which the joined form and the modified flag are worked out. Setting a single line leaves the
 * stored text alone, so the two can disagree, and several tests rely on that. Some getters also
 * change state, so the order of reads within a test matters.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "attributes/clsAttDoc.h"

namespace {

const QString LF = QStringLiteral("\n");

// Collects the three lines so that one comparison covers them and a failure prints them together.
QStringList NaimLines(const clsAttDoc& o)
{
    return {o.aNaim1(), o.aNaim2(), o.aNaim3()};
}

} // namespace

TEST(MultiLineAttributes, SplitJoinAndBreakPositions)
{
    const struct {
        QString given;
        QString stored;
        QStringList lines;
        QString joined;
        QString positions;
    } cases[] = {
        {"1" + CRLF + "2" + CRLF + "3" + CRLF + "4",
         "1" + CRLF + "2" + CRLF + "3" + CRLF + "4",
         {"1", "2", "3 4"},
         "1 2 3 4",
         "2,5"},
        {"1" + LF + "2" + LF + "3" + LF + "4",
         "1" + CRLF + "2" + CRLF + "3" + LF + "4",
         {"1", "2", "3 4"},
         "1 2 3 4",
         "2,5"},
        {"1" + LF + "2" + CRLF + "3", "1" + LF + "2" + CRLF + "3", {"1" + LF + "2", "3", ""}, "1" + LF + "2 3", "4"},
        {"  Корпус   нижний  ", "  Корпус   нижний  ", {"Корпус нижний", "", ""}, "Корпус нижний", ""},
        {CRLF + "Корпус", CRLF + "Корпус", {"", "Корпус", ""}, "Корпус", "1"},
        {"Корпус" + CRLF + CRLF + "нижний",
         "Корпус" + CRLF + CRLF + "нижний",
         {"Корпус", "", "нижний"},
         "Корпус нижний",
         "7,9"},
        {" Вал " + CRLF + " ведомый ", " Вал " + CRLF + " ведомый ", {"Вал", "ведомый", ""}, "Вал ведомый", "6"},
        {"", "", {"", "", ""}, "", ""},
    };
    for (const auto& c : cases) {
        clsAttDoc o;
        o.set_aNaim(c.given);
        EXPECT_EQ(o.aNaimMultiLine(), c.stored) << qPrintable(c.given);
        EXPECT_EQ(NaimLines(o), c.lines) << qPrintable(c.given);
        // The joined form skips empty lines and collapses runs of blanks, so "Корпус", "" and
        // "нижний" give a single blank between the words.
        EXPECT_EQ(o.aNaimForDB(), c.joined) << qPrintable(c.given);
        EXPECT_EQ(o.NaimCrLf(), c.positions) << qPrintable(c.given);

        // The other three attributes split the same way.
        o.set_aFirm(c.given);
        o.set_aTdoc(c.given);
        o.set_aMate(c.given);
        EXPECT_EQ(QStringList({o.aFirm1(), o.aFirm2(), o.aFirm3()}), c.lines);
        EXPECT_EQ(QStringList({o.aTdoc1(), o.aTdoc2(), o.aTdoc3()}), c.lines);
        EXPECT_EQ(QStringList({o.aMate1(), o.aMate2(), o.aMate3()}), c.lines);
        EXPECT_EQ(o.aFirmForDB(), c.joined);
        EXPECT_EQ(o.aTdocDB(), c.joined);
        EXPECT_EQ(o.aMateForDB(), c.joined);
        EXPECT_EQ(o.FirmCrLf(), c.positions);
        EXPECT_EQ(o.TdocCrLf(), c.positions);
        EXPECT_EQ(o.MateCrLf(), c.positions);
    }
}

TEST(MultiLineAttributes, ReadingTheStoredText)
{
    clsAttDoc o;
    o.set_aNaim(QStringLiteral("  Корпус   нижний  "));
    EXPECT_EQ(o.aNaim(), CRLF + "  Корпус   нижний  "); // a name without a break
    o.set_aMate(QStringLiteral("  Корпус   нижний  "));
    EXPECT_EQ(o.aMate(), QStringLiteral("  Корпус   нижний  "));
    o.set_aFirm(QStringLiteral("  Корпус   нижний  "));
    EXPECT_EQ(o.aFirm(), QStringLiteral("  Корпус   нижний  "));
    o.set_aTdoc(QStringLiteral("Чертеж"));
    EXPECT_EQ(o.aTdoc(), QStringLiteral("Чертеж"));

    const QString withBreaks = "1" + CRLF + "2" + CRLF + "3" + CRLF + "4";
    o.set_aNaim(withBreaks);
    EXPECT_EQ(o.aNaim(), withBreaks);

    o.set_aNaim(QStringLiteral("Корпус"));
    EXPECT_EQ(o.aNaim(), CRLF + "Корпус");
    // With no reference stored, the getter returns the text as it was given, without the leading
    // break that aNaim adds.
    EXPECT_EQ(o.aNaimRef(), QStringLiteral("Корпус"));
    EXPECT_EQ(o.aNaimMultiLine(), QStringLiteral("Корпус"));
    o.set_aNaimRef(QStringLiteral("=список!R2C3"));
    EXPECT_EQ(o.aNaimRef(), QStringLiteral("=список!R2C3"));

    // An empty name does not get the leading break.
    o.set_aNaim(QString());
    EXPECT_EQ(NaimLines(o), QStringList({"", "", ""}));
    EXPECT_EQ(o.aNaim(), QString());
}

TEST(MultiLineAttributes, EmptyStoredTextReadsTheLinesJoined)
{
    clsAttDoc o;
    o.set_aNaim2(QStringLiteral("2"));
    EXPECT_EQ(o.aNaim(), CRLF + "2");
    EXPECT_EQ(o.aNaimMultiLine(), QString()); // setting a line leaves the stored text alone

    o.set_aNaim2(QString());
    o.set_aNaim1(QStringLiteral("1"));
    o.set_aNaim3(QStringLiteral("3"));
    EXPECT_EQ(o.aNaim(), "1" + CRLF + "3");

    o.set_aFirm1(QStringLiteral("ООО"));
    o.set_aFirm2(QStringLiteral("Ромашка"));
    EXPECT_EQ(o.aFirm(), "ООО" + CRLF + "Ромашка");
    o.set_aTdoc1(QStringLiteral("Чертеж"));
    EXPECT_EQ(o.aTdoc(), QString()); // the kind of document is its stored text only
}

TEST(MultiLineAttributes, FirstValuesAndModifiedFlags)
{
    clsAttDoc o;
    const QString first = "Корпус" + CRLF + "нижний";
    // Set before the first value, to show that the first-value setter empties it.
    o.set_aNaimRef(QStringLiteral("=список!R2C3"));
    o.set_aNaimFirst(first);
    EXPECT_EQ(o.aNaim(), first);
    EXPECT_EQ(o.aNaimFirst(), first);
    EXPECT_EQ(o.aNaimRef(), first); // the reference was emptied
    EXPECT_FALSE(o.aNaimModified());

    o.set_aNaim(QStringLiteral("Корпус  нижний"));
    EXPECT_FALSE(o.aNaimModified()); // breaks and blank runs never count
    // It was set with a break but comes back on one line, because reading the modified flag
    // flattens the first value.
    EXPECT_EQ(o.aNaimFirst(), QStringLiteral("Корпус нижний"));
    // Differs only in the case of one letter, which does count as a change.
    o.set_aNaim(QStringLiteral("корпус нижний"));
    EXPECT_TRUE(o.aNaimModified());

    // A first value with bare line feeds keeps them, the value gets CR LF.
    o.set_aFirmFirst("ООО" + LF + "Ромашка");
    // Read before the modified flag, which would put the first value on one line.
    EXPECT_EQ(o.aFirmFirst(), "ООО" + LF + "Ромашка");
    EXPECT_EQ(o.aFirm(), "ООО" + CRLF + "Ромашка");
    EXPECT_FALSE(o.aFirmModified());

    // Line first values: set line and first, leave the attribute's texts.
    o.set_aTdocFirst(QStringLiteral("Чертеж"));
    o.set_aTdoc2First(QStringLiteral("сборочный"));
    EXPECT_EQ(o.aTdoc2(), QStringLiteral("сборочный"));
    EXPECT_EQ(o.aTdoc2First(), QStringLiteral("сборочный"));
    EXPECT_EQ(o.aTdocFirst(), QStringLiteral("Чертеж"));
    EXPECT_EQ(o.aTdoc(), QStringLiteral("Чертеж"));
    EXPECT_TRUE(o.aTdocModified()); // the current lines now read «Чертеж сборочный»
}

TEST(MultiLineAttributes, MaterialFirstValueFromLinesAndBlankMaterial)
{
    clsAttDoc o;
    // No first text is stored for the material as a whole, so aMateFirst is put together from the
    // first values of the lines.
    o.set_aMate1First(QStringLiteral("Загот."));
    o.set_aMate2First(QStringLiteral("АБВГ.123"));
    EXPECT_EQ(o.aMateFirst(), "Загот." + CRLF + "АБВГ.123");
    // The modified flag compares with the stored first text, which is empty.
    EXPECT_TRUE(o.aMateModified());
    // With the lines empty the joined form is empty too and equals the stored first text, although
    // the first values of the lines remain.
    o.set_aMate1(QString());
    o.set_aMate2(QString());
    EXPECT_FALSE(o.aMateModified());

    o.set_aMateMCAD(QStringLiteral("Сталь 45"));
    o.set_aMate1(QStringLiteral("загот."));
    o.set_aMate2(QStringLiteral("АБВГ.123"));
    // Setting lines does not hide the name by itself. It reads as empty only after aMateForDB has
    // met a joined text that starts with "загот".
    EXPECT_EQ(o.aMateMCAD(), QStringLiteral("Сталь 45"));
    EXPECT_EQ(o.aMateForDB(), QStringLiteral("загот. АБВГ.123"));
    EXPECT_EQ(o.aMateMCAD(), QString());

    o.set_aMateMCAD(QStringLiteral("Сталь 45"));
    // The same word further along in the text does not hide the name.
    o.set_aMate(QStringLiteral("Сталь 45 загот."));
    EXPECT_EQ(o.aMateForDB(), QStringLiteral("Сталь 45 загот."));
    EXPECT_EQ(o.aMateMCAD(), QStringLiteral("Сталь 45"));

    // Reading the modified flag reads the joined form too.
    o.set_aMate(QStringLiteral("Заготовка АБВГ.1"));
    EXPECT_EQ(o.aMateMCAD(), QString());
    o.set_aMate(QStringLiteral("Сталь 45"));
    EXPECT_EQ(o.aMateMCAD(), QStringLiteral("Сталь 45")); // the stored name stayed
    o.set_aMate1(QStringLiteral("Заготовка"));
    // Called for its side effect, so the result is not used: it works out the joined form, which
    // now starts with "Заготовка".
    o.aMateModified();
    EXPECT_EQ(o.aMateMCAD(), QString());
    // Emptying the line does not bring the name back, as nothing has read the joined form since.
    o.set_aMate1(QString());
    EXPECT_EQ(o.aMateMCAD(), QString());
}

TEST(MultiLineAttributes, DensityReadsOnlyAsANumber)
{
    // A comma and a point are both accepted as the decimal sign, and the text is returned as
    // given, not reformatted. Text that is no number reads as empty.
    const struct {
        const char *given, *read;
    } cases[] = {{"7,85", "7,85"}, {"7.85", "7.85"}, {"abc", ""}, {"", ""}};
    for (const auto& c : cases) {
        clsAttDoc o;
        o.set_aDensMCAD(QString::fromUtf8(c.given));
        EXPECT_EQ(o.aDensMCAD(), QString::fromUtf8(c.read)) << c.given;
    }
}

TEST(MultiLineAttributes, ObozIzmeNaim)
{
    clsAttDoc o;
    o.set_aOboz(QStringLiteral("АБВГ.123456.001"));
    // The name is given with a break to show that the joined form is used. The change number
    // appears in brackets directly after the designation, and an empty one leaves no brackets.
    o.set_aNaim("Корпус" + CRLF + "нижний");
    EXPECT_EQ(o.ObozIzmeNaim(), QStringLiteral("АБВГ.123456.001 Корпус нижний"));
    o.set_aIzme(QStringLiteral("2"));
    EXPECT_EQ(o.ObozIzmeNaim(), QStringLiteral("АБВГ.123456.001(2) Корпус нижний"));
}

TEST(MultiLineAttributes, ClearEmptiesTextsAndKeepsLineFirstValues)
{
    clsAttDoc o;
    o.set_aNaimFirst("Корпус" + CRLF + "нижний");
    o.set_aNaim1First(QStringLiteral("Корпус"));
    // Since the getter falls back on the value, an empty result after Clear means that both the
    // reference and the firm text are gone.
    o.set_aFirmRef(QStringLiteral("=список!R2C9"));
    o.set_aMateMCAD(QStringLiteral("Сталь 45"));
    o.set_aMateDBSW(QStringLiteral("Материалы"));
    o.set_aDensMCAD(QStringLiteral("7800"));
    o.set_ObozLUFirst(QStringLiteral("АБВГ.1-ЛУ"));
    o.Clear();
    EXPECT_EQ(o.aNaim(), QString());
    EXPECT_EQ(o.aNaimFirst(), QString());
    EXPECT_EQ(o.aNaim1(), QString());
    // The exception: the first value of a line outlives Clear, while the first value of the whole
    // name does not. Code that reuses a cleared record can still meet it.
    EXPECT_EQ(o.aNaim1First(), QStringLiteral("Корпус"));
    EXPECT_EQ(o.aFirmRef(), QString());
    EXPECT_EQ(o.aMateMCAD(), QString());
    EXPECT_EQ(o.aMateDBSW(), QString());
    EXPECT_EQ(o.aDensMCAD(), QString());
    EXPECT_EQ(o.ObozLU(), QString());
    EXPECT_EQ(o.ObozLUFirst(), QString());
}
