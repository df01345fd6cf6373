#pragma once
#include <QString>
#include <QStringList>

#include "app/Table2D.h"

#include <array>
#include <memory>

// The process-wide objects and flags, under their original names. Each
// module adds its own in a section of its own; ResetGlobals() brings every
// one back to its start value for tests. The objects are created at start
// and owned by the start-up code; here they are plain pointers.

namespace cadhost {
class Application;
}
class clsTovrin;
class clsAttDoc;
class clsHalvin;
class clsFunc;
class clsAttrECO;
class clsQuorel;
class clsSpecification;

// --- global objects
inline clsTovrin* oTovrin = nullptr;
inline clsAttDoc* oAttDoc = nullptr;
inline clsHalvin* oHalvin = nullptr;
inline clsFunc* oFunc = nullptr;
inline clsAttrECO* oAttrECO = nullptr;
inline clsQuorel* oQuorel = nullptr;
inline clsSpecification* oSpecification = nullptr;

// --- start-up
inline bool bHostTovrin = false;
inline bool bSWConnected = false;
inline QString sVersion;
inline QString sAppPath; // program folder
inline QString sExeName; // executable name without extension
inline QString sUserName;
inline QString sComputerName;
inline QStringList arrAdmins;
inline bool bIsAdmin = false;
inline QString sDBPanelText;
inline QString sDBPanelTip;
// The section the sections window opens on: "Документация", "Комплекты" or "Примечание".
inline QString sSectToShow;

// --- client marker files
inline bool bClientPernik = false;
inline bool bClientDalvo = false;
inline bool bClientSorvek = false;
inline bool bClientGolma = false;
inline bool bClientWirsk = false;

// --- status and cancel
// Set by stop buttons, polled by long loops.
inline bool bCancel = false;

