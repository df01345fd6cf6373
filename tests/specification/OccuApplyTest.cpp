/*
 * Checks how an edited name is written back to the specification. NewLine turns the editor's
 * boxes, the buttons and the old line into an AppliedLine; ApplyToRecord puts that into the edited
 * record, and ApplyToOthers, DesignationNamed and BlankNamesApplied carry it to related records.
 * NaimsToPartsNumbers turns names into part numbers. The fixture's records differ from each other
 * in file, instance, execution, section or leading dash, so that each rule for choosing records
 * has one that must stay unchanged.
 */
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "specification/OccuApply.h"
#include "specification/OccuList.h"
#include "specification/OccuListRecords.h"
#include "specification/SpecRecordTexts.h"

using namespace OccuApply;

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

TEST(OccuApplyZagot, ThePartFromTheBlankMarkToItsClosingParenthesis)
{
    // The part is removed wherever it occurs and doubled blanks left behind shrink to one: "Лист
    // (…) x  (…)" becomes "Лист x ", with the blank at the end kept. The returned part keeps its
    // inner blanks, but the designation taken from it is trimmed. Without the closing parenthesis
    // nothing is found.
    struct Case {
        const char* str;
        const char* part;
        const char* oboz;
        const char* without;
    };
    const Case cases[] = {
        {"Круг 20 (Заготовка для АБВГ.715432.003)", "(Заготовка для АБВГ.715432.003)", "АБВГ.715432.003", "Круг 20 "},
        {"Лист (Заготовка для А, Б) x  (Заготовка для А, Б)", "(Заготовка для А, Б)", "А, Б", "Лист x "},
        {"Круг (Заготовка для  Вал) [Прим]", "(Заготовка для  Вал)", "Вал", "Круг [Прим]"},
        {"Круг 20 (Заготовка для АБВГ", "", "", ""},
        {"Круг 20", "", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.str);
        // The old texts show that both outputs are emptied when there is no such part, so a caller
        // can't pick up values from an earlier call.
        QString sOboz = QStringLiteral("old");
        QString sWithOut = QStringLiteral("old");
        EXPECT_EQ(ZagotForOboz(S(c.str), sOboz, sWithOut), S(c.part));
        EXPECT_EQ(sOboz, S(c.oboz));
        EXPECT_EQ(sWithOut, S(c.without));
    }
}

class OccuApplyLine : public ::testing::Test {
protected:
    // The tests change the global recognition setting, so the globals are reset before and after
    // each one to keep the order of tests from mattering.
    void SetUp() override { ResetGlobals(); }
    void TearDown() override { ResetGlobals(); }
};

