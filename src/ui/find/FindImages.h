#pragma once

class ImageList;
class QPixmap;

// The find window's pictures: a coloured and a grey picture per object
// kind (keys "1" to "11", the kind's index plus one) and the swap button's.
namespace FindImages {

void FillKinds(ImageList& imlFindIn, ImageList& imlFindInDis);
QPixmap SwapPicture();

} // namespace FindImages
