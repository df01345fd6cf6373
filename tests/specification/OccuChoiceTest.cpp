/*
 * Exercises the choices offered for one record of the specification: which section buttons are
 * enabled and how they read, how a record line is split for the name box, which standard rows are
 * suggested and how many equal records surround a given one. The functions are called directly
 * with literal input, without a window or a database fixture. Occurrence arrays come from
 * OccuListOf, which puts a top record at 0, so the listed records are counted from 1.
 */
#include <gtest/gtest.h>

#include "app/clsFunc.h"
#include "specification/OccuChoice.h"
#include "specification/OccuListRecords.h"

using namespace OccuChoice;

TEST(OccuChoiceOffer, SectionsOfferedByKindOfRecordAndRecognition)
{
    struct Case {
        const char* why;
        OfferInput in;
        // Enabled per button, Sbor .. Othe.
        std::array<bool, SectionButtonCount> enabled;
    };
    // The flags after the name are given by position, and those left out keep their defaults. The
    // two detail cases differ only in the fourth value: with recognition on, five enabled buttons
    // shrink to one.
    const Case cases[] = {
        {"detail, recognition off", {"deta", "Ось"}, {true, true, false, true, true, true}},
        {"detail, recognition on", {"deta", "Ось", false, true}, {false, true, false, false, false, false}},
        {"standard sheet with a grade",
         {"stan", "Лист 2 ГОСТ 19903-2015 = Ст3сп", true},
         {false, true, true, false, true, false}},
        {"standard item, recognition on",
         {"stan", "Болт ГОСТ 7798-70", true, true},
         {false, false, true, false, true, false}},
        {"blank among materials",
         {"mate_lock", "Круг 20", false, false, true},
         {false, false, false, true, false, false}},
        {"blank that is a standard product",
         {"mate_lock", "Круг 20 ГОСТ 2590-2006", true, false, true},
         {false, false, true, true, false, false}},
        {"production variant of a detail",
         {"deta_lock", "Ось", false, false, false, true},
         {true, true, false, false, false, true}},
        {"leader note of other items", {"lnprch", "Клей"}, {false, false, false, true, true, true}},
        {"kit", {"komt", "Комплект ЗИП"}, {true, true, false, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const auto offer = SectionOffer(c.in);
        for (int b = 0; b < SectionButtonCount; ++b) {
            EXPECT_EQ(offer[b].bEnabled, c.enabled[b]) << SectionWord(SectionButton(b)).toStdString();
            // The pressed state is a substring test on the key, so a prefix or suffix does not
            // matter: "deta_lock" counts like "deta".
            EXPECT_EQ(offer[b].bValue, c.in.sKey.contains(SectionWord(SectionButton(b))));
        }
    }
}

TEST(OccuChoiceOffer, OwnSectionCaptionInCapitalsOthersKeepTheirFirstLetter)
{
    const auto offer = SectionOffer({"deta", "Ось"});
    EXPECT_EQ(offer[Deta].sCaption, "&ДЕТАЛИ");
    EXPECT_EQ(offer[Sbor].sCaption, "&Сборочные единицы");
    EXPECT_EQ(offer[Stan].sCaption, "С&тандартные изделия");
    EXPECT_EQ(offer[Othe].sCaption, "&Другие");
    // The vc prefix does not hide the section word, and the & stays before the same letter in
    // capitals.
    EXPECT_EQ(SectionOffer({"vcstan", "Болт"})[Stan].sCaption, "С&ТАНДАРТНЫЕ ИЗДЕЛИЯ");
}

TEST(OccuChoiceEditor, NameBoxAndNoteFromTheRecordLine)
{
    struct Case {
        const char* key;
        const char* line;
        const char* naimBox;
        const char* prim;
    };
    // Designation and name go on two lines; without a designation, as in "СБ Рама", there is no
    // leading break. The run of blanks after "АБВГ.711.002" is swallowed by the break. The part in
    // braces becomes a second line for "stan" but is left out for "deta_adop".
    const Case cases[] = {
        {"sbor", "—СБ АБВГ.301256.005 Рама сварная [Прим]", "АБВГ.301256.005\r\nРама сварная", "Прим"},
        {"sbor", "СБ Рама", "Рама", ""},
        {"deta_adop", "АБВГ.711.002   Ось {Х1}", "АБВГ.711.002\r\nОсь", ""},
        {"stan", "Болт М8-6gx25.58.019 ГОСТ 7798-70 {К1}", "Болт М8-6gx25.58.019 ГОСТ 7798-70\r\n{К1}", ""},
        {"prch", "Клей БФ-2 [на 1 м]", "Клей БФ-2", "на 1 м"},
    };
    // Handing the name back unchanged leaves only the breaks that NaimBoxText puts in itself.
    const auto breakName = [](const QString& s) { return s; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QString sKey = QString::fromUtf8(c.key);
        const EditorParts parts = EditorPartsOf(sKey, QString::fromUtf8(c.line));
        EXPECT_EQ(NaimBoxText(sKey, parts, breakName), QString::fromUtf8(c.naimBox));
        EXPECT_EQ(parts.sPrim, QString::fromUtf8(c.prim));
    }
    const EditorParts parts = EditorPartsOf("deta", "АБВГ.711.002 Ось длинная");
    EXPECT_EQ(NaimBoxText("deta", parts, [](const QString& s) { return QString(s).replace(' ', "\r\n"); }),
              "АБВГ.711.002\r\nОсь\r\nдлинная");
}

TEST(OccuChoiceSuggestions, StandardRowsByReferenceAndLatinSize)
{
    // The rows carry text in the third column alone, and that must be enough for a suggestion.
    Table2D arrStan(3, 0);
    const char* const rows[] = {"Болт М8 ГОСТ 7798-70", "Болт M8x25 ГОСТ 7798-70", "Болт M10x30 ГОСТ 7798-70",
                                "Винт M8 ГОСТ 17473-80"};
    for (const char* r : rows)
        arrStan.AppendRow({QString(), QString(), QString::fromUtf8(r)});
    const QStringList arrStd{"ГОСТ", "ОСТ"};
    const clsFunc func;
    struct Case {
        const char* naim;
        const char* file;
        QStringList expected;
    };
    // Latin GOST finds the ГОСТ rows, and the "Винт" row stays out. The file name "Болт M8x25"
    // narrows three bolts to one, but with a further word after the size all three come back.
    const Case cases[] = {
        {"Болт М8 GOST 7798-70", "Болт.SLDPRT", {rows[0], rows[1], rows[2]}},
        {"Болт М8 ГОСТ 7798-70", "Болт M8x25.SLDPRT", {rows[1]}},
        {"Болт М8 ГОСТ 7798-70", "Болт M8x25 M.SLDPRT", {rows[0], rows[1], rows[2]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(StandardSuggestions(QString::fromUtf8(c.naim), QString::fromUtf8(c.file), arrStan, arrStd, func),
                  c.expected)
            << c.naim;
    }
}

TEST(OccuChoiceRun, CountsTheRunAroundTheRecordWithinItsExecution)
{
    const OccuArray arr = OccuListOf({
        {"00", "А"},
        {"00", "—А"},
        {"00", "А"},
        {"00", "Б"},
        {"01", "А"},
    });
    struct Case {
        qsizetype i;
        const char* naim;
        qsizetype count;
        qsizetype run;
    };
    // Records 1 to 3 form a run of 3, but the marked "—А" is not counted, which gives 2. Record 5
    // has the same name in execution "01" and enters neither number. The last case asks for "А" at
    // record 4, itself a "Б", and still gets the run ending just above it.
    const Case cases[] = {{1, "А", 2, 3}, {3, "А", 2, 3}, {2, "А", 2, 3}, {4, "Б", 1, 1}, {4, "А", 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.i);
        // No run can have this length, so a value left unwritten would show.
        qsizetype run = -1;
        EXPECT_EQ(CountInToSpec(arr, c.i, "00", QString::fromUtf8(c.naim), run), c.count);
        EXPECT_EQ(run, c.run);
    }
}

TEST(OccuChoicePictures, KeysFromTheSectionWordOfAnIconKey)
{
    // The extra parentheses keep the commas of the template arguments and braces from splitting
    // the macro's arguments.
    EXPECT_EQ(ControlsColorKeys("vcsbor"),
              (std::array<QString, 5>{"onesbor", "cursbor", "ispsbor", "sborup", "sbordown"}));
    EXPECT_EQ(ControlsColorKeys("lnmate")[4], "matedown");
    EXPECT_EQ(ControlsColorKeys("sbor_lock")[0], "onesbor_lock");
}
