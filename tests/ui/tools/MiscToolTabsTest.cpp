/*
 * Opens documents first, then builds the tools window on the tab named by the TabLast setting, and
 * reads the results from the widgets, the active document, the clipboard and the recorded folder
 * requests. The fixture swaps the desktop opener for one that only records paths and restores the
 * shared state in TearDown. Messages land in the base fixture's sink, except in the test that
 * shows the real message box and has to put the sink back. PaintedCaptions and CountsRightEdges
 * catch what final widget state does not tell: captions shown for a moment and the place of
 * figures in laid-out text.
 */
#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

#include "MiscWindowFixture.h"
#include "app/DesktopOpener.h"
#include "app/PathHelpers.h"
#include "app/widgets/MessageDialog.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DisplayDimension.h"
#include "platform/cadhost/PartDoc.h"
#include "platform/cadhost/Sketch.h"
#include "ui/WidgetTestHelpers.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/MultiLineTextBox.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/TreeView.h"
#include "ui/widgets/VScrollBar.h"

using namespace cadhost;

// The containers, drawing-tool and sketch tabs driven as a user drives
// them, on the demo project.
class MiscToolTabsTest : public MiscWindowTest {
protected:
    // The base is set up first. The opener notes the path and reports success, so a folder button
    // takes its normal course without opening anything. It captures this fixture, which is why
    // TearDown has to remove it.
    void SetUp() override
    {
        MiscWindowTest::SetUp();
        savedProjects = cfgProjectsFolder;
        Commun::SetDesktopOpener([this](const QString& sPath) {
            opened.append(sPath);
            return true;
        });
    }
    // Undoes SetUp in reverse, the base last. Injected failures are cleared here too, because a
    // failed ASSERT leaves a test before its own ClearFailures.
    void TearDown() override
    {
        Commun::SetDesktopOpener({});
        cadhost::ClearFailures();
        cfgProjectsFolder = savedProjects;
        MiscWindowTest::TearDown();
    }
    // The setting is read as the window is built, so it is stored first; "1" gives the drawing
    // tools and "3" the containers. Documents a tab should list are opened before this call.
    // Callers assert on the result.
    frmMiscSW* OnTab(const char* sTabLast)
    {
        Settings::SaveSetting(QStringLiteral("TabLast"), QString::fromLatin1(sTabLast));
        return FromLauncher();
    }
    // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
    // view around it. The item must not be null and must be scrolled into sight, or the click
    // misses it.
    static void ClickItem(QTreeWidget* view, QTreeWidgetItem* item)
    {
        view->setFocus();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(item).center());
    }
    static QStringList Entries(const QComboBox* list)
    {
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        return entries;
    }
    // Saves a picture only when TOVRIN_GRAB names a folder. The folder has to exist already: save
    // does not create it, and its result is not looked at.
    void Grab(frmMiscSW* w, const char* name)
    {
        if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
            w->grab().save(sGrabs + u'/' + QString::fromLatin1(name));
    }

    // The global projects folder as it was before the test, put back by TearDown.
    QString savedProjects;
    // Paths handed to the desktop opener, in the order of the requests.
    QStringList opened;
};

// Every one-line caption of a plain button fits inside its button's frame,
// on every tab.
TEST_F(MiscToolTabsTest, PlainButtonCaptionsShowWhole)
{
    frmMiscSW* w = OnTab("1");
    ASSERT_TRUE(w);
    // The search goes through all descendants, so buttons on tabs not shown are measured as well.
    for (QPushButton* button : w->findChildren<QPushButton*>()) {
        QString sText = button->text();
        if (sText.isEmpty() || sText.contains(u'\n') || !button->icon().isNull())
            continue;
        // The ampersand marks the access key and is not drawn as a character, so it must not count
        // in the width.
        sText.remove(u'&');
        // The frame takes room on both sides: with a frame of 2 pixels, a caption of 60 needs a
        // button at least 64 wide.
        const int nMargins = 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        EXPECT_LE(button->fontMetrics().horizontalAdvance(sText) + nMargins, button->width())
            << button->objectName().toStdString();
    }
}

