/*
 * Finds the document active in the CAD application and describes it as an assembly, a part or a
 * drawing. The three tests run alike: attach if not yet attached, make sure a document is open,
 * fetch the active one into swModelDoc and cast it to the wanted kind. What they find stays in the
 * members swModelDoc, swAsseDoc, swPartDoc and swDrawDoc as well as in the result, so a test also
 * changes state that later calls may read. The remaining methods give a document's identity, its
 * path, the file of a stock part and the root component.
 */
#include <QDir>

#include "app/PathHelpers.h"

#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"

using namespace cad;

namespace {

// Steps 2 and 3 shared by the document-kind tests: attached, and some
// document open.
bool AnyDocumentOpen(const SwApplication& app)
{
    // Starts as false, so the answer is "no" only after a count of zero has really been read.
    bool none = false;
    Step([&] { none = Need(app)->GetDocumentCount() == 0; });
    return !none;
}

} // namespace

std::optional<clsTovrin::ActiveAssembly> clsTovrin::IsAsseDoc(StatusSink* pnStatus)
{
    if (!m_swApp && !IsSWOpen(false, pnStatus))
        return std::nullopt;
    if (!AnyDocumentOpen(m_swApp))
        return std::nullopt;
    StatusText(pnStatus, QStringLiteral("Подключение к сборке ..."));
    swAsseDoc = nullptr;
    Step([&] { swModelDoc = ActiveDoc(); });
    // The cast gives null for a document of another kind; swModelDoc holds that document all the
    // same.
    swAsseDoc = std::dynamic_pointer_cast<cadhost::AssemblyDoc>(swModelDoc);
    std::optional<ActiveAssembly> assembly;
    if (swAsseDoc) {
        QString fn;
        assembly = ActiveAssembly{.ffnAsseDoc = DocFullFileName(swModelDoc, fn), .oAsseDoc = swAsseDoc};
    }
    // The progress text is cleared first, so that the refusal below is the last text shown.
    StatusText(pnStatus, QString());
    if (!assembly)
        StatusText(pnStatus, QStringLiteral("Сборка не доступна"));
    return assembly;
}

std::optional<clsTovrin::ActivePart> clsTovrin::IsPartDoc(StatusSink* pnStatus)
{
    if (!m_swApp && !IsSWOpen(false, pnStatus))
        return std::nullopt;
    if (!AnyDocumentOpen(m_swApp))
        return std::nullopt;
    StatusText(pnStatus, QStringLiteral("Подключение к детали ..."));
    swPartDoc = nullptr;
    Step([&] { swModelDoc = ActiveDoc(); });
    swPartDoc = std::dynamic_pointer_cast<cadhost::PartDoc>(swModelDoc);
    std::optional<ActivePart> part;
    if (swPartDoc) {
        QString fn;
        part = ActivePart{.ffnPartDoc = DocFullFileName(swModelDoc, fn), .oPartDoc = swPartDoc};
    }
    StatusText(pnStatus, QString());
    if (!part)
        StatusText(pnStatus, QStringLiteral("Деталь не доступна"));
    return part;
}

std::optional<clsTovrin::ActiveDrawing> clsTovrin::IsDrawDoc(StatusSink* pnStatus)
{
    // Cleared ahead of the early returns, so swDrawDoc is null whenever this method finds no
    // application or no open document; IsAsseDoc and IsPartDoc clear their members only after
    // those checks.
    swDrawDoc = nullptr;
    if (!m_swApp && !IsSWOpen(false, pnStatus))
        return std::nullopt;
    if (!AnyDocumentOpen(m_swApp))
        return std::nullopt;
    Step([&] { swModelDoc = ActiveDoc(); });
    swDrawDoc = std::dynamic_pointer_cast<cadhost::DrawingDoc>(swModelDoc);
    if (!swDrawDoc) {
        StatusText(pnStatus, QString());
        StatusText(pnStatus, QStringLiteral("Чертеж не доступен"));
        return std::nullopt;
    }
    ActiveDrawing drawing;
    drawing.oDrawDoc = swDrawDoc;
    Step([&] { drawing.ffnDrawDoc = swDrawDoc->GetPathName(); });
    // One call yields the sheet's number as its result and the name, width and height through its
    // arguments.
    Step([&] {
        drawing.nActiveSheetNumber =
            CurrentSheetNumber(swDrawDoc, drawing.sActiveSheetName, drawing.dSheetWidth_m, drawing.dSheetHeight_m);
    });
    Step([&] { drawing.nSheetsCount = swDrawDoc->GetSheetCount(); });
    StatusText(pnStatus, QString());
    return drawing;
}

