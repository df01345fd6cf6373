#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "app/CheckBoxState.h"
#include "app/ComboList.h"
#include "app/KeyedStatusSink.h"
#include "app/ListRow.h"
#include "app/ListRows.h"
#include "app/MsgBox.h"
#include "app/StatusSink.h"
#include "app/Table2D.h"
#include "app/TreeRows.h"
#include "app/find/FindKinds.h"
#include "app/tt/TTText.h"
#include "cad/ComponentWalkReport.h"
#include "platform/cadhost/Application.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/PartDoc.h"
#include "platform/cadhost/Printing.h"
#include "specification/ActiveDocumentPath.h"

class clsAttDoc;
class clsFunc;
namespace Commun {
class FileReplacement;
}
class clsOccu;
class FormatsProgress;
struct FindRun;
class PictureButton;
class QImage;
namespace cadhost {
class BomTableAnnotation;
class TableAnnotation;
class Dimension;
class DisplayDimension;
} // namespace cadhost
class TitleWindow;
class RoughnessControls;
class SketchTextControls;

using SwApplication = std::shared_ptr<cadhost::Application>;
using SwModelDoc = std::shared_ptr<cadhost::ModelDoc>;
using SwPartDoc = std::shared_ptr<cadhost::PartDoc>;
using SwAssemblyDoc = std::shared_ptr<cadhost::AssemblyDoc>;
using SwDrawingDoc = std::shared_ptr<cadhost::DrawingDoc>;
using SwSheet = cadhost::Sheet*;
using SwView = cadhost::View*;
using SwViewMark = cadhost::ViewMark*;
using SwComponent = cadhost::ComponentPtr;

// The CAD layer: the one object through which the program reaches the
// running CAD application. It attaches and never starts one. It keeps the
// current document that the last document-kind test found active.
//
// Members documented as raising leave cadhost::CadError to their caller's
// error handling; the others report or ignore failures themselves.
class clsTovrin : public ActiveDocumentPath {
public:
    clsTovrin();
    ~clsTovrin() override = default;

    QString CONST_WITH_DRAF_STD_FOLDER() const { return sWithDrafStdFolder; }
    QString CONST_WITH_FORMATS_FOLDER() const { return sWithFormatsFolder; }

    // --- connection (TovrinConnection.cpp)
    bool IsSWOpen(bool bCreateObject, StatusSink* pnStatus);
    // Attaches afresh; nullptr when that fails (after its message).
    SwApplication swApp();
    // sNewline and the version text; empty while nothing is attached.
    QString SWVersion(const QString& sNewline);
    void SetCommandInProgress(bool bValue, bool& bOld);
    void WindowSWLock();
    void WindowSWUnlock();
    void RedrawDoc(SwModelDoc& oDoc, bool bUnlock);
    template <class... Objects>
    void ReleaseObjects(Objects&... objects)
    {
        ((objects = nullptr), ...);
    }

    // --- the command's document (TovrinCommandDoc.cpp)
    // The document the program works on: while a command holds its
    // document (CommandDoc), that one, whatever the user makes active in
    // the CAD application meanwhile, and none once it has been closed;
    // otherwise the application's active document. Every member that acts
    // on the active document asks here. Raises when nothing is attached.
    SwModelDoc ActiveDoc();
    // A command holds its document.
    bool CommandRunning() const { return m_nCommands > 0; }
    // False when the running command's document has been closed since the
    // command took it (one read anew is still open): says so once, naming
    // the document, with what the command leaves undone (sUndone, all of it
    // from this step on). False without a word when the command did not get
    // its turn. True otherwise, and outside commands.
    bool CommandDocOpen(const QString& sUndone);
    // Hands what the running command changed to the CAD application now, in
    // its turn, so that what comes next (a PDF) shows what the drawing
    // holds; false, told with sUndone, when it could not be.
    bool CommandChangesHanded(const QString& sUndone);
    // Runs `then` when no command holds its document: at once, else from
    // the event loop once the last one has let it go.
    void AfterCommands(std::function<void()> then);

    // --- active document (TovrinActiveDoc.cpp)
    struct ActiveAssembly {
        QString ffnAsseDoc; // empty for an assembly never saved
        SwAssemblyDoc oAsseDoc;
    };
    // Empty when the active document is no assembly.
    std::optional<ActiveAssembly> IsAsseDoc(StatusSink* pnStatus);
    struct ActivePart {
        QString ffnPartDoc; // empty for a part never saved
        SwPartDoc oPartDoc;
    };
    // Empty when the active document is no part.
    std::optional<ActivePart> IsPartDoc(StatusSink* pnStatus);
    // The active drawing and its current sheet; a value that could not be
    // read keeps its default.
    struct ActiveDrawing {
        QString ffnDrawDoc; // empty for a drawing never saved
        SwDrawingDoc oDrawDoc;
        int nSheetsCount = 0;
        int nActiveSheetNumber = 0;
        QString sActiveSheetName;
        double dSheetWidth_m = 0;
        double dSheetHeight_m = 0;
    };
    // Empty when the active document is no drawing.
    std::optional<ActiveDrawing> IsDrawDoc(StatusSink* pnStatus);
    // A document as the windows tell documents apart: by its path, one never
    // saved by its title; the title names it in messages.
    struct DocIdentity {
        QString sKey;
        QString sTitle;
        bool bDrawing = false;
        // This process's reading of the document: a change another process
        // made since is read in as another object under the same key.
        std::weak_ptr<const cadhost::ModelDoc> reading;
        // Whether the document is still as that reading of it took it.
        bool SameReading(const std::weak_ptr<const cadhost::ModelDoc>& other) const
        {
            return !reading.owner_before(other) && !other.owner_before(reading);
        }
    };
    // Raises.
    static DocIdentity IdentityOf(const SwModelDoc& oDoc);
    // The active document's; empty when none is open or no CAD application
    // is attached. Attaches to none and tells nothing.
    std::optional<DocIdentity> ActiveDocIdentity();
    // Why no document is active when the CAD application lists an active
    // one it could not read: two line breaks, its file and the cause; empty
    // otherwise. Added to the messages that ask for an active document.
    QString UnreadActiveDoc() const;
    QString DocFullFileName(const SwModelDoc& oModelDoc, QString& fn);
    // The active drawing, else the active assembly, with its path
    // (TovrinActiveDocPath.cpp).
    bool ActiveDrawOrAsseDoc(QString& ffnDoc, StatusSink* pnStatus) override;
    // Raises.
    QString FullFileNameActiveDoc();
    // Raises.
    QString GetStockPartFile(const SwPartDoc& oPartDoc);
    SwComponent GetRootComponent(const SwModelDoc& oModelDoc);

    // --- sheets and views (TovrinSheets.cpp)
    // The drawing's current sheet. Raises; «В чертеже нет листов» for a
    // drawing without sheets.
    static SwSheet CurrentSheet(const SwDrawingDoc& oDrawDoc);
    // Raises.
    int CurrentSheetNumber(SwDrawingDoc& oDrawDoc, QString& sSheetName, double& dWidth_m, double& dHeight_m);
    QString CurrentSheetName(SwDrawingDoc oDrawDoc);
    bool ActivateSheet(const QString& sShName);
    // Raises.
    int GetSheetNumber(const SwDrawingDoc& oDrawDoc, SwSheet oSheet);
    static QString NumberForSort(const QString& sNumber);
    // Sorts by sheet, then left to right, then top to bottom: the sheet's
    // number, x and 5000 - y in millimetres (metres given), five digits each.
    static QString ViewSortKey(int nSheet, double x, double y);
    static bool IsModelViewType(const QString& sTypeName);
    // Raises.
    SwView GetFirstModelView(const SwDrawingDoc& oDrawDoc);
    // Raises. Why the drawing offers no model to work on: «В чертеже нет
    // листов», else «В чертеже нет вида модели».
    static QString NoModelViewCause(const SwDrawingDoc& oDrawDoc);
    // Raises.
    QList<SwView> GetViewsByDisplayMode(const SwDrawingDoc& oDrawDoc, QList<int>& arrModes);
    // Raises.
    bool EditSheetFormat(const SwDrawingDoc& oDrawDoc);
    // Raises.
    bool EditSheet(const SwDrawingDoc& oDrawDoc);

    // --- sheet sizes (TovrinSheetSizes.cpp)
    // The size name of a sheet ("A3"; "" for no standard size), its
    // orientation ("h" or "v"), its area key (12 digits of square
    // millimetres) and its zone counts.
    struct SheetSize {
        SwSheet oSheet = nullptr; // the sheet measured
        QString sSize;
        QString sOrientation;
        QString sSheetAreaForSort;
        int nZoneXCount = 0;
        int nZoneYCount = 0;
    };
    // The size of oSheet; without a sheet, of the active drawing's current
    // sheet (its first one activated first on request), failures ignored and
    // empty for none. A given sheet raises.
    std::optional<SheetSize> CurrentSheetSize(SwSheet oSheet, bool bFirstSheetActivate);
    // The distinct size names of the drawing's sheets by area, "A3, A4x3";
    // arrSheetsSizes has a row per sheet.
    enum SheetSizeField : qsizetype {
        SheetSizeName = 0, // size name
        SheetOrientation,  // "h" landscape, "v" portrait
        SheetSizeFieldCount
    };
    QString SP_DrawingSheetsSizes(SwDrawingDoc& oDrawDoc, Table2D& arrSheetsSizes);

    // --- sheet and view scales (TovrinScales.cpp)
    // Raises. The scale table of the active drawing: sheet rows, then view
    // rows by sheet and place, sorted by ScaleKey.
    enum ScaleField : qsizetype {
        ScaleSheet = 0,
        ScaleView,     // empty in a sheet's row
        ScaleLabel,    // the view's designation letter
        ScaleKind,     // key of the view's kind, also its icon
        ScaleText,     // the scale as written, "1:2"
        ScaleNum,      // its numerator
        ScaleDen,      // its denominator
        ScaleKindName, // name of the view's kind
        ScaleKey = 9,  // sort key
        ScaleFieldCount
    };
    void SC_GetDocScales(Table2D& arrScales, QString& ffnDrawDoc, QString& fnDrawDoc, QString& sActShName,
                         StatusSink* sbStatus);
    // Activates the sheet of the first row of arrViewName and selects the
    // views it names; whether the last selection succeeded.
    enum SelectedViewField : qsizetype { SelViewName = 0, SelViewNum, SelViewDen, SelViewSheet, SelViewFieldCount };
    bool SC_SelectView(const Table2D& arrViewName);
    // Raises.
    void SC_SetSheetsScale(const QStringList& arrSheetNames, double dNum, double dDen);
    // Raises. The first view of that name on each sheet.
    void SC_SetViewScale(const QString& sViewName, double dNum, double dDen);

