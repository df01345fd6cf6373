/*
 * Checks what is gathered for a title block from the active document: the model behind it, its
 * part number and description, mass, scale, the assembly that uses it and the project it belongs
 * to. SetUp writes a small set of files that refer to one another, and the tests open them in
 * turn, since most of the methods start from whatever document is active. The methods also leave
 * the documents they found in members of tovrin, such as swModelDoc, and ProjectName works from
 * that member alone.
 */
#include <QDir>
#include <gtest/gtest.h>

#include "cad/TitleDocsFixture.h"
#include "cad/title/ProjectNameOfHost.h"
#include "platform/cadhost/PartDoc.h"

using namespace cadhost;

// P, a part of 1.42 kg made from the base part Заготовка; S, an assembly of
// P; drawings of P (D), of S (DS) and one without views (E).
class TitleDataTest : public TitleDocsTest {
protected:
    void SetUp() override
    {
        TitleDocsTest::SetUp();
        Write(QStringLiteral("Заготовка.SLDPRT"), {});
        // The volume and density give 0.0002 × 7100 = 1.42 kg, which the tests expect as "1,4 кг".
        // The description of the configuration differs from the document's and has blanks around
        // it, so a result of "Корпус" shows both that the configuration wins and that the value is
        // trimmed.
        Write(QStringLiteral("P.SLDPRT"),
              {{"features",
                QJsonArray{QJsonObject{{"name", "Заготовка"}, {"type", "Stock"}, {"file", "Заготовка.SLDPRT"}}}},
               {"properties", Properties({{"Description", "Документ"}})},
               {"configurations",
                QJsonArray{QJsonObject{{"name", "По умолчанию"},
                                       {"properties", Properties({{"Description", " Корпус "}})},
                                       {"volume", 0.0002},
                                       {"material", QJsonObject{{"name", "Сталь"}, {"density", 7100}}}}}}});
        // The part number source 2 takes the configuration's name, which is why this assembly is
        // expected to have the number 01 and not S.
        Write(QStringLiteral("S.SLDASM"),
              {{"configurations", QJsonArray{QJsonObject{{"name", "01"}, {"partNumberSource", 2}}}},
               {"components", QJsonArray{QJsonObject{{"name", "P-1"}, {"file", "P.SLDPRT"}}}}});
        Write(QStringLiteral("D.SLDDRW"), Drawing(QStringLiteral("P.SLDPRT"), 1, {}));
        Write(QStringLiteral("DS.SLDDRW"), Drawing(QStringLiteral("S.SLDASM"), 1, {}));
        Write(QStringLiteral("E.SLDDRW"), Drawing(QString(), 1, {}));
    }
};

