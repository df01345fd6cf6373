/*
 * Checks how GetSettingReg turns stored text into the cfg and arr globals: defaults for missing
 * keys, replacements for values it cannot use, and a message for those it reports. A test writes
 * keys with Put, calls the loader and then compares the globals, which outlive a load and so may
 * carry values from one case to the next. A RecordingMessageSink has to exist before the load to
 * catch its messages. The ClientMarkerTest cases also lay marker files in the program folder, and
 * these win over what the store holds.
 */
#include <QDir>
#include <QFontDatabase>
#include <QImage>

#include <functional>
#include <vector>

#include "RecordingMessageSink.h"
#include "SettingsTestFixture.h"
#include "app/SettingsLoader.h"

namespace {

// One stored text and what its global must hold after a load. pGlobal points at the live global,
// so it is read only once the loader has run.
struct TextCase {
    const char* sKey;
    const char* sStored; // nullptr: key missing
    QString* pGlobal;
    const char* sExpected;
};

// The same for a switch. The stored side stays text because values other than "0" and "1" are
// tried as well.
struct FlagCase {
    const char* sKey;
    const char* sStored;
    bool* pGlobal;
    bool bExpected;
};

// Copies the numbers out at the moment of the call, so that separate globals can be compared as
// one list. The result does not follow later loads; call it again after each one.
std::vector<qint32> Values(std::initializer_list<qint32*> globals)
{
    std::vector<qint32> v;
    for (qint32* g : globals)
        v.push_back(*g);
    return v;
}

std::vector<qint32> ItemsStep()
{
    return Values({&cfgItemsStep0, &cfgItemsStep1, &cfgItemsStep2, &cfgItemsStep3, &cfgItemsStep4, &cfgItemsStep5});
}
std::vector<qint32> ItemsReserve()
{
    return Values({&cfgItemsReserve0, &cfgItemsReserve1, &cfgItemsReserve2, &cfgItemsReserve3, &cfgItemsReserve4,
                   &cfgItemsReserve5});
}
std::vector<qint32> EmptyRowsRec()
{
    return Values({&cfgEmptyRowsRec0, &cfgEmptyRowsRec1, &cfgEmptyRowsRec2, &cfgEmptyRowsRec3, &cfgEmptyRowsRec4,
                   &cfgEmptyRowsRec5, &cfgEmptyRowsRec6, &cfgEmptyRowsRec7});
}
// Nine values, one more than EmptyRowsRec. The count matters, since a stored list of any other
// length is refused as a whole.
std::vector<qint32> EmptyRowsSect()
{
    return Values({&cfgEmptyRowsSect0, &cfgEmptyRowsSect1, &cfgEmptyRowsSect2, &cfgEmptyRowsSect3, &cfgEmptyRowsSect4,
                   &cfgEmptyRowsSect5, &cfgEmptyRowsSect6, &cfgEmptyRowsSect7, &cfgEmptyRowsSect8});
}

} // namespace

