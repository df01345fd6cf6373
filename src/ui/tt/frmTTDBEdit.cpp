// The technical-requirements window's edits of the database points: the
// three buttons of the database frame change, add or delete the point the
// editor holds, then the list, the trees and the window's copy of the
// points follow without a new reading.
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QPushButton>

#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/Globals.h"
#include "app/VbText.h"
#include "app/tt/GroupIcons.h"
#include "app/tt/TTListTexts.h"
#include "app/tt/TTPointsDB.h"
#include "database/clsHalvin.h"
#include "database/tt/HalvinTT.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/InputEvents.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/MultiLineTextBox.h"
#include "ui/widgets/TreeView.h"
#include "ui/widgets/VbColor.h"

namespace {

// The values equal the indexes of the buttons in cmdDB, which the click handlers pass on
// unchanged, so they cannot be renumbered alone.
enum TTDBCommand { kTtDBModify = 0, kTtDBAdd = 1, kTtDBDelete = 2 };

// Columns of the points list beside the row's own text. DBPointAdded fills the same two, so a
// change of layout affects reading and writing together.
constexpr int kTtEditGroupColumn = 1;
constexpr int kTtEditDescrColumn = 2;

// Anything but an explicit Yes counts as a refusal, including a closed message box.
bool TTDeleteConfirmed(const QString& sQuestion)
{
    return MsgBox(sQuestion, vbQuestion + vbYesNo, Commun::ProgramTitle()) == vbYes;
}

// Turns line breaks into a marker so that a point of several lines fits one row. Rows and tree
// nodes hold this form while arrPointsDB holds the text with its breaks, so compare like with
// like.
QString TTListForm(const QString& sText)
{
    return TTPoints::ReplaceString(sText, kCrLf, TTPoints::LineMarker());
}

} // namespace

void frmTT::ConnectDBEditHandlers()
{
    // The index is captured by value, so each button keeps its own number after the loop has
    // ended.
    for (int i = 0; i < int(cmdDB.size()); ++i)
        Events::Connect(cmdDB[i], &QPushButton::clicked, this, [this, i] { cmdDB_Click(i); });
    Events::Connect(mnuPointDbDel, &QAction::triggered, this, &frmTT::mnuPointDbDel_Click);
    Events::Connect(txtDescrDB, &MultiLineTextBox::Change, this, &frmTT::txtDescrDB_Change);
    Events::OnGotFocus(txtDescrDB, [this] { txtDescrDB_GotFocus(); });
}

// Searches by the point's number in the tag, not by text, and returns the matches in tree order.
// Nodes count from 1. The pointers belong to the tree and must not be used once their nodes are
// removed.
QList<TreeNode*> frmTT::PointNodes(const TreeView* tree, int nPoint)
{
    QList<TreeNode*> nodes;
    for (int i = 1; i <= tree->NodeCount(); ++i) {
        TreeNode* node = tree->Node(i);
        if (TTPoints::TagToNumber(node->Tag()) == nPoint)
            nodes.append(node);
    }
    return nodes;
}

// The pop-up item deletes as the database frame's delete button does.
void frmTT::mnuPointDbDel_Click()
{
    cmdDB_Click(kTtDBDelete);
}

