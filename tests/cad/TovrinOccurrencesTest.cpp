/*
 * Checks SP_OccurrencesQuery3, which fills one occurrence record in arrOccu from a model file. The
 * first record for a file in an execution reads the model and returns true; later ones copy an
 * earlier record and return false. The tests also follow the texts made from the component name,
 * the search for a part's drawing, the project folder, and what remains after a stop or a failure.
 * Records, the cancel flag and the progress bar are shared with the fixture, so the order of
 * queries within a test matters.
 */
#include <gtest/gtest.h>

#include "cad/ComponentDocsFixture.h"

namespace {

// The designation has a space on each side on purpose: the records are expected to hold it
// trimmed.
const Props kShaftProps{{"Обозначение", " АБВГ.711144.005 "}, {"Наименование", "Вал"}};

} // namespace

class OccurrencesTest : public ComponentDocsTest {
protected:
    void SetUp() override
    {
        ComponentDocsTest::SetUp();
        cfgObozRecognition = true;
        // The two numbers give the mass and density expected below: 0.0002 × 2500 = 0.5, shown as
        // "0,50 кг", and 2500 shown as "2,50".
        shaft = Part(QStringLiteral("АБВГ.711144.005 Вал.SLDPRT"), kShaftProps, 0.0002, 2500);
    }
    // Here i is the record to fill and oc the total shown beside it in the "rec" text. The result
    // tells whether the model was read (true) or not (false), which covers both a copy and a
    // stopped or failed query.
    bool Query(const QString& ffn, qsizetype i, qsizetype oc, const QString& sVar, const QString& sName = "Вал",
               bool bFindPartDraw = false, const QString& sCode = "-01")
    {
        return tovrin.SP_OccurrencesQuery3(ffn, QString(), sName, i, oc, QStringLiteral("Проект"), sCode, sVar,
                                           QStringLiteral("О1"), cache, bFindPartDraw, &bar);
    }

    QString shaft;
    // Kept as a member so that the queries of one test pass the same table from call to call.
    Table2D cache{4, 1};
};

TEST_F(OccurrencesTest, FirstInstanceInAnExecutionReadsTheModelLaterOnesCopyIt)
{
    EXPECT_TRUE(Query(shaft, 1, 1, "01"));
    EXPECT_FALSE(Query(shaft, 2, 2, "01"));
    EXPECT_FALSE(Query(shaft, 3, 3, "01"));
    // The file is the same, but the execution is "02", so the record made for "01" does not serve
    // and the model is read again.
    EXPECT_TRUE(Query(shaft, 4, 4, "02"));
    // Copied and read records must be alike, except for the fields that belong to the occurrence
    // itself, such as OccuID and VarNumb.
    for (int i = 1; i <= 4; ++i) {
        const clsOccu& o = *arrOccu[i];
        EXPECT_EQ(o.OccuID, i);
        EXPECT_EQ(o.Pieces, QStringLiteral("1")) << i;
        EXPECT_EQ(o.ObozOld, QStringLiteral("АБВГ.711144.005")) << i;
        EXPECT_EQ(o.ObozNew, QStringLiteral("АБВГ.711144.005")) << i;
        EXPECT_EQ(o.DescNew, QStringLiteral("Вал")) << i;
        EXPECT_EQ(o.Material, QStringLiteral("Д16")) << i;
        EXPECT_EQ(o.Mass, QStringLiteral("0,50 кг")) << i;
        EXPECT_EQ(o.Density, QStringLiteral("2,50")) << i;
        EXPECT_EQ(o.Filename, QStringLiteral("АБВГ.711144.005 Вал.SLDPRT")) << i;
        EXPECT_EQ(o.FullFileName, shaft) << i;
        EXPECT_EQ(o.VarLite, QStringLiteral("О1")) << i;
    }
    EXPECT_EQ(arrOccu[4]->VarNumb, QStringLiteral("02"));
    // The query has to close the model it opened for reading.
    EXPECT_FALSE(IsOpen(shaft));
    EXPECT_EQ(bar.texts.value("rec"), (QStringList{"1 / 1", "2 / 2", "3 / 3", "4 / 4"}));
    EXPECT_EQ(bar.Text("state"), QStringLiteral("-01  >  Вал..."));
    EXPECT_TRUE(sink.messages.isEmpty());

    // A new occurrence array is searched afresh.
    OccuSlots(2);
    // Replacing the array must drop what was remembered about the old records, or this query would
    // copy from a record that no longer exists.
    EXPECT_TRUE(Query(shaft, 1, 1, "01"));
    EXPECT_FALSE(Query(shaft, 2, 2, "01"));
}