TEST_F(SettingsTest, EmptyStoreGivesEveryDefault)
{
    // Created before the load so that nothing is missed: an empty store has to load without a
    // word.
    RecordingMessageSink sink;
    Commun::GetSettingReg();
    EXPECT_TRUE(sink.messages.isEmpty());

    // Defaults differ from switch to switch, so each is listed with its own. A missing key is not
    // the same as a stored "0": cfgSaveFileFR is on here and off once "0" is stored.
    const std::vector<std::pair<bool*, bool>> flags = {{&cfgSaveFileFR, true},
                                                       {&cfgSaveFileTI, true},
                                                       {&cfgSaveFileTT, true},
                                                       {&cfgAstericsControlTT, true},
                                                       {&cfgFindReferencesTT, true},
                                                       {&cfgAddLR, true},
                                                       {&cfgLinedLR, true},
                                                       {&cfgCustomFields, true},
                                                       {&cfgAccountFields, true},
                                                       {&cfgZoneFields, true},
                                                       {&cfgFirmCodeToNdoc, true},
                                                       {&cfgNew10LitInd, false},
                                                       {&cfgFontItalic, false},
                                                       {&cfgWorkersList, false},
                                                       {&cfgAttrDrawDef, true},
                                                       {&cfgLogoAdd, false},
                                                       {&cfgUpdateBaseFormats, true},
                                                       {&cfgUpdateMultipleFormats, true},
                                                       {&cfgAutosorting, true},
                                                       {&cfgPedaWithNewPage, false},
                                                       {&cfgObozRecognition, true},
                                                       {&cfgExec552D, false},
                                                       {&cfgMarkSymbols, true},
                                                       {&cfgSpecLenInMeters, true},
                                                       {&cfgSpecWeightInKg, false},
                                                       {&cfgRaisUnderHead, false},
                                                       {&cfgGroupStan, true},
                                                       {&cfgGroupPrch, true},
                                                       {&cfgGroupMate, true},
                                                       {&cfgViewCodes, false},
                                                       {&cfgShowMessage, true},
                                                       {&cfgCarryOfRecords, false},
                                                       {&cfgReadSpecOstrelDoc, false},
                                                       {&cfgSpecByDrawing, false},
                                                       {&cfgFindAsseDraw, false},
                                                       {&cfgFindPartDraw, false},
                                                       {&cfgTitleMassOnlyKg, true},
                                                       {&cfgTTPointsWithPoints, false},
                                                       {&cfgTTIndentedLine, false},
                                                       {&cfgFindNewVer, false},
                                                       {&cfgTovrinBomTableHidden, false},
                                                       {&cfgAutoAbbrWordsTT, false},
                                                       {&cfgAddSheetsSizesToPDF, false},
                                                       {&cfgLoadTopMost, false},
                                                       {&cfgOnlyBaseFrames, true},
                                                       {&cfgShowFormatsComboboxes, false}};
    // The pointers carry no names, so a failure gives the position in the table, counted from 0:
    // "flag #3" is cfgAstericsControlTT.
    for (size_t i = 0; i < flags.size(); ++i)
        EXPECT_EQ(*flags[i].first, flags[i].second) << "flag #" << i;

    // Numbered choices are kept as text, so "2" is compared as a string and not as a number. These
    // are the values for a missing key; a key stored empty can end up different, as cfgStanSortBy
    // does: "0" when missing, "1" when empty.
    const std::vector<std::pair<QString*, const char*>> texts = {
        {&cfgProjectsFolder, ""},
        {&cfgLibrFolder, ""},
        {&cfgFormatsFolder, ""},
        {&cfgDrafStdFolder, ""},
        {&cfgFirmCode, ""},
        {&cfgLinesExtWeight, "2"},
        {&cfgLinesIntWeight, "1"},
        {&cfgExcelFontName, "Arial"},
        {&cfgRenewProject, "1"},
        {&cfgProjIndexName, "Код"},
        {&cfgRenewIzmeDate, "0"},
        {&cfgRenewDesiDate, "0"},
        {&cfgRenewChecDate, "0"},
        {&cfgRenewTconDate, "0"},
        {&cfgRenewAddfDate, "0"},
        {&cfgRenewNconDate, "0"},
        {&cfgRenewApprDate, "0"},
        {&cfgIzmlValue, "Зам."},
        {&cfgLogoPath, ""},
        {&cfgVariantSpec, "0"},
        {&cfgViewRenameOrder, "0"},
        {&cfgLanguageSpec, "0"},
        {&cfgPageApprovalNote, "Размножать по особому указанию"},
        {&cfgDocsForWiring, "СБ,МЭ,Э3,Э4,ТЭ4,ТБ"},
        {&cfgMassForDetaLessDrawing, "1"},
        {&cfgMarkSymbolsType, "0"},
        {&cfgSymbolOriginal, "0"},
        {&cfgSymbolBorrow, "1"},
        {&cfgSymbolPrimaryUsed, "0"},
        {&cfgSymbolSecondaryUsed, "1"},
        {&cfgStandards, "GOST,ГОСТ"},
        {&cfgObozSortBy, "0"},
        {&cfgStanSortBy, "0"},
        {&cfgPrchSortBy, "0"},
        {&cfgObozNaimFrom, "1"},
        {&cfgObozNaimToPartNumber, "0"},
        {&cfgAttrToNaim, "0"},
        {&cfgViewDetaMass, "0"},
        {&cfgViewDetaGeom, "0"},
        {&cfgFormatLBH, "1"},
        {&cfgLBHSpaces, "1"},
        {&cfgViewNameLanguage, "0"},
        {&cfgShowViewScaleIf, "0"},
        {&cfgStatrtSpecWindow, "0"},
        {&cfgPartsListTitleForItem, "ITEM"},
        {&cfgPartsListTitleForPartNumber, "PART NUMBER"},
        {&cfgPartsListTitleForDescription, "DESCRIPTION"},
        {&cfgViewChildCount, "0"},
        {&cfgViewPieces, "0"},
        {&cfgMolvikLeaderElbowColor, "-1"},
        {&cfgFindNewVerType, "1"},
        {&cfgOccuNameSpecFrom, "0"},
        {&arrAttrNamesFor[0], "L,PL,G_L"},
        {&arrAttrNamesFor[1], "Width"},
        {&arrAttrNamesFor[2], "Height"},
        {&arrAttrNamesFor[3], "Area"},
        {&arrAttrNamesFor[4], "Volume"},
        {&cfgDuplicatesFolder, "X:\\УКД\\ДУБЛИКАТЫ"},
        {&cfgInvBookFile, "X:\\РАЗРАБОТКА\\DATA\\Инвентарная книга ЗУГК.txt"}};
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(*texts[i].first, QString::fromUtf8(texts[i].second)) << "text #" << i;

    EXPECT_EQ(cfgFirstItem, 1);
    EXPECT_EQ(cfgAddLRIfSheetsCountGreateThan, 2);
    // An exact comparison is fine here, as 1.0 has an exact binary form; so do 0.5, 1.5 and 2 in
    // the tests below.
    EXPECT_EQ(cfgTTLineSpacing, 1.0);
    EXPECT_EQ(ItemsStep(), std::vector<qint32>(6, 1));
    EXPECT_EQ(ItemsReserve(), std::vector<qint32>(6, 0));
    EXPECT_EQ(EmptyRowsRec(), std::vector<qint32>(8, 0));
    EXPECT_EQ(EmptyRowsSect(), std::vector<qint32>(9, 1));
    // Built from the text in cfgStandards, "GOST,ГОСТ", while arrStandardsAll holds all eleven
    // known names whatever is chosen.
    EXPECT_EQ(arrStandards, QStringList({"GOST", "ГОСТ"}));
    EXPECT_EQ(arrStandardsAll.size(), 11);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(arrPathDefault[i]);
        EXPECT_EQ(arrPathUser[i], "");
        EXPECT_FALSE(arrCreateMCAD[i]);
    }
    for (const QString& width : arrPoziSymbolWidth)
        EXPECT_EQ(width, "3");
    // The program folder has no marker file here, so no client may be recognised; one flag set
    // would make the whole expression true.
    EXPECT_FALSE(bClientPernik || bClientDalvo || bClientSorvek || bClientGolma || bClientWirsk);
}