TEST_F(TitleDataTest, ComponentSWFindsTheModelBehindTheActiveDocument)
{
    // The base part is reported only when it is asked for and a drawing of the part is active: D
    // gives it with checkZagot true but not with false, and P opened by itself does not give it
    // even with true. The three last flags describe the active document, not the model found, so D
    // has isDraw set while its model is a part.
    const struct {
        const char* active;
        bool checkZagot;
        const char* model; // "" for none
        bool drawPart, drawAsse;
        const char* zagot;
        const char* pnum;
        const char* desc;
        bool isAsse, isPart, isDraw;
    } cases[] = {
        {"P.SLDPRT", true, "P.SLDPRT", false, false, "", "P", "Корпус", false, true, false},
        {"D.SLDDRW", true, "P.SLDPRT", true, false, "Заготовка.SLDPRT", "P", "Корпус", false, false, true},
        {"D.SLDDRW", false, "P.SLDPRT", true, false, "", "P", "Корпус", false, false, true},
        {"S.SLDASM", true, "S.SLDASM", false, false, "", "01", "", true, false, false},
        {"DS.SLDDRW", false, "S.SLDASM", false, true, "", "01", "", false, false, true},
        {"E.SLDDRW", true, "", false, false, "", "", "", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.active);
        Open(QString::fromUtf8(c.active));
        const clsTovrin::ActiveModel found = tovrin.ComponentSW(c.checkZagot);
        const SwModelDoc& model = found.oModel;
        const QString expected = QString::fromUtf8(c.model);
        EXPECT_EQ(model ? model->GetPathName() : QString(), expected.isEmpty() ? QString() : PathOf(expected));
        EXPECT_EQ(found.sDiplayName, expected);
        EXPECT_EQ(found.ffn, expected.isEmpty() ? QString() : PathOf(expected));
        EXPECT_EQ(found.bDrawDocPart, c.drawPart);
        EXPECT_EQ(found.bDrawDocAsse, c.drawAsse);
        EXPECT_EQ(found.ffnZagot, *c.zagot ? PathOf(QString::fromUtf8(c.zagot)) : QString());
        EXPECT_EQ(found.sPnum, QString::fromUtf8(c.pnum));
        EXPECT_EQ(found.sDesc, QString::fromUtf8(c.desc));
        EXPECT_EQ(found.bIsAsseDoc, c.isAsse);
        EXPECT_EQ(found.bIsPartDoc, c.isPart);
        EXPECT_EQ(found.bIsDrawDoc, c.isDraw);
        // The model found is also left in swModelDoc for later calls. The drawing without views
        // has no model, so nothing is claimed about the member in that case.
        if (model) {
            EXPECT_EQ(tovrin.swModelDoc, model);
        }
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(TitleDataTest, PartNumberByTheSourceOfTheActiveConfiguration)
{
    // One configuration for each way to get a number. Without a source it is the file name less
    // its extension, 2 gives the configuration's name, 8 the user's text, and 4 goes on to the
    // parent, so Ссылка ends at Имя. Круг1 and Круг2 name each other as parent: following them
    // must end, with an empty number.
    Write(QStringLiteral("K.SLDPRT"),
          {{"configurations",
            QJsonArray{QJsonObject{{"name", "Титул"}}, QJsonObject{{"name", "Имя"}, {"partNumberSource", 2}},
                       QJsonObject{{"name", "Текст"}, {"partNumberSource", 8}, {"userBomText", "Болт М6"}},
                       QJsonObject{{"name", "Ссылка"}, {"partNumberSource", 4}, {"parent", "Имя"}},
                       QJsonObject{{"name", "Круг1"}, {"partNumberSource", 4}, {"parent", "Круг2"}},
                       QJsonObject{{"name", "Круг2"}, {"partNumberSource", 4}, {"parent", "Круг1"}}}}});
    const SwModelDoc part = Open(QStringLiteral("K.SLDPRT"));
    const struct {
        const char* configuration;
        const char* pnum;
    } cases[] = {{"Титул", "K"}, {"Имя", "Имя"}, {"Текст", "Болт М6"}, {"Ссылка", "Имя"}, {"Круг1", ""}};
    for (const auto& c : cases) {
        ASSERT_TRUE(part->Configurations().ShowConfiguration(QString::fromUtf8(c.configuration)));
        EXPECT_EQ(tovrin.ComponentSW(false).sPnum, QString::fromUtf8(c.pnum)) << c.configuration;
        // The part number is read without showing another configuration.
        EXPECT_EQ(part->Configurations().GetActiveConfiguration()->Name(), QString::fromUtf8(c.configuration));
    }
}

TEST_F(TitleDataTest, MassOfTheModelAndScaleOfTheFirstView)
{
    Open(QStringLiteral("P.SLDPRT"));
    EXPECT_EQ(tovrin.GetComponentMass(false, nullptr, false), QStringLiteral("1,4 кг"));
    EXPECT_EQ(tovrin.swPartDoc, tovrin.swModelDoc);
    Open(QStringLiteral("D.SLDDRW"));
    EXPECT_EQ(tovrin.GetComponentMass(true, nullptr, true), QStringLiteral("1,4 кг"));
    // The drawing is an output: it comes back as the active document, and the same one is left in
    // swDrawDoc.
    SwDrawingDoc drawing;
    EXPECT_EQ(tovrin.GetFirstDrawViewScale(drawing), QStringLiteral("1 : 2"));
    EXPECT_EQ(drawing, tovrin.m_swApp->ActiveDoc());
    EXPECT_EQ(tovrin.swDrawDoc, drawing);

    const SwModelDoc assembly = Open(QStringLiteral("S.SLDASM"));
    Open(QStringLiteral("E.SLDDRW"));
    // The assembly handed in is measured although a drawing without views is active. It holds P
    // once, hence the same mass. Without a model handed in, the same active drawing gives an empty
    // string.
    EXPECT_EQ(tovrin.GetComponentMass(false, assembly, false), QStringLiteral("1,4 кг"));
    EXPECT_EQ(tovrin.swAsseDoc, assembly);
    EXPECT_EQ(tovrin.GetComponentMass(false, nullptr, true), QString());
    SwDrawingDoc none;
    EXPECT_EQ(tovrin.GetFirstDrawViewScale(none), QString());
    // This part was written without a volume or a material. It gives an empty string, not a mass
    // of zero, and no message.
    EXPECT_EQ(tovrin.GetComponentMass(false, Open(QStringLiteral("Заготовка.SLDPRT")), false), QString());
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(TitleDataTest, MassFailureIsReportedForAnActivePartOnly)
{
    // The count of -1 keeps the failure in force for both calls below. With a drawing active the
    // raised error is swallowed and the mass is just empty; with the part active the user is told
    // as well.
    InjectFailure(QStringLiteral("ModelDoc.GetMassProperties"), FailMode::Raise, -1, QStringLiteral("Нет массы"));
    Open(QStringLiteral("D.SLDDRW"));
    EXPECT_EQ(tovrin.GetComponentMass(false, nullptr, false), QString());
    EXPECT_TRUE(sink.messages.isEmpty());
    Open(QStringLiteral("P.SLDPRT"));
    EXPECT_EQ(tovrin.GetComponentMass(false, nullptr, false), QString());
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(),
              QStringLiteral("GetComponentMass:") + kCrLf2 + QStringLiteral("Нет массы") + VersionTail());
}

TEST_F(TitleDataTest, WhereUsedIsTheFirstAssemblyOfTheFolderThatReferencesTheDesignation)
{
    const QJsonObject usesBody{
        {"components", QJsonArray{QJsonObject{{"name", "К-1"}, {"file", "АБВГ.123456.001 Корпус.SLDPRT"}}}}};
    // All three assemblies use the same part. The one numbered 000001 is written after 000002 and
    // still has to be found first, so the order is by name and not by writing. The file with the
    // ~$ prefix, the form of a temporary lock file, must not be the answer.
    Write(QStringLiteral("АБВГ.000002.001 Узел.SLDASM"), usesBody);
    Write(QStringLiteral("АБВГ.000001.001-01 Сборка.SLDASM"), usesBody);
    Write(QStringLiteral("~$АБВГ.000000.001.SLDASM"), usesBody);
    Open(QStringLiteral("D.SLDDRW"));

    // The designation is matched without regard to case, and the answer loses the execution
    // suffix: the file name has 000001.001-01, the result 000001.001.
    EXPECT_EQ(tovrin.WhereUsedObozNaim(QStringLiteral("абвг.123456.001")), QStringLiteral("АБВГ.000001.001 Сборка"));
    EXPECT_EQ(tovrin.WhereUsedObozNaim(QStringLiteral("P")), QStringLiteral("S"));
    EXPECT_EQ(tovrin.WhereUsedObozNaim(QStringLiteral("АБВГ.999999.001")), QString());
    EXPECT_TRUE(sink.messages.isEmpty());

    // The CAD application failing shows which designations reach it.
    InjectFailure(QStringLiteral("Application.GetDocumentDependencies2"), FailMode::Raise, -1, QStringLiteral("Отказ"));
    // An empty designation, one with a blank inside and one followed by a name are turned away
    // before the dependencies are asked for, so the failure set above is not met and no message
    // appears. The leading blank further down is trimmed, so that call does get through and
    // reports the error.
    for (const char* sOboz : {"", "АБВГ 123456.001", "АБВГ.123456.001 Корпус"})
        EXPECT_EQ(tovrin.WhereUsedObozNaim(QString::fromUtf8(sOboz)), QString()) << sOboz;
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(tovrin.WhereUsedObozNaim(QStringLiteral(" АБВГ.123456.001")), QString());
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("WhereUsedOboz:") + kCrLf2 + QStringLiteral("Отказ") + VersionTail());
}

TEST_F(TitleDataTest, ProjectNameFollowsTheDevelopmentFolder)
{
    // The folder is recognised in either case and comes back in capitals, as in the first row.
    // With no folder between it and the file, the file name itself is taken. When it occurs twice
    // in the path, or not at all, both the name and the folder are empty.
    const struct {
        const char* path;
        const char* name;
        const char* folder;
    } cases[] = {
        {"/srv/разработка/Насос/Узел/a.SLDPRT", "Насос", "/srv/РАЗРАБОТКА/Насос"},
        {"/srv/РАЗРАБОТКА/a.SLDPRT", "a.SLDPRT", "/srv/РАЗРАБОТКА/a.SLDPRT"},
        {"/srv/РАЗРАБОТКА/Насос/Разработка/a.SLDPRT", "", ""},
        {"/srv/Проекты/Насос/a.SLDPRT", "", ""},
    };
    // The part exists in memory only: nothing is opened, since the project name is worked out from
    // the path text alone and these paths need not exist.
    auto part = std::make_shared<PartDoc>(QStringLiteral("a.SLDPRT"));
    // ProjectNameOfHost takes no argument and reaches the host through this global, so it must
    // point to the fixture's tovrin before the loop.
    oTovrin = &tovrin;
    for (const auto& c : cases) {
        part->SetPathName(QString::fromUtf8(c.path));
        tovrin.swModelDoc = part;
        // Starts with old text to show that the output is overwritten in each case, and emptied
        // when there is no project.
        QString folder = QStringLiteral("старое");
        EXPECT_EQ(tovrin.ProjectName(folder), QString::fromUtf8(c.name)) << c.path;
        EXPECT_EQ(folder, QString::fromUtf8(c.folder)) << c.path;
        EXPECT_EQ(Commun::ProjectNameOfHost(), QString::fromUtf8(c.name)) << c.path;
    }
    // Without a model there is no path to read. The folder must still be cleared, so a caller does
    // not go on with a former project's value.
    tovrin.swModelDoc = nullptr;
    QString folder = QStringLiteral("старое");
    EXPECT_EQ(tovrin.ProjectName(folder), QString());
    EXPECT_EQ(folder, QString());
}
