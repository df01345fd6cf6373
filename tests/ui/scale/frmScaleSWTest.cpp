/*
 * Checks how the scale window shows the scales of a drawing's sheets and views, takes a new one
 * from the user and writes it to the drawing. OpenDrawing builds, saves and opens a drawing, and
 * FromLauncher then brings up the window, which fills its lists from the active drawing; the order
 * matters wherever the window is to find a drawing at opening. Click helpers act on the window as
 * a user would, while SheetScale, ViewScale and SelectedInDrawing read the CAD side, so a scale
 * merely shown can be told from one applied. In the texts <1 : 2> belongs to a sheet and (1 : 2)
 * to a view. The last case reads the result through a separate host process.
 */
#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <array>
#include <functional>
#include <gtest/gtest.h>

#include "LoadedForms.h"
#include "WindowTestFixture.h"
#include "app/Commun.h"
#include "app/Globals.h"
#include "app/widgets/FormRegistry.h"
#include "cad/TovrinFixture.h"
#include "platform/cadhost/SheetFormat.h"
#include "ui/FormCatalog.h"
#include "ui/WidgetTestHelpers.h"
#include "ui/events/CadEventSinks.h"
#include "ui/launcher/frmAbout.h"
#include "ui/launcher/frmEnd.h"
#include "ui/launcher/frmSelect.h"
#include "ui/scale/frmScaleSW.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/VScrollBar.h"

using namespace cadhost;

// A view of a fixture drawing: name, type, feature type name, scale.
struct ScaleTestView {
    const char* name;
    int type;
    // Does not settle the picture on its own: Х1 below shares AbsoluteView with the named views
    // and still gets no icon, since its type differs.
    const char* typeName;
    double num;
    double den;
};

// A sheet's scale and its views' scales are given separately, so a fixture can set them apart,
// like the 2 : 1 view on Лист3.
struct ScaleTestSheet {
    const char* name;
    double num;
    double den;
    QList<ScaleTestView> views;
};

// A running CAD stand-in and the program's windows as the program
// registers them; the scale window opens from the launcher on drawings
// written here, and the tests read back what the stand-in holds.
class ScaleWindowTest : public WindowTest<AttachedTovrinTest> {
protected:
    // Written, opened and made active; views stand left to right in the
    // order given.
    std::shared_ptr<DrawingDoc> OpenDrawing(const QString& name, const QList<ScaleTestSheet>& sheets)
    {
        // This object only serves to write the file. The tests work with the document that opening
        // the file returns.
        DrawingDoc drawing(name);
        for (const ScaleTestSheet& s : sheets) {
            Sheet* sheet = drawing.AddSheet(QString::fromUtf8(s.name));
            // The sides of an A3 sheet in metres. With views starting at 0.05 and stepping by
            // 0.05, the few used here stay on it.
            sheet->SetSize(0.42, 0.297);
            sheet->SetScale(s.num, s.den);
            double x = 0.05;
            for (const ScaleTestView& v : s.views) {
                View* view = sheet->AddView(QString::fromUtf8(v.name), v.type, QString::fromLatin1(v.typeName));
                view->SetPosition(x, 0.15);
                view->SetScale(v.num, v.den);
                // Only named views are given a model. Just its path is recorded; the part itself
                // is not written here.
                if (v.type == ViewNamed)
                    view->SetReferencedModel(PathOf(QStringLiteral("P.SLDPRT")), QString());
                x += 0.05;
            }
        }
        const QString path = Save(drawing, name);
        // Null if nothing was opened or it was no drawing. Otherwise it is the live document, so
        // what the window changes shows through this pointer.
        return std::dynamic_pointer_cast<DrawingDoc>(tovrin.m_swApp->OpenDoc(path, DocDrawing, 0, QString()));
    }
    // Three sheets at 1 : 1, 1 : 2 and 1 : 1 with views of several kinds,
    // one of a kind without a picture.
    std::shared_ptr<DrawingDoc> OpenThreeSheets(const std::array<double, 6>& scales = {1, 1, 1, 2, 1, 1},
                                                const QString& name = QStringLiteral("D.SLDDRW"))
    {
        // The six numbers are three pairs, one for each sheet: 1, 2, 1, 2, 2, 4 gives 1 : 2, 1 : 2
        // and 2 : 4. The views' scales are fixed and do not follow them.
        return OpenDrawing(
            name, {{"Лист1",
                    scales[0],
                    scales[1],
                    {{"Вид1", ViewNamed, "AbsoluteView", 1, 1}, {"Вид2", ViewProjected, "UnfoldedView", 1, 1}}},
                   {"Лист2",
                    scales[2],
                    scales[3],
                    {{"Вид3", ViewNamed, "AbsoluteView", 1, 2},
                     {"Вид4", ViewNamed, "AbsoluteView", 1, 2},
                     {"Х1", 9, "AbsoluteView", 1, 2}}},
                   {"Лист3", scales[4], scales[5], {{"Вид5", ViewRelative, "RelativeView", 2, 1}}}});
    }
    frmScaleSW* FromLauncher()
    {
        auto* launcher = qobject_cast<frmSelect*>(Forms::Load(QStringLiteral("frmSelect")));
        launcher->show();
        launcher->mnuScale->trigger();
        // Null if the launcher's menu item brought up no such window, so callers assert it before
        // use.
        return qobject_cast<frmScaleSW*>(Forms::Find(QStringLiteral("frmScaleSW")));
    }

