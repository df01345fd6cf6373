/*
 * Drives the frame window with simulated mouse and keyboard input and checks the format it ends up
 * with, the sizes of its pictures and window, and its texts. Cases begin by writing settings or
 * opening a document, since the window takes its starting state from them when the launcher opens
 * it. From then on the chosen format lives in three strings for size, orientation and title kind,
 * and the lists, labels and format name are compared with them. The later cases cover the set-up
 * of the other controls, the signal that ends the program, and a reload caused by a CAD event.
 * Settings, the CAD host and the form registry are shared global state, so their order relative to
 * opening the window matters.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "LoadedForms.h"
#include "app/Commun.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/widgets/FormRegistry.h"
#include "app/widgets/FormSwitch.h"
#include "ui/FormCatalog.h"
#include "ui/WidgetTestHelpers.h"
#include "ui/events/CadEventSinks.h"
#include "ui/frames/FramePoints.h"
#include "ui/frames/FrameWindowFixture.h"
#include "ui/frames/frmFrame.h"
#include "ui/launcher/frmEnd.h"
#include "ui/launcher/frmSelect.h"
#include "ui/widgets/StatusBar.h"

TEST_F(FrameWindowTest, TheCurrentSheetsFormatIsReadAndDrawn)
{
    // The expectations follow the second entry, so the sheet listed last is the current one. Its
    // values differ from the first entry in size and title kind, so reading the wrong sheet would
    // show up as A3 or "Лист 1".
    OpenDrawing(QStringLiteral("D.SLDDRW"), {{"ESKD_A3h1", 0.42, 0.297}, {"ESKD_A2h2", 0.594, 0.42}});
    frmFrame* frame = FromLauncher();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(sSheetFormatName, QStringLiteral("A2h2"));
    EXPECT_EQ(frame->cboSize->currentText(), QStringLiteral("A2"));
    EXPECT_EQ(frame->cboOrient->currentText(), QStringLiteral("Альбом"));
    EXPECT_EQ(frame->cboMulti->currentText(), QStringLiteral("1"));
    EXPECT_EQ(frame->FormWidth(), 325);
    EXPECT_EQ(frame->FormHeight(), 445);
    // The pictures are to scale: a landscape A2 is 200 by 140, twice the 100 by 70 of the A4 in
    // the next test, as its sides are twice as long. Before the pointer moves, the ghost lies
    // exactly on the picture.
    ExpectAnchored(frame, frame->lblOrient, 200, 140);
    ExpectAnchored(frame, frame->lblPre, 200, 140);
    ExpectAnchored(frame, frame->lblTitle, 70, 10);
    EXPECT_EQ(frame->lblTitle->text(), QStringLiteral("Лист 2"));
    EXPECT_EQ(frame->lblFormat->text(), QStringLiteral("Формат A2"));
    EXPECT_EQ(frame->lblOrient->text(), QStringLiteral("\nАльбом  A2"));
    // The ghost on the chosen picture shows no text of its own.
    EXPECT_EQ(frame->lblPre->text(), QString());
    // The name is the prefix, size, orientation and title kind run together: "ESKD_" + "A2" + "h"
    // + "2".
    EXPECT_EQ(frame->FormatName(), QStringLiteral("ESKD_A2h2"));
    EXPECT_EQ(frame->sFrName, QStringLiteral("ESKD_A2h2"));
    EXPECT_TRUE(frame->cmdAdd->isVisible());
    EXPECT_TRUE(frame->cmdDel->isVisible());
}

TEST_F(FrameWindowTest, ThePointerPreviewsAndAReleaseChooses)
{
    // Must be set before the window is opened; with base frames alone the list of multiples is
    // hidden.
    cfgOnlyBaseFrames = true;
    OpenDrawing(QStringLiteral("D.SLDDRW"), {{"ESKD_A4v1", 0.21, 0.297}});
    frmFrame* frame = FromLauncher();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->FormWidth(), 236.5);
    ASSERT_EQ(frame->FormHeight(), 345);
    EXPECT_FALSE(frame->cboMulti->isVisible());
    QWidget* client = Client(frame);
    // Taken once, while the picture is still the portrait A4. The points built from them stay
    // fixed when a later choice changes the picture's shape.
    const double L = FramePoints::Left(frame->lblOrient), T = FramePoints::Top(frame->lblOrient);

    // Left of the picture, at its height: the landscape format.
    const QPoint left = At(L - 20, T + 50);
    // The picture is 100 high here, so 50 below its top is level with its middle.
    QTest::mouseMove(client, left);
    ExpectAnchored(frame, frame->lblPre, 100, 70);
    EXPECT_EQ(frame->lblPre->text(), QStringLiteral("Альбом  A4"));
    // Moving the pointer changes the ghost alone; the chosen orientation stays "v" until a button
    // is released.
    EXPECT_EQ(frame->sFormatOrient, QStringLiteral("v"));
    // Above-left: the next base size.
    QTest::mouseMove(client, At(L - 20, T - 20));
    ExpectAnchored(frame, frame->lblPre, 100, 140);
    EXPECT_EQ(frame->lblPre->text(), QStringLiteral("Портрет  A3"));

    // The user had moved the window away; a release chooses and centres it.
    frame->move(0, 0);
    // The last move left an A3 ghost, yet the result is a landscape A4: the place of the release
    // decides, not the ghost shown before it.
    QTest::mouseClick(client, Qt::LeftButton, {}, left);
    EXPECT_EQ(frame->sFormatSize, QStringLiteral("A4"));
    EXPECT_EQ(frame->sFormatOrient, QStringLiteral("h"));
    EXPECT_EQ(frame->cboOrient->currentText(), QStringLiteral("Альбом"));
    // Turning the format keeps the window's size, so 236.5 by 345 holds for both orientations of
    // A4.
    EXPECT_EQ(frame->FormWidth(), 236.5);
    EXPECT_EQ(frame->FormHeight(), 345);
    const QPointF centre = ScreenCentreFor(frame);
    // A widget sits on whole pixels while the computed centre may be fractional, hence the
    // tolerance of 1.
    EXPECT_NEAR(frame->FormLeft(), centre.x(), 1);
    EXPECT_NEAR(frame->FormTop(), centre.y(), 1);
    ExpectAnchored(frame, frame->lblOrient, 100, 70);

    // Over the picture: A4 is the smallest, the ghost is the picture itself.
    QTest::mouseMove(frame->lblOrient, frame->lblOrient->rect().center());
    ExpectAnchored(frame, frame->lblPre, 100, 70);
    EXPECT_EQ(frame->lblPre->text(), QString());
    EXPECT_EQ(frame->FormatName(), QStringLiteral("ESKD_A4h1"));
}

TEST_F(FrameWindowTest, ThePictureShrinksToTheNextSmallerFormat)
{
    // The multiple repeats the short side of the base format: 3 x 0.594 m gives about 1.783 m, and
    // the other side stays 0.841 m.
    OpenDrawing(QStringLiteral("D.SLDDRW"), {{"ESKD_A1x3h1", 1.783, 0.841}});
    frmFrame* frame = FromLauncher();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->cboMulti->currentText(), QStringLiteral("3"));
    const QPoint inside = At(FramePoints::Width(frame->lblOrient) / 2, 30);
    QTest::mouseMove(frame->lblOrient, inside);
    // Inside the picture the pointer offers a step down. From A1x3 that is A0, which shares the
    // 0.841 m height but is 1.189 m long instead of 1.783 m.
    EXPECT_EQ(frame->lblPre->text(), QStringLiteral("Альбом  A0"));
    EXPECT_TRUE(frame->lblPre->alignment() & Qt::AlignHCenter);
    QTest::mouseClick(frame->lblOrient, Qt::LeftButton, {}, inside);
    EXPECT_EQ(frame->sFormatSize, QStringLiteral("A0"));
    EXPECT_EQ(frame->FormWidth(), 645);
    EXPECT_EQ(frame->FormHeight(), 765);
    EXPECT_EQ(frame->cboSize->currentText(), QStringLiteral("A0"));
    // The new format is a base one, so the multiple goes back from 3 to 1 together with the size.
    EXPECT_EQ(frame->cboMulti->currentText(), QStringLiteral("1"));
    ExpectAnchored(frame, frame->lblOrient, 400, 280);

    // Pressed over the picture, released beyond its edge: nothing smaller.
    const QPoint beyond(frame->lblOrient->width() + 4, 10);
    // Qt keeps sending mouse events to the widget where the button went down, even past its edge,
    // so all three events go to the label. The release outside it must cancel the step down.
    QTest::mousePress(frame->lblOrient, Qt::LeftButton, {}, inside);
    QTest::mouseMove(frame->lblOrient, beyond);
    QTest::mouseRelease(frame->lblOrient, Qt::LeftButton, {}, beyond);
    EXPECT_EQ(frame->sFormatSize, QStringLiteral("A0"));
    // The whole alignment value is compared, which proves that the centring used for the smaller
    // format has been taken back.
    EXPECT_EQ(frame->lblPre->alignment(), Qt::AlignLeft | Qt::AlignTop);
    ExpectAnchored(frame, frame->lblOrient, 400, 280);
}

TEST_F(FrameWindowTest, TheListsChooseSizeMultipleAndOrientation)
{
    // Nine short sides of A4 give the height: 9 x 0.21 m is about 1.892 m.
    OpenDrawing(QStringLiteral("D.SLDDRW"), {{"ESKD_A4x9v1", 0.297, 1.892}});
    frmFrame* frame = FromLauncher();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->cboMulti->currentText(), QStringLiteral("9"));
    EXPECT_EQ(frame->FormWidth(), 645);

    // "A2" chosen from the keyboard, passing "A3": no 9 in either.
    frame->cboSize->setFocus();
    // Each key press is applied at once, so the first passes through A3 and the second reaches A2.
    // The multiple 9 is lost on the way and falls back to 1.
    QTest::keyClick(frame->cboSize, Qt::Key_Up);
    QTest::keyClick(frame->cboSize, Qt::Key_Up);
    ASSERT_EQ(frame->cboSize->currentText(), QStringLiteral("A2"));
    QStringList multiples;
    for (int i = 0; i < frame->cboMulti->count(); ++i)
        multiples << frame->cboMulti->itemText(i);
    // The list is refilled for each size, and for A2 it goes from 1 straight to 3. Two steps down
    // from "1" therefore reach "4" below.
    EXPECT_EQ(multiples, (QStringList{"1", "3", "4", "5"}));
    EXPECT_EQ(frame->sFormatSize, QStringLiteral("A2"));
    EXPECT_EQ(frame->FormWidth(), 325);

    // "4", then "A3": the multiple stays.
    QTest::keyClick(frame->cboMulti, Qt::Key_Down);
    QTest::keyClick(frame->cboMulti, Qt::Key_Down);
    EXPECT_EQ(frame->sFormatSize, QStringLiteral("A2x4"));
    QTest::keyClick(frame->cboSize, Qt::Key_Down);
    EXPECT_EQ(frame->sFormatSize, QStringLiteral("A3x4"));
    EXPECT_EQ(frame->cboMulti->currentText(), QStringLiteral("4"));
    // A portrait A3 is 100 by 140 as a picture; upright, the multiple keeps the 140 side as its
    // width and stacks the 100 side four times, giving 400.
    ExpectAnchored(frame, frame->lblOrient, 140, 400);
    // A choice from a list hands the focus to the insert button. The key presses that follow still
    // reach the lists, because QTest sends them to the widget it is given.
    EXPECT_TRUE(frame->cmdInsert->hasFocus());

    // Two clicks on the title picture give the kind back; a list keeps it.
    QTest::mouseClick(frame->lblTitle, Qt::LeftButton);
    EXPECT_EQ(frame->sFormatTitle, QStringLiteral("2"));
    EXPECT_EQ(FramePoints::Height(frame->lblTitle), 10);
    QTest::keyClick(frame->cboOrient, Qt::Key_Down);
    EXPECT_EQ(frame->sFormatOrient, QStringLiteral("h"));
    EXPECT_EQ(frame->sFormatTitle, QStringLiteral("2"));
    // The multiple belongs to the size part, so the name is "ESKD_" + "A3x4" + "h" + "2", with the
    // title kind kept through the change of orientation.
    EXPECT_EQ(frame->FormatName(), QStringLiteral("ESKD_A3x4h2"));
    QTest::mouseClick(frame->lblTitle, Qt::LeftButton);
    EXPECT_EQ(frame->sFormatTitle, QStringLiteral("1"));
    EXPECT_EQ(frame->lblTitle->text(), QStringLiteral("Лист 1"));
}

// Runs the same checks over two opposite set-ups, so each value read from the settings or the
// document is seen both present and absent.
TEST_F(FrameWindowTest, TheSetUpShowsLayersVersionToolsAndStandard)
{
    const QString folder = PathOf(QStringLiteral("Стандарт"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString standard = folder + QStringLiteral("/Стандарт Товрин.SLDSTD");
    ASSERT_TRUE(WriteFileBytes(standard, "{}"));
    struct Case {
        const char* name;
        bool bDrawing;
        QString sFolder;
        const char* caption;
        bool bEnabled;
        QString sTip;
        bool bOnTopAndSave; // the stored on-top state and the save setting
    } cases[] = {
        {"drawing of 3 layers", true, folder, "&Удалить все слои (3)", true, QDir::toNativeSeparators(standard), true},
        {"part, no folder", false, QString(), "&Удалить все слои (0)", false, QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's window has to go first: the settings are read when the window loads,
        // so a surviving one would still show the old case. The new values are written before the
        // launcher opens the next window.
        UnloadForms();
        Forms::RegisterForms();
        cfgDrafStdFolder = c.sFolder;
        cfgSaveFileFR = c.bOnTopAndSave;
        Settings::SaveWindowTopMost(QStringLiteral("frmFrame"), c.bOnTopAndSave);
        if (c.bDrawing) {
            // The last argument is the number of layers, which returns in the button's caption as
            // "(3)".
            OpenDrawing(QStringLiteral("D.SLDDRW"), {{"ESKD_A3h1", 0.42, 0.297}}, 3);
        } else {
            Write(QStringLiteral("P.SLDPRT"), {{"type", 1}});
            ASSERT_TRUE(tovrin.m_swApp->OpenDoc(PathOf(QStringLiteral("P.SLDPRT")), cadhost::DocPart, 0, QString()));
        }
        frmFrame* frame = FromLauncher();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->cmdLayersDelete->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(frame->cmdLayersDelete->isEnabled(), c.bEnabled);
        // The path is compared with native separators, as the tip shows it; with no folder set the
        // tip is empty.
        EXPECT_EQ(frame->cmdLoadDrafStd->toolTip(), c.sTip);
        EXPECT_EQ(frame->windowTitle(),
                  Commun::CaptionWithVersion(QStringLiteral("Вставка рамки")) + tovrin.SWVersion(QString()));
        EXPECT_EQ(frame->mnuMcad->title(), QStringLiteral("&Товрин"));
        EXPECT_FALSE(frame->mnuSyms->isVisible());
        EXPECT_FALSE(frame->mnuRen->isVisible());
        EXPECT_TRUE(frame->mnuMisc->isVisible());
        EXPECT_EQ(frame->chkSaveFile->isChecked(), c.bOnTopAndSave);
        EXPECT_EQ(OnTop(frame), c.bOnTopAndSave);
        EXPECT_EQ(frame->mnuViewWtop->isChecked(), c.bOnTopAndSave);
        // The menu's title also carries the on-top state: capitals while the window stays on top.
        EXPECT_EQ(frame->mnuView->title(), c.bOnTopAndSave ? QStringLiteral("&ВИД") : QStringLiteral("&Вид"));
        if (!c.bDrawing) {
            // With a part open there is no sheet to read, so the window falls back to "A3" + "h" +
            // "1" and its status bar says that no drawing is available.
            EXPECT_EQ(frame->sFormatSize + frame->sFormatOrient + frame->sFormatTitle, QStringLiteral("A3h1"));
            EXPECT_EQ(frame->sbStatus->Panel(1)->Text(), QStringLiteral("Чертеж не доступен"));
        }
    }
}

TEST_F(FrameWindowTest, ClosingTheShownWindowEndsTheProgramASwitchDoesNot)
{
    OpenDrawing(QStringLiteral("D.SLDDRW"), {{"ESKD_A3h1", 0.42, 0.297}});
    // A bare widget is enough as the target of the switch, since the test looks at what happens to
    // the window being left.
    Forms::Register(QStringLiteral("frmOther"), [] { return new QWidget; });
    auto* end = qobject_cast<frmEnd*>(Forms::Load(QStringLiteral("frmEnd")));
    ASSERT_TRUE(end);
    // The spy is attached before the first window opens, so it counts over both halves: 0 after
    // the switch, 1 after the close.
    QSignalSpy ended(end, &frmEnd::ProgramEnd);

    frmFrame* frame = FromLauncher();
    ASSERT_TRUE(frame);
    Commun::FormSwitch(QStringLiteral("frmOther"), frame);
    EXPECT_EQ(Forms::Find(QStringLiteral("frmFrame")), nullptr);
    EXPECT_EQ(ended.count(), 0);

    // The switch removed the earlier window from the registry, so the old pointer must not be used
    // again; a fresh window is loaded for the closing half.
    frame = qobject_cast<frmFrame*>(Forms::Load(QStringLiteral("frmFrame")));
    frame->show();
    frame->close();
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(FrameWindowTest, ADrawingMadeActiveReloadsTheShownWindow)
{
    OpenDrawing(QStringLiteral("A.SLDDRW"), {{"ESKD_A2h2", 0.594, 0.42}});
    frmFrame* frame = FromLauncher();
    ASSERT_TRUE(frame);
    // Connects the event sink to the CAD host after the first drawing is loaded, so the opening of
    // the second one reaches the window as an event.
    oEventSW.SetSwApp(tovrin.m_swApp);
    OpenDrawing(QStringLiteral("B.SLDDRW"), {{"ESKD_A4v1", 0.21, 0.297}}, 2);
    // Read through the same pointer as before: the open window is refilled in place, with its
    // format, layer count and size all taken from the second drawing.
    EXPECT_EQ(frame->sFormatSize + frame->sFormatOrient + frame->sFormatTitle, QStringLiteral("A4v1"));
    EXPECT_EQ(frame->cmdLayersDelete->text(), QStringLiteral("&Удалить все слои (2)"));
    EXPECT_EQ(frame->FormWidth(), 236.5);
}