// One path serves the three commands: check the input, settle the group and number, ask before a
// deletion, write to the database, and bring the window into line if the write succeeded. The
// early returns leave both the database and the window as they were.
void frmTT::cmdDB_Click(int Index)
{
    QString p = Text::Trim(FieldText(txtPoint));
    const QString d = Text::Trim(FieldText(txtDescrDB));
    // Line breaks are removed for this test alone, so a text of nothing but blanks and breaks
    // counts as empty while a real text keeps its breaks. The test comes before the command is
    // looked at and applies to all three.
    if (Text::Trim(QString(p).remove(kCrLf)).isEmpty()) {
        Commun::MsgWarn(QStringLiteral("Пункт ТТ не должен быть пустым"));
        return;
    }
    ListItem* row = lvPointsDB->SelectedItem();
    QString g;
    int i = -1;
    int n = 0;
    if (!row) {
        // Without a selected row there is nothing to change or delete. Adding still works if a
        // group without subgroups is selected in the tree, because its key names the group: "_12"
        // gives "12".
        const TreeNode* group = tvGroupsDB->SelectedNode();
        if (Index != kTtDBAdd || !group || group->Children() > 0)
            return;
        g = group->Key().remove(u'_');
    } else {
        g = row->SubItem(kTtEditGroupColumn);
        // Two numbers must not be mixed up: i, from the row's tag, is the position in arrPointsDB,
        // while n is the point's number in the database, read from that position.
        i = row->Tag().toInt();
        n = TTPoints::TagToNumber(arrPointsDB.Value(HalvinTT::PointId, i));
        if (Index == kTtDBAdd) {
            // A point with the same text as the selected row is not added again. Both sides are in
            // the one-line form, otherwise a text with line breaks would never match.
            if (row->Text() == TTListForm(p))
                return;
            n = 0;
        } else if (Index == kTtDBDelete) {
            if (!DBDeleteConfirmed(n))
                return;
            // An empty text together with an existing number is what asks the database for a
            // deletion, which is why the empty input was turned away earlier.
            p.clear();
        }
    }

    // Keeps the number as it was sent, because the call is handed n itself and after an add n goes
    // on to DBPointAdded as the new point's number. The failure message has to go by the number
    // asked for.
    const int nAsked = n;
    const int r = oHalvin->TTPointInToDB(p, n, g, d);
    if (r != 1) {
        // A number up to kLastReservedId is reported as a failed addition and a higher one as a
        // failed update. On failure the list, trees and array stay untouched.
        const QString sPrompt = Index == kTtDBDelete ? QStringLiteral("Запись не удалена")
                                : nAsked <= HalvinTT::kLastReservedId ? QStringLiteral("Запись не добавлена")
                                                                      : QStringLiteral("Запись не обновлена");
        Commun::MsgPlain(sPrompt);
    } else if (Index == kTtDBDelete) {
        DBPointRemoved(row, i, n);
    } else if (Index == kTtDBAdd) {
        DBPointAdded(p, n, g, d);
    } else {
        DBPointChanged(row, i, n, p, d);
    }
    lvPointsDB->setFocus();
}

// Asks up to three questions, and the first No ends it: the deletion itself, then the slots that
// hold the point, then the typical points. The last two appear only when the point is found in
// those trees, so an unused point costs one question.
bool frmTT::DBDeleteConfirmed(int nPoint)
{
    if (!TTDeleteConfirmed(QStringLiteral("Вы действительно хотите удалить этот пункт ТТ из базы данных?")))
        return false;
    QStringList slotNames;
    // The parent's text names the slot; a node at the top level has no parent and adds no name.
    for (const TreeNode* node : PointNodes(tvStorage, nPoint))
        if (node->Parent())
            slotNames << node->Parent()->Text();
    if (!slotNames.isEmpty() && !TTDeleteConfirmed(TTPoints::SlotsDeleteQuestion(slotNames)))
        return false;
    return PointNodes(tvFavorDB, nPoint).isEmpty()
           || TTDeleteConfirmed(QStringLiteral("Данный пункт содержится в Типовых") + kCrLf + kCrLf + kCrLf
                                + QStringLiteral("Из Типовых пункт будет удален. Все-равно удалить?"));
}

// Brings every copy of the point in the window up to date: row, tree nodes and array. The group is
// not among the arguments, as a change of text leaves it alone.
void frmTT::DBPointChanged(ListItem* row, int i, int n, const QString& p, const QString& d)
{
    const QString sList = TTListForm(p);
    row->SetText(sList);
    row->SetSubItem(kTtEditDescrColumn, QStringLiteral("     ") + TTListForm(d));
    for (TreeNode* node : PointNodes(tvStorage, n))
        node->SetText(sList);
    if (const QList<TreeNode*> typical = PointNodes(tvFavorDB, n); !typical.isEmpty())
        typical.first()->SetText(sList);
    // The array receives the texts with their line breaks, since later comparisons and
    // replacements work on the stored form.
    arrPointsDB(HalvinTT::PointText, i) = p;
    arrPointsDB(HalvinTT::PointDescr, i) = d;
    DBEditMarksCleared();
}