    // The user's clicks.
    static void ClickRow(ListView* list, const QString& sText, Qt::KeyboardModifiers keys = {})
    {
        ListItem* item = list->FindItem(sText);
        // ASSERT leaves only this helper, not the test that called it, and it needs a function
        // returning void. After a missing row the test goes on without the click.
        ASSERT_TRUE(item) << sText.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, list->visualItemRect(item).center());
    }
    static void ClickScale(frmScaleSW* w, const QString& sRow, bool bDouble = false)
    {
        // The match is exact, padding included: the rows read as "    1 : 2" or " 2,5 : 1", and
        // leaving out the leading blanks finds nothing.
        const QList<QListWidgetItem*> rows = w->lstBaseScale->findItems(sRow, Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1) << sRow.toStdString();
        const QPoint at = w->lstBaseScale->visualItemRect(rows.first()).center();
        // A double click comes after the click of its first press.
        QTest::mouseClick(w->lstBaseScale->viewport(), Qt::LeftButton, {}, at);
        if (bDouble)
            QTest::mouseDClick(w->lstBaseScale->viewport(), Qt::LeftButton, {}, at);
    }
    static void StepUp(VScrollBar* bar, int nSteps = 1)
    {
        // Filled by hand because QScrollBar keeps its own initStyleOption protected. The style
        // needs these values to tell where the arrow lies.
        QStyleOptionSlider opt;
        opt.initFrom(bar);
        opt.orientation = Qt::Vertical;
        opt.minimum = bar->minimum();
        opt.maximum = bar->maximum();
        opt.sliderPosition = bar->sliderPosition();
        opt.sliderValue = bar->value();
        opt.singleStep = bar->singleStep();
        opt.pageStep = bar->pageStep();
        const QPoint arrow =
            bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSubLine, bar).center();
        // Each click is one single step. The tests below read Value, which rises with this arrow,
        // and not Qt's value.
        for (int i = 0; i < nSteps; ++i)
            QTest::mouseClick(bar, Qt::LeftButton, {}, arrow);
    }

    static QStringList Texts(const ListView* list, int column = 0)
    {
        // Rows count from 1. Column 0 is the row's own text; the later columns are its sub-items.
        QStringList texts;
        for (int i = 1; i <= list->ItemCount(); ++i)
            texts.append(column == 0 ? list->Item(i)->Text() : list->Item(i)->SubItem(column));
        return texts;
    }
    static QStringList SelectedTexts(const ListView* list)
    {
        QStringList texts;
        for (int i = 1; i <= list->ItemCount(); ++i)
            if (list->Item(i)->Selected())
                texts.append(list->Item(i)->Text());
        return texts;
    }
    static QString ChosenStandardRow(const frmScaleSW* w)
    {
        const QList<QListWidgetItem*> rows = w->lstBaseScale->selectedItems();
        // An empty text means that no standard scale is marked, which is what a ratio outside the
        // table should give.
        return rows.isEmpty() ? QString() : rows.first()->text();
    }
    // The scales the stand-in holds, "1:2" a sheet or view.
    static QString SheetScale(const std::shared_ptr<DrawingDoc>& doc, const char* name)
    {
        const Sheet* sheet = doc->GetSheet(QString::fromUtf8(name));
        // The terms are joined as they are held, so a sheet stored as 2 : 4 reads 2:4 and not 1:2.
        return sheet ? QStringLiteral("%1:%2").arg(sheet->ScaleNumerator()).arg(sheet->ScaleDenominator()) : QString();
    }
    static QString ViewScale(const std::shared_ptr<DrawingDoc>& doc, const char* name)
    {
        // Searches sheet after sheet and takes the first view of that name, so view names in a
        // fixture should not repeat. An unknown name gives an empty text.
        for (const QList<SwView>& views : doc->GetViews())
            for (const SwView view : views)
                if (view->Name() == QString::fromUtf8(name))
                    return QStringLiteral("%1:%2").arg(view->ScaleNumerator()).arg(view->ScaleDenominator());
        return {};
    }
    static QStringList SelectedInDrawing(const std::shared_ptr<DrawingDoc>& doc)
    {
        // The names come as view@sheet, for example Вид3@Лист2, in the order the selection holds
        // them.
        QStringList names;
        for (const SelectionKey& key : doc->SelectionKeys())
            names.append(key.name);
        return names;
    }
};

