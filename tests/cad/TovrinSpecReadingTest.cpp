/*
 * Follows the reading of a specification from an assembly drawing: SP_VarDataFromAsseDraw lists
 * the executions into arrVar, and SP_OccurrencesQuery then walks their assemblies and fills
 * arrOccu. Both arrays are shared with the program, as is bCancel, so the tests check them after
 * the call instead of a returned list. Entry 0 of arrOccu carries the drawing and the occurrences
 * start at 1, which is why the loops begin there. Other tests cover cancelling, assemblies held
 * open between the two steps, refusal of a part, and which documents are open afterwards.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "RecordingKeyedStatus.h"
#include "TestSupport.h"
#include "app/clsFunc.h"
#include "cad/BomDrawingFixture.h"
#include "cad/DemoProjectFixture.h"
#include "specification/OccuArray.h"

// The demo drawing's two executions read as the specification window does.
class SpecReadingTest : public DemoProjectTest {
protected:
    // Runs both steps from an empty table, since the listing has to supply the rows that the query
    // works through. The callback, when given, is called as each execution is handed off; without
    // one an empty function is passed.
    bool Read(const std::function<void()>& onExecution = {})
    {
        arrVar = Table2D(VarFieldCount, 0);
        QString sProjDir;
        tovrin.SP_VarDataFromAsseDraw(sProjDir, arrVar, &panel, 0);
        return tovrin.SP_OccurrencesQuery(func, arrVar, ffnAsseDoc, vv, false, false, false, &bar, onExecution);
    }
    clsFunc func;
    RecordingKeyedStatus bar;
    QString ffnAsseDoc;
    // The query moves this through the rows of arrVar. After a full reading of two executions it
    // is 2, one past the last row; after a cancel it stays at the row where reading stopped.
    qsizetype vv = -1;
};

TEST_F(SpecReadingTest, ExecutionsAreReadInOrderWithTheFirstDrawingOnTop)
{
    OpenDemoDrawing();
    ASSERT_TRUE(Read());
    ASSERT_EQ(arrVar.RowCount(), 2);
    EXPECT_EQ(vv, 2);
    qsizetype v = 0;
    // Row v moves forward only, so occurrences of the second execution mixed in among those of the
    // first would fail the comparison. The bound v < 1 keeps the index within the two rows, and v
    // being 1 at the end proves that both executions were met.
    for (qsizetype i = 1; i < arrOccu.size(); ++i) {
        const clsOccu& occu = *arrOccu[i];
        while (v < 1 && occu.VarCode != arrVar(VarCode, v))
            ++v;
        EXPECT_EQ(occu.VarCode, arrVar(VarCode, v)) << i;
        EXPECT_EQ(occu.VarNumb, arrVar(VarIsp, v)) << i;
    }
    EXPECT_EQ(v, 1);
    EXPECT_EQ(arrOccu[0]->DrawPath, arrVar(VarDrawPath, 0));
    EXPECT_FALSE(arrVar(VarDrawPath, 0).isEmpty());
    EXPECT_FALSE(arrVar(VarPartNumber, 0).isEmpty());
    // The progress text has to be cleared once the reading is over.
    EXPECT_TRUE(bar.Text("state").isEmpty());
}

TEST_F(SpecReadingTest, ACancelFromTheSecondHandOffKeepsTheFirstExecution)
{
    OpenDemoDrawing();
    QList<qsizetype> handedOff;
    // The callback runs before the occurrences of its execution are collected, with vv and
    // ffnAsseDoc already set for it. A cancel at row 1 therefore keeps everything of row 0 and
    // nothing of row 1, and the query still returns true.
    ASSERT_TRUE(Read([&] {
        handedOff << vv;
        EXPECT_EQ(ffnAsseDoc, arrVar(VarAssePath, vv));
        bCancel = vv == 1;
    }));
    EXPECT_EQ(handedOff, (QList<qsizetype>{0, 1}));
    EXPECT_EQ(vv, 1);
    // More than two entries means the drawing's entry and at least two occurrences, so the loop
    // below has something to check.
    EXPECT_GT(arrOccu.size(), 2);
    for (qsizetype i = 1; i < arrOccu.size(); ++i)
        EXPECT_EQ(arrOccu[i]->VarCode, arrVar(VarCode, 0)) << i;
    // The assembly of the cancelled execution must not be left open.
    EXPECT_EQ(tovrin.m_swApp->GetOpenDocumentByName(arrVar(VarAssePath, 1)), nullptr);
}

// The listing's assemblies held as the load window holds them: had as the
// views' models, never listed among the documents, and the reading takes
// them as listed, a part's file changed after the listing included; let
// go, they close, and the next reading reads the file as it is.
TEST_F(SpecReadingTest, AssembliesHeldFromTheListingAreReadAsListed)
{
    const auto drawing = OpenDemoDrawing();
    ASSERT_TRUE(Read());
    // The result of a reading with nothing held, kept for comparison with the one made while the
    // assemblies are held.
    const Table2D arrVarAlone = arrVar;
    const OccuArray arrOccuAlone = arrOccu;
    const QString bushing = PathOf(QStringLiteral("АБВГ.713161.004 Втулка.SLDPRT"));
    // Looks at arrOccu anew on each call, so the same lambda serves before the file is changed and
    // after it is read again.
    const auto bushingDesignations = [&] {
        QStringList found;
        for (qsizetype i = 1; i < arrOccu.size(); ++i)
            if (arrOccu[i]->FullFileName == bushing)
                found << arrOccu[i]->ObozOld;
        return found;
    };
    // Makes sure the bushing occurs in the listing at all; otherwise changing its file would prove
    // nothing.
    ASSERT_FALSE(bushingDesignations().isEmpty());

    arrVar = Table2D(VarFieldCount, 0);
    QString sProjDir;
    QList<SwModelDoc> held;
    // The last argument collects the opened assemblies, one per row and in the same order. As long
    // as the list holds them, they can be found by name without appearing among the application's
    // documents.
    tovrin.SP_VarDataFromAsseDraw(sProjDir, arrVar, &panel, 0, &held);
    ASSERT_EQ(arrVar.RowCount(), 2);
    ASSERT_EQ(held.size(), 2);
    for (qsizetype v = 0; v < 2; ++v) {
        EXPECT_EQ(held[v]->GetPathName(), arrVar(VarAssePath, v)) << v;
        EXPECT_EQ(tovrin.m_swApp->GetOpenDocumentByName(arrVar(VarAssePath, v)), held[v]) << v;
        EXPECT_EQ(arrVar(VarMass, v), arrVarAlone(VarMass, v)) << v;
    }
    EXPECT_EQ(tovrin.m_swApp->GetDocuments(), QList<SwModelDoc>{drawing});

    QByteArray bytes = ReadFileBytes(bushing);
    // Guards the replacement: without this exact quoted designation in the file, replace() would
    // change nothing and the test would pass for the wrong reason.
    ASSERT_TRUE(bytes.contains("\"АБВГ.713161.004\""));
    bytes.replace("\"АБВГ.713161.004\"", "\"АБВГ.713161.099\"");
    ASSERT_TRUE(WriteFileBytes(bushing, bytes));

    // Called directly because Read() would list the drawing again and throw away the rows that
    // belong to the held assemblies.
    ASSERT_TRUE(tovrin.SP_OccurrencesQuery(func, arrVar, ffnAsseDoc, vv, false, false, false, &bar, {}));
    ASSERT_EQ(arrOccu.size(), arrOccuAlone.size());
    for (qsizetype i = 1; i < arrOccu.size(); ++i) {
        EXPECT_EQ(arrOccu[i]->FullFileName, arrOccuAlone[i]->FullFileName) << i;
        // The file on disk already says 099, but the designation must still be the 004 of the
        // first reading, since the held models were loaded before the change.
        EXPECT_EQ(arrOccu[i]->ObozOld, arrOccuAlone[i]->ObozOld) << i;
        EXPECT_EQ(arrOccu[i]->Mass, arrOccuAlone[i]->Mass) << i;
    }
    // The query must not close assemblies that someone else holds; they are the same objects as
    // before.
    for (qsizetype v = 0; v < 2; ++v)
        EXPECT_EQ(tovrin.m_swApp->GetOpenDocumentByName(arrVar(VarAssePath, v)), held[v]) << v;
    EXPECT_EQ(tovrin.m_swApp->GetDocuments(), QList<SwModelDoc>{drawing});

    // Dropping these references is all it takes to close the assemblies, so whoever keeps the list
    // decides how long they live.
    held.clear();
    for (qsizetype v = 0; v < 2; ++v)
        EXPECT_EQ(tovrin.m_swApp->GetOpenDocumentByName(arrVar(VarAssePath, v)), nullptr) << v;
    ASSERT_TRUE(Read());
    for (const QString& designation : bushingDesignations())
        EXPECT_EQ(designation, QStringLiteral("АБВГ.713161.099"));
}

TEST_F(SpecReadingTest, APartIsRefused)
{
    Open(QStringLiteral("АБВГ.713161.004 Втулка.SLDPRT"));
    arrVar = Table2D(VarFieldCount, 1);
    EXPECT_FALSE(tovrin.SP_OccurrencesQuery(func, arrVar, ffnAsseDoc, vv, false, false, false, &bar, {}));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].prompt,
              QStringLiteral("Должны быть активными сборочный чертеж или сборочная единица") + VersionTail());
    // Even a refused reading leaves arrOccu with two entries, so its size alone does not tell
    // whether anything was read.
    ASSERT_EQ(arrOccu.size(), 2);
}

TEST_F(SpecReadingTest, TheDrawingFormatIsMeasuredOnlyWhenAsked)
{
    OpenDemoDrawing();
    for (const bool bFindAsseDraw : {false, true}) {
        arrVar = Table2D(VarFieldCount, 0);
        QString sProjDir;
        tovrin.SP_VarDataFromAsseDraw(sProjDir, arrVar, &panel, 0);
        ASSERT_EQ(arrVar.RowCount(), 2);
        // A marker that no measurement would give. It survives when the flag is false and is
        // replaced when it is true, while the drawing's path and designation are filled in both
        // cases.
        arrVar(VarDrawSize, 0) = QStringLiteral("прежний");
        ASSERT_TRUE(tovrin.SP_OccurrencesQuery(func, arrVar, ffnAsseDoc, vv, bFindAsseDraw, false, false, &bar, {}));
        EXPECT_FALSE(arrVar(VarDrawPath, 0).isEmpty()) << bFindAsseDraw;
        EXPECT_FALSE(arrVar(VarDrawOboz, 0).isEmpty()) << bFindAsseDraw;
        EXPECT_EQ(arrVar(VarDrawSize, 0) == QStringLiteral("прежний"), !bFindAsseDraw)
            << arrVar(VarDrawSize, 0).toStdString();
        // Entry 0 takes over whatever the row holds, be it the old value or the measured one.
        EXPECT_EQ(arrOccu[0]->DrawSize, arrVar(VarDrawSize, 0)) << bFindAsseDraw;
    }
}

// A reading lists a folder's drawings once, and the next reading lists
// them again: a detail's drawing made in between is found.
TEST_F(SpecReadingTest, EachReadingFindsTheDetailDrawingsAsTheyAreThen)
{
    OpenDemoDrawing();
    const QString base = PathOf(QStringLiteral("АБВГ.741124.002 Основание.SLDPRT"));
    const auto drawingOfBase = [&] {
        arrVar = Table2D(VarFieldCount, 0);
        QString sProjDir;
        tovrin.SP_VarDataFromAsseDraw(sProjDir, arrVar, &panel, 0);
        // The flag after the one for the assembly drawing is true here, which asks for the
        // drawings of the details.
        EXPECT_TRUE(tovrin.SP_OccurrencesQuery(func, arrVar, ffnAsseDoc, vv, false, true, false, &bar, {}));
        // Paths are collected without repeats because the part may occur several times; the
        // expected result is then a single drawing.
        QStringList found;
        for (qsizetype i = 1; i < arrOccu.size(); ++i)
            if (arrOccu[i]->FullFileName == base && !found.contains(arrOccu[i]->DrawPath))
                found << arrOccu[i]->DrawPath;
        return found;
    };
    EXPECT_EQ(drawingOfBase(), QStringList{PathOf(QStringLiteral("АБВГ.741124.002 Основание.SLDDRW"))});
    // The same designation with (2) after it. Once this file exists it is chosen over the
    // unnumbered drawing, which is still in the folder.
    const QString revised = PathOf(QStringLiteral("АБВГ.741124.002(2) Основание.SLDDRW"));
    ASSERT_TRUE(QFile::copy(PathOf(QStringLiteral("АБВГ.741124.002 Основание.SLDDRW")), revised));
    EXPECT_EQ(drawingOfBase(), QStringList{revised});
}

// The two executions of the BOM drawing read from it, as the «Спецификация»
// window reads them when its drawing is active.
class SpecReadingOfDrawingTest : public BomDrawingTest {
protected:
    clsFunc func;
    QString ffnAsseDoc;
    qsizetype vv = -1;
};

// The tables are made from the assemblies the walk read, and the reading
// leaves the documents as it found them: the drawing alone and in front, no
// assembly open or held, not even one whose lightweight components the walk
// resolved.
TEST_F(SpecReadingOfDrawingTest, TheAssembliesGoOnceTheTablesAreMade)
{
    for (const bool bLightweight : {false, true}) {
        // Rewritten for each pass: the second sleeve is lightweight (1) in one and not (2) in the
        // other, and the results must be the same.
        Write(
            QStringLiteral("АБВГ.301111.001-01 Изделие.SLDASM"),
            {{"configurations", QJsonArray{QJsonObject{{"name", "По умолчанию"}}}},
             {"components",
              QJsonArray{QJsonObject{{"name", "Деталь-1"}, {"file", sleeve}},
                         QJsonObject{{"name", "Деталь-2"}, {"file", sleeve}, {"suppression", bLightweight ? 1 : 2}}}}});
        const SwDrawingDoc drawing = OpenDrawing();
        ASSERT_TRUE(tovrin.SP_OccurrencesQuery(func, arrVar, ffnAsseDoc, vv, false, false, false, &bar, {}))
            << bLightweight;
        // The two sleeves of the -01 assembly come first, then the two shafts. The array is one
        // longer than this list because of the drawing's entry at 0.
        const QStringList files{sleeve, sleeve, shaft, shaft};
        ASSERT_EQ(arrOccu.size(), files.size() + 1) << bLightweight;
        for (qsizetype i = 1; i < arrOccu.size(); ++i) {
            EXPECT_EQ(arrOccu[i]->FullFileName, files[i - 1]) << bLightweight << i;
            // Position numbers start again for each execution, and two pieces of one part share a
            // position, so all four occurrences have 1.
            EXPECT_EQ(arrOccu[i]->PoziOld(), QStringLiteral("1")) << bLightweight << i;
        }
        const struct {
            const char* feature;
            QString part;
        } tables[] = {{"TovrinBomTable01", sleeve}, {"TovrinBomTable00", shaft}};
        for (const auto& t : tables) {
            const cadhost::BomTableAnnotation* table = TableNamed(*drawing, t.feature);
            ASSERT_NE(table, nullptr) << bLightweight << t.feature;
            // Two equal parts make one row, so the table has two rows in all, and row 1 names the
            // model once for each piece.
            ASSERT_EQ(table->GetRowCount(), 2) << bLightweight << t.feature;
            QString sItem, sPnum;
            EXPECT_EQ(table->GetModelPathNames(1, sItem, sPnum), (QStringList{t.part, t.part}))
                << bLightweight << t.feature;
        }
        EXPECT_EQ(tovrin.m_swApp->GetDocuments(), QList<SwModelDoc>{drawing}) << bLightweight;
        EXPECT_EQ(tovrin.m_swApp->ActiveDoc(), drawing) << bLightweight;
        // The walk opened these assemblies for itself, so neither may be found once the query has
        // returned.
        EXPECT_FALSE(IsOpen(first)) << bLightweight;
        EXPECT_FALSE(IsOpen(base)) << bLightweight;
        // Closed so that the next pass opens the drawing afresh against the rewritten assembly
        // file.
        ASSERT_TRUE(tovrin.m_swApp->CloseDoc(drawing));
    }
}
