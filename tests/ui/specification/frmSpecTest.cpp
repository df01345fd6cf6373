/*
 * Checks the frmSpec window against fixed numbers: the columns, header rows and caption pictures
 * of its two grids, the grid shown for a variant, the layout around the splitter, the upper area,
 * and the toolbar and menus. Tests that depend on visibility or pixels first call Open, which
 * writes the variant setting, sets up the grids and shows the window, in that order; the toolbar
 * and menu test reads the actions without it. Control positions are compared in twips, while ink
 * boxes and grabbed images are compared in pixels.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "ui/specification/PictureInk.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/FlexGridParts.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/Toolbar.h"
#include "ui/widgets/TwipsGeometry.h"

namespace {

// QRectF takes a width and a height, not a right and a bottom edge: an expected QRectF(680, 0,
// 420, 690) ends at 1100 twips across.
QRectF TwipsRect(const QWidget* w)
{
    return {Twips::Left(w), Twips::Top(w), Twips::Width(w), Twips::Height(w)};
}

} // namespace

// gtest builds a new fixture for each test, so a layout changed in one test does not reach the
// next through form; globals such as cfgVariantSpec could, which is why they are reset.
class frmSpecTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so form still exists while the globals are
    // reset.
    void TearDown() override { ResetGlobals(); }

    // A window after the grids' set-up for the variant, shown.
    void Open(const char* variant)
    {
        // The setting has to be in place before the set-up and the showing, since the grid that
        // ends up visible depends on it.
        cfgVariantSpec = QString::fromLatin1(variant);
        form.SpecGridsSetup();
        form.show();
        // Later grabs and isVisible checks need a window that is really on screen. A failed ASSERT
        // leaves only this function, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    frmSpec form;
};

TEST_F(frmSpecTest, GridAHasEightColumnsAHeaderRowAndTheCaptionPictures)
{
    Open("0");
    FlexGrid* grid = form.fgSpec[0];
    ASSERT_EQ(grid->Cols(), 8);
    // The widths add up to 7490 twips, while the grid is 7770 wide, which leaves 280 beyond the
    // columns. Column 7 has width 0 and must also report itself hidden.
    const double widths[] = {340, 340, 440, 2300, 2470, 500, 1100, 0};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(grid->ColWidth(c), widths[c]) << c;
    EXPECT_TRUE(grid->isColumnHidden(7));
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_EQ(grid->RowHeight(0), 700);
    EXPECT_EQ(Twips::Width(grid), 7770);
    EXPECT_EQ(Twips::Top(grid), Twips::Top(form.lvOccu));
    EXPECT_EQ(Twips::Height(grid), Twips::Height(form.lvOccu));
    EXPECT_TRUE(grid->WordWrap());

    // Picture 2 starts where column 2 does, at 340 + 340 = 680, and picture 6 at the sum of the
    // first six widths, 6390. Both are 20 narrower than their columns (440 - 20 = 420, 1100 - 20 =
    // 1080) and 10 lower than the 700 header row, so a changed column width changes these figures
    // too.
    EXPECT_EQ(TwipsRect(form.picHeadA[2]), QRectF(680, 0, 420, 690));
    EXPECT_EQ(TwipsRect(form.picHeadA[6]), QRectF(6390, 0, 1080, 690));
    // "Формат", "Зона" and "Поз." stand upright, the others lie; the note
    // is two lines; every caption lies whole inside its picture.
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        PictureBox* pic = form.picHeadA[i];
        EXPECT_EQ(pic->parentWidget(), grid);
        const Ink ink = InkOf(pic);
        // A blank picture ends the test here, because the comparisons below mean nothing without
        // ink.
        ASSERT_FALSE(ink.box.isEmpty());
        // Direction is judged from the ink alone: taller than wide counts as upright. One
        // comparison covers both kinds, as i < 3 is true for pictures 0 to 2 and false for 3 to 6.
        EXPECT_EQ(ink.box.height() > ink.box.width(), i < 3);
        EXPECT_GT(ink.box.left(), 0);
        EXPECT_GT(ink.box.top(), 0);
        EXPECT_LT(ink.box.right(), pic->width() - 1);
        EXPECT_LT(ink.box.bottom(), pic->height() - 1);
        if (i >= 3) {
            EXPECT_EQ(ink.bands, i == 6 ? 2 : 1);
        }
    }
}

TEST_F(frmSpecTest, GridBHasItsHeaderRowsQuantityCaptionAndPicturesThatStayWhenItScrolls)
{
    Open("1");
    FlexGrid* grid = form.fgSpec[1];
    ASSERT_EQ(grid->Cols(), 16);
    ASSERT_EQ(grid->FixedRows(), 6);
    const int drawn[] = {380, 380, 380, 380, 380, 900};
    // The fixed rows are drawn by a table view inside the horizontal header, so their real pixel
    // heights are read there and not from the grid.
    const QTableView* fixedRows = static_cast<FixedRowsHeader*>(grid->horizontalHeader())->FixedView();
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(fixedRows->rowHeight(r), Twips::ToPixels(drawn[r])) << r;
    EXPECT_EQ(Twips::Width(grid), 12330);

    // A merged range is a QRect of cells: x is the column, y the row, then the counts of columns
    // and rows. QRect(5, 0, 4, 1) is row 0, columns 5 to 8, and QRect(9, 0, 6, 1) is columns 9 to
    // 14. An unmerged cell comes back as a range of one by one.
    EXPECT_EQ(grid->MergedRange(0, 5), QRect(5, 0, 4, 1));
    EXPECT_EQ(grid->TextMatrix(0, 5), QStringLiteral("Кол. на исполн."));
    EXPECT_EQ(grid->MergedRange(0, 9), QRect(9, 0, 6, 1));
    EXPECT_EQ(grid->MergedRange(1, 5), QRect(5, 1, 1, 1));
    QStringList numbers;
    for (int c = 5; c <= 14; ++c)
        numbers << grid->TextMatrix(1, c);
    EXPECT_EQ(numbers.join(u','), QStringLiteral("-,01,02,03,04,05,06,07,08,09"));

    EXPECT_EQ(TwipsRect(form.picCode[3]), QRectF(7390, 1897.5, 490, 890));
    // Pictures 6 and 8 share the left edge 10890 and stack without a gap: 6 ends at 730, where 8
    // begins. Pictures 7 and 8 both end at 2780 (750 + 2030 and 730 + 2050), 20 above the bottom
    // of the 2800 header.
    EXPECT_EQ(TwipsRect(form.picHeadB[7]), QRectF(0, 750, 5880, 2030));
    EXPECT_EQ(TwipsRect(form.picHeadB[8]), QRectF(10890, 730, 1190, 2050));
    EXPECT_EQ(TwipsRect(form.picHeadB[6]), QRectF(10890, 0, 1190, 730));
    EXPECT_FALSE(form.picHeadB[5]->isVisible());
    EXPECT_EQ(InkOf(form.picHeadB[2]).box.height() > InkOf(form.picHeadB[2]).box.width(), true);

    // Row 0 reads as one cell: no line where columns 8 and 9 meet, a line
    // where the blank cell ends at column 15.
    const QImage head = grid->grab().toImage();
    const int frame = grid->frameWidth();
    const auto lineAt = [&](int col) {
        // Samples the pixel just left of the column's edge, near the top of row 0. White means the
        // cells on both sides run together, so lineAt(9) looks between columns 8 and 9. The frame
        // width is added because the grab starts at the grid's outer corner.
        return head.pixelColor(frame + grid->columnViewportPosition(col) - 1, frame + 3) != QColor(Qt::white);
    };
    EXPECT_FALSE(lineAt(9));
    EXPECT_TRUE(lineAt(15));

    // Gives the grid enough rows for row 30 to become the top one.
    grid->SetRows(60);
    // 2800 twips is the sum of the header rows, 5 * 380 + 900, so the images before and after
    // scrolling cover the header's height.
    const QRect headRect(0, 0, grid->viewport()->width(), Twips::ToPixels(2800));
    const QImage before = grid->grab(headRect).toImage();
    const QPoint codeAt = form.picCode[3]->pos();
    grid->SetTopRow(30);
    QApplication::processEvents();
    EXPECT_EQ(grid->TopRow(), 30);
    EXPECT_EQ(form.picCode[3]->pos(), codeAt);
    EXPECT_TRUE(grid->grab(headRect).toImage() == before);
}

TEST_F(frmSpecTest, TheVariantSettingShowsItsGrid)
{
    struct Case {
        const char* variant;
        bool bA;
        bool bB;
    };
    // The same window is set up again for each case, so a set-up must also undo the one before:
    // going from "0" to "1" has to hide grid A. Variant "2" shows neither grid.
    for (const Case& c : {Case{"0", true, false}, Case{"1", false, true}, Case{"2", false, false}}) {
        SCOPED_TRACE(c.variant);
        Open(c.variant);
        EXPECT_EQ(form.fgSpec[0]->isVisible(), c.bA);
        EXPECT_EQ(form.fgSpec[1]->isVisible(), c.bB);
    }
}

TEST_F(frmSpecTest, ControlsSizeLaysOutForTheSplitterAndStopsAtANegativeWidth)
{
    Open("0");
    // Taken before the first ControlsSize, because the grids are expected to move with the
    // splitter but keep their widths.
    const double gridWidths[] = {Twips::Width(form.fgSpec[0]), Twips::Width(form.fgSpec[1])};

    // The argument is the splitter's left edge, and the rest follows from it: the move buttons at
    // 5535 - 375 = 5160, the tab strip 5535 - 975 = 4560 wide, the grids and what stands with them
    // at 5535 + 75 = 5610.
    form.ControlsSize(5535);
    EXPECT_EQ(Twips::Left(form.cmdMove[0]), 5160);
    EXPECT_EQ(Twips::Left(form.cmdMove[1]), 5160);
    EXPECT_EQ(Twips::Width(form.lvOccu), 5535);
    EXPECT_EQ(Twips::Left(form.picSplitter), 5535);
    EXPECT_EQ(Twips::Width(form.lblOccu), 5535);
    EXPECT_EQ(Twips::Width(form.tsVars), 4560);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Twips::Left(form.fgSpec[i]), 5610);
        EXPECT_EQ(Twips::Width(form.fgSpec[i]), gridWidths[i]);
    }
    EXPECT_EQ(Twips::Left(form.lblSpec), 5610);
    EXPECT_EQ(Twips::Left(form.picSp), 5610);
    EXPECT_EQ(Twips::Width(form.picSp), Twips::Width(form.fraOccu) - 5610);

    // The tab strip would be -75 wide: what comes after it stays.
    form.ControlsSize(900);
    // The list and the move buttons are placed before the strip's width is found negative, so they
    // follow the new value (900 - 375 = 525). The figures after them are those left by the call
    // with 5535, so this half depends on the first.
    EXPECT_EQ(Twips::Width(form.lvOccu), 900);
    EXPECT_EQ(Twips::Left(form.cmdMove[0]), 525);
    EXPECT_EQ(Twips::Width(form.tsVars), 4560);
    EXPECT_EQ(Twips::Left(form.fgSpec[0]), 5610);
    EXPECT_EQ(Twips::Left(form.fgSpec[1]), 5610);
    EXPECT_EQ(Twips::Left(form.lblSpec), 5610);
    EXPECT_EQ(Twips::Left(form.picSp), 5610);
}

TEST_F(frmSpecTest, TheUpperAreaShowsEveryTextWholeAndNothingOverlaps)
{
    Open("0");
    std::vector<QWidget*> shown;
    // Only direct children are taken, as their geometry shares one coordinate system; positions of
    // deeper widgets could not be compared with them.
    for (QWidget* w : form.fraOccu->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && Twips::Top(w) < 3300)
            shown.push_back(w);
    // Guards against passing on an empty or nearly empty list, for which the loops below would
    // check little or nothing.
    ASSERT_GT(shown.size(), 30u);
    for (QWidget* w : shown) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_LE(Twips::Top(w) + Twips::Height(w), 3300);
        EXPECT_LE(Twips::Left(w) + Twips::Width(w), Twips::Width(form.fraOccu));
        if (qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w)) {
            // A label or check box narrower than its size hint would cut its text off.
            EXPECT_LE(w->sizeHint().width(), w->width());
        }
        for (QWidget* other : shown) {
            // The limit sliders and the variant letter lie over their boxes.
            const bool bOverlay = w->objectName().startsWith(QLatin1String("picLimit"))
                                  || w->objectName() == QLatin1String("picVarSp")
                                  || other->objectName().startsWith(QLatin1String("picLimit"))
                                  || other->objectName() == QLatin1String("picVarSp");
            if (other != w && !bOverlay) {
                EXPECT_FALSE(w->geometry().intersects(other->geometry())) << other->objectName().toStdString();
            }
        }
    }
}

TEST_F(frmSpecTest, TheToolbarHasItsFourteenButtonsAndTheMenusTheirShortcuts)
{
    struct Button {
        const char* key;
        const char* toolTip;
        bool bCheckable;
    };
    const Button buttons[] = {
        {"execute", "Выполнить   Ctrl+E", false},
        {"load", "Загрузить   Ctrl+L", false},
        {"refresh", "Обновить   F5", false},
        {"sepa1", "", false},
        {"sect", "Разделы спецификации", false},
        {"title", "Осн. надпись   Ctrl+B", false},
        {"sepa2", "", false},
        {"dataedit", "Редактировать в базе данных", true},
        {"wtop", "Поверх всех окон   Ctrl+W", true},
        {"sepa3", "", false},
        {"autosort", "Автосортировка   Ctrl+S", true},
        {"itemslock", "Не изменять номера позиций", true},
        {"sett", "Параметры   Ctrl+O", false},
        {"about", "О программе   Ctrl+A", false},
    };
    const QList<QAction*> actions = form.tbOccu->actions();
    ASSERT_EQ(actions.size(), 14);
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(buttons[i].key);
        EXPECT_EQ(actions[i]->objectName(), QLatin1String(buttons[i].key));
        // A key that begins with "sepa" stands for a separator, which has an empty tool tip here
        // and is not asked for an icon.
        EXPECT_EQ(actions[i]->isSeparator(), QByteArray(buttons[i].key).startsWith("sepa"));
        EXPECT_EQ(actions[i]->toolTip().isEmpty() ? QString() : actions[i]->toolTip(),
                  QString::fromUtf8(buttons[i].toolTip));
        EXPECT_EQ(actions[i]->isCheckable(), buttons[i].bCheckable);
        if (!actions[i]->isSeparator()) {
            EXPECT_FALSE(actions[i]->icon().isNull());
        }
    }
    // The button and its menu twin mnuAsseItemsLock, checked further down, both start disabled;
    // likewise the "names" entry and mnuViewEditNames both start hidden.
    EXPECT_FALSE(form.tbOccu->Button(QStringLiteral("itemslock"))->isEnabled());
    // QAction::isVisible tells the action's own flag, so it can be checked although the window was
    // not shown.
    EXPECT_FALSE(form.tbOccu->ButtonMenu(QStringLiteral("dataedit"), QStringLiteral("names"))->isVisible());
    EXPECT_EQ(form.tbOccu->ButtonMenu(QStringLiteral("sect"), QStringLiteral("komt"))->text(),
              QStringLiteral("&Комплекты         Ctrl+K"));

    struct Item {
        QAction* action;
        const char* caption;
        QKeySequence shortcut;
    };
    // The exit item carries Alt+F4 only as caption text, so its expected shortcut is an empty
    // QKeySequence.
    const Item items[] = {
        {form.mnuFileLoad, "&Загрузить...", QKeySequence(Qt::CTRL | Qt::Key_L)},
        {form.mnuFileExit, "В&ыход         Alt+F4", QKeySequence()},
        {form.mnuViewOccuCond, "&Сжато", QKeySequence(Qt::Key_F2)},
        {form.mnuAsseAutoSort, "&Автосортировка", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {form.mnuSectNote, "П&римечание", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {form.mnuTitle, "&Осн. надпись", QKeySequence(Qt::CTRL | Qt::Key_B)},
        {form.mnuHelpManual, "&Руководство пользователя", QKeySequence(Qt::Key_F1)},
        {form.mnuMCADNotes, "&Надписи", QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    for (const Item& item : items) {
        SCOPED_TRACE(item.caption);
        EXPECT_EQ(item.action->text(), QString::fromUtf8(item.caption));
        EXPECT_EQ(item.action->shortcut(), item.shortcut);
    }
    // The menus ControlsEnabled switches, by caption.
    const std::pair<QAction*, const char*> menus[] = {
        {form.mnuView->menuAction(), "&Вид"},
        {form.mnuFileExec, "&Выполнить..."},
        {form.mnuAsse->menuAction(), "Специфицируемая с&борка"},
        {form.mnuOccu->menuAction(), "&Компонент сборки"},
        {form.mnuDocu->menuAction(), "&Спецификация"},
        {form.mnuTitle, "&Осн. надпись"},
        {form.mnuSect->menuAction(), "&Разделы"},
        {form.mnuSett->menuAction(), "Н&астройка"},
        {form.mnuReg, "Ре&гистратор"},
        {form.mnuEco, "&ИИ"},
    };
    for (const auto& [action, caption] : menus)
        EXPECT_EQ(action->text(), QString::fromUtf8(caption));
    EXPECT_FALSE(form.mnuAsseItemsLock->isEnabled());
    EXPECT_FALSE(form.mnuViewEditNames->isVisible());
    EXPECT_FALSE(form.mnuData->menuAction()->isVisible());
    EXPECT_FALSE(form.mnuMCAD->menuAction()->isVisible());
}
