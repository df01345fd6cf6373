// The scale window's lists: the fill from the CAD layer's scale table, the
// sheet and view chosen, and the ratio applied.
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/Globals.h"
#include "app/Numbers.h"
#include "app/Status.h"
#include "app/scale/ScaleChoice.h"
#include "app/scale/ScaleTexts.h"
#include "app/widgets/WindowGuards.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "ui/scale/frmScaleSW.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"

namespace {

// Builds the sheet and view lists from one scale table and writes a chosen ratio back to the
// drawing. GetScales reads the table into arrScales; ListsFromScales makes the sheet rows and runs
// the click of the last one, which in turn fills the views. The row clicks set bViewMode, and
// cmdAplay_Click goes by that flag when it decides whether views or sheets take the ratio. An
// apply that gets as far as the CAD calls ends in a fresh GetScales, so ListItem pointers must not
// be kept across it.
const QString kAllSheets = QStringLiteral("Все листы");
// cmdAplay_Click joins view names with this character and ListsFromScales splits them by it, so
// both must use the same one.
const QChar kViewNamesSeparator(0x2022);

// The sub-items of a row by column key.
QString SubItem(const ListView* list, const ListItem* item, const char* key)
{
    // Columns are found by the keys given in CreateLists, so their order may change there, but a
    // renamed key must be renamed here too.
    return item->SubItem(list->SubItemIndex(QLatin1String(key)));
}

void SetSubItem(const ListView* list, ListItem* item, const char* key, const QString& sText)
{
    item->SetSubItem(list->SubItemIndex(QLatin1String(key)), sText);
}

} // namespace

void frmScaleSW::GetScales(const QString& sViews)
{
    bool bSheet = true;
    try {
        // Disabled before processEvents, so that clicks waiting in the queue cannot start another
        // command while the table is read.
        setEnabled(false);
        const Commun::BusyCursor busy;
        QCoreApplication::processEvents();
        QString ffnDrawDoc, fnDrawDoc, sActShName;
        // Without oTovrin the sheet name stays empty, so ListsFromScales clears both lists and the
        // message about the sheet follows.
        if (oTovrin)
            oTovrin->SC_GetDocScales(arrScales, ffnDrawDoc, fnDrawDoc, sActShName, sbStatus->Panel(1));
        // Held only while the lists fill: a window whose drawing is held
        // back shows black behind a message.
        const WindowUpdateLock lock(this);
        bSheet = ListsFromScales(fnDrawDoc, sActShName, sViews);
    } catch (const std::exception& e) {
        // Both ways out enable the window again before a message is shown.
        setEnabled(true);
        Commun::MsgWarn(QStringLiteral("GetScales: ") + Commun::ErrorReason(e), vbOKOnly);
        return;
    }
    setEnabled(true);
    // The busy pointer and the drawing lock ended with the try block, so the window can repaint
    // behind this message.
    if (!bSheet)
        Commun::MsgWarn(QStringLiteral("Лист чертежа недоступен"), vbOKOnly);
}

bool frmScaleSW::ListsFromScales(const QString& fnDrawDoc, const QString& sActShName, const QString& sViews)
{
    // Cleared before the active sheet is tested, so rows of an earlier drawing do not outlive it.
    lvSheets->ClearItems();
    lvViews->ClearItems();
    if (sActShName.isEmpty())
        return false;
    txtDrawName->setText(fnDrawDoc.isEmpty() ? QStringLiteral("Чертеж не сохранен") : fnDrawDoc);
    // There is an active sheet but nothing to list. True keeps GetScales from reporting the sheet
    // as unavailable.
    if (arrScales.Value(clsTovrin::ScaleSheet, 0).isEmpty())
        return true;

    QStringList sheetScales;
    for (qsizetype r = 0; r < arrScales.RowCount(); ++r) {
        // A table row without a view name describes a sheet. FillViewScale makes the opposite test
        // and takes the rest.
        if (!arrScales(clsTovrin::ScaleView, r).isEmpty())
            continue;
        ListItem* sheet = lvSheets->AddItem(arrScales(clsTovrin::ScaleSheet, r), QStringLiteral("Sheet"));
        SetSubItem(lvSheets, sheet, "SheetScale", arrScales(clsTovrin::ScaleText, r));
        // Num and Den go to columns of zero width, from which the click handlers read the terms
        // without taking the scale text apart.
        SetSubItem(lvSheets, sheet, "Num", arrScales(clsTovrin::ScaleNum, r));
        SetSubItem(lvSheets, sheet, "Den", arrScales(clsTovrin::ScaleDen, r));
        sheetScales.append(arrScales(clsTovrin::ScaleText, r));
    }
    // This row must stay last: cmdAplay_Click knows it by an index equal to ItemCount, and
    // lvSheets_ItemClick counts the sheets as ItemCount - 1.
    ListItem* all = lvSheets->AddItem(kAllSheets);
    SetSubItem(lvSheets, all, "SheetScale", ScaleChoice::CommonText(sheetScales));
    // 1 : 1 is only the starting ratio of this row; lvSheets_ItemClick replaces it when the sheets
    // share their terms.
    SetSubItem(lvSheets, all, "Num", QStringLiteral("1"));
    SetSubItem(lvSheets, all, "Den", QStringLiteral("1"));
    lvSheets->SetSelectedItem(all);
    // The handler fills lvViews with the views of every sheet, and the search by name below needs
    // those rows.
    lvSheets_ItemClick(all);

    if (sViews.isEmpty())
        return true;
    // List rows count from 1, so 0 means that no name was found, and the window then stays in
    // sheet mode.
    int nLast = 0;
    for (const QString& sName : sViews.split(kViewNamesSeparator)) {
        for (int i = 1; i <= lvViews->ItemCount(); ++i) {
            if (lvViews->Item(i)->Text() == sName) {
                lvViews->Item(i)->SetSelected(true);
                nLast = i;
            }
        }
    }
    // The handler works from the selection and ignores its argument, so one call after the loop is
    // enough.
    if (nLast > 0)
        lvViews_ItemClick(lvViews->Item(nLast));
    return true;
}