TEST_F(MiscToolTabsTest, TheBasePlatesContainersOpenInTheChosenMode)
{
    // Paths below the projects folder are shown shortened. With the demo folder set here its own
    // path reads ".../", while the tool tip keeps it in full.
    cfgProjectsFolder = PathOf(QString());
    const QString base = QStringLiteral("АБВГ.741124.002 Основание");
    ASSERT_TRUE(Open(base + QStringLiteral(".SLDDRW")));
    frmMiscSW* w = OnTab("3");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->SelectedTabKey(), QStringLiteral("cont"));
    // A drawing is active, yet the title names the part: the containers listed are those of the
    // drawing's model.
    EXPECT_EQ(w->fraCont->title(), QStringLiteral(" —> ") + base + QStringLiteral(".SLDPRT"));
    EXPECT_EQ(w->txtFdn->text(), QStringLiteral(".../"));
    EXPECT_EQ(w->txtFdn->toolTip(), PathOf(QString()) + u'/');
    // Rows are keyed by full path, so a bare file name would not find one.
    ListItem* drawing = w->lvCont->ItemByKey(PathOf(base + QStringLiteral(".SLDDRW")));
    ListItem* assembly = w->lvCont->ItemByKey(PathOf(kDemoAssembly));
    ASSERT_TRUE(drawing);
    ASSERT_TRUE(assembly);
    EXPECT_EQ(drawing->SubItem(1), QStringLiteral(" "));
    EXPECT_EQ(w->lvCont->ColumnCaption(0), QStringLiteral("Файл-контейнер (%1)").arg(w->lvCont->ItemCount()));
    EXPECT_TRUE(w->cmdOpen[1]->isEnabled());

    // The drawing of a part offers the part's modes.
    ClickItem(w->lvCont, drawing);
    EXPECT_EQ(Entries(w->cboOpenDocOpt), (QStringList{"Решенные", "Сокращенный", "Быстрый просмотр"}));
    ClickItem(w->lvCont, assembly);
    // An assembly has the two large-assembly modes in place of the quick view, so the list of
    // modes is refilled with each selected row.
    EXPECT_EQ(Entries(w->cboOpenDocOpt),
              (QStringList{"Решенные", "Сокращенный", "Режим большой сборки", "Просмотр больших проектов"}));
    EXPECT_EQ(w->cboOpenDocOpt->currentText(), QStringLiteral("Решенные"));
    EXPECT_EQ(w->cboCfg->currentText(), assembly->ToolTipText());
    EXPECT_EQ(w->cboCfg->toolTip(), assembly->ToolTipText());
    EXPECT_EQ(w->sbStatus->toolTip(), PathOf(kDemoAssembly));
    EXPECT_EQ(w->sbStatus->SimpleText(), QStringLiteral(".../"));
    Grab(w, "misc-containers-tab.png");

    // The chosen mode and configuration reach the CAD application.
    ASSERT_GE(w->cboCfg->count(), 2);
    // Takes the entry that is not current: index 1 if the first is chosen, otherwise index 0. This
    // is why two configurations are needed; the default one would not show that the choice was
    // passed on.
    const QString sOther = Entries(w->cboCfg).at(w->cboCfg->currentIndex() == 0 ? 1 : 0);
    Pick(w->cboCfg, sOther);
    Pick(w->cboOpenDocOpt, QStringLiteral("Режим большой сборки"));
    EXPECT_EQ(w->cboOpenDocOpt->toolTip(), QStringLiteral("Режим большой сборки"));
    Click(w->cmdOpen[1]);
    ASSERT_TRUE(tovrin.m_swApp->ActiveDoc());
    EXPECT_EQ(tovrin.m_swApp->ActiveDoc()->GetPathName(), PathOf(kDemoAssembly));
    // The large-assembly mode arrives as a lightweight document, and the active configuration is
    // the picked one.
    EXPECT_TRUE(tovrin.m_swApp->ActiveDoc()->Lightweight());
    EXPECT_EQ(tovrin.m_swApp->ActiveDoc()->Configurations().Active()->Name(), sOther);
    EXPECT_EQ(w->sbStatus->SimpleText(), QStringLiteral(".../"));

    // The copy is the bare file name, without its folder; the folder button hands on the folder's
    // path with a closing slash.
    Click(w->cmdCopy[1]);
    EXPECT_EQ(QApplication::clipboard()->text(), kDemoAssembly);
    Click(w->cmdFolder[1]);
    EXPECT_EQ(opened, QStringList{PathOf(QString()) + u'/'});
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(MiscToolTabsTest, AContainerlessPartDisablesOpenAndAGoneFolderShowsTheContainers)
{
    // The part lies in a subfolder of its own and no container refers to it, which gives the empty
    // list.
    QDir(PathOf(QString())).mkdir(QStringLiteral("sub"));
    PartDoc part(QStringLiteral("P.SLDPRT"));
    const QString path = Save(part, QStringLiteral("sub/P.SLDPRT"));
    ASSERT_TRUE(tovrin.m_swApp->OpenDoc(path, DocPart, 0, QString()));
    frmMiscSW* w = OnTab("3");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->fraCont->title(), QStringLiteral(" —> P.SLDPRT"));
    EXPECT_EQ(w->lvCont->ItemCount(), 0);
    EXPECT_EQ(w->lvCont->ColumnCaption(0), QStringLiteral("Файл-контейнер (0)"));
    EXPECT_FALSE(w->cmdOpen[1]->isEnabled());
    // A disabled button ignores the mouse, so the active document must still be the part.
    Click(w->cmdOpen[1]);
    EXPECT_EQ(tovrin.m_swApp->ActiveDoc()->GetPathName(), path);

    // The base plate's containers, then its folder gone: the folder button
    // shows the selected container's folder.
    ASSERT_TRUE(Open(QStringLiteral("АБВГ.741124.002 Основание.SLDPRT")));
    // Nothing connects the application's events in this test, so the update button is what brings
    // the newly opened part into the list.
    Click(w->cmdUpdate);
    ASSERT_GT(w->lvCont->ItemCount(), 0);
    EXPECT_TRUE(w->cmdOpen[1]->isEnabled());
    // The folder button takes its path from this tool tip. Writing a folder that does not exist
    // there plays the vanished folder without deleting anything.
    w->txtFdn->setToolTip(PathOf(QStringLiteral("gone/")));
    Click(w->cmdFolder[1]);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], Commun::ParentFolder(w->lvCont->SelectedItem()->Key()));
}

