#pragma once

class ImageList;

// The project window's pictures: one per icon key of the tree and list
// (kind followed by category) and the project folder's.
namespace ProjectImages {

void Fill(ImageList& ilCopyProj);

} // namespace ProjectImages
