/*
 * Reads, inserts and adds sheet formats in the active drawing and deletes sheets from it. An
 * insertion checks the format name, fills the attribute record, and then works sheet by sheet:
 * find or generate the template file, set the sheet up with it, and move notes and roughness
 * symbol to suit the new size. What is to be moved must be located before the setup, because the
 * move is worked out from the old size and position. The sheet that was active is activated again
 * afterwards, also when the insertion fails.
 */
#include <QDir>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/FileHelpers.h"
#include "app/PathHelpers.h"
#include "app/VbText.h"
#include "attributes/AttrCatalog.h"
#include "attributes/CommonMCAD.h"
#include "attributes/clsAttDoc.h"
#include "cad/SheetFormatNames.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "database/clsHalvin.h"

using namespace cad;

namespace {

const QString kSFSymbolName = QStringLiteral("TovrinSFSybol");

// Raises. The roughness symbol of the drawing's current sheet, else the only
// one of the first sheet that has exactly one; nullptr for none.
cadhost::SFSymbol* SheetRoughnessSymbol(const SwDrawingDoc& oDrawDoc)
{
    // The selection is emptied first, so that object 1 below is what SelectByID has just picked.
    // The name carries the sheet, as in TovrinSFSybol@Лист1, so the wanted sheet must be current.
    Need(oDrawDoc)->ClearSelection();
    const QString sSheet = clsTovrin::CurrentSheet(oDrawDoc)->GetName();
    if (oDrawDoc->SelectByID(kSFSymbolName + QLatin1Char('@') + sSheet, QStringLiteral("SFSYMBOL")))
        if (auto* oSymbol =
                dynamic_cast<cadhost::SFSymbol*>(Need(oDrawDoc->GetSelectionManager())->GetSelectedObject(1)))
            return oSymbol;
    // The fallback goes through all sheets, not just the current one. An empty group gives nullptr
    // from value(0) and is passed over, as is a sheet with several symbols, where the choice would
    // be ambiguous.
    for (const QList<cadhost::View*>& views : oDrawDoc->GetViews()) {
        const cadhost::View* sheetView = views.value(0);
        if (sheetView && sheetView->GetSFSymbolCount() == 1)
            return sheetView->GetFirstSFSymbol();
    }
    return nullptr;
}

// A format name the program makes templates for: a name of one of the two
// patterns, so it never leads out of the formats folder.
bool IsFormatName(const QString& sName)
{
    // ESKD_A3h1 fits the first pattern and ESKD_A4x3v2 the second; ESKD_A4x10v2 fits neither.
    return Text::Like(sName, QStringLiteral("ESKD_A[0-4][vVhH][12]"))
           || Text::Like(sName, QStringLiteral("ESKD_A[0-4][xX][2-9][vVhH][12]"));
}

// The template file made for one insertion; deleted when done with, and on
// a way out that skips that.
class GeneratedTemplate {
public:
    // An empty path means there is nothing to delete, which keeps a template that was already on
    // disk.
    explicit GeneratedTemplate(QString ffnTemplate) : m_template(std::move(ffnTemplate)) {}
    ~GeneratedTemplate() { Delete(); }
    GeneratedTemplate(const GeneratedTemplate&) = delete;
    GeneratedTemplate& operator=(const GeneratedTemplate&) = delete;

    void Delete()
    {
        if (!m_template.isEmpty())
            Commun::FileDelete(cadhost::TemplateFileFound(m_template));
        // Forgetting the path makes a second call do nothing, so the destructor may follow an
        // explicit Delete.
        m_template.clear();
    }

private:
    QString m_template;
};

// What the properties of a drawing the program has not written already
// say goes into the record over this computer's defaults, so that writing
// the record back fills only what the drawing leaves empty.
void DrawingValuesOverDefaults(const SwDrawingDoc& oDrawDoc, clsAttDoc& oAD, int nSheets)
{
    const cadhost::CustomPropertyManager& props = *Need(Need(oDrawDoc)->GetCustomPropertyManager(QString()));
    for (int row = 0; row < nAttrCatalogRows; ++row) {
        const QString& sCode = arrAttrCatalog[acfCode][row];
        QString raw, value;
        props.Get(arrAttrCatalog[acfDrawingProperty][row], raw, value);
        value = Text::Trim(value);
        // An empty property leaves the default in the record. FRMT is skipped even when filled, so
        // the record keeps its own value for it.
        if (sCode != QLatin1String("FRMT") && !value.isEmpty())
            CommonMCAD::AttributeToAD(oAD, sCode, value, nSheets);
    }
}

} // namespace