// --- settings (loaded by Commun::GetSettingReg; the settings window sets them too)
// Flags
inline bool cfgSaveFileFR = false;
inline bool cfgSaveFileTI = false;
inline bool cfgSaveFileTT = false;
inline bool cfgAstericsControlTT = false;
inline bool cfgFindReferencesTT = false;
inline bool cfgAddLR = false;
inline bool cfgLinedLR = false;
inline bool cfgCustomFields = false;
inline bool cfgAccountFields = false;
inline bool cfgZoneFields = false;
inline bool cfgFirmCodeToNdoc = false;
inline bool cfgNew10LitInd = false;
inline bool cfgFontItalic = false;
inline bool cfgWorkersList = false;
inline bool cfgAttrDrawDef = false;
inline bool cfgLogoAdd = false;
inline bool cfgUpdateBaseFormats = false;
inline bool cfgUpdateMultipleFormats = false;
inline bool cfgAutosorting = false;
inline bool cfgPedaWithNewPage = false;
inline bool cfgObozRecognition = false;
inline bool cfgExec552D = false;
inline bool cfgMarkSymbols = false;
inline bool cfgSpecLenInMeters = false;
inline bool cfgSpecWeightInKg = false;
inline bool cfgRaisUnderHead = false;
inline bool cfgGroupStan = false;
inline bool cfgGroupPrch = false;
inline bool cfgGroupMate = false;
inline bool cfgViewCodes = false;
inline bool cfgShowMessage = false;
inline bool cfgCarryOfRecords = false;
inline bool cfgReadSpecOstrelDoc = false;
inline bool cfgSpecByDrawing = false;
inline bool cfgFindAsseDraw = false;
inline bool cfgFindPartDraw = false;
inline bool cfgTitleMassOnlyKg = false;
inline bool cfgTTPointsWithPoints = false;
inline bool cfgTTIndentedLine = false;
inline bool cfgFindNewVer = false;
inline bool cfgTovrinBomTableHidden = false;
inline bool cfgAutoAbbrWordsTT = false;
inline bool cfgAddSheetsSizesToPDF = false;
inline bool cfgLoadTopMost = false;
inline bool cfgOnlyBaseFrames = false;
inline bool cfgShowFormatsComboboxes = false;
// Codes and texts
inline QString cfgProjectsFolder;
inline QString cfgLibrFolder;
inline QString cfgFormatsFolder;
inline QString cfgDrafStdFolder;
inline QString cfgFirmCode;
inline QString cfgLinesExtWeight;
inline QString cfgLinesIntWeight;
inline QString cfgExcelFontName;
inline QString cfgRenewProject;
inline QString cfgProjIndexName;
inline QString cfgRenewIzmeDate;
inline QString cfgRenewDesiDate;
inline QString cfgRenewChecDate;
inline QString cfgRenewTconDate;
inline QString cfgRenewAddfDate;
inline QString cfgRenewNconDate;
inline QString cfgRenewApprDate;
inline QString cfgIzmlValue;
inline QString cfgLogoPath;
inline QString cfgVariantSpec;
inline QString cfgViewRenameOrder;
inline QString cfgLanguageSpec;
inline QString cfgPageApprovalNote;
inline QString cfgDocsForWiring;
inline QString cfgMassForDetaLessDrawing;
inline QString cfgMarkSymbolsType;
inline QString cfgSymbolOriginal;
inline QString cfgSymbolBorrow;
inline QString cfgSymbolPrimaryUsed;
inline QString cfgSymbolSecondaryUsed;
inline QString cfgStandards;
inline QString cfgObozSortBy;
inline QString cfgStanSortBy;
inline QString cfgPrchSortBy;
inline QString cfgObozNaimFrom;
inline QString cfgObozNaimToPartNumber;
inline QString cfgAttrToNaim;
inline QString cfgViewDetaMass;
inline QString cfgViewDetaGeom;
inline QString cfgFormatLBH;
inline QString cfgLBHSpaces;
inline QString cfgViewNameLanguage;
inline QString cfgShowViewScaleIf;
inline QString cfgStatrtSpecWindow;
inline QString cfgPartsListTitleForItem;
inline QString cfgPartsListTitleForPartNumber;
inline QString cfgPartsListTitleForDescription;
inline QString cfgViewChildCount;
inline QString cfgViewPieces;
inline QString cfgMolvikLeaderElbowColor;
inline QString cfgFindNewVerType;
inline QString cfgOccuNameSpecFrom;
inline QString cfgDuplicatesFolder;
inline QString cfgInvBookFile;
// Numbers; the four list families are separate globals in list order
inline qint32 cfgFirstItem = 0;
inline qint16 cfgAddLRIfSheetsCountGreateThan = 0;
inline qint32 cfgItemsStep0 = 0;
inline qint32 cfgItemsStep1 = 0;
inline qint32 cfgItemsStep2 = 0;
inline qint32 cfgItemsStep3 = 0;
inline qint32 cfgItemsStep4 = 0;
inline qint32 cfgItemsStep5 = 0;
inline qint32 cfgItemsReserve0 = 0;
inline qint32 cfgItemsReserve1 = 0;
inline qint32 cfgItemsReserve2 = 0;
inline qint32 cfgItemsReserve3 = 0;
inline qint32 cfgItemsReserve4 = 0;
inline qint32 cfgItemsReserve5 = 0;
inline qint32 cfgEmptyRowsRec0 = 0;
inline qint32 cfgEmptyRowsRec1 = 0;
inline qint32 cfgEmptyRowsRec2 = 0;
inline qint32 cfgEmptyRowsRec3 = 0;
inline qint32 cfgEmptyRowsRec4 = 0;
inline qint32 cfgEmptyRowsRec5 = 0;
inline qint32 cfgEmptyRowsRec6 = 0;
inline qint32 cfgEmptyRowsRec7 = 0;
inline qint32 cfgEmptyRowsSect0 = 0;
inline qint32 cfgEmptyRowsSect1 = 0;
inline qint32 cfgEmptyRowsSect2 = 0;
inline qint32 cfgEmptyRowsSect3 = 0;
inline qint32 cfgEmptyRowsSect4 = 0;
inline qint32 cfgEmptyRowsSect5 = 0;
inline qint32 cfgEmptyRowsSect6 = 0;
inline qint32 cfgEmptyRowsSect7 = 0;
inline qint32 cfgEmptyRowsSect8 = 0;
inline double cfgTTLineSpacing = 0.0;
// Export kinds: 0 PDF, 1 STEP, 2 DWG, 3 DXF, 4 JPG
inline std::array<bool, 5> arrPathDefault{}; // to the document's own folder
inline std::array<QString, 5> arrPathUser;   // user's folder
// Beside a PDF also make 1 STEP, 2 DWG, 3 DXF, 4 JPG; element 0 is unused
inline std::array<bool, 5> arrCreateMCAD{};
// Property names for length, width, height, area, volume
inline std::array<QString, 5> arrAttrNamesFor;
inline std::array<QString, 16> arrPoziSymbolWidth;
// Standard prefixes: all known ones, and those chosen, in the fixed order
inline QStringList arrStandardsAll;
// --- standards list
// The standard abbreviations chosen in the settings, always in the fixed
// order "GOST", "ГОСТ", "ОСТ", "СТП", "СТО", "ANSI", "BSI", "DIN", "GB",
// "ISO", "JIS"; built by the settings loader, read by the standard-product
// rules and sort keys as it stands (it may hold empty entries).
inline QStringList arrStandards;

// --- attribute catalogue
// One row per title-block attribute that travels to and from a CAD drawing,
// addressed as arrAttrCatalog[field][row]; the row numbers are fixed and
// used by other modules (8 IZME, 25 OBOZ, 26 NAIM, 27 TDOC, 29 LITE, 38 FRMT
// ...). Commun::AttrCatalogInit (attributes/AttrCatalog.h) writes the codes
// and captions; the settings loader fills the property-name columns.
inline constexpr int nAttrCatalogFields = 10;
inline constexpr int nAttrCatalogRows = 44;

