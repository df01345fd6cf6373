#pragma once
#include <QString>
#include <memory>

namespace cadhost {

class Component;

// Selection type codes, as the selection manager reports them.
enum SelectType : int {
    SelNothing = 0,
    SelEdges = 1,
    SelFaces = 2,
    SelDatumPlanes = 4,
    SelDrawingViews = 12,
    SelSheets = 13,
    SelDimensions = 14,
    SelNotes = 15,
    SelSectionLines = 16,
    SelDetailCircles = 17,
    SelComponents = 20,
    SelBodyFeatures = 22,
    SelSketchSegments = 24,
    SelSketchPoints = 25,
    SelSketchTexts = 34,
    SelSFSymbols = 35,
    SelDatumTags = 36,
    SelGTols = 37,
    SelWelds = 38,
    SelProjectionArrows = 49,
    SelExtSketchPoints = 71,
    SelFtrFolders = 94,
};

// How a selection by name finds an object again: "name" or
// "name@container", the type word and the mark it was selected with.
struct SelectionKey {
    QString name;
    QString type;
    int mark = 0;
    friend bool operator==(const SelectionKey&, const SelectionKey&) = default;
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
    // The name and type word that select the object again (mark 0); an
    // empty name for objects that are not selected by name.
    virtual SelectionKey KeyForSelection() const { return {}; }
};

} // namespace cadhost