TEST_F(OccuApplyLine, TheNewLineFromTheEditor)
{
    enum Button { None, Sbor, Deta };
    struct Case {
        const char* why;
        bool bRecognition;
        Button button;
        bool bZagot;
        const char* oldLine; // the record's line as it was
        const char* naim;
        const char* prim;
        const char* line;
        const char* sect;
        const char* oboz;
    };
    // In the first case the box's first line is the designation, the next two join into "Ось
    // поворотная", the note goes into brackets, and ": 2" is carried over from the old line. With
    // recognition on the same input loses its "ДЕ" mark. The dash before the old line does not
    // come back here; ApplyToRecord deals with it. The renamed blank likewise takes its
    // "(Заготовка для …)" from the old line, since the box has "Круг 25" alone.
    const Case cases[] = {
        {"a detail, recognition off", false, Deta, false, "—ДЕ АБВГ.715432.003 Ось: 2",
         "АБВГ.715432.003\r\nОсь\r\nповоротная", "Прим.", "ДЕ АБВГ.715432.003 Ось поворотная [Прим.]: 2", "3",
         "АБВГ.715432.003"},
        {"a detail, recognition on", true, Deta, false, "—ДЕ АБВГ.715432.003 Ось: 2",
         "АБВГ.715432.003\r\nОсь\r\nповоротная", "Прим.", "АБВГ.715432.003 Ось поворотная [Прим.]: 2", "3",
         "АБВГ.715432.003"},
        {"an assembly unit split at its blank", false, Sbor, false, "СБ Рама",
         " АБВГ.301256.005  Рама \r\n\r\nсварная ", "", "СБ АБВГ.301256.005 Рама сварная", "2", "АБВГ.301256.005"},
        {"an unrecognised first word stays in the name", true, Sbor, false, "Рама", "Рама сварная", "", "Рама сварная",
         "9", ""},
        {"a rivet's standard in Latin letters", false, None, false, "Заклепка", "Заклепка 3х10- ОСТ 1 34040-79", "",
         "Заклепка 3х10-OCT 1 34040-79", "9", ""},
        {"a renamed blank keeps its list", false, None, true, "Круг 20 (Заготовка для АБВГ.715432.003)", "Круг 25", "",
         "Круг 25 (Заготовка для АБВГ.715432.003)", "9", ""},
        {"a note of blanks and breaks is no note", false, None, false, "Клей: 0,5 кг", "Клей", "  \r\n ",
         "Клей: 0,5 кг", "9", ""},
        {"a two-line note goes on one line", false, None, false, "Клей", "Клей", "Прим\r\nдва", "Клей [Прим два]", "9",
         ""},
    };
    // Both tables are empty, so the section comes from the name itself and not from table entries.
    const auto sectByNaim = [](const QString& s) { return Spec::SectByNaim(s, Table2D(), Table2D()); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The setting goes into the global as well as into the argument of NewLine, so that the
        // two agree.
        cfgObozRecognition = c.bRecognition;
        QString sOut;
        EditorTexts editor;
        editor.sNaimBox = S(c.naim);
        editor.sPrimBox = S(c.prim);
        // The editor gets the old line as NaimFromLine returns it, not as the record stores it.
        editor.sOldLine = OccuList::NaimFromLine(S(c.oldLine), sOut);
        editor.bZagot = c.bZagot;
        editor.bSbor = c.button == Sbor;
        editor.bDeta = c.button == Deta;
        const AppliedLine applied = NewLine(editor, c.bRecognition, sectByNaim);
        EXPECT_EQ(applied.sLine, S(c.line));
        EXPECT_EQ(applied.sSect, S(c.sect));
        EXPECT_EQ(applied.sOboz, S(c.oboz));
    }
}

TEST_F(OccuApplyLine, WhatTheDatabaseStepTakes)
{
    EditorTexts editor;
    editor.sNaimBox = S("АБВГ.715432.013\r\nОсь \r\n поворотная");
    editor.sPrimBox = S("Прим\r\nдва");
    editor.sOldLine = S("АБВГ.715432.003 Ось");
    editor.bDeta = true;
    // The function for the section gives "9" whatever the name, so the "3" expected below must
    // come from the detail button.
    const AppliedLine a = NewLine(editor, false, [](const QString&) { return QStringLiteral("9"); });
    // The name keeps its line breaks here, with the blanks round them trimmed, while sLineName is
    // the same name on one line.
    EXPECT_EQ(a.sNaim, S("Ось\r\nповоротная"));
    EXPECT_EQ(a.sPrim, S("Прим\r\nдва"));
    EXPECT_EQ(a.sObozSect, S("3"));
    EXPECT_EQ(a.sOldOboz, S("АБВГ.715432.003"));
    EXPECT_EQ(a.sLineName, S("Ось поворотная"));
    // Designation and name without the note, which travels apart in sPrimText.
    EXPECT_EQ(a.sText, S("АБВГ.715432.013 Ось поворотная"));

    // Only a detail's old designation is kept.
    editor.bDeta = false;
    editor.bSbor = true;
    EXPECT_EQ(NewLine(editor, false, [](const QString&) { return QStringLiteral("9"); }).sOldOboz, "");
}

TEST_F(OccuApplyLine, TheRecordTakesItsLineMarkAndVariantNote)
{
    clsOccu occu;
    // Marks the record as a substitute, whose note goes into SubstitutePrim, with the leading
    // blank of sPrimText kept.
    occu.ThisSubstitute = true;
    AppliedLine a;
    a.sLine = S("ДЕ Ось [Прим]");
    a.sPrimText = S(" [Прим]");
    a.sSect = S("3");
    // With false the line gets a leading dash; the second call, with true, writes it without one.
    ApplyToRecord(occu, a, false, S("A1, A2"));
    EXPECT_EQ(occu.LineNew, S("—ДЕ Ось [Прим]"));
    EXPECT_EQ(occu.SubstitutePrim, S(" [Прим]"));
    EXPECT_EQ(occu.Sect(), S("3"));
    EXPECT_EQ(occu.RefDes, S("A1, A2"));
    ApplyToRecord(occu, a, true, QString());
    EXPECT_EQ(occu.LineNew, S("ДЕ Ось [Прим]"));
}