    // --- title data of the active document (TovrinTitleData.cpp)
    // The model behind the active document: the active part or assembly, or
    // the model of a drawing's first model view; nullptr when there is none.
    // For the model found: sDiplayName its file name, ffn its full path,
    // sPnum the part number its active configuration shows in a bill of
    // materials, sDesc its "Description" (configuration's, else the
    // document's). For a drawing of a part with bCheckZagot, ffnZagot is the
    // part's blank (its base part). The kind flags tell what the active
    // document is. Failures skip their step.
    struct ActiveModel {
        SwModelDoc oModel;
        QString sDiplayName;
        bool bDrawDocPart = false;
        bool bDrawDocAsse = false;
        QString ffn;
        QString sPnum;
        QString sDesc;
        QString ffnZagot;
        bool bIsAsseDoc = false;
        bool bIsPartDoc = false;
        bool bIsDrawDoc = false;
    };
    ActiveModel ComponentSW(bool bCheckZagot);
    // The mass text of oCompSW, else of the model behind the active document
    // (bDrawDoc: the caller knows it is a drawing); "" without a mass.
    QString GetComponentMass(bool bOnlyKg, const SwModelDoc& oCompSW, bool bDrawDoc);
    // Raises. The scale of the drawing's first model view, "1 : 2"; without a
    // drawing the class's current one, else the active one. The drawing
    // becomes the class's current drawing.
    QString GetFirstDrawViewScale(SwDrawingDoc& oDrawDoc);
    // Base designation and name of the first assembly in the active
    // document's folder that references a file whose name begins with sOboz;
    // "" for none, and at once for a designation with a blank after its
    // first character.
    QString WhereUsedObozNaim(const QString& sOboz);
    // The project folder's name after "РАЗРАБОТКА" in the path of the class's
    // current model, its full path in fdnProj; "" when there is none.
    QString ProjectName(QString& fdnProj);

    // --- title-block properties of drawings (TovrinTitleProperties.cpp)
    // Writes the record into the active drawing's properties by the
    // catalogue, marks the drawing, and with bPropsToModel copies the texts
    // into the model's properties. Properties linked by "$PRP" stay as they are.
    void AttribsToProps(clsAttDoc& oAD, bool bPropsToModel);
    // The catalogue's last written texts into the properties of the model
    // behind the active document; properties holding an "SW-...@..." link stay.
    void AttribsToModelProps();
    // Designation and name from the current drawing's properties; both
    // unchanged without a current drawing.
    void TI_ObozNaimFromProps(QString& sOboz, QString& sNaim);

    // --- title-block notes of sheet formats (TovrinFormatNotes.cpp)
    // Links every attribute note of the drawing's sheet sCurrShName (every
    // sheet for ""; without a drawing the current one) to its drawing
    // property, $PRP:"<the catalogue's user name>"; notes linked already stay
    // as they are. The sheet sCurrShName is left active and the CAD window
    // locked against redrawing, for the caller to release.
    void AttribsToFormats(SwDrawingDoc oDrawDoc, const QString& sCurrShName, StatusSink* pnStatus);

    // --- part materials (TovrinMaterials.cpp)
    // The materials of every material database of the CAD application, in
    // database and file order; arrPartDens gets a copy sorted by density
    // text and name. The empty list (one empty row) when there is none;
    // without a database arrPartDens stays as it was.
    enum MateField : qsizetype {
        MateName = 0, // material name
        MateDensity,  // density in g/cm³ as text
        MateClass,    // classification
        MateFile,     // the database's file name
        MateFieldCount
    };
    Table2D PartMateList(Table2D& arrPartDens);
    // Gives the part behind the active document, in its active
    // configuration, and each of its bodies the material of the database;
    // true when the last body took it. Failures are reported.
    bool PartMaterialUpdate(const QString& sPartMate, const QString& sMateDB);

    // --- title-block reading of the active document (TovrinTitleReading.cpp)
    // Fills oAttDoc for the title-block window. With the specification
    // window open, the specification's designation and name (from the first
    // execution, else the database). For an active drawing, from its
    // properties when it is marked, else the notes of its first sheet's
    // format, else the database row of its model's file; then a missing
    // designation and name from the model, a blank as the material, and
    // for a drawing of a part the part's material and the material lists
    // (sArrPartMate, sArrPartDens, as PartMateList). sbTitle is the window's
    // first status panel. False when the reading failed (told): the record
    // then need not hold what the document holds.
    bool TitleForSW(TitleWindow& frmTitle, const QString& sDirPj, const QString& sPj, QString& sObozNaimFromProps,
                    Table2D& sArrPartMate, Table2D& sArrPartDens, StatusSink* sbTitle);

    // --- saving under the designation (TovrinSaveUnderDesignation.cpp)
    // Saves the active document; a marked one under its designation and
    // change number when the number has grown (fn the new file name), or
    // refuses with the reason when the file name disagrees.
    bool SaveActiveDoc(StatusSink* pnStatus, QString& fn);
    // The same for the document given (nullptr: none to save, told so).
    bool SaveDocument(const SwModelDoc& doc, StatusSink* pnStatus, QString& fn);

    // --- opening, closing and reloading documents (TovrinDocuments.cpp)
    static int DocTypeByExtension(const QString& sFileName);
    // The document a member below opens, makes active or reads again
    // becomes the running command's document.
    // Raises. A drawing that cannot be opened gives the CAD application's
    // reason to sError, when asked for.
    bool DrawDocIsOpen(const QString& ffnDraw, bool& bWasClosed, int swOpenDocOpt, QString* sError = nullptr);
    void CloseActiveDoc();
    // Saves the active document under its own name; false, and no
    // message, when there is none or the save fails (the reason the CAD
    // application gave goes to sError, when asked for).
    bool SaveActiveDocInPlace(QString* sError = nullptr);
    void OpenDocument(const QString& ffn, int nOpenDocOptions, const QString& sConfiguration);
    // A document of a file with its active configuration and the
    // "Обозначение" and "Наименование" it shows.
    struct DocumentFound {
        SwModelDoc oDoc;      // nullptr when neither open nor opened
        bool bWasOpen = true; // false: opened here, for the caller to close
        QString sConfiguration;
        QString sOboz;
        QString sNaim;
    };
    // Raises. The document open under that name, else (with bOpen) opened.
    DocumentFound GetDocByFullName(const QString& ffn, int nOpenDocOptions, bool bOpen);
    bool ReloadActiveDoc();
    // Raises. 1 on, 0 off, 2 not reachable.
    int GetExtRefUpdateCompNames();
    // Raises.
    int SetExtRefUpdateCompNames(bool bOnFlag);

    // --- PDF and exchange files (TovrinExport.cpp), printing (TovrinPrint.cpp)
    // The PDF of the active drawing: into the user's folder sPathPDF when it
    // exists and bNotPathPDF is off, else by the design office's folder
    // layout; the sheet sizes in its name with bAddSheetsSizes. ffnPDF gets
    // its full name. Then, unless the library folder is in that name, the
    // files asked for by vbSaveAsMCAD (1 STEP, 2 DWG, 3 DXF, 4 JPG), made
    // in the order DWG, DXF, STEP, JPG. Progress goes to the status panel
    // and the stage to the caller's button (both may be absent). True when
    // the PDF was saved.
    bool CreatePDF(const QString& sPathPDF, bool bNotPathPDF, QString& ffnPDF, bool bOpenPDF,
                   const std::array<bool, 5>& vbSaveAsMCAD, StatusSink* oStatusbarPanel, StatusSink* cmdInsertAndPDF,
                   bool bAddSheetsSizes);
    // The STEP file of the model: the part shown by oDrawDoc's first model
    // view with bOnlyPartFromDraw, else the active part or assembly, or the
    // model of the active drawing (handed back in oDrawDoc). Named after
    // ffnPDF when given. True when the file exists afterwards.
    bool ExportToSTEP(SwDrawingDoc& oDrawDoc, const QString& ffnPDF, bool bOnlyPartFromDraw,
                      const QString& sUserPathSTEP, bool bNotUserPathSTEP);
    // sDwgDxfJpg "DWG", "DXF" or "JPG": the JPG picture of the model, or the
    // flat pattern of a sheet-metal part (else its drawing) as DWG or DXF.
    // The documents are chosen as by ExportToSTEP; only the JPG takes an
    // assembly. True when the file exists afterwards. bNothingToMake (when
    // given) tells a false result that makes nothing on purpose: DWG or DXF
    // of an assembly.
    bool ExportToDwgDxfJpg(const QString& sDwgDxfJpg, SwDrawingDoc& oDrawDoc, const QString& ffnPDF,
                           bool bOnlyPartDrawing, const QString& sUserPathCAD, bool bNotUserPathCAD,
                           bool* bNothingToMake = nullptr);
    // Prints the active drawing on the printer of each sheet's size,
    // arrPrinter(0) for "A0" ... (4) for "A4": one order when all sheets
    // share size and orientation, else one per sheet into a PDF file each.
    // The outcome of the last order.
    bool ToPrintActiveDraw(const std::array<QString, 5>& arrPrinter);

    // --- BOM part numbers (TovrinBomPartNumbers.cpp)
    // Raises. The part number a bill of materials shows for the model in
    // the configuration sRefCfgName, which the model shows afterwards. By the
    // configuration's part-number source: the title without its CAD
    // extension (cut before "[" with bClipSquareBrackets), the configuration's
    // name, its user text, or the number of the configuration it links to,
    // shown in its turn and always cut; "" without a model, for other
    // sources and for links that come round again.
    static QString BOMPartNumber(const SwModelDoc& oCompModelDoc, const QString& sRefCfgName, bool bClipSquareBrackets);
    // The text before its first "[" without the blanks in front of it; the
    // whole text when none stands after the first character.
    static QString TextBeforeBracket(const QString& sText);
    // Raises. The same for a configuration without showing one: the title as
    // it is, and for a link the linked configuration's name (its own number
    // when it links on in its turn).
    static QString SP_GetBOMPartNumber(const cadhost::Configuration* oConfig, const SwModelDoc& oModelDoc);

