/*
 * Checks how halvin stores and reads document records in the DOCUS table. A test fills a
 * clsAttDoc, hands it to halvin for a look-up, an insert, an update or a read, and then compares
 * raw SQL results from Rows, or the members of a second record, with the expected texts. The
 * database, halvin and the message sink come from DbFixture; a sink still empty at the end shows
 * that nothing was reported to the user. The cases rely on designations comparing without letter
 * case, on duplicate rows being reduced to one, and on multi-line texts keeping their breaks.
 */
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "app/Globals.h"
#include "attributes/AttDocMembers.h"
#include "attributes/clsAttDoc.h"
#include "database/clsHalvin.h"

namespace {

// The members a document row holds, each set to a text of its own.
const char* const kRowMembers[] = {
    "aFile",   "aShee",   "aPerv",  "aSpra",  "aIzme", "aIzmk", "aIzml",  "aNdoc",  "aIzmd",   "aDesi",
    "aChec",   "aTcon",   "aAddb",  "aAddf",  "aNcon", "aAppr", "aDesd",  "aChed",  "aTcod",   "aAddd",
    "aNcod",   "aAppd",   "aJob7",  "aJob8",  "aJob9", "aFam7", "aFam8",  "aFam9",  "aDat7",   "aDat8",
    "aDat9",   "aLite",   "aMass",  "aScal",  "aPage", "aPags", "aForm",  "aAtop",  "aAlit",   "aAdoc",
    "aIcus",   "aInpo",   "aInvz",  "aIndu",  "aInpd", "aIndd", "ObozLU", "TitYes", "TitDepa", "TitCode",
    "TitMark", "TitYear", "Stamp0", "Stamp5", "Post1", "Post4", "Postf2", "Postf3", "Postd0",  "Postd5",
};

// Gives each row member the text v, its name and " ж'", so aJob7 holds "vaJob7 ж'" and a value
// landing in a wrong column shows at once. The Cyrillic letter checks the encoding and the
// apostrophe the SQL quoting. Members with rules of their own are set after the loop.
clsAttDoc TitleBlock()
{
    clsAttDoc o;
    for (const char* m : kRowMembers)
        EXPECT_TRUE(AttDocMembers::Let(o, QLatin1String(m), QStringLiteral("v") + QLatin1String(m) + S(" ж'"))) << m;
    o.set_aOboz(S("АБВГ.123456.001"));
    // The part from the underscore on does not reach the row: ПР-01_2 is expected there as ПР-01.
    o.set_aProj(S("ПР-01_2"));
    o.set_aFileNameCAD(S("/d/АБВГ.123456.001.SLDDRW"));
    o.set_aNaim(S("Корпус"));
    o.set_aTdoc(S("Сборочный\r\nчертеж"));
    o.set_aMate(S("Лист Б-ПН-О-2\r\nГОСТ 19903-2015\r\nСт3сп ГОСТ 14637-89"));
    o.set_aFirm(S("ООО\r\n«Ромашка»"));
    return o;
}

// Every member the record shows by name, the two records side by side.
void ExpectSameRecord(clsAttDoc& a, clsAttDoc& b)
{
    for (const QString& name : AttDocMembers::Names())
        EXPECT_EQ(AttDocMembers::Get(a, name), AttDocMembers::Get(b, name)) << name.toStdString();
}

using HalvinDocumentsTest = DbFixture;

TEST_F(HalvinDocumentsTest, DocumIsExistFindsTheRowByDesignationOrByProjectAndCadFile)
{
    Sql(S("INSERT INTO DOCUS (DOCU_ID, OBOZ, PROJ, FILEAI) VALUES (7, 'АБВГ.123456.001', 'П1', 'a.SLDDRW');"
          "INSERT INTO DOCUS (DOCU_ID, OBOZ, PROJ, FILEAI) VALUES (8, '', 'П2', 'b.SLDDRW');"));
    // The result is 1 for a row found, 0 for none and -1 when the record has neither a designation
    // nor both project and file. The fourth case gives the project and file of row 7 with another
    // designation and still gets 0: a designation that finds nothing does not fall back on the
    // other two.
    struct Case {
        const char* oboz;
        const char* proj;
        const char* file;
        int result;
        int rid;
    } cases[] = {
        {"абвг.123456.001", "", "", 1, 7},           // letter case does not count
        {"АБВГ.123456.001", "П2", "b.SLDDRW", 1, 7}, // the designation alone decides
        {"", "п2", "B.sldDRW", 1, 8},
        {"АБВГ.123456.002", "П1", "a.SLDDRW", 0, -5},
        {"", "П1", "", -1, -5}, // names no document
        {"", "", "", -1, -5},
    };
    for (const Case& c : cases) {
        clsAttDoc o;
        o.set_aOboz(S(c.oboz));
        o.set_aProj(S(c.proj));
        o.set_aFileNameCAD(S(c.file));
        int rid = -5;
        EXPECT_EQ(halvin.DocumIsExist(o, rid), c.result) << c.oboz << c.proj;
        EXPECT_EQ(rid, c.rid) << c.oboz << c.proj;
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

// The look-up also writes: rows 3 and 5 hold one designation in different letter case, and finding
// it deletes row 5 and keeps row 3, the lower id.
TEST_F(HalvinDocumentsTest, DocumIsExistKeepsTheOldestOfDuplicateRowsWithItsOtherColumns)
{
    Sql(S("INSERT INTO DOCUS (DOCU_ID, OBOZ, DOCUS_TT, USR, JOB7, FAM8, DAT9) "
          "VALUES (3, 'А''Б.001', 'tt', 'ivanov', 'Нач.', 'Петров', '01.02.24');"
          "INSERT INTO DOCUS (DOCU_ID, OBOZ) VALUES (5, 'а''б.001');"
          "INSERT INTO DOCUS (DOCU_ID, OBOZ) VALUES (4, 'А''Б.002');"));
    clsAttDoc o;
    o.set_aOboz(S("А'Б.001"));
    int rid = 0;
    EXPECT_EQ(halvin.DocumIsExist(o, rid), 1);
    EXPECT_EQ(rid, 3);
    // Row 3 keeps the columns it was given. Row 4 has NULL in most of these, and in SQL || with a
    // NULL gives NULL, which Rows shows as <null>.
    EXPECT_EQ(Rows(S("SELECT DOCU_ID || DOCUS_TT || USR || JOB7 || FAM8 || DAT9 FROM DOCUS ORDER BY DOCU_ID;")),
              QStringList({S("3ttivanovНач.Петров01.02.24"), S("<null>")}));
    EXPECT_EQ(Rows(S("SELECT COUNT(*) FROM DOCUS;")), QStringList{S("2")});
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinDocumentsTest, InsertWritesEveryColumnOfTheRecordAndTheMultiLineTextsWithTheirBreaks)
{
    clsAttDoc o = TitleBlock();
    ASSERT_EQ(halvin.DocuAttribsInsert(o, S("PC-1"), S("user")), 1);
    // NOW gets 14 characters. USR and DOCUS_TT stay NULL even though a user is passed; quote()
    // turns that NULL into a text, without which the whole joined line would be NULL.
    EXPECT_EQ(Rows(S("SELECT JOB7 || '|' || FAM8 || '|' || DAT9 || '|' || ATOP || '|' || OBOZ || '|' || PROJ || '|' "
                     "|| CMPU || '|' || length(NOW) || '|' || quote(USR) || '|' || quote(DOCUS_TT) FROM DOCUS;")),
              QStringList{S("vaJob7 ж'|vaFam8 ж'|vaDat9 ж'|vaAtop ж'|АБВГ.123456.001|ПР-01|PC-1|14|NULL|NULL")});
    EXPECT_EQ(Rows(S("SELECT NAIM || '|' || MATE || '|' || FIRM || '|' || TDOC FROM DOCUS;")),
              QStringList{S("Корпус|Лист Б-ПН-О-2\r\nГОСТ 19903-2015\r\nСт3сп ГОСТ 14637-89|ООО\r\n«Ромашка»|"
                            "Сборочный\r\nчертеж")});
    EXPECT_TRUE(sink.messages.isEmpty());
}

// The window shows a name of one line under an empty first line; the row
// holds the name alone, so that look-ups by name find it.
TEST_F(HalvinDocumentsTest, NameStoredWithoutTheEmptyFirstLineOfTheWindow)
{
    const struct {
        QString shown, stored;
    } cases[] = {
        {S("\r\nКорпус"), S("Корпус")},
        {S("\r\nКорпус\r\nредуктора"), S("Корпус\r\nредуктора")},
        {S("Корпус\r\n\r\nредуктора"), S("Корпус\r\n\r\nредуктора")},
    };
    // The record has the same designation in each round, so the first save inserts the row and the
    // later ones update it; the table therefore holds one name at a time.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        clsAttDoc o = TitleBlock();
        o.set_aNaim(c.shown);
        ASSERT_TRUE(halvin.AttribsToDB(o, S("PC-1"), S("user")));
        EXPECT_EQ(Rows(S("SELECT NAIM FROM DOCUS;")), QStringList{c.stored});
    }
}

TEST_F(HalvinDocumentsTest, AttribsToDbStoresTheTitleBlockThatAttribsFromDocusReadsBack)
{
    clsAttDoc stored = TitleBlock();
    stored.set_aNaim(S("Корпус\r\nредуктора"));
    ASSERT_TRUE(halvin.AttribsToDB(stored, S("PC-1"), S("user")));
    // The id of the first save is kept to show that the second one ends in a row with the same id.
    const QStringList id = Rows(S("SELECT DOCU_ID FROM DOCUS;"));
    ASSERT_EQ(id.size(), 1);

    // Stored again under the designation in other letters, with changes.
    stored.set_aOboz(S("абвг.123456.001"));
    stored.set_aAtop(S("Над рамкой"));
    stored.set_aJob7(S("Гл. инж."));
    stored.set_aNaim(S("Корпус"));
    stored.set_aMate(S("Сталь 45\r\nГОСТ 1050-2013"));
    ASSERT_TRUE(halvin.AttribsToDB(stored, S("PC-2"), S("user")));
    EXPECT_EQ(Rows(S("SELECT DOCU_ID FROM DOCUS;")), id);
    // The designation takes the letters of the latest save and CMPU its computer name, while the
    // user passed in leaves USR at NULL.
    EXPECT_EQ(Rows(S("SELECT OBOZ || '|' || ATOP || '|' || CMPU || '|' || quote(USR) FROM DOCUS;")),
              QStringList{S("абвг.123456.001|Над рамкой|PC-2|NULL")});

    clsAttDoc read;
    read.set_aOboz(S("АБВГ.123456.001"));
    read.set_aProj(S("ПР-01"));
    read.set_aFileNameCAD(stored.aFileNameCAD());
    EXPECT_EQ(halvin.AttribsFromDOCUS(read, S("FileAI")), 1);
    ExpectSameRecord(stored, read);
    // The second line of the first name, редуктора, must not be left behind in aNaim2.
    EXPECT_EQ(read.aNaim1() + u'|' + read.aNaim2(), S("Корпус|"));
    EXPECT_EQ(read.aMate2(), S("ГОСТ 1050-2013"));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinDocumentsTest, MultiLineTextsAreStoredFromTheirLinesHoweverTheyWereSet)
{
    const auto stored = [this] { return Rows(S("SELECT NAIM || '|' || MATE || '|' || FIRM FROM DOCUS;")); };
    // A failed ASSERT_TRUE leaves only this lambda; the test itself goes on with the lines set so
    // far.
    const auto setLines = [](clsAttDoc& o, std::initializer_list<std::pair<const char*, const char*>> lines) {
        for (const auto& [member, line] : lines)
            ASSERT_TRUE(AttDocMembers::Let(o, QLatin1String(member), S(line))) << member;
    };
    // Lines set one by one after the whole texts, as the title-block window does.
    clsAttDoc o = TitleBlock();
    // Clearing the third material line also takes away the break before it, so MATE ends after
    // ГОСТ 19903-2015. Lines not named here keep their text from TitleBlock.
    setLines(o, {{"aNaim2", "редуктора"}, {"aMate1", "Круг 20"}, {"aMate3", ""}, {"aFirm1", "АО"}});
    ASSERT_TRUE(halvin.AttribsToDB(o, S("PC-1"), QString()));
    EXPECT_EQ(stored(), QStringList{S("Корпус\r\nредуктора|Круг 20\r\nГОСТ 19903-2015|АО\r\n«Ромашка»")});

    // An empty line between two filled ones keeps its place: Круг 20, nothing, Ст3 gives two
    // breaks in a row. An empty last line, as in aFirm2, leaves no break behind.
    setLines(o, {{"aNaim1", ""}, {"aMate2", ""}, {"aMate3", "Ст3"}, {"aFirm2", ""}});
    ASSERT_TRUE(halvin.AttribsToDB(o, S("PC-1"), QString()));
    // A name whose first line is empty is stored without it.
    EXPECT_EQ(stored(), QStringList{S("редуктора|Круг 20\r\n\r\nСт3|АО")});

    clsAttDoc read;
    read.set_aOboz(o.aOboz());
    read.set_aIzme(o.aIzme());
    EXPECT_EQ(halvin.AttribsFromDOCUS(read, S("Excel")), -1);
    // The one-line name comes back under an empty first line although the column holds the word
    // alone, the reverse of what saving does.
    EXPECT_EQ(read.aNaim(), S("\r\nредуктора"));
    for (const char* member : {"aMate1", "aMate2", "aMate3", "aFirm1", "aFirm2"})
        EXPECT_EQ(AttDocMembers::Get(read, QLatin1String(member)), AttDocMembers::Get(o, QLatin1String(member)))
            << member;
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinDocumentsTest, AttribsToDbKeepsTheStoredCadMaterialWhenTheRecordBringsNone)
{
    // The material list keeps a material on one line: the record's break between Сталь 45 and ГОСТ
    // 1050-2013 becomes a space. This UPDATE needs that row to be in the fixture's MATES already;
    // without it cadMaterial would return no line.
    Sql(S("UPDATE MATES SET MATEAI = 'AISI 1045', DENSAI = '7850' WHERE MATE = 'Сталь 45 ГОСТ 1050-2013';"));
    const auto cadMaterial = [this] {
        return Rows(S("SELECT MATEAI || '|' || DENSAI FROM MATES WHERE MATE = 'Сталь 45 ГОСТ 1050-2013';"));
    };
    clsAttDoc o = TitleBlock();
    o.set_aMate(S("Сталь 45\r\nГОСТ 1050-2013"));
    ASSERT_TRUE(halvin.AttribsToDB(o, S("PC-1"), QString()));
    EXPECT_EQ(cadMaterial(), QStringList{S("AISI 1045|7850")});

    // Name and density are taken over one by one: C45 replaces AISI 1045 while the density, still
    // not given, stays at 7850.
    o.set_aMateMCAD(S("C45"));
    ASSERT_TRUE(halvin.AttribsToDB(o, S("PC-1"), QString()));
    EXPECT_EQ(cadMaterial(), QStringList{S("C45|7850")});
    o.set_aDensMCAD(S("7800"));
    ASSERT_TRUE(halvin.AttribsToDB(o, S("PC-1"), QString()));
    EXPECT_EQ(cadMaterial(), QStringList{S("C45|7800")});

    // A material new to the list gets empty texts.
    o.set_aMate(S("Бронза БрАЖ9-4"));
    o.set_aMateMCAD(QString());
    o.set_aDensMCAD(QString());
    ASSERT_TRUE(halvin.AttribsToDB(o, S("PC-1"), QString()));
    // quote() of an empty text is two apostrophes, so two empty columns give four; NULL columns
    // would give NULLNULL.
    EXPECT_EQ(Rows(S("SELECT quote(MATEAI) || quote(DENSAI) FROM MATES WHERE MATE = 'Бронза БрАЖ9-4';")),
              QStringList{S("''''")});
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinDocumentsTest, AttribsToDbUpdatesOneOfDuplicateRowsAndKeepsItsOtherColumns)
{
    Sql(S("INSERT INTO DOCUS (DOCU_ID, OBOZ, DOCUS_TT, USR, ATOP) VALUES (4, 'АБВГ.123456.001', 'tt', 'ivanov', "
          "'старый'),"
          "(6, 'абвг.123456.001', 'tt2', 'petrov', ''), (9, 'АБВГ.123456.002', 'tt3', '', '');"));
    clsAttDoc o = TitleBlock();
    ASSERT_TRUE(halvin.AttribsToDB(o, S("PC-1"), QString()));
    // Row 6 is gone, and row 4 has the new JOB7, ATOP and DESI but its old DOCUS_TT and USR.
    // IFNULL is needed because a single NULL, as in JOB7 of row 9, would make the whole joined
    // line NULL.
    EXPECT_EQ(Rows(S("SELECT DOCU_ID || '|' || DOCUS_TT || '|' || USR || '|' || IFNULL(JOB7, '') || '|' || ATOP || '|' "
                     "|| IFNULL(DESI, '') FROM DOCUS ORDER BY DOCU_ID;")),
              QStringList({S("4|tt|ivanov|vaJob7 ж'|vaAtop ж'|vaDesi ж'"), S("9|tt3||||")}));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinDocumentsTest, AttribsToDbLeavesDuplicatesAsTheyWereWhenTheWriteFails)
{
    // The trigger stops updates but not deletes. Row 6 can thus survive only if the removal of
    // duplicates is undone, or not yet done, when the update fails.
    Sql(S("INSERT INTO DOCUS (DOCU_ID, OBOZ) VALUES (4, 'АБВГ.123456.001'), (6, 'АБВГ.123456.001');"
          "CREATE TRIGGER nope BEFORE UPDATE ON DOCUS BEGIN SELECT RAISE(ABORT, 'locked'); END;"));
    clsAttDoc o = TitleBlock();
    EXPECT_FALSE(halvin.AttribsToDB(o, S("PC-1"), QString()));
    EXPECT_EQ(Rows(S("SELECT DOCU_ID || quote(DESI) FROM DOCUS ORDER BY DOCU_ID;")),
              QStringList({S("4NULL"), S("6NULL")}));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), S("Данные документа «АБВГ.123456.001» не сохранены в базе данных.\r\n\r\n"
                                   "DocuAttribsUpdate: изменение отклонено правилами базы данных («locked»)"));
}

