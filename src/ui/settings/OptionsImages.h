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

// The pictures of the page "&Сп": the grouped kinds "stan", "prch",
// "mate", the two orders "sortAlpha" and "sortParam", and the sections by
// their keys of SectionKeys.
void FillSpec(ImageList& images);

// A section of the specification: its picture's key and its name.
struct Section {
    const char* key;
    const char* name;
};
// The sections over the item-number boxes (complexes to wiring) and over
// the empty-row boxes (documentation to kits).
extern const Section kItemSections[7];
extern const Section kEmptyRowSections[8];

} // namespace OptionsImages