TEST_F(SettingsTest, StoredValuesAndTheirReplacements)
{
    // A refused value does not always fall back to the default for a missing key:
    // cfgViewRenameOrder is "0" when missing but "1" for a stored "7", and cfgFormatLBH is "1"
    // when missing but "0" when stored empty. An empty text may also be kept, as for SymbolBorrow,
    // or replaced, as for PartsListTitleForItem. Words are compared with their letter case: "Шифр"
    // is taken, "шифр" gives "Код".
    const std::vector<TextCase> cases = {
        {"LinesExtWeight", "5", &cfgLinesExtWeight, "2"},
        {"LinesIntWeight", "5", &cfgLinesIntWeight, "1"},
        {"LinesIntWeight", "3", &cfgLinesIntWeight, "3"},
        {"ObozNaimFrom", "4", &cfgObozNaimFrom, "1"},
        {"ObozNaimFrom", "0", &cfgObozNaimFrom, "0"},
        {"AttrToNaim", "3", &cfgAttrToNaim, "0"},
        {"OccuNameSpecFrom", "3", &cfgOccuNameSpecFrom, "0"},
        {"OccuNameSpecFrom", "2", &cfgOccuNameSpecFrom, "2"},
        {"StatrtSpecWindow", "1", &cfgStatrtSpecWindow, "0"},
        {"RenewProject", "x", &cfgRenewProject, "1"},
        {"RenewProject", "0", &cfgRenewProject, "0"},
        {"ProjIndexName", "шифр", &cfgProjIndexName, "Код"},
        {"ProjIndexName", "Шифр", &cfgProjIndexName, "Шифр"},
        {"IzmlValue", "Все", &cfgIzmlValue, "Все"},
        {"IzmlValue", "все", &cfgIzmlValue, "Зам."},
        {"RenewApprDate", "3", &cfgRenewApprDate, "0"},
        {"RenewIzmeDate", "2", &cfgRenewIzmeDate, "2"},
        {"ViewRenameOrder", "7", &cfgViewRenameOrder, "1"},
        {"StanSortBy", "", &cfgStanSortBy, "1"},
        {"FormatLBH", "", &cfgFormatLBH, "0"},
        {"MarkSymbolsType", "2", &cfgMarkSymbolsType, "0"},
        {"MassForDetaLessDrawing", "2", &cfgMassForDetaLessDrawing, "2"},
        {"PartsListTitleForItem", "", &cfgPartsListTitleForItem, "ITEM"},
        {"SymbolBorrow", "", &cfgSymbolBorrow, ""},
        {"ProjectsFolder", "D:\\Проекты", &cfgProjectsFolder, "D:\\Проекты"},
        {"ExcelFontName", "NoSuchFontAnywhere", &cfgExcelFontName, "Arial"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.sKey);
        // Without the reset, a value left by the case before could pass for the result of this
        // load. sAppPath is set after it so that the loader looks for marker files in the test's
        // own folder.
        ResetGlobals();
        sAppPath = dir.path() + "/program";
        // The loop stays on one store, so a later case overwrites the same key: LinesIntWeight is
        // "5" first, then "3". Each case looks only at its own global.
        Put(c.sKey, QString::fromUtf8(c.sStored));
        Commun::GetSettingReg();
        EXPECT_EQ(*c.pGlobal, QString::fromUtf8(c.sExpected)) << c.sStored;
    }

    // The two ways of reading a switch follow its default. One that is on by default goes off only
    // for "0", and one that is off by default goes on only for "1", so the same "да" leaves
    // SaveFileFR on and FontItalic off.
    const std::vector<FlagCase> flags = {
        {"SaveFileFR", "да", &cfgSaveFileFR, true},                                               // not 0
        {"SaveFileFR", "0", &cfgSaveFileFR, false},  {"FontItalic", "да", &cfgFontItalic, false}, // is 1
        {"FontItalic", "1", &cfgFontItalic, true},   {"AttrDrawDef", "0", &cfgAttrDrawDef, false},
        {"LoadTopMost", "1", &cfgLoadTopMost, true}, {"SpecByDrawing", "1", &cfgSpecByDrawing, true},
    };
    for (const FlagCase& c : flags) {
        SCOPED_TRACE(c.sKey);
        ResetGlobals();
        sAppPath = dir.path() + "/program";
        Put(c.sKey, QString::fromUtf8(c.sStored));
        Commun::GetSettingReg();
        EXPECT_EQ(*c.pGlobal, c.bExpected) << c.sStored;
    }
}