// A drawing made active while the containers tab shows lists its model's
// containers.
TEST_F(MiscToolTabsTest, TheContainersFollowADrawingMadeActive)
{
    // Connects the application's events to the program. Without it the window would not learn that
    // another document became active, and the title would keep the base plate's name.
    oEventSW.SetSwApp(tovrin.m_swApp);
    ASSERT_TRUE(Open(QStringLiteral("АБВГ.741124.002 Основание.SLDPRT")));
    frmMiscSW* w = OnTab("3");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->fraCont->title(), QStringLiteral(" —> АБВГ.741124.002 Основание.SLDPRT"));
    ASSERT_TRUE(Open(QStringLiteral("АБВГ.715432.003 Ось.SLDDRW")));
    EXPECT_EQ(w->fraCont->title(), QStringLiteral(" —> АБВГ.715432.003 Ось.SLDPRT"));
    EXPECT_TRUE(w->lvCont->ItemByKey(PathOf(QStringLiteral("АБВГ.715432.003 Ось.SLDDRW"))));
    EXPECT_EQ(w->cboOpenDocOpt->currentText(), QStringLiteral("Решенные"));
}

TEST_F(MiscToolTabsTest, LayersBalloonRecordsAndTheirCopyOnTheAssemblyDrawing)
{
    const auto drawing = OpenDemoDrawing();
    ASSERT_TRUE(drawing);
    // Added before the window is built, so that the opening count on the button is 3.
    for (const char* name : {"Оси", "Размеры", "Текст"})
        drawing->Layers().AddLayer(QString::fromUtf8(name));
    // Lets selections made in the drawing reach the window; the balloon rows below depend on it.
    oEventSW.SetSwApp(tovrin.m_swApp);
    frmMiscSW* w = OnTab("1");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->cmdLayersDelete->text(), QStringLiteral("&Удалить все слои (3)"));
    EXPECT_TRUE(w->cmdLayersDelete->isEnabled());
    Click(w->cmdLayersDelete);
    EXPECT_EQ(w->cmdLayersDelete->text(), QStringLiteral("&Удалить все слои (0)"));
    EXPECT_FALSE(w->cmdLayersDelete->isEnabled());

    EXPECT_EQ(w->lvItems->ColumnCaption(3), QStringLiteral("Обозначение (0)"));
    // Each balloon picked in the drawing adds a row: two picks, two rows, and the count in the
    // heading goes from 0 to 2.
    for (const char* balloon : {"Позиция1", "Позиция2"})
        ASSERT_TRUE(drawing->UserSelect(QString::fromUtf8(balloon) + u'@' + kDemoView, QStringLiteral("NOTE"), true));
    EXPECT_EQ(w->lvItems->ItemCount(), 2);
    EXPECT_EQ(w->lvItems->ColumnCaption(3), QStringLiteral("Обозначение (2)"));
    EXPECT_GT(w->tvItems->NodeCount(), 0);
    // The heading and the designations show whole in the column, which
    // lies within the list.
    const QHeaderView* header = w->lvItems->header();
    // A header section keeps this margin on its left and right, so the width needed is the text
    // plus twice the margin.
    const int nMargins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    EXPECT_LE(header->fontMetrics().horizontalAdvance(w->lvItems->ColumnCaption(3)) + nMargins, header->sectionSize(3));
    // Rows count from 1 here, while the header's sections count from 0.
    for (int i = 1; i <= w->lvItems->ItemCount(); ++i)
        EXPECT_LE(w->lvItems->fontMetrics().horizontalAdvance(w->lvItems->Item(i)->SubItem(3)) + nMargins,
                  header->sectionSize(3));
    // The right edge of section 4 must not pass the visible width, or the list would have to be
    // scrolled sideways.
    EXPECT_LE(header->sectionPosition(4) + header->sectionSize(4), w->lvItems->viewport()->width());
    Grab(w, "misc-drawing-tools.png");

    ClickItem(w->lvItems, w->lvItems->Item(2));
    // One copy button serves both views and follows the one clicked last: the designation for a
    // list row, the node's text for the tree.
    Click(w->cmdCopy[3]);
    EXPECT_EQ(QApplication::clipboard()->text(), w->lvItems->Item(2)->SubItem(3));
    Click(w->cmdFolder[3]);
    ASSERT_EQ(opened.size(), 1);
    const QString ffn = w->lvItems->Item(2)->Tag();
    // The tag is the component's full path. The cut keeps the last slash, so "a/b/c.SLDPRT" gives
    // "a/b/".
    EXPECT_EQ(opened[0], ffn.left(ffn.lastIndexOf(u'/') + 1));
    ClickItem(w->tvItems, w->tvItems->Node(1));
    Click(w->cmdCopy[3]);
    EXPECT_EQ(QApplication::clipboard()->text(), w->tvItems->Node(1)->Text());

    // On another tab the selection in the drawing changes nothing here.
    w->tabMisc->SetSelectedItem(4);
    ASSERT_TRUE(drawing->UserSelect(QStringLiteral("Позиция3@") + kDemoView, QStringLiteral("NOTE"), true));
    EXPECT_EQ(w->lvItems->ItemCount(), 2);
    EXPECT_EQ(w->lvItems->ColumnCaption(3), QStringLiteral("Обозначение (2)"));

    // A double click opens the row's component.
    w->tabMisc->SetSelectedItem(1);
    ClickItem(w->lvItems, w->lvItems->Item(1));
    // Read before the double click, because that makes another document active and the row need
    // not outlast it.
    const QString component = w->lvItems->Item(1)->Tag();
    QTest::mouseDClick(w->lvItems->viewport(), Qt::LeftButton, {},
                       w->lvItems->visualItemRect(w->lvItems->Item(1)).center());
    EXPECT_EQ(tovrin.m_swApp->ActiveDoc()->GetPathName(), component);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// The captions each control shows when it is painted.