// Gives nullopt only when IsDrawDoc finds no drawing. If reading the sheet fails, the error is
// reported and the result still carries the sheet count and number.
std::optional<clsTovrin::SheetFormat> clsTovrin::FR_FormatIsExist(StatusSink* pnStatus)
{
    const std::optional<ActiveDrawing> drawing = IsDrawDoc(pnStatus);
    if (!drawing)
        return std::nullopt;
    SheetFormat format;
    format.nSheetsCount = drawing->nSheetsCount;
    format.nActiveSheetNumber = drawing->nActiveSheetNumber;
    try {
        SwSheet oSheet = CurrentSheet(drawing->oDrawDoc);
        const SheetSize size = *CurrentSheetSize(oSheet, false);
        format.sSheetSize = size.sSize;
        format.sOrientation = size.sOrientation;
        format.sTemplateName = Commun::FileBaseName(oSheet->GetTemplateName());
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("FR_FormatIsExist"), Commun::ErrorReason(e));
    }
    return format;
}

bool clsTovrin::FR_FormatIsInsert(clsAttDoc& oAD, const QString& sUserFrName, int, bool bSheetAdd,
                                  const QString& fdnFormats, StatusSink* pnStatus)
{
    // An empty name is valid and asks for each sheet's own format to be inserted again. Any other
    // name is checked before a file path is built from it.
    if (!sUserFrName.isEmpty() && !IsFormatName(sUserFrName)) {
        Commun::MsgWarn(QStringLiteral("Имя формата \"") + sUserFrName + QStringLiteral("\" не поддерживается")
                            + SWVersion(kTwoLines),
                        vbOKOnly);
        return false;
    }
    SwDrawingDoc oDrawDoc;
    QString sError;
    {
        const SWCommandInProgress inProgress(*this);
        try {
            if (const std::optional<ActiveDrawing> drawing = IsDrawDoc(pnStatus)) {
                oDrawDoc = drawing->oDrawDoc;
                RecordForDocument(oAD, oDrawDoc);
                SwDrawingDoc oRead = oDrawDoc;
                // False stands for a drawing whose attributes are not written yet. The order then
                // matters: defaults fill the record, the drawing's own values replace them, and
                // only the merged record goes to the properties.
                if (!AttribsFromProps(oRead, oAD, cfgTitleMassOnlyKg)) {
                    // The new format's notes need values to show.
                    Need(oHalvin)->AttribsGetByDefault(oAD, sComputerName);
                    DrawingValuesOverDefaults(oDrawDoc, oAD, drawing->nSheetsCount);
                    AttribsToProps(oAD, false);
                }
                const QString& sActSheet = drawing->sActiveSheetName;
                // Errors are caught here as well as outside, so that the user's sheet is activated
                // again after a failed insertion too; the text is kept for the message at the end.
                try {
                    FR_FormatInsertToSheet(oDrawDoc, sUserFrName, sActSheet, drawing->nActiveSheetNumber, bSheetAdd,
                                           fdnFormats, drawing->dSheetHeight_m, drawing->dSheetWidth_m, pnStatus);
                } catch (const std::exception& e) {
                    sError = Commun::ErrorReason(e);
                }
                Step([&] { oDrawDoc->ActivateSheet(sActSheet); });
            }
        } catch (const std::exception& e) {
            sError = Commun::ErrorReason(e);
        }
        SwModelDoc active;
        RedrawDoc(active, true);
    }
    StatusText(pnStatus, QString());
    ReleaseObjects(oDrawDoc);
    if (!sError.isEmpty())
        Commun::MsgPlain(QStringLiteral("FR_FormatIsInsert:") + kTwoLines + sError + SWVersion(kTwoLines), vbOKOnly);
    return false;
}

