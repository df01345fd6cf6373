/*
 * Gives the object model's options as plain int values, so the compiler does not object when a
 * constant from the wrong group is passed. A number has meaning only together with the property or
 * argument that takes it: -4105 is automatic calculation in one place and automatic colour in
 * another. Being constexpr at namespace scope, each has internal linkage, so many sources can
 * include the header without clashing definitions.
 */
#pragma once

// The spreadsheet's published constants, by their own names, so that code
// written against the object model uses the names its users know.
namespace wb {

// Calculation
constexpr int xlCalculationAutomatic = -4105;
constexpr int xlCalculationManual = -4135;

// Cursor
constexpr int xlDefault = -4143;
constexpr int xlWait = 2;
constexpr int xlNorthwestArrow = 1;
constexpr int xlIBeam = 3;

// Window
constexpr int xlNormalView = 1;
constexpr int xlPageBreakPreview = 2;
constexpr int xlPageLayoutView = 3;
constexpr int xlMaximized = -4137;
constexpr int xlMinimized = -4140;
// A window state, whereas xlNormalView is a view; it has the same value as xlDefault, the cursor.
constexpr int xlNormal = -4143;

// Alignment
constexpr int xlGeneral = 1;
constexpr int xlLeft = -4131;
constexpr int xlCenter = -4108;
constexpr int xlRight = -4152;
constexpr int xlTop = -4160;
constexpr int xlBottom = -4107;
constexpr int xlJustify = -4130;
constexpr int xlDistributed = -4117;
constexpr int xlFill = 5;
constexpr int xlCenterAcrossSelection = 7;

// Orientation of text (degrees are given as numbers -90..90)
constexpr int xlHorizontal = -4128;
constexpr int xlUpward = -4171;
constexpr int xlDownward = -4170;

// Border indexes
constexpr int xlDiagonalDown = 5;
constexpr int xlDiagonalUp = 6;
constexpr int xlEdgeLeft = 7;
constexpr int xlEdgeTop = 8;
constexpr int xlEdgeBottom = 9;
constexpr int xlEdgeRight = 10;
constexpr int xlInsideVertical = 11;
constexpr int xlInsideHorizontal = 12;

// Line styles
constexpr int xlContinuous = 1;
constexpr int xlDash = -4115;
constexpr int xlDashDot = 4;
constexpr int xlDashDotDot = 5;
constexpr int xlDot = -4118;
constexpr int xlDouble = -4119;
constexpr int xlSlantDashDot = 13;
constexpr int xlLineStyleNone = -4142;
// Equal to xlLineStyleNone, so one switch cannot have a case for both.
constexpr int xlNone = -4142;

// Border weights
constexpr int xlHairline = 1;
constexpr int xlThin = 2;
constexpr int xlMedium = -4138;
constexpr int xlThick = 4;

// Colour indexes
constexpr int xlColorIndexAutomatic = -4105;
constexpr int xlColorIndexNone = -4142;

// Theme colours
constexpr int xlThemeColorDark1 = 1;
constexpr int xlThemeColorLight1 = 2;
constexpr int xlThemeColorDark2 = 3;
constexpr int xlThemeColorLight2 = 4;
constexpr int xlThemeColorAccent1 = 5;
// Accents 2 to 5 take the values between, so accent 3 is xlThemeColorAccent1 + 2 = 7.
constexpr int xlThemeColorAccent6 = 10;
constexpr int xlThemeColorHyperlink = 11;
constexpr int xlThemeColorFollowedHyperlink = 12;

// Underline
constexpr int xlUnderlineStyleNone = -4142;
constexpr int xlUnderlineStyleSingle = 2;

// Find
constexpr int xlValues = -4163;
// Searches the formula text, or the value in the general format when the cell has no formula;
// xlValues searches the value in the cell's own number format.
constexpr int xlFormulas = -4123;
constexpr int xlPart = 2;
// The pattern must cover the whole text, which also bounds its length: "a?" fits only texts of 2
// or 3 UTF-16 units.
constexpr int xlWhole = 1;
constexpr int xlByRows = 1;
constexpr int xlByColumns = 2;
constexpr int xlNext = 1;
constexpr int xlPrevious = 2;

// Insert / delete
constexpr int xlShiftDown = -4121;
constexpr int xlShiftToRight = -4161;
constexpr int xlShiftUp = -4162;
constexpr int xlShiftToLeft = -4159;

// Paste
constexpr int xlPasteAll = -4104;
constexpr int xlPasteFormats = -4122;
constexpr int xlPasteValues = -4163;
constexpr int xlPasteSpecialOperationNone = -4142;
constexpr int xlCopy = 1;
// Neither this nor xlCopy is 0, which CutCopyMode keeps for its third state.
constexpr int xlCut = 2;

// Page set-up
constexpr int xlPortrait = 1;
constexpr int xlLandscape = 2;
constexpr int xlPaperLetter = 1;
constexpr int xlPaperA3 = 8;
constexpr int xlPaperA4 = 9;
constexpr int xlPaperA5 = 11;
// Directions, not page settings, equal to xlShiftDown and xlShiftToRight.
constexpr int xlDown = -4121;
constexpr int xlToRight = -4161;

// Values of the error kind
constexpr int xlErrDiv0 = 2007;
constexpr int xlErrNA = 2042;
constexpr int xlErrName = 2029;
constexpr int xlErrNull = 2000;
constexpr int xlErrNum = 2036;
constexpr int xlErrRef = 2023;
constexpr int xlErrValue = 2015;

// Sheet limits
constexpr int MaxRows = 1048576;
// 2 to the power 14, as MaxRows is 2 to the power 20; both count from 1, so they are themselves
// valid last indexes.
constexpr int MaxColumns = 16384;

} // namespace wb