    // --- configuration lists and component references (TovrinConfigurations.cpp)
    // Raises. The configurations of the active assembly (or of the assembly
    // a drawing's first model view shows) into the list: the active one
    // first ("Эта конфигурация (name)" with bAddAll), then "Все
    // конфигурации" with bAddAll and the others in the document's order;
    // index 0 chosen at the end. sSetConfigName, when given, is shown first.
    // nCompCount takes the top-level component count. Another document
    // leaves list and count as they were.
    void GetConfiguratiosNames(ComboList& cboConfigNams, bool bAddAll, const QString& sSetConfigName, int& nCompCount);
    // The component references of the active assembly's configuration into
    // its other configurations, progress in sbStatus; a stop (bCancel) ends
    // it, before any writing when it comes while reading. The starting
    // configuration is shown again on every way out.
    void ComponentReferenceToAllConfiguration(StatusSink* sbStatus);

    // --- virtual components (TovrinVirtualComponents.cpp)
    // Updates the virtual component selected in the active assembly, else
    // inserts a new one on its top plane: its part takes sNameInBOM as its
    // user BOM text and the quantity text sCompQtyUnit, the component the
    // name sCompName (sNameInBOM when blank), made fit for a component's
    // name (CompNameCorrection), and the reference sRefDes; a name the
    // assembly refuses all the same is told, the component keeping its
    // own. False for a blank BOM text, no active assembly, or a failure
    // (reported).
    bool InsertNewVirtualComponent(QString sNameInBOM, QString sCompName, const QString& sCompQtyUnit,
                                   const QString& sRefDes, StatusSink* sbStatus);
    // Raises. A new virtual component of one piece named sCompName (also its
    // BOM text) in the assembly file sAsseFullPath, which is opened when it
    // is not and left active (the running command's document);
    // sCompName gets the name the assembly shows.
    // False, sCompName unchanged, when no new component came about.
    bool AddVirtualComponent(QString& sCompName, const QString& sAsseFullPath);
    // Raises. The quantity text into the virtual component of that name in
    // the assembly file sAsseFullPath, which is opened when it is not and
    // left open, whichever document is active; that one stays active. The
    // panel shows the work and then its own text again. True when every
    // write answered success; otherwise the user is told why not.
    bool SP_UpdateVirtualComponentQty(const QString& sAsseFullPath, const QString& sCompName,
                                      const QString& sCompQtyUnit, ReadableStatusSink* sbPanel);
    // The name in the specification, BOM text, quantity text and reference
    // of a virtual component; a component without a BOM text is no virtual
    // component to work on.
    struct VirtualComponentData {
        QString sCompName;
        QString sNameInBOM;
        QString sCompQtyUnit;
        QString sCompRef;
    };
    // Raises. The data of oComponent, else of the selected virtual component
    // of the active assembly; all empty for none. oComponent is let go.
    VirtualComponentData GetVirtualComponentData(SwComponent oComponent);

    // --- assembly drawing of an execution (TovrinExecutionDrawings.cpp)
    // The full path of the assembly drawing ("<designation> СБ...") of the
    // execution sVar of sBase in the folder of its top assembly ffnAsse:
    // its own, else that of the nearest lower execution, else the base's
    // ("01.02" tries only its own); "" for none. sObozIspSB gets the name
    // pattern tried last.
    QString SP_FullFileNameVarDrawSB(const QString& sBase, const QString& sVar, const QString& ffnAsse,
                                     QString& sObozIspSB);
    // The number in parentheses right after sPattern at the start of the
    // name (letter case counts), one to three digits; "0" otherwise.
    static QString PatternSuffixNumber(const QString& sFileName, const QString& sPattern);

    // --- drawings of components and their formats (TovrinComponentDrawings.cpp)
    // The drawing in the model's folder that refers to the model, the latest
    // revision "(N)" first; "" for none. Lock files ("~$...") are passed over.
    QString GetDrawFullPath(const QString& ffn);
    // The drawing of the component into record i of arrOccu: its path,
    // format text, designation and note. arrSyzeAndFile is the load's cache
    // of measured drawings (fields 0 path, 1 format, 2 designation, 3 note;
    // one row per drawing, made as one empty row), so each drawing file is
    // opened once; the stage goes to the bar's panel "state". A virtual
    // component has no drawing. Failures skip their step.
    void SP_ReadDrawingSize(qsizetype i, Table2D& arrSyzeAndFile, const QString& fnOccu, const QString& ffnOccu,
                            KeyedStatusSink* sbOccu);

    // --- one occurrence record from a component file (TovrinOccurrences.cpp)
    // Fills record i of arrOccu (prepared by the component walk) for the
    // model ffnOccu in the execution sCode/sVar/sLite: project, execution,
    // line from the name text sOccuName (the file name when empty), file,
    // and from the model its designation, name, material, mass, density and,
    // for details with bFindPartDraw, its drawing. fnOccu is empty for a
    // file, the virtual-component marker for a virtual component. A later
    // instance of the same file in the same execution among records 1..oc
    // copies the first one's data instead of opening the model. Progress goes
    // to the panels "rec" and "state". True for a record read from its
    // model; false for a copy, a cancel (bCancel) or a failure (reported).
    bool SP_OccurrencesQuery3(const QString& ffnOccu, QString fnOccu, QString sOccuName, qsizetype i, qsizetype oc,
                              const QString& sProjIsp, const QString& sCode, const QString& sVar, const QString& sLite,
                              Table2D& arrSyzeAndFile, bool bFindPartDraw, KeyedStatusSink* sbStatus);

    // --- production variant of a component (TovrinSubstitute.cpp)
    // Appends a record to arrOccu and reads the model ffnSubstitute into it
    // as SP_OccurrencesQuery3 does for execution sCode/sVarN/sLite, then
    // marks it as the production variant of the component ffnDetachable
    // (Spec::SubstituteMarks). A cancel (bCancel) during the reading takes
    // the appended records away again and marks nothing.
    void SP_SubstituteAdd(const QString& ffnSubstitute, const QString& ffnDetachable, const QString& sCode,
                          const QString& sVarN, const QString& sLite, bool bFindDraw, KeyedStatusSink* sbStatus,
                          bool bAddFromMenu);

    // --- technical-requirement (TT) notes (TovrinTechRequirements.cpp). The
    // six offsets, in millimetres, are dX1, dY1, dX2, dY2, dX3, dY3: each
    // note TT1..TT3 from its reference point above and beside the title block.
    using TTOffsets = std::array<double, 6>;
    // The TT of the active drawing: its points as shown and as typed, the
    // rows of its three notes (kept for an empty note), the offsets, where it
    // was found (sPlaceTT "0" a sheet, "1" a sheet format, "2" the drawing's
    // properties "TT1".."TT3", "" a note the user selected) and the drawing's
    // title. The sheet it was found on is left active. True when any text
    // was found. bCheckDimAster has no effect.
    bool TT_Read(QStringList& arrDispTT, QStringList& arrLinkTT, bool bCheckDimAster, int& iRowsCount1,
                 int& iRowsCount2, int& iRowsCount3, TTOffsets& dOffsets_mm, StatusSink* pnStatus, QString& sPlaceTT,
                 QString& fnTT);
    // Writes the points as the notes TT1..TT3 (nRowsCount1 and nRowsCount2
    // rows, the rest into TT3, whose count nRowsCount3 receives) on the
    // current sheet, or the first with bFirstSheetActivate; sPlaceTT "1"
    // puts them into the sheet's format. The old TT notes and the
    // properties "TT1".."TT3" go only once every new note stands under its
    // name; anything less leaves the old TT and gives false, as do points
    // without text and row counts that do not fit them. After a write the
    // drawing's designation, name and change number come back. The panel
    // gets its text back.
    bool TT_Insert(const QStringList& arrTextTT, int nRowsCount1, int nRowsCount2, int& nRowsCount3,
                   const TTOffsets& dOffsets_mm, ReadableStatusSink* pnStatus, const QString& sPlaceTT, QString& sOboz,
                   QString& sNaim, QString& sIzme, bool bFirstSheetActivate);
    // How the TT's rows print: in the type of a new note, as the active
    // drawing shows them (no drawing: as typed), in the room from part 1's
    // place (dXoffset1_mm right of its reference point) to 1 mm before the
    // frame. The rows of every part are broken so, to one width.
    CommonMCAD::TTPaper TT_Paper(double dXoffset1_mm);
    // Raises. The display dimensions of the drawing's views, a1c..a4c
    // those whose suffix is one to four asterisks. pnStatus is not used.
    int TT_DimensionsCount(const SwDrawingDoc& oDrawDoc, int& a1c, int& a2c, int& a3c, int& a4c, StatusSink* pnStatus);
    // The TT point numbers that the notes on sheets and views, the
    // dimensions and the weld symbols of all sheets refer to with "п." or
    // "пп.", ascending; the single 0 when there are none or no drawing is
    // active (the panel then tells so).
    QList<int> TT_FindReferences(ReadableStatusSink* pnStatus);

    // --- note pieces (TovrinNoteTokens.cpp)
    // The stored text of a note in pieces: t(0, k) as stored, t(1, k) as
    // displayed, a tag as its marker and a link as the value the displayed
    // text shows in its place (its marker "«PRP»" when no plain run after
    // it places the value). Doubled red marks count once.
    // bFormatToDispText is not used.
    Table2D ArrayTexts(const QString& sLnkTxt, const QString& sDispTotalText, bool bFormatToDispText);
    // Takes every red mark out of a text that has an opening one; false, the
    // text kept, for one without.
    static bool TextUnmarkFound(QString& sText);
    // The property a link $PRP:"name" names; "" for other texts and for the
    // application's own names ("SW-...").
    static QString PrpLinkName(const QString& sText);

