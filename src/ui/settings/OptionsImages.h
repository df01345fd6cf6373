#pragma once

class ImageList;

// The pictures of the settings window, drawn here: the change-registration
// sheet "LR", the eight sheet previews "ThickAccoCust" ... "ThinNoAccoNoCust"
// (outer and horizontal line weights, accounting and customer fields) and
// the italic button's "italic".
namespace OptionsImages {

void FillDesign(ImageList& images);
// The small icons of the catalogue lists: "draw_sw" (written to the
// drawing), "part_pe" (a model parameter) and "empty".
void FillIcons16(ImageList& images);

} // namespace OptionsImages