// Records of the axle in two executions, the same component by its file or
// its instance name, beside a bushing and a virtual blank made from the
// axle and a shaft.
class OccuApplyOthers : public ::testing::Test {
protected:
    // Tests also call this in their middle to get fresh records, because the calls under test
    // change them in place.
    void SetUp() override
    {
        arr = OccuListOf({
            {"00", "ДЕ АБВГ.715432.003 Ось: 2", "3", "1", "1", "", "Ось.SLDPRT"},                 // 1, applied
            {"00", "АБВГ.715432.003 Ось: 3", "3", "1", "1", "", "ось.sldprt"},                    // 2
            {"00", "АБВГ.715432.003 Ось поворотная", "3", "1", "1", "", "Ось.SLDPRT"},            // 3
            {"01", "АБВГ.715432.003 Ось: 4", "3", "1", "1", "", "Ось.SLDPRT"},                    // 4
            {"00", "—АБВГ.715432.003 Ось", "3", "1", "1", "", "Ось.SLDPRT"},                      // 5
            {"00", "АБВГ.715432.003 Ось", "3", "1", "1", "", "Другая.SLDPRT"},                    // 6
            {"00", "АБВГ.715432.003 Ось", "3", "1", "1", "", "Ось.SLDPRT"},                       // 7
            {"00", "АБВГ.713161.004 Втулка", "3", "2", "1", "", "Втулка.SLDPRT"},                 // 8
            {"00", "Круг 25 (Заготовка для АБВГ.715432.003, АБВГ.715432.005)", "6", "3", "1", "", // 9
             "[ В и р т у а л ь н ы й   к о м п о н е н т ]"},
        });
        // Records 1 and 6 share an instance name apart from case but not a file. Record 7 has the
        // file of record 1 but another instance name, and so counts as another component.
        arr[1]->InstanceName = QStringLiteral("Ось-1");
        arr[6]->InstanceName = QStringLiteral("ОСЬ-1");
        arr[7]->InstanceName = QStringLiteral("Ось-2");
        arr[9]->ThisVirtComp = true;
        arr[9]->ThisZagot = true;
        // The second path names the axle's file in other case, which links this blank to record 1.
        arr[9]->set_FinishedPaths({QStringLiteral("/w/Pr1/Вал.SLDPRT"), QStringLiteral("/w/Pr1/ОСЬ.sldprt")});
        // What NewLine would have given for record 1. sOldOboz stays empty, so no designation is
        // replaced in the blank unless a test sets it.
        applied.sOboz = QStringLiteral("АБВГ.715432.003");
        applied.sText = S("АБВГ.715432.003 Ось поворотная");
        applied.sPrimText = S(" [Прим.]");
        applied.sSect = QStringLiteral("3");
        // The edited record already has its new line, as the calls under test start after that
        // step.
        arr[1]->LineNew = S("ДЕ АБВГ.715432.003 Ось поворотная [Прим.]: 2");
    }
    QStringList Lines() const
    {
        QStringList lines;
        // Starts at 1, so record k stands at k - 1 in the list.
        for (qsizetype k = 1; k < arr.size(); ++k)
            lines << arr[k]->LineNew;
        return lines;
    }

    OccuArray arr;
    AppliedLine applied;
};

TEST_F(OccuApplyOthers, EachScopeReachesItsRecordsKeepingTheirQualifiers)
{
    const QString sNew = S("АБВГ.715432.003 Ось поворотная [Прим.]");
    const QStringList before = Lines();
    struct Case {
        // Record numbers, counted from 1. Record 3 already reads like the applied text and takes
        // the note even under Scope::Record; record 4 is in another execution and joins under
        // Scope::Executions.
        Scope scope;
        QList<qsizetype> changed;
    };
    // 2 by its file (case ignored), 6 by its instance name; 7 is another
    // instance, 5 is left out, 8 another component.
    const Case cases[] = {{Scope::Record, {3}}, {Scope::Assembly, {2, 3, 6}}, {Scope::Executions, {2, 3, 4, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.scope));
        // Each scope must start from the untouched records, or the changes of the one before would
        // show up in the comparison.
        SetUp();
        ApplyToOthers(arr, 1, c.scope, applied, false, QString());
        QStringList expected = before;
        for (const qsizetype k : c.changed) {
            const QString sOld = before[k - 1];
            // What follows the last colon is the record's own quantity and stays: record 2 ends in
            // ": 3" after the change, and record 3, which has no colon, gets nothing added.
            const qsizetype nColon = sOld.lastIndexOf(u':');
            expected[k - 1] = sNew + (nColon >= 0 ? sOld.mid(nColon) : QString());
        }
        EXPECT_EQ(Lines(), expected);
    }
}