    // --- search in annotations: count (TovrinFindCount.cpp), find and
    // replace (TovrinFindReplace.cpp, the kinds in TovrinFindReplaceKinds.cpp)
    // The searchable objects of the active drawing per sheet (rows 1 to the
    // sheet count; row 0 the totals) and kind; the drawing's path, sheet
    // count and active sheet number. bSkip, set by the caller while pending
    // events run, cuts the count short (true all the same). False, nothing
    // changed, without an active drawing, and after a failure of the CAD
    // application; the start sheet is active again on every way out.
    bool FT_FindCount(QString& ffn, QList<FindKindNumbers>& nArrCount, int& nShCount, int& nActShNumb,
                      ReadableStatusSink* oPanel, bool& bSkip);
    // What a find-and-replace run looks for and where: sFind in the kinds
    // chosen on the sheets chosen (bArrSheets[0]: the current sheet only;
    // else [i] the i-th sheet), replaced by sReplace with bReplace, or
    // marked red with bSelectFounded. nCompareMetod 0 exact, 1 ignoring
    // case. With two sArrDelim the run collects the point numbers texts
    // refer to after them and changes nothing.
    struct FindReplaceRequest {
        bool bReplace = false;
        QString sFind = {};
        QString sReplace = {};
        int nCompareMetod = 0;
        bool bWholeWord = false;
        QList<bool> bArrSheets = {};
        FindKindFlags bArrFindIn{};
        bool bSelectFounded = false;
        QStringList sArrDelim = {};
    };
    // The run over the active drawing: the occurrences found and replaced
    // are added to arrFindReplace, the point numbers collected to
    // iArrPointsTT.
    void FT_FindReplaceText(const FindReplaceRequest& request, FindReplaceCounts& arrFindReplace,
                            QList<int>& iArrPointsTT, ReadableStatusSink* oPanel, StatusSink* oLabel);
    // "Найдено    " and the sum found, and "Заменено   " and the sum
    // replaced on a line of its own when there is any, into the label.
    static void FT_ReportLabelUpdate(StatusSink* oLabel, const FindReplaceCounts& arrFindReplace);

    // --- component renaming (TovrinRenameComponents.cpp)
    // Renames the components of the active assembly down to level iMaxLevel
    // (0: top level), of the suppression states checked, in the
    // configurations chosen (0 the active one, 1 all, k the entry k), or the
    // selected components (or those of the selected folder) with
    // bRenameOnlySelected. The mode comes from the texts: none, the name
    // from the model by iCompNameFrom (0 BOM part number, 1 designation and
    // name, 2 file name); sFind alone, matching names counted; both, sFind
    // replaced by sReplace. iCompareMetod 1 ignores letter case. The check
    // boxes take the counts of each state in their captions, the panel the
    // progress and the final counts. The starting configuration is shown
    // again on every way out.
    void RenameOccurences(StatusSink* sbStatus, int iCompNameFrom, bool bRenameOnlySelected, CheckBoxState& chkResolved,
                          CheckBoxState& chkLightWeight, CheckBoxState& chkSuppressed, const ComboChoice& cboApplyTo,
                          bool bClipSquareBrackets, const QString& sFind, const QString& sReplace, int iMaxLevel,
                          int iCompareMetod);
    // Raises. The component's name without its instance number: before its
    // last "-" unless that is the first character or there is none.
    static QString CompNameNoInstance(const SwComponent& oComp);

    // --- records of selected balloons (TovrinBalloonRecords.cpp)
    // The components behind the balloons and picked edges and faces
    // selected in the active drawing: one row each (icon, then "Поз.",
    // "Текст", "Обозначение", "Кол."), keyed by path and the two indexes
    // and tagged with the path, and a tree node for each component with the
    // sub-assemblies above it. The number of rows; 0 on a failure, which is
    // reported, with what was added kept.
    qint32 GetItemsBOMPartNumber(QList<ListRow>& lvItems, TreeRows& tvItems);

    // --- BOM table and balloon readers (TovrinBomReaders.cpp)
    // The first shown BOM table of the active drawing's first sheet: t(1, i)
    // item, t(2, i) designation and name as one text, t(3, i) quantity for
    // the data rows i = 1 .. R; one empty cell when nothing was read. fn
    // takes the drawing's file name without extension, sBomFeatName the
    // name of the table's BOM feature.
    Table2D GetArrayBOM(QString& fn, QString& sBomFeatName);
    // Gives the rows whose text is the item number of a shown balloon of the
    // active drawing the small icon "balloon"; the view worked on goes to
    // the panel.
    void GetArrayItems(QList<ListRow>& lvCompare, StatusSink* stBar);
    // --- component walk (TovrinComponentWalk.cpp)
    // Where a walk stands: the records of arrOccu made so far, the running
    // position number of the last record and the depth (-1 above the top).
    struct OccuWalkPlace {
        qsizetype iOccuPosition = 0;
        qsizetype oc = 0;
        int lLevel = -1;
    };
    // The components of oParentComp into records of arrOccu for the
    // execution sCode/sVar/sLite, one per kept component instance, appended
    // after the records made so far (walk.oc): the kept children of the level in
    // their order, then the records of the sub-assemblies whose
    // configuration promotes their children (nParentBOMStructure of the
    // top: 2), each after the blocks made before it. Suppressed, lightweight,
    // BOM-excluded and model-less components, parts that promote children
    // and the client's assembly drawings' files are left out and take no
    // record; a model-less one is listed in the log (m_walkReport), and a
    // promoted sub-assembly already on the path of promoted files walked is
    // reported as a cycle and not entered. A wire assembly ("Кабель..." at depth 0 or in a promoting
    // parent) gives its children and then its own record. The walk place
    // runs on per record and comes back to its depth. A stop (bCancel)
    // returns through all levels; documents the walk opened are closed on
    // every way out.
    void SP_OccurrencesQuery2(const SwComponent& oParentComp, const clsFunc& oFunc, OccuWalkPlace& walk,
                              const QString& sProjIsp, const QString& sCode, const QString& sVar, const QString& sLite,
                              Table2D& arrSyzeAndFile, bool bFindPartDraw, KeyedStatusSink* sbOccu,
                              int nParentBOMStructure);
    // The name text of a component named sCompName ("name-N") by the
    // setting sFrom ("0" the name, "1" the BOM part number, "2" sObozNaim,
    // else the BOM part number when that is blank): the instance number
    // becomes the qualifier ":N", blanks are tidied, "Пас ОСТ 1" joined by
    // a dash, "__", "_" and "!" become "/".
    static QString OccuNameText(const QString& sCompName, const QString& sFrom, const QString& sObozNaim,
                                const std::function<QString()>& bomPartNumber);

    // --- the program's BOM table of an assembly drawing (TovrinBomTable.cpp)
    // The template "TovrinDocumentTemplates/TovrinBomTable.sldbomtbt" of the
    // program folder.
    static QString BomTableTemplatePath();
    // A BOM table (nullptr for none), the drawing it is in, the view it
    // belongs to and the configuration it lists; what was not reached stays
    // empty.
    struct BomTableOfView {
        cadhost::BomTableAnnotation* oTable = nullptr;
        SwDrawingDoc oDrawDoc;
        SwView oView = nullptr;
        QString sRefConfig;
        // Without a table: why, as the user is told it.
        QString sWhyNone;
    };
    // Raises. A new BOM table of the template, with 6 mm rows locked, shown
    // or hidden, its feature named "TovrinBomTable" & sVar, numbered in the
    // assembly's order when asked, sorted by item: in oDrawDoc, else the
    // active drawing, through oView, else the drawing's first model view,
    // listing the view's configuration. No table without the template,
    // without a drawing or view, or when none came.
    BomTableOfView SP_BomTableInsert(SwView oView, const QString& sVar, int nAncorType, bool bHidden,
                                     bool bFollowAssemblyOrder, const SwDrawingDoc& oDrawDoc = nullptr);
    // Raises. Orders the table's rows by the item column alone; true when
    // the sort was done.
    static bool SP_BomTableSort(cadhost::BomTableAnnotation* oSpecTable);

    // --- reading the specification from the assembly (TovrinSpecReading.cpp)
    // The records of every execution of arrVar into a fresh arrOccu (element
    // 0 the top record, which takes execution 0's drawing data), execution
    // after execution; fields 10 to 15 of arrVar filled (14 measured with
    // bFindAsseDraw). From an active drawing the item numbers are then read
    // from its BOM tables, a missing one inserted; each execution's assembly
    // is then its view's model, held (never listed) until the tables are
    // read. onExecution is called for each execution once ffnAsseDoc and vv
    // are set. Top assemblies opened here are closed on every way out.
    // Components left out for their files are counted in a message at the
    // end of the reading. False, with its message and two empty records, for
    // a part or no document, or a drawing without sheets; true otherwise, a
    // cancel (bCancel) included.
    bool SP_OccurrencesQuery(const clsFunc& oFunc, Table2D& arrVar, QString& ffnAsseDoc, qsizetype& vv,
                             bool bFindAsseDraw, bool bFindPartDraw, bool bTovrinBomTableHidden,
                             KeyedStatusSink* sbOccu, const std::function<void()>& onExecution);

    // --- section folders of the assembly (TovrinSectionFolders.cpp)
    // Opens the top assembly of every execution of arrVar in turn, with
    // ffnAsseDoc and v set and onExecution called first (the window's
    // hand-off); with bPlaceAsInSpec each is arranged by its specification
    // (SP_OccurienceReorder). An assembly that cannot be opened and
    // component names the assembly does not resolve are skipped and named in
    // one message at the end. A cancel stops after the execution at hand.
    void SP_OccurrencesUpdate(Table2D& arrVar, QString& ffnAsseDoc, qsizetype& v, bool bPlaceAsInSpec,
                              KeyedStatusSink* sbOccu, const std::function<void()>& onExecution);
    // Saves the top assembly of every execution of arrVar that is open,
    // each file once (SaveDocument): the documents the update worked on,
    // whichever is active.
    void SP_AssembliesSave(const Table2D& arrVar);
    // The assembly's components into the section folders of the execution
    // sCode's records, in specification order inside each; the folders an
    // earlier run made are deleted first. Names of the specification the
    // assembly does not resolve are appended to arrUnresolved. The feature
    // tree, its window, the grouping of instances, the selection and the
    // redraw come back on every way out; an error is reported.
    void SP_OccurienceReorder(const SwModelDoc& oModelDoc, const QString& sCode, KeyedStatusSink* sbOccu,
                              QStringList& arrUnresolved);

    // --- item numbers into the assembly drawings (TovrinItemNumbers.cpp)
    // Opens the assembly drawing of every execution once (the active drawing
    // first), records its path in the execution's VarDrawPath and, with
    // bItemsUpdate, updates each drawing's tables (SP_BomTableUpdate, the
    // drawing made active first). Then every record's PoziOld becomes its
    // CompPozi, unless a cancel came first. Errors are reported.
    void SP_DrawingUpdate(Table2D& arrVar, bool bItemsUpdate, KeyedStatusSink* sbOccu, bool bTovrinBomTableHidden);
    // The program's BOM table of each execution whose VarDrawPath names this
    // drawing (found, else inserted, bHidden): its view renamed to
    // "<code>[Исп.=<number>][Лит.=<letters>]", each row's item number
    // written where it changed since loading and the cell shows another,
    // a virtual component's row also given its new designation. A row the
    // update does not number keeps its number only while no numbered row
    // of its table has it; one message names the rows cleared and those
    // not found in the specification. Only the last of those tables is
    // sorted. A stop (bCancel) ends it; failures skip their step.
    void SP_BomTableUpdate(SwDrawingDoc oDrawDoc, const Table2D& arrVar, KeyedStatusSink* sbOccu, bool bHidden);