// Handles one sheet, or all that have a template when sFrName is empty. The result is that of the
// last sheet set up, false if none was. A template that cannot be produced ends the whole run, and
// the sheets after it stay as they were.
bool clsTovrin::FR_FormatInsertToSheet(SwDrawingDoc& oDrawDoc, const QString& sFrName, QString sActSheetName,
                                       int nActSheetNumber, bool bSheetAdd, const QString& fdnFormats,
                                       double dOldHeight, double dOldWidth, StatusSink* pnStatus)
{
    const bool bAllSheets = sFrName.isEmpty();
    if (sActSheetName.isEmpty())
        sActSheetName = CurrentSheet(oDrawDoc)->GetName();
    const QStringList arrSheets = bAllSheets ? oDrawDoc->GetSheetNames() : QStringList{sActSheetName};
    bool result = false;
    for (QString sSheet : arrSheets) {
        oDrawDoc->ActivateSheet(sSheet);
        const QString sTemplate = Commun::FileBaseName(CurrentSheet(oDrawDoc)->GetTemplateName());
        if (bAllSheets && sTemplate.isEmpty())
            continue;
        const QString sFormat = bAllSheets ? sTemplate : sFrName;

        // Notes and symbol are moved only when sheet 1 is active and really changes format. Case
        // is ignored, so eskd_a3H1 equals ESKD_A3h1; with all sheets requested both names are
        // equal and nothing moves.
        const bool bMove = !bSheetAdd && nActSheetNumber == 1 && sFormat.compare(sTemplate, Qt::CaseInsensitive) != 0;
        FoundTT tt;
        std::optional<SFSymbolPlace> symbol;
        if (bMove) {
            StatusText(pnStatus, QStringLiteral("Поиск ТТ ..."));
            tt = TT_FindTT(oDrawDoc);
            StatusText(pnStatus, QStringLiteral("Поиск знака шероховатости ..."));
            symbol = FR_SFSymbolPosition(oDrawDoc);
            oDrawDoc->ActivateSheet(sSheet);
        }

        const QString ffnTemplate = QDir(fdnFormats).absoluteFilePath(sFormat + QStringLiteral(".SLDDRT"));
        const bool bExisted = !cadhost::TemplateFileFound(ffnTemplate).isEmpty();
        // A template made for this insertion goes again on every way out.
        GeneratedTemplate generated(bExisted ? QString() : ffnTemplate);
        if (!bExisted) {
            StatusText(pnStatus, QStringLiteral("Создание формата ..."));
            const bool bMade = FR_CreateFormat(sFormat, fdnFormats);
            // The file on disk decides, not the return value. The warning appears only when
            // FR_CreateFormat returned true without leaving a file; after false the method ends
            // without a message of its own.
            if (cadhost::TemplateFileFound(ffnTemplate).isEmpty()) {
                if (bMade)
                    Commun::MsgWarn(QStringLiteral("Формат ") + sFormat + QStringLiteral(" не доступен")
                                        + SWVersion(kTwoLines),
                                    vbOKOnly);
                return result;
            }
            StatusText(pnStatus, QString());
        }
        double H = 0, W = 0;
        CommonMCAD::SizeByFormat(sFormat, H, W, 0.001);

        if (bSheetAdd) {
            StatusText(pnStatus, QStringLiteral("Добавление листа ..."));
            if (!oDrawDoc->NewSheet(QString(), cadhost::PaperUserDefined, cadhost::TemplateCustom, 1, 1, true,
                                    ffnTemplate, W, H, QString()))
                throw cadhost::CadError(QStringLiteral("Лист не добавлен"));
            // NewSheet was given no name, so the name is read back from the end of the list, where
            // the new sheet is expected.
            sSheet = oDrawDoc->GetSheetNames().constLast();
            oDrawDoc->ActivateSheet(sSheet);
            SwDrawingDoc oRead;
            if (oAttDoc) {
                RecordForDocument(*oAttDoc, oDrawDoc);
                AttribsFromProps(oRead, *oAttDoc, false);
            }
            StatusText(pnStatus, QString());
        }

        StatusText(pnStatus, QStringLiteral("Вставка формата ..."));
        oDrawDoc->ActivateSheet(sSheet);
        const QList<double> props = CurrentSheet(oDrawDoc)->GetProperties();
        // If the property list is too short, value() returns 1, which means scale 1:1 and first
        // angle projection.
        const double dScale1 = props.value(2, 1), dScale2 = props.value(3, 1);
        const bool bFirstAngle = props.value(4, 1) != 0;
        DoEvents();
        // The sheet is first set up without a template and then with the file. Dropping the old
        // template lets the second call attach the file anew even if the sheet already used the
        // same path, as when all sheets are refreshed.
        oDrawDoc->SetupSheet(sSheet, cadhost::PaperUserDefined, cadhost::TemplateNone, dScale1, dScale2, bFirstAngle,
                             QString(), W, H, QString(), true);
        DoEvents();
        result = oDrawDoc->SetupSheet(sSheet, cadhost::PaperUserDefined, cadhost::TemplateCustom, dScale1, dScale2,
                                      bFirstAngle, ffnTemplate, W, H, QString(), true);
        StatusText(pnStatus, QStringLiteral("Вставка формата ..."));
        generated.Delete();

        if (!bMove)
            continue;
        // Place 2 skips the move, 0 is passed on as it is, and every other value goes on as 1.
        // Texts that are all empty are not inserted.
        if (tt.sPlace != QLatin1String("2")
            && std::any_of(tt.sTyped.cbegin(), tt.sTyped.cend(), [](const QString& s) { return !s.isEmpty(); })) {
            StatusText(pnStatus, QStringLiteral("Перемещение ТТ ..."));
            TT_InsertNotesTT(oDrawDoc, W, tt.sTyped, tt.dOffsets_mm,
                             tt.sPlace == QLatin1String("0") ? tt.sPlace : QStringLiteral("1"));
        }
        if (symbol && symbol->dX > 0 && symbol->dY > 0) {
            StatusText(pnStatus, QStringLiteral("Перемещение знака шероховатости ..."));
            // Keeps the distance from the right and top edges. Going from 0.420 x 0.297 to 0.594 x
            // 0.420, a symbol at (0.400, 0.280) lands at 0.594 - 0.020 = 0.574 and 0.420 - 0.017 =
            // 0.403.
            FR_SFSymbolPosition(oDrawDoc, {W - (dOldWidth - symbol->dX), H - (dOldHeight - symbol->dY)});
        }
    }
    return result;
}

