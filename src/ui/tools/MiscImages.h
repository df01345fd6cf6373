#pragma once
#include <QPixmap>
#include <QString>

class ImageList;

// The miscellaneous-tools window's pictures, drawn here.
namespace MiscImages {

// ilMisc: "SLDASM", "SLDPRT", "SLDASMLW", "SLDPRTLW", "SLDDRW", "SKETCH",
// "mate", "stan", "prch", "lt".
void FillMisc(ImageList& images);

// A button's picture by name: the four rename kinds ("RenViews",
// "RenDatumTags", "RenSurfaces", "RenDims"), "RenSheets", "LabelLocation",
// the roughness signs "SFSym0" to "SFSym3" and "GOSTDefault", and the
// smaller tools ("Copy", "Folder", "Open", "Update", "Swap", "Paste").
QPixmap ButtonPicture(const QString& sName);

} // namespace MiscImages
