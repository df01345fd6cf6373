#pragma once
#include <QString>

// The sketch-text controls of the tools window, as the sketch-text member
// reads and writes them. Heights and spacings are the boxes' texts in
// millimetres; factors are the bars' values in per cent.
class SketchTextControls {
public:
    enum Effect { Bold, Italic, Strikeout, Underline };

    virtual ~SketchTextControls() = default;
    virtual QString Text() const = 0;
    virtual void SetText(const QString& sText) = 0;
    // The text box's font name and tooltip.
    virtual void SetTextFontName(const QString& sName) = 0;
    virtual bool UseDocTextFormat() const = 0;
    virtual void SetUseDocTextFormat(bool bValue) = 0;
    virtual QString TypeFaceName() const = 0;
    virtual void SetTypeFaceName(const QString& sName) = 0;
    virtual QString CharHeight() const = 0;
    virtual void SetCharHeight(const QString& sText) = 0;
    virtual QString LineSpacing() const = 0;
    virtual void SetLineSpacing(const QString& sText) = 0;
    virtual bool EffectSet(Effect effect) const = 0;
    virtual void SetEffect(Effect effect, bool bValue) = 0;
    virtual int WidthFactor() const = 0;
    virtual void SetWidthFactor(int nValue) = 0;
    virtual int CharSpacingFactor() const = 0;
    virtual void SetCharSpacingFactor(int nValue) = 0;
    virtual void SetVertical(bool bValue) = 0;
};
