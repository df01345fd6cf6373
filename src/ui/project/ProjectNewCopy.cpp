// The project window's copy under new designations: the frame with the
// target folder, the new names and folders in the file list, and the
// creation of the new folder tree.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include "app/Commun.h"
#include "app/FileHelpers.h"
#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/MsgBox.h"
#include "app/PacedProgress.h"
#include "app/SettingsStore.h"
#include "app/Status.h"
#include "app/VbText.h"
#include "app/widgets/WinAPIWindows.h"
#include "database/clsHalvin.h"
#include "ui/project/frmProjSW.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TwipsControls.h"
#include "ui/widgets/VbColor.h"

void frmProjSW::CreateNewProjFrame()
{
    using Twips::Placed;
    fraNewProj = Placed(new QGroupBox(QStringLiteral("Новый проект"), m_form), "fraNewProj", 9360, 1140, 7455, 3675);
    // The controls are children of the frame, so disabling the frame in cmdCopy_Click locks them
    // all at once.
    QWidget* f = fraNewProj;
    lblNewTopAssePath =
        Twips::Label(f, "lblNewTopAssePath", QStringLiteral("Папка для копирования проекта"), 120, 300, 7215, 300);
    lblNewTopAssePath->setAlignment(Qt::AlignCenter);
    txtNewTopAssePath = Placed(new QLineEdit(f), "txtNewTopAssePath", 120, 660, 6555, 360);
    cmdNewTopAssePath = Twips::Button(f, "cmdNewTopAssePath", QStringLiteral("..."), 6780, 645, 555, 390);
    lblProj = Twips::Label(f, "lblProj", QStringLiteral("Индекс (шифр, код) нового проекта"), 120, 1260, 4335, 300);
    txtProj = Placed(new QLineEdit(QStringLiteral("ПРОЕКТ"), f), "txtProj", 4560, 1200, 2775, 360);
    cmdCopy = Twips::Button(f, "cmdCopy", QStringLiteral("Копировать проект"), 120, 1860, 7215, 615);
    cmdRegOboz =
        Twips::Button(f, "cmdRegOboz", QStringLiteral("Зарегистрировать новые обозначения"), 120, 2640, 7215, 615);
}

// The colour follows each change, but while the window loads no names are worked out and nothing
// is saved.
void frmProjSW::txtNewTopAssePath_Change()
{
    const QString sTarget = txtNewTopAssePath->text();
    ShowTargetFound(sTarget);
    if (mbLoading)
        return;
    NewNamesForCopy(sTarget);
    Settings::SaveSetting(QStringLiteral("NewTopAssePath"), sTarget);
}

void frmProjSW::ShowTargetFound(const QString& sTarget)
{
    SetForeColor(txtNewTopAssePath, Commun::FolderExists(sTarget) ? Colors::Color(Colors::vbWindowText)
                                                                  : Colors::Color(Colors::RGB(255, 0, 0)));
}

void frmProjSW::cmdNewTopAssePath_Click()
{
    txtNewTopAssePath->setText(WinAPI::BrowseForFolder(this, QStringLiteral("Выберите папку")));
}

// Takes the list's rows in order. List items count from 1 and the result from 0, so item i becomes
// entry i - 1; ShowNewNames relies on this to match names to rows.
QList<ProjCopy::CopyItem> frmProjSW::CopyItems() const
{
    const int nPath = lvItems->ColumnIndex(QStringLiteral("path"));
    QList<ProjCopy::CopyItem> items;
    items.reserve(lvItems->ItemCount());
    for (int i = 1; i <= lvItems->ItemCount(); ++i) {
        const ListItem* item = lvItems->Item(i);
        items.append({item->Text(), item->SubItem(nPath), item->SmallIcon()});
    }
    return items;
}

// Starts the designations afresh for a target folder: table, full codes and reservation flags are
// all replaced, then the list is filled. Earlier reservations are forgotten, so cmdCopy_Click
// calls it only when the target has changed.
void frmProjSW::NewNamesForCopy(const QString& sTarget)
{
    const int nFile = lvItems->ColumnIndex(QStringLiteral("newfile"));
    const int nPath = lvItems->ColumnIndex(QStringLiteral("newpath"));
    // Puts the captions back to their tags before the early return, so an emptied list keeps no
    // old counts.
    for (const int column : {nFile, nPath})
        lvItems->SetColumnCaption(column, lvItems->ColumnTag(column));
    if (lvItems->ItemCount() == 0)
        return;
    marrOboz = Table2D(ProjCopy::ObozFieldCount, 0);
    m_fullCodes.clear();
    // Remembers the text and whether the folder existed. cmdCopy_Click compares both to tell
    // whether the shown names still hold.
    m_namesFor = {sTarget, Commun::FolderExists(sTarget)};
    if (m_namesFor.bFound) {
        marrOboz = ProjCopy::Bases(CopyItems(), msProjDir);
        // Loads and keystrokes must not use the register up: it is only read.
        if (oHalvin && marrOboz.RowCount() > 0)
            m_fullCodes = oHalvin->GetNewOboz(marrOboz);
    }
    // One flag for each row of marrOboz, so it must be sized again whenever that table is rebuilt.
    m_obozReserved = QList<bool>(marrOboz.RowCount(), false);
    ShowNewNames(sTarget);
}