// Works from arrScales alone, so a change of sheet shows the scales as they were at the last
// GetScales.
void frmScaleSW::FillViewScale(const QString& sShName)
{
    try {
        lvViews->ClearItems();
        const bool bAll = sShName == kAllSheets;
        for (qsizetype r = 0; r < arrScales.RowCount(); ++r) {
            if (arrScales(clsTovrin::ScaleView, r).isEmpty()
                || (!bAll && arrScales(clsTovrin::ScaleSheet, r) != sShName))
                continue;
            ListItem* view = lvViews->AddItem(arrScales(clsTovrin::ScaleView, r), arrScales(clsTovrin::ScaleKind, r));
            SetSubItem(lvViews, view, "ViewLabel", arrScales(clsTovrin::ScaleLabel, r));
            SetSubItem(lvViews, view, "ViewScale", arrScales(clsTovrin::ScaleText, r));
            SetSubItem(lvViews, view, "Num", arrScales(clsTovrin::ScaleNum, r));
            SetSubItem(lvViews, view, "Den", arrScales(clsTovrin::ScaleDen, r));
            SetSubItem(lvViews, view, "SheetName", arrScales(clsTovrin::ScaleSheet, r));
            view->SetToolTipText(arrScales(clsTovrin::ScaleKindName, r));
        }
    } catch (const std::exception& e) {
        // The exception ends here, so lvSheets_ItemClick goes on with the rows added so far.
        Commun::MsgWarn(QStringLiteral("FillViewScale: ") + Commun::ErrorReason(e), vbOKOnly);
    }
}

void frmScaleSW::lvSheets_ItemClick(ListItem* item)
{
    if (!item)
        return;
    // Set before ModeColors and ShowRatio, which take their colours and brackets from it.
    bViewMode = false;
    const QString s = item->Text();
    double dNum = Numbers::LeadingNumber(SubItem(lvSheets, item, "Num"));
    double dDen = Numbers::LeadingNumber(SubItem(lvSheets, item, "Den"));
    FillViewScale(s);
    // Choosing one sheet also makes it active in the drawing; the row for all sheets leaves the
    // active one alone.
    if (s != kAllSheets) {
        SetName(s);
        if (oTovrin)
            oTovrin->ActivateSheet(s);
    } else {
        const int nSheets = lvSheets->ItemCount() - 1;
        QStringList names, nums, dens;
        for (int i = 1; i <= nSheets; ++i) {
            const ListItem* sheet = lvSheets->Item(i);
            names.append(sheet->Text());
            nums.append(SubItem(lvSheets, sheet, "Num"));
            dens.append(SubItem(lvSheets, sheet, "Den"));
        }
        SetName(names.join(QStringLiteral("\r\n")));
        // Three sheets at 1 : 2 give the terms 1, 1, 1 and 2, 2, 2, so 1 : 2 is shown. If either
        // term differs between sheets, the row's own 1 : 1 stays.
        if (nSheets > 0 && !ScaleChoice::CommonText(nums).isEmpty() && !ScaleChoice::CommonText(dens).isEmpty()) {
            dNum = Numbers::LeadingNumber(nums.first());
            dDen = Numbers::LeadingNumber(dens.first());
        }
    }
    ModeColors();
    // Several views can be chosen only while the list holds the views of a single sheet.
    lvViews->SetMultiSelect(s != kAllSheets);
    ShowRatio(dNum, dDen);
}

