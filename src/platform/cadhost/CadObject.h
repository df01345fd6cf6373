#pragma once

namespace cadhost {

// Selection type codes, as the selection manager reports them.
enum SelectType : int {
    SelNothing = 0,
    SelDrawingViews = 12,
    SelSheets = 13,
    SelNotes = 15,
    SelComponents = 20,
    SelBodyFeatures = 22,
};

// Anything the selection manager can hold.
class CadObject {
public:
    virtual ~CadObject() = default;
    virtual int SelectionType() const = 0;
};

} // namespace cadhost