// The key is the full path, or the title while the document has no path; two documents without a
// path and with equal titles therefore share a key.
clsTovrin::DocIdentity clsTovrin::IdentityOf(const SwModelDoc& oDoc)
{
    const QString sTitle = Need(oDoc)->GetTitle();
    const QString ffn = oDoc->GetPathName();
    return {.sKey = ffn.isEmpty() ? sTitle : ffn,
            .sTitle = sTitle,
            .bDrawing = oDoc->GetType() == cadhost::DocDrawing,
            .reading = oDoc};
}

// Does not try to attach: without an application the result is empty, as it is without an active
// document.
std::optional<clsTovrin::DocIdentity> clsTovrin::ActiveDocIdentity()
{
    std::optional<DocIdentity> identity;
    if (m_swApp)
        Step([&] {
            if (const SwModelDoc doc = ActiveDoc())
                identity = IdentityOf(doc);
        });
    return identity;
}

// The text begins with kTwoLines, ready to follow another message, and is empty when there is
// nothing to report.
QString clsTovrin::UnreadActiveDoc() const
{
    QString path, reason;
    if (!m_swApp || !m_swApp->UnreadActiveDoc(path, reason))
        return {};
    return kTwoLines + QStringLiteral("Активный документ не прочитан: ") + QDir::toNativeSeparators(path)
           + QStringLiteral(" — ") + reason;
}

// A null document stands for swModelDoc, the one fetched last. The result is the full path and fn
// its file name; both are empty for a document without a path.
QString clsTovrin::DocFullFileName(const SwModelDoc& oModelDoc, QString& fn)
{
    fn.clear();
    QString ffn;
    Step([&] { ffn = Need(oModelDoc ? oModelDoc : swModelDoc)->GetPathName(); });
    if (!ffn.isEmpty())
        fn = Commun::FileNameOfPath(ffn);
    return ffn;
}

QString clsTovrin::FullFileNameActiveDoc()
{
    if (!IsSWOpen(false, nullptr))
        return {};
    const SwModelDoc doc = ActiveDoc();
    return doc ? doc->GetPathName() : QString();
}

QString clsTovrin::GetStockPartFile(const SwPartDoc& oPartDoc)
{
    for (cadhost::Feature* feature = Need(oPartDoc)->FirstFeature(); feature; feature = feature->GetNextFeature()) {
        if (feature->GetTypeName() != QLatin1String("Stock"))
            continue;
        const QString ffn = feature->ReferencedFile();
        // A stock feature counts only while it bears the name of its file, letter case aside; a
        // renamed one is passed over and the search goes on to the next.
        if (Commun::FileBaseName(Commun::FileNameOfPath(ffn)).compare(feature->Name(), Qt::CaseInsensitive) == 0)
            return ffn;
    }
    return {};
}

SwComponent clsTovrin::GetRootComponent(const SwModelDoc& oModelDoc)
{
    // A failure at any link of the chain, from the document to its configuration, ends as a null
    // component instead of reaching the caller.
    try {
        cadhost::Configuration* configuration =
            Need(Need(Need(oModelDoc)->GetConfigurationManager())->GetActiveConfiguration());
        return configuration->GetRootComponent(true);
    } catch (const std::exception&) {
        return nullptr;
    }
}
