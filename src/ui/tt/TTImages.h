#pragma once
#include <QPixmap>
#include <QStringList>

class ImageList;

// The pictures of the technical-requirements window, drawn here: the group
// pictures of its lists and trees, the marks of the item-position list and
// the pictures of its graphical buttons.
namespace TTImages {

// The keys of the group pictures in their order: the group keys first,
// then the marks of nodes and rows that are no group.
const QStringList& GroupKeys();
// ilGroup: a picture under each of GroupKeys().
void FillGroups(ImageList& images);
// ilItems: "point" (a point refers to the item) and "spec" (the edited one).
void FillItems(ImageList& images);

// A button's picture: "replace", "delete", "dbmodify", "dbadd", "dbdelete",
// "move", "database", "vertical", "horizontal"; null for another key.
QPixmap ButtonPicture(const QString& sKey);

} // namespace TTImages
