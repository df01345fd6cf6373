#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "RecordingKeyedStatus.h"
#include "app/clsFunc.h"
#include "cad/DemoProjectFixture.h"
#include "specification/OccuArray.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"

// The demo bracket assembly read from its drawing by the CAD layer, as the
// loading does, and shown in the component list of a shown window.
// TOVRIN_GRAB names a PNG file that receives the window in either view
// ("-compact" added before the extension for the compact one).
class SpecOccuListDemoTest : public DemoProjectTest {};

namespace {

// The sections the loading gives the demo's components, by the start of
// their names.
void SectionsAsLoaded()
{
    const std::pair<const char*, const char*> sections[] = {{"АБВГ.303651", "2"}, {"АБВГ.", "3"}, {"Болт", "4"},
                                                            {"Гайка", "4"},       {"Шайба", "4"}, {"Подшипник", "5"},
                                                            {"Лента", "6"}};
    for (qsizetype i = 1; i < arrOccu.size(); ++i)
        for (const auto& [start, sect] : sections)
            if (arrOccu[i]->LineNew.startsWith(QString::fromUtf8(start))) {
                arrOccu[i]->set_Sect(QString::fromUtf8(sect));
                break;
            }
}

} // namespace

TEST_F(SpecOccuListDemoTest, TheBracketsComponentsShowWithIconsAndCounts)
{
    cfgOccuNameSpecFrom = QStringLiteral("0");
    OpenDemoDrawing();
    arrVar = Table2D(VarFieldCount, 0);
    QString sProjDir;
    tovrin.SP_VarDataFromAsseDraw(sProjDir, arrVar, &panel, 0);
    clsFunc func;
    RecordingKeyedStatus bar;
    QString ffnAsseDoc;
    qsizetype vv = -1;
    ASSERT_TRUE(tovrin.SP_OccurrencesQuery(func, arrVar, ffnAsseDoc, vv, false, false, false, &bar, {}));
    ASSERT_EQ(arrVar.RowCount(), 2);
    SectionsAsLoaded();

    frmSpec form;
    form.DataEdit();
    form.SetProjDir(sProjDir);
    for (qsizetype v = 0; v < arrVar.RowCount(); ++v)
        form.tsVars->AddTab(arrVar(VarIsp, v));
    form.resize(1500, 900);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The splitter far to the right: the list shows every column.
    form.ControlsSize(21000);

    const QString sGrab = qEnvironmentVariable("TOVRIN_GRAB");
    for (const bool bDetail : {true, false}) {
        SCOPED_TRACE(bDetail);
        if (bDetail)
            form.mnuViewOccuDeta_Click();
        else
            form.mnuViewOccuCond_Click();
        QApplication::processEvents();
        ListView* list = form.lvOccu;
        ASSERT_GT(list->ItemCount(), 3);
        for (int i = 1; i <= list->ItemCount(); ++i) {
            ListItem* item = list->Item(i);
            EXPECT_TRUE(form.ilOccu.Exists(item->SmallIcon())) << item->SmallIcon().toStdString();
            EXPECT_FALSE(item->SubItem(2).isEmpty()) << i;
            EXPECT_FALSE(item->SubItem(4).isEmpty()) << item->SubItem(2).toStdString();
        }
        const QStringList counts = form.sbOccu->Panel(QStringLiteral("rec"))->Text().split(QStringLiteral(" / "));
        ASSERT_EQ(counts.size(), 2);
        EXPECT_GE(counts[1].toInt(), list->ItemCount());
        if (!sGrab.isEmpty()) {
            QString sFile = sGrab;
            if (!bDetail)
                sFile.insert(sFile.lastIndexOf(u'.'), QStringLiteral("-compact"));
            EXPECT_TRUE(form.grab().save(sFile));
        }
    }
}

TEST_F(SpecOccuListDemoTest, APreviewIsAskedOfTheCadLayerOnlyForAnotherFile)
{
    oTovrin = &tovrin;
    frmSpec form;
    PictureBox* pic = form.picOccuModel;
    const QString sPart = PathOf(QStringLiteral("АБВГ.713161.004 Втулка.SLDPRT"));
    form.ModelPictureShow(pic, sPart);
    ASSERT_FALSE(pic->Picture().isNull());
    EXPECT_EQ(pic->toolTip(), sPart);
    const qint64 nShown = pic->Picture().cacheKey();

    // The same file, named in other letters and gone from the disk meanwhile:
    // the box keeps what it shows.
    ASSERT_TRUE(QFile::remove(sPart));
    form.ModelPictureShow(pic, sPart.toUpper());
    EXPECT_EQ(pic->Picture().cacheKey(), nShown);
    EXPECT_EQ(pic->toolTip(), sPart);

    const QString sOther = PathOf(QStringLiteral("АБВГ.715432.003 Ось.SLDPRT"));
    form.ModelPictureShow(pic, sOther);
    EXPECT_FALSE(pic->Picture().isNull());
    EXPECT_NE(pic->Picture().cacheKey(), nShown);
    EXPECT_EQ(pic->toolTip(), sOther);

    form.ModelPictureShow(pic, QString());
    EXPECT_TRUE(pic->Picture().isNull());
    EXPECT_EQ(pic->toolTip(), QString());
    EXPECT_TRUE(sink.messages.isEmpty());
}