enum AttrCatalogField : int {
    acfModelProperty = 0,   // model property also written; empty: none
    acfToDrawing = 1,       // "1": written to the drawing, "0": not
    acfLastWritten = 2,     // value at the last write into the drawing
    acfCode = 3,            // attribute code
    acfDrawingProperty = 4, // drawing property name in use
    acfUserDrawingProperty = 5,
    acfShortCaption = 6, // also the default drawing property name
    acfLongCaption = 7,
    // 8 and 9 are spare
};

inline QString arrAttrCatalog[nAttrCatalogFields][nAttrCatalogRows];

// --- start-up, window switching and watchdog
// Start-up's copy of the CAD layer's application object.
inline std::shared_ptr<cadhost::Application> swApp;
// A long CAD operation is under way: event handlers and the watchdog stay out.
inline bool bBusy = false;
// Set when a child window (about) closes; the title-block and frame windows
// then skip re-reading the document on their next activation.
inline bool bChildWindowClosed = false;

// --- title-block window
// The specification window is open: the title block read is the
// specification's.
inline bool bFromSpecWindow = false;
// Set by the title-block window's load: the kind of the active document
// (at most one is set) and, for a drawing, the kind of its first view's
// model.
inline bool bActivePartDoc = false;
inline bool bActiveAsseDoc = false;
inline bool bActiveDrawDoc = false;
inline bool bDrawShowsPart = false;
inline bool bDrawShowsAsse = false;
// The current sheet format's name, shared by the frame and title-block
// windows; "ESKD" when the title block came from the database.
inline QString sSheetFormatName;

// --- spreadsheet documents
// Raised while the program itself adds or changes sheets: its own handling
// of the spreadsheet's events ignores those changes.
inline bool bExcelEventsOff = false;

// --- specification window
// The executions table arrVar(field, execution), executions in the order of
// the load window; no executions until a load builds it.
enum VarField : qsizetype {
    VarSheet = 0,   // sheet of the assembly drawing showing the execution
    VarView,        // view showing it
    VarPict,        // picture number
    VarProj,        // project
    VarBase,        // base designation
    VarCode,        // project index (code)
    VarIsp,         // execution number; "00", "000", "00.00" the base one
    VarLite,        // litera list, comma-separated
    VarMass,        // mass of the assembly, kg
    VarConfig,      // active configuration
    VarPartNumber,  // the assembly's "Обозначение" property
    VarDescription, // the assembly's "Наименование" property
    VarDrawPath,    // the execution's assembly drawing
    VarDrawOboz,    // its designation
    VarDrawSize,    // its sheet format
    VarDrawPrim,    // note of its specification row
    VarAssePath,    // the execution's assembly file
    VarFieldCount
};
inline Table2D arrVar{VarFieldCount, 0};
// The execute option "NaimToPartNumber": component names go into the
// models' part numbers.
inline bool bNaimToPartNumber = false;
// The other execute options, as the execute dialog loads them from the
// settings of the same names and sets them from its controls.
inline bool bGetSpecification = false;    // "GetSpecification": write the specification out
inline QString sSpecificationFor;         // "SpecificationFor": "Print", "Edit" or ""
inline bool bPlaceAsInSpec = false;       // "PlaceAsInSpec": components into section folders
inline bool bRenameOccurences = false;    // "RenameOccurences"
inline bool bCompUpdate = false;          // "CompUpdate"
inline bool bAsseSaveAfterUpdate = false; // "AsseSaveAfterUpdate": save after the assembly update
inline bool bPoziUpdate = false;          // "PoziUpdate": item numbers into the drawings' BOM tables
inline bool bTableUpdate = false;         // "TableUpdate": the drawing update runs
inline bool bBalloonUpdate = false;       // no key: always off
inline bool bBaseViewNamesUpdate = false; // "BaseViewNamesUpdate"
// Filled before a build: a document's designation (field 0) and the
// designation of the document of its first use (field 1).
inline Table2D arrPrimaryUsed;
// The document types of TDOCS (not SPDS) in the table form of
// clsHalvin::DocTypeFromDB, read at each load of a specification.
inline Table2D arrDocTypes;

// --- inventory book
// The lines of the book file cfgInvBookFile as arrInvBook(column, line):
// 0 inventory number, 1 a field handed on as it is, 2 designation, 3 name.
// One empty line until Commun::InvBookLoad reads a book.
inline Table2D arrInvBook{4, 1};

void ResetGlobals();
// Layers above this one keep globals of types this one cannot see; they hook
// their reset in here, and ResetGlobals runs the hooks after its own work.
void AddGlobalsReset(void (*reset)());