TEST_F(OccuApplyOthers, ARenamedDetailIsRenamedInTheVirtualBlanksList)
{
    applied.sOboz = QStringLiteral("АБВГ.715432.013");
    // The old designation is what is looked for in the blank's list. There "АБВГ.715432.003"
    // becomes "АБВГ.715432.013", and the other entry stays.
    applied.sOldOboz = QStringLiteral("АБВГ.715432.003");
    ApplyToOthers(arr, 1, Scope::Record, applied, false, QString());
    EXPECT_EQ(arr[9]->LineNew, S("Круг 25 (Заготовка для АБВГ.715432.013, АБВГ.715432.005)"));

    // A blank whose first finished part is not named is not looked into.
    SetUp();
    // The axle's path is still in the list, in second place, but the empty first path is enough to
    // leave the blank alone.
    arr[9]->set_FinishedPaths({QString(), QStringLiteral("/w/Pr1/Ось.SLDPRT")});
    applied.sOboz = QStringLiteral("АБВГ.715432.013");
    applied.sOldOboz = QStringLiteral("АБВГ.715432.003");
    ApplyToOthers(arr, 1, Scope::Record, applied, false, QString());
    EXPECT_EQ(arr[9]->LineNew, S("Круг 25 (Заготовка для АБВГ.715432.003, АБВГ.715432.005)"));
}

TEST_F(OccuApplyOthers, ARecordWithoutFileChangesNoOther)
{
    // Two records without a file must not pass for the same component because both names are
    // empty. Record 6 still shares the instance name with record 1, and it stays unchanged as
    // well.
    arr[1]->Filename.clear();
    arr[2]->Filename.clear();
    const QStringList before = Lines();
    ApplyToOthers(arr, 1, Scope::Executions, applied, true, QString());
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(arr[2]->ObozNew, "");
}

TEST_F(OccuApplyOthers, NamesIntoPartNumbersInsideTheProjectFolder)
{
    // "/w/Pr10" begins with the text "/w/Pr1" but is another folder, so a plain comparison of
    // beginnings would wrongly let this record in.
    arr[3]->FullFileName = QStringLiteral("/w/Pr10/Ось.SLDPRT");
    // The folder is given in other case and must still match. Part numbers also reach further than
    // lines: under Scope::Record, records 2, 4 and 6 keep their lines but get the part number, and
    // so does record 1 itself.
    ApplyToOthers(arr, 1, Scope::Record, applied, true, QStringLiteral("/W/pr1"));
    QStringList partNumbers;
    for (qsizetype k = 1; k < arr.size(); ++k)
        partNumbers << arr[k]->ObozNew;
    // 3 lies outside, 5 is left out, 7 is another instance.
    EXPECT_EQ(partNumbers,
              (QStringList{applied.sText, applied.sText, "", applied.sText, "", applied.sText, "", "", ""}));

    SetUp();
    arr[3]->FullFileName = QStringLiteral("/w/Pr10/Ось.SLDPRT");
    // With -1 the call goes through the whole list and gives each record a number from its own
    // line, without mark, dash, note, quantity or blank part, so record 9 gives "Круг 25". Record
    // 5, with its leading dash, is included here.
    NaimsToPartsNumbers(arr, -1, QStringLiteral("/w/Pr1"));
    partNumbers.clear();
    for (qsizetype k = 1; k < arr.size(); ++k)
        partNumbers << arr[k]->ObozNew;
    EXPECT_EQ(partNumbers, (QStringList{"АБВГ.715432.003 Ось поворотная", "АБВГ.715432.003 Ось", "",
                                        "АБВГ.715432.003 Ось", "АБВГ.715432.003 Ось", "АБВГ.715432.003 Ось",
                                        "АБВГ.715432.003 Ось", "АБВГ.713161.004 Втулка", "Круг 25"}));

    // One record; an empty project folder holds every path.
    SetUp();
    arr[3]->FullFileName = QStringLiteral("/elsewhere/Ось.SLDPRT");
    // An index in place of -1 limits the call to that record, and record 2 stays empty.
    NaimsToPartsNumbers(arr, 3, QString());
    EXPECT_EQ(arr[3]->ObozNew, "АБВГ.715432.003 Ось поворотная");
    EXPECT_EQ(arr[2]->ObozNew, "");
}

