/*
 * Reads and rewrites the file references held by CAD documents, sets the toolbox type of a part,
 * and looks for the first of several files that is open. Reference lists pass through one filter,
 * and a replacement reads the list both before and after its changes. The two operations that
 * first check for a running application report exceptions through ErrorMessage; the reference ones
 * let them pass to the caller.
 */
#include "app/ErrorReason.h"
#include "app/PathHelpers.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/DocTypes.h"

using namespace cad;

bool clsTovrin::IsFileReference(const QString& sEntry)
{
    return sEntry.startsWith(u'/');
}

bool clsTovrin::SetToolboxPartType(const QString& ffn, bool bToolboxPart)
{
    if (ffn.isEmpty() || !IsSWOpen(false, nullptr))
        return false;
    bool result = false;
    try {
        const DocumentFound found = GetDocByFullName(ffn, 1, true);
        const SwModelDoc& doc = found.oDoc;
        if (!doc)
            return false;
        const OpenedForItself opened(*m_swApp, doc, found.bWasOpen);
        if (doc->GetType() != cadhost::DocPart)
            return false;
        const int nType = bToolboxPart ? 1 : 0;
        doc->SetToolboxPartType(nType);
        // The type is read back before saving, so a part that did not take it is not saved and the
        // result is false.
        result = doc->GetToolboxPartType() == nType && doc->Save();
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("SetToolboxPartType"), Commun::ErrorReason(e));
        return false;
    }
    return result;
}

int clsTovrin::ReplaceReference(const QString& ffnContainer, const QString& fnFind, const QString& ffnReplace,
                                QString* sError)
{
    const QStringList references = GetArrayDependens(ffnContainer);
    if (references.isEmpty())
        return 0;
    const SWCommandInProgress inProgress(*this);
    int nReplaced = 0;
    for (const QString& ffn : references) {
        // One already pointing at the new file is not a change.
        if (Commun::FileNameOfPath(ffn).compare(fnFind, Qt::CaseInsensitive) != 0
            || ffn.compare(ffnReplace, Qt::CaseInsensitive) == 0)
            continue;
        if (!m_swApp->ReplaceReferencedDocument(ffnContainer, ffn, ffnReplace)) {
            if (sError)
                *sError = m_swApp->LastError();
            return -1;
        }
        ++nReplaced;
    }
    // The count is reported only if a fresh list contains the new file; otherwise the answer is 0,
    // even after accepted replacements.
    if (nReplaced == 0 || !GetArrayDependens(ffnContainer).contains(ffnReplace, Qt::CaseInsensitive))
        return 0;
    return nReplaced;
}

QString clsTovrin::FirstOpenDocument(const QStringList& files)
{
    if (!IsSWOpen(false, nullptr))
        return {};
    try {
        for (const QString& ffn : files)
            if (m_swApp->GetOpenDocumentByName(ffn))
                return ffn;
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("FirstOpenDocument"), Commun::ErrorReason(e));
    }
    return {};
}

QStringList clsTovrin::GetArrayDependens(const QString& ffnCont)
{
    const SwApplication& app = Need(m_swApp);
    if (app->GetDocumentDependenciesCount(ffnCont) == 0)
        return {};
    QStringList files;
    for (const QString& entry : app->GetDocumentDependencies2(ffnCont))
        if (IsFileReference(entry))
            files.append(entry);
    return files;
}