    // --- executions from the assembly drawing (TovrinExecutionsTable.cpp)
    // Every base view of an assembly on the active drawing into a column of
    // arrVar from column v1 on (a model shown again keeps its first column):
    // sheet, view, figure number from the view's "Рис." notes, project,
    // code and the tags "[Исп.=..]" and "[Лит.=..]" of the view's name, and
    // the assembly's own data (AddAssemblyData). sProjDir gets the drawing's
    // project folder; lblVarCount the column being filled. Without an active
    // drawing a message, the table unchanged. Given heldModels, each
    // assembly is had as its view's model and added there: while the caller
    // holds them, as the CAD holds a drawing's models, a reading of these
    // executions finds them loaded instead of reading every file again;
    // without, an assembly opened for its data closes again.
    void SP_VarDataFromAsseDraw(QString& sProjDir, Table2D& arrVar, StatusSink* lblVarCount, qsizetype v1,
                                QList<SwModelDoc>* heldModels = nullptr);
    // The last column of arrVar from the assembly file ffn: base
    // designation, execution number (sVarNumb, else the file name's), mass
    // in kg ("?" without one), active configuration, "Обозначение",
    // "Наименование" and the path. Nothing when the file cannot be had.
    void AddAssemblyData(Table2D& arrVar, const QString& ffn, const QString& sVarNumb);

    // --- assembly dependency tree (TovrinDependencyTree.cpp)
    // Which references the tree shows beside the project files of the top
    // folder: with bAllDepends, project files anywhere and each other kind by
    // its own flag; bDraw attaches drawings to their models.
    struct DependsFilter {
        bool bAllDepends = false;
        bool bDraw = false;
        bool bLibr = false;
        bool bToolbox = false;
        bool bVirt = false;
        bool bImport = false;
        bool bOther = false;
    };
    // The file dependencies of the top document (empty: the active one),
    // read from the files without opening them: a node per reference, a row
    // per file keyed by its path, filled by the list's column keys ("file",
    // "occu", "deps", "date", "registry", "proj", "libr", "path", "sort").
    // Image keys and colours tell kind, drawing state and missing files; a
    // reference not shown is not followed. Returns at once while it runs.
    void AsseTree(const QString& ffnTopAsse, const DependsFilter& filter, TreeRows& tvAsse, ListRows& lvItems,
                  StatusSink* sbPanel);
    // The path lies in a Toolbox folder ("/SOLIDWORKS Data/", any case).
    static bool ThisToolboxPath(const QString& ffn);

    // --- Toolbox part type, reference replacement, dependency list (TovrinFileReferences.cpp)
    // Makes the part file a Toolbox part or an ordinary one and saves it;
    // true when the type read back as written and the save went through. A
    // part open before stays open; one opened here is closed again.
    bool SetToolboxPartType(const QString& ffn, bool bToolboxPart);
    // Raises. Points every reference of the container whose file name is
    // fnFind (any case) at ffnReplace; the number of references changed,
    // -1 when the container could not be written with one of them (the
    // application's reason, when it gives one, in *sError).
    int ReplaceReference(const QString& ffnContainer, const QString& fnFind, const QString& ffnReplace,
                         QString* sError = nullptr);
    // The first of the files that is open in the CAD application; "" for
    // none or when no application is reached.
    QString FirstOpenDocument(const QStringList& files);
    // Raises. The full paths of the files the file references, in order.
    QStringList GetArrayDependens(const QString& ffnCont);

    // --- containers of a document (TovrinContainers.cpp)
    struct TextWithTip {
        QString text;
        QString toolTip;
    };
    // What the containers tab shows: the list (columns "cont", "mass",
    // "actcfg"; the first column's tag heads it with the count), the folder
    // searched and the frame naming the document.
    struct ContainersView {
        ListRows lvCont;
        TextWithTip txtFdn = {};
        TextWithTip fraCont = {};
    };
    // The parts, assemblies and drawings that reference the active document
    // (a drawing's model), in its folder and the folders above it inside the
    // projects folder, with bAddvancedSearch also in the folders beside it.
    // Without a saved subject the view keeps what it held.
    void GetContainers(ContainersView& view, bool bAddvancedSearch);

    // --- sheet-format templates and the master formats drawing (TovrinFormatTemplates.cpp)
    // The master file of a folder: the first file named after the folder
    // ("Frames/Frames*.SLDDRW" for the formats folder sWith
    // CONST_WITH_FORMATS_FOLDER, ".SLDSTD" for the drafting-standard one);
    // "" when there is none, said with bShowMsg.
    QString FullFileNameByFullDirName(const QString& fdn, const QString& sWith, bool bShowMsg);
    // Regenerates the templates the settings choose (the 18 basic and the
    // 76 multiple ones) from the master of the folder, showing progress.
    // The master is opened once and closed after the last template, unless
    // the user had it open. A master that cannot be read ends it with one
    // message; the templates not written are told at the end as one list,
    // and the progress closes on success only when every one was written.
    void SplitRAMKA(const QString& fdnFormats, FormatsProgress* frmProgress);

    // --- sheet formats on drawing sheets (TovrinSheetFormats.cpp)
    // The template of the active drawing's current sheet (base name; "" for
    // a sheet without one), its size name and orientation, the sheet count
    // and the active sheet's number; a value that could not be read keeps
    // its default.
    struct SheetFormat {
        QString sTemplateName;
        QString sSheetSize;
        QString sOrientation;
        int nSheetsCount = 0;
        int nActiveSheetNumber = 0;
    };
    // Empty when the active document is no drawing.
    std::optional<SheetFormat> FR_FormatIsExist(StatusSink* pnStatus);
    // Puts the format sUserFrName on the active sheet (on a new last sheet
    // with bSheetAdd), or every sheet's own template again for "". A
    // missing template is made for the occasion and deleted afterwards.
    // When the first sheet changes format, its TT notes and roughness
    // symbol keep their distance from the right and top edges. An unmarked
    // drawing first gets this computer's default attributes where its own
    // properties are empty. Always false.
    bool FR_FormatIsInsert(clsAttDoc& oAD, const QString& sUserFrName, int nComboBoxIndex, bool bSheetAdd,
                           const QString& fdnFormats, StatusSink* pnStatus);
    // Deletes the sheet and renumbers the first sheet's PAGE and PAGS; true
    // when the count of sheets (sc before) dropped.
    bool FR_SheetIsDelete(const QString& sActSheetName, int sc, StatusSink* pnStatus);

    // How long closing texts such as "Выполнено" stay, in milliseconds.
    int nPauseMs = 1000;

    // --- new drawings, drafting standard, layers and previews (TovrinNewDrawings.cpp)
    // The template "TovrinDocumentTemplates/Drawing.drwdot" of the program folder.
    static QString DrawingTemplatePath();
    // A new drawing of one A3 landscape sheet from the program's drawing
    // template, else from the application's default one, holding the
    // standard views of the model active before, the running command's
    // document from now on; false when no template exists (no message).
    bool AddDrawDoc(StatusSink* pnStatus);
    // Loads the drafting standard of the folder (its master .SLDSTD file)
    // into the active document and records its name; a drawing's new lines
    // become black. Nothing without an active document or without the file
    // (said only with bShowMsg); nothing either, said with the file and the
    // cause, for a standard that cannot be read or gives a value of the
    // wrong type or out of its bounds. Reports its errors.
    void LoadDrafStd(const QString& sDrafStdFolder, bool bShowMsg);
    // The number of layers of the active drawing, 0 for other documents or
    // on any failure; bDelete deletes them all first.
    int LayersCount(bool bDelete);

    // --- previews (TovrinModelPicture.cpp)
    // The picture of a document file at nWidthIn × nHeightIn pixels, with
    // the busy flag set meanwhile. A file not open is opened read-only and
    // closed again, as is one open but not shown; a part or an assembly is
    // pictured in its active configuration. With a button the picture goes
    // there (caption the file name, tooltip the full path, else both the
    // button's tag) and the result is null; null too for an empty name,
    // without the application or a file that cannot be opened. Reports its
    // errors.
    QImage GetModelPicture(const QString& ffn, int nWidthIn, int nHeightIn, PictureButton* cmdPicture);
    // What the document's window shows, in the configuration (a model's
    // active one when empty or when it cannot be shown), as a bitmap file in
    // the folder named after the document's file with ".BMP"; ffnBitmap
    // receives its full name. Reports its errors.
    bool SaveBitMap(const SwModelDoc& oDoc, const QString& sConfName, const QString& fdnBitmap, QString& ffnBitmap,
                    int nWidth, int nHeight);

    // --- sheet names (TovrinSheetNames.cpp)
    // The active drawing's sheets, "Лист1, @Чертеж": "@" before a name that
    // is not "Лист" and the sheet's place; unless bOnlyRead, the sheets are
    // given those names first and "@" marks one that did not take its name.
    // "" for another document. On a failure the sheets get back the names
    // they had, and the list is what was built.
    QString REN_RenameSheets(bool& bOnlyRead);

    // --- sheet numbers in view labels (TovrinViewLabels.cpp)
    // With one object given, that view's label note or that mark's note;
    // with none, the selected view, note, section line, detail circle or
    // arrow. A view whose base view lies on another sheet gets that sheet's
    // number in its label ("(2)"); a mark whose view lies on another sheet
    // gets a note with that sheet's number beside it, deleted again once
    // both lie on one sheet. The objects come back with oView the view
    // worked on (for a mark: the view it designates) and a mark selected in
    // its own field. Reports its errors.
    struct ViewLabelObjects {
        SwView oView = nullptr;
        SwViewMark oProjArr = nullptr;
        SwViewMark oDrSection = nullptr;
        SwViewMark oDetCircle = nullptr;
    };
    ViewLabelObjects SheetNumberToViewLabel(ViewLabelObjects objects);

    // --- standard-letter renaming (TovrinLetterRenaming.cpp)
    // Letters of one sequence, in sheet and place order, for the chosen
    // kinds: views (by their marks), datum tags with the tolerance frames
    // that name them, surface notes, dimension prefixes. The two texts are
    // not consulted. Reports its errors and ends with the closing messages.
    void REN_RenameAll(const QString& sShowScaleIf, const QString& sViewNameLang, bool bRenViews, bool bRenDatumTags,
                       bool bRenSurfaces, bool bRenDims, StatusSink* oStatus);
    // Surface notes (a standard label on an attached leader): a new letter
    // per old letter, shared by the notes that had it; nIndLabel is the last
    // letter given. Reports its errors.
    void REN_RenameDrawingSurfaces(const SwDrawingDoc& oDrawDoc, const QStringList& arrStdLabels, int& nIndLabel);