TEST_F(SettingsTest, NumbersSingleDigitsAndPositionWidths)
{
    // Only one digit is taken. "12" gives the default 2, not its first digit 1, while "7" further
    // down is accepted.
    Put("AddLRIfSheetsCountGreateThan", "12");
    Put("TTLineSpacing", "1.5");
    // The number at the end of the key is the index in arrPoziSymbolWidth. A width stays text:
    // "2.5" is kept as written, while "abc" and an empty text both become "3".
    Put("PoziSymbolWidth5", "abc");
    Put("PoziSymbolWidth6", "2.5");
    Put("PoziSymbolWidth15", "");
    Put("FirstItem", "10");
    Commun::GetSettingReg();
    EXPECT_EQ(cfgAddLRIfSheetsCountGreateThan, 2);
    EXPECT_EQ(cfgTTLineSpacing, 1.5);
    EXPECT_EQ(arrPoziSymbolWidth[5], "3");
    EXPECT_EQ(arrPoziSymbolWidth[6], "2.5");
    EXPECT_EQ(arrPoziSymbolWidth[15], "3");
    EXPECT_EQ(cfgFirstItem, 10);

    Put("AddLRIfSheetsCountGreateThan", "7");
    // A decimal comma is read like a point, so "1,5" gives 1.5.
    Put("TTLineSpacing", "1,5");
    Commun::GetSettingReg();
    EXPECT_EQ(cfgAddLRIfSheetsCountGreateThan, 7);
    EXPECT_EQ(cfgTTLineSpacing, 1.5);
}

