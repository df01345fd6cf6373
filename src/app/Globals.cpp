/*
 * Puts the program-wide variables back to a blank state in one call, and lets other code have its
 * own state reset along with them. Such code hands a function to AddGlobalsReset once;
 * ResetGlobals first sets the variables named here and then runs the functions handed over. The
 * list of functions outlives a reset, so they run again at the next one.
 */
#include "app/Globals.h"

#include <vector>

namespace {

// The list is a static inside a function so that it is built at the first call. Initialisers of
// globals in other source files run in no fixed order, and one of them may add its hook before a
// list at file level would exist.
std::vector<void (*)()>& ResetHooks()
{
    static std::vector<void (*)()> hooks;
    return hooks;
}

} // namespace

// Hooks run in the order they were added, and one added twice runs twice. The pointer is kept
// unchecked and called later, so it must not be null.
void AddGlobalsReset(void (*reset)())
{
    ResetHooks().push_back(reset);
}

// Nothing ties this list to the declarations: a global added to the program keeps its old value
// through a reset until it gets a line here or a hook of its own.
void ResetGlobals()
{
    // These seven are null from here on and have to be set anew before anything uses them.
    oTovrin = nullptr;
    oAttDoc = nullptr;
    oHalvin = nullptr;
    oFunc = nullptr;
    oAttrECO = nullptr;
    oQuorel = nullptr;
    oSpecification = nullptr;

    bHostTovrin = false;
    bSWConnected = false;
    sVersion.clear();
    sAppPath.clear();
    sExeName.clear();
    sUserName.clear();
    sComputerName.clear();
    arrAdmins.clear();
    bIsAdmin = false;
    sDBPanelText.clear();
    sDBPanelTip.clear();

    bClientPernik = false;
    bClientDalvo = false;
    bClientSorvek = false;
    bClientGolma = false;
    bClientWirsk = false;

    bCancel = false;

    // bSWConnected is already false at this point, so the connection flag and swApp are both back
    // at their start once this line is done.
    swApp.reset();
    bBusy = false;
    bChildWindowClosed = false;
    bFromSpecWindow = false;
    bActivePartDoc = false;
    bActiveAsseDoc = false;
    bActiveDrawDoc = false;
    bDrawShowsPart = false;
    bDrawShowsAsse = false;
    sSheetFormatName.clear();
    bExcelEventsOff = false;

    // settings
    cfgSaveFileFR = false;
    // Settings become false, empty or zero, which need not be the value a setting has by default.
    // Whatever loads or fills in settings therefore has to run after the reset, or its values are
    // lost.
    cfgSaveFileTI = false;
    cfgSaveFileTT = false;
    cfgAstericsControlTT = false;
    cfgFindReferencesTT = false;
    cfgAddLR = false;
    cfgLinedLR = false;
    cfgCustomFields = false;
    cfgAccountFields = false;
    cfgZoneFields = false;
    cfgFirmCodeToNdoc = false;
    cfgNew10LitInd = false;
    cfgFontItalic = false;
    cfgWorkersList = false;
    cfgAttrDrawDef = false;
    cfgLogoAdd = false;
    cfgUpdateBaseFormats = false;
    cfgUpdateMultipleFormats = false;
    cfgAutosorting = false;
    cfgPedaWithNewPage = false;
    cfgObozRecognition = false;
    cfgExec552D = false;
    cfgMarkSymbols = false;
    cfgSpecLenInMeters = false;
    cfgSpecWeightInKg = false;
    cfgRaisUnderHead = false;
    cfgGroupStan = false;
    cfgGroupPrch = false;
    cfgGroupMate = false;
    cfgViewCodes = false;
    cfgShowMessage = false;
    cfgCarryOfRecords = false;
    cfgReadSpecOstrelDoc = false;
    cfgSpecByDrawing = false;
    cfgFindAsseDraw = false;
    cfgFindPartDraw = false;
    cfgTitleMassOnlyKg = false;
    cfgTTPointsWithPoints = false;
    cfgTTIndentedLine = false;
    cfgFindNewVer = false;
    cfgTovrinBomTableHidden = false;
    cfgAutoAbbrWordsTT = false;
    cfgAddSheetsSizesToPDF = false;
    cfgLoadTopMost = false;
    cfgOnlyBaseFrames = false;
    cfgShowFormatsComboboxes = false;
    cfgProjectsFolder.clear();
    cfgLibrFolder.clear();
    cfgFormatsFolder.clear();
    cfgDrafStdFolder.clear();
    cfgFirmCode.clear();
    cfgLinesExtWeight.clear();
    cfgLinesIntWeight.clear();
    cfgExcelFontName.clear();
    cfgRenewProject.clear();
    cfgProjIndexName.clear();
    cfgRenewIzmeDate.clear();
    cfgRenewDesiDate.clear();
    cfgRenewChecDate.clear();
    cfgRenewTconDate.clear();
    cfgRenewAddfDate.clear();
    cfgRenewNconDate.clear();
    cfgRenewApprDate.clear();
    cfgIzmlValue.clear();
    cfgLogoPath.clear();
    cfgVariantSpec.clear();
    cfgViewRenameOrder.clear();
    cfgLanguageSpec.clear();
    cfgPageApprovalNote.clear();
    cfgDocsForWiring.clear();
    cfgMassForDetaLessDrawing.clear();
    cfgMarkSymbolsType.clear();
    cfgSymbolOriginal.clear();
    cfgSymbolBorrow.clear();
    cfgSymbolPrimaryUsed.clear();
    cfgSymbolSecondaryUsed.clear();
    cfgStandards.clear();
    cfgObozSortBy.clear();
    cfgStanSortBy.clear();
    cfgPrchSortBy.clear();
    cfgObozNaimFrom.clear();
    cfgObozNaimToPartNumber.clear();
    cfgAttrToNaim.clear();
    cfgViewDetaMass.clear();
    cfgViewDetaGeom.clear();
    cfgFormatLBH.clear();
    cfgLBHSpaces.clear();
    cfgViewNameLanguage.clear();
    cfgShowViewScaleIf.clear();
    cfgStatrtSpecWindow.clear();
    cfgPartsListTitleForItem.clear();
    cfgPartsListTitleForPartNumber.clear();
    cfgPartsListTitleForDescription.clear();
    cfgViewChildCount.clear();
    cfgViewPieces.clear();
    cfgMolvikLeaderElbowColor.clear();
    cfgFindNewVerType.clear();
    cfgOccuNameSpecFrom.clear();
    cfgDuplicatesFolder.clear();
    cfgInvBookFile.clear();
    cfgFirstItem = 0;
    cfgAddLRIfSheetsCountGreateThan = 0;
    // The numbered settings are separate variables, not arrays, and their ranges differ: steps and
    // reserves run from 0 to 5, the Rec rows from 0 to 7, the Sect rows from 0 to 8. Widening a
    // range needs a new line here as well.
    cfgItemsStep0 = 0;
    cfgItemsStep1 = 0;
    cfgItemsStep2 = 0;
    cfgItemsStep3 = 0;
    cfgItemsStep4 = 0;
    cfgItemsStep5 = 0;
    cfgItemsReserve0 = 0;
    cfgItemsReserve1 = 0;
    cfgItemsReserve2 = 0;
    cfgItemsReserve3 = 0;
    cfgItemsReserve4 = 0;
    cfgItemsReserve5 = 0;
    cfgEmptyRowsRec0 = 0;
    cfgEmptyRowsRec1 = 0;
    cfgEmptyRowsRec2 = 0;
    cfgEmptyRowsRec3 = 0;
    cfgEmptyRowsRec4 = 0;
    cfgEmptyRowsRec5 = 0;
    cfgEmptyRowsRec6 = 0;
    cfgEmptyRowsRec7 = 0;
    cfgEmptyRowsSect0 = 0;
    cfgEmptyRowsSect1 = 0;
    cfgEmptyRowsSect2 = 0;
    cfgEmptyRowsSect3 = 0;
    cfgEmptyRowsSect4 = 0;
    cfgEmptyRowsSect5 = 0;
    cfgEmptyRowsSect6 = 0;
    cfgEmptyRowsSect7 = 0;
    cfgEmptyRowsSect8 = 0;
    cfgTTLineSpacing = 0.0;
    // fill overwrites the elements and keeps their number, so an index that was valid before stays
    // valid. The two arrStandards lists further down are cleared instead and hold no elements
    // afterwards.
    arrPathDefault.fill(false);
    arrPathUser.fill(QString());
    arrCreateMCAD.fill(false);
    arrAttrNamesFor.fill(QString());
    arrPoziSymbolWidth.fill(QString());
    arrStandardsAll.clear();
    arrStandards.clear();
    // Both loops go by reference; over copies, the catalogue would keep its texts. Only the texts
    // are emptied, the shape of the table stays.
    for (auto& field : arrAttrCatalog)
        for (QString& value : field)
            value.clear();

    // A fresh table replaces the old one whole, so no earlier cell survives. This one and
    // arrInvBook are built with explicit sizes, while arrPrimaryUsed and arrDocTypes start as
    // default tables.
    arrVar = Table2D(VarFieldCount, 0);
    bNaimToPartNumber = false;
    bGetSpecification = false;
    sSpecificationFor.clear();
    bPlaceAsInSpec = false;
    bRenameOccurences = false;
    bCompUpdate = false;
    bAsseSaveAfterUpdate = false;
    bPoziUpdate = false;
    bTableUpdate = false;
    bBalloonUpdate = false;
    bBaseViewNamesUpdate = false;
    arrPrimaryUsed = Table2D();
    arrDocTypes = Table2D();
    arrInvBook = Table2D(4, 1);
    // Run last, so a hook sees the globals already reset and a value it sets in them stays. A hook
    // must not call AddGlobalsReset, since growing the vector during this loop can invalidate the
    // iteration, nor ResetGlobals, which would call it again without end.
    for (void (*reset)() : ResetHooks())
        reset();
}
