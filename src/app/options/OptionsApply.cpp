/*
 * Carries pending option edits into the settings store, then into the globals and windows. Apply
 * goes through the list in Run twice. In the first walk Write only gathers keys and texts and
 * answers false, which stops its callers before they touch a global, a flag or a view. One
 * SaveSettings call then stores the lot. In the second walk Write answers true for what was
 * stored, and the callers bring the rest up to date. The free functions at the end work out
 * captions and looks.
 */
#include "app/options/OptionsApply.h"

#include <functional>
#include <variant>

#include "app/Commun.h"
#include "app/Globals.h"
#include "app/SettingsLoader.h"
#include "app/SettingsStore.h"
#include "app/TextHelpers.h"

namespace OptionsApply {

namespace {

// How a global follows its written key: D takes the pending value, R the
// value read back, C as R with the changed flag kept while the two differ.
enum class ApplyTreatment { D, R, C };

using ApplyGlobal = std::variant<bool*, QString*, qint32*, qint16*>;
using ReadBackNormalise = std::function<QString(const QString&)>;

// The value read back when it is one of the allowed texts, else sFallback.
ReadBackNormalise ReadBackOneOf(QStringList allowed, QString sFallback)
{
    // The lambda owns its copies, so it stays valid after this call. With "0" and "1" allowed and
    // "0" as fallback, "7" or an empty text gives "0".
    return [allowed = std::move(allowed), sFallback = std::move(sFallback)](const QString& v) {
        return allowed.contains(v) ? v : sFallback;
    };
}

// Keeps references to the caller's edits, catalogue and view, so all three must outlive it. One
// object serves one apply, since m_entries is never emptied.
class OptionsApplier {
public:
    OptionsApplier(OptionsEdits& edits, const OptionsTitle::AttrCatalogWork& work, OptionsApplyView& view)
        : m_edits(edits), m_work(work), m_view(view)
    {
    }

    // The flagged entries' texts gathered in a first walk that changes
    // nothing, stored in one write, then the walk again that brings the
    // globals and windows up to date: a stopped apply leaves the store
    // with all of its entries or none.
    void Apply();

private:
    void Run();
    // In the first walk gathers the entry and gives false; in the second,
    // true when the entry was stored with the others.
    bool Write(const QString& sKey, const QString& sText);
    // One entry's write and global; true when it was flagged and written.
    bool Treat(const QString& sKey, ApplyTreatment t, ApplyGlobal global, const ReadBackNormalise& normalise = {});
    void NumberList(const char* sKey, void (*load)(qint32), qint32 nDefault);
    void ApprovalNote();
    void Catalog();

