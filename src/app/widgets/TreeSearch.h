#pragma once
#include <QString>

class QTreeWidget;

// Bold marks on the nodes of a tree that hold a searched text.
namespace Commun {

// Takes every bold mark off the tree and, when given, the list view.
void TreeMarksClear(QTreeWidget* tree, QTreeWidget* list);
// Marks the nodes whose text holds sText (case ignored), shows each of them
// with the others collapsed, and selects and expands the first; with an
// empty text every mark goes and the first node is selected. Returns the
// number of marked nodes.
int TreeFindText(QTreeWidget* tree, const QString& sText);

} // namespace Commun