// Writes the planned names into the two columns and counts those not empty. With three new files
// the caption becomes the column's tag followed by " (3)"; without designations the captions stay
// as they are.
void frmProjSW::ShowNewNames(const QString& sTarget)
{
    const int nFile = lvItems->ColumnIndex(QStringLiteral("newfile"));
    const int nPath = lvItems->ColumnIndex(QStringLiteral("newpath"));
    const QList<ProjCopy::CopyNames> names =
        ProjCopy::CopyPlan(CopyItems(), msProjDir, marrOboz).NewNames(sTarget, marrOboz);
    int nFiles = 0;
    int nPaths = 0;
    for (int i = 1; i <= lvItems->ItemCount(); ++i) {
        const ProjCopy::CopyNames& n = names.at(i - 1);
        lvItems->Item(i)->SetSubItem(nFile, n.newFile);
        lvItems->Item(i)->SetSubItem(nPath, n.newPath);
        nFiles += n.newFile.isEmpty() ? 0 : 1;
        nPaths += n.newPath.isEmpty() ? 0 : 1;
    }
    if (marrOboz.RowCount() == 0)
        return;
    lvItems->SetColumnCaption(nFile, lvItems->ColumnTag(nFile) + QStringLiteral(" (%1)").arg(nFiles));
    lvItems->SetColumnCaption(nPath, lvItems->ColumnTag(nPath) + QStringLiteral(" (%1)").arg(nPaths));
}

// Checks the target, reserves designations and makes their folders, remakes folders for rows
// reserved earlier, rereads the remaining rows, and then shows the names and a report.
void frmProjSW::cmdCopy_Click()
{
    if (lvItems->ItemCount() == 0 || m_bCopying)
        return;
    // The copy works from what the field says now: the folder may have been
    // made, or removed, since its names were shown.
    const QString sTarget = txtNewTopAssePath->text();
    ShowTargetFound(sTarget);
    if (m_namesFor.sTarget != sTarget || m_namesFor.bFound != Commun::FolderExists(sTarget))
        NewNamesForCopy(sTarget);
    // A refused target ends the copy here, before the register is asked for anything.
    if (const QString sRefusal = ProjCopy::TargetRefusal(sTarget); !sRefusal.isEmpty()) {
        MsgBox(sRefusal, vbExclamation, Commun::ProgramTitleVersion());
        return;
    }
    ProjCopy::CopyReport report;
    {
        // The window is drawn while folders are made; what could change the
        // list or the designations under the copy waits for its end.
        const FlagGuard copying(m_bCopying);
        fraNewProj->setEnabled(false);
        // Enables the frame again on every way out of the block, so it is usable when the report
        // appears.
        const auto enabled = qScopeGuard([this] { fraNewProj->setEnabled(true); });
        Commun::BusyCursor busy;
        PacedProgress paced(sbStatus);
        StatusFileShow(QStringLiteral("Создание папок..."), QString());
        // Taken before ReserveAndMakeFolders sets new flags. The loop below then handles only rows
        // reserved by an earlier copy and does not repeat the folders just made.
        const QList<bool> reservedBefore = m_obozReserved;
        const ProjCopy::CopyPlan plan(CopyItems(), msProjDir, marrOboz);
        // A register that could not be read or written is all the copy
        // tells: it makes nothing and asks the register no more.
        report.bRegisterFailed = !ReserveAndMakeFolders(plan, sTarget, report);
        for (qsizetype i = 0; !report.bRegisterFailed && i < marrOboz.RowCount(); ++i)
            if (reservedBefore.value(i))
                for (const QString& sFolder : plan.NewFoldersOf(sTarget, i, marrOboz(ProjCopy::ObozNew, i))) {
                    ProjCopy::MakeFolder(sFolder, sTarget, report);
                    Commun::DoEventsCancel();
                }
        // Where this copy made nothing, the register not read is all it tells.
        if (!report.bRegisterFailed && !RereadUnreserved(report)) {
            if (report.made.isEmpty() && report.reserved.isEmpty())
                report.bRegisterFailed = true;
            else
                report.bRereadFailed = true;
        }
        // Both steps above may have changed designations in marrOboz, so the list is filled again.
        ShowNewNames(sTarget);
        StatusFileShow(QString(), QString());
    }
    // Success also needs at least one folder made or already there; a report with nothing in it
    // gets the warning icon.
    const bool bAllMade = report.notMade.isEmpty() && report.fullCodes.isEmpty() && !report.bRegisterFailed
                          && !report.bRereadFailed && !(report.made.isEmpty() && report.existed.isEmpty());
    MsgBox(ProjCopy::ReportText(report), bAllMade ? vbInformation : vbExclamation, Commun::ProgramTitleVersion());
}

