#pragma once
#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

#include "LoadedForms.h"
#include "app/widgets/FormRegistry.h"
#include "specification/SpecLists.h"
#include "ui/FormCatalog.h"
#include "ui/specification/SpecWindowFixture.h"
#include "ui/specification/frmSect.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/CheckListBox.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/TreeView.h"

// What a user does in the sections window, and what it shows.
namespace SectUse {

// Closes the sections window by its button and lets it go.
inline void CloseByButton(frmSect* sect)
{
    QTest::mouseClick(sect->cmdClose, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
// The window made the active one, as the user's click on it does.
inline void Activate(QWidget* window)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}
// A click on a node of the section tree, as the user gives it.
inline void ClickNode(frmSect* sect, const QString& sKey)
{
    TreeNode* node = sect->tvSect->Node(sKey);
    ASSERT_NE(node, nullptr) << sKey.toStdString();
    sect->tvSect->EnsureVisible(node);
    const QRect r = sect->tvSect->visualItemRect(node);
    QTest::mouseClick(sect->tvSect->viewport(), Qt::LeftButton, {}, r.center());
}
inline QStringList Entries(const frmSect* sect)
{
    QStringList entries;
    for (int i = 0; i < sect->lstNaim->ListCount(); ++i)
        entries << (sect->lstNaim->Selected(i) ? QStringLiteral("[x]") : QStringLiteral("[ ]"))
                       + sect->lstNaim->List(i);
    return entries;
}
// A click on entry i's text: it becomes the selected entry.
inline void ClickEntry(CheckListBox* list, int i)
{
    QListWidgetItem* item = list->item(i);
    list->scrollToItem(item);
    const QRect r = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 10, r.center().y()));
}
// A click on entry i's tick box: it is selected and its tick changes.
inline void TickEntry(CheckListBox* list, int i)
{
    QListWidgetItem* item = list->item(i);
    list->scrollToItem(item);
    QStyleOptionViewItem opt;
    opt.initFrom(list);
    opt.rect = list->visualItemRect(item);
    opt.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    opt.text = item->text();
    const QPoint box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, list).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box);
}
// Every cell of a grid, row by row, cells joined by "|".
inline QStringList GridLines(const FlexGrid* grid)
{
    QStringList lines;
    for (int r = 0; r < grid->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->Cols(); ++c)
            cells << grid->TextMatrix(r, c);
        lines << cells.join(u'|');
    }
    return lines;
}
// What a button shows is the picture of that key.
inline bool Shows(const QIcon& icon, const QPixmap& picture)
{
    return !picture.isNull() && icon.pixmap(picture.size()).toImage() == picture.toImage();
}

} // namespace SectUse

// A loaded specification window (the registry's "frmSpec") with one detail
// and the documents «СБ» of every execution and «ПЗ» of execution "01";
// the database knows four document types of the groups "1", "2,0", "2,1"
// and "3,2" and two registered kits, the first with a stored line break.
class SectWindowTest : public SpecWindowFixture {
protected:
    void SetUp() override
    {
        SpecWindowFixture::SetUp();
        ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM TDOCS;")));
        ASSERT_TRUE(
            Sql(QStringLiteral("INSERT INTO TDOCS (TDOC_ID, TDOC, SP, CDOC, SDOC, GDOC, NUMB, WDOC, SPDS) VALUES "
                               "(2, 'Сборочный чертеж', '', 'СБ', 'A3', '1', '001', '1,1', 0),"
                               "(3, 'Схема электрическая принципиальная', '', 'Э3', 'A3', '2,0', '002', '2,3', 0),"
                               "(4, 'Схема гидравлическая принципиальная', '', 'Г3', 'A3', '2,1', '003', '2,4', 0),"
                               "(5, 'Пояснительная записка', '', 'ПЗ', 'A4', '3,2', '004', '3,30', 0),"
                               "(6, 'Пояснительная записка СПДС', '', 'ПЗ', 'A4', '3,2', '005', '3,31', 1);")));
        ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, ISPO, NAIM) VALUES "
                                       "('КР-12', 'АБВГ', '305311', '006', '', 'Комплект монтажных частей'),"
                                       "('КР-12', 'АБВГ', '305311', '007', '', 'Комплект запасных частей');")));
        ASSERT_TRUE(Sql(QStringLiteral(
            "INSERT INTO NAIMS (NAIM, NAIMS, SECT_VP, SP) VALUES ('Комплект монтажных частей', '', '', '9');")));
        arrVar(VarBase, 0) = QStringLiteral("АБВГ.301318.001");
        Add({{"3", "АБВГ.711.001 Корпус"}});
        doku = Table2D(SpecLists::DokuFieldCount, 0);
        doku.AppendRow({"2", "", "АБВГ.301318.001", "00", "СБ", "Сборочный чертеж", "Сборочный чертеж", "A3", "", "1",
                        "001", "1,1"});
        doku.AppendRow({"5", "01", "АБВГ.301318.001", "00", "ПЗ", "Пояснительная записка", "Пояснительная записка",
                        "A4", "", "3,2", "004", "3,30"});
        Forms::RegisterForms();
        Forms::Register(QStringLiteral("frmSpec"), [this] {
            auto* form = new frmSpec;
            SetUpWindow(*form);
            form->FillingSpecAndOccu(true, QString(), false, true, 0);
            return form;
        });
        spec = qobject_cast<frmSpec*>(Forms::Load(QStringLiteral("frmSpec")));
        ASSERT_NE(spec, nullptr);
        spec->show();
    }
    void TearDown() override
    {
        UnloadForms();
        sSectToShow.clear();
        SpecWindowFixture::TearDown();
    }

    // The sections window as the specification window's command opens it.
    frmSect* Open(const QString& sSect)
    {
        sSectToShow = sSect;
        return qobject_cast<frmSect*>(Forms::Load(QStringLiteral("frmSect")));
    }
    frmSpec* spec = nullptr;
};