TEST_F(HalvinDocumentsTest, AttribsToDbWithoutDesignationFindsTheRowByProjectAndCadFileAndKeepsItsDesignation)
{
    Sql(S("INSERT INTO DOCUS (DOCU_ID, OBOZ, PROJ, FILEAI) VALUES (2, 'АБВГ.000', 'ПР-01', '/d/a.SLDDRW');"));
    clsAttDoc o = TitleBlock();
    o.set_aOboz(QString());
    o.set_aFileNameCAD(S("/D/A.sldDRW"));
    ASSERT_TRUE(halvin.AttribsToDB(o, QString(), QString()));
    // FILEAI takes the new writing of the path, while OBOZ is not overwritten by the record's
    // missing designation. The null computer name must be stored as an empty text, since a NULL
    // would make the joined line NULL.
    EXPECT_EQ(Rows(S("SELECT DOCU_ID || OBOZ || DESI || FILEAI || '|' || CMPU FROM DOCUS;")),
              QStringList{S("2АБВГ.000vaDesi ж'/D/A.sldDRW|")});
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinDocumentsTest, AttribsToDbFeedsTheValueListsEvenWithoutARow)
{
    clsAttDoc o;
    o.set_aProj(S("ПР-09"));
    o.set_aAddb(S("Нормоконтр."));
    o.set_aJob9(S("Гл. конструктор"));
    o.set_aDesi(S("Иванов"));
    o.set_aFam9(S("Смирнов"));
    o.set_aNaim(S("Корпус\r\nредуктора"));
    o.set_aMate(S("Заготовка\r\nСталь 45"));
    o.set_aMateMCAD(S("Сталь 45"));
    o.set_aDensMCAD(S("7800"));
    o.set_aFirm(S("ООО «Ромашка»"));
    // The save fails as a whole, yet the values checked below must have reached their lists, so
    // filling the lists does not hang on the document row.
    EXPECT_FALSE(halvin.AttribsToDB(o, S("PC-1"), QString()));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(),
              S("Данные документа не сохранены в базе данных.\r\n\r\nДокумент в базу данных не добавлен"));
    EXPECT_EQ(Rows(S("SELECT COUNT(*) FROM DOCUS;")), QStringList{S("0")});

    EXPECT_EQ(Rows(S("SELECT PROJ FROM PROJS WHERE PROJ = 'ПР-09';")), QStringList{S("ПР-09")});
    EXPECT_EQ(Rows(S("SELECT JOB4 || '|' || quote(JOB9) FROM JOBS WHERE JOB4 IS NOT NULL;")),
              QStringList{S("Нормоконтр.|NULL")});
    EXPECT_EQ(Rows(S("SELECT JOB9 FROM JOBS WHERE JOB9 IS NOT NULL;")), QStringList{S("Гл. конструктор")});
    EXPECT_EQ(Rows(S("SELECT COALESCE(FAM1, FAM9) FROM FAMIS WHERE FAM1 = 'Иванов' OR FAM9 IS NOT NULL;")),
              QStringList({S("Иванов"), S("Смирнов")}));
    EXPECT_EQ(Rows(S("SELECT NAIM || '|' || CAD FROM NAIMS WHERE NAIM_ID > 2;")), QStringList{S("Корпус редуктора|7")});
    // The density arrives but MATEAI stays empty although the record carries Сталь 45 for it. CMPU
    // holds sComputerName and not the PC-1 passed to the call.
    EXPECT_EQ(Rows(S("SELECT MATE || '|' || CAD || '|' || MATEAI || '|' || DENSAI || '|' || CMPU FROM MATES "
                     "WHERE MATE LIKE 'Загот%';")),
              QStringList{S("Заготовка Сталь 45|10||7800|") + sComputerName});
    EXPECT_EQ(Rows(S("SELECT FIRM || '|' || CAD FROM FIRMS;")), QStringList{S("ООО «Ромашка»|")});
}

