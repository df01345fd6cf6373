#pragma once
#include <QList>

#include "app/ListRow.h"
#include "app/TreeRows.h"

class ListView;
class TreeView;

// Rows and nodes made by code without windows, added to the views that show
// them: texts, sub-items, icons, tool tips, tags and colours.
namespace ViewRows {

// A row whose key an item holds already is left out.
void AddListRows(ListView* view, const QList<ListRow>& rows);
// A node whose key is taken or whose parent is missing is left out.
void AddTreeRows(TreeView* view, const TreeRows& nodes);

} // namespace ViewRows