class PaintedCaptions : public QObject {
public:
    // In painting order over all watched buttons; a caption that repeats the last one is dropped,
    // so repaints do not fill the list.
    QStringList captions;

protected:
    // Notes the button's text at the moment of painting, which catches captions that are set and
    // taken back within one click. It returns false so that the event goes on and the button is
    // still drawn.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            if (const auto* button = qobject_cast<QAbstractButton*>(watched))
                if (captions.isEmpty() || captions.last() != button->text())
                    captions.append(button->text());
        return false;
    }
};

TEST_F(MiscToolTabsTest, TheReloadSavesFirstAndAFailedSaveReloadsNothing)
{
    ASSERT_TRUE(Open(QStringLiteral("АБВГ.715432.003 Ось.SLDDRW")));
    frmMiscSW* w = OnTab("1");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->chkSaveDrawBeforeReload->isChecked());
    PaintedCaptions painted;
    w->chkSaveDrawBeforeReload->installEventFilter(&painted);
    w->cmdReload->installEventFilter(&painted);
    // Kept to tell the documents apart by identity: a reload puts a different object in its place,
    // even though the file is the same.
    const ModelDocPtr before = tovrin.m_swApp->ActiveDoc();
    Click(w->cmdReload);
    EXPECT_TRUE(painted.captions.contains(QStringLiteral("С О Х Р А Н Е Н И Е")));
    // indexOf gives -1 for a caption that was never painted. As the saving caption is known to be
    // there, this one check proves both that the loading caption appeared and that it came later.
    EXPECT_GT(painted.captions.indexOf(QStringLiteral("З А Г Р У З К А")),
              painted.captions.indexOf(QStringLiteral("С О Х Р А Н Е Н И Е")));
    EXPECT_NE(tovrin.m_swApp->ActiveDoc(), before);
    EXPECT_EQ(w->cmdReload->text(), QStringLiteral("Перезагрузить черте&ж"));
    EXPECT_EQ(w->chkSaveDrawBeforeReload->text(), QStringLiteral("Сначала со&хранить"));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

    // Both ways of saving are made to fail, so it does not matter which of them the reload uses.
    cadhost::InjectFailure(QStringLiteral("ModelDoc.Save"), cadhost::FailMode::Fail);
    cadhost::InjectFailure(QStringLiteral("ModelDoc.SaveAs"), cadhost::FailMode::Fail);
    const ModelDocPtr reloaded = tovrin.m_swApp->ActiveDoc();
    // The loading caption of the first reload is still in the list and would spoil the check
    // below.
    painted.captions.clear();
    Click(w->cmdReload);
    EXPECT_EQ(tovrin.m_swApp->ActiveDoc(), reloaded);
    EXPECT_FALSE(painted.captions.contains(QStringLiteral("З А Г Р У З К А")));
    EXPECT_EQ(sink.messages.size(), 1);
    cadhost::ClearFailures();

    // Unticked, the reload goes ahead without the save, and the active document changes once more.
    Click(w->chkSaveDrawBeforeReload);
    EXPECT_EQ(Stored("SaveDrawingBeforeReload"), QStringLiteral("0"));
    Click(w->cmdReload);
    EXPECT_NE(tovrin.m_swApp->ActiveDoc(), reloaded);
    w->chkSaveDrawBeforeReload->removeEventFilter(&painted);
    w->cmdReload->removeEventFilter(&painted);
}

