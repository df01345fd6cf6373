#pragma once
#include <QList>
#include <QString>
#include <memory>
#include <vector>

#include "platform/cadhost/Collection.h"
#include "platform/cadhost/DatumTag.h"
#include "platform/cadhost/GTol.h"
#include "platform/cadhost/TableAnnotation.h"
#include "platform/cadhost/WeldSymbol.h"

namespace cadhost {

class CadObject;
class DrawingDoc;
class View;

// The annotations a view holds beyond its notes, dimensions and
// surface-finish symbols; made for a view when it gets its first.
struct ViewAnnotations {
    Collection<DatumTag> datumTags;
    Collection<GTol> gtols;
    Collection<WeldSymbol> welds;
    // General tables standing on the view.
    std::vector<std::unique_ptr<TableAnnotation>> tables;
};

// What of a view the selection can hold: its own notes, dimensions and
// symbols, and its mark.
QList<CadObject*> SelectableOnView(const View& view);
// An annotation selected by name: "name@view" (a sheet's own view bears the
// sheet's name) of "DIMENSION", "DATUMTAG", "GTOL", "WELD" or, on a model
// view, "SFSYMBOL"; nullptr for none.
CadObject* FindAnnotationByName(const DrawingDoc& drawing, const QString& name, const QString& container,
                                const QString& typeWord);
// Deletes a symbol from its view; false for other objects.
bool DeleteSymbol(CadObject* object);

} // namespace cadhost
