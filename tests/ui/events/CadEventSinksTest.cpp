#include "TestSupport.h"
#include <QProcess>
#include <QWidget>
#include <gtest/gtest.h>

#include "CadInstanceFixture.h"
#include "LoadedForms.h"
#include "RecordingMessageSink.h"
#include "app/Globals.h"
#include "app/widgets/FormRegistry.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/PartDoc.h"
#include "ui/events/CadEventSinks.h"
#include "ui/events/CadToolWindows.h"

using namespace cadhost;

namespace {

// What the windows were made to do, "window.member" each.
QStringList calls;
// What a window's load raises after its call is noted, when anything.
QString sLoadRaises;

// One class serves three forms, so the recorded name comes from objectName(). The factory sets no
// name itself; the expected "frmTitle1.Form_Load" relies on the name being there before the load
// runs.
class TestToolWindow : public QWidget, public CadToolWindow {
public:
    void Form_Load() override
    {
        calls.append(objectName() + QStringLiteral(".Form_Load"));
        // The text stays set, so each later load raises too until a test or TearDown clears it.
        if (!sLoadRaises.isEmpty())
            throw CadError(sLoadRaises);
    }
    void Form_Activate() override { calls.append(objectName() + QStringLiteral(".Form_Activate")); }
};

// Registered for frmMiscSW alone, so the names are written out. A test steers what the sinks see
// of the window through its two public fields.
class TestMiscWindow : public QWidget, public MiscToolWindow {
public:
    void Form_Load() override { calls.append(QStringLiteral("frmMiscSW.Form_Load")); }
    void Form_Activate() override { calls.append(QStringLiteral("frmMiscSW.Form_Activate")); }
    bool MiscIsLoaded() const override { return loaded; }
    QString SelectedTabKey() const override { return tab; }
    void UpdateContainers(bool bAll) override
    {
        // The flag is written as a number, so false gives "UpdateContainers(0)".
        calls.append(QStringLiteral("frmMiscSW.UpdateContainers(%1)").arg(bAll));
    }
    void cmdItemBOMPartNumber_Click() override { calls.append(QStringLiteral("frmMiscSW.cmdItemBOMPartNumber_Click")); }
    void cmdVirtCompData_Click() override { calls.append(QStringLiteral("frmMiscSW.cmdVirtCompData_Click")); }

    // True from the start, so a test has to clear it to play a window that is still loading.
    bool loaded = true;
    QString tab;
};

} // namespace

// A running instance holding two drawings, a part and an assembly, the
// application sink hooked to it and the four tool windows registered.
class CadEventSinks : public CadInstanceFixture {
protected:
    // The order matters: the instance has to run before Attach(), and the sink can be hooked only
    // once there is an application to give it.
    void SetUp() override
    {
        CadInstanceFixture::SetUp();
        StartInstance();
        for (const char* name : {"A.SLDDRW", "B.SLDDRW"}) {
            DrawingDoc drawing(QString::fromUtf8(name));
            drawing.AddSheet(QStringLiteral("Лист1"));
            Save(drawing, QString::fromUtf8(name));
        }
        Save(PartDoc(QStringLiteral("P.SLDPRT")), QStringLiteral("P.SLDPRT"));
        Save(AssemblyDoc(QStringLiteral("S.SLDASM")), QStringLiteral("S.SLDASM"));
        app = Application::Attach();
        ASSERT_TRUE(app);
        oEventSW.SetSwApp(app);
        for (const char* name : {"frmTitle1", "frmFrame", "frmScaleSW"})
            Forms::Register(QString::fromUtf8(name), [] { return new TestToolWindow; });
        Forms::Register(QStringLiteral("frmMiscSW"), [] { return new TestMiscWindow; });
        // The list is file-wide and may still hold the calls of the test before.
        calls.clear();
    }
    void TearDown() override
    {
        // The windows go first, while the application they follow is still attached; then the
        // sinks let go of their documents, and only after that is the application released.
        UnloadForms();
        oEventSW.SetSwApp(nullptr);
        oEventDrawSW.Init(nullptr);
        oEventAsseSW.Init(nullptr);
        bBusy = false;
        sLoadRaises.clear();
        app.reset();
        CadInstanceFixture::TearDown();
    }
    // Loads the windows in that order; those named visible are shown.
    void LoadWindows(const QStringList& loaded, const QStringList& visible)
    {
        // The order of the loaded list is the order of loading; the visible list is asked for
        // membership only, so its own order has no effect.
        for (const QString& name : loaded)
            Forms::Load(name)->setVisible(visible.contains(name));
    }
    ModelDocPtr Open(const char* name, int type)
    {
        return app->OpenDoc(PathOf(QString::fromUtf8(name)), type, 0, QString());
    }
    // The tests use the result unchecked, so LoadWindows must have loaded frmMiscSW before.
    TestMiscWindow* Misc() const { return dynamic_cast<TestMiscWindow*>(Forms::Find(QStringLiteral("frmMiscSW"))); }