TEST_F(SettingsTest, NumberListsNeedTheirExactCount)
{
    // Three numbers where six are needed. The list is neither padded nor partly used: the result
    // is six times 1, not 2,2,2,1,1,1.
    Put("ItemsStepBeteenRecords", "2,2,2");
    Put("ItemsReserveBeteenSections", "1,2,3,4,5,6");
    Put("EmptyRowsBeteenRecords", "0,1,0,1,0,1,0,1");
    Commun::GetSettingReg();
    EXPECT_EQ(ItemsStep(), std::vector<qint32>(6, 1));
    EXPECT_EQ(ItemsReserve(), std::vector<qint32>({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(EmptyRowsRec(), std::vector<qint32>({0, 1, 0, 1, 0, 1, 0, 1}));
    // No key was put for this list, so it has its own default of 1 per entry, unlike the 0 of the
    // rows between records.
    EXPECT_EQ(EmptyRowsSect(), std::vector<qint32>(9, 1));

    // The settings window calls a loader again with its own default.
    Put("ItemsStepBeteenRecords", "");
    // The argument is the value every entry takes when the stored list cannot be used. The empty
    // text put above therefore gives six times 4 here, where GetSettingReg would give six times 1.
    Commun::ItemsStepLoad(4);
    EXPECT_EQ(ItemsStep(), std::vector<qint32>(6, 4));
}

TEST_F(SettingsTest, BadNumberIsReportedOnceAndLaterKeysStillLoad)
{
    Put("FirstItem", "abc");
    Put("ItemsStepBeteenRecords", "1,2,3,4,5,6");
    // Two entries are bad, yet the list is reported once, as a whole.
    Put("ItemsReserveBeteenSections", "1,x,3,y,5,6");
    Put("TTLineSpacing", "abc");
    Put("GroupMate", "0");
    Put("OnlyBaseFrames", "0");
    RecordingMessageSink sink;
    Commun::GetSettingReg();

    // Three bad keys, three messages, in the order in which the loader reads them. The good list
    // between the first two adds none.
    ASSERT_EQ(sink.messages.size(), 3);
    // The first line of a prompt names the routine that met the value, which is why a list reports
    // under its own loader and FirstItem under GetSettingReg.
    EXPECT_TRUE(sink.messages[0].prompt.startsWith("GetSettingReg:\n"));
    EXPECT_TRUE(sink.messages[0].prompt.contains("FirstItem"));
    EXPECT_TRUE(sink.messages[0].prompt.contains("abc"));
    EXPECT_EQ(sink.messages[0].style, vbOKOnly + vbExclamation);
    EXPECT_TRUE(sink.messages[1].prompt.startsWith("ItemsReserveLoad:\n"));
    EXPECT_TRUE(sink.messages[1].prompt.contains("ItemsReserveBeteenSections"));
    EXPECT_TRUE(sink.messages[2].prompt.contains("TTLineSpacing"));

    EXPECT_EQ(cfgFirstItem, 1);
    EXPECT_EQ(ItemsStep(), std::vector<qint32>({1, 2, 3, 4, 5, 6}));
    // One bad entry discards the list: the usable 1, 3, 5 and 6 are not kept beside defaults.
    EXPECT_EQ(ItemsReserve(), std::vector<qint32>(6, 0));
    EXPECT_EQ(cfgTTLineSpacing, 1.0);
    // Both switches are on by default, so finding them off proves that their stored "0" was read
    // in spite of the errors.
    EXPECT_FALSE(cfgGroupMate);
    EXPECT_FALSE(cfgOnlyBaseFrames);
}

// Each number takes what the settings windows offer (the first item 1 to
// 999, steps and rows before a heading 1 to 99, the rows before the note 1
// to 9, reserves and rows between records 0 to 99, the sheet count 0 to 9,
// the TT line spacing 0,5 to 2); a number beyond is reported once and the
// key's default used.
TEST_F(SettingsTest, NumbersBeyondTheirRangeAreReportedOnceAndTakeTheDefault)
{
    struct Case {
        const char* sKey;
        const char* sStored;
        bool bInRange;
        // A function rather than a value, so that one table can hold whole numbers, a fraction and
        // lists.
        std::function<bool()> inEffect; // the stored number in effect, or the default
    };
    // Each of these helpers takes the expected value and returns a check that holds a copy of it.
    // The global is read only when the check is called, which has to be after the load.
    const auto first = [](qint32 n) { return [n] { return cfgFirstItem == n; }; };
    const auto sheets = [](qint16 n) { return [n] { return cfgAddLRIfSheetsCountGreateThan == n; }; };
    const auto spacing = [](double d) { return [d] { return cfgTTLineSpacing == d; }; };
    const auto steps = [](std::vector<qint32> v) { return [v] { return ItemsStep() == v; }; };
    const auto reserves = [](std::vector<qint32> v) { return [v] { return ItemsReserve() == v; }; };
    const auto recs = [](std::vector<qint32> v) { return [v] { return EmptyRowsRec() == v; }; };
    const auto sects = [](std::vector<qint32> v) { return [v] { return EmptyRowsSect() == v; }; };
    // The cases sit on the limits and just past them. For a refused number the check names the
    // default: FirstItem "1000" must give 1, not the nearest limit 999. In EmptyRowsBeteenSections
    // the last entry has a tighter limit than the others: a list with 99 first and 9 last is
    // taken, but a 10 at the end turns all nine entries back to 1.
    const Case cases[] = {
        {"FirstItem", "1", true, first(1)},
        {"FirstItem", "999", true, first(999)},
        {"FirstItem", "0", false, first(1)},
        {"FirstItem", "1000", false, first(1)},
        {"FirstItem", "2147483647", false, first(1)},
        {"ItemsStepBeteenRecords", "1,2,3,4,5,99", true, steps({1, 2, 3, 4, 5, 99})},
        {"ItemsStepBeteenRecords", "1,1,0,1,1,1", false, steps(std::vector<qint32>(6, 1))},
        {"ItemsStepBeteenRecords", "1,1,1,1,1,100", false, steps(std::vector<qint32>(6, 1))},
        {"ItemsStepBeteenRecords", "-5,-5,-5,-5,-5,-5", false, steps(std::vector<qint32>(6, 1))},
        {"ItemsReserveBeteenSections", "0,0,0,0,0,99", true, reserves({0, 0, 0, 0, 0, 99})},
        {"ItemsReserveBeteenSections", "0,-1,0,0,0,0", false, reserves(std::vector<qint32>(6, 0))},
        {"ItemsReserveBeteenSections", "0,0,0,0,0,100", false, reserves(std::vector<qint32>(6, 0))},
        {"EmptyRowsBeteenRecords", "0,0,0,0,0,0,0,99", true, recs({0, 0, 0, 0, 0, 0, 0, 99})},
        {"EmptyRowsBeteenRecords", "-1,-1,-1,-1,-1,-1,-1,-1", false, recs(std::vector<qint32>(8, 0))},
        {"EmptyRowsBeteenRecords", "0,0,0,0,0,0,0,100", false, recs(std::vector<qint32>(8, 0))},
        {"EmptyRowsBeteenSections", "99,1,1,1,1,1,1,1,9", true, sects({99, 1, 1, 1, 1, 1, 1, 1, 9})},
        {"EmptyRowsBeteenSections", "0,1,1,1,1,1,1,1,1", false, sects(std::vector<qint32>(9, 1))},
        {"EmptyRowsBeteenSections", "1,1,1,1,1,1,1,1,10", false, sects(std::vector<qint32>(9, 1))},
        {"AddLRIfSheetsCountGreateThan", "0", true, sheets(0)},
        {"AddLRIfSheetsCountGreateThan", "9", true, sheets(9)},
        {"AddLRIfSheetsCountGreateThan", "-1", false, sheets(2)},
        {"AddLRIfSheetsCountGreateThan", "10", false, sheets(2)},
        {"TTLineSpacing", "0,5", true, spacing(0.5)},
        {"TTLineSpacing", "2", true, spacing(2)},
        {"TTLineSpacing", "0,4", false, spacing(1)},
        {"TTLineSpacing", "2.1", false, spacing(1)},
        {"TTLineSpacing", "-1", false, spacing(1)},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sKey) + " = " + c.sStored);
        // A new store file for each case, because a bad key left from an earlier one would be read
        // again and could add its own message, upsetting the count of exactly one.
        Settings::SetStoreFile(dir.path() + QStringLiteral("/settings/case%1.ini").arg(++n));
        Put(c.sKey, c.sStored);
        RecordingMessageSink sink;
        Commun::GetSettingReg();
        // The globals are not reset in this loop, so the loader must write the default itself.
        // FirstItem is still 999 when the "0" case loads, and leaving it alone would fail here.
        EXPECT_TRUE(c.inEffect());
        if (c.bInRange) {
            EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
            // Nothing was reported, so there is no prompt to compare.
            continue;
        }
        ASSERT_EQ(sink.messages.size(), 1);
        // Drops the first line, which names the reporting routine and differs between single
        // numbers and lists; the remaining text is the same for all of them.
        EXPECT_EQ(sink.LastPrompt().section(u'\n', 1),
                  QStringLiteral("Параметр \"%1\": значение «%2» выходит за допустимые пределы. "
                                 "Использовано значение по умолчанию.")
                      .arg(c.sKey, c.sStored));
    }
}

// A stored value the program cannot use is told once, however often the
// settings are loaded (twice at every start), and its default taken: a
// number list of another count or empty, a logo that is a folder or no
// picture. A logo file not there is told where the logo is put.
TEST_F(SettingsTest, UnusableListsAndLogosAreToldOnceAndTakeTheDefault)
{
    const QString sFolder = dir.path() + "/logos";
    ASSERT_TRUE(QDir().mkpath(sFolder));
    // A picture by its extension only; the content is plain text. The real picture below has the
    // same extension, so the loader has to look into the file to tell them apart.
    const QString sText = dir.path() + "/logo.png";
    ASSERT_TRUE(WriteFileBytes(sText, "Логотип"));
    const QString sPicture = dir.path() + "/good.png";
    QImage picture(4, 4, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled. save() picks the PNG format from the
    // extension.
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(sPicture));
    // Never created. The path is kept and the load stays silent.
    const QString sMissing = dir.path() + "/none.png";

    struct Case {
        const char* sKey;
        QString sStored;
        // Stored as LogoAdd. The same folder is refused with the logo on, but kept without a
        // message with it off, so an unused logo path is not checked.
        bool bLogoOn;
        std::function<bool()> inEffect;
        const char* fault; // nullptr: used without a word
    };
    const auto logo = [](const QString& s) { return [s] { return cfgLogoPath == s; }; };
    const char* const kNoPicture = "не является файлом рисунка PNG, JPEG, GIF или BMP не больше 32 МБ";
    // The lists fail by count: three and none where six are needed, nine for eight and one for
    // nine. The message names the count that particular list needs.
    const Case cases[] = {
        {"ItemsStepBeteenRecords", "2,2,2", false, [] { return ItemsStep() == std::vector<qint32>(6, 1); },
         "не является списком из 6 чисел через запятую"},
        {"ItemsReserveBeteenSections", "", false, [] { return ItemsReserve() == std::vector<qint32>(6, 0); },
         "не является списком из 6 чисел через запятую"},
        {"EmptyRowsBeteenRecords", "0,0,0,0,0,0,0,0,0", false,
         [] { return EmptyRowsRec() == std::vector<qint32>(8, 0); }, "не является списком из 8 чисел через запятую"},
        {"EmptyRowsBeteenSections", "5", false, [] { return EmptyRowsSect() == std::vector<qint32>(9, 1); },
         "не является списком из 9 чисел через запятую"},
        {"LogoPath", sFolder, true, logo(QString()), "указывает на папку, а не на файл рисунка"},
        {"LogoPath", sText, true, logo(QString()), kNoPicture},
        {"LogoPath", sPicture, true, logo(sPicture), nullptr},
        {"LogoPath", sMissing, true, logo(sMissing), nullptr},
        {"LogoPath", sFolder, false, logo(sFolder), nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sKey) + " = " + c.sStored.toStdString());
        // Both the globals and the store start fresh, so the single message counted below can come
        // only from this case.
        ResetGlobals();
        sAppPath = dir.path() + "/program";
        Settings::SetStoreFile(dir.path() + QStringLiteral("/settings/unusable%1.ini").arg(++n));
        Put(c.sKey, c.sStored);
        Put("LogoAdd", c.bLogoOn ? "1" : "0");
        RecordingMessageSink sink;
        Commun::GetSettingReg();
        // The second load meets the same bad value and must not report it again, though it still
        // has to put the default in place, which is checked only after both loads.
        Commun::GetSettingReg();
        EXPECT_TRUE(c.inEffect());
        if (!c.fault) {
            EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
            continue;
        }
        ASSERT_EQ(sink.messages.size(), 1) << sink.Prompts().join(" | ").toStdString();
        // This form of arg() fills all the places in one pass, so a percent sign inside a stored
        // value would not be taken for a place to fill.
        EXPECT_EQ(sink.LastPrompt().section(u'\n', 1),
                  QStringLiteral("Параметр \"%1\": значение «%2» %3. Использовано значение по умолчанию.")
                      .arg(c.sKey, c.sStored, QString::fromUtf8(c.fault)));
    }
}