TEST_F(ScaleWindowTest, SheetsOfDifferentScalesLeaveAllSheetsWithoutAScaleAndPending)
{
    OpenThreeSheets();
    frmScaleSW* w = FromLauncher();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Forms::Find(QStringLiteral("frmSelect")), nullptr);
    EXPECT_EQ(w->windowTitle(), Commun::CaptionWithVersion(QStringLiteral("Масштаб")) + tovrin.SWVersion(QString()));
    EXPECT_EQ(w->txtDrawName->text(), QStringLiteral("D.SLDDRW"));
    EXPECT_TRUE(sink.messages.isEmpty());

    // The list ends with a row for all sheets together. It shows a scale only when the sheets
    // agree; 1 : 1, 1 : 2 and 1 : 1 do not, so its cell is empty.
    EXPECT_EQ(Texts(w->lvSheets), (QStringList{"Лист1", "Лист2", "Лист3", "Все листы"}));
    EXPECT_EQ(Texts(w->lvSheets, 1), (QStringList{"<1 : 1>", "<1 : 2>", "<1 : 1>", ""}));
    EXPECT_EQ(w->lvSheets->Item(1)->SmallIcon(), QStringLiteral("Sheet"));
    EXPECT_EQ(w->lvSheets->Item(4)->SmallIcon(), QString());
    EXPECT_EQ(SelectedTexts(w->lvSheets), QStringList{"Все листы"});
    // With that row chosen, the label names each sheet on a line of its own, and the tooltip puts
    // them on one line.
    EXPECT_EQ(w->lblName->text(), QStringLiteral("Лист1\nЛист2\nЛист3"));
    EXPECT_EQ(w->lblName->toolTip(), QStringLiteral("Лист1 • Лист2 • Лист3"));

    // Every view of the three sheets, one to be chosen at a time.
    EXPECT_EQ(Texts(w->lvViews), (QStringList{"Вид1", "Вид2", "Вид3", "Вид4", "Х1", "Вид5"}));
    EXPECT_EQ(Texts(w->lvViews, 2), (QStringList{"(1 : 1)", "(1 : 1)", "(1 : 2)", "(1 : 2)", "(1 : 2)", "(2 : 1)"}));
    EXPECT_FALSE(w->lvViews->MultiSelect());
    // Row numbers in the list above. Row 5 is Х1, the kind without a picture: icon and tip are
    // both empty, and the image list must not know the empty name.
    const struct {
        int row;
        const char* icon;
        const char* tip;
    } kinds[] = {{1, "Named", "Главный вид"},
                 {2, "Projected", "Проекционный вид"},
                 {5, "", ""},
                 {6, "Relative", "Относительный вид"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.row);
        const ListItem* view = w->lvViews->Item(k.row);
        EXPECT_EQ(view->SmallIcon(), QString::fromLatin1(k.icon));
        EXPECT_EQ(w->ilViews.Exists(view->SmallIcon()), *k.icon != 0);
        EXPECT_EQ(view->ToolTipText(), QString::fromUtf8(k.tip));
        EXPECT_EQ(view->SubItem(w->lvViews->SubItemIndex(QStringLiteral("SheetName"))).isEmpty(), false);
    }

    // The ratio of the first sheet, waiting to be applied to all.
    EXPECT_FALSE(w->bViewMode);
    EXPECT_EQ(w->lblScale->text(), QStringLiteral("<1 : 1>"));
    // Both boxes read together: 1 and 1 give 11.
    EXPECT_EQ(w->txtNum->text() + w->txtDen->text(), QStringLiteral("11"));
    EXPECT_EQ(ChosenStandardRow(w), QStringLiteral("    1 : 1"));
    // A scale waiting for the sheets has its own text colour and its own fill on the button and
    // the boxes. Views use a different pair, and a scale already in force has the plain button
    // colours.
    EXPECT_EQ(ForeColor(w->lblScale), Colour(0x00808000));
    EXPECT_EQ(ForeColor(w->txtNum), Colour(0x00808000));
    EXPECT_EQ(BackColor(w->cmdAplay), Colour(0x00FFFFC0));
    EXPECT_EQ(BackColor(w->txtNum), Colour(0x00FFFFC0));
    // Qt stacks override cursors, so a null here means that each wait cursor set while filling was
    // taken off again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        w->grab().save(sGrabs + QStringLiteral("/scale-window-pending.png"));
}

TEST_F(ScaleWindowTest, OneScaleOnAllSheetsIsShownAsNotPendingAndABarStepsItFreely)
{
    // One of them reported as 2 : 4.
    OpenThreeSheets({1, 2, 1, 2, 2, 4});
    frmScaleSW* w = FromLauncher();
    ASSERT_TRUE(w);
    // The sheets are compared by ratio: 1 : 2, 1 : 2 and 2 : 4 agree, so the common row has a
    // scale and nothing is pending.
    EXPECT_EQ(w->lvSheets->Item(4)->SubItem(1), QStringLiteral("<1 : 2>"));
    EXPECT_EQ(w->lblScale->text(), QStringLiteral("<1 : 2>"));
    EXPECT_EQ(ChosenStandardRow(w), QStringLiteral("    1 : 2"));
    // A bar counts tenths from 1: position 1 is 1, position 11 is 2, and in general the term is 1
    // + (position - 1) / 10.
    EXPECT_EQ(w->scrDen->Value(), 11);
    EXPECT_EQ(ForeColor(w->lblScale), Colour(Colors::vbButtonText));
    EXPECT_EQ(BackColor(w->cmdAplay), Colour(Colors::vbButtonFace));

    // One step up adds a tenth to the numerator, from 1 to 1,1, and sends the denominator from 2
    // back to 1. Texts use a decimal comma.
    StepUp(w->scrNum);
    EXPECT_EQ(w->scrNum->Value(), 2);
    EXPECT_EQ(w->txtNum->text(), QStringLiteral("1,1"));
    EXPECT_EQ(w->txtDen->text(), QStringLiteral("1"));
    EXPECT_EQ(w->scrDen->Value(), 1);
    EXPECT_EQ(w->lblScale->text(), QStringLiteral("<1,1 : 1>"));
    // 1,1 : 1 is no standard scale, so the mark leaves the table.
    EXPECT_EQ(ChosenStandardRow(w), QString());
    EXPECT_EQ(ForeColor(w->lblScale), Colour(0x00808000));
}