TEST_F(MiscToolTabsTest, TheAxleDrawingTakesAToleranceFromTheListsAndSumsItsDimensions)
{
    const auto axle = std::dynamic_pointer_cast<DrawingDoc>(Open(QStringLiteral("АБВГ.715432.003 Ось.SLDDRW")));
    ASSERT_TRUE(axle);
    frmMiscSW* w = OnTab("1");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->cboTolPlusMinus->count(), 15);
    for (const QComboBox* list : {w->cboTolSimmetric, w->cboTolHole, w->cboTolShaft}) {
        EXPECT_EQ(list->count(), 19);
        EXPECT_EQ(list->currentText(), QStringLiteral("Нет"));
    }
    DisplayDimension* linear = axle->FindView(QStringLiteral("Чертежный вид1"))->GetDisplayDimensions().at(0);
    axle->ClearSelection();
    // The tolerance lists act on the selection, so the dimension is made the only selected one
    // before a value is picked.
    axle->GetSelectionManager()->Select(linear, 0, false);
    Pick(w->cboTolHole, QStringLiteral("H7"));
    EXPECT_EQ(linear->Value().Tolerance().ShownText(3), QStringLiteral("+0,021/0"));
    Pick(w->cboTolPlusMinus, QStringLiteral("± 0,05"));
    EXPECT_EQ(w->cboTolPlusMinus->currentText(), QStringLiteral("± 0,05"));
    // The plus-minus value takes the place of the H7 limits and is not added to them.
    EXPECT_NE(linear->Value().Tolerance().ShownText(3), QStringLiteral("+0,021/0"));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

    Click(w->cmdSumDims);
    ASSERT_EQ(sink.messages.size(), 1);
    // Only the ending is compared, because the counts of the kinds stand before the total.
    EXPECT_TRUE(sink.messages[0].prompt.endsWith(QStringLiteral("Сумма найденных размеров = 151 мм")))
        << sink.messages[0].prompt.toStdString();
}

