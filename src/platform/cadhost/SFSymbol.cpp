/*
 * Reads and changes the data of a surface-finish symbol, and creates such symbols on a drawing's
 * current sheet. The getters and setters here first ask Failing() under their own name and then
 * give a neutral answer; the setters of texts and flags call AnnotationChanged() after writing.
 * The insert method names a new symbol and fills it through those same setters.
 */
#include "platform/cadhost/SFSymbol.h"

#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/ModelDocExtension.h"
#include "platform/cadhost/View.h"

namespace cadhost {

void SFSymbol::GetPosition(double& x, double& y) const
{
    // Zeroed before the check, so a failing call still leaves defined values.
    x = 0;
    y = 0;
    if (Failing("SFSymbol.GetPosition"))
        return;
    x = X();
    y = Y();
}

bool SFSymbol::SetPosition(double x, double y, double)
{
    if (Failing("SFSymbol.SetPosition"))
        return false;
    SymbolData().Place(x, y);
    return true;
}

int SFSymbol::GetSymbol() const
{
    if (Failing("SFSymbol.GetSymbol"))
        return 0;
    return m_kind;
}

QString SFSymbol::GetText(int number) const
{
    // Numbers count from 1, the array from 0: 10 reads element 9, while 0 and 11 give an empty
    // text. The range is tested before the cast, which would turn -1 into a huge index.
    if (Failing("SFSymbol.GetText") || number < 1 || number > kTexts)
        return {};
    return m_texts[static_cast<size_t>(number - 1)];
}

bool SFSymbol::SetText(int number, const QString& text)
{
    if (Failing("SFSymbol.SetText") || number < 1 || number > kTexts)
        return false;
    m_texts[static_cast<size_t>(number - 1)] = text;
    AnnotationChanged();
    return true;
}

bool SFSymbol::GetGeneralSymbol() const
{
    if (Failing("SFSymbol.GetGeneralSymbol"))
        return false;
    return m_general;
}

bool SFSymbol::SetGeneralSymbol(bool general)
{
    if (Failing("SFSymbol.SetGeneralSymbol"))
        return false;
    m_general = general;
    AnnotationChanged();
    return true;
}

bool SFSymbol::GetDefaultSymbol() const
{
    if (Failing("SFSymbol.GetDefaultSymbol"))
        return false;
    return m_default;
}

bool SFSymbol::SetDefaultSymbol(bool isDefault)
{
    if (Failing("SFSymbol.SetDefaultSymbol"))
        return false;
    m_default = isDefault;
    AnnotationChanged();
    return true;
}

SFSymbol* ModelDocExtension::InsertSurfaceFinishSymbol3(int kind, int, double x, double y, double, int, int,
                                                        const QStringList& texts, const QString& seventh)
{
    auto* drawing = dynamic_cast<DrawingDoc*>(&m_doc);
    if (Failing("ModelDocExtension.InsertSurfaceFinishSymbol3") || !drawing || !drawing->GetCurrentSheet())
        return nullptr;
    View* view = drawing->GetCurrentSheet()->SheetView();
    // Count plus one may be taken after a removal: with SFSymbol1 and SFSymbol3 left, 3 is tried
    // first and 4 is used.
    int n = view->SFSymbols().Count() + 1;
    while (view->SFSymbols().Find(QStringLiteral("SFSymbol%1").arg(n)))
        ++n;
    // The results of the setters below are not looked at, so failures are suspended until the
    // symbol is complete.
    const SuspendFailures suspended;
    SFSymbol* symbol = view->AddSFSymbol(QStringLiteral("SFSymbol%1").arg(n));
    symbol->SetSymbol(kind);
    // The list fills texts 1 to 6 at most; further entries are ignored, and text 7 has its own
    // parameter.
    for (int i = 0; i < texts.size() && i < 6; ++i)
        symbol->SetText(i + 1, texts.at(i));
    symbol->SetText(7, seventh);
    symbol->SetPosition(x, y);
    return symbol;
}

} // namespace cadhost
