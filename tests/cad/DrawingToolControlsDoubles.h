/*
 * Stands in for the window's controls with plain fields, so tool code that works through the two
 * control interfaces can run without a window. A test sets the fields or keeps their defaults,
 * runs the code, and reads the fields back. Numbers typed by a user stay texts, such as "6,3" with
 * its decimal comma, and nothing is parsed or checked here.
 */
#pragma once
#include <QString>
#include <array>
#include <map>

#include "cad/RoughnessControls.h"
#include "cad/SketchTextControls.h"

// The window's roughness controls; setting an option clears the others.
class RoughnessControlsDouble : public RoughnessControls {
public:
    QString ParamText() const override { return param; }
    void SetParamText(const QString& sText) override { param = sText; }
    QString ValueText() const override { return value; }
    void SetValueText(const QString& sText) override { value = sText; }
    int DefaultSymbol() const override { return defaultSymbol; }
    void SetDefaultSymbol(int nValue) override { defaultSymbol = nValue; }
    // at() throws std::out_of_range for an index outside the options; a negative one turns into a
    // huge unsigned value and throws as well.
    bool SymType(int nIndex) const override { return options.at(std::size_t(nIndex)); }
    void SetSymType(int nIndex, bool bValue) override
    {
        // Clearing comes before setting, or the new choice would be wiped too. Passing false
        // clears just that option and can leave none set: from the default, SetSymType(2, true)
        // makes Option() give 2, and SetSymType(2, false) after it makes it give -1.
        if (bValue)
            options.fill(false);
        options.at(std::size_t(nIndex)) = bValue;
    }
    // The index of the first option set, or -1 when none is.
    int Option() const
    {
        for (int i = 0; i < kSymTypes; ++i)
            if (options.at(std::size_t(i)))
                return i;
        return -1;
    }

    QString param = QStringLiteral("Ra");
    QString value = QStringLiteral("6,3");
    int defaultSymbol = 0;
    std::array<bool, kSymTypes> options{true, false, false, false};
};

// The window's sketch-text controls.
class SketchTextControlsDouble : public SketchTextControls {
public:
    QString Text() const override { return text; }
    void SetText(const QString& sText) override { text = sText; }
    // The interface is given no getter for this one here, so a test reads the field textFont
    // directly; the same holds for vertical.
    void SetTextFontName(const QString& sName) override { textFont = sName; }
    bool UseDocTextFormat() const override { return useDoc; }
    void SetUseDocTextFormat(bool bValue) override { useDoc = bValue; }
    QString TypeFaceName() const override { return typeFace; }
    void SetTypeFaceName(const QString& sName) override { typeFace = sName; }
    QString CharHeight() const override { return height; }
    void SetCharHeight(const QString& sText) override { height = sText; }
    QString LineSpacing() const override { return spacing; }
    void SetLineSpacing(const QString& sText) override { spacing = sText; }
    // at() throws for an effect missing from the map, while SetEffect adds it. The initial map
    // therefore lists the effects with their starting values, bold being the one switched on.
    bool EffectSet(Effect effect) const override { return effects.at(effect); }
    void SetEffect(Effect effect, bool bValue) override { effects[effect] = bValue; }
    int WidthFactor() const override { return widthFactor; }
    void SetWidthFactor(int nValue) override { widthFactor = nValue; }
    int CharSpacingFactor() const override { return charSpacing; }
    void SetCharSpacingFactor(int nValue) override { charSpacing = nValue; }
    void SetVertical(bool bValue) override { vertical = bValue; }

    QString text = QStringLiteral("АБВГ");
    QString textFont;
    bool useDoc = false;
    QString typeFace = QStringLiteral("GOST type B");
    QString height = QStringLiteral("5");
    QString spacing = QStringLiteral("1,5");
    std::map<Effect, bool> effects{{Bold, true}, {Italic, false}, {Strikeout, false}, {Underline, false}};
    int widthFactor = 120;
    int charSpacing = 100;
    bool vertical = false;
};