// Where the counts of a message end as its box lays the label out: the
// right edge of each line, or table cell, that ends in a figure; -1 for a
// count wrapped away from its label onto a line of its own.
static QList<int> CountsRightEdges(const QLabel* label)
{
    // A label that wraps its words lays its text out as a document does.
    QTextDocument doc;
    doc.setDefaultFont(label->font());
    // A text document has a margin of its own by default, which would shift every edge and narrow
    // the lines.
    doc.setDocumentMargin(0);
    if (label->textFormat() == Qt::RichText)
        doc.setHtml(label->text());
    else
        doc.setPlainText(label->text());
    // The label's width decides where the words wrap, so the document has to be given the same.
    doc.setTextWidth(label->width());
    // Called for its effect and not its result: it makes Qt finish the layout, without which the
    // blocks below would have no lines to ask.
    doc.documentLayout()->documentSize();
    QList<int> edges;
    // Table cells are blocks of their own in a text document, so one loop covers plain lines and
    // cells.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QString sText = block.text().trimmed();
        if (sText.isEmpty() || !sText.back().isDigit())
            continue;
        // The figure closes the text, so it stands on the block's last line.
        const QTextLine line = block.layout()->lineAt(block.layout()->lineCount() - 1);
        const QRectF at = doc.documentLayout()->blockBoundingRect(block);
        // Last line number 0 means that nothing wrapped: the edge is the block's left plus the
        // text's end, so 40 and 25 give 65. Any later line gives -1. Rounding evens out fractions
        // of a pixel.
        edges << (line.lineNumber() == 0 ? qRound(at.x() + line.cursorToX(block.text().size())) : -1);
    }
    return edges;
}

// The report of the sum as the program's own message box shows it: its
// counts stand in one column.
TEST_F(MiscToolTabsTest, TheDimensionSumReportShowsItsCountsInOneColumn)
{
    ASSERT_TRUE(Open(QStringLiteral("АБВГ.715432.003 Ось.SLDDRW")));
    frmMiscSW* w = OnTab("1");
    ASSERT_TRUE(w);
    // The sink would take the message before a box appears, so it is removed and the program's own
    // dialog installed.
    SetMessageSink(nullptr);
    Commun::InstallMessageDialog();
    QList<int> edges;
    // The box is modal and holds up the click on the sum button. Only a timer started beforehand
    // can reach it, from within the box's own event loop.
    QTimer whenShown;
    whenShown.setInterval(5);
    QObject::connect(&whenShown, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        whenShown.stop();
        // This is the name Qt itself gives the text label of a message box. If it were not found,
        // edges would stay empty and the count of 8 would fail.
        if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            edges = CountsRightEdges(label);
        if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
            box->grab().save(sGrabs + QStringLiteral("/misc-dimension-sum.png"));
        // Comes last: the press closes the box, so measuring and grabbing must be done by then,
        // and it lets the click on the sum button return.
        box->button(QMessageBox::Ok)->click();
    });
    whenShown.start();
    Click(w->cmdSumDims);
    // Put back before the first ASSERT, so that a failure there cannot leave the real dialog in
    // place for later tests.
    SetProgramMessageSink(nullptr);
    SetMessageSink(&sink);
    // The seven kinds and the total.
    ASSERT_EQ(edges.size(), 8);
    // Checked apart from the comparison below, which eight wrapped counts would pass, all being
    // -1.
    EXPECT_FALSE(edges.contains(-1)) << QDebug::toString(edges).toStdString();
    for (const int nEdge : edges)
        EXPECT_EQ(nEdge, edges.first()) << QDebug::toString(edges).toStdString();
}

