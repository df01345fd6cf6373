#pragma once
#include <QString>

// The tool windows as the CAD event sinks drive them: the title-block,
// frame and scale windows reload the active drawing; the miscellaneous-tools
// window also follows the selection of the drawing or assembly it hooked.
class CadToolWindow {
public:
    virtual ~CadToolWindow() = default;
    virtual void Form_Load() = 0;
    virtual void Form_Activate() = 0;
};

class MiscToolWindow : public CadToolWindow {
public:
    // From the end of the window's set-up until it begins to close.
    virtual bool MiscIsLoaded() const = 0;
    // The key of the selected tab ("draw", "asse", "cont" ...).
    virtual QString SelectedTabKey() const = 0;
    virtual void UpdateContainers(bool bAll) = 0;
    virtual void cmdItemBOMPartNumber_Click() = 0;
    virtual void cmdVirtCompData_Click() = 0;
};
