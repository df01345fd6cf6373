// The project window's repairs of the references its tree shows: files
// not found pointed at files of the same name, Toolbox parts copied into a
// folder and pointed at there, the search scope and the help on both.
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSet>

#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/ErrorReason.h"
#include "app/FileHelpers.h"
#include "app/Globals.h"
#include "app/PathHelpers.h"
#include "app/SettingsStore.h"
#include "app/Status.h"
#include "app/WinAPI.h"
#include "app/project/ProjectRepairs.h"
#include "app/widgets/WinAPIWindows.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "ui/project/frmProjSW.h"
#include "ui/widgets/TreeView.h"
#include "ui/widgets/VbColor.h"

namespace {

// A correction that keeps finding new files not found ends here.
constexpr int kProjMaxCorrectionPasses = 20;
// Shown on cmdRefCorrect while a pass runs. The plain caption is kept in the button's Tag property
// and put back from there.
const QString kProjCorrecting = QStringLiteral("И С П Р А В Л Е Н И Е");
// A file the repair could not save is left as it was, and named.
const QString kProjNotSaved = QStringLiteral("Не сохранен, ссылки не исправлены: ");
// Shared by the warning in RepairFilesClosed and the help text of the correction.
const QString kProjCloseFirst =
    QStringLiteral("Внимание! Перед исправлением ссылок") + kCrLf + QStringLiteral("выгрузите все файлы из SOLIDWORKS");

// Lists each referencing file once, in the order first met, so that the check for open documents
// gets no repeats. Nodes under A, A and B give A, B.
QStringList ProjReferencingFiles(const QList<ProjTree::RepairNode>& nodes)
{
    QStringList files;
    for (const ProjTree::RepairNode& node : nodes)
        if (!files.contains(node.ffnReferencing))
            files.append(node.ffnReferencing);
    return files;
}

} // namespace

// Copies the tree into plain rows, which the ProjTree rules use to choose the nodes to repair.
// Nodes are numbered from 1. A root node gets an empty parent key. Colour is reduced to two
// values: vbRed gives Red and whatever else gives Black, so a node that RepairReference has set
// back to the window text colour is no longer reported as red.
QList<TreeRow> frmProjSW::TreeNodeRows() const
{
    const QColor red = Colors::Color(Colors::vbRed);
    QList<TreeRow> rows;
    rows.reserve(tvTree->NodeCount());
    for (int i = 1; i <= tvTree->NodeCount(); ++i) {
        const TreeNode* node = tvTree->Node(i);
        const TreeNode* parent = node->Parent();
        TreeRow row{node->Key(), parent ? parent->Key() : QString(), node->Text(), node->Image()};
        row.color = node->ForeColor() == red ? RowColor::Red : RowColor::Black;
        rows.append(row);
    }
    return rows;
}

// Gate for both repairs: true when no file of the list is open. Otherwise the user is told to
// close them, with the name of the first one found, and the caller gives up before changing a
// file. Without oTovrin nothing can be open, so the answer is true.
bool frmProjSW::RepairFilesClosed(const QStringList& files)
{
    const QString ffnOpen = oTovrin ? oTovrin->FirstOpenDocument(files) : QString();
    if (ffnOpen.isEmpty())
        return true;
    Commun::MsgWarn(kProjCloseFirst + kCrLf + kCrLf + Commun::FileNameOfPath(ffnOpen));
    return false;
}

// Points one reference at ffnReplace and returns how many were replaced. A failure gives 0, not a
// negative number, so callers can add up the results. An exception is shown at once, while a file
// that could not be saved is only noted in notSaved, which the caller shows after its loop.
int frmProjSW::RepairReference(const ProjTree::RepairNode& node, const QString& ffnReplace, QStringList& notSaved)
{
    int nReplaced = 0;
    QString sError;
    try {
        nReplaced = oTovrin->ReplaceReference(node.ffnReferencing, node.sFileName, ffnReplace, &sError);
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("ReplaceReference:") + kCrLf + kCrLf + Commun::ErrorReason(e));
        return 0;
    }
    // A negative count means the referencing file was not saved. Its line carries the reason in
    // brackets when one was given.
    if (nReplaced < 0) {
        QString sLine = kProjNotSaved + node.ffnReferencing;
        if (!sError.isEmpty())
            sLine += QStringLiteral(" (") + sError + u')';
        // Several nodes can share one referencing file, and the same line need not be shown for
        // each.
        if (!notSaved.contains(sLine))
            notSaved.append(sLine);
        return 0;
    }
    // The node is looked up again by its key and may be missing. It loses its red only when
    // something was really replaced.
    if (TreeNode* shown = tvTree->Node(node.key); shown && nReplaced > 0)
        shown->SetForeColor(Colors::Color(Colors::vbWindowText));
    return nReplaced;
}

