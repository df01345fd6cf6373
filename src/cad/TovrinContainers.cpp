/*
 * Finds the assemblies, parts and drawings that refer to the active document and lists them with
 * mass and configuration. For a drawing, the subject is the document of its first model view. The
 * search takes a list of folders, goes through the CAD files in each one without descending, and
 * asks the application for the dependencies of each candidate. The folder list grows upwards from
 * the subject's folder, and the advanced search adds the neighbouring folders.
 */
#include <QFileInfo>

#include "app/DirSearch.h"
#include "app/ErrorReason.h"
#include "app/Globals.h"
#include "app/Numbers.h"
#include "app/PathHelpers.h"
#include "app/VbText.h"
#include "cad/MassTexts.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"

using namespace cad;

namespace {

QString ParentWithSeparator(const QString& sFolder)
{
    QString sParent = Commun::ParentFolder(sFolder);
    if (!sParent.endsWith(u'/'))
        sParent += u'/';
    return sParent;
}

// Folders beside the subject's that a user works in: real, visible and
// writable folders, not links.
bool IsSearchedFolder(const QFileInfo& info)
{
    return info.isDir() && !info.isSymLink() && !info.fileName().startsWith(u'.') && info.isWritable();
}

// The folders to search for containers of a file in sFolder: with
// bBeside those beside it, then from the start folder upwards while inside
// the projects folder (without one, up to the root).
QStringList FoldersToSearch(const QString& sFolder, bool bBeside)
{
    QStringList folders;
    QString sClimb = sFolder;
    if (bBeside) {
        sClimb = ParentWithSeparator(sFolder);
        for (const QString& sName : DirSearch::Find(sClimb, QStringLiteral("*"), DirSearch::Folders))
            if (IsSearchedFolder(QFileInfo(sClimb + sName)))
                folders.append(sClimb + sName + u'/');
    }
    // The start folder is added without a test, so it is searched even when it lies outside the
    // projects folder.
    folders.append(sClimb);
    while (sClimb != QStringLiteral("/")) {
        sClimb = ParentWithSeparator(sClimb);
        if (!cfgProjectsFolder.isEmpty() && !Commun::PathIsInFolder(sClimb, cfgProjectsFolder))
            break;
        folders.append(sClimb);
    }
    return folders;
}

// The mass in kilograms with four decimals; 0 shows as a number too, a
// mass that is not known as such.
QString MassColumnText(double dMass)
{
    const QString sMass = CommonMCAD::MassText(dMass, true, true);
    if (sMass == CommonMCAD::UnknownMass())
        return sMass;
    double dShown = 0;
    // The text is turned back into a number so that the column gets a fixed number of decimals,
    // whatever form MassText chose.
    Numbers::TextToNumber(sMass, &dShown);
    return CommonMCAD::NumberByPattern(dShown, QStringLiteral("0.0000"));
}

} // namespace

void clsTovrin::GetContainers(ContainersView& view, bool bAddvancedSearch)
{
    const SWCommandInProgress inProgress(*this);
    try {
        SwModelDoc subject = ActiveDoc();
        if (const auto drawing = std::dynamic_pointer_cast<cadhost::DrawingDoc>(subject)) {
            const SwView oView = GetFirstModelView(drawing);
            subject = oView ? oView->ReferencedDocument() : nullptr;
        }
        if (!subject)
            return;
        // Cleared before the path test, so a document not yet saved leaves an empty list.
        view.lvCont.Clear();
        const QString ffnSubject = subject->GetPathName();
        if (ffnSubject.isEmpty())
            return;
        const QString sFolder = FolderOfPath(ffnSubject);
        view.txtFdn.toolTip = sFolder;
        view.txtFdn.text = Commun::PathShortenedInFolder(sFolder, cfgProjectsFolder);

        for (const QString& sSearched : FoldersToSearch(sFolder, bAddvancedSearch)) {
            for (const QString& sName : DirSearch::Find(sSearched, QStringLiteral("*"), DirSearch::Files)) {
                const QString ffn = sSearched + sName;
                // Passes over temporary owner files, files without a CAD extension, and the
                // subject itself. The bracket pairs make the pattern accept either letter case,
                // such as .SLDASM and .sldasm.
                if (sName.startsWith(QStringLiteral("~$"))
                    || !Text::Like(sName, QStringLiteral("*.[sS][lL][dD][aApPdD][sSrR][mMtTwW]"))
                    || ffn.compare(ffnSubject, Qt::CaseInsensitive) == 0)
                    continue;
                bool bUses = false;
                for (const QString& sEntry : m_swApp->GetDocumentDependencies2(ffn))
                    if (IsFileReference(sEntry) && sEntry.compare(ffnSubject, Qt::CaseInsensitive) == 0) {
                        bUses = true;
                        // One matching reference is enough, so a file that uses the subject
                        // several times still gives one row.
                        break;
                    }
                if (!bUses)
                    continue;
                ListRow row{ffn, sName, sName.mid(sName.lastIndexOf(u'.') + 1).toUpper()};
                if (row.smallIcon == QStringLiteral("SLDDRW")) {
                    // A drawing has neither mass nor configuration here; blanks keep the two
                    // columns filled.
                    row.subItems = {QStringLiteral(" "), QStringLiteral(" ")};
                } else {
                    const QString sConfig = m_swApp->GetActiveConfigurationName(ffn);
                    const QList<double> props = m_swApp->GetMassProperties(ffn, sConfig);
                    // The mass is the element at index 5, so a shorter list, as when no properties
                    // were obtained, shows a blank.
                    row.subItems = {props.size() > 5 ? MassColumnText(props.at(5)) : QStringLiteral(" "), sConfig};
                    row.toolTip = sConfig;
                    // The configuration names travel with the row as one string joined by a
                    // bullet, and a reader must split at the same character.
                    row.tag = m_swApp->GetConfigurationNames(ffn).join(QStringLiteral("•"));
                }
                view.lvCont.Add(row);
            }
        }
        const QList<ListColumn>& columns = view.lvCont.Columns();
        // The count is added to the column's tag and not to the displayed header, so repeated
        // searches do not pile up numbers: tag T with 3 rows gives T (3).
        if (!columns.isEmpty())
            view.lvCont.SetHeader(columns.first().key,
                                  columns.first().tag + QStringLiteral(" (%1)").arg(view.lvCont.Count()));
        const QString fn = Commun::FileNameOfPath(ffnSubject);
        view.fraCont = {QStringLiteral(" —> ") + fn, QStringLiteral("Контейнеры для ") + fn};
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("GetContainers"), Commun::ErrorReason(e));
    }
}
