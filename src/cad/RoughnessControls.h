#pragma once
#include <QString>

// The roughness-sign controls of the tools window, as the general-sign
// member reads and writes them: the parameter and value boxes, the
// default-sign box (0/1) and the four kind options by index 0 to 3.
class RoughnessControls {
public:
    static constexpr int kSymTypes = 4;

    virtual ~RoughnessControls() = default;
    virtual QString ParamText() const = 0;
    virtual void SetParamText(const QString& sText) = 0;
    virtual QString ValueText() const = 0;
    virtual void SetValueText(const QString& sText) = 0;
    virtual int DefaultSymbol() const = 0;
    virtual void SetDefaultSymbol(int nValue) = 0;
    virtual bool SymType(int nIndex) const = 0;
    virtual void SetSymType(int nIndex, bool bValue) = 0;
};