void frmProjSW::ReportNotSaved(const QStringList& notSaved)
{
    if (!notSaved.isEmpty())
        Commun::MsgWarn(notSaved.join(kCrLf));
}

// Does nothing when the key is not in the tree, so a repair loop may call it for each of its
// nodes.
void frmProjSW::SelectRepairNode(const QString& sKey)
{
    if (TreeNode* node = tvTree->Node(sKey)) {
        tvTree->SetSelectedNode(node);
        tvTree->EnsureVisible(node);
    }
}

// Works in passes: take the nodes to correct, look for a file of the same name for each, point the
// reference at it and load the tree again. A repaired file can bring its own references into the
// tree, some of them not found, and the next pass takes those.
void frmProjSW::cmdRefCorrect_Click()
{
    if (tvTree->NodeCount() == 0 || m_bRepairing || !oTovrin)
        return;
    // The loop below handles events, so a second click can arrive while it runs. This flag makes
    // both repair commands return at once then.
    m_bRepairing = true;
    // The search starts in the folder of the loaded top file. With the advanced box ticked it
    // takes the folder of all projects, provided that folder exists.
    QString sFolder = msProjDir;
    if (chkAdvancedSearch->isChecked() && Commun::FolderExists(cfgProjectsFolder))
        sFolder = cfgProjectsFolder;
    const QString sTag = cmdRefCorrect->property("Tag").toString();
    QStringList notSaved;
    {
        Commun::BusyCursor busy;
        for (int nPass = 0; nPass < kProjMaxCorrectionPasses; ++nPass) {
            // The rows are copies and the nodes are found again by key, so the list does not
            // depend on the reload at the end of the pass. The closed check is repeated in each
            // pass, as new referencing files can turn up.
            const QList<ProjTree::RepairNode> nodes = ProjTree::CorrectionNodes(TreeNodeRows());
            if (nodes.isEmpty() || !RepairFilesClosed(ProjReferencingFiles(nodes)))
                break;
            cmdRefCorrect->setText(kProjCorrecting);
            const int nNodes = tvTree->NodeCount();
            int nReplaced = 0;
            for (const ProjTree::RepairNode& node : nodes) {
                SelectRepairNode(node.key);
                QCoreApplication::processEvents();
                // A fresh copy for each search, so that sFolder stays the same whatever the call
                // does to its argument.
                QString sSearch = sFolder;
                QStringList found;
                WinAPI::FindFilesToArray(sSearch, node.sFileName, true, found);
                // Pointed at by its real path: one through a link breaks
                // when the link goes.
                const QString ffnFound = QFileInfo(found.value(0)).canonicalFilePath();
                // Empty when the search found nothing or the file has gone since; the node then
                // stays as it is. With several files of that name the first one found is taken.
                if (!ffnFound.isEmpty())
                    nReplaced += RepairReference(node, ffnFound, notSaved);
            }
            cmdRefCorrect->setText(sTag);
            cmdRefCorrect->repaint();
            cmdLoadUpdate_Click();
            // An unchanged node count means the repairs brought nothing new into the tree. With 40
            // nodes before and 55 after the reload another pass follows; with 40 and 40, or with
            // nothing replaced, the work ends.
            if (tvTree->NodeCount() == nNodes || nReplaced == 0)
                break;
        }
        cmdRefCorrect->setText(sTag);
    }
    m_bRepairing = false;
    ReportNotSaved(notSaved);
}

void frmProjSW::mnuActRefCorrect_Click()
{
    cmdRefCorrect_Click();
}

