/*
 * Checks how Spec::SortingOccuInToSect orders the records of a specification within their
 * sections. The sorter takes no arguments: it works in place on the global arrOccu and follows the
 * global cfg settings, so each test sets those first, fills arrOccu through SetOccus, calls the
 * sorter and reads the order back with Tags. The fixture supplies the database documents and the
 * global objects the sorter needs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DbFixture.h"
#include "OccuTestHelpers.h"
#include "RecordingMessageSink.h"
#include "app/Commun.h"
#include "app/Globals.h"
#include "app/clsFunc.h"
#include "specification/SectSorting.h"

namespace {

struct Rec {
    QString sect;
    QString line;
    QString var = QStringLiteral("00");
};

// arrOccu of the records, each tagged by its line.
void SetOccus(const std::vector<Rec>& recs, const QString& sDrawOboz = QString())
{
    QStringList lines;
    for (const Rec& r : recs)
        lines << r.line;
    arrOccu = OccusOf(lines);
    // Element 0 is not a record: it carries the designation of the specification itself, from
    // which the sorter takes its prefix. The records therefore start at index 1.
    arrOccu[0]->DrawOboz = sDrawOboz;
    for (size_t k = 0; k < recs.size(); ++k) {
        arrOccu[qsizetype(k) + 1]->set_Sect(recs[k].sect);
        arrOccu[qsizetype(k) + 1]->VarNumb = recs[k].var;
    }
}

// The lines as records of one section.
std::vector<Rec> InSection(const QString& sect, const QStringList& lines)
{
    std::vector<Rec> recs;
    for (const QString& line : lines)
        recs.push_back({sect, line});
    return recs;
}

} // namespace

class SectSorting : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The groups of sections 5 and 6 are formed by these documents, so a line in the grouping
        // cases must name one of them exactly as written here.
        ASSERT_TRUE(Sql(QStringLiteral(
            "INSERT INTO DOCUMS (DOCUM) VALUES ('АГО.360.001 ТУ'), ('БКЖ.360.002 ТУ'), ('ВЖИ.360.003 ТУ'),"
            " ('ГОСТ 19903-2015'), ('ГОСТ 2590-2006');")));
        halvin.ThisAppPath(AppPath());
        func.SetHalvin(&halvin);
        // The globals point at objects of the fixture, so they must not be used after the test;
        // TearDown resets them while the fixture still exists.
        oFunc = &func;
        oHalvin = &halvin;
        arrStandards = QStringList{"GOST", "ГОСТ"};
        cfgAutosorting = true;
        cfgObozSortBy = QStringLiteral("0");
        cfgPrchSortBy = QStringLiteral("0");
        // Two executions, "00" and "01", the values that Rec::var takes in the tests.
        arrVar.Resize(VarFieldCount, 2);
        arrVar(VarIsp, 0) = QStringLiteral("00");
        arrVar(VarIsp, 1) = QStringLiteral("01");
    }
    void TearDown() override { ResetGlobals(); }

    clsFunc func;
};

TEST_F(SectSorting, DesignationsWithTheSpecPrefixFirstOrLast)
{
    struct Case {
        const char* drawOboz;
        const char* sortBy;
        QStringList lines;
        QStringList expected;
    };
    // «АБВГ» comes before «БВГД» in the alphabet anyway, so settings "0" and "2" give the same
    // order here; "1", which puts the prefixed lines last, is the one that differs.
    const QStringList three = QStringList({"БВГД.1", "АБВГ.2", "АБВГ.1"});
    // The prefix is the part of the designation before the first point, «АБВГ» from
    // "АБВГ.000001СБ". In the last case the three marked lines count as not prefixed and come
    // first, yet they are ordered by the designation behind the mark: 3, 4, 5, although "ДЕ"
    // precedes "СБ".
    const Case cases[] = {
        {"АБВГ.000001СБ", "2", three, QStringList({"АБВГ.1", "АБВГ.2", "БВГД.1"})},
        {"АБВГ.000001СБ", "1", three, QStringList({"БВГД.1", "АБВГ.1", "АБВГ.2"})},
        {"АБВГ.000001СБ", "0", three, QStringList({"АБВГ.1", "АБВГ.2", "БВГД.1"})},
        // No prefix without a point after the first character.
        {".000001", "1", three, QStringList({"АБВГ.1", "АБВГ.2", "БВГД.1"})},
        // Marks before the designation keep a line from counting as prefixed.
        {"АБВГ.000001СБ", "1", QStringList({"АБВГ.1", "ДЕ АБВГ.5", "—АБВГ.4", "СБ АБВГ.3"}),
         QStringList({"СБ АБВГ.3", "—АБВГ.4", "ДЕ АБВГ.5", "АБВГ.1"})},
    };
    for (const Case& c : cases) {
        for (const char* sect : {"2", "3"}) {
            // The sorter reorders arrOccu in place, so it is filled again for each section and
            // setting.
            SetOccus(InSection(sect, c.lines), QString::fromUtf8(c.drawOboz));
            cfgObozSortBy = QString::fromUtf8(c.sortBy);
            Spec::SortingOccuInToSect();
            EXPECT_EQ(Tags(arrOccu), c.expected) << c.drawOboz << " " << c.sortBy << " section " << sect;
        }
    }
}

TEST_F(SectSorting, EachSectionInItsBlockWithAutosortingOnly)
{
    // Each section is given in reverse order. Section 9 is the exception to sorting: «Щуп» stays
    // ahead of «Ключ» in both runs.
    const std::vector<Rec> recs = {
        {"2", "АБВГ.2"},
        {"2", "АБВГ.1"},
        {"3", "АБВГ.4"},
        {"3", "АБВГ.3"},
        {"4", "Гайка М6 ГОСТ 5915-70"},
        {"4", "Винт М6 ГОСТ 17473-80"},
        {"5", "Розетка"},
        {"5", "Вилка"},
        {"6", "Лента"},
        {"6", "Клей"},
        {"7", "Комплект монтажных частей"},
        {"7", "Комплект ЗИП"},
        {"9", "Щуп"},
        {"9", "Ключ"},
    };
    // With grouping off, sections 5 and 6 sort by name alone, so their lines need no document.
    cfgGroupPrch = false;
    cfgGroupMate = false;
    SetOccus(recs);
    Spec::SortingOccuInToSect();
    EXPECT_EQ(Tags(arrOccu), QStringList({"АБВГ.1", "АБВГ.2", "АБВГ.3", "АБВГ.4", "Винт М6 ГОСТ 17473-80",
                                          "Гайка М6 ГОСТ 5915-70", "Вилка", "Розетка", "Клей", "Лента", "Комплект ЗИП",
                                          "Комплект монтажных частей", "Щуп", "Ключ"}));

    // Without autosorting only sections 2 and 3 move.
    cfgAutosorting = false;
    SetOccus(recs);
    Spec::SortingOccuInToSect();
    QStringList expected;
    for (const Rec& r : recs)
        expected << r.line;
    // The first four places are the records of sections 2 and 3 in sorted order; the rest of the
    // expected list stays as given.
    expected.replace(0, "АБВГ.1");
    expected.replace(1, "АБВГ.2");
    expected.replace(2, "АБВГ.3");
    expected.replace(3, "АБВГ.4");
    EXPECT_EQ(Tags(arrOccu), expected);
}

TEST_F(SectSorting, GroupedSectionsSortEachGroupOnItsOwn)
{
    struct Case {
        const char* name;
        const char* sect;
        bool bGrouped;
        const char* prchSortBy;
        QStringList lines;
        QStringList expected;
    };
    // Name order and document order differ on purpose: «Вилка» is first by name, but its document
    // БКЖ comes after АГО, so grouping puts it behind both relays.
    const QStringList prch = {"Реле Б АГО.360.001 ТУ", "Диод Я ВЖИ.360.003 ТУ", "Реле А АГО.360.001 ТУ",
                              "Вилка БКЖ.360.002 ТУ"};
    // Grouped, the sheets of ГОСТ 19903 come before the bar of ГОСТ 2590, which is not the numeric
    // order of the standards; by name «Круг» comes first.
    const QStringList mate = {"Лист 2 ГОСТ 19903-2015", "Круг 10 ГОСТ 2590-2006", "Лист 1 ГОСТ 19903-2015"};
    const Case cases[] = {
        // Documents А, А, Б, В: the groups (А, А), (Б), (В).
        {"other items grouped",
         "5",
         true,
         "0",
         prch,
         {"Реле А АГО.360.001 ТУ", "Реле Б АГО.360.001 ТУ", "Вилка БКЖ.360.002 ТУ", "Диод Я ВЖИ.360.003 ТУ"}},
        {"other items by name",
         "5",
         false,
         "0",
         prch,
         {"Вилка БКЖ.360.002 ТУ", "Диод Я ВЖИ.360.003 ТУ", "Реле А АГО.360.001 ТУ", "Реле Б АГО.360.001 ТУ"}},
        {"other items by their parameters",
         "5",
         true,
         "1",
         {"Реле 9 АГО.360.001 ТУ", "Вилка БКЖ.360.002 ТУ", "Реле 10 АГО.360.001 ТУ"},
         {"Реле 9 АГО.360.001 ТУ", "Реле 10 АГО.360.001 ТУ", "Вилка БКЖ.360.002 ТУ"}},
        {"materials grouped",
         "6",
         true,
         "0",
         mate,
         {"Лист 1 ГОСТ 19903-2015", "Лист 2 ГОСТ 19903-2015", "Круг 10 ГОСТ 2590-2006"}},
        {"materials by name",
         "6",
         false,
         "0",
         mate,
         {"Круг 10 ГОСТ 2590-2006", "Лист 1 ГОСТ 19903-2015", "Лист 2 ГОСТ 19903-2015"}},
        // Grouped by item name; inside a group by standard, then sizes in
        // number order; the nut stays after the screws.
        {"standard items",
         "4",
         true,
         "0",
         {"Винт М8 ГОСТ 17473-80", "Гайка М6 ГОСТ 5915-70", "Винт М10 ГОСТ 1491-80", "Винт М6 ГОСТ 1491-80"},
         {"Винт М6 ГОСТ 1491-80", "Винт М10 ГОСТ 1491-80", "Винт М8 ГОСТ 17473-80", "Гайка М6 ГОСТ 5915-70"}},
    };
    for (const Case& c : cases) {
        // Both grouping flags get the same value, since each case holds records of one section
        // only. The sort setting is assigned for every case as well, so the "1" of the parameter
        // case, which puts «Реле 9» before «Реле 10», does not carry over.
        cfgGroupPrch = cfgGroupMate = c.bGrouped;
        cfgPrchSortBy = QString::fromUtf8(c.prchSortBy);
        SetOccus(InSection(c.sect, c.lines));
        Spec::SortingOccuInToSect();
        EXPECT_EQ(Tags(arrOccu), c.expected) << c.name;
    }
}

TEST_F(SectSorting, BaseExecutionFirstKeepsGroupsWhole)
{
    // With this setting the records of execution "00" come before those of "01", each part in its
    // own order: 3, 4, then 1, 2. In section 5 this holds inside a document's group only, so
    // «Вилка» stays behind the whole АГО group although it is of "00".
    cfgExec552D = true;
    cfgGroupPrch = true;
    SetOccus({
        {"2", "АБВГ.1", "01"},
        {"2", "АБВГ.3", "00"},
        {"2", "АБВГ.2", "01"},
        {"2", "АБВГ.4", "00"},
        {"5", "Вилка БКЖ.360.002 ТУ", "00"},
        {"5", "Реле А АГО.360.001 ТУ", "01"},
        {"5", "Реле Б АГО.360.001 ТУ", "00"},
    });
    Spec::SortingOccuInToSect();
    EXPECT_EQ(Tags(arrOccu), QStringList({"АБВГ.3", "АБВГ.4", "АБВГ.1", "АБВГ.2", "Реле Б АГО.360.001 ТУ",
                                          "Реле А АГО.360.001 ТУ", "Вилка БКЖ.360.002 ТУ"}));
}

TEST_F(SectSorting, AFailureStopsWithTheRecordsWhereItFoundThem)
{
    // Section 2 sorts without the database object, while section 4 needs it, so the failure falls
    // between the two.
    oHalvin = nullptr;
    SetOccus({{"2", "АБВГ.2"}, {"2", "АБВГ.1"}, {"4", "Гайка М6 ГОСТ 5915-70"}, {"4", "Винт М6 ГОСТ 17473-80"}});
    sink.messages.clear();
    Spec::SortingOccuInToSect();
    // Section 2 was sorted before section 4 found no database object.
    EXPECT_EQ(Tags(arrOccu), QStringList({"АБВГ.1", "АБВГ.2", "Гайка М6 ГОСТ 5915-70", "Винт М6 ГОСТ 17473-80"}));
    // One message shows that the sorter stopped at the first failure. The check must end the test
    // when it fails, because messages[0] is read below.
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.LastPrompt().startsWith(QStringLiteral("SortingOccuInToSect: ")))
        << sink.LastPrompt().toStdString();
    EXPECT_EQ(sink.messages[0].style, vbExclamation);
    EXPECT_EQ(sink.messages[0].caption, Commun::ProgramTitle());
}
