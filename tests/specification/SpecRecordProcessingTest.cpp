/*
 * Exercises the steps that turn a record's text into a specification line: the leading exclusion
 * mark "—", the type prefixes "СБ " and "ДЕ ", and the remark naming the part a blank is made
 * into. The first two tests pass strings through functions; the other two fill the global arrOccu,
 * run one pass over it and read LineNew back. The given lines start at index 1 of arrOccu.
 */
#include <gtest/gtest.h>

#include "OccuTestHelpers.h"
#include "app/Globals.h"
#include "specification/SpecRecordProcessing.h"

TEST(SpecRecordProcessing, IncludeExcludeSetsOneMarkAndRemovesEveryMarkWithItsBlanks)
{
    struct Case {
        const char* line;
        bool bInclude;
        const char* result;
    };
    // Stripping stops at the first other character: "— —X" becomes "X", while "X —" keeps its
    // trailing mark. An empty line can be excluded too and becomes a lone mark.
    const Case cases[] = {
        {"X", false, "—X"},  {"—X", false, "—X"},  {"", false, "—"},
        {"— —X", true, "X"}, {"——  X", true, "X"}, {"X —", true, "X —"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Spec::IncludeExclude(c.line, c.bInclude), c.result) << c.line << " " << c.bInclude;
    // Excluding twice adds one mark.
    EXPECT_EQ(Spec::IncludeExclude(Spec::IncludeExclude("X", false), false), "—X");
}

TEST(SpecRecordProcessing, TypePrefixDroppedWithRecognitionAndAddedBehindTheMarksWithout)
{
    struct Case {
        const char* line;
        const char* sect;
        bool bRecognition;
        const char* result;
    };
    // Section 2 goes with СБ and section 3 with ДЕ; section 4 gets no prefix. A prefix already
    // present is not doubled, even behind a mark.
    const Case cases[] = {
        {"СБ АБВГ.1 Корпус", "2", true, "АБВГ.1 Корпус"},
        {"—СБ АБВГ.1 Корпус", "2", true, "—АБВГ.1 Корпус"},
        {"ДЕ АБВГ.2 Ось", "3", true, "АБВГ.2 Ось"},
        {"СБ ДЕ АБВГ.2 Ось", "3", true, "АБВГ.2 Ось"},
        // Too short to hold anything after the prefix.
        {"СБ X", "2", true, "СБ X"},
        {"АБВГ.1 Корпус", "2", false, "СБ АБВГ.1 Корпус"},
        {"АБВГ.2 Ось", "3", false, "ДЕ АБВГ.2 Ось"},
        {"—АБВГ.1 Корпус", "2", false, "—СБ АБВГ.1 Корпус"},
        {"—СБ АБВГ.1 Корпус", "2", false, "—СБ АБВГ.1 Корпус"},
        {"ДЕ АБВГ.2 Ось", "3", false, "ДЕ АБВГ.2 Ось"},
        {"Болт М8", "4", false, "Болт М8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Spec::LineTypePrefix(c.line, c.sect, c.bRecognition), c.result) << c.line;
}

TEST(SpecRecordProcessing, RecordsTakeTheirSectionAndWhatHasNoneIsExcludedWithItsBlank)
{
    arrOccu = OccusOf(QStringList{"Корпус", "Ось", "Круг 20", "—Шайба", "СБ АБВГ.1 Корпус"});
    arrOccu[1]->set_Sect("2");
    arrOccu[2]->set_Sect("3");
    arrOccu[2]->ThisFinished = true;
    // ZagotID is an index into arrOccu: record 2 is made from record 3.
    arrOccu[2]->ZagotID = 3;
    // The section the line names, else none.
    const auto sectOf = [](const QString& sLine) {
        return sLine.startsWith(u"СБ ")     ? QStringLiteral("2")
               : sLine.endsWith(u"Круг 20") ? QStringLiteral("6")
                                            : QStringLiteral("9");
    };
    // The section is asked for after the prefix is added, so "Корпус" becomes "СБ Корпус" and
    // stays in section 2. "ДЕ Ось" gets 9 and is excluded, and takes its blank along although that
    // one has section 6.
    Spec::RecordProcessing(sectOf, false);
    QStringList lines, sects;
    for (qsizetype i = 1; i < arrOccu.size(); ++i) {
        lines << arrOccu[i]->LineNew;
        sects << arrOccu[i]->Sect();
    }
    EXPECT_EQ(lines, QStringList({"СБ Корпус", "—ДЕ Ось", "—Круг 20", "—Шайба", "СБ АБВГ.1 Корпус"}));
    EXPECT_EQ(sects, QStringList({"2", "9", "6", "9", "2"}));
    EXPECT_EQ(arrOccu[0]->LineNew, "");
    ResetGlobals();
}

TEST(SpecRecordProcessing, VirtualComponentRemarksFollowThePartsMadeFromThem)
{
    arrOccu = OccusOf(QStringList{"Лента ПВХ (Заготовка для А.009) [м]", "Лента ПВХ", "А.005 Ось", "Круг 20"});
    for (qsizetype k = 1; k <= 4; ++k)
        arrOccu[k]->VarNumb = "00";
    arrOccu[1]->ThisVirtComp = true;
    arrOccu[2]->ThisVirtComp = true;
    arrOccu[1]->set_FinishedPaths({"/p/9.part"});
    arrOccu[2]->set_FinishedPaths({"/p/5.part"});
    arrOccu[3]->FullFileName = "/p/5.part";
    // Not virtual: left as it is.
    arrOccu[4]->set_FinishedPaths({"/p/5.part"});

    // No record has the path "/p/9.part", so the old remark of record 1 is dropped and its "[м]"
    // kept. Record 2 finds record 3 by path and takes the designation "А.005" from it.
    Spec::VirtualZagotRemarks();
    EXPECT_EQ(arrOccu[1]->LineNew, "Лента ПВХ [м]");
    EXPECT_EQ(arrOccu[2]->LineNew, "Лента ПВХ (Заготовка для А.005)");
    EXPECT_EQ(arrOccu[4]->LineNew, "Круг 20");
    ResetGlobals();
}