TEST_F(SettingsTest, ExcelFontMustMatchAnInstalledFontExactly)
{
    const QStringList families = QFontDatabase::families();
    QString sInstalled;
    for (const QString& family : families)
        if (family.toLower() != family && !families.contains(family.toLower())) {
            sInstalled = family;
            break;
        }
    // A machine without such a font cannot run the check, so the test is skipped rather than
    // failed.
    if (sInstalled.isEmpty())
        GTEST_SKIP() << "no installed font with capital letters";
    Put("ExcelFontName", sInstalled);
    Commun::GetSettingReg();
    EXPECT_EQ(cfgExcelFontName, sInstalled);
    Put("ExcelFontName", sInstalled.toLower());
    Commun::GetSettingReg();
    EXPECT_EQ(cfgExcelFontName, "Arial");
}

// "Calibri" kept where only its metric twin is installed: the settings
// window offers it there, and a choice made in it must survive the reload.
TEST_F(SettingsTest, ExcelFontKeptWhereItsMetricTwinIsInstalled)
{
    const QStringList families = QFontDatabase::families();
    // With Calibri itself installed, the name would be kept by the ordinary exact match and the
    // twin would play no part.
    if (!families.contains("Carlito") || families.contains("Calibri"))
        GTEST_SKIP() << "needs Carlito without Calibri";
    Put("ExcelFontName", "Calibri");
    Commun::GetSettingReg();
    // The stored name stays; it is not replaced by the name of the installed twin.
    EXPECT_EQ(cfgExcelFontName, "Calibri");
}

