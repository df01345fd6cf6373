#pragma once

class ImageList;
class QPixmap;

// The find window's pictures: a coloured and a grey picture per object
// kind (keys "1" to "11", the kind's index plus one), the states of a
// listed drawing (keys "SLDDRW", "MakedPDF", "MakePdf", "OpenDraw",
// "CloseDraw", "MakePrint", "Printed", "lt") and the buttons'.
namespace FindImages {

void FillKinds(ImageList& imlFindIn, ImageList& imlFindInDis);
void FillFiles(ImageList& imlFiles);
QPixmap SwapPicture();
QPixmap FolderPicture();
QPixmap UpdatePicture();

} // namespace FindImages