void frmTT::DBPointAdded(const QString& p, int n, const QString& g, const QString& d)
{
    // The old selection is dropped first, so that the new row does not merely join it in a list
    // that can hold several selected rows.
    if (ListItem* selected = lvPointsDB->SelectedItem())
        selected->SetSelected(false);
    // Taken before the row is appended, the count is the index the new row will get: with 200 rows
    // the indexes run to 199 and the new one is 200. Appending first would make the tag point past
    // the end.
    const int m = int(arrPointsDB.RowCount());
    ListItem* row = lvPointsDB->AddItem(TTListForm(p), TTPoints::IconByGroup(g));
    row->SetSubItem(kTtEditGroupColumn, g);
    row->SetSubItem(kTtEditDescrColumn, QStringLiteral("     ") + TTListForm(d));
    row->SetTag(QString::number(m));
    // The values must follow the field order of the array: number, text, group, description.
    arrPointsDB.AppendRow({QString::number(n), p, g, d});
    lvPointsDB->SetSelectedItem(row);
    // Lets the list deal with its pending events before it is asked to scroll to the new row.
    QApplication::processEvents();
    lvPointsDB->EnsureVisible(row);
    lvPointsDB_ItemClick(row);
    DBEditMarksCleared();
}

void frmTT::DBPointRemoved(ListItem* row, int i, int n)
{
    // The text and index are read now because the row cannot be used after its removal, and the
    // text is needed again at the end.
    const QString sText = row->Text();
    int j = row->Index();
    lvPointsDB->RemoveItem(j);
    if (const int nRows = lvPointsDB->ItemCount(); nRows > 0) {
        // The selection stays at the same position or moves to the new last row: removing row 2 of
        // 5 selects the new row 2, removing row 5 of 5 selects row 4.
        j = std::min(j, nRows);
        lvPointsDB->SetSelectedItem(lvPointsDB->Item(j));
        lvPointsDB_ItemClick(lvPointsDB->SelectedItem());
    }
    // The array row is emptied, not removed. The tags of the other rows are indexes into this
    // array, and closing the gap would shift those behind it onto the wrong points.
    for (const int nField : {1, 2, 3})
        arrPointsDB(nField, i).clear();
    // The nodes are collected before the first removal, because the search walks the tree by index
    // and the indexes change as nodes go.
    const QList<TreeNode*> slotted = PointNodes(tvStorage, n);
    for (auto it = slotted.rbegin(); it != slotted.rend(); ++it)
        tvStorage->RemoveNode((*it)->Key());
    if (const QList<TreeNode*> typical = PointNodes(tvFavorDB, n); !typical.isEmpty())
        tvFavorDB->RemoveNode(typical.last()->Key());
    // The current points of that text are no database points any more.
    const QString sPattern = TTPoints::MaskPoint(sText);
    // The first row with an empty display text ends the search. A match keeps its place in the
    // current text and loses just its group icon. The comparison is made in upper case against the
    // pattern made from the deleted text.
    for (int k = 1; k <= lvPointsTT->ItemCount(); ++k) {
        ListItem* current = lvPointsTT->Item(k);
        const QString sDisplay = current->SubItem(2);
        if (sDisplay.isEmpty())
            break;
        if (Text::Like(sDisplay.toUpper(), sPattern))
            current->SetSmallIcon(QStringLiteral("empty"));
    }
}

// Takes back the colours and bold type that mark unsaved edits, once the editor and the database
// agree again.
void frmTT::DBEditMarksCleared()
{
    const QColor text = Colors::Color(Colors::vbWindowText);
    SetForeColor(txtPoint, text);
    SetForeColor(txtDescrDB, text);
    SetForeColor(fraDB, text);
    SetBold(fraDB, false);
}

void frmTT::txtDescrDB_Change()
{
    SetForeColor(txtDescrDB, Colors::Color(Colors::vbWindowText));
    const ListItem* row = lvPointsDB->SelectedItem();
    if (!row)
        return;
    const QString sText = FieldText(txtDescrDB);
    // The tool tip shows the description on one line, with markers in place of the breaks.
    txtDescrDB->setToolTip(QString(sText).replace(kCrLf, TTPoints::LineMarker()));
    // Compares with the stored description, line breaks included, so filling the box from the
    // selected row leaves it in the normal colour. A difference turns the text blue and the
    // frame's caption green and bold, as a sign that something can be saved.
    if (sText == arrPointsDB.Value(HalvinTT::PointDescr, row->Tag().toInt()))
        return;
    SetForeColor(txtDescrDB, QColor(0, 0, 255));
    SetForeColor(fraDB, QColor(0, 192, 0));
    SetBold(fraDB, true);
}

void frmTT::txtDescrDB_GotFocus()
{
    FocusSideSet(false);
}
