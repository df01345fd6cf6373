/*
 * Checks that tool windows opened from the launcher follow a change of the active drawing made by
 * a different process. The fixture attaches the event sink to the running application, and the
 * host tool run as a child process then activates another drawing. The test is a table: each row
 * opens one window on the assembly drawing, waits for its text, switches to the part drawing
 * outside and waits for the text to change. Rows share the open documents, so each one activates
 * the assembly drawing again and ends with the forms unloaded.
 */
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Globals.h"
#include "platform/cadhost/DrawingDoc.h"
#include "ui/events/CadEventSinks.h"
#include "ui/frames/frmFrame.h"
#include "ui/launcher/frmSelect.h"
#include "ui/scale/frmScaleSW.h"
#include "ui/title/TitleDocsWindowFixture.h"
#include "ui/title/frmTitle1.h"
#include "ui/tools/frmMiscSW.h"
#include "ui/widgets/TabStrip.h"

namespace {

const QString kAssemblyDrawing = QStringLiteral("АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW");

// The demo's assembly drawing and part drawing open with their models, the
// tool windows opened from the launcher, the application's events hooked
// as the program hooks them at start.
class ToolWindowsFollow : public TitleLauncherDemoTest {
protected:
    void SetUp() override
    {
        TitleLauncherDemoTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is checked here
        // before the application is used.
        if (HasFatalFailure())
            return;
        swApp = tovrin.m_swApp;
        oEventSW.SetSwApp(tovrin.m_swApp);
    }
    void TearDown() override
    {
        // Both sinks are cleared before the base TearDown, so neither is still set while the
        // fixture is taken down.
        oEventSW.SetSwApp(nullptr);
        oEventDrawSW.Init(nullptr);
        TitleLauncherDemoTest::TearDown();
    }
    // A person makes the drawing active with the host tool; the program
    // learns it from the instance file.
    void ActivateOutside(const QString& sName)
    {
        QProcess host;
        host.start(BinaryPath(QStringLiteral("tools/tovrin-host/tovrin-host")),
                   {QStringLiteral("cad"), QStringLiteral("activate"), PathOf(sName)});
        // False on a timeout of 30 seconds and also when the tool could not start; the exit code
        // below means something only after a finished run.
        ASSERT_TRUE(host.waitForFinished(30000));
        ASSERT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
    }
};

} // namespace

TEST_F(ToolWindowsFollow, EachToolWindowShowsTheDrawingMadeActiveOutside)
{
    struct Case {
        const char* name;
        // A pointer to member, because the launcher is loaded anew for each row and the action
        // exists only then.
        QAction* frmSelect::*command;
        // What the window shows of the active drawing.
        std::function<QString(QWidget*)> shown;
        const char* first;
        const char* second;
        // The miscellaneous-tools window's tab clicked, -1 none.
        int nTab = -1;
    } cases[] = {
        {"frmTitle1", &frmSelect::mnuTitle,
         [](QWidget* w) {
             auto* title = qobject_cast<frmTitle1*>(w);
             // Takes the text between the first «[» and the next «]» of the caption: "x [a] y"
             // gives "a".
             return title->windowTitle().section(u'[', 1).section(u']', 0, 0) + u'|' + title->txtOboz->text();
         },
         "АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW|АБВГ.301318.001 СБ",
         "АБВГ.741124.002 Основание.SLDDRW|АБВГ.741124.002"},
        {"frmFrame", &frmSelect::mnuFrame,
         [](QWidget* w) {
             auto* frame = qobject_cast<frmFrame*>(w);
             return frame->sFormatSize + frame->sFormatOrient;
         },
         "A3h", "A4v"},
        {"frmScaleSW", &frmSelect::mnuScale,
         [](QWidget* w) { return qobject_cast<frmScaleSW*>(w)->txtDrawName->text(); },
         "АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW", "АБВГ.741124.002 Основание.SLDDRW"},
        // On its containers tab: the containers of the drawing's model.
        {"frmMiscSW", &frmSelect::mnuMisc, [](QWidget* w) { return qobject_cast<frmMiscSW*>(w)->fraCont->title(); },
         " —> АБВГ.301318.001 Кронштейн поворотный.SLDASM", " —> АБВГ.741124.002 Основание.SLDPRT", 2},
        // On its drawing tab: the drawing's sheets and layers.
        {"frmMiscSW", &frmSelect::mnuMisc,
         [](QWidget* w) {
             // Sheets and layers are joined into one string, so the wait ends only when both have
             // followed.
             auto* misc = qobject_cast<frmMiscSW*>(w);
             return misc->lblShNames->text() + u'|' + misc->cmdLayersDelete->text();
         },
         "Лист1, Лист2|&Удалить все слои (3)", "Лист1|&Удалить все слои (0)", 0},
    };
    for (const QString& file :
         {QStringLiteral("АБВГ.741124.002 Основание.SLDPRT"), QStringLiteral("АБВГ.741124.002 Основание.SLDDRW"),
          QStringLiteral("АБВГ.301318.001 Кронштейн поворотный.SLDASM"), kAssemblyDrawing})
        Open(file);
    auto assemblyDrawing =
        std::dynamic_pointer_cast<cadhost::DrawingDoc>(tovrin.m_swApp->GetOpenDocumentByName(PathOf(kAssemblyDrawing)));
    // Null when the document is not open and also when it is not a drawing.
    ASSERT_TRUE(assemblyDrawing);
    // These three layers give the «(3)» expected first; the part drawing gets none and shows
    // «(0)».
    for (const char* layer : {"Оси", "Размеры", "Текст"})
        assemblyDrawing->Layers().AddLayer(QString::fromUtf8(layer));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " tab " + std::to_string(c.nTab));
        // The previous row left the part drawing active.
        ASSERT_TRUE(tovrin.m_swApp->ActivateDoc(tovrin.m_swApp->GetOpenDocumentByName(PathOf(kAssemblyDrawing))));
        auto* launcher = qobject_cast<frmSelect*>(Forms::Load(QStringLiteral("frmSelect")));
        ASSERT_TRUE(launcher);
        launcher->show();
        (launcher->*c.command)->trigger();
        QWidget* window = Forms::Find(QString::fromLatin1(c.name));
        ASSERT_TRUE(window && QTest::qWaitForWindowExposed(window));
        // The cast is null for the other windows, so their tab of -1 is never used.
        if (auto* misc = qobject_cast<frmMiscSW*>(window))
            QTest::mouseClick(misc->tabMisc, Qt::LeftButton, {}, misc->tabMisc->tabRect(c.nTab).center());
        // The starting text must be seen first: it differs from the second in every row, so
        // reaching the second proves a change.
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.shown(window) == QString::fromUtf8(c.first); }))
            << c.shown(window).toStdString();

        ActivateOutside(QStringLiteral("АБВГ.741124.002 Основание.SLDDRW"));
        // Not fatal, so the forms are still unloaded and the remaining rows run.
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.shown(window) == QString::fromUtf8(c.second); }, 10000))
            << c.shown(window).toStdString();
        UnloadForms();
        Forms::RegisterForms();
    }
}