TEST_F(ScaleWindowTest, AStandardScaleInViewModeShowsItsTermsAndTheViewIsChosenInTheDrawing)
{
    const auto doc = OpenThreeSheets();
    frmScaleSW* w = FromLauncher();
    ASSERT_TRUE(w);
    // Choosing a view does three things: it turns the window to view mode, selects the view in the
    // drawing, and makes the view's sheet the current one.
    ClickRow(w->lvViews, QStringLiteral("Вид3"));
    EXPECT_TRUE(w->bViewMode);
    EXPECT_EQ(w->lblName->text(), QStringLiteral("Вид3"));
    EXPECT_EQ(w->lblScale->text(), QStringLiteral("(1 : 2)"));
    EXPECT_EQ(SelectedInDrawing(doc), QStringList{"Вид3@Лист2"});
    EXPECT_EQ(doc->GetCurrentSheet()->Name(), QStringLiteral("Лист2"));
    EXPECT_EQ(BackColor(w->lstBaseScale), Colour(0x00C0FFFF));

    ClickScale(w, QStringLiteral(" 2,5 : 1"));
    EXPECT_EQ(w->txtNum->text(), QStringLiteral("2,5"));
    EXPECT_EQ(w->txtDen->text(), QStringLiteral("1"));
    // 2,5 is 1 and fifteen tenths, so the bar stands at 16.
    EXPECT_EQ(w->scrNum->Value(), 16);
    EXPECT_EQ(w->scrDen->Value(), 1);
    EXPECT_EQ(w->lblScale->text(), QStringLiteral("(2,5 : 1)"));
    EXPECT_EQ(ChosenStandardRow(w), QStringLiteral(" 2,5 : 1"));
    EXPECT_EQ(ForeColor(w->lblScale), Colour(0x000040C0));
    EXPECT_EQ(BackColor(w->cmdAplay), Colour(0x00C0FFFF));
    EXPECT_EQ(ViewScale(doc, "Вид3"), QStringLiteral("1:2")); // not applied yet
}