    // --- drawing annotation tools
    // The general roughness sign of the active sheet (TovrinRoughnessSign.cpp):
    // read into the controls while the window loads, else written from them
    // (the new sign first, the old one deleted only once the new one exists).
    // True when a new sign was inserted, named and placed.
    bool InsertSFSymbol(RoughnessControls& controls, bool bFormLoad);
    // Parameter and value of a sign's text, its mark-up dropped.
    static void SFSymbolTextSplit(const QString& sText, QString& sParam, QString& sValue);
    // One tolerance for every selected dimension of the active drawing:
    // "Нет", a fit (JS, H, h) or a symmetric value in millimetres
    // (TovrinTolerances.cpp).
    void SetTolNumerical(const QString& sTol);
    // The sum of the linear, ordinate and chamfer dimensions of every view
    // of every sheet, the running sum in the panel, then the report
    // (TovrinDimensionSum.cpp). 0, nothing shown, for another document.
    double SumDims(StatusSink* oStatus);
    // The one selected sketch text of the active document: with
    // bSetSketchText the controls' values (or the document's format), then
    // one click's change, go into it; it is always read back into the
    // controls (TovrinSketchTools.cpp).
    void SketchText(bool bSetSketchText, SketchTextControls& controls, bool& bEscapementClick, bool bUpsideDownClick,
                    bool bBackWardsClick, bool bVerticalClick);
    // A new sketch on the one selected plane or face with a rectangle
    // (a square) centred on the origin, optionally dimensioned; the sketch
    // stays open (TovrinSketchTools.cpp).
    void AddRectangle(bool bSquare, double dWidth, double dHeight, bool bWithDims);

protected:
    // --- the label note and the notes of a view (TovrinViewLabels.cpp)
    // Raises. The view's label note with its sheet numbers renewed: the
    // number of its base view's sheet when that is another; with sLabel,
    // the mark's label is set through the note.
    bool ViewLabelUpdate(const SwDrawingDoc& oDrawDoc, SwView oView, const QString& sLabel);
    // Raises. A note of the view, selected first: the label as it is at
    // (x, y) with that format, else red over the view; the name gets the
    // suffix. False when the view cannot be selected or no note results.
    bool InsertViewNote(const SwModelDoc& oModelDoc, SwView oView, const QString& sLabel, double x, double y,
                        const cadhost::TextFormat* oTextFormat, const QString& sNameSuffix);
    // The first note of the view whose upper-cased text matches sInclude
    // and not sExclude; nullptr for none.
    static cadhost::Note* FindViewNoteByText(SwView oView, const QString& sInclude, const QString& sExclude);
    // The first note whose name ends with sTail, ignoring case.
    static cadhost::Note* FindViewNoteByName(SwView oView, const QString& sTail);
    void DeleteViewNoteByName(const SwModelDoc& oModelDoc, SwView oView, const QString& sTail);

    // --- standard-letter renaming (TovrinLetterRenaming.cpp)
    // Old and new labels of the datum tags renamed.
    using DatumPairs = QList<std::pair<QString, QString>>;
    void REN_RenameDrawingDatumTag(const SwDrawingDoc& oDrawDoc, const QStringList& arrStdLabels, int& nIndLabel,
                                   DatumPairs& arrDatums);
    // Raises.
    void REN_RenameDrawingGtolDatums(const SwDrawingDoc& oDrawDoc, const DatumPairs& arrDatums);
    void REN_RenameDrawingDimensions(const SwDrawingDoc& oDrawDoc, const QStringList& arrStdLabels, int& nIndLabel);
    // One capital letter, or one with a digit 1 to 9.
    static bool IsStdLabel(const QString& sText);
    // What a renaming run tells at its end: arrows missing or hidden,
    // arrows without a label, views that got a note for their new label.
    struct RenameCounts {
        int nMissingArrows = 0;
        int nArrowsWithoutLabel = 0;
        int nViewNotes = 0;
    };
    // Raises. Both passes over the views: their labels collected, ordered
    // by sheet and place, and given the letters from the first on;
    // nIndLastLabel is the last letter given.
    void RenameViewsByLetters(const SwDrawingDoc& oDrawDoc, const QStringList& arrStdLabels, int& nIndLastLabel,
                              RenameCounts& counts);
    // The message of a renaming step that failed.
    void RenameStepError(const QString& sStep, const QString& sDescription, int nIndLabel,
                         const QStringList& arrStdLabels);
    // Set when a renaming step needed a letter past the last one.
    bool m_bLettersRunOut = false;
    // --- steps of the drawing annotation tools; they raise
    // Lower -|d|, upper +|d| (TovrinTolerances.cpp); the application's success flag.
    bool SetTolValues(cadhost::Dimension& oDim, double d);
    // The tolerance shows N decimals, the value precisions kept.
    void SetTolPrecision(cadhost::DisplayDimension& oDispDim, int N);
    // Adds the sketch segment (TovrinSketchTools.cpp) of that name to the selection.
    bool SelectSketchSegment(const SwModelDoc& oDoc, const QString& sName);

    // --- title-block properties of drawings (TovrinTitleProperties.cpp)
    // Raises. The document carries the program's mark.
    static bool HasTovrinMark(const SwModelDoc& oDoc);
    // Raises. The record about to be filled for the document: one filled for
    // another starts again as a new record (clsAttDoc::ForDocument), the
    // document told by IdentityOf.
    static void RecordForDocument(clsAttDoc& oAD, const SwModelDoc& oDoc);
    // Reads the properties of the active drawing, when it is marked, into the
    // record with the model's mass, the first view's scale and where the
    // designation is used; oDrawDoc receives the drawing. False for another
    // document or an unmarked drawing, both then left as they were.
    bool AttribsFromProps(SwDrawingDoc& oDrawDoc, clsAttDoc& oAD, bool bOnlyKg);

    // --- title-block notes of sheet formats (TovrinFormatNotes.cpp)
    // Reads the attribute notes of the first sheet's format into the record,
    // with the drawing's file name, the first sheet's name, the model's mass,
    // the first view's scale and the sizes of the sheets as FRMT; what it has
    // no note for, from the drawing's properties that hold it. True when
    // that format has any note at all.
    bool AttribsFromFormat(SwDrawingDoc& oDrawDoc, clsAttDoc& oAD, StatusSink* pnStatus, bool bOnlyKg);
    // A note named by a catalogue code or a litera cell ("L1") into the
    // record; nCount counts the notes read. The catalogue row read, -1 for
    // none.
    int AttribFromFormatNote(cadhost::Note* oNote, clsAttDoc& oAD, const QString& sShName, int& nCount, int nSheets,
                             StatusSink* pnStatus);
    // A note named by a code, a litera cell or a turned copy of one ("OBOZ_90",
    // "OBOZ_180") linked to its drawing property; nCount counts the notes.
    void AttribNotesUpdate(cadhost::Note* oNote, const QString& sShName, int& nCount, StatusSink* pnStatus);
    // The first sheet's sheet number (PAGE) and count (PAGS) after a sheet
    // was deleted. A note linked to a property keeps its link: the property
    // takes the number, unless it is a link itself.
    void CorrectionPagesCount(SwDrawingDoc& oDrawDoc, StatusSink* pnStatus);
    // Raises.
    static void PageNoteSet(const SwDrawingDoc& oDrawDoc, cadhost::Note* oNote, const QString& sText);
    // Raises. The note of a sheet format, selected as "note@format"; nullptr
    // when there is none.
    static cadhost::Note* FormatNoteByName(const SwModelDoc& oModelDoc, const QString& sNoteName,
                                           const QString& sFormatName);

    // --- part materials (TovrinMaterials.cpp)
    // The material of a part: its name, its database file name and its
    // density in g/cm³; "" and 0 without a part or material.
    struct PartMaterial {
        SwPartDoc oPart; // the part read; nullptr for none
        QString sName;
        QString sMateDB;
        double dDensity = 0;
    };
    // The material of oModelDoc (nullptr: of the part behind the active
    // document). Failures are ignored.
    PartMaterial GetPartMaterial(const SwModelDoc& oModelDoc);
    // The materials of one database file, as PartMateList without the file
    // name; the file is read as text and cut at its element names.
    Table2D PartMateListFromMateDB(const QString& ffnMateDB);
    // Tells why a body did not take a material (any code but 1).
    void MaterialErrorReport(int nCode);

    // --- component renaming (TovrinRenameComponents.cpp)
    // Raises. Appends the components below oParent to arrComps, counting
    // them in nCount, and those of its sub-assembly documents while nDepth
    // does not pass nMaxLevel.
    void GetChildrenComponents(QList<SwComponent>& arrComps, const SwComponent& oParent, qint32& nCount, int nMaxLevel,
                               int nDepth, StatusSink* sbStatus);

    // --- records of selected balloons (TovrinBalloonRecords.cpp)
    // Raises. The picture key of the component's file kind ("SLDPRT",
    // "SLDASMLW" when not resolved); a component not resolved also copies
    // sDisplayText into sBom.
    static QString CompImageKey(const SwComponent& oComp, const QString& sDisplayText, QString& sBom);

    // --- BOM table and balloon readers (TovrinBomReaders.cpp)
    // Raises. A column's header text, asked as the running revision knows it.
    QString BomHeaderText(const cadhost::TableAnnotation& oTable, int nColumn) const;

