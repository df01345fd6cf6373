#pragma once

class ImageList;

// The pictures of the settings window, drawn here: the change-registration
// sheet "LR", the eight sheet previews "ThickAccoCust" ... "ThinNoAccoNoCust"
// (outer and horizontal line weights, accounting and customer fields) and
// the italic button's "italic".
namespace OptionsImages {

void FillDesign(ImageList& images);

} // namespace OptionsImages