TEST_F(SettingsTest, ReadingSpecificationDocumentsTurnsSpecByDrawingOff)
{
    // Both are stored as on, and the first overrules the second. Stored alone, SpecByDrawing "1"
    // stays on, as the table of switches above shows.
    Put("ReadSpecOstrelDoc", "1");
    Put("SpecByDrawing", "1");
    Commun::GetSettingReg();
    EXPECT_TRUE(cfgReadSpecOstrelDoc);
    EXPECT_FALSE(cfgSpecByDrawing);
}

TEST_F(SettingsTest, StandardsListKeepsTheFixedOrder)
{
    const QStringList eleven(11, QString());
    // The result follows the fixed order, not the stored one: "ISO,GOST,XYZ" gives GOST, ISO.
    // Unknown names are dropped and a repeated one counts once. Names must match exactly, so "
    // ISO" with its leading space is lost and "gost" is unknown. When no name is known the result
    // is eleven empty strings, but an empty first entry gives a single empty string, even with
    // GOST after it.
    const std::vector<std::pair<const char*, QStringList>> cases = {
        {"GOST,ГОСТ", {"GOST", "ГОСТ"}},
        {"ISO,GOST,XYZ", {"GOST", "ISO"}},
        {"JIS,ISO,GB,DIN,BSI,ANSI,СТО,СТП,ОСТ,ГОСТ,GOST,GOST",
         {"GOST", "ГОСТ", "ОСТ", "СТП", "СТО", "ANSI", "BSI", "DIN", "GB", "ISO", "JIS"}},
        {"ГОСТ, ISO", {"ГОСТ"}},
        {"xyz", eleven},
        {"gost", eleven},
        {",GOST", {QString()}},
    };
    for (const auto& [sStandards, expected] : cases) {
        // StandardsListBuild works from this global and not from the store, so the test sets it
        // directly and needs no load.
        cfgStandards = QString::fromUtf8(sStandards);
        Commun::StandardsListBuild();
        EXPECT_EQ(arrStandards, expected) << sStandards;
    }
    // The full list is the same after all these choices; it also shows the fixed order that the
    // results follow.
    EXPECT_EQ(arrStandardsAll,
              QStringList({"GOST", "ГОСТ", "ОСТ", "СТП", "СТО", "ANSI", "BSI", "DIN", "GB", "ISO", "JIS"}));

    // The loader puts the default in place of an empty setting first.
    Put("Standards", "");
    Commun::GetSettingReg();
    EXPECT_EQ(cfgStandards, "GOST,ГОСТ");
    EXPECT_EQ(arrStandards, QStringList({"GOST", "ГОСТ"}));
}

TEST_F(SettingsTest, ExportFoldersFromTheStore)
{
    // The number in a key is the index in its array, so DefaultPath2 and UserPath2 describe the
    // same slot.
    Put("DefaultPath2", "1");
    Put("DefaultPath3", "да");
    Put("UserPath2", "/tmp/dwg");
    Put("CreateMCAD3", "1");
    Commun::GetSettingReg();
    EXPECT_TRUE(arrPathDefault[2]);
    EXPECT_FALSE(arrPathDefault[3]); // only "1" counts
    EXPECT_EQ(arrPathUser[2], "/tmp/dwg");
    EXPECT_TRUE(arrCreateMCAD[3]);
    EXPECT_FALSE(arrCreateMCAD[1]);
}

// Values a client firm's marker file must override.
class ClientMarkerTest : public SettingsTest {
protected:
    // Call this before the load. The values are chosen to differ from what the markers force, so
    // that a forced value cannot be mistaken for a stored one.
    void StoreContraryValues()
    {
        Put("ProjectsFolder", "D:\\P");
        Put("LibrFolder", "D:\\L");
        Put("FirmCode", "ABCD");
        Put("LinesExtWeight", "3");
        Put("RenewProject", "0");
        Put("ProjIndexName", "Код");
        Put("WorkersList", "0");
        Put("IzmlValue", "Все");
        Put("AddLRIfSheetsCountGreateThan", "5");
        Put("LanguageSpec", "1");
        Put("RaisUnderHead", "1");
        Put("ReadSpecOstrelDoc", "0");
        Put("SpecByDrawing", "1");
        Put("TovrinBomTableHidden", "1");
        Put("AddSheetsSizesToPDF", "0");
        // Slots 1 and 3 are on, the others off. With this mix, a marker that turns all slots on
        // and one that turns all off both leave a visible change, and so does one that touches
        // none.
        for (int i = 0; i < 5; ++i) {
            Put(QString("DefaultPath%1").arg(i), i % 2 ? "1" : "0");
            Put(QString("UserPath%1").arg(i), "/u");
        }
        // Only slot 3 is on, the exact opposite of what the Sorvek marker forces. There is no key
        // put for slot 0.
        for (int i = 1; i <= 4; ++i)
            Put(QString("CreateMCAD%1").arg(i), i == 3 ? "1" : "0");
    }