    OptionsEdits& m_edits;
    const OptionsTitle::AttrCatalogWork& m_work;
    OptionsApplyView& m_view;
    // Write is refused for each flagged entry when the save fails; this keeps the warning to one.
    bool m_bStoreReported = false;
    bool m_bGathering = false;
    QList<std::pair<QString, QString>> m_entries;
    bool m_bStored = false;
    QString m_sStoreError; // why the store could not be written
};

void OptionsApplier::Apply()
{
    m_bGathering = true;
    Run();
    m_bGathering = false;
    // With no entries the save is skipped and counts as done, so an apply without edits neither
    // writes nor warns.
    m_bStored = m_entries.isEmpty() || Settings::SaveSettings(m_entries, &m_sStoreError);
    Run();
}

bool OptionsApplier::Write(const QString& sKey, const QString& sText)
{
    if (m_bGathering) {
        m_entries.append({sKey, sText});
        return false;
    }
    // An entry flagged only during the second walk waits for the next apply.
    if (m_bStored)
        return m_entries.contains(std::pair(sKey, sText));
    if (!m_bStoreReported) {
        m_bStoreReported = true;
        Commun::MsgWarn(QStringLiteral("cmdApply_Click: не удалось записать параметры в файл ") + Settings::StoreFile()
                        + (m_sStoreError.isEmpty() ? QString() : QStringLiteral("\r\n") + m_sStoreError));
    }
    return false;
}

// An entry that Write refuses leaves its global and its changed flag as they were, so the next
// apply tries it again.
bool OptionsApplier::Treat(const QString& sKey, ApplyTreatment t, ApplyGlobal global,
                           const ReadBackNormalise& normalise)
{
    if (!m_edits.Changed(sKey))
        return false;
    const QString sText = m_edits.StoredText(sKey);
    if (!Write(sKey, sText))
        return false;
    QString sValue = t == ApplyTreatment::D ? sText : Settings::GetSetting(sKey, sText);
    // Only the global gets the normalised value. A "7" read back for "VariantSpec" makes the
    // global "0", while the store keeps what was written.
    if (normalise)
        sValue = normalise(sValue);
    std::visit(
        [&sValue](auto* g) {
            using T = std::remove_pointer_t<decltype(g)>;
            // Only "0" is false, so an empty text counts as true. In the number branch a text that
            // is no number gives 0.
            if constexpr (std::is_same_v<T, bool>)
                *g = sValue != QLatin1String("0");
            else if constexpr (std::is_same_v<T, QString>)
                *g = sValue;
            else
                *g = T(sValue.toInt());
        },
        global);
    // std::get throws for a global of another type, so C fits QString globals only. Even when the
    // flag stays set the result is true, and the caller's follow-up runs.
    if (t == ApplyTreatment::C)
        m_edits.SetChanged(sKey, sText != *std::get<QString*>(global));
    else
        m_edits.ClearChanged(sKey);
    return true;
}

void OptionsApplier::NumberList(const char* sKey, void (*load)(qint32), qint32 nDefault)
{
    const QString key = QLatin1String(sKey);
    if (!m_edits.Changed(key) || !Write(key, m_edits.StoredText(key)))
        return;
    // load is given the default, not the pending number, and runs only once the entry is stored.
    load(nDefault);
    m_edits.ClearChanged(key);
}

// The note goes to two places: on one line to the store, with its line breaks to the database.
// Write comes first, so the gathering walk touches neither the database nor the note box.
void OptionsApplier::ApprovalNote()
{
    const QString sKey = QStringLiteral("PageApprovalNote");
    if (!m_edits.Changed(sKey))
        return;
    const QString sNote = m_edits.StoredText(sKey);
    const QString sLine = Commun::OneLineText(sNote);
    if (!Write(sKey, sLine))
        return;
    cfgPageApprovalNote = Settings::GetSetting(sKey, QStringLiteral("Размножать по особому указанию"));
    // The note stays flagged until its line breaks are in the database too.
    if (!m_view.ApprovalNoteToDatabase(sNote)) {
        Commun::MsgWarn(QStringLiteral("База данных не доступна"));
        // The global already has the new line here; the flag left set makes the next apply write
        // the line and try the database again.
        return;
    }
    m_view.ApprovalNoteShow(sNote);
    m_edits.SetChanged(sKey, sLine != cfgPageApprovalNote);
}

// The whole catalogue hangs on one flag. The user property and the drawing mark are written only
// for rows that differ from arrAttrCatalog, the model property for every row. The first walk
// leaves arrAttrCatalog alone, so the second finds the same differences and asks for the same
// entries.
void OptionsApplier::Catalog()
{
    if (!m_edits.Changed(OptionsTitle::sCatalogKey))
        return;
    bool bAllWritten = true;
    for (int i = 0; i < nAttrCatalogRows; ++i) {
        const QString k = QString::number(i);
        const QString& sUser = m_work.Field(acfUserDrawingProperty, i);
        if (sUser != arrAttrCatalog[acfUserDrawingProperty][i]) {
            if (Write(QStringLiteral("AttrubuteDrawing") + k, sUser)) {
                arrAttrCatalog[acfUserDrawingProperty][i] = sUser;
                // The drawing property is derived: the short caption while cfgAttrDrawDef is on,
                // else the user's text. Without this line it would keep the old text.
                arrAttrCatalog[acfDrawingProperty][i] = cfgAttrDrawDef ? arrAttrCatalog[acfShortCaption][i] : sUser;
            } else {
                bAllWritten = false;
            }
        }
        const QString& sToDrawing = m_work.Field(acfToDrawing, i);
        if (sToDrawing != arrAttrCatalog[acfToDrawing][i]) {
            if (Write(QStringLiteral("AttrubuteToDrawing") + k, sToDrawing))
                arrAttrCatalog[acfToDrawing][i] = sToDrawing;
            else
                bAllWritten = false;
        }
        const QString& sModel = m_work.Field(acfModelProperty, i);
        if (Write(QStringLiteral("AttrubuteToModel") + k, sModel))
            arrAttrCatalog[acfModelProperty][i] = sModel;
        else
            bAllWritten = false;
    }
    // Nothing has been taken over in this walk, so the markers have nothing new to show.
    if (m_bGathering)
        return;
    m_view.ToParamMarkersShow();
    // One refused entry keeps the flag for all rows.
    if (bAllWritten)
        m_edits.ClearChanged(OptionsTitle::sCatalogKey);
}

void OptionsApplier::Run()
{
    using enum ApplyTreatment;
    const auto key = [](const char* s) { return QString::fromUtf8(s); };
    Treat(key("AddLR"), D, &cfgAddLR);
    Treat(key("LinedLR"), D, &cfgLinedLR);
    Treat(key("CustomFields"), R, &cfgCustomFields);
    Treat(key("AccountFields"), R, &cfgAccountFields);
    Treat(key("FirmCodeToNdoc"), R, &cfgFirmCodeToNdoc);
    Treat(key("FontItalic"), D, &cfgFontItalic);
    Treat(key("ExcelFontName"), D, &cfgExcelFontName);
    Treat(key("TovrinBomTableHidden"), R, &cfgTovrinBomTableHidden);
    Treat(key("AutoAbbrWordsTT"), R, &cfgAutoAbbrWordsTT);
    Treat(key("AddSheetsSizesToPDF"), R, &cfgAddSheetsSizesToPDF);
    Treat(key("LoadTopMost"), R, &cfgLoadTopMost);
    // i starts at 1 and indexes the array directly, so slot 0 is not written here.
    for (int i = 1; i <= 4; ++i)
        Treat(FamilyKey(key("CreateMCAD"), i), R, &arrCreateMCAD[std::size_t(i)]);
    Treat(key("OccuNameSpecFrom"), R, &cfgOccuNameSpecFrom, ReadBackOneOf({key("0"), key("1"), key("2")}, key("0")));
    Treat(key("OnlyBaseFrames"), R, &cfgOnlyBaseFrames);
    Treat(key("ShowFormatsComboboxes"), R, &cfgShowFormatsComboboxes);
    Treat(key("CarryOfRecords"), R, &cfgCarryOfRecords);
    Treat(key("FirstItem"), R, &cfgFirstItem);
    NumberList("ItemsStepBeteenRecords", Commun::ItemsStepLoad, 1);
    NumberList("ItemsReserveBeteenSections", Commun::ItemsReserveLoad, 0);
    Treat(key("VariantSpec"), R, &cfgVariantSpec, ReadBackOneOf({key("0"), key("1")}, key("0")));
    NumberList("EmptyRowsBeteenRecords", Commun::EmptyRowsRecLoad, 0);
    NumberList("EmptyRowsBeteenSections", Commun::EmptyRowsSectLoad, 1);
    Treat(key("Exec552D"), D, &cfgExec552D);
    Treat(key("MarkSymbols"), D, &cfgMarkSymbols);
    Treat(key("SymbolOriginal"), D, &cfgSymbolOriginal);
    Treat(key("SymbolBorrow"), D, &cfgSymbolBorrow);
    Treat(key("SymbolPrimaryUsed"), D, &cfgSymbolPrimaryUsed);
    Treat(key("SymbolSecondaryUsed"), D, &cfgSymbolSecondaryUsed);
    // Treat gives true only in the second walk, so the view is called once, after the global is
    // set.
    if (Treat(key("MarkSymbolsType"), D, &cfgMarkSymbolsType))
        m_view.SymbolsShow(cfgMarkSymbolsType);
    Treat(key("PedaWithNewPage"), R, &cfgPedaWithNewPage);
    if (Treat(key("ObozRecognition"), R, &cfgObozRecognition))
        m_view.ObozRecognitionShow(cfgObozRecognition);
    ApprovalNote();
    if (Treat(key("SpecLenInMeters"), D, &cfgSpecLenInMeters))
        m_view.SpecRebuild();
    if (Treat(key("SpecWeightInKg"), D, &cfgSpecWeightInKg))
        m_view.SpecRebuild();
    if (Treat(key("RaisUnderHead"), D, &cfgRaisUnderHead))
        m_view.SpecRebuild();
    Treat(key("ViewRenameOrder"), C, &cfgViewRenameOrder);
    if (Treat(key("LanguageSpec"), C, &cfgLanguageSpec))
        m_view.SpecHeadingsRewrite();
    Treat(key("DocsForWiring"), C, &cfgDocsForWiring);
    Treat(key("MassForDetaLessDrawing"), C, &cfgMassForDetaLessDrawing);
    Treat(key("GroupStan"), R, &cfgGroupStan);
    Treat(key("GroupPrch"), R, &cfgGroupPrch);
    Treat(key("GroupMate"), R, &cfgGroupMate);
    // An emptied list falls back to the default text before StandardsListBuild runs.
    if (Treat(key("Standards"), R, &cfgStandards,
              [](const QString& v) { return v.isEmpty() ? QStringLiteral("GOST,ГОСТ") : v; }))
        Commun::StandardsListBuild();
    Treat(key("ObozNaimFrom"), D, &cfgObozNaimFrom);
    Treat(key("WorkersList"), R, &cfgWorkersList);
    if (Treat(key("IzmlValue"), R, &cfgIzmlValue, ReadBackOneOf({key("Все")}, key("Зам."))))
        m_view.IzmlValueShow();
    if (Treat(key("AttrDrawDef"), R, &cfgAttrDrawDef)) {
        m_view.EditInfoShow(!cfgAttrDrawDef);
        // The switch changes the source of the column, so every row is refilled. User texts still
        // pending at this point are put in later by Catalog.
        for (int i = 0; i < nAttrCatalogRows; ++i)
            arrAttrCatalog[acfDrawingProperty][i] =
                arrAttrCatalog[cfgAttrDrawDef ? acfShortCaption : acfUserDrawingProperty][i];
    }
    Treat(key("ProjectsFolder"), R, &cfgProjectsFolder);
    Treat(key("LibrFolder"), R, &cfgLibrFolder);
    Treat(key("FormatsFolder"), R, &cfgFormatsFolder);
    Treat(key("DrafStdFolder"), R, &cfgDrafStdFolder);
    Treat(key("FirmCode"), R, &cfgFirmCode);
    for (int i = 0; i < 5; ++i) {
        const auto n = std::size_t(i);
        Treat(FamilyKey(key("DefaultPath"), i), R, &arrPathDefault[n], ReadBackOneOf({key("1")}, key("0")));
        Treat(FamilyKey(key("UserPath"), i), R, &arrPathUser[n]);
    }
    Treat(key("TitleMassOnlyKg"), D, &cfgTitleMassOnlyKg);
    Treat(key("LinesExtWeight"), D, &cfgLinesExtWeight);
    Treat(key("LinesIntWeight"), D, &cfgLinesIntWeight);
    if (Treat(key("ProjIndexName"), R, &cfgProjIndexName, ReadBackOneOf({key("Шифр")}, key("Код"))))
        m_view.CodeViewCaptionShow();
    Treat(key("AddLRIfSheetsCountGreateThan"), D, &cfgAddLRIfSheetsCountGreateThan);
    Treat(key("ObozSortBy"), D, &cfgObozSortBy);
    Treat(key("PrchSortBy"), D, &cfgPrchSortBy);
    Treat(key("ViewNameLanguage"), D, &cfgViewNameLanguage);
    // Must follow the "AttrDrawDef" step, whose cfgAttrDrawDef decides which text Catalog puts
    // into the drawing property.
    Catalog();
}

} // namespace

void Apply(OptionsEdits& edits, const OptionsTitle::AttrCatalogWork& work, OptionsApplyView& view)
{
    OptionsApplier(edits, work, view).Apply();
}

QString CodeViewCaption(const QString& sProjIndexName)
{
    return sProjIndexName + QStringLiteral("ы исполнений");
}

QString CodeViewTip(const QString& sProjIndexName)
{
    return QStringLiteral("Показывать ") + sProjIndexName.toLower() + QStringLiteral("ы исполнений");
}

bool IzmlFollows(const QString& sIzme, const QString& sIzml)
{
    // A blank sIzme with "Зам." in sIzml gives true, while "—" is refused whatever sIzml holds.
    return sIzme != QStringLiteral("—") && !(sIzme.isEmpty() && sIzml.isEmpty());
}

MarkerLook ToParamMarker(int nRow, bool bFromSpec)
{
    const QColor white(255, 255, 255);
    // Returns before the catalogue is read; in the other case nRow must be a valid row, as it is
    // not checked.
    if (bFromSpec)
        return {false, white};
    return {arrAttrCatalog[acfToDrawing][nRow] == QLatin1String("1"),
            arrAttrCatalog[acfModelProperty][nRow].isEmpty() ? white : QColor(0, 255, 255)};
}

} // namespace OptionsApply
