// The project window's copy under new designations: the frame with the
// target folder, the new names and folders in the file list, and the
// creation of the new folder tree.
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/Commun.h"
#include "app/FileHelpers.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/Status.h"
#include "app/widgets/WinAPIWindows.h"
#include "database/clsHalvin.h"
#include "ui/project/frmProjSW.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/TwipsControls.h"
#include "ui/widgets/VbColor.h"

void frmProjSW::CreateNewProjFrame()
{
    using Twips::Placed;
    fraNewProj = Placed(new QGroupBox(QStringLiteral("Новый проект"), m_form), "fraNewProj", 9360, 1140, 7455, 3675);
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

void frmProjSW::txtNewTopAssePath_Change()
{
    const QString sTarget = txtNewTopAssePath->text();
    SetForeColor(txtNewTopAssePath, Commun::FolderExists(sTarget) ? Colors::Color(Colors::vbWindowText)
                                                                  : Colors::Color(Colors::RGB(255, 0, 0)));
    if (mbLoading)
        return;
    NewNamesForCopy(sTarget);
    Settings::SaveSetting(QStringLiteral("NewTopAssePath"), sTarget);
}

void frmProjSW::cmdNewTopAssePath_Click()
{
    txtNewTopAssePath->setText(WinAPI::BrowseForFolder(this, QStringLiteral("Выберите папку")));
}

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

void frmProjSW::NewNamesForCopy(const QString& sTarget)
{
    const int nFile = lvItems->ColumnIndex(QStringLiteral("newfile"));
    const int nPath = lvItems->ColumnIndex(QStringLiteral("newpath"));
    for (const int column : {nFile, nPath})
        lvItems->SetColumnCaption(column, lvItems->ColumnTag(column));
    if (lvItems->ItemCount() == 0)
        return;
    marrOboz = Table2D(2, 0);
    m_bObozReserved = false;
    if (Commun::FolderExists(sTarget)) {
        marrOboz = ProjCopy::Bases(CopyItems(), msProjDir);
        // Loads and keystrokes must not use the register up: it is only read.
        if (oHalvin && marrOboz.RowCount() > 0)
            oHalvin->GetNewOboz(marrOboz, false);
    }
    ShowNewNames(sTarget);
}

void frmProjSW::ShowNewNames(const QString& sTarget)
{
    const int nFile = lvItems->ColumnIndex(QStringLiteral("newfile"));
    const int nPath = lvItems->ColumnIndex(QStringLiteral("newpath"));
    const QList<ProjCopy::CopyNames> names = ProjCopy::NewNames(CopyItems(), msProjDir, sTarget, marrOboz);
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

void frmProjSW::cmdCopy_Click()
{
    if (lvItems->ItemCount() == 0)
        return;
    const QString sTarget = txtNewTopAssePath->text();
    Commun::BusyCursor busy;
    StatusFileShow(QStringLiteral("Создание папок..."), QString());
    if (!m_bObozReserved && oHalvin && marrOboz.RowCount() > 0) {
        // The numbers shown were only read; the ones reserved now are what
        // the folders take, should another computer have taken those.
        Table2D reserved(2, 0);
        for (qsizetype i = 0; i < marrOboz.RowCount(); ++i)
            reserved.AppendRow({marrOboz(0, i)});
        oHalvin->GetNewOboz(reserved);
        marrOboz = reserved;
        m_bObozReserved = true;
        ShowNewNames(sTarget);
    }
    const int nPath = lvItems->ColumnIndex(QStringLiteral("newpath"));
    for (int i = 1; i <= lvItems->ItemCount(); ++i)
        for (const QString& sLevel : ProjCopy::FolderLevels(lvItems->Item(i)->SubItem(nPath), sTarget)) {
            if (Commun::FolderExists(sLevel) || QDir().mkdir(sLevel))
                continue;
            StatusFileShow(QString(), QString());
            Commun::MsgWarn(QStringLiteral("cmdCopy_Click:") + QStringLiteral("Не удалось создать папку ") + sLevel);
            return;
        }
    StatusFileShow(QString(), QString());
}
