/*
 * Checks the search for containers, the documents that refer to the model of the active drawing.
 * SetUp builds a folder tree around the subject and opens its drawing; GetContainers then fills
 * the list, the folder field and the frame caption of the view. The files placed at different
 * levels show which folders the search enters and where it stops climbing.
 */
#include "cad/ReferenceDocsFixture.h"
#include "platform/cadhost/DocTypes.h"

class ContainersTest : public ReferenceDocsTest {
protected:
    void SetUp() override
    {
        ReferenceDocsTest::SetUp();
        // The climb ends at this folder: Up.SLDASM directly inside it is found, Out.SLDASM one
        // level above is not.
        cfgProjectsFolder = PathOf("P");
        // The number feeds the mass column: one component of 0.00025 shows as 0,2500 in Top, two
        // show as 0,5000 in A.
        subject = Part("P/proj/asm/S.SLDPRT", 0.00025);
        drawing = Drawing("P/proj/asm/S.SLDDRW", {subject});
        Write("P/proj/asm/A.SLDASM",
              {{"type", 2},
               {"components", Components({subject, subject})},
               {"configurations", QJsonArray{QJsonObject{{"name", "По умолчанию"}}, QJsonObject{{"name", "01"}}}}});
        // It does refer to the subject, but names starting with ~$ belong to temporary owner files
        // and must stay out of the list.
        Assembly("P/proj/asm/~$A.SLDASM", {subject});
        Assembly("P/proj/asm/Other.SLDASM", {Part("P/proj/asm/T.SLDPRT")});
        Assembly("P/proj/Top.SLDASM", {subject});
        Assembly("P/Up.SLDASM", {subject});
        Assembly("Out.SLDASM", {subject});
        Assembly("P/proj/side/Side.SLDASM", {subject});
        Assembly("P/proj/.hidden/H.SLDASM", {subject});
        ASSERT_TRUE(tovrin.m_swApp->OpenDoc(drawing, cadhost::DocDrawing, 0, QString()));
    }
    QStringList Names() const
    {
        QStringList names;
        for (const ListRow& row : view.lvCont.Rows())
            names.append(row.text);
        return names;
    }

    QString subject;
    QString drawing;
    clsTovrin::ContainersView view{ListRows({{"cont", "", "Контейнеры"}, {"mass", "Масса"}, {"actcfg", "Конф."}})};
};

TEST_F(ContainersTest, ContainersOfTheDrawingsModelInItsFolderAndAbove)
{
    tovrin.GetContainers(view, false);
    EXPECT_EQ(Names(), (QStringList{"A.SLDASM", "S.SLDDRW", "Top.SLDASM", "Up.SLDASM"}));
    const ListRow& assembly = view.lvCont.Rows().first();
    EXPECT_EQ(assembly.key, PathOf("P/proj/asm/A.SLDASM"));
    EXPECT_EQ(assembly.smallIcon, "SLDASM");
    EXPECT_EQ(assembly.subItems, (QStringList{"0,5000", "По умолчанию"}));
    EXPECT_EQ(assembly.toolTip, "По умолчанию");
    EXPECT_EQ(assembly.tag, "По умолчанию•01");
    const ListRow& drawingRow = view.lvCont.Rows().at(1);
    // A drawing has neither mass nor configuration, so its cells hold a single space.
    EXPECT_EQ(drawingRow.subItems, (QStringList{" ", " "}));
    EXPECT_EQ(drawingRow.tag, "");
    EXPECT_EQ(view.lvCont.Rows().at(2).subItems.first(), "0,2500");
    EXPECT_EQ(view.lvCont.Header("cont"), "Контейнеры (4)");
    EXPECT_EQ(view.txtFdn.text, ".../proj/asm/");
    EXPECT_EQ(view.txtFdn.toolTip, PathOf("P/proj/asm/"));
    EXPECT_EQ(view.fraCont.text, " —> S.SLDPRT");
    EXPECT_EQ(view.fraCont.toolTip, "Контейнеры для S.SLDPRT");
    EXPECT_FALSE(tovrin.m_swApp->GetCommandInProgress());

    // The flag adds side branches below the folders climbed, which brings in Side.SLDASM; the
    // folder starting with a dot is still skipped.
    tovrin.GetContainers(view, true);
    EXPECT_EQ(Names(), (QStringList{"A.SLDASM", "S.SLDDRW", "Side.SLDASM", "Top.SLDASM", "Up.SLDASM"}));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(ContainersTest, WithoutProjectsFolderTheSearchClimbsToTheRoot)
{
    cfgProjectsFolder.clear();
    tovrin.GetContainers(view, false);
    EXPECT_TRUE(Names().contains("Out.SLDASM"));
    EXPECT_EQ(view.txtFdn.text, PathOf("P/proj/asm/"));
}

TEST_F(ContainersTest, WithoutASubjectTheViewKeepsWhatItShowed)
{
    tovrin.GetContainers(view, false);
    // With the drawing closed there is no subject, and the call must return before it clears
    // anything in the view.
    tovrin.m_swApp->CloseDoc(drawing);
    tovrin.GetContainers(view, false);
    EXPECT_EQ(view.lvCont.Count(), 4);
    EXPECT_EQ(view.fraCont.text, " —> S.SLDPRT");
}

TEST_F(ContainersTest, AMassTooLargeToShowIsShownAsUnknown)
{
    // On the scale of the other rows this would be about 20000000. The row itself must remain,
    // with only its mass replaced.
    Assembly("P/proj/asm/Huge.SLDASM", {subject, Part("P/proj/asm/Big.SLDPRT", 20000)});
    tovrin.GetContainers(view, false);
    const QStringList names = Names();
    const qsizetype row = names.indexOf("Huge.SLDASM");
    ASSERT_GE(row, 0) << names.join(", ").toStdString();
    EXPECT_EQ(view.lvCont.Rows().at(row).subItems.first(), "?");
}
