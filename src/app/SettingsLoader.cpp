/*
 * Turns stored setting texts into the program's global settings. Small readers each take one key
 * and return a flag, a listed choice, a bounded number or plain text, each with its own rule for
 * text that does not fit; GetSettingReg calls them in turn and assigns the results. The client
 * flags must be set first, since the forced values and LoadExportFolders depend on them, just as
 * LoadAttrCatalogNames needs cfgAttrDrawDef and StandardsListBuild needs cfgStandards. Unusable
 * numbers, number lists and logos go through ReportBadValue and its shared set of reported values,
 * while flags and listed choices fall back silently. Nothing is written back, so a bad value stays
 * in the store.
 */
#include "app/SettingsLoader.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QSet>
#include <QStringList>

#include <initializer_list>

#include "app/Commun.h"
#include "app/FileBytes.h"
#include "app/FileHelpers.h"
#include "app/Globals.h"
#include "app/Numbers.h"
#include "app/PictureBytes.h"
#include "app/SettingsStore.h"
#include "app/options/OptionsDesignRules.h"
#include "app/options/OptionsSpecRules.h"
#include "app/tt/TTWindowOptions.h"

namespace Commun {

namespace {

using Settings::GetSetting;

// The literals passed here hold Cyrillic text as well as plain keys, so they are decoded
// explicitly as UTF-8.
QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// Marker files are found by name whatever the letter case, hidden ones too.
bool MarkerFileExists(const QString& sName)
{
    // With an empty sAppPath the name would become "/Pernik.txt" and be looked for in the root
    // folder, so no marker counts as found then.
    return !sAppPath.isEmpty() && FileExists(sAppPath + u'/' + sName);
}

// The values already said to be unusable: the settings are loaded again
// (twice at every start), and each bad value is said once.
QSet<QString>& Reported()
{
    static QSet<QString> reported;
    return reported;
}

void ForgetReported()
{
    Reported().clear();
}

// The comma expression exists for its side effect: initialising this constant hands ForgetReported
// to AddGlobalsReset before any load runs, and the value is just true.
[[maybe_unused]] const bool kReportedResetHooked = (AddGlobalsReset(&ForgetReported), true);

// A stored value that cannot be used: said once, then the key's default is used.
void ReportBadValue(const char* sProcedure, const QString& sKey, const QString& sValue, const QString& sFault)
{
    // The key is part of the entry, so the same bad text under two keys is told twice, and a new
    // bad text under one key is told again. The line break keeps key and value apart.
    const QString sReported = sKey + u'\n' + sValue;
    if (Reported().contains(sReported))
        return;
    Reported().insert(sReported);
    // The three texts go into one arg call, which fills all the places in a single pass. With
    // chained calls a stored value containing "%3" would itself be taken for a place to fill.
    MsgWarn(S(sProcedure)
                + QStringLiteral(":\nПараметр \"%1\": значение «%2» %3. "
                                 "Использовано значение по умолчанию.")
                      .arg(sKey, sValue, sFault),
            vbOKOnly);
}

void ReportBadNumber(const char* sProcedure, const QString& sKey, const QString& sValue)
{
    ReportBadValue(sProcedure, sKey, sValue, QStringLiteral("не является числом"));
}

// A number the settings windows do not offer.
void ReportOutOfRange(const char* sProcedure, const QString& sKey, const QString& sValue)
{
    ReportBadValue(sProcedure, sKey, sValue, QStringLiteral("выходит за допустимые пределы"));
}

// The stored whole number when it lies in the range; any other stored text
// is reported and gives nDefault.
qint32 BoundedNumber(const char* sProcedure, const char* sKey, qint32 nDefault, OptionsSpec::NumberRange range)
{
    // The default travels as text through the same checks as a stored value, so a missing key
    // gives nDefault without a report only while nDefault itself lies in the range. With default 2
    // and range 0 to 9, a missing key gives 2 silently, and a stored "12" is reported and gives 2.
    const QString v = GetSetting(S(sKey), QString::number(nDefault));
    qint32 n = 0;
    if (!Numbers::TextToLong(v, &n)) {
        ReportBadNumber(sProcedure, S(sKey), v);
        return nDefault;
    }
    if (!range.Holds(n)) {
        ReportOutOfRange(sProcedure, S(sKey), v);
        return nDefault;
    }
    return n;
}

// Any text except exactly "0" is on, so "2", "yes" and an empty stored text all give true.
// sDefault counts only when the store gives no value for the key.
bool FlagNot0(const char* sKey, const char* sDefault)
{
    return GetSetting(S(sKey), S(sDefault)) != QLatin1String("0");
}

// The strict opposite of FlagNot0: only exactly "1" is on, and unexpected or empty text gives
// false. Swapping the two readers changes the result for every text other than "0" and "1".
bool FlagIs1(const char* sKey, const char* sDefault)
{
    return GetSetting(S(sKey), S(sDefault)) == QLatin1String("1");
}

// Takes the stored text unchecked. A key stored with an empty value gives an empty text, not the
// default; NonEmpty is the reader for settings where that must not happen.
QString Text(const char* sKey, const char* sDefault)
{
    return GetSetting(S(sKey), S(sDefault));
}

// The stored text when it is one of the listed values, else the fallback.
QString OneOf(const char* sKey, const char* sDefault, std::initializer_list<const char*> values, const char* sFallback)
{
    // sDefault stands in for a missing key and is then checked against the list too, while
    // sFallback answers for unlisted text. The two may differ: with default "0", list {"0"} and
    // fallback "1", a missing key gives "0" but a stored "5" gives "1".
    const QString v = GetSetting(S(sKey), S(sDefault));
    for (const char* allowed : values)
        if (v == S(allowed))
            return v;
    return S(sFallback);
}

QString NonEmpty(const char* sKey, const char* sDefault)
{
    const QString v = GetSetting(S(sKey), S(sDefault));
    return v.isEmpty() ? S(sDefault) : v;
}

// Sets a whole family of globals or none of it: one bad item sends every global to nDefault, so
// good and bad parts of a list never mix. For six globals "1,2,3,1,1,1" is assigned item by item,
// while "1,2" is reported for its count and all six get nDefault.
void LoadNumberList(const char* sProcedure, const char* sKey, const char* sDefault,
                    std::initializer_list<qint32*> globals, qint32 nDefault)
{
    const QString v = GetSetting(S(sKey), S(sDefault));
    // Splitting keeps empty parts: an empty text gives one empty item and fails the count of any
    // longer family, and "1,,1,1,1,1" counts as six items, leaving the empty one to the number
    // check.
    const QStringList items = v.split(QLatin1Char(','));
    QList<qint32> numbers;
    if (items.size() != qsizetype(globals.size())) {
        ReportBadValue(sProcedure, S(sKey), v,
                       QStringLiteral("не является списком из %1 чисел через запятую").arg(globals.size()));
    } else {
        for (const QString& item : items) {
            qint32 n = 0;
            if (!Numbers::TextToLong(item, &n)) {
                ReportBadNumber(sProcedure, S(sKey), v);
                // An empty list is the sign of failure for the assignment below, so the numbers
                // already accepted must be dropped before leaving the loop.
                numbers.clear();
                break;
            }
            // The accepted numbers so far are as many as the items before this one, so the size is
            // the index of the current item, and each position can have its own range.
            if (!OptionsSpec::RowRange(S(sKey), numbers.size()).Holds(n)) {
                ReportOutOfRange(sProcedure, S(sKey), v);
                numbers.clear();
                break;
            }
            numbers.append(n);
        }
    }
    qsizetype i = 0;
    // The pointers are matched to the numbers by position, so their order in the caller decides
    // which stored number each global receives.
    for (qint32* global : globals) {
        *global = numbers.isEmpty() ? nDefault : numbers[i];
        ++i;
    }
}

// The logo file named, when it is there and cannot be a logo: what is wrong
// with it; empty otherwise. A missing file is told where a logo is put, as
// the folder may be one not reachable yet.
QString LogoFault(const QString& sPath)
{
    const QFileInfo file(sPath);
    if (sPath.isEmpty() || !file.exists())
        return QString();
    // Tested before the reading, so that a folder gets its own wording instead of being called an
    // unsuitable picture.
    if (file.isDir())
        return QStringLiteral("указывает на папку, а не на файл рисунка");
    QByteArray bytes;
    // The size limit is applied while reading, and the content is tested rather than the file
    // extension. The message shows the same limit in whole megabytes.
    if (!FileBytes::ReadRegular(sPath, PictureBytes::kMaxFileBytes, bytes, nullptr) || !PictureBytes::IsPicture(bytes))
        return QStringLiteral("не является файлом рисунка PNG, JPEG, GIF или BMP не больше %1 МБ")
            .arg(PictureBytes::kMaxFileBytes / (1024 * 1024));
    return QString();
}

// Fields 0, 1, 4 and 5 of every catalogue row; the defaults are the short
// captions, still empty before AttrCatalogInit.
void LoadAttrCatalogNames()
{
    for (int i = 0; i < nAttrCatalogRows; ++i) {
        const QString k = QString::number(i);
        const QString sDefaultName = arrAttrCatalog[acfShortCaption][i];
        // The key's spelling must stay as it is, since it has to match the text in the settings
        // file.
        QString sUser = GetSetting(QStringLiteral("AttrubuteDrawing") + k, sDefaultName);
        if (sUser.isEmpty())
            sUser = sDefaultName;
        // The user's name is kept in its own field even when cfgAttrDrawDef puts the default name
        // in force on the next line, so both remain available. This is why cfgAttrDrawDef has to
        // be loaded before this function is called.
        arrAttrCatalog[acfUserDrawingProperty][i] = sUser;
        arrAttrCatalog[acfDrawingProperty][i] = cfgAttrDrawDef ? sDefaultName : sUser;
        // Only "0" switches a row off; any other stored text becomes "1", so the field holds one
        // of these two texts.
        arrAttrCatalog[acfToDrawing][i] =
            GetSetting(QStringLiteral("AttrubuteToDrawing") + k, QStringLiteral("1")) == QLatin1String("0")
                ? QStringLiteral("0")
                : QStringLiteral("1");
        arrAttrCatalog[acfModelProperty][i] = GetSetting(QStringLiteral("AttrubuteToModel") + k);
    }
}

// Export kinds 0 PDF .. 4 JPG: where each one writes its file.
void LoadExportFolders()
{
    for (int i = 0; i < 5; ++i) {
        // For these two clients the stored folders are not read at all. Sorvek is tested first, so
        // it wins if both marker files are present.
        if (bClientSorvek) {
            arrPathDefault[i] = false;
            arrPathUser[i].clear();
        } else if (bClientGolma) {
            arrPathDefault[i] = true;
            arrPathUser[i].clear();
        } else {
            const QString k = QString::number(i);
            arrPathDefault[i] =
                GetSetting(QStringLiteral("DefaultPath") + k, QStringLiteral("0")) == QLatin1String("1");
            arrPathUser[i] = GetSetting(QStringLiteral("UserPath") + k);
        }
    }
}

} // namespace

// The list text is the value for a missing key and nDefault the value for an unusable one. The
// text must hold as many numbers as there are globals, each in its range, or a missing key would
// be reported as a bad value.
void ItemsStepLoad(qint32 nDefault)
{
    LoadNumberList("ItemsStepLoad", "ItemsStepBeteenRecords", "1,1,1,1,1,1",
                   {&cfgItemsStep0, &cfgItemsStep1, &cfgItemsStep2, &cfgItemsStep3, &cfgItemsStep4, &cfgItemsStep5},
                   nDefault);
}

void ItemsReserveLoad(qint32 nDefault)
{
    LoadNumberList("ItemsReserveLoad", "ItemsReserveBeteenSections", "0,0,0,0,0,0",
                   {&cfgItemsReserve0, &cfgItemsReserve1, &cfgItemsReserve2, &cfgItemsReserve3, &cfgItemsReserve4,
                    &cfgItemsReserve5},
                   nDefault);
}

// Eight globals and eight numbers in the default text; adding a global means extending both, and
// lists stored with the old count would then be refused.
void EmptyRowsRecLoad(qint32 nDefault)
{
    LoadNumberList("EmptyRowsRecLoad", "EmptyRowsBeteenRecords", "0,0,0,0,0,0,0,0",
                   {&cfgEmptyRowsRec0, &cfgEmptyRowsRec1, &cfgEmptyRowsRec2, &cfgEmptyRowsRec3, &cfgEmptyRowsRec4,
                    &cfgEmptyRowsRec5, &cfgEmptyRowsRec6, &cfgEmptyRowsRec7},
                   nDefault);
}

void EmptyRowsSectLoad(qint32 nDefault)
{
    LoadNumberList("EmptyRowsSectLoad", "EmptyRowsBeteenSections", "1,1,1,1,1,1,1,1,1",
                   {&cfgEmptyRowsSect0, &cfgEmptyRowsSect1, &cfgEmptyRowsSect2, &cfgEmptyRowsSect3, &cfgEmptyRowsSect4,
                    &cfgEmptyRowsSect5, &cfgEmptyRowsSect6, &cfgEmptyRowsSect7, &cfgEmptyRowsSect8},
                   nDefault);
}

void StandardsListBuild()
{
    // This order is also the order of arrStandards, whatever order the setting lists them in.
    // "GOST" in Latin letters and "ГОСТ" in Cyrillic are separate entries.
    arrStandardsAll = {QStringLiteral("GOST"),
                       S("ГОСТ"),
                       S("ОСТ"),
                       S("СТП"),
                       S("СТО"),
                       QStringLiteral("ANSI"),
                       QStringLiteral("BSI"),
                       QStringLiteral("DIN"),
                       QStringLiteral("GB"),
                       QStringLiteral("ISO"),
                       QStringLiteral("JIS")};
    // The items are not trimmed: in "GOST, ISO" the second item is " ISO" with its blank, which
    // matches no prefix.
    const QStringList items = cfgStandards.split(QLatin1Char(','));
    // Splitting gives at least one item even for an empty text, so first() has something to read.
    // A text that merely begins with a comma, such as ",ISO", also ends here with a single empty
    // entry.
    if (items.first().isEmpty()) {
        arrStandards = QStringList{QString()};
        return;
    }
    QStringList chosen;
    // Going through the known prefixes rather than the chosen items drops unknown names and
    // duplicates: "ISO,XYZ,GOST,ISO" gives GOST, ISO.
    for (const QString& prefix : arrStandardsAll)
        if (items.contains(prefix, Qt::CaseSensitive))
            chosen.append(prefix);
    if (chosen.isEmpty()) {
        // Nothing known chosen: as many empty entries as there are prefixes.
        arrStandards = QStringList(arrStandardsAll.size(), QString());
        return;
    }
    arrStandards = chosen;
}

void GetSettingReg()
{
    // The markers are looked up anew on every load and before anything else, because the choices
    // below test these flags.
    bClientPernik = MarkerFileExists(QStringLiteral("Pernik.txt"));
    bClientDalvo = MarkerFileExists(QStringLiteral("Dalvo.txt"));
    bClientSorvek = MarkerFileExists(QStringLiteral("Sorvek.txt"));
    bClientGolma = MarkerFileExists(QStringLiteral("Golma.txt"));
    bClientWirsk = MarkerFileExists(QStringLiteral("Wirsk.txt"));
    // Pernik and Wirsk are left out: their flags are set above but force none of the values in
    // this function.
    const bool bFirm = bClientDalvo || bClientSorvek || bClientGolma;

    cfgSaveFileFR = FlagNot0("SaveFileFR", "1");
    cfgSaveFileTI = FlagNot0("SaveFileTI", "1");
    cfgSaveFileTT = FlagNot0("SaveFileTT", "1");
    cfgAstericsControlTT = FlagNot0("AstericsControlTT", "1");
    cfgFindReferencesTT = FlagNot0("FindReferencesTT", "1");
    cfgAddLR = FlagNot0("AddLR", "1");
    cfgLinedLR = FlagNot0("LinedLR", "1");
    cfgCustomFields = FlagNot0("CustomFields", "1");
    cfgAccountFields = FlagNot0("AccountFields", "1");
    cfgZoneFields = FlagNot0("ZoneFields", "1");
    cfgProjectsFolder = Text("ProjectsFolder", "");
    // The forced folder replaces whatever was just read; the stored one stays in the file and
    // applies again once the marker is gone.
    if (bClientSorvek)
        cfgProjectsFolder = S("X:\\РАЗРАБОТКА");
    cfgLibrFolder = Text("LibrFolder", "");
    if (bClientSorvek)
        cfgLibrFolder = S("X:\\РАЗРАБОТКА\\_LIBR");
    cfgFormatsFolder = Text("FormatsFolder", "");
    cfgDrafStdFolder = Text("DrafStdFolder", "");
    // The first match wins, so with several marker files present Dalvo goes before Sorvek and
    // Sorvek before Golma.
    if (bClientDalvo)
        cfgFirmCode = S("ЛУМЕ");
    else if (bClientSorvek)
        cfgFirmCode = S("ЗУГК");
    else if (bClientGolma)
        cfgFirmCode = S("ЖОРН");
    else
        cfgFirmCode = Text("FirmCode", "");
    cfgFirmCodeToNdoc = FlagNot0("FirmCodeToNdoc", "1");
    cfgNew10LitInd = FlagNot0("New10LitInd", "0");
    cfgLinesExtWeight = bFirm ? S("2") : OneOf("LinesExtWeight", "2", {"0", "1", "2", "3"}, "2");
    cfgLinesIntWeight = OneOf("LinesIntWeight", "1", {"0", "1", "2", "3"}, "1");
    cfgFontItalic = FlagIs1("FontItalic", "0");
    cfgExcelFontName = Text("ExcelFontName", "Arial");
    // The allowed names are known only at run time, so OneOf cannot do this check. QFontDatabase
    // needs the GUI application object, which must therefore exist before the settings are loaded.
    if (!OptionsDesign::FontInstalled(cfgExcelFontName, QFontDatabase::families()))
        cfgExcelFontName = QStringLiteral("Arial");
    // Listing only "0" makes everything else "1": the default need not be listed when it equals
    // the fallback.
    cfgRenewProject = (bClientSorvek || bClientGolma) ? S("1") : OneOf("RenewProject", "1", {"0"}, "1");
    cfgProjIndexName = bFirm ? S("Шифр") : OneOf("ProjIndexName", "Код", {"Шифр"}, "Код");
    cfgRenewIzmeDate = OneOf("RenewIzmeDate", "0", {"1", "2"}, "0");
    cfgRenewDesiDate = OneOf("RenewDesiDate", "0", {"1", "2"}, "0");
    cfgRenewChecDate = OneOf("RenewChecDate", "0", {"1", "2"}, "0");
    cfgRenewTconDate = OneOf("RenewTconDate", "0", {"1", "2"}, "0");
    cfgRenewAddfDate = OneOf("RenewAddfDate", "0", {"1", "2"}, "0");
    cfgRenewNconDate = OneOf("RenewNconDate", "0", {"1", "2"}, "0");
    cfgRenewApprDate = OneOf("RenewApprDate", "0", {"1", "2"}, "0");
    cfgWorkersList = bFirm ? true : FlagIs1("WorkersList", "0");
    cfgIzmlValue = bFirm ? S("Зам.") : OneOf("IzmlValue", "Зам.", {"Все"}, "Зам.");
    // Must come before LoadAttrCatalogNames, which uses it to choose between the default names and
    // the user's.
    cfgAttrDrawDef = FlagIs1("AttrDrawDef", "1");
    LoadAttrCatalogNames();
    cfgLogoAdd = FlagIs1("LogoAdd", "0");
    cfgLogoPath = Text("LogoPath", "");
    // The file is examined only when a logo is wanted, so a bad path is not reported while logos
    // are off. After a fault cfgLogoAdd stays on with an empty path.
    if (cfgLogoAdd) {
        if (const QString sFault = LogoFault(cfgLogoPath); !sFault.isEmpty()) {
            ReportBadValue("GetSettingReg", QStringLiteral("LogoPath"), cfgLogoPath, sFault);
            cfgLogoPath.clear();
        }
    }
    LoadExportFolders();
    // The range 0 to 9 is checked on the 32-bit number before the cast, so narrowing to qint16
    // cannot change the value.
    cfgAddLRIfSheetsCountGreateThan =
        bFirm ? 2 : qint16(BoundedNumber("GetSettingReg", "AddLRIfSheetsCountGreateThan", 2, {0, 9}));
    cfgUpdateBaseFormats = FlagNot0("UpdateBaseFormats", "1");
    cfgUpdateMultipleFormats = FlagNot0("UpdateMultipleFormats", "1");
    cfgAutosorting = FlagNot0("Autosorting", "1");
    cfgPedaWithNewPage = FlagNot0("PedaWithNewPage", "0");
    cfgObozRecognition = FlagNot0("ObozRecognition", "1");
    cfgFirstItem = BoundedNumber("GetSettingReg", "FirstItem", 1, OptionsSpec::kFirstItemRange);
    // The arguments here and below equal the numbers in each family's default text, so a missing
    // list and an unusable one end in the same values.
    ItemsStepLoad(1);
    ItemsReserveLoad(0);
    cfgVariantSpec = OneOf("VariantSpec", "0", {"0", "1"}, "0");
    // Default and fallback differ on purpose of the result: a missing key gives "0", while any
    // stored text other than "0" gives "1". StanSortBy and PrchSortBy below follow the same
    // pattern.
    cfgViewRenameOrder = OneOf("ViewRenameOrder", "0", {"0"}, "1");
    cfgLanguageSpec = bFirm ? S("0") : OneOf("LanguageSpec", "0", {"0", "1"}, "0");
    EmptyRowsRecLoad(0);
    EmptyRowsSectLoad(1);
    cfgPageApprovalNote = Text("PageApprovalNote", "Размножать по особому указанию");
    cfgDocsForWiring = Text("DocsForWiring", "СБ,МЭ,Э3,Э4,ТЭ4,ТБ");
    cfgMassForDetaLessDrawing = OneOf("MassForDetaLessDrawing", "1", {"0", "1", "2"}, "1");
    cfgExec552D = FlagIs1("Exec552D", "0");
    cfgMarkSymbols = FlagNot0("MarkSymbols", "1");
    cfgMarkSymbolsType = OneOf("MarkSymbolsType", "0", {"1"}, "0");
    cfgSymbolOriginal = Text("SymbolOriginal", "0");
    cfgSymbolBorrow = Text("SymbolBorrow", "1");
    cfgSymbolPrimaryUsed = Text("SymbolPrimaryUsed", "0");
    cfgSymbolSecondaryUsed = Text("SymbolSecondaryUsed", "1");
    cfgSpecLenInMeters = FlagNot0("SpecLenInMeters", "1");
    cfgSpecWeightInKg = FlagIs1("SpecWeightInKg", "0");
    cfgRaisUnderHead = bFirm ? false : FlagIs1("RaisUnderHead", "0");
    cfgGroupStan = FlagNot0("GroupStan", "1");
    cfgGroupPrch = FlagNot0("GroupPrch", "1");
    cfgGroupMate = FlagNot0("GroupMate", "1");
    cfgStandards = NonEmpty("Standards", "GOST,ГОСТ");
    // Reads cfgStandards, so it must follow the assignment above, and it must be called again
    // whenever that global changes.
    StandardsListBuild();
    cfgObozSortBy = OneOf("ObozSortBy", "0", {"1", "2"}, "0");
    cfgStanSortBy = OneOf("StanSortBy", "0", {"0"}, "1");
    cfgPrchSortBy = OneOf("PrchSortBy", "0", {"0"}, "1");
    cfgViewCodes = FlagNot0("ViewCodes", "0");
    cfgShowMessage = FlagNot0("ShowMessage", "1");
    cfgCarryOfRecords = FlagNot0("CarryOfRecords", "0");
    cfgReadSpecOstrelDoc = bFirm ? true : FlagIs1("ReadSpecOstrelDoc", "0");
    cfgSpecByDrawing = bFirm ? false : FlagIs1("SpecByDrawing", "0");
    // The two modes exclude each other and ReadSpecOstrelDoc wins, so both stored as "1" leaves
    // cfgSpecByDrawing off.
    if (cfgReadSpecOstrelDoc)
        cfgSpecByDrawing = false;
    cfgFindAsseDraw = FlagNot0("FindAsseDraw", "0");
    cfgFindPartDraw = FlagNot0("FindPartDraw", "0");
    cfgObozNaimFrom = OneOf("ObozNaimFrom", "1", {"0", "1", "2", "3"}, "1");
    cfgObozNaimToPartNumber = OneOf("ObozNaimToPartNumber", "0", {"0", "1", "2", "3"}, "0");
    cfgAttrToNaim = OneOf("AttrToNaim", "0", {"0", "1", "2"}, "0");
    cfgTitleMassOnlyKg = FlagIs1("TitleMassOnlyKg", "1");
    cfgViewDetaMass = OneOf("ViewDetaMass", "0", {"1"}, "0");
    cfgViewDetaGeom = OneOf("ViewDetaGeom", "0", {"1"}, "0");
    // A missing key gives "1", but any stored text other than "1" gives "0". LBHSpaces and
    // FindNewVerType work the same way.
    cfgFormatLBH = OneOf("FormatLBH", "1", {"1"}, "0");
    cfgLBHSpaces = OneOf("LBHSpaces", "1", {"1"}, "0");
    cfgViewNameLanguage = OneOf("ViewNameLanguage", "0", {"1"}, "0");
    cfgShowViewScaleIf = OneOf("ShowViewScaleIf", "0", {"1"}, "0");
    // The specification window never starts by itself, whatever is stored.
    cfgStatrtSpecWindow = QStringLiteral("0");
    cfgPartsListTitleForItem = NonEmpty("PartsListTitleForItem", "ITEM");
    cfgPartsListTitleForPartNumber = NonEmpty("PartsListTitleForPartNumber", "PART NUMBER");
    cfgPartsListTitleForDescription = NonEmpty("PartsListTitleForDescription", "DESCRIPTION");
    // The index gives the dimension: 0 length, 1 width, 2 height, 3 area, 4 volume. Each entry
    // stays one comma-separated text and is not split here.
    arrAttrNamesFor[0] = Text("AttrNamesForLength", "L,PL,G_L");
    arrAttrNamesFor[1] = Text("AttrNamesForWidth", "Width");
    arrAttrNamesFor[2] = Text("AttrNamesForHeight", "Height");
    arrAttrNamesFor[3] = Text("AttrNamesForArea", "Area");
    arrAttrNamesFor[4] = Text("AttrNamesForVolume", "Volume");
    cfgTTPointsWithPoints = FlagIs1("TTPointsWithPoints", "0");
    cfgTTIndentedLine = FlagNot0("TTIndentedLine", "0");
    const QString sLineSpacing = Text("TTLineSpacing", "1");
    double nLineSpacing = 1.0;
    if (!Numbers::TextToNumber(sLineSpacing, &nLineSpacing)) {
        ReportBadNumber("GetSettingReg", QStringLiteral("TTLineSpacing"), sLineSpacing);
        nLineSpacing = 1.0;
    } else if (!(nLineSpacing >= TTOptions::kLineSpacings.front() && nLineSpacing <= TTOptions::kLineSpacings.back())) {
        ReportOutOfRange("GetSettingReg", QStringLiteral("TTLineSpacing"), sLineSpacing);
        nLineSpacing = 1.0;
    }
    cfgTTLineSpacing = nLineSpacing;
    cfgViewChildCount = OneOf("ViewChildCount", "0", {"1"}, "0");
    cfgViewPieces = OneOf("ViewPieces", "0", {"1"}, "0");
    // The number is parsed only as a test and the stored text itself is kept. Text that is no
    // number becomes "3" without a report, and no range is checked.
    for (int i = 0; i < int(arrPoziSymbolWidth.size()); ++i) {
        const QString v = GetSetting(QStringLiteral("PoziSymbolWidth") + QString::number(i), QStringLiteral("3"));
        double x = 0;
        arrPoziSymbolWidth[i] = Numbers::TextToNumber(v, &x) ? v : QStringLiteral("3");
    }
    cfgMolvikLeaderElbowColor = Text("MolvikLeaderElbowColor", "-1");
    cfgFindNewVer = FlagIs1("FindNewVer", "0");
    cfgFindNewVerType = OneOf("FindNewVerType", "1", {"1"}, "0");
    cfgTovrinBomTableHidden = FlagNot0("TovrinBomTableHidden", "0");
    if (bClientSorvek)
        cfgTovrinBomTableHidden = false;
    cfgAutoAbbrWordsTT = FlagIs1("AutoAbbrWordsTT", "0");
    cfgAddSheetsSizesToPDF = FlagIs1("AddSheetsSizesToPDF", "0");
    if (bClientSorvek || bClientGolma)
        cfgAddSheetsSizesToPDF = true;
    cfgLoadTopMost = FlagIs1("LoadTopMost", "0");
    // The keys and the array are used from 1 to 4; element 0 is not set here.
    for (int i = 1; i <= 4; ++i)
        arrCreateMCAD[i] =
            GetSetting(QStringLiteral("CreateMCAD") + QString::number(i), QStringLiteral("0")) != QLatin1String("0");
    // Overrides all four flags just read, so for this client the stored CreateMCAD values have no
    // effect.
    if (bClientSorvek) {
        arrCreateMCAD[1] = true;
        arrCreateMCAD[2] = true;
        arrCreateMCAD[3] = false;
        arrCreateMCAD[4] = true;
    }
    cfgOccuNameSpecFrom = OneOf("OccuNameSpecFrom", "0", {"0", "1", "2"}, "0");
    cfgOnlyBaseFrames = FlagIs1("OnlyBaseFrames", "1");
    cfgShowFormatsComboboxes = FlagIs1("ShowFormatsComboboxes", "0");
    cfgDuplicatesFolder = Text("DuplicatesFolder", "X:\\УКД\\ДУБЛИКАТЫ");
    cfgInvBookFile = Text("InvBookFile", "X:\\РАЗРАБОТКА\\DATA\\Инвентарная книга ЗУГК.txt");
}

} // namespace Commun
