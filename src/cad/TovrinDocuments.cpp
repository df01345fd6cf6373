/*
 * Opens, activates, saves, closes and reloads documents through the shared application pointer
 * m_swApp, and reads or switches one of its preferences. The lookups by full name try the open
 * documents first and load the file when that finds nothing, telling the caller which case it was.
 * Documents opened for the user to work on are activated or reopened and then handed to
 * CommandTakes. Results come back as a flag, a code or a document that may be null, so callers
 * have to check them.
 */
#include "app/ErrorReason.h"
#include "app/Status.h"
#include "app/VbText.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/DocTypes.h"

using namespace cad;

int clsTovrin::DocTypeByExtension(const QString& sFileName)
{
    return cadhost::DocTypeOfFile(sFileName);
}

// bWasClosed tells whether the drawing was missing from the open documents, and is set even if
// opening it then fails. Without an application it keeps the caller's value. sError, which may be
// null, is written when opening fails.
bool clsTovrin::DrawDocIsOpen(const QString& ffnDraw, bool& bWasClosed, int swOpenDocOpt, QString* sError)
{
    if (!m_swApp)
        return false;
    SwModelDoc doc = m_swApp->GetOpenDocumentByName(ffnDraw);
    bWasClosed = !doc;
    if (!doc) {
        doc = m_swApp->OpenDoc(ffnDraw, cadhost::DocDrawing, swOpenDocOpt, QString());
        if (!doc && sError)
            *sError = m_swApp->LastError();
        DoEvents();
    }
    if (doc) {
        m_swApp->ActivateDoc(doc);
        CommandTakes(doc);
    }
    return doc != nullptr;
}

void clsTovrin::CloseActiveDoc()
{
    Step([&] {
        // The document itself: another open one may have the same title.
        const SwModelDoc doc = ActiveDoc();
        if (doc)
            m_swApp->CloseDoc(doc);
    });
}

// With no active document this returns false and leaves sError as it was; an exception is turned
// into the text in sError, not into a message.
bool clsTovrin::SaveActiveDocInPlace(QString* sError)
{
    bool bSaved = false;
    try {
        const SwModelDoc doc = ActiveDoc();
        bSaved = doc && doc->Save(sError);
    } catch (const std::exception& e) {
        if (sError)
            *sError = Commun::ErrorReason(e);
    }
    return bSaved;
}

void clsTovrin::OpenDocument(const QString& ffn, int nOpenDocOptions, const QString& sConfiguration)
{
    if (ffn.isEmpty())
        return;
    SwModelDoc doc;
    Step([&] { doc = Need(m_swApp)->OpenDoc(ffn, DocTypeByExtension(ffn), nOpenDocOptions, sConfiguration); });
    if (!doc)
        return;
    // The whole value is compared, not a bit of it: 192 switches lightweight on, while 193 or 0
    // switches it off.
    Step([&] { doc->SetLightweight(nOpenDocOptions == 192); });
    Step([&] { Need(doc->GetActiveView())->SetFrameState(1); });
    Step([&] { m_swApp->ActivateDoc(ffn); });
    Step([&] { m_swApp->ActivateDoc(doc); });
    CommandTakes(doc);
    // Documents have no windows of their own here to bring to the front.
}

clsTovrin::DocumentFound clsTovrin::GetDocByFullName(const QString& ffn, int nOpenDocOptions, bool bOpen)
{
    DocumentFound found;
    // A reference into the result, so assigning doc also fills found.oDoc. A document without an
    // active configuration is therefore still returned, with the texts not filled in.
    SwModelDoc& doc = found.oDoc;
    doc = Need(m_swApp)->GetOpenDocumentByName(ffn);
    if (!doc) {
        found.bWasOpen = false;
        if (bOpen)
            doc = m_swApp->OpenDoc(ffn, DocTypeByExtension(ffn), nOpenDocOptions, QString());
    }
    if (!doc)
        return found;
    const cadhost::Configuration* configuration = Need(doc->GetConfigurationManager())->GetActiveConfiguration();
    if (!configuration)
        return found;
    found.sConfiguration = configuration->Name();
    const cadhost::CustomPropertyManager* properties = Need(doc->GetCustomPropertyManager(QString()));
    QString raw, value;
    properties->Get(QStringLiteral("Обозначение"), raw, value);
    found.sOboz = Text::Trim(value);
    properties->Get(QStringLiteral("Наименование"), raw, value);
    found.sNaim = Text::Trim(value);
    return found;
}

bool clsTovrin::ReloadActiveDoc()
{
    bool result = false;
    if (!IsSWOpen(false, nullptr))
        return false;
    try {
        const SwModelDoc doc = ActiveDoc();
        if (!doc)
            return false;
        // The path, and below it the configuration name, must be read before CloseDoc, since they
        // are what the document is reopened from. An empty path ends here, because a document
        // never saved could not be brought back.
        const QString ffn = doc->GetPathName();
        if (ffn.isEmpty())
            return false;
        const Commun::BusyCursor busy;
        QString configuration;
        const int type = doc->GetType();
        if (type == cadhost::DocPart || type == cadhost::DocAssembly) {
            if (const cadhost::Configuration* active = Need(doc->GetConfigurationManager())->GetActiveConfiguration())
                configuration = active->Name();
        }
        const SWRedrawLock lock(*this);
        m_swApp->CloseDoc(doc);
        // If this fails the document stays closed and the method returns false.
        const SwModelDoc reopened = m_swApp->OpenDoc(ffn, DocTypeByExtension(ffn), 0, configuration);
        CommandTakes(reopened);
        result = reopened != nullptr;
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("ReloadActiveDoc"), Commun::ErrorReason(e));
    }
    return result;
}

// Returns 1 for on, 0 for off and 2 when the application is not available.
int clsTovrin::GetExtRefUpdateCompNames()
{
    if (!IsSWOpen(false, nullptr))
        return 2;
    return m_swApp->GetUserPreferenceToggle(kToggleUpdateCompNames) ? 1 : 0;
}

int clsTovrin::SetExtRefUpdateCompNames(bool bOnFlag)
{
    if (!IsSWOpen(false, nullptr))
        return 2;
    m_swApp->SetUserPreferenceToggle(kToggleUpdateCompNames, bOnFlag);
    // Reads the setting back, so the caller gets the state in force and not merely the one asked
    // for.
    return GetExtRefUpdateCompNames();
}
