#pragma once
#include <memory>

namespace cadhost {

class Component;

// Selection type codes, as the selection manager reports them.
enum SelectType : int {
    SelNothing = 0,
    SelDatumPlanes = 4,
    SelDrawingViews = 12,
    SelSheets = 13,
    SelNotes = 15,
    SelComponents = 20,
    SelBodyFeatures = 22,
    SelFtrFolders = 94,
};

// Anything the selection manager can hold.
class CadObject {
public:
    virtual ~CadObject() = default;
    virtual int SelectionType() const = 0;
    // The component a selected object belongs to; nullptr for none.
    virtual Component* SelectedComponent() { return nullptr; }
    // What keeps the object alive while it is selected, for objects that
    // their owner may drop while the selection still holds them.
    virtual std::shared_ptr<const void> KeepAlive() const { return {}; }
};

} // namespace cadhost