std::optional<clsTovrin::SFSymbolPlace> clsTovrin::FR_SFSymbolPosition(const SwDrawingDoc& oDrawDoc)
{
    try {
        cadhost::SFSymbol* oSymbol = SheetRoughnessSymbol(oDrawDoc);
        if (!oSymbol)
            return std::nullopt;
        SFSymbolPlace place;
        oSymbol->GetPosition(place.dX, place.dY);
        return place;
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("FR_SFSymbolPosition"), Commun::ErrorReason(e));
        return std::nullopt;
    }
}

bool clsTovrin::FR_SFSymbolPosition(const SwDrawingDoc& oDrawDoc, const SFSymbolPlace& place)
{
    try {
        cadhost::SFSymbol* oSymbol = SheetRoughnessSymbol(oDrawDoc);
        return oSymbol && oSymbol->SetPosition(place.dX, place.dY, 0);
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("FR_SFSymbolPosition"), Commun::ErrorReason(e));
        return false;
    }
}

// sc is the number of sheets before the deletion, and success is judged by the count alone: with
// sc 3, a count of 2 means deleted, while 3 brings the warning whichever step did not work.
bool clsTovrin::FR_SheetIsDelete(const QString& sActSheetName, int sc, StatusSink* pnStatus)
{
    try {
        SwDrawingDoc oDrawDoc = Need(swDrawDoc);
        if (oDrawDoc->ActivateSheet(sActSheetName)) {
            oDrawDoc->ClearSelection();
            if (oDrawDoc->SelectByID(sActSheetName, QStringLiteral("SHEET")))
                oDrawDoc->DeleteSelection();
        }
        const bool result = oDrawDoc->GetSheetCount() < sc;
        if (result) {
            oDrawDoc->ActivateSheet(SheetNameByIndex(1));
            CorrectionPagesCount(oDrawDoc, pnStatus);
            SwModelDoc active;
            RedrawDoc(active, false);
        } else {
            Commun::MsgWarn(QStringLiteral("Лист не удален") + SWVersion(kTwoLines), vbOKOnly);
        }
        return result;
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("FR_SheetIsDelete"), Commun::ErrorReason(e));
        return false;
    }
}

QString clsTovrin::SheetNameByIndex(int n)
{
    // Numbers start at 1; one outside the list gives an empty name, not an error.
    return Need(swDrawDoc)->GetSheetNames().value(n - 1);
}