void frmProjSW::chkAdvancedSearch_Click()
{
    // A box set by code while the window loads is not written back to the settings.
    if (!mbLoading)
        Settings::SaveFlag(QStringLiteral("AdvancedSearch"), chkAdvancedSearch->isChecked());
}

void frmProjSW::lblHelpRefCorrect_Click()
{
    // The Tag holds the caption with its '&' accelerator mark, which has no place in running text.
    const QString sTag = cmdRefCorrect->property("Tag").toString().remove(u'&');
    Commun::MsgWarn2(sTag + kCrLf + kCrLf + QStringLiteral("Замена ссылок на не найденные файлы") + kCrLf
                     + QStringLiteral("ссылками на одноименные файлы из папки проекта") + kCrLf + kCrLf
                     + kProjCloseFirst);
}

void frmProjSW::lblHelpToolbox_Click()
{
    const QStringList lines{QStringLiteral("Параметры - Настройки пользователя -"),
                            QStringLiteral("Отверстия под крепеж/Toolbox -"),
                            QStringLiteral("Папка Отверстие под крепеж и Toolbox"),
                            QString(),
                            QStringLiteral("'Сделать эту папку месторасположеним по умолчанию"),
                            QStringLiteral("для поиска компонентов Toolbox'"),
                            QString(),
                            QStringLiteral("Если отмечено, файлы, одноименные с файлами в"),
                            QStringLiteral("папке Toolbox, всегда будут загружаться"),
                            QStringLiteral("из папки Toolbox."),
                            QString(),
                            QStringLiteral("Если не отмечено, будут загружаться файлы по ссылке.")};
    Commun::MsgWarn2(lines.join(kCrLf));
}

// Copies each Toolbox source into the chosen folder, turns the copy into an ordinary part and
// points the reference at it. The steps run in that order, so a reference is never moved to a copy
// whose type could not be changed here.
void frmProjSW::mnuActCopyToolbox_Click()
{
    if (tvTree->NodeCount() == 0 || m_bRepairing || !oTovrin)
        return;
    const QList<ProjTree::RepairNode> nodes = ProjTree::ToolboxCopyNodes(TreeNodeRows());
    // Asked before the folder dialog, so that the user does not choose a folder for work that
    // cannot start.
    if (!RepairFilesClosed(ProjReferencingFiles(nodes)))
        return;
    const QString sFolder = WinAPI::BrowseForFolder(this, QStringLiteral("Выберите папку"));
    if (sFolder.isEmpty())
        return;
    m_bRepairing = true;
    int nReplaced = 0;
    QStringList notSaved;
    // Copies made here that stayed Toolbox parts.
    QSet<QString> notOrdinary;
    {
        Commun::BusyCursor busy;
        for (const ProjTree::RepairNode& node : nodes) {
            SelectRepairNode(node.key);
            const QString ffnTarget = ProjTree::ToolboxCopyPath(sFolder, node.ffnSource);
            // A copy there already (made for an earlier node) is pointed at too.
            if (notOrdinary.contains(ffnTarget))
                continue;
            if (!ffnTarget.isEmpty() && !Commun::FileExists(ffnTarget)) {
                // Whether the copy succeeded is judged below by the file being there, which also
                // covers a target that existed before.
                QFile::copy(node.ffnSource, ffnTarget);
                // The copy stays, still a Toolbox part, and nothing points at it.
                if (Commun::FileExists(ffnTarget) && !oTovrin->SetToolboxPartType(ffnTarget, false)) {
                    Commun::MsgWarn(QStringLiteral("SetToolboxPartType:") + kCrLf + kCrLf + ffnTarget);
                    // Without this note a later node with the same target would find the file
                    // there, take it for a finished copy and be pointed at it.
                    notOrdinary.insert(ffnTarget);
                    continue;
                }
            }
            if (!Commun::FileExists(ffnTarget)) {
                Commun::MsgWarn(QStringLiteral("Не могу скопировать") + kCrLf + node.ffnSource);
                continue;
            }
            nReplaced += RepairReference(node, ffnTarget, notSaved);
        }
    }
    m_bRepairing = false;
    ReportNotSaved(notSaved);
    // The tree is loaded again only when a reference was changed, as otherwise it still shows the
    // present state.
    if (nReplaced > 0)
        cmdLoadUpdate_Click();
}