// LineOld keeps the name as given and LineNew the tidied one: two apostrophes become a double
// quote, and the "ЭМ " put before a wiring item's name stays in LineOld alone. An empty name falls
// back to the file name.
TEST_F(OccurrencesTest, LineFromTheNameText)
{
    const struct {
        const char* name;
        bool wiring;
        const char* code;
        const char* lineOld;
        const char* lineNew;
        const char* state;
    } cases[] = {
        {"Вал", false, "-01", "Вал", "Вал", "-01  >  Вал..."},
        {"", false, "-01", "АБВГ.711144.005 Вал.SLDPRT", "АБВГ.711144.005 Вал.SLDPRT",
         "-01  >  АБВГ.711144.005 Вал.SLDPRT..."},
        {"Болт ''М6''", false, "-01", "Болт ''М6''", "Болт \"М6\"", "-01  >  Болт ''М6''..."},
        {"Жгут", true, "", "ЭМ Жгут", "Жгут", ""},
    };
    for (const auto& c : cases) {
        OccuSlots(1);
        // A filled ObozForWiring is what marks the record as a wiring item. It must be set before
        // the query, which reads it from the record.
        arrOccu[1]->ObozForWiring = c.wiring ? QStringLiteral("Э1") : QString();
        Query(shaft, 1, 1, "01", QString::fromUtf8(c.name), false, QString::fromUtf8(c.code));
        EXPECT_EQ(arrOccu[1]->LineOld, QString::fromUtf8(c.lineOld)) << c.name;
        EXPECT_EQ(arrOccu[1]->LineNew, QString::fromUtf8(c.lineNew)) << c.name;
        EXPECT_EQ(bar.Text("state"), QString::fromUtf8(c.state)) << c.name;
    }
}

// Both models have a drawing on disk, and both queries ask for the search. The empty DrawPath of
// the assembly therefore comes from its kind and not from a drawing being absent.
TEST_F(OccurrencesTest, AssemblyHasNoMaterialAndOnlyDetailsSearchTheirDrawing)
{
    const QString unit = Write(QStringLiteral("АБВГ.301256.005 Узел.SLDASM"),
                               {{"properties", Properties({{"Обозначение", "АБВГ.301256.005"}})},
                                {"configurations", QJsonArray{QJsonObject{{"name", "По умолчанию"}}}},
                                {"components", QJsonArray{QJsonObject{{"name", "Вал-1"}, {"file", shaft}}}}});
    const QString shaftDrawing = DrawingOf(QStringLiteral("АБВГ.711144.005 Вал.SLDDRW"), shaft, kA4);
    DrawingOf(QStringLiteral("АБВГ.301256.005 СБ.SLDDRW"), unit, kA4);

    EXPECT_TRUE(Query(unit, 1, 1, "01", "Узел", true));
    EXPECT_TRUE(Query(shaft, 2, 2, "01", "Вал", true));
    EXPECT_EQ(arrOccu[1]->ObozNew, QStringLiteral("АБВГ.301256.005"));
    EXPECT_EQ(arrOccu[1]->Material, QString());
    EXPECT_EQ(arrOccu[1]->Mass, QStringLiteral("0,50 кг"));
    EXPECT_EQ(arrOccu[1]->DrawPath, QString());
    EXPECT_EQ(arrOccu[2]->DrawPath, shaftDrawing);
    EXPECT_EQ(arrOccu[2]->DrawSize, QStringLiteral("A4"));
}

