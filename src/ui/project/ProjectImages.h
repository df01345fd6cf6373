#pragma once

class ImageList;

// The project window's pictures: one per icon key of the tree and list
// (kind followed by category) and the project folder's; and the
// reference-check window's: the three kinds of file, other files ("nosw"),
// the header's ticked and empty boxes and the folder closed and open.
namespace ProjectImages {

void Fill(ImageList& ilCopyProj);
void FillCheckRef(ImageList& ilCont);

} // namespace ProjectImages
