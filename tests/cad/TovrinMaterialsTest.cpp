/*
 * Checks how the tovrin object reads material databases and gives a material to the active part. A
 * database file becomes a table with one row per material, where field 0 holds the name, 1 the
 * density as text, 2 the classification and 3 the database's file name. The fixture writes the
 * databases to disk, Start makes the application list them, and OpenPart supplies the document
 * that receives a material. Messages meant for the user are collected in sink, so the tests check
 * both the result and what was said, or that nothing was said.
 */
#include "TestSupport.h"
#include <QFile>
#include <gtest/gtest.h>

#include "MaterialDatabaseFile.h"
#include "cad/TitleDocsFixture.h"
#include "cad/clsTovrin.h"

using namespace cadhost;

namespace {

// The table is addressed by field first and row second. The texts keep the row order, so comparing
// a column with a list also checks the sorting.
QStringList Column(const Table2D& list, qsizetype field)
{
    QStringList texts;
    for (qsizetype i = 0; i < list.RowCount(); ++i)
        texts.append(list(field, i));
    return texts;
}

} // namespace

// Two material databases: A with the classifications C1 (M1, M2) and C2 (M3,
// and M4 without a density), B with C3 (M5).
class MaterialsTest : public TitleDocsTest {
protected:
    // The databases are only written to disk here. The application does not list them until a test
    // calls Start.
    void SetUp() override
    {
        TitleDocsTest::SetUp();
        dbA = PathOf(QStringLiteral("A.sldmat"));
        dbB = PathOf(QStringLiteral("B.sldmat"));
        // Densities are given as text in kilograms per cubic metre, once in exponent form and once
        // empty, so that reading has to cope with each of these.
        ASSERT_TRUE(WriteFileBytes(dbA, MaterialDatabaseBytes({{"C1", {{"M1", "7850"}, {"M2", "12000"}}},
                                                               {"C2", {{"M3", "2.7E+3"}, {"M4", ""}}}})));
        ASSERT_TRUE(WriteFileBytes(dbB, MaterialDatabaseBytes({{"C3", {{"M5", "1130"}}}})));
    }
    // The running application lists these databases.
    void Start(const QStringList& databases)
    {
        SetMaterialDatabases(databases);
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(tovrin.m_swApp->Sync());
    }
    // A part of two bodies in the configuration "По умолчанию", opened.
    SwModelDoc OpenPart(const QString& name = QStringLiteral("P.SLDPRT"))
    {
        // One of the two bodies is hidden, so the tests also show whether hidden bodies are
        // reached.
        Write(name, {{"configurations", QJsonArray{QJsonObject{{"name", "По умолчанию"}, {"volume", 0.001}}}},
                     {"bodies",
                      QJsonArray{QJsonObject{{"name", "Тело1"}}, QJsonObject{{"name", "Тело2"}, {"hidden", true}}}}});
        return Open(name);
    }

    QString dbA;
    QString dbB;
};

TEST_F(MaterialsTest, OneDatabaseInFileOrderWithDensitiesInGramsPerCubicCentimetre)
{
    // The application lists no database here: the method reads the file at the path it is given.
    Start({});
    const Table2D list = tovrin.PartMateListFromMateDB(dbA);
    EXPECT_EQ(Column(list, 0), (QStringList{"M1", "M2", "M3"})); // M4 has no density
    // 7850 / 1000 gives 7,85 and 2.7E+3 / 1000 gives 2,70, each padded to five characters. The
    // leading blank makes the order of the texts agree with the order of the numbers, since a
    // blank sorts before a digit.
    EXPECT_EQ(Column(list, 1), (QStringList{" 7,85", "12,00", " 2,70"}));
    EXPECT_EQ(Column(list, 2), (QStringList{"C1", "C1", "C2"}));
    // Reading a single database leaves the file name blank. PartMateList is the one whose rows
    // carry it.
    EXPECT_EQ(Column(list, 3), (QStringList{"", "", ""}));
    EXPECT_TRUE(sink.messages.isEmpty());

    // The project's own database: every material has its density.
    const Table2D own = tovrin.PartMateListFromMateDB(SourcePath(QStringLiteral("data/cad/materials/ГОСТ.sldmat")));
    EXPECT_GT(own.RowCount(), 20);
    EXPECT_FALSE(Column(own, 1).contains(QString()));
    EXPECT_TRUE(Column(own, 0).contains(QStringLiteral("Сталь 45 ГОСТ 1050-2013")));
}

TEST_F(MaterialsTest, ListOfEveryDatabaseAndItsCopySortedByDensity)
{
    const QString missing = PathOf(QStringLiteral("Нет.sldmat"));
    // The missing file stands between the two good ones, so M5 in the list proves that reading
    // goes on after a failure.
    Start({dbA, missing, dbB});
    Table2D sorted;
    const Table2D list = tovrin.PartMateList(sorted);
    EXPECT_EQ(Column(list, 0), (QStringList{"M1", "M2", "M3", "M5"}));
    EXPECT_EQ(Column(list, 3), (QStringList{"A.sldmat", "A.sldmat", "A.sldmat", "B.sldmat"}));
    EXPECT_EQ(Column(sorted, 0), (QStringList{"M5", "M3", "M1", "M2"})); //  1,13  2,70  7,85 12,00
    // The file names must move together with their materials: M5 comes first and brings B.sldmat
    // with it.
    EXPECT_EQ(Column(sorted, 3), (QStringList{"B.sldmat", "A.sldmat", "A.sldmat", "A.sldmat"}));
    // The file that cannot be read is named and adds nothing.
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.LastPrompt().startsWith(QStringLiteral("PartMateListFromMateDB:") + kCrLf2));
    EXPECT_TRUE(sink.LastPrompt().contains(QStringLiteral("\r\nffnMateDB = ") + missing + kCrLf2));
}

