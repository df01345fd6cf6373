#pragma once
#include <QIcon>

class ImageList;

// The scale window's pictures, drawn here: a sheet and the ten kinds of
// drawing views, and the window's icon.
namespace ScaleImages {

// "Sheet", "Section", "Removed", "Detail", "Projected", "Auxiliary",
// "Standard", "Named", "Predefined", "Relative" and "Alternate".
void FillViews(ImageList& images);
QIcon WindowIcon();

} // namespace ScaleImages