    // --- the program's BOM table of an assembly drawing (TovrinBomTable.cpp)
    // Raises. The table of the first feature named "TovrinBomTable" & sVar
    // (letter case counts) that has one, shown or hidden, with the feature's
    // first configuration; no view.
    BomTableOfView SP_BomTableFind(const SwDrawingDoc& oDrawDoc, const QString& sVar, bool bHidden);
    // Raises. The execution's table: on its sheet (sDefSheetName when
    // sSheetName is empty), which becomes active, through its view: the one
    // named sViewName, else whose name before "[" is sViewName, else whose
    // name holds it (letter case ignored; for an empty name the first view
    // not made from another); found by name, else inserted into oDrawDoc,
    // whichever document is in front. No table (and no view) without the
    // sheet or view.
    BomTableOfView SP_BomTableGetOrInsert(const SwDrawingDoc& oDrawDoc, const QString& sDefSheetName,
                                          const QString& sSheetName, const QString& sViewName, const QString& sVar,
                                          bool bHidden);
    // Raises. The view of an execution as SP_BomTableGetOrInsert finds it;
    // nullptr without the sheet or view.
    SwView SP_ExecutionView(const SwDrawingDoc& oDrawDoc, const QString& sDefSheetName, const QString& sSheetName,
                            const QString& sViewName);
    // Raises. The view's model, when it is the assembly ffnAsse, loaded as
    // the drawing's model (never listed among the documents) and added to
    // held: while held, it is found open instead of being read again.
    static void HoldViewModel(const cadhost::View& view, const QString& ffnAsse, QList<SwModelDoc>& held);
    // The item numbers of each execution's table into PoziOld of arrOccu's
    // records of that execution: a row's components by model path (letter
    // case ignored), a row without components by ObozOld = its part number;
    // a later row wins. The row's item goes to the panel "rec"; a stop
    // (bCancel) ends it. Failures skip their step.
    void SP_ItemsFromBomTable(SwDrawingDoc& oDrawDoc, const Table2D& arrVar, KeyedStatusSink* sbOccu, bool bHidden);

    // --- title-block reading of the active document (TovrinTitleReading.cpp)
    void TitleFromDrawing(TitleWindow& frmTitle, clsAttDoc& oAD, QString& sObozNaimFromProps, Table2D& sArrPartMate,
                          Table2D& sArrPartDens, StatusSink* sbTitle);

    // --- assembly drawing of an execution (TovrinExecutionDrawings.cpp)
    // Of the drawing names of a folder (listed once per search, in name
    // order), the one that begins with sPattern (letter case ignored, never
    // a wildcard) with the highest number "(N)" right after it; of equal
    // numbers the first. "" for none.
    static QString LatestDrawingByPattern(const QStringList& arrNames, const QString& sPattern);

    // --- drawings of components and their formats (TovrinComponentDrawings.cpp)
    // The revision number "(N)" (1 to 999, no leading zero) ending the
    // designation part of a drawing's base name; 0 without one.
    static int DrawingNameNumber(const QString& sBaseName);
    // Opens the drawing (closed again when it was not open) for the format
    // column: its formats, or "*)" for several or a multiple format with the
    // formats in sDrawPrim after "*)"; sDrawOboz its file name up to its
    // first "СБ", else without extension. "" without a drawing.
    QString SP_DrawingSheetsSize(const QString& ffnDraw, QString& sDrawOboz, QString& sDrawPrim);

    // --- one occurrence record from a component file (TovrinOccurrences.cpp)
    // The first record among 1..oc other than i that holds the file in the
    // execution sVar; 0 for none. Record i, which now holds the file, is
    // indexed: an index by file and execution keeps the search short; it
    // starts anew with every new occurrence array.
    qsizetype EarlierOccuOfFile(const QString& ffn, const QString& sVar, qsizetype i, qsizetype oc);
    // The project name of a file and the projects folder above it, looked up
    // once per folder of the files of an occurrence array.
    QString ProjectOfFile(const QString& ffn, QString& sDirProjects);
    // The indexes above start anew with a new occurrence array.
    void OccuIndexesFollowArray();

    // --- component walk (TovrinComponentWalk.cpp)
    // A file the client's marker makes an assembly drawing's own assembly
    // ("<designation> СБ <name>.SLDASM"): under "Dalvo.txt" or "Sorvek.txt" only.
    static bool IsClientSbAssembly(const QString& sPath);

    // --- technical-requirement notes (TovrinTechRequirements.cpp)
    // The TT's three texts as shown and as typed, the offsets and the place
    // code.
    struct FoundTT {
        std::array<QString, 3> sShown;
        TTOffsets dOffsets_mm{};
        std::array<QString, 3> sTyped;
        QString sPlace;
    };
    // The sheet where it was found is made active.
    FoundTT TT_FindTT(const SwDrawingDoc& oDrawDoc);
    // One note's text as shown: the single note selected (or the note of that
    // name on the single view selected; bFromSelection then set), else the
    // first sheet's or its format's note of that name, whose sheet is left
    // active. The offsets of its place (its text point less the rise a
    // write gives it) from the reference point (dFromRight_m left of the
    // sheet's right edge W, dRefY_m up), never negative.
    QString TT_GetNoteTextTT(const SwDrawingDoc& oDrawDoc, const QString& sNoteName, double W, double dFromRight_m,
                             double dRefY_m, double& dX_mm, double& dY_mm, QString& sPlace, QString& sTyped,
                             bool& bFromSelection);
    // The notes of the texts on the current sheet (its format for place
    // "1"); the old TT notes make way only when every new note was made.
    bool TT_InsertNotesTT(const SwDrawingDoc& oDrawDoc, double W, const std::array<QString, 3>& sTexts,
                          const TTOffsets& dOffsets_mm, const QString& sPlaceTT);
    // Removes the notes TT1..TT3 of the current sheet, else of its format.
    void TT_DeleteNotesTT(const SwDrawingDoc& oDrawDoc);
    // The notes TT1..TT3 of the current sheet, else of its format (bInFormat).
    QList<cadhost::Note*> TT_NotesOfPlace(const SwDrawingDoc& oDrawDoc, bool& bInFormat);
    // One hidden-while-written note of the text whose place is (x, y)
    // metres, tagged with its line spacing, its text point raised by its
    // rows above the place.
    // False when no note came or it did not take its name.
    bool TT_InsertNoteTT(const SwDrawingDoc& oDrawDoc, const QString& sNoteName, const QString& sText, double x,
                         double y, const QString& sPlaceTT);
    // Selects one object by its selection name; x and y are not needed here.
    bool SelectByName(const SwModelDoc& oDoc, const QString& sName, const QString& sType, double x, double y,
                      int nMark);

    // --- assembly dependency tree (TovrinDependencyTree.cpp)
    struct AsseTreeRun;
    // The references of one container below its node, then theirs.
    void AsseTree2(const QString& ffnContainer, AsseTreeRun& run);
    // "sldasm", "sldprt", "slddrw" by the extension, "nosw" for other files.
    static QString FileKindOfPath(const QString& ffn);
    // The project under which the designation the file name begins with is
    // registered; "" when it is not.
    static QString RegistryProjOfFileName(const QString& fn);
    // The project folder's name (upper case) of a path in the projects folder.
    static QString ProjOfPath(const QString& ffn);
    // The library sub-folder of a path in the library folder.
    static QString LibrOfPath(const QString& ffn);
    // The file name up to its first blank, else its first "(".
    static QString ObozOfFileName(const QString& fn);
    bool m_bAsseTreeRuns = false;

    // --- Toolbox part type, reference replacement, dependency list (TovrinFileReferences.cpp)
    // An entry of a dependency list that names a file: an absolute path.
    static bool IsFileReference(const QString& sEntry);

    // The model behind the active document, without the blank.
    SwModelDoc ModelBehindActiveDoc();

    // --- sheet-format templates (TovrinFormatTemplates.cpp)
    // Saves the template of the format name from the master's base sheet;
    // true when saved, else told with its cause. A master the user had open
    // stays open and is shown again; one this call opened is closed.
    bool FR_CreateFormat(const QString& sFrName, const QString& fdnFormats, QString ffnMaster = QString());
    // Runs work on the master drawing, found open or opened hidden, with the
    // CAD window locked and its events held; then a master this call opened
    // is closed, the user's shown again, and the document active before is
    // active again. The reason the work or the opening failed ("" for none),
    // a master that cannot be read named with its file.
    QString FR_WithMaster(const QString& ffnMaster, const std::function<void(const SwDrawingDoc&)>& work);
    // Writes the template of the format name from the open master; false
    // with "file — reason" when it is not written.
    bool FR_WriteTemplate(const SwDrawingDoc& oDraw, const QString& sFrName, const QString& fdnFormats,
                          QString& sFailure);
    // The base sheet of the master a format name is made from; "" for none.
    static QString FR_BaseSheetName(const QString& sFrName);
    // The names of the base sheet's width and height dimensions; both
    // unchanged for another name.
    static void FR_BaseSheetDims(const QString& sBaseSheetName, QString& sDimH, QString& sDimV);

    // --- sheet formats on drawing sheets (TovrinSheetFormats.cpp)
    // Raises. The work of FR_FormatIsInsert on the drawing: the result of the
    // last sheet set-up.
    bool FR_FormatInsertToSheet(SwDrawingDoc& oDrawDoc, const QString& sFrName, QString sActSheetName,
                                int nActSheetNumber, bool bSheetAdd, const QString& fdnFormats, double dOldHeight,
                                double dOldWidth, StatusSink* pnStatus);
    // A place on a sheet in metres.
    struct SFSymbolPlace {
        double dX = 0;
        double dY = 0;
    };
    // The roughness symbol "TovrinSFSybol" of the current sheet (else the
    // only one of the first sheet that has exactly one): its place; empty
    // without one.
    std::optional<SFSymbolPlace> FR_SFSymbolPosition(const SwDrawingDoc& oDrawDoc);
    // The same symbol moved to the place; true when moved.
    bool FR_SFSymbolPosition(const SwDrawingDoc& oDrawDoc, const SFSymbolPlace& place);
    // Raises. The n-th (from 1) sheet name of the current drawing.
    QString SheetNameByIndex(int n);

    // --- steps of the annotation count (TovrinFindCount.cpp)
    void FT_PropsCount(const SwDrawingDoc& oDrawDoc, QList<FindKindNumbers>& nArrCount, ReadableStatusSink* oPanel,
                       const bool& bSkip);
    void FT_BlockInstancesCount(const SwDrawingDoc& oDrawDoc, QList<FindKindNumbers>& nArrCount,
                                ReadableStatusSink* oPanel, const bool& bSkip);
    // False when cut short.
    bool FT_AnnotationsCount(const QList<cadhost::Annotation*>& annotations, int nSheet,
                             QList<FindKindNumbers>& nArrCount, ReadableStatusSink* oPanel, const bool& bSkip);
    static void FT_CountAdd(QList<FindKindNumbers>& nArrCount, int nSheet, FindKind kind);
    // Lets pending events run; the flag as it was before they ran.
    static bool FT_DoEventsSkip(const bool& bSkip);
    // The property's value when a search may take it: a text property (type
    // 30) whose value holds no link; empty otherwise.
    static QString FT_SearchableProperty(const SwDrawingDoc& oDrawDoc, const QString& sConfiguration,
                                         const QString& sName);
    // The attribute values, trimmed, of a block instance a search may take:
    // shown, with attributes, their texts not hidden; empty otherwise and
    // when they cannot be read.
    static QList<std::pair<QString, QString>> FT_SearchableAttributes(cadhost::BlockInstance& oInstance);