TEST_F(MaterialsTest, NoDatabasesNoListAndTheSortedCopyUntouched)
{
    Start({});
    // The row filled beforehand would reveal any write to the output argument.
    Table2D sorted(4, 1);
    sorted(clsTovrin::MateName, 0) = QStringLiteral("прежний");
    const Table2D list = tovrin.PartMateList(sorted);
    // Having no list means a table of four fields and one blank row, not a table without rows.
    EXPECT_EQ(list, Table2D(4, 1));
    EXPECT_EQ(sorted(clsTovrin::MateName, 0), QStringLiteral("прежний"));

    TovrinProbe detached;
    EXPECT_EQ(detached.PartMateList(sorted), Table2D(4, 1));
    EXPECT_EQ(sorted(clsTovrin::MateName, 0), QStringLiteral("прежний"));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(MaterialsTest, AssigningAMaterialToThePartAndItsBodies)
{
    Start({dbA});
    const SwModelDoc part = OpenPart();
    const auto none = tovrin.GetPartMaterial(nullptr);
    EXPECT_EQ(none.sName, QString());
    EXPECT_EQ(none.sMateDB, QString());
    // The part is returned even when it has no material. An empty name with a part therefore
    // differs from the assembly case below, where oPart is null.
    EXPECT_EQ(none.oPart, part);

    // An empty name is refused before the document is marked as changed, and without a message, as
    // the check of sink further down confirms.
    EXPECT_FALSE(tovrin.PartMaterialUpdate(QString(), QStringLiteral("A.sldmat")));
    EXPECT_FALSE(part->GetSaveFlag());
    ASSERT_TRUE(tovrin.PartMaterialUpdate(QStringLiteral("M1"), QStringLiteral("A.sldmat")));
    const auto given = tovrin.GetPartMaterial(nullptr);
    EXPECT_EQ(given.sName, QStringLiteral("M1"));
    EXPECT_EQ(given.sMateDB, QStringLiteral("A.sldmat"));
    EXPECT_DOUBLE_EQ(given.dDensity, 7.85);
    // The second argument false asks for hidden bodies too, so both bodies must have received M1.
    for (Body* body : std::dynamic_pointer_cast<PartDoc>(part)->GetBodies2(BodyAll, false)) {
        QString sBodyDatabase;
        EXPECT_EQ(body->GetMaterialPropertyName2(QString(), sBodyDatabase), QStringLiteral("M1"))
            << body->Name().toStdString();
    }
    EXPECT_TRUE(sink.messages.isEmpty());

    // Another material that no database holds: each body says why.
    EXPECT_FALSE(tovrin.PartMaterialUpdate(QStringLiteral("M9"), QStringLiteral("A.sldmat")));
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(sink.LastPrompt(),
              QStringLiteral("Не могу присвоить материал по причине: InvalidMaterialNameOrDbName") + VersionTail());
}

TEST_F(MaterialsTest, AReadOnlyPartIsNotChanged)
{
    Start({dbA});
    OpenPart();
    // The file loses its write permission after the part was opened, so the refusal must come from
    // its state at the time of the assignment.
    ASSERT_TRUE(QFile::setPermissions(PathOf(QStringLiteral("P.SLDPRT")), QFileDevice::ReadOwner));
    EXPECT_FALSE(tovrin.PartMaterialUpdate(QStringLiteral("M1"), QStringLiteral("A.sldmat")));
    ASSERT_EQ(sink.messages.size(), 2); // one per body
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Не могу присвоить материал по причине: ReadOnly") + VersionTail());
    EXPECT_EQ(tovrin.GetPartMaterial(nullptr).sName, QString());
}

TEST_F(MaterialsTest, AnAssemblyTakesNoMaterial)
{
    Start({dbA});
    // The part stays open behind the assembly, yet only the active document counts: the result is
    // one message from the method itself, not one per body.
    OpenPart();
    Write(QStringLiteral("S.SLDASM"), {{"components", QJsonArray{QJsonObject{{"name", "P-1"}, {"file", "P.SLDPRT"}}}}});
    Open(QStringLiteral("S.SLDASM"));
    EXPECT_FALSE(tovrin.PartMaterialUpdate(QStringLiteral("M1"), QStringLiteral("A.sldmat")));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.LastPrompt().startsWith(QStringLiteral("PartMaterialUpdate:") + kCrLf2));
    const auto none = tovrin.GetPartMaterial(nullptr);
    EXPECT_EQ(none.sName, QString());
    EXPECT_EQ(none.oPart, nullptr);
}
