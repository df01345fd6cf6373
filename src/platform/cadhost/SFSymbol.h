#pragma once
#include <QString>
#include <array>

#include "platform/cadhost/SymbolAnnotation.h"

namespace cadhost {

// A surface-finish symbol on a drawing view, the sheet's own view as a rule:
// its name, kind, texts 1 to 10 and two flags; the position is its
// annotation's, in metres. It selects as "name@sheet name" (its view's
// name) of the type word "SFSYMBOL".
class SFSymbol : public SymbolOf<SFSymbol> {
public:
    static constexpr int kTexts = 10;

    SFSymbol(View* view, Collection<SFSymbol>* owner, QString name)
        : SymbolOf(view, owner, std::move(name), AnnotationSFSymbol)
    {
    }
    int SelectionType() const override { return SelSFSymbols; }
    // The annotation's position: x, y, z.
    void GetPosition(double& x, double& y) const;
    bool SetPosition(double x, double y, double z = 0);
    double X() const { return SymbolData().X(); }
    double Y() const { return SymbolData().Y(); }

    // The kind of symbol: 0 any way of making, 1 material removed, 2 not removed.
    int GetSymbol() const;
    void SetSymbol(int kind)
    {
        m_kind = kind;
        AnnotationChanged();
    }
    // Texts by number 1 to 10; empty, or false, for another number.
    QString GetText(int number) const;
    bool SetText(int number, const QString& text);
    // The general symbol of a sheet, and the symbol drawn as the default one.
    bool GetGeneralSymbol() const;
    bool SetGeneralSymbol(bool general);
    bool GetDefaultSymbol() const;
    bool SetDefaultSymbol(bool isDefault);

    // --- the stand-in's own
    const std::array<QString, kTexts>& Texts() const { return m_texts; }
    bool General() const { return m_general; }
    bool Default() const { return m_default; }

protected:
    QString TypeWord() const override { return QStringLiteral("SFSYMBOL"); }

private:
    int m_kind = 0;
    std::array<QString, kTexts> m_texts;
    bool m_general = false;
    bool m_default = false;
};

} // namespace cadhost
