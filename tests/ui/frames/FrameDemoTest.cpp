#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/FileHelpers.h"
#include "app/StartTovrinSwitches.h"
#include "app/widgets/FormSwitch.h"
#include "ui/frames/FrameWindowFixture.h"
#include "ui/widgets/StatusBar.h"

// The demo environment: its documents and database, the formats master the
// demo's settings name, and the frame window on the demo part's drawing.
class FrameDemoTest : public FrameCommandsTest {
protected:
    void SetUp() override
    {
        FrameCommandsTest::SetUp();
        if (HasFatalFailure())
            return;
        QString error;
        ASSERT_TRUE(Db::RunSql(
            DbPath(), QString::fromUtf8(ReadFileBytes(SourcePath(QStringLiteral("data/demo/seed.sql")))), &error))
            << error.toStdString();
        sComputerName = QStringLiteral("DEMO-PC");
    }

    // A click at a point of the window given in points from the chosen
    // picture's top-left corner.
    void ClickBesideThePicture(frmFrame* frame, double dx, double dy)
    {
        const double L = FramePoints::Left(frame->lblOrient), T = FramePoints::Top(frame->lblOrient);
        QTest::mouseClick(Client(frame), Qt::LeftButton, {}, At(L + dx, T + dy));
    }
};

TEST_F(FrameDemoTest, InsertAddAndDeleteOnTheDemoPartDrawing)
{
    const QString sDrawing = QStringLiteral("АБВГ.741124.002 Основание.SLDDRW");
    for (const bool bLauncher : {true, false}) {
        SCOPED_TRACE(bLauncher ? "from the launcher" : "by -fr");
        UnloadForms();
        Forms::RegisterForms();
        const QString sFolder = bLauncher ? QStringLiteral("launcher") : QStringLiteral("switch");
        CopyDemoDocuments(sFolder);
        for (const QString& name : {QStringLiteral("АБВГ.741124.002 Основание.SLDPRT"), sDrawing})
            Open(sFolder + u'/' + name);
        frmFrame* frame = nullptr;
        if (bLauncher) {
            frame = FromLauncher();
        } else {
            const StartTovrin::StartSwitch* sw = StartTovrin::FirstSwitch(QStringLiteral("-fr"));
            ASSERT_TRUE(sw);
            Commun::FormSwitch(sw->sForm, nullptr);
            frame = qobject_cast<frmFrame*>(Forms::Find(QStringLiteral("frmFrame")));
        }
        ASSERT_TRUE(frame);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        EXPECT_EQ(frame->sFormatSize + frame->sFormatOrient + frame->sFormatTitle, QStringLiteral("A4v1"));

        // Above-left the next size up, then left of it its landscape.
        ClickBesideThePicture(frame, -20, -20);
        ClickBesideThePicture(frame, -20, FramePoints::Height(frame->lblOrient) / 2);
        ASSERT_EQ(frame->FormatName(), QStringLiteral("ESKD_A3h1"));
        cadhost::CustomPropertyManager* props = tovrin.m_swApp->ActiveDoc()->GetCustomPropertyManager(QString());
        props->Set(QStringLiteral("Разраб."), QStringLiteral("Петров"));
        props->Set(QStringLiteral("Утв."), QString());
        QTest::mouseClick(frame->cmdInsert, Qt::LeftButton);
        const auto drawing = ActiveDrawing();
        ASSERT_TRUE(drawing);
        const cadhost::Sheet* first = drawing->Sheets().At(0);
        EXPECT_EQ(TemplateOf(first).toUpper(), QStringLiteral("ESKD_A3H1"));
        // The drawing's own values stay, the computer's defaults fill the gaps.
        EXPECT_EQ(Property(drawing, QStringLiteral("Разраб.")), QStringLiteral("Петров"));
        EXPECT_EQ(Property(drawing, QStringLiteral("Утв.")), QStringLiteral("Орлов"));
        EXPECT_EQ(first->FormatNotes().Find(QStringLiteral("OBOZ"))->GetText(), QStringLiteral("АБВГ.741124.002"));
        EXPECT_EQ(first->FormatNotes().Find(QStringLiteral("NAIM"))->GetText(), QStringLiteral("Основание"));
        EXPECT_EQ(frame->sFormatSize + frame->sFormatOrient + frame->sFormatTitle, QStringLiteral("A3h1"));
        if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty() && bLauncher)
            frame->grab().save(sGrabs + QStringLiteral("/frame-after-insert.png"));

        QTest::mouseClick(frame->lblTitle, Qt::LeftButton);
        QTest::mouseClick(frame->cmdAdd, Qt::LeftButton);
        ASSERT_EQ(drawing->GetSheetCount(), 2);
        EXPECT_EQ(TemplateOf(drawing->Sheets().At(1)).toUpper(), QStringLiteral("ESKD_A3H2"));

        // The added sheet made active in the CAD application, then deleted.
        drawing->ActivateSheet(QStringLiteral("Лист2"));
        frame->Form_Activate();
        EXPECT_EQ(frame->sFormatTitle, QStringLiteral("2"));
        sink.answers = {vbYes};
        QTest::mouseClick(frame->cmdDel, Qt::LeftButton);
        EXPECT_EQ(drawing->GetSheetNames(), QStringList{"Лист1"});
        EXPECT_EQ(frame->sFormatSize + frame->sFormatOrient + frame->sFormatTitle, QStringLiteral("A3h1"));
        EXPECT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Вы действительно хотите удалить выбранный лист?"));
        sink.messages.clear();

        // "&PDF" writes its progress into the window's panel.
        QString sMeanwhile;
        QTimer::singleShot(0, [&] { sMeanwhile = frame->sbStatus->Panel(1)->Text(); });
        frame->mnuPDF->trigger();
        EXPECT_EQ(sMeanwhile, QStringLiteral("Создание PDF-файла..."));
        EXPECT_TRUE(
            ReadFileBytes(PathOf(sFolder + QStringLiteral("/АБВГ.741124.002 Основание.pdf"))).startsWith("%PDF-"));
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    }
}