    // What the Sorvek, Dalvo and Golma markers each force, alone or together. The Pernik and Wirsk
    // markers do not. Only meaningful after StoreContraryValues and a load.
    void ExpectCommonForcedValues()
    {
        EXPECT_EQ(cfgLinesExtWeight, "2");
        EXPECT_EQ(cfgProjIndexName, "Шифр");
        EXPECT_TRUE(cfgWorkersList);
        EXPECT_EQ(cfgIzmlValue, "Зам.");
        EXPECT_EQ(cfgAddLRIfSheetsCountGreateThan, 2);
        EXPECT_EQ(cfgLanguageSpec, "0");
        EXPECT_FALSE(cfgRaisUnderHead);
        // Forced on by the marker, which also turns off the stored SpecByDrawing checked next.
        EXPECT_TRUE(cfgReadSpecOstrelDoc);
        EXPECT_FALSE(cfgSpecByDrawing);
    }
};

TEST_F(ClientMarkerTest, SorvekForcesFoldersExportsAndCreateMCAD)
{
    StoreContraryValues();
    Marker("sorvek.TXT"); // found whatever the letter case
    Commun::GetSettingReg();
    EXPECT_TRUE(bClientSorvek);
    ExpectCommonForcedValues();
    EXPECT_EQ(cfgProjectsFolder, "X:\\РАЗРАБОТКА");
    EXPECT_EQ(cfgLibrFolder, "X:\\РАЗРАБОТКА\\_LIBR");
    EXPECT_EQ(cfgFirmCode, "ЗУГК");
    EXPECT_EQ(cfgRenewProject, "1");
    EXPECT_FALSE(cfgTovrinBomTableHidden);
    EXPECT_TRUE(cfgAddSheetsSizesToPDF);
    // All five slots end up off with no folder of their own, although slots 1 and 3 were stored as
    // on and each had "/u".
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(arrPathDefault[i]) << i;
        EXPECT_EQ(arrPathUser[i], "") << i;
    }
    EXPECT_TRUE(arrCreateMCAD[1]);
    EXPECT_TRUE(arrCreateMCAD[2]);
    EXPECT_FALSE(arrCreateMCAD[3]);
    EXPECT_TRUE(arrCreateMCAD[4]);
}

TEST_F(ClientMarkerTest, DalvoWithGolmaTakesDalvoFirmCodeAndGolmaExports)
{
    StoreContraryValues();
    Marker("Dalvo.txt");
    Marker("Golma.txt");
    Commun::GetSettingReg();
    EXPECT_TRUE(bClientDalvo);
    EXPECT_TRUE(bClientGolma);
    ExpectCommonForcedValues();
    // Golma alone would give "ЖОРН", so with both markers present the Dalvo code wins.
    EXPECT_EQ(cfgFirmCode, "ЛУМЕ");
    // This comes from the Golma marker: with Dalvo alone the stored "0" stays, as the next test
    // shows.
    EXPECT_EQ(cfgRenewProject, "1");
    EXPECT_TRUE(cfgAddSheetsSizesToPDF);
    for (int i = 0; i < 5; ++i) {
        // Slots 0, 2 and 4 were stored as off, so Golma turns every slot on, where Sorvek turns
        // them all off.
        EXPECT_TRUE(arrPathDefault[i]) << i;
        EXPECT_EQ(arrPathUser[i], "") << i;
    }
    // Neither forces these.
    EXPECT_EQ(cfgProjectsFolder, "D:\\P");
    EXPECT_TRUE(cfgTovrinBomTableHidden);
    EXPECT_TRUE(arrCreateMCAD[3]);
}

TEST_F(ClientMarkerTest, DalvoAloneLeavesRenewProjectAndExports)
{
    StoreContraryValues();
    Marker("DALVO.txt");
    Commun::GetSettingReg();
    ExpectCommonForcedValues();
    EXPECT_EQ(cfgFirmCode, "ЛУМЕ");
    EXPECT_EQ(cfgRenewProject, "0");
    EXPECT_FALSE(cfgAddSheetsSizesToPDF);
    // The stored pattern is untouched: odd slots on, even slots off, and the folders kept.
    EXPECT_TRUE(arrPathDefault[1]);
    EXPECT_FALSE(arrPathDefault[0]);
    EXPECT_EQ(arrPathUser[0], "/u");
}

TEST_F(ClientMarkerTest, GolmaAloneAndMarkersThatForceNothing)
{
    StoreContraryValues();
    Marker("Golma.txt");
    Marker("Pernik.txt");
    Marker("Wirsk.txt");
    Commun::GetSettingReg();
    // Recognised and flagged, even though these two change no setting.
    EXPECT_TRUE(bClientPernik);
    EXPECT_TRUE(bClientWirsk);
    EXPECT_FALSE(bClientDalvo || bClientSorvek);
    ExpectCommonForcedValues();
    EXPECT_EQ(cfgFirmCode, "ЖОРН");

    // Pernik and Wirsk alone leave every stored value in place.
    QFile::remove(sAppPath + "/Golma.txt");
    // A load looks for the marker files afresh. With Golma gone its flag drops back to false and
    // the stored values return, "ABCD" in place of "ЖОРН", without any reset of the globals in
    // between.
    Commun::GetSettingReg();
    EXPECT_FALSE(bClientGolma);
    EXPECT_EQ(cfgFirmCode, "ABCD");
    EXPECT_EQ(cfgLinesExtWeight, "3");
    EXPECT_EQ(cfgIzmlValue, "Все");
    EXPECT_EQ(cfgAddLRIfSheetsCountGreateThan, 5);
    EXPECT_EQ(arrPathUser[0], "/u");
}