TEST_F(OccuApplyOthers, TheDesignationsOtherRecordsTakeTheNameKeepingTheRestOfTheirLines)
{
    applied.sLineName = S("Ось поворотная");
    // This record's mark, note and quantity all differ from the applied ones, so the result shows
    // that just the name between them is replaced.
    arr[7]->LineNew = S("ДЕ АБВГ.715432.003 Ось [Другое]: 5");
    arr[8]->LineNew = S("АБВГ.715432.003 Ось");
    // The designation is the same but the section is now 2, against 3 in the applied line, and
    // that keeps the record out.
    arr[8]->set_Sect(QStringLiteral("2"));
    // Records are found by designation, not by component: record 6 with another file, record 7
    // with another instance and record 4 of another execution are renamed too.
    DesignationNamed(arr, 1, applied);
    // 5 is left out, 8 lies in another section, 9 only names the
    // designation in its blank part.
    EXPECT_EQ(Lines(), (QStringList{"ДЕ АБВГ.715432.003 Ось поворотная [Прим.]: 2", "АБВГ.715432.003 Ось поворотная: 3",
                                    "АБВГ.715432.003 Ось поворотная", "АБВГ.715432.003 Ось поворотная: 4",
                                    "—АБВГ.715432.003 Ось", "АБВГ.715432.003 Ось поворотная",
                                    "ДЕ АБВГ.715432.003 Ось поворотная [Другое]: 5", "АБВГ.715432.003 Ось",
                                    "Круг 25 (Заготовка для АБВГ.715432.003, АБВГ.715432.005)"}));

    // A name applied without a designation reaches no other record.
    SetUp();
    const QStringList before = Lines();
    applied.sOboz.clear();
    // The name itself holds the designation, but with sOboz empty it is not searched for one.
    applied.sLineName = S("АБВГ.715432.003 Ось поворотная");
    DesignationNamed(arr, 1, applied);
    EXPECT_EQ(Lines(), before);
}

TEST(OccuApplyBlank, TheBlankNamesTheAppliedDesignationOrName)
{
    // The blank part stands twice in the first line, with a note between, to show that both places
    // are renamed and the note is kept.
    OccuArray arr = OccuListOf({
        {"00", "Круг 25 (Заготовка для АБВГ.715432.003) [Прим] (Заготовка для АБВГ.715432.003)", "6"},
        {"00", "Лист 2 ГОСТ 19903-2015", "6"},
    });
    AppliedLine applied;
    applied.sOboz = QStringLiteral("АБВГ.715432.013");
    applied.sLineName = S("Ось поворотная");
    BlankNamesApplied(arr, 1, applied);
    EXPECT_EQ(arr[1]->LineNew, S("Круг 25 (Заготовка для АБВГ.715432.013) [Прим] (Заготовка для АБВГ.715432.013)"));

    applied.sOboz.clear();
    // Without a designation the name takes its place. The part is found by its form, so the
    // designation put in by the call before is replaced in turn.
    BlankNamesApplied(arr, 1, applied);
    EXPECT_EQ(arr[1]->LineNew, S("Круг 25 (Заготовка для Ось поворотная) [Прим] (Заготовка для Ось поворотная)"));

    // A blank without the part, and no blank at all, stay as they are.
    BlankNamesApplied(arr, 2, applied);
    EXPECT_EQ(arr[2]->LineNew, S("Лист 2 ГОСТ 19903-2015"));
    // Index 0 stands for no blank, as the records begin at 1.
    BlankNamesApplied(arr, 0, applied);
    EXPECT_EQ(arr[1]->LineNew, S("Круг 25 (Заготовка для Ось поворотная) [Прим] (Заготовка для Ось поворотная)"));
}