TEST_F(ScaleWindowTest, ADoubleClickOnAStandardScaleSetsEverySheetOrTheChosenOne)
{
    // Each case names the row chosen before the double click, the three sheets' scales afterwards,
    // and what the common row then shows.
    const struct {
        const char* chosen;
        QStringList scales; // Лист1, Лист2, Лист3 afterwards
        const char* allRow;
    } cases[] = {
        {"Все листы", {"1:5", "1:5", "1:5"}, "<1 : 5>"},
        {"Лист2", {"1:1", "1:5", "1:1"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Each round starts from a freshly registered set of windows. The drawing takes the case's
        // name, so the second round opens a file of its own.
        UnloadForms();
        Forms::RegisterForms();
        const auto doc = OpenThreeSheets({1, 1, 1, 2, 1, 1}, QString::fromUtf8(c.chosen) + QStringLiteral(".SLDDRW"));
        frmScaleSW* w = FromLauncher();
        ASSERT_TRUE(w);
        ClickRow(w->lvSheets, QString::fromUtf8(c.chosen));
        // The double click chooses the scale and applies it in one go; the apply button is not
        // pressed.
        ClickScale(w, QStringLiteral("    1 : 5"), true);
        EXPECT_EQ((QStringList{SheetScale(doc, "Лист1"), SheetScale(doc, "Лист2"), SheetScale(doc, "Лист3")}),
                  c.scales);
        // After applying, the choice is back on all sheets, also when only Лист2 had been chosen.
        EXPECT_EQ(SelectedTexts(w->lvSheets), QStringList{"Все листы"});
        // With Лист2 alone at 1 : 5 the sheets still differ, so the common row is empty.
        EXPECT_EQ(w->lvSheets->Item(4)->SubItem(1), QString::fromUtf8(c.allRow));
        EXPECT_FALSE(w->bViewMode);
        EXPECT_TRUE(sink.messages.isEmpty());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(ScaleWindowTest, TwoViewsChosenWithCtrlAreBothSetAndOnlyTheLaterStaysChosen)
{
    const auto doc = OpenThreeSheets();
    frmScaleSW* w = FromLauncher();
    ASSERT_TRUE(w);
    // Choosing one sheet narrows the views to its own and allows several of them at once; with all
    // sheets chosen only one can be.
    ClickRow(w->lvSheets, QStringLiteral("Лист2"));
    EXPECT_EQ(Texts(w->lvViews), (QStringList{"Вид3", "Вид4", "Х1"}));
    EXPECT_TRUE(w->lvViews->MultiSelect());
    // Х1 is clicked first, yet the label and the drawing's selection both name Вид3 first: they
    // follow the list and not the clicks.
    ClickRow(w->lvViews, QStringLiteral("Х1"));
    ClickRow(w->lvViews, QStringLiteral("Вид3"), Qt::ControlModifier);
    EXPECT_EQ(w->lblName->text(), QStringLiteral("Вид3\nХ1"));
    EXPECT_EQ(SelectedInDrawing(doc), (QStringList{"Вид3@Лист2", "Х1@Лист2"}));

    // Ten steps of a tenth take the numerator from 1 to 2, and the denominator falls from 2 to 1,
    // which makes 2 : 1.
    StepUp(w->scrNum, 10);
    EXPECT_EQ(w->txtNum->text(), QStringLiteral("2"));
    EXPECT_EQ(w->lblScale->text(), QStringLiteral("(2 : 1)"));
    QTest::mouseClick(w->cmdAplay, Qt::LeftButton);

    EXPECT_EQ(ViewScale(doc, "Вид3"), QStringLiteral("2:1"));
    EXPECT_EQ(ViewScale(doc, "Х1"), QStringLiteral("2:1"));
    // Вид4 was listed beside them but not chosen, so it keeps its scale.
    EXPECT_EQ(ViewScale(doc, "Вид4"), QStringLiteral("1:2"));
    // Applying goes back to all sheets, where one view at most can be chosen. Of the two, the one
    // further down the list stays, in the window and in the drawing.
    EXPECT_EQ(SelectedTexts(w->lvSheets), QStringList{"Все листы"});
    EXPECT_EQ(SelectedTexts(w->lvViews), QStringList{"Х1"});
    EXPECT_EQ(SelectedInDrawing(doc), QStringList{"Х1@Лист2"});
    EXPECT_TRUE(w->bViewMode);
    EXPECT_EQ(w->lblScale->text(), QStringLiteral("(2 : 1)"));
    // The scale shown is now the view's own, so the colours no longer mark it as waiting.
    EXPECT_EQ(ForeColor(w->lblScale), Colour(Colors::vbButtonText));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(ScaleWindowTest, AViewGoneFromTheDrawingBeforeApplyChangesNothingAndIsNoLongerListed)
{
    const auto doc = OpenThreeSheets();
    frmScaleSW* w = FromLauncher();
    ASSERT_TRUE(w);
    ClickRow(w->lvViews, QStringLiteral("Вид4"));
    // Leaves a scale waiting for Вид4, so the apply below has something to do when it finds the
    // view gone.
    ClickScale(w, QStringLiteral("    1 : 5"));
    // The user deletes in the CAD application the view the window selected
    // there (a view taken out of its sheet behind the selection's back left
    // the selection holding it).
    ASSERT_TRUE(doc->DeleteSelection());
    // Makes sure that the view really left the sheet; otherwise the steps after it would prove
    // nothing.
    ASSERT_FALSE(doc->GetSheet(QStringLiteral("Лист2"))->Views().Find(QStringLiteral("Вид4")));
    QTest::mouseClick(w->cmdAplay, Qt::LeftButton);
    EXPECT_EQ(Texts(w->lvViews), (QStringList{"Вид1", "Вид2", "Вид3", "Х1", "Вид5"}));
    // The waiting 1 : 5 must not land on another view. The views beside the missing one, and the
    // one on the first sheet, keep what they had.
    EXPECT_EQ((QStringList{ViewScale(doc, "Вид1"), ViewScale(doc, "Вид3"), ViewScale(doc, "Х1")}),
              (QStringList{"1:1", "1:2", "1:2"}));
    EXPECT_EQ(SelectedTexts(w->lvSheets), QStringList{"Все листы"});
    // With its view gone the window leaves view mode, and no message is shown.
    EXPECT_FALSE(w->bViewMode);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(ScaleWindowTest, NoDrawingANeverSavedOneAndAFailingTable)
{
    // Each case prepares the CAD side, then lists the messages expected while the window fills,
    // the text in the name box and the number of sheet rows. The row for all sheets counts too, so
    // the drawing with one sheet gives 2.
    struct Case {
        const char* name;
        std::function<void()> open;
        QStringList messages;
        const char* drawName;
        int sheets;
    } cases[] = {
        {"a part", [&] { tovrin.m_swApp->NewDocument(DocPart); }, {"Лист чертежа недоступен"}, "ОЖИДАЕМ...", 0},
        {"never saved",
         [&] {
             tovrin.m_swApp->NewDocument(DocDrawing,
                                         SourcePath(QStringLiteral("data/TovrinDocumentTemplates/Drawing.drwdot")));
         },
         {},
         "Чертеж не сохранен",
         2},
        {"failing table",
         [&] {
             OpenThreeSheets();
             // Set only after the drawing is open, so that it is the window's reading that fails.
             InjectFailure(QStringLiteral("Feature.GetSpecificView"), FailMode::Raise);
         },
         {"GetScales: Automation error"},
         "ОЖИДАЕМ...",
         0},
        {"no sheets",
         [&] { OpenDrawing(QStringLiteral("E.SLDDRW"), {}); },
         {"GetScales: В чертеже нет листов"},
         "ОЖИДАЕМ...",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case: the lists and the name box must owe nothing to the case
        // before.
        UnloadForms();
        Forms::RegisterForms();
        sink.messages.clear();
        c.open();
        // A message comes over a window that draws itself: one whose
        // drawing is held back shows black behind it.
        QStringList held;
        // Runs while a message is up. With updates switched off a widget does not repaint, so a
        // scale window found in that state is noted and fails the check below.
        sink.onShow = [&](const RecordingMessageSink::Message&) {
            for (QWidget* shown : QApplication::topLevelWidgets())
                if (qobject_cast<frmScaleSW*>(shown) && !shown->updatesEnabled())
                    held << shown->windowTitle();
        };
        frmScaleSW* w = FromLauncher();
        // The handler refers to held, which belongs to this round, so it goes before the round
        // ends.
        sink.onShow = {};
        // Lifted as soon as the window has read the drawing, or the next case would meet the same
        // failure.
        ClearFailures();
        ASSERT_TRUE(w);
        EXPECT_TRUE(held.isEmpty());
        QStringList prompts;
        for (const auto& m : sink.messages)
            prompts.append(m.prompt);
        EXPECT_EQ(prompts, c.messages);
        EXPECT_EQ(w->txtDrawName->text(), QString::fromUtf8(c.drawName));
        EXPECT_EQ(w->lvSheets->ItemCount(), c.sheets);
        // Holds in all four cases: even the new drawing, which has a sheet, comes without views.
        EXPECT_EQ(w->lvViews->ItemCount(), 0);
        // A failed reading must also give the window and the cursor back, or the user could not go
        // on.
        EXPECT_TRUE(w->isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // Nothing to apply to: nothing happens.
        QTest::mouseClick(w->cmdAplay, Qt::LeftButton);
        EXPECT_EQ(sink.messages.size(), c.messages.size());
    }
}

// The program ends as «Выход» closes its last window, not at the
// watchdog's next look five seconds on.
TEST_F(ScaleWindowTest, ExitEndsTheProgramAtOnce)
{
    OpenThreeSheets();
    // The window that announces the program's end is loaded first, and the spy is attached before
    // anything could make it fire.
    auto* end = qobject_cast<frmEnd*>(Forms::Load(QStringLiteral("frmEnd")));
    ASSERT_TRUE(end);
    QSignalSpy ended(end, &frmEnd::ProgramEnd);
    frmScaleSW* w = FromLauncher();
    ASSERT_TRUE(w);
    // Lets waiting events run, so that an end announced too early would be counted by the next
    // check.
    QApplication::processEvents();
    EXPECT_EQ(ended.count(), 0);
    w->mnuFileExit->trigger();
    // One second is well short of the watchdog's five, so only the exit itself can pass. wait
    // looks for a new signal, which means that the end has to come from the event loop after the
    // trigger returns.
    EXPECT_TRUE(ended.wait(1000));
    EXPECT_EQ(Forms::Find(QStringLiteral("frmScaleSW")), nullptr);
}

TEST_F(ScaleWindowTest, AFailingApplyIsReportedOnceAndTheListsAreReadAgain)
{
    const auto doc = OpenThreeSheets();
    frmScaleSW* w = FromLauncher();
    ASSERT_TRUE(w);
    // The first sheet's change goes through and the second one's raises, so the apply stops
    // halfway.
    InjectFailure(QStringLiteral("Sheet.SetScale"), FailMode::Raise, 1, QStringLiteral("Лист заблокирован"), 1);
    ClickScale(w, QStringLiteral("    1 : 4"), true);
    // One message for the whole apply, led by the name of the step that failed.
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].prompt, QStringLiteral("cmdAplay_Click: Лист заблокирован"));
    // The first sheet was set before the failure; the lists show it.
    EXPECT_EQ(SheetScale(doc, "Лист1"), QStringLiteral("1:4"));
    // Nothing is rolled back: the first sheet stays at 1 : 4, the other two keep their scales, and
    // the common row is empty because they differ.
    EXPECT_EQ(Texts(w->lvSheets, 1), (QStringList{"<1 : 4>", "<1 : 2>", "<1 : 1>", ""}));
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ScaleWindowTest, ADrawingMadeActiveFillsTheShownWindowAgain)
{
    OpenThreeSheets();
    frmScaleSW* w = FromLauncher();
    ASSERT_TRUE(w);
    // Connects the event sinks to the application. The drawing has to be opened after this, as the
    // window learns of it by the event.
    oEventSW.SetSwApp(tovrin.m_swApp);
    OpenDrawing(QStringLiteral("E.SLDDRW"), {{"Лист7", 1, 10, {{"Вид9", ViewNamed, "AbsoluteView", 1, 10}}}});
    EXPECT_EQ(w->txtDrawName->text(), QStringLiteral("E.SLDDRW"));
    EXPECT_EQ(Texts(w->lvSheets), (QStringList{"Лист7", "Все листы"}));
    EXPECT_EQ(Texts(w->lvViews), QStringList{"Вид9"});
    // With a single sheet the common row always has a scale, so 1 : 10 is shown straight away.
    EXPECT_EQ(w->lblScale->text(), QStringLiteral("<1 : 10>"));
}

TEST_F(ScaleWindowTest, MenusStoredOnTopStateUpdateButtonAndSwitch)
{
    // Saved before the window is made, since the window takes its on-top state from the settings
    // when it opens.
    Settings::SaveWindowTopMost(QStringLiteral("frmScaleSW"), true);
    const auto doc = OpenThreeSheets();
    frmScaleSW* w = FromLauncher();
    ASSERT_TRUE(w);
    // Equal limits mean that the user cannot resize the window.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    QStringList captions;
    for (QAction* a : w->menuBar()->actions())
        captions.append(a->text());
    EXPECT_EQ(captions, (QStringList{"&Файл", "&ВИД", "Н&астройка", "&?", "Про&ект", "&Рамка", "&ОН", "&Сп", "&ТТ",
                                     "&Поиск", "Ра&зное", "&CAD", "&PDF"}));
    // For the exit item Alt+F4 is only part of the caption: its shortcut is empty, and an empty
    // text makes an empty key sequence to compare with.
    const struct {
        QAction* item;
        const char* caption;
        const char* shortcut;
    } items[] = {{w->mnuFileExit, "&Выход     Alt+F4", ""},
                 {w->mnuViewWtop, "Повер&х всех окон", "Ctrl+W"},
                 {w->mnuViewUpdate, "&Обновить", "F5"},
                 {w->mnuSettOpt, "П&араметры...", "Ctrl+O"},
                 {w->mnuHelpManual, "&Руководоство пользователя", "F1"},
                 {w->mnuHelpAbout, "О &программе ...", "Ctrl+A"}};
    for (const auto& i : items) {
        SCOPED_TRACE(i.caption);
        EXPECT_EQ(i.item->text(), QString::fromUtf8(i.caption));
        EXPECT_EQ(i.item->shortcut(), QKeySequence(QString::fromLatin1(i.shortcut)));
    }
    EXPECT_TRUE(w->mnuViewSepa->isSeparator());
    EXPECT_TRUE(OnTop(w));
    EXPECT_TRUE(w->mnuViewWtop->isChecked());

    // Changed in the drawing meanwhile: the button reads it again.
    doc->GetSheet(QStringLiteral("Лист2"))->SetScale(1, 10);
    // The sheet was changed behind the window's back, so the new 1 : 10 can get into the list only
    // by a fresh reading.
    QTest::mouseClick(w->cmdUpdate, Qt::LeftButton);
    EXPECT_EQ(Texts(w->lvSheets, 1), (QStringList{"<1 : 1>", "<1 : 10>", "<1 : 1>", ""}));

    // The tool menus switch windows: the scale window leaves the registry and the other takes its
    // place, so w must not be used after this.
    w->mnuFrame->trigger();
    EXPECT_EQ(Forms::Find(QStringLiteral("frmScaleSW")), nullptr);
    EXPECT_NE(Forms::Find(QStringLiteral("frmFrame")), nullptr);
}

// The about window is shared by the tool windows: one kept on top steps
// down while it is open, so as not to hide it, and is on top again after.
TEST_F(ScaleWindowTest, AboutOpensOverTheWindowWithOnTopLiftedMeanwhile)
{
    Settings::SaveWindowTopMost(QStringLiteral("frmScaleSW"), true);
    OpenThreeSheets();
    frmScaleSW* w = FromLauncher();
    ASSERT_TRUE(w);
    ASSERT_TRUE(OnTop(w));
    // The about window lives only while it is open: it is looked at then.
    bool bAboutOverWindow = false;
    // Both flags start at the value that fails, so a dialog that never appears cannot pass for a
    // good one.
    bool bOnTopMeanwhile = true;
    // The trigger below does not return while the dialog is open. The timer keeps firing inside
    // the dialog's own event loop and does the looking there.
    QTimer modal;
    modal.setInterval(5);
    QObject::connect(&modal, &QTimer::timeout, [&] {
        // Null until the dialog is up; the timer just tries again 5 ms later.
        if (QWidget* shown = QApplication::activeModalWidget()) {
            modal.stop();
            bAboutOverWindow = qobject_cast<frmAbout*>(shown) && shown->parentWidget() == w;
            bOnTopMeanwhile = OnTop(w);
            // Closing the dialog ends its loop and lets the trigger return. The timer was stopped
            // before, so this happens once.
            shown->close();
        }
    });
    modal.start();
    w->mnuHelpAbout->trigger();
    EXPECT_TRUE(bAboutOverWindow);
    EXPECT_FALSE(bOnTopMeanwhile);
    EXPECT_TRUE(OnTop(w));
    EXPECT_TRUE(w->mnuViewWtop->isChecked());
}

// The table given to the window alone: a sheet and a view the CAD layer
// reported as 2 : 4.
TEST_F(ScaleWindowTest, ARatioReportedUnreducedIsShownReducedAndNotPending)
{
    frmScaleSW w;
    w.show();
    // The first row has no view name and stands for the sheet; the second is a view on it. The
    // scale texts are reduced already, while the two terms after them are the raw 2 and 4.
    w.arrScales = Table2D(10, 0);
    w.arrScales.AppendRow({"Лист1", "", "", "", "<1 : 2>", "2", "4"});
    w.arrScales.AppendRow({"Лист1", "Вид1", "", "Named", "(1 : 2)", "2", "4", "Главный вид"});
    w.ListsFromScales(QStringLiteral("D.SLDDRW"), QStringLiteral("Лист1"), QString());
    // The boxes keep the terms as reported and the label shows them reduced. 2 : 4 and 1 : 2 are
    // the same ratio, so nothing counts as changed.
    EXPECT_EQ(w.txtNum->text() + u':' + w.txtDen->text(), QStringLiteral("2:4"));
    EXPECT_EQ(w.lblScale->text(), QStringLiteral("<1 : 2>"));
    EXPECT_EQ(ForeColor(w.lblScale), Colour(Colors::vbButtonText));
    ClickRow(w.lvViews, QStringLiteral("Вид1"));
    EXPECT_EQ(w.lblScale->text(), QStringLiteral("(1 : 2)"));
    // The standard row is found by ratio as well: 2 : 4 marks 1 : 2.
    EXPECT_EQ(ChosenStandardRow(&w), QStringLiteral("    1 : 2"));
    EXPECT_EQ(ForeColor(w.lblScale), Colour(Colors::vbButtonText));
}

TEST_F(ScaleWindowTest, ATermBeyondTheBarsKeepsItsTrueRatio)
{
    OpenDrawing(QStringLiteral("B.SLDDRW"), {{"Лист1", 1, 1, {{"Вид1", ViewNamed, "AbsoluteView", 1, 5000}}}});
    frmScaleSW* w = FromLauncher();
    ASSERT_TRUE(w);
    ClickRow(w->lvViews, QStringLiteral("Вид1"));
    // By the bars' count 5000 would need position 49991. The bar stops at 32767, and the text and
    // the ratio must not be taken back from it.
    EXPECT_EQ(w->scrDen->Value(), 32767);
    EXPECT_EQ(w->scrNum->Value(), 1);
    EXPECT_EQ(w->txtNum->text() + u':' + w->txtDen->text(), QStringLiteral("1:5000"));
    EXPECT_EQ(w->lblScale->text(), QStringLiteral("(1 : 5000)"));
    EXPECT_EQ(ChosenStandardRow(w), QString());
    // Showing the view is no change by the user, so the capped bar must not make the scale look
    // pending.
    EXPECT_EQ(ForeColor(w->lblScale), Colour(Colors::vbButtonText));
}

// The demo project's assembly drawing, changed through the window and read
// back by the host tool as a person would.
class ScaleWindowDemoTest : public ScaleWindowTest {
protected:
    // "sheet:1:2" and "view:2:1" entries of the drawing as the host tool
    // shows it from the instance, once the program was idle and wrote the
    // drawing's changes there.
    QStringList ScalesShown(const QString& path)
    {
        // True once the instance lists this document as modified, which is the sign that the
        // changes have been written out.
        const auto written = [&] {
            const QList<cadhost::InstanceState::Entry> listed = ReadInstance().documents;
            return std::any_of(listed.cbegin(), listed.cend(),
                               [&](const auto& e) { return e.path == path && e.modified; });
        };
        // Waiting with qWaitFor keeps the event loop running; the program writes when it is idle,
        // so a plain sleep would hold up the very thing waited for.
        EXPECT_TRUE(QTest::qWaitFor(written, 10000));
        QProcess host;
        host.start(BinaryPath(QStringLiteral("tools/tovrin-host/tovrin-host")),
                   {QStringLiteral("cad"), QStringLiteral("show"), path});
        EXPECT_TRUE(host.waitForFinished(30000));
        EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
        const QJsonObject doc = QJsonDocument::fromJson(host.readAllStandardOutput()).object();
        // A scale comes as an array of two numbers, numerator first.
        const auto ratio = [](const QJsonValue& v) {
            return QStringLiteral("%1:%2").arg(v.toArray().at(0).toDouble()).arg(v.toArray().at(1).toDouble());
        };
        QStringList shown;
        // Each sheet's entry is followed by those of its views, and the expected list has to keep
        // that order.
        for (const QJsonValue& sheet : doc.value("sheets").toArray()) {
            shown.append(sheet["name"].toString() + u':' + ratio(sheet["scale"]));
            for (const QJsonValue& view : sheet["views"].toArray())
                shown.append(view["name"].toString() + u':' + ratio(view["scale"]));
        }
        return shown;
    }
};

// Changes the demo drawing twice, first all the sheets and then one view on its own, and compares
// the window's lists with what the host process reports at the end.
TEST_F(ScaleWindowDemoTest, TheAssemblyDrawingsSheetsAndViewsAreSetFromTheLauncher)
{
    CopyDemoDocuments();
    const QString path = PathOf(QStringLiteral("АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW"));
    ASSERT_TRUE(tovrin.m_swApp->OpenDoc(path, DocDrawing, 0, QString()));
    frmScaleSW* w = FromLauncher();
    ASSERT_TRUE(w);
    const QString kMain = QStringLiteral("АБВГ.301318.001[Исп.=00][Лит.=О1]");
    EXPECT_EQ(w->txtDrawName->text(), QStringLiteral("АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW"));
    EXPECT_EQ(Texts(w->lvSheets), (QStringList{"Лист1", "Лист2", "Все листы"}));
    EXPECT_EQ(Texts(w->lvSheets, 1), (QStringList{"<1 : 2>", "<1 : 1>", ""}));
    EXPECT_EQ(Texts(w->lvViews).size(), 4);
    // The first three views stand at Лист1's 1 : 2 and the last at Лист2's 1 : 1.
    EXPECT_EQ(Texts(w->lvViews, 2), (QStringList{"(1 : 2)", "(1 : 2)", "(1 : 2)", "(1 : 1)"}));
    const ListItem* main = w->lvViews->FindItem(kMain);
    ASSERT_TRUE(main);
    EXPECT_EQ(main->SmallIcon(), QStringLiteral("Named"));
    EXPECT_EQ(main->ToolTipText(), QStringLiteral("Главный вид"));
    EXPECT_EQ(w->lvViews->FindItem(QStringLiteral("Чертежный вид2"))->SmallIcon(), QStringLiteral("Projected"));
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        w->grab().save(sGrabs + QStringLiteral("/scale-window.png"));

    // Лист1 has this scale already; Лист2 changes, after which the common row has a scale to show.
    ClickScale(w, QStringLiteral("    1 : 2"), true);
    EXPECT_EQ(Texts(w->lvSheets, 1), (QStringList{"<1 : 2>", "<1 : 2>", "<1 : 2>"}));
    ClickRow(w->lvViews, kMain);
    // The view stands at 1 : 2, so ten steps bring the numerator to 2 and the denominator to 1.
    StepUp(w->scrNum, 10);
    EXPECT_EQ(w->txtNum->text(), QStringLiteral("2"));
    QTest::mouseClick(w->cmdAplay, Qt::LeftButton);
    EXPECT_EQ(w->lvViews->FindItem(kMain)->SubItem(2), QStringLiteral("(2 : 1)"));
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        w->grab().save(sGrabs + QStringLiteral("/scale-window-applied.png"));
    EXPECT_TRUE(sink.messages.isEmpty());

    // The sheet's views follow their sheet; the view set on its own after.
    EXPECT_EQ(ScalesShown(path),
              (QStringList{"Лист1:1:2", kMain + ":2:1", "Чертежный вид2:1:2",
                           "АБВГ.301318.001-01[Исп.=01][Лит.=О1]:1:2", "Лист2:1:2", "Чертежный вид3:1:2"}));
}
