#pragma once

class ImageList;

// The pictures of the specification window, drawn here: the section icons
// of the component list and its buttons, the tab and column-header icons,
// the apply-button pictures and the toolbar's buttons in their normal,
// disabled and hot forms, and those of its execute dialog. Keys are those
// the controls name.
namespace SpecImages {

// Section words "sbor", "deta", "stan", "prch", "mate", "komt", "othe",
// each also with a prefix "vc", "ln" or "nocomp" and a suffix "_adop",
// "_lock" or "_adop_lock"; a section word with "up" or "down"; the tab
// pictures "headsbor", "headsborwire" and their "dis" forms; the column
// headers "sects", "qty", "dens", "attrlength", "attrarea", "attrvolume";
// "rec", "doku", "note", "nonote" and "stop".
void FillOccu(ImageList& images);

// "one", "cur" and "isp", each followed by a section word.
void FillApply(ImageList& images);

// The toolbar's keys: "execute", "load", "refresh", "sect", "title",
// "dataedit", "wtop", "autosort", "itemslock", "sett", "about".
void FillToolbar(ImageList& normal, ImageList& disabled, ImageList& hot);

// The execute dialog's frame pictures "excel", "asse", "draw", "comp" and
// its 24 x 24 form sheets "sheetA" (portrait), "sheetB" (landscape) with
// their grey forms "sheetAdis", "sheetBdis".
void FillExec(ImageList& images);

} // namespace SpecImages