TEST_F(OccurrencesTest, MissingModelCancelAndMissingRecord)
{
    // A model that cannot be opened leaves the model's data empty.
    arrOccu[1]->Pieces = QStringLiteral("3");
    EXPECT_TRUE(Query(PathOf(QStringLiteral("Нет.SLDPRT")), 1, 1, "01"));
    // The count of 3 was set beforehand and survives, while a model that is read puts "1" in an
    // empty record, as the first test shows.
    EXPECT_EQ(arrOccu[1]->Pieces, QStringLiteral("3"));
    EXPECT_EQ(arrOccu[1]->ObozNew, QString());
    EXPECT_EQ(arrOccu[1]->Mass, QString());
    EXPECT_EQ(arrOccu[1]->LineNew, QStringLiteral("Вал"));

    // A stop keeps what came before the status texts.
    bCancel = true;
    // The result is false although the file has not been read before: the stop comes first.
    EXPECT_FALSE(Query(shaft, 2, 2, "01"));
    EXPECT_EQ(arrOccu[2]->LineOld, QStringLiteral("Вал"));
    EXPECT_EQ(arrOccu[2]->VarNumb, QStringLiteral("01"));
    EXPECT_EQ(arrOccu[2]->LineNew, QString());
    EXPECT_EQ(arrOccu[2]->FullFileName, QString());
    bCancel = false;
    EXPECT_TRUE(sink.messages.isEmpty());

    // There is no record 9, so the query reports an error under its own name instead of writing
    // past the array.
    EXPECT_FALSE(Query(shaft, 9, 9, "01"));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].prompt.startsWith(QStringLiteral("SP_OccurrencesQuery3:") + kCrLf2));
}

TEST_F(OccurrencesTest, ProjectOfTheFileFolderOncePerOccurrenceArray)
{
    ASSERT_TRUE(QDir().mkpath(PathOf(QStringLiteral("Проект1"))));
    // An empty .ipj file is enough: its presence makes the folder a project, and its contents play
    // no part.
    ASSERT_TRUE(WriteFileBytes(PathOf(QStringLiteral("Проект1/п.ipj")), {}));
    const QString inProject = Part(QStringLiteral("Проект1/Ось.SLDPRT"));
    Query(inProject, 1, 1, "01");
    // This model does not exist, yet its record still gets the project, since that comes from the
    // folder in the path and needs no open document.
    Query(PathOf(QStringLiteral("Проект1/Нет.SLDPRT")), 2, 2, "01");
    Query(shaft, 3, 3, "01");
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(arrOccu[i]->ProjName, QStringLiteral("Проект1")) << i;
        // DirProjects is the folder that holds the project folder, here the root of the test
        // directory.
        EXPECT_EQ(arrOccu[i]->DirProjects, QDir::cleanPath(PathOf(QString()))) << i;
    }
    EXPECT_EQ(arrOccu[3]->ProjName, QString());

    // A new occurrence array looks the folders up again.
    ASSERT_TRUE(QFile::remove(PathOf(QStringLiteral("Проект1/п.ipj"))));
    OccuSlots(1);
    Query(inProject, 1, 1, "01");
    EXPECT_EQ(arrOccu[1]->ProjName, QString());
}

TEST_F(OccurrencesTest, LaterInstancesCopyTheEarliestRecordStillHoldingTheFile)
{
    const QString axle = Part(QStringLiteral("АБВГ.711144.006 Ось.SLDPRT"));
    EXPECT_TRUE(Query(axle, 1, 2, "01"));
    EXPECT_TRUE(Query(shaft, 2, 2, "01"));
    // The axle's record goes: the shaft's moves up to 1, where it is still found.
    arrOccu.remove(1);
    // The append restores the number of records, so record 2 is again there to be filled.
    arrOccu.append(std::make_shared<clsOccu>());
    // A mass that no model could give proves that the next query copies this record and does not
    // read the file.
    arrOccu[1]->Mass = QStringLiteral("первая");
    EXPECT_FALSE(Query(shaft, 2, 2, "01"));
    EXPECT_EQ(arrOccu[2]->Mass, QStringLiteral("первая"));

    // A record before the one found takes its place for the instances after.
    OccuSlots(4);
    // Record 4 is filled first, so it is the source when record 2 is queried. Record 2 then
    // becomes the earliest holder, and record 3 must take its "вторая" rather than the mass of
    // record 4.
    EXPECT_TRUE(Query(shaft, 4, 4, "01"));
    EXPECT_FALSE(Query(shaft, 2, 4, "01"));
    arrOccu[2]->Mass = QStringLiteral("вторая");
    EXPECT_FALSE(Query(shaft, 3, 4, "01"));
    EXPECT_EQ(arrOccu[3]->Mass, QStringLiteral("вторая"));
}