TEST_F(HalvinDocumentsTest, AttribsFromDocusReadsBackTheRecordThatWasInserted)
{
    clsAttDoc stored = TitleBlock();
    ASSERT_EQ(halvin.DocuAttribsInsert(stored, S("PC-1"), QString()), 1);

    clsAttDoc read;
    read.set_aOboz(S("абвг.123456.001"));
    read.set_aProj(S("ПР-01"));
    read.set_aFileNameCAD(stored.aFileNameCAD());
    read.set_aMass(S("пусто"));
    EXPECT_EQ(halvin.AttribsFromDOCUS(read, S("FILEAI")), 1);
    ExpectSameRecord(stored, read);
    EXPECT_EQ(read.aNaim1(), S("Корпус"));
    EXPECT_EQ(read.aMate3(), S("Ст3сп ГОСТ 14637-89"));

    // For the kind Excel a return of -1 does not mean failure: the row is read here, and the next
    // test gets the same -1 for Д.003, which has no row. A caller cannot tell a hit from a miss by
    // it.
    clsAttDoc byChange;
    byChange.set_aOboz(stored.aOboz());
    byChange.set_aIzme(stored.aIzme());
    EXPECT_EQ(halvin.AttribsFromDOCUS(byChange, S("Excel")), -1);
    ExpectSameRecord(stored, byChange);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinDocumentsTest, AttribsFromDocusByKind)
{
    Sql(S("INSERT INTO DOCUS (DOCU_ID, OBOZ, IZME, PROJ, FILEAI, DESI, PAGE) VALUES "
          "(1, 'Д.001', '2', 'П1', 'a', 'Иванов', '3'), (2, 'Д.001', NULL, 'П1_x', 'a', 'Петров', ''),"
          "(3, 'Д.002', '1', 'П2', 'b', 'Сидоров', ''),"
          "(4, 'Д.004', '', 'П4', 'd', '', ''), (5, 'Д.004', '', 'П4', 'd', '', '');"));
    // Excel goes by designation and change: change 2 of Д.001 fits row 1 and also row 2, whose
    // change is NULL, and the first is read, while change 3 leaves only row 2. FileAI reads only
    // when exactly one row answers to project and file. Its letter case does not count, whereas
    // excel in small letters reads nothing.
    struct Case {
        const char* kind;
        const char* oboz;
        const char* izme;
        const char* proj;
        const char* file;
        int result;
        const char* desi; // "-": the record is untouched
        const char* proj_after;
        const char* page;
    } cases[] = {
        {"Excel", "Д.001", "2", "", "", -1, "Иванов", "П1", "3"}, // both rows answer, the first is read
        {"Excel", "Д.001", "3", "", "", -1, "Петров", "П1", ""},  // only the row without a change
        {"Excel", "Д.003", "", "", "", -1, "-", "", ""},
        {"Excel", "Д.004", "5", "", "", -1, "", "П4", ""}, // a change stored empty counts as none
        {"excel", "Д.001", "2", "", "", -1, "-", "", ""},
        {"FileAI", "Д.004", "", "П4", "d", 0, "-", "", ""}, // two rows answer
        {"FileAI", "", "", "п4", "D", 0, "-", "", ""},
        {"FILEAI", "", "", "П2", "B", 1, "Сидоров", "П2", ""},
        {"fileai", "д.002", "", "П2", "b", 1, "Сидоров", "П2", ""},
        {"FileAI", "", "", "", "b", 0, "-", "", ""},
    };
    for (const Case& c : cases) {
        clsAttDoc o;
        o.set_aOboz(S(c.oboz));
        o.set_aIzme(S(c.izme));
        o.set_aProj(S(c.proj));
        o.set_aFileNameCAD(S(c.file));
        // Works as a marker: the rows have no APPR, so a read replaces до with an empty text,
        // while an untouched record still has it.
        o.set_aAppr(S("до"));
        EXPECT_EQ(halvin.AttribsFromDOCUS(o, S(c.kind)), c.result) << c.kind << c.oboz << c.izme;
        if (qstrcmp(c.desi, "-") == 0) {
            EXPECT_EQ(o.aAppr(), S("до")) << c.kind << c.oboz << c.izme;
            continue;
        }
        EXPECT_EQ(o.aAppr(), QString()) << c.kind << c.oboz << c.izme;
        EXPECT_EQ(o.aDesi(), S(c.desi)) << c.kind << c.oboz << c.izme;
        EXPECT_EQ(o.aProj(), S(c.proj_after)) << c.kind << c.oboz << c.izme;
        EXPECT_EQ(o.aPage(), S(c.page)) << c.kind << c.oboz << c.izme;
        EXPECT_EQ(o.aPageModified(), qstrcmp(c.page, "1") != 0) << c.kind << c.oboz << c.izme;
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinDocumentsTest, PrimaryUsedTakesTheHighestChangeOfTheDesignationFromEachRowOn)
{
    EXPECT_EQ(halvin.PrimaryUsed(), Table2D(2, 1)); // nothing qualifies: one empty row
    // The last three rows lack PERV or OBOZ and drop out. Changes 2 and 10 tell a comparison by
    // number from one by text, in which 2 would be the greater.
    Sql(S("INSERT INTO DOCUS (OBOZ, PERV, IZME) VALUES "
          "('Б.001', 'С.1', '1'), ('Б.001', 'С.3', '3'), ('Б.001', 'С.2', '2'),"
          "('А.001', 'Р.2', '2'), ('А.001', 'Р.10', '10'), ('а.001', 'Р.x', 'x'),"
          "('В.001', 'Т.1', ''), ('В.001', 'Т.2', NULL), ('В.001', '', '9'), ('', 'Т.0', '9'), (NULL, 'Т.0', '9');"));
    const Table2D t = halvin.PrimaryUsed();
    QStringList entries;
    for (qsizetype r = 0; r < t.RowCount(); ++r)
        entries << t(clsHalvin::PrimaryUsedOboz, r) + u'|' + t(clsHalvin::PrimaryUsedPerv, r);
    // Each row gets the highest change found from itself to the end of its designation: Б.001 with
    // changes 1, 3, 2 gives С.3, С.3, С.2. The change x ranks below 10, and of the empty and the
    // NULL change in В.001 the later row wins. One empty row closes the table.
    EXPECT_EQ(entries, QStringList({S("А.001|Р.10"), S("А.001|Р.10"), S("а.001|Р.x"), S("Б.001|С.3"), S("Б.001|С.3"),
                                    S("Б.001|С.2"), S("В.001|Т.2"), S("В.001|Т.2"), S("|")}));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinDocumentsTest, MassScalFromDbReadsTheDocumentsRowOnly)
{
    // Two rows of one designation that differ in letter case; the look-up reads the first and
    // deletes the other, so one row is left at the end.
    Sql(S("INSERT INTO DOCUS (OBOZ, MASS, SCAL) VALUES ('М.001', '1,5', '1:2'), ('м.001', '9', '9:1');"));
    // Preset to see that a designation without a row, М.002, leaves both texts as they were.
    QString sMass = S("m");
    QString sScal = S("s");
    clsAttDoc o;
    o.set_aOboz(S("М.002"));
    halvin.MassScalFromDB(o, sMass, sScal);
    EXPECT_EQ(sMass + sScal, S("ms"));
    o.set_aOboz(S("М.001"));
    halvin.MassScalFromDB(o, sMass, sScal);
    EXPECT_EQ(sMass + u'|' + sScal, S("1,5|1:2"));
    EXPECT_EQ(Rows(S("SELECT COUNT(*) FROM DOCUS;")), QStringList{S("1")});
    EXPECT_TRUE(sink.messages.isEmpty());
}

} // namespace