void frmScaleSW::lvViews_ItemClick(ListItem*)
{
    bViewMode = true;
    lvViews->Refresh();
    // Cleared first, so the label is empty if no view turns out to be selected.
    SetName(QString());
    ModeColors();
    const Table2D views = SelectedViews();
    // SelectedViews returns one empty row when nothing is selected, so row 0 can be read and its
    // empty name is the test.
    if (views(clsTovrin::SelViewName, 0).isEmpty())
        return;
    QStringList names;
    for (qsizetype r = 0; r < views.RowCount(); ++r)
        names.append(views(clsTovrin::SelViewName, r));
    SetName(names.join(QStringLiteral("\r\n")));
    // The names and terms were copied into views before events are processed, so a refill of the
    // list meanwhile does not change them. A false result leaves the ratio as it was.
    const bool bSelected = RunWindowCommand(oTovrin, [&] {
        const Commun::BusyCursor busy;
        QCoreApplication::processEvents();
        if (oTovrin)
            oTovrin->SC_SelectView(views);
    });
    if (!bSelected)
        return;
    // The first selected view in list order gives the ratio: with views at 1 : 2 and 1 : 5
    // selected, 1 : 2 is shown.
    ShowRatio(Numbers::LeadingNumber(views(clsTovrin::SelViewNum, 0)),
              Numbers::LeadingNumber(views(clsTovrin::SelViewDen, 0)));
}

Table2D frmScaleSW::SelectedViews() const
{
    Table2D views(clsTovrin::SelViewFieldCount, 0);
    for (int i = 1; i <= lvViews->ItemCount(); ++i) {
        const ListItem* view = lvViews->Item(i);
        // The order of the fields must match the SelView indexes of clsTovrin, by which the
        // callers read them.
        if (view->Selected())
            views.AppendRow({view->Text(), SubItem(lvViews, view, "Num"), SubItem(lvViews, view, "Den"),
                             SubItem(lvViews, view, "SheetName")});
    }
    if (views.RowCount() == 0)
        views.AppendRow();
    return views;
}

void frmScaleSW::cmdUpdate_Click()
{
    // With no names to choose again, the window returns to sheet mode on the row for all sheets.
    GetScales(QString());
}

void frmScaleSW::cmdAplay_Click()
{
    double dNum = 0, dDen = 0;
    if (!ReadRatio(dNum, dDen))
        return;
    CommonMCAD::ScaleNormalize(dNum, dDen);
    // The drawing the lists show when it starts takes the scale and is
    // shown again, whatever is made active meanwhile.
    RunWindowCommand(oTovrin, [&] {
        QString sViews, sFailure;
        bool bFailed = false;
        {
            const Commun::BusyCursor busy;
            QCoreApplication::processEvents();
            // A refusal leaves the whole command, so the lists are not read again either.
            if (oTovrin && !oTovrin->CommandDocOpen(QStringLiteral("Масштаб не изменен.")))
                return;
            QStringList names;
            if (bViewMode) {
                const Table2D views = SelectedViews();
                if (views(clsTovrin::SelViewName, 0).isEmpty())
                    return;
                for (qsizetype r = 0; r < views.RowCount(); ++r)
                    names.append(views(clsTovrin::SelViewName, r));
                // The refill replaces the rows, so the names are kept to find the views again. In
                // sheet mode sViews stays empty.
                sViews = names.join(kViewNamesSeparator);
            } else {
                const ListItem* chosen = lvSheets->SelectedItem();
                // No sheet row to choose from after a drawing was not found.
                if (!chosen)
                    return;
                // With three sheets the list has four rows; choosing row 4 gathers the names of
                // rows 1 to 3.
                if (chosen->Index() == lvSheets->ItemCount()) {
                    for (int i = 1; i < lvSheets->ItemCount(); ++i)
                        names.append(lvSheets->Item(i)->Text());
                } else {
                    names.append(chosen->Text());
                }
            }
            try {
                if (oTovrin && bViewMode) {
                    // Views are set one by one, so a failure at the third leaves the first two
                    // changed.
                    for (const QString& sName : names)
                        oTovrin->SC_SetViewScale(sName, dNum, dDen);
                } else if (oTovrin) {
                    oTovrin->SC_SetSheetsScale(names, dNum, dDen);
                }
            } catch (const std::exception& e) {
                // Only noted here, because the busy pointer lasts until the enclosing block
                // closes.
                bFailed = true;
                sFailure = Commun::ErrorReason(e);
            }
        }
        // Reported with the pointer back; the lists then show what did change.
        if (bFailed)
            Commun::MsgWarn(QStringLiteral("cmdAplay_Click: ") + sFailure, vbOKOnly);
        GetScales(sViews);
        // GetScales marks the ratio only by way of the row clicks. When it returns early no click
        // runs, and this call brings the mark into line with the lists.
        MarkPendingRatio();
    });
}

void frmScaleSW::SetName(const QString& sText)
{
    // replace() edits in place, so it works on a copy.
    QString sShown = sText;
    lblName->setText(sShown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // QLabel has no signal for a changed text, so the handler is called by hand.
    lblName_Change();
}

void frmScaleSW::lblName_Change()
{
    // The tip puts the names on one line: "A" and "B" on two lines become "A • B".
    QString sTip = lblName->text();
    lblName->setToolTip(sTip.replace(u'\n', QStringLiteral(" • ")));
}