TEST_F(MiscToolTabsTest, TheComparisonHidesTheWindowUntilItCloses)
{
    ASSERT_TRUE(OpenDemoDrawing());
    frmMiscSW* w = OnTab("1");
    ASSERT_TRUE(w);
    // The click returns while the comparison is still open, so the window can be seen hidden here
    // and back after the close.
    Click(w->cmdCompare);
    EXPECT_FALSE(w->isVisible());
    QWidget* compare = Forms::Find(QStringLiteral("frmCompare"));
    ASSERT_TRUE(compare);
    EXPECT_TRUE(compare->isVisible());
    compare->close();
    EXPECT_TRUE(w->isVisible());
}

// The demo axle part and its sketch text in the document's format.
TEST_F(MiscToolTabsTest, TheAxlesSketchTextFollowsTheTabAndARectangleGoesOnItsEnd)
{
    const auto part = std::dynamic_pointer_cast<PartDoc>(Open(QStringLiteral("АБВГ.715432.003 Ось.SLDPRT")));
    ASSERT_TRUE(part);
    // Points into the open part, so what the window writes can be read through it without a new
    // search.
    const cadhost::SketchText* text = part->Sketching().texts.Find(QStringLiteral("Текст1"));
    ASSERT_TRUE(text);
    frmMiscSW* w = OnTab("1");
    ASSERT_TRUE(w);
    // tabRect counts from 0: index 3 is the sketch tab, whereas "3" in TabLast opens the
    // containers.
    QTest::mouseClick(w->tabMisc, Qt::LeftButton, {}, w->tabMisc->tabRect(3).center());
    EXPECT_EQ(w->SelectedTabKey(), QStringLiteral("sketch"));
    ASSERT_GT(w->cboFontName->count(), 0);

    // The read button works on the selection, so the sketch text is selected first.
    ASSERT_TRUE(part->SelectByID(QStringLiteral("Текст1"), QStringLiteral("SKETCHTEXT")));
    Click(w->cmdRead);
    EXPECT_EQ(w->txtText->toPlainText(), QStringLiteral("АБВГ.715432.003"));
    EXPECT_TRUE(w->chkUseDocTextFormat->isChecked());
    // While the document's format is in force the text's own font controls are shut. Its check box
    // stays open as the way out, and unticking it changes the sketch text at once.
    EXPECT_FALSE(w->cboFontName->isEnabled());
    EXPECT_FALSE(w->vsbWidthFactor->isEnabled());
    EXPECT_TRUE(w->chkUseDocTextFormat->isEnabled());
    EXPECT_EQ(w->txtWidthFactor->text(), QStringLiteral("100%"));
    Click(w->chkUseDocTextFormat);
    EXPECT_TRUE(w->cboFontName->isEnabled());
    EXPECT_FALSE(text->GetUseDocTextFormat());

    // One typed letter, one write: the read-back writes nothing again.
    w->txtText->setFocus();
    // A letter goes in at the cursor, which need not stand at the end after the read.
    w->txtText->moveCursor(QTextCursor::End);
    TypeText(QStringLiteral("Д"));
    EXPECT_EQ(text->GetText(), QStringLiteral("АБВГ.715432.003Д"));
    EXPECT_EQ(w->txtText->toPlainText(), QStringLiteral("АБВГ.715432.003Д"));

    for (int i = 0; i < 5; ++i)
        Click(w->cmdEscapement);
    // Each click turns the text by 5 degrees, so five make 25, about 0.43633 radians. The factor
    // has to be 3.14159 as written: with full pi the result differs by some 4e-7, far beyond the
    // tolerance of 1e-12.
    EXPECT_NEAR(text->OwnFormat().escapement, 3.14159 / 180 * 25, 1e-12);

    // A family typed in lower case takes the list's spelling; an unknown
    // one stays red and Enter writes nothing.
    Type(w->cboFontName->lineEdit(), QStringLiteral("dejavu sans mono"));
    EXPECT_EQ(w->cboFontName->currentText(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(text->OwnFormat().typeFaceName, QStringLiteral("DejaVu Sans Mono"));
    Type(w->cboFontName->lineEdit(), QStringLiteral("Нет такого"));
    EXPECT_EQ(ForeColor(w->cboFontName), QColor(255, 0, 0));
    QTest::keyClick(w->cboFontName->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(text->OwnFormat().typeFaceName, QStringLiteral("DejaVu Sans Mono"));

    // The width factor's upper arrow: 110 %.
    w->vsbWidthFactor->triggerAction(QAbstractSlider::SliderSingleStepSub);
    // The upper arrow of a vertical bar is its subtracting step, yet the factor grows from 100 to
    // 110 %: the bar runs against the number shown. The format stores it as a ratio, 1.1.
    EXPECT_EQ(w->txtWidthFactor->text(), QStringLiteral("110%"));
    EXPECT_DOUBLE_EQ(text->OwnFormat().widthFactor, 1.1);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    Grab(w, "misc-sketch-tab.png");

    // The rectangle side: captions with dimensions, then the default width
    // and a square of the height.
    EXPECT_EQ(w->cmdAddRect[0]->text(), QString());
    Click(w->chkWithDims);
    // The first button makes width by height, the second a square whose side is the height.
    EXPECT_EQ(w->cmdAddRect[0]->text(), QStringLiteral("10 x 5"));
    EXPECT_EQ(w->cmdAddRect[1]->text(), QStringLiteral("5 x 5"));
    // An empty width turns red and takes the first caption away; the square does not need it.
    Type(w->txtWidth, QString());
    EXPECT_EQ(ForeColor(w->txtWidth), QColor(255, 0, 0));
    EXPECT_EQ(w->cmdAddRect[0]->text(), QString());
    // A decimal comma and a unit are accepted as typed. Only the square's caption is checked, as
    // the width is still empty.
    Type(w->txtHeight, QStringLiteral("12,5мм"));
    EXPECT_EQ(w->cmdAddRect[1]->text(), QStringLiteral("12,5 x 12,5"));
    Type(w->txtHeight, QStringLiteral("5"));
    // Leaving the height box rewrites "5" in its full form, with one decimal and the unit.
    w->txtWidth->setFocus();
    EXPECT_EQ(w->txtHeight->text(), QStringLiteral("5,0мм"));
    // Widths in metres. The width box is still empty, so the first rectangle falls back to the
    // default of 10 mm; the second takes the height of 5 mm.
    const struct {
        int index;
        double dWidth;
    } rectangles[] = {{0, 0.01}, {1, 0.005}};
    for (const auto& r : rectangles) {
        part->ClearSelection();
        // The first rectangle leaves its sketch open. This closes it, so that the second starts a
        // new sketch on the face.
        if (part->Sketching().editing)
            part->GetSketchManager()->InsertSketch(true);
        ASSERT_TRUE(part->SelectByID(QStringLiteral("Торец"), QStringLiteral("FACE")));
        Click(w->cmdAddRect[r.index]);
        const Sketch* sketch = part->Sketching().editing;
        ASSERT_TRUE(sketch) << r.index;
        EXPECT_EQ(sketch->Support(), QStringLiteral("Торец"));
        const SketchSegment* line2 = sketch->Segments().Find(QStringLiteral("Line2"));
        ASSERT_TRUE(line2);
        // The rectangle is centred on the sketch origin, so this corner lies at half of each side:
        // 0.005 or 0.0025 across, and 0.0025 up for the height of 5 mm.
        EXPECT_DOUBLE_EQ(line2->GetEndPoint2().at(0), r.dWidth / 2);
        EXPECT_DOUBLE_EQ(line2->GetEndPoint2().at(1), 0.0025);
    }
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}