    ApplicationPtr app;
};

// Load order decides between visible windows: with scale loaded before the title block, scale
// alone is reloaded, although both are shown. The scale window is also expected to get Form_Load
// without a Form_Activate after it.
TEST_F(CadEventSinks, ActiveDrawingReloadsTheFirstVisibleToolWindowOnly)
{
    const QString title = QStringLiteral("frmTitle1"), frame = QStringLiteral("frmFrame"),
                  scale = QStringLiteral("frmScaleSW");
    struct Case {
        const char* name;
        QStringList loaded;
        QStringList visible;
        QStringList expected;
    } cases[] = {
        {"title block loaded before scale",
         {title, scale},
         {title, scale},
         {QStringLiteral("frmTitle1.Form_Load"), QStringLiteral("frmTitle1.Form_Activate")}},
        {"scale loaded before title block", {scale, title}, {title, scale}, {QStringLiteral("frmScaleSW.Form_Load")}},
        {"hidden title block passed over",
         {title, frame},
         {frame},
         {QStringLiteral("frmFrame.Form_Load"), QStringLiteral("frmFrame.Form_Activate")}},
        {"nothing visible", {title}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Windows left from the case before would come earlier in the load order and change which
        // one is first.
        for (QWidget* w : Forms::Loaded())
            delete w;
        LoadWindows(c.loaded, c.visible);
        // B is opened now so that the host tool can activate it later; the part opened after it
        // makes the next step a change from a part to a drawing.
        ASSERT_TRUE(Open("B.SLDDRW", DocDrawing));
        ASSERT_TRUE(Open("P.SLDPRT", DocPart));
        calls.clear();
        ASSERT_TRUE(Open("A.SLDDRW", DocDrawing));
        EXPECT_EQ(calls, c.expected);

        // A person makes the other drawing active with the host tool.
        calls.clear();
        QProcess host;
        host.start(BinaryPath(QStringLiteral("tools/tovrin-host/tovrin-host")),
                   {QStringLiteral("cad"), QStringLiteral("activate"), PathOf(QStringLiteral("B.SLDDRW"))});
        ASSERT_TRUE(host.waitForFinished(30000));
        ASSERT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
        // The activation happened in another process, so its effect on this one is checked after
        // Sync() has taken it in. The same calls are expected as for opening A here.
        ASSERT_TRUE(app->Sync());
        EXPECT_EQ(app->ActiveDoc()->GetTitle(), QStringLiteral("B.SLDDRW"));
        EXPECT_EQ(calls, c.expected);
        for (const ModelDocPtr& doc : app->GetDocuments())
            app->CloseDoc(doc);
    }
}

// A CAD error a window's load raises while it follows a drawing made active
// in another process is told as the windows' own handlers tell it: it
// neither leaves the instance file's reading nor stops the next activation
// reaching the window.
TEST_F(CadEventSinks, AnErrorRaisedUnderAnOutsideActivationIsTold)
{
    RecordingMessageSink sink;
    LoadWindows({QStringLiteral("frmFrame")}, {QStringLiteral("frmFrame")});
    // B is opened last and is active, so activating A and then B in the loop is a real change both
    // times.
    ASSERT_TRUE(Open("A.SLDDRW", DocDrawing));
    ASSERT_TRUE(Open("B.SLDDRW", DocDrawing));
    calls.clear();
    for (const char* name : {"A.SLDDRW", "B.SLDDRW"}) {
        SCOPED_TRACE(name);
        // Set after the window is loaded and the drawings are opened, so that preparation raises
        // nothing.
        sLoadRaises = QStringLiteral("Документ закрыт");
        QProcess host;
        host.start(BinaryPath(QStringLiteral("tools/tovrin-host/tovrin-host")),
                   {QStringLiteral("cad"), QStringLiteral("activate"), PathOf(QString::fromUtf8(name))});
        ASSERT_TRUE(host.waitForFinished(30000));
        ASSERT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
        bool bSynced = false;
        EXPECT_NO_THROW(bSynced = app->Sync());
        EXPECT_TRUE(bSynced);
        EXPECT_EQ(app->ActiveDoc()->GetTitle(), QString::fromUtf8(name));
        EXPECT_EQ(sink.Prompts(), QStringList{QStringLiteral("Документ закрыт")});
        // The load is noted before it raises, and the activation that would follow it is never
        // reached.
        EXPECT_EQ(calls, QStringList{QStringLiteral("frmFrame.Form_Load")});
        // Both lists are emptied so that the second pass proves a second load and a second
        // message, not the first ones seen again.
        sink.messages.clear();
        calls.clear();
    }
}

TEST_F(CadEventSinks, NoActiveDrawingOrBusyReloadsNothing)
{
    LoadWindows({QStringLiteral("frmTitle1")}, {QStringLiteral("frmTitle1")});
    ASSERT_TRUE(Open("A.SLDDRW", DocDrawing));
    calls.clear();

    ASSERT_TRUE(Open("P.SLDPRT", DocPart));
    EXPECT_TRUE(calls.isEmpty()) << "a part";
    for (const ModelDocPtr& doc : app->GetDocuments())
        app->CloseDoc(doc);
    EXPECT_TRUE(calls.isEmpty()) << "the last document closed";
    bBusy = true;
    ASSERT_TRUE(Open("B.SLDDRW", DocDrawing));
    EXPECT_TRUE(calls.isEmpty()) << "busy";
    bBusy = false;
    // B is still active, so calling the handler directly now gives the load and the activation.
    // This shows that the silence before came from the busy flag and not from a sink that was not
    // hooked.
    EXPECT_EQ(oEventSW.swApp_ActiveDocChangeNotify(), 0);
    EXPECT_EQ(calls.size(), 2);
}

// On the "draw" tab the drawing sink moves to each drawing made active, and a selection there
// reaches the window; on the "cont" tab the containers are updated instead and the hook stays
// where it was.
TEST_F(CadEventSinks, MiscWindowFollowsTheActiveDrawingOnItsDrawingTab)
{
    LoadWindows({QStringLiteral("frmMiscSW")}, {QStringLiteral("frmMiscSW")});
    Misc()->tab = QStringLiteral("draw");
    const ModelDocPtr a = Open("A.SLDDRW", DocDrawing);
    const ModelDocPtr b = Open("B.SLDDRW", DocDrawing);
    EXPECT_EQ(oEventDrawSW.oDoc(), b);
    EXPECT_EQ(calls.last(), QStringLiteral("frmMiscSW.Form_Activate"));

    calls.clear();
    // Raised on A, which was hooked until B was opened: a hook left behind would record a click
    // here.
    std::dynamic_pointer_cast<DrawingDoc>(a)->UserSelectionPostNotify.Raise();
    EXPECT_TRUE(calls.isEmpty()) << "the drawing no longer hooked";
    std::dynamic_pointer_cast<DrawingDoc>(b)->UserSelectionPostNotify.Raise();
    EXPECT_EQ(calls, QStringList{QStringLiteral("frmMiscSW.cmdItemBOMPartNumber_Click")});

    calls.clear();
    Misc()->loaded = false;
    std::dynamic_pointer_cast<DrawingDoc>(b)->UserSelectionPostNotify.Raise();
    EXPECT_TRUE(calls.isEmpty()) << "the window still loading";

    Misc()->loaded = true;
    Misc()->tab = QStringLiteral("cont");
    ASSERT_TRUE(app->ActivateDoc(a));
    EXPECT_EQ(calls, QStringList(
                         {QStringLiteral("frmMiscSW.UpdateContainers(0)"), QStringLiteral("frmMiscSW.Form_Activate")}));
    EXPECT_EQ(oEventDrawSW.oDoc(), b) << "only the drawing tab hooks";

    // The tab is still "cont", so opening the part hooks nothing by itself; Init() is given the
    // part directly and must drop B, which it held until now.
    oEventDrawSW.Init(Open("P.SLDPRT", DocPart));
    EXPECT_EQ(oEventDrawSW.oDoc(), nullptr) << "a part is no drawing";
}

TEST_F(CadEventSinks, AssemblySelectionRefreshesTheVirtualComponentsOnTheAssemblyTab)
{
    // The window is loaded but not shown: the refresh is expected all the same.
    LoadWindows({QStringLiteral("frmMiscSW")}, {});
    const auto assembly = std::dynamic_pointer_cast<AssemblyDoc>(Open("S.SLDASM", DocAssembly));
    ASSERT_TRUE(assembly);
    oEventAsseSW.Init(assembly);
    // The first case meets both conditions; each of the others breaks one, the tab or the busy
    // flag.
    struct Case {
        const char* tab;
        bool busy;
        bool refreshed;
    } cases[] = {{"asse", false, true}, {"draw", false, false}, {"asse", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tab) + (c.busy ? ", busy" : ""));
        calls.clear();
        Misc()->tab = QString::fromUtf8(c.tab);
        bBusy = c.busy;
        assembly->NewSelectionNotify.Raise();
        // Looks for the one call and lets others pass, unlike the exact comparisons in the other
        // tests.
        EXPECT_EQ(calls.contains(QStringLiteral("frmMiscSW.cmdVirtCompData_Click")), c.refreshed);
    }
    // The last case left the flag set and the tab on "asse". With the flag cleared, the missing
    // hook is the one thing left that can keep the list empty.
    bBusy = false;
    oEventAsseSW.Init(nullptr);
    calls.clear();
    assembly->NewSelectionNotify.Raise();
    EXPECT_TRUE(calls.isEmpty()) << "unhooked";
}