// Returns false only when the register's reservation fails. Having no register, or no row left to
// reserve, counts as success.
bool frmProjSW::ReserveAndMakeFolders(const ProjCopy::CopyPlan& plan, const QString& sTarget,
                                      ProjCopy::CopyReport& report)
{
    if (!oHalvin)
        return true;
    // Links request rows to marrOboz rows: with pending {0, 3}, request row 1 belongs to table row
    // 3. naims and made are indexed by request row as well.
    QList<qsizetype> pending;
    Table2D request(ProjCopy::ObozFieldCount, 0);
    QStringList naims;
    for (qsizetype i = 0; i < marrOboz.RowCount(); ++i) {
        // Leaves out rows already reserved, rows without a new designation and rows for which the
        // plan has no folder to make.
        if (m_obozReserved.value(i) || marrOboz(ProjCopy::ObozNew, i).isEmpty()
            || plan.NewFoldersOf(sTarget, i, marrOboz(ProjCopy::ObozNew, i)).isEmpty())
            continue;
        pending.append(i);
        request.AppendRow({marrOboz(ProjCopy::ObozBase, i), marrOboz(ProjCopy::ObozNew, i)});
        // The copy is the same product: it takes the registered name.
        QString sNaim, sProj;
        oHalvin->ObozIsRegistered(marrOboz(ProjCopy::ObozBase, i), QString(), sNaim, sProj);
        naims.append(sNaim);
    }
    if (pending.isEmpty())
        return true;
    QList<bool> made(pending.size(), false);
    QStringList fullCodes;
    const auto foldersOf = [&](qsizetype nRow, const QString& sNewOboz) {
        return plan.NewFoldersOf(sTarget, pending[nRow], sNewOboz);
    };
    const bool ok = oHalvin->ReserveNewOboz(
        request, txtProj->text().trimmed(),
        [&](qsizetype nRow, const QString& sNewOboz) {
            // When the lookup above gave no name, one is taken from the folder names and kept, so
            // the report later shows the same name.
            if (naims[nRow].isEmpty())
                naims[nRow] = ProjCopy::NameInFolders(foldersOf(nRow, sNewOboz), sNewOboz);
            return naims[nRow];
        },
        [&](qsizetype nRow, const QString& sNewOboz) {
            // Asked once the register holds the designations, outside its
            // transaction: the window may be drawn meanwhile.
            for (const QString& sFolder : foldersOf(nRow, sNewOboz)) {
                // MakeFolder stands first so that it runs for every folder. With the operands
                // swapped, the first success would skip the rest; the second operand keeps that
                // success if a later folder fails.
                made[nRow] = ProjCopy::MakeFolder(sFolder, sTarget, report) || made[nRow];
                Commun::DoEventsCancel();
            }
            return made[nRow];
        },
        fullCodes);
    // After a failure marrOboz and the flags stay untouched. Otherwise each row takes the
    // designation from the request, which may differ from the one proposed, but only rows with a
    // folder made are flagged and reported as reserved.
    for (qsizetype r = 0; ok && r < pending.size(); ++r) {
        marrOboz(ProjCopy::ObozNew, pending[r]) = request(ProjCopy::ObozNew, r);
        if (!made[r])
            continue;
        m_obozReserved[pending[r]] = true;
        report.reserved.append(Text::Trim(request(ProjCopy::ObozNew, r) + u' ' + naims[r]));
    }
    for (const QString& sCode : std::as_const(fullCodes))
        if (!m_fullCodes.contains(sCode))
            m_fullCodes.append(sCode);
    return ok;
}

// Asks the register again for rows this copy did not reserve, so the list shows current proposals.
// Returns false only if that reading fails.
bool frmProjSW::RereadUnreserved(ProjCopy::CopyReport& report)
{
    // Maps rows of the smaller table back to marrOboz, as pending does above.
    QList<qsizetype> rows;
    Table2D rest(ProjCopy::ObozFieldCount, 0);
    for (qsizetype i = 0; i < marrOboz.RowCount(); ++i)
        if (!m_obozReserved.value(i)) {
            rows.append(i);
            rest.AppendRow({marrOboz(ProjCopy::ObozBase, i), marrOboz(ProjCopy::ObozNew, i)});
        }
    bool bRead = true;
    if (oHalvin && !rows.isEmpty())
        for (const QString& sCode : oHalvin->GetNewOboz(rest, &bRead))
            if (!m_fullCodes.contains(sCode))
                m_fullCodes.append(sCode);
    // Without a register the table still holds the values copied in, so writing them back changes
    // nothing. Designations that are not empty are reported as unreserved.
    for (qsizetype r = 0; r < rows.size(); ++r) {
        marrOboz(ProjCopy::ObozNew, rows[r]) = rest(ProjCopy::ObozNew, r);
        if (!rest(ProjCopy::ObozNew, r).isEmpty())
            report.unreserved.append(rest(ProjCopy::ObozNew, r));
    }
    // Passes on the whole collected list, including codes added during the reservation, so this
    // must follow both merges.
    report.fullCodes = m_fullCodes;
    return bRead;
}