    // --- steps of find and replace (TovrinFindReplace.cpp and
    // TovrinFindReplaceKinds.cpp); the steps that report their own failure
    // say so, the others raise
    // The sheets chosen (sSheetName, else by number) and their views; the
    // start sheet active again at the end unless the user cancelled.
    void FT_FindReplaceWalk(FindRun& run, const QString& sSheetName, const QList<bool>& bArrSheets, StatusSink* oLabel,
                            const QString& sStartSheet);
    void FT_FindReplaceProps(FindRun& run);                                                    // reports
    void FT_FindReplaceBlocks(FindRun& run);                                                   // reports
    void FT_FindReplaceNotes(FindRun& run, const QList<cadhost::Note*>& notes, FindKind kind); // reports
    void FT_FindReplaceDims(FindRun& run, const QList<cadhost::DisplayDimension*>& dims);
    void FT_FindReplacePozi(FindRun& run, const QList<cadhost::Note*>& notes);
    void FT_FindReplaceSFSymbols(FindRun& run, const QList<cadhost::SFSymbol*>& symbols);
    void FT_FindReplaceGTols(FindRun& run, const QList<cadhost::GTol*>& gtols);
    void FT_FindWeldSymbols(FindRun& run, const QList<cadhost::WeldSymbol*>& welds);
    void FT_FindReplaceTables(FindRun& run, const QList<cadhost::TableAnnotation*>& tables);

    // The class's error message: the member's name, its failure and the
    // version text (TovrinConnection.cpp).
    void ErrorMessage(const QString& sProcName, const QString& sDescription);

    // The exchange file's full name in its kind's folder (made when
    // missing), with the replacement told the new file's name and the
    // older files of the same base name and kind it deletes once the new
    // file is made; it also notes the folders made. Empty when the
    // technical-files folder cannot be made.
    QString ExportFolder(const QString& ffnPDF, const QString& ffnModel, const QString& sKind,
                         const QString& sUserFolder, bool bNotUserFolder, Commun::FileReplacement& replacement);
    // The PDF's full name by the folder layout, made writable; empty on failure.
    QString PdfFolderByDrawingPath(const QString& ffnDrawDoc);
    // The part's first configuration named with "SM-FLAT-PATTERN"; empty for none.
    static QString FlatPatternConfigName(const SwPartDoc& oPartDoc);
    // One print order of the pages (0-based sheets ended by 0) on the
    // printer of the size; sheet number nSheet > 0 prints into a file.
    bool ToPrintSheets(const SwDrawingDoc& oDrawDoc, cadhost::PageSetup* oPageSetup, const QList<int>& arrPages,
                       const QString& sSize, const QString& sOrientation, const std::array<QString, 5>& arrPrinter,
                       int nSheet);

    // --- virtual components (TovrinVirtualComponents.cpp)
    // Raises. The BOM text and the quantity into the component's part, which
    // is saved and closed (left open when it did not save).
    void VirtCompPropsWrite(const SwComponent& oComponent, const QString& sNameInBOM, const QString& sCompQtyUnit,
                            StatusSink* sbStatus);
    // Raises. The component of that name in the document, selected alone;
    // nullptr for none.
    SwComponent CompByName(const SwModelDoc& oDoc, const QString& sCompName);
    // Raises. Names the component (CompNameCorrection), whatever keeps names
    // those of the files, selects it and gives it the reference. A name the
    // assembly refuses is told.
    void VirtCompRename(const SwComponent& oComponent, const QString& sCompName, const QString& sRefDes);
    // The messages for the answers of a property add (a) and set (b) that
    // were not 0.
    void PropResultReport(int a, int b);
    // The name of a virtual-part insertion's status; "" for unknown ones.
    static QString InsertPartStatusName(int nStatus);
    // The text with the characters a file name cannot hold replaced.
    static QString FileNameCorrection(const QString& sText);
    // The same for a virtual component's name, whose text names its part's
    // file: also "@", which parts a name from its assembly's in a selection
    // by name, and "^", which parts it from the assembly's title, are
    // replaced by "_".
    static QString CompNameCorrection(const QString& sText);

    static inline const QString sWithFormatsFolder = QStringLiteral("с рамками форматов");
    static inline const QString sWithDrafStdFolder = QStringLiteral("с общим чертежным стандартом");

    // --- the command's document (TovrinCommandDoc.cpp)
    friend class CommandDoc;
    // The document the program made or opened for the running command
    // becomes its document.
    void CommandTakes(const SwModelDoc& oDoc);
    // The outermost command's turn on the instance, waited for; false, told
    // unless the user gave the wait up, when it was not had.
    bool TakeCommandTurn();
    // How many commands hold the document (nested ones count too), whether
    // it was taken (a command started before the attachment takes it at its
    // first use), the document (nullptr: none was active) and its title,
    // and what waits for the commands' end, queued on m_afterCommandsQueue.
    // The document's instance key follows it when it is read anew.
    int m_nCommands = 0;
    bool m_bCommandDocTaken = false;
    bool m_bCommandDocGoneTold = false;
    SwModelDoc m_commandDoc;
    QString m_sCommandDocTitle;
    QString m_sCommandDocKey;
    // The running commands' turn, and whether it was refused.
    std::optional<cadhost::InstanceLock> m_commandTurn;
    bool m_bCommandTurnRefused = false;
    QList<std::function<void()>> m_afterCommands;
    std::unique_ptr<QObject> m_afterCommandsQueue;

    SwApplication m_swApp; // the attached application (the swApp field)
    SwModelDoc swModelDoc;
    SwPartDoc swPartDoc;
    SwAssemblyDoc swAsseDoc;
    SwDrawingDoc swDrawDoc;
    QString sBuffer;
    double dSWVersion = 0;

    // The records of files by (full path, execution), and the top record of
    // the occurrence array they were taken from.
    QHash<std::pair<QString, QString>, qsizetype> m_occuOfFile;
    // Project name and projects folder by the folder of a file.
    QHash<QString, std::pair<QString, QString>> m_projectOfFolder;
    std::weak_ptr<clsOccu> m_occuOfFileTop;
    // The promoted sub-assemblies being walked and the components left out.
    ComponentWalkReport m_walkReport;
    // While a specification is read: each folder's drawings searched, with
    // the files each refers to, so that a folder is listed and its drawings
    // read once per reading.
    std::optional<QHash<QString, QList<std::pair<QString, QStringList>>>> m_readingDrawings;
};

// Stops the redrawing of the CAD main window for its lifetime.
class SWRedrawLock {
public:
    explicit SWRedrawLock(clsTovrin& tovrin) : m_tovrin(tovrin) { m_tovrin.WindowSWLock(); }
    ~SWRedrawLock() { m_tovrin.WindowSWUnlock(); }
    SWRedrawLock(const SWRedrawLock&) = delete;
    SWRedrawLock& operator=(const SWRedrawLock&) = delete;

private:
    clsTovrin& m_tovrin;
};

// The sheets' numbers in a drawing, each counted once while it lives.
class SheetNumbers {
public:
    SheetNumbers(clsTovrin& tovrin, SwDrawingDoc drawing) : m_tovrin(tovrin), m_drawing(std::move(drawing)) {}
    // Raises.
    int Of(SwSheet sheet)
    {
        auto it = m_numbers.constFind(sheet);
        if (it == m_numbers.constEnd())
            it = m_numbers.insert(sheet, m_tovrin.GetSheetNumber(m_drawing, sheet));
        return *it;
    }

private:
    clsTovrin& m_tovrin;
    SwDrawingDoc m_drawing;
    QHash<const cadhost::Sheet*, int> m_numbers;
};

// A window's command takes the active document when it starts and works on
// it to its end (clsTovrin::ActiveDoc): a message, a question or a pass of
// the event loop lets the user make another document active meanwhile. A
// command run inside another keeps the outer one's document. Without a CAD
// layer it holds nothing.
// The command works in one turn on the CAD instance (InstanceLock), waited
// for as it starts (its document is the one active as it asked for the
// turn, whatever becomes active while it waits): what this process changed before is handed over and
// what others changed taken in, and what the command changes is handed
// over before the turn goes to another process. A command that did not get
// its turn (false) does nothing: it was told, or the user gave it up.
// Only RunWindowCommand holds one, so that no command works without its turn.
class CommandDoc {
public:
    ~CommandDoc();
    CommandDoc(const CommandDoc&) = delete;
    CommandDoc& operator=(const CommandDoc&) = delete;
    explicit operator bool() const { return !m_tovrin || !m_tovrin->m_bCommandTurnRefused; }

private:
    explicit CommandDoc(clsTovrin* tovrin);
    template <class Work>
    friend bool RunWindowCommand(clsTovrin* tovrin, Work&& work);

    clsTovrin* m_tovrin;
};

// Runs a window's command: `work` holds its document and its turn on the
// CAD instance (CommandDoc) from its start to its end, and runs only when
// the turn was had. False when it was not (told, unless the user gave the
// wait up); else what `work` answers, true for one that answers nothing.
// A question the command asks holds the turn, its answer deciding the
// work; a message that only tells what was done or refused is shown once
// the work, its save included, has ended and the turn is let go.
template <class Work>
bool RunWindowCommand(clsTovrin* tovrin, Work&& work)
{
    // Made first, so that it ends, and shows its messages, after the turn.
    const MessagesAfterWork told;
    const CommandDoc command(tovrin);
    if (!command)
        return false;
    if constexpr (std::is_void_v<std::invoke_result_t<Work>>) {
        std::forward<Work>(work)();
        return true;
    } else {
        return std::forward<Work>(work)();
    }
}

// Switches the application's command-in-progress state on for its lifetime
// and back to what it was.
class SWCommandInProgress {
public:
    explicit SWCommandInProgress(clsTovrin& tovrin) : m_tovrin(tovrin) { m_tovrin.SetCommandInProgress(true, m_bOld); }
    ~SWCommandInProgress()
    {
        bool ignored = false;
        m_tovrin.SetCommandInProgress(m_bOld, ignored);
    }
    SWCommandInProgress(const SWCommandInProgress&) = delete;
    SWCommandInProgress& operator=(const SWCommandInProgress&) = delete;

private:
    clsTovrin& m_tovrin;
    bool m_bOld = false;
};
