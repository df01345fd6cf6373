#pragma once

// What the all-windows layout check finds and accepts, each with its
// reason. A window is named as the check names it ("frmTT", "frmSpec B",
// "InputBox"); a control by its path from the window, a path ending in "*"
// taking every control below; the kind is the check's ("outside",
// "overlap", "text"); the detail, when given, is a part of the fault's
// detail that must be there.
struct AcceptedLayout {
    const char* window;
    const char* control;
    const char* kind;
    const char* detail;
    const char* reason;
};

inline const AcceptedLayout kAcceptedLayouts[] = {
    // Lists: long names in fixed columns end in «…»; the column is widened
    // by dragging its header, as in any list of files.
    {"frmProjSW", "frmProjSWClient/lvItems", "text", "column «Имя", "file names end in «…» in the name column"},
    {"frmProjSW", "frmProjSWClient/tvTree", "text", "", "the tree scrolls sideways to its deep file names"},
    {"frmMiscSW", "frmMiscSWClient/fraTab/fraCont/lvCont", "text", "", "file names end in «…»"},
    {"frmSpec A", "QWidget/fraOccu/lvOccu", "text", "column «Имя файла»", "file names end in «…»"},
    {"frmTT", "frmTTClient/lvItems", "text", "column «Обозначение»", "item names end in «…»"},
    {"frmTT", "frmTTClient/lvPointsDB", "text", "row",
     "points and notes end in «…»; the point editor shows them whole"},
    {"frmTT", "frmTTClient/tvFavorDB", "text", "", "the tree scrolls sideways to its long points"},
    // Boxes that show a designation or a name read only: they scroll.
    {"frmSpec A", "QWidget/fraOccu/txt*", "text", "", "a designation or a description box scrolls to its end"},
    {"frmSpec B", "QWidget/fraOccu/txt*", "text", "", "a designation or a description box scrolls to its end"},
    // The specification window's execution tabs scroll with the bar's arrows.
    {"frmSpec A", "QWidget/fraOccu/tsVars", "text", "out of the bar", "the execution tabs scroll with arrows"},
    {"frmSpec B", "QWidget/fraOccu/tsVars", "text", "out of the bar", "the execution tabs scroll with arrows"},
    {"frmSpec A", "QWidget/fraOccu/picSp", "outside", "", "the heading strip runs under the frame's right edge"},
    {"frmSpec A", "QWidget/fraOccu/lblOccu", "overlap", "picViewOccu", "the view switch stands on the heading"},
    {"frmSpec B", "QWidget/fraOccu/lblOccu", "overlap", "picViewOccu", "the view switch stands on the heading"},
    {"frmSpec A", "QWidget/fraOccu/picViewOccu", "overlap", "tsVars", "the view switch ends on the tabs' edge"},
    {"frmSpec B", "QWidget/fraOccu/picViewOccu", "overlap", "tsVars", "the view switch ends on the tabs' edge"},
    {"frmSpec A", "QWidget/fraOccu/txtPrim", "overlap", "picVarSp", "the variant mark stands in the note box's corner"},
    {"frmSpec B", "QWidget/fraOccu/txtPrim", "overlap", "picVarSp", "the variant mark stands in the note box's corner"},
    // The title-block window draws the drawing's title block: its cells,
    // the marks of fields that go to the drawing and the coloured
    // backgrounds lie over each other as the block's lines do.
    {"frmTitle1", "frmTitle1Client/*", "overlap", "", "the title block's cells and marks lie over each other"},
    {"frmTitle1", "frmTitle1Client/fraTitle1/chk*", "outside", "", "the check boxes stand on the block's edge"},
    {"frmTitle1", "frmTitle1Client/fraTitle1/txtAtop", "outside", "", "the larger size's last row on the edge"},
    // Controls that stand on others by design.
    {"frmFrame", "frmFrameClient/lbl*", "overlap", "", "the sheet pictures lie over each other as the sheets do"},
    {"frmFrame", "frmFrameClient/fraSepa", "outside", "", "the separator runs to the window's edges"},
    {"frmFindSW", "frmFindSWClient/*", "outside", "", "the small size hides the folder column and the bottom row"},
    {"frmFindSW", "frmFindSWClient/*", "overlap", "sbStatus", "the small size's status bar covers the bottom row"},
    {"frmOptions", "fraOptions(0)/fraPaths/chkDefPaths*", "overlap", "txtUserPaths", "a box's tick on its path box"},
    {"frmOptions", "fraOptions(0)/picLR", "overlap", "Picture1", "the sheet picture on its background"},
    {"frmProjSW", "frmProjSWClient/imgProjDir", "overlap", "", "the folder picture on the frame's corner"},
    {"frmProjSW", "frmProjSWClient/txtFind", "overlap", "cmdFindClear", "the clear button inside the find box"},
    {"frmTT", "frmTTClient/txtFind", "overlap", "cmdClear", "the clear button inside the find box"},
    {"frmTT", "frmTTClient/imgSplitVert", "overlap", "", "the splitter is dragged over the lists' edges"},
    {"frmTT", "frmTTClient/TabStrip1", "overlap", "txtFind", "the find box on the tabs' lower edge"},
    {"frmTT", "frmTTClient/lbl*", "overlap", "", "a heading or a count on its list's edge"},
    {"frmTT", "frmTTClient/txtPoint", "overlap", "picSymbols", "the symbols bar inside the point box"},
    {"frmTT", "frmTTClient/picCmd/picSetts*", "", "", "the settings panel slides in from the edge"},
    {"frmMiscSW", "frmMiscSWClient/fraTab/fraSFSymbol/cbo*", "overlap", "", "the list over its own box"},
    {"frmMiscSW", "frmMiscSWClient/fraTab/fraVirt/txtVirtPartName", "overlap", "chkQtyToName", "a tick in the box"},
    {"frmSect", "fraSect", "overlap", "picNaim", "the name strip on the frame's lower edge"},
    // A pixel or a few short in the test's font: readable whole.
    {"frmMiscSW", "frmMiscSWClient/fraTab/fraFind/cmdRenOccu", "text", "", "shows whole: the style's margin is less"},
    {"frmMiscSW", "frmMiscSWClient/fraTab/fraVirt/chkWorkWithDB", "text", "", "drawn as a button, text over all of it"},
    {"frmMiscSW", "frmMiscSWClient/fraTab/fraVirt/lblRefDes", "text", "", "a brace a pixel wider than its label"},
};
