#pragma once
#include <QMap>
#include <QPointer>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

#include "app/Table2D.h"
#include "cad/TitleWindow.h"
#include "ui/ToolWindow.h"
#include "ui/events/CadToolWindows.h"

class ImageCombo;
class ImageList;
class PictureBox;
class QAction;
class QCheckBox;
class QComboBox;
class QFont;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTimer;
class StatusBar;
class clsAttDoc;
class Toolbar;
namespace cadhost {
class ModelDoc;
}

// The named font, else a sans font of the platform, at that size.
QFont FontOrSans(const QString& sFamily, double dPoints);

// The specification window when it is open and visible: its caption holds
// the program's title and version and "Спецификация".
QWidget* VisibleSpecWindow(const QWidget* self);

// The title-block window: the title block of the active document drawn as
// the printed block, one field per attribute ("txt" + the code with its
// first letter in upper case). Made on first showing; the set-up runs then
// and again on the live window. Places are twips inside the frame named.
// Another drawing made active in the CAD application reloads it.
class frmTitle1 : public ToolWindow, public TitleWindow, public CadToolWindow {
    Q_OBJECT
    Q_PROPERTY(QString PROJ READ PROJ WRITE SetPROJ)
    Q_PROPERTY(QString dirProj READ dirProj WRITE SetDirProj)
    Q_PROPERTY(bool TitleIsLoaded READ TitleIsLoaded)
public:
    explicit frmTitle1(QWidget* parent = nullptr);
    ~frmTitle1() override;

    // The project and its folder, handed over by the specification window.
    QString PROJ() const { return m_sProj; }
    void SetPROJ(const QString& sProj) { m_sProj = sProj; }
    QString dirProj() const { return m_sDirProj; }
    void SetDirProj(const QString& sDirProj) { m_sDirProj = sDirProj; }
    // From the end of the set-up until the window begins to close.
    bool TitleIsLoaded() const { return m_bTitleIsLoaded; }

    // The set-up: mode, caption, menus, toolbar, fields, layout, boxes from
    // the settings, markers, collapsed additional fields, on-top state.
    void Form_Load() override;
    // The logo over the organisation cell when the settings ask for one
    // and it loads; else the organisation field.
    void LogoAddOrDelete();
    // The accounting and customer fields as the settings say; those the
    // settings hide are emptied.
    void AccoCustFieldsVisible() override;
    // 1 every additional field, 2 without the accounting row, 3 collapsed;
    // the command strip and the window's height follow.
    void MoreFieldsShow(int nMode);
    // ">>" pink while an additional field holds a changed value, bold while
    // one has blue text.
    Q_INVOKABLE void MoreBackColor();
    // The window's height in twips, as the additional-fields switch set it.
    double FormHeight() const { return m_dFormHeight; }

    // The reading of the active document into the window: the record from
    // the CAD layer, the value lists, defaults and literas from the database,
    // then the fields. A hidden window reads nothing. What the user typed
    // and did not enter stays in the drawing the window showed.
    void Form_Activate() override;
    // The combo cleared, one empty item, then the values in their order.
    static void ComboFillFromList(QComboBox* combo, const QStringList& arrList);
    // Paste buttons 0 (file name) and 1 (drawing properties): shown while
    // their texts differ from the designation and name in the fields.
    void CommandToObozVisible();
    // "Ввод": the fields into the record, the database and the drawing (or,
    // for the specification window, into its executions); the log line.
    void cmdInput_Click();
    void cmdInputAndPDF_Click();
    void chkSaveFile_Click();
    // Ctrl+L: record cleared, set-up, reading. F5: the reading alone.
    void mnuFileLoad_Click();
    void mnuViewUpdate_Click();

    // The designation: its change re-checks the register and the notices,
    // fills first use, type, material, supplier and technologist; a right
    // click pastes a designation and name from the clipboard.
    Q_INVOKABLE void txtOboz_Change();
    void txtOboz_MouseDown(int nButton);
    // The name against the register; the type keeps the designation's code
    // and shuts the material; the material against the database's list,
    // a blank material ("Загот") lets only its line breaks move.
    Q_INVOKABLE void txtNaim_Change();
    Q_INVOKABLE void txtTdoc_Change();
    void txtTdoc_Click();
    Q_INVOKABLE void txtMate_Change();
    Q_INVOKABLE void txtMate_DblClick();
    // True when the key had its effect here and is to have none of its own.
    bool txtMate_KeyPress(int nKeyCode);
    // The organisation against the database's list; the supplier and
    // technologist of the product, kept under its base designation.
    Q_INVOKABLE void txtFirm_Change();
    void chkSupp_Click();
    void chkTech_Click();
    void ComboBoldIfChanged(QComboBox* combo);
    bool SuppTechToDB(QCheckBox* chk, QComboBox* combo);
    void SuppTechEnabled(QWidget* nameField);
    // "&Текст по умолчанию" ticked.
    bool DefaultTextMode() const;
    bool bMateKeyEdit = false;

    // Window variables of the reading and the entry.
    bool bActivating = false;
    bool bInputAndPDF = false;
    bool bMatesLast = false;
    bool bMatesFrequent = false;
    bool bMatesInfrequent = false;
    QStringList arrWorkers;
    QStringList arrNaims;
    QStringList arrMates;
    QStringList arrFirms;
    QStringList arrProdSupp;
    QStringList arrProdTech;
    QString sObozNaimFromFile;
    QString sObozNaimFromProps;
    // The drawing the reading showed last (clsTovrin::DocIdentity's key and
    // title): "Ввод" enters into no other document. An empty key: none.
    QString msShownKey;
    QString msShownTitle;
    // That drawing as this process read it: once another process's change
    // is read in, it is another object (clsTovrin::DocIdentity::reading).
    std::weak_ptr<const cadhost::ModelDoc> m_shownReading;
    // The active document taken as the one shown when it is a drawing the
    // window reads (not in the specification mode), else none.
    void ShownDrawingTaken();

    // What the reading of the document does to the window.
    void SetCaption(const QString& sCaption) override;
    void SetMassForeColor(int nColor) override;
    // Keeps the material lists and fills the material combos from them.
    void FillingPartMates(Table2D& arrMate, Table2D& arrDens, const QString& sMate) override;

    // The model material shown in icMates (the chosen item, else the
    // typed text) and its density; "" when the combo is empty.
    Q_INVOKABLE QString MateMCADFromImageComboMates(QString& sDencMCAD) const;
    // A category chosen: its materials, name first.
    Q_INVOKABLE void icGrMates_Click();
    // The chosen category's text into the tool tips and the label.
    Q_INVOKABLE void icGrMates_Change();

    // The floating value list (TitleFloatList.cpp): opened over a field
    // with the database's values for it; the text chosen or typed goes back
    // into that field (some split, some with their stored line breaks),
    // Escape or "Отмена" keeps the field. Parked, it is hidden, empty,
    // locked, at lblProj, and serves no field.
    void FloatListFill(QWidget* field);
    void FloatListApply();
    // The field the open list serves; none while it is parked.
    QWidget* FloatListTarget() const { return m_floatTarget; }

    // The shared rules of the project, reference, change-record, signature,
    // accounting, customer and approval-sheet fields (TitleFieldBehaviour.cpp):
    // each change colours the field against its first value and shows its
    // group's clear button; focus greys every label but the field's own and
    // may open the floating list; date boxes are coloured by their date;
    // each renewal box click steps it unticked, ticked, grey and dates its
    // row.
    void ClearButtonVisible(QWidget* button, const std::vector<QWidget*>& boxes);
    void FieldsClear(const std::vector<QWidget*>& boxes);
    // Every label grey; first black with bHighlight, second black always;
    // the number spinner hidden. Nothing in the default-text mode.
    void LabelsForeColorByFocus(QWidget* first, QWidget* second, bool bHighlight);
    void LabelsFocusForDate(QWidget* first, QWidget* second);
    // Black for today written "dd.mm.yy", magenta for another date, red for
    // anything else.
    void DateColor(QWidget* dateBox);
    // Blue bold "Работник уволен" while the signature names no current worker.
    void WorkerDismissedMark(QWidget* nameBox);
    // The box's next state after the stored one ("0" ticked, "1" grey, "2"
    // unticked); any other text leaves the box.
    void RenewBoxFromSetting(QCheckBox* box, const QString& sState);
    Q_INVOKABLE void txtProj_Change();
    // The material list made as tall as its items allow, once.
    void Timer1_Timer();
    // A click on the window's own background: every label grey.
    void Form_Click();

    // The checks of the project, first use and change record
    // (TitleFieldChecks.cpp).
    // The project field bold blue while it differs from the project folder
    // the document lies in.
    void ProjIndexCheck();
    // The project box: the record's project taken back or emptied, the
    // state kept in "RenewProject".
    void chkProj_Click();
    // The first use blue bold with "Уточните Перв. примен." while neither the
    // designation nor the using assembly confirms it.
    void PervCheck();
    // The action follows the change number; an emptied number empties the
    // record.
    Q_INVOKABLE void txtIzme_Change();
    // Into the change number: "—" emptied, the spinner placed at number + 1.
    void txtIzme_GotFocus();
    // Number, action and notice against the document's last open notice.
    void IzmeFieldsCheck();
    // The spinner at the field's right edge with the field's number.
    void ScrollNumbToTextBox(QWidget* field);
    // The action stepped "" -> "Все" -> "Зам." -> "—" -> "".
    void txtIzml_DblClick();

    // The approval sheet beside the first-use field, and the buttons that
    // paste a designation and name or the register's name
    // (TitleApprovalPaste.cpp).
    void chkLU_Click();
    void txtObozLU_Change();
    // The approval sheet's designation black when it is the document's
    // designation with "-ЛУ", else red.
    void ObozLUColor();
    void txtObozLU_DblClick();
    void cmdToObozNaim_Click(int Index);
    void cmdToObozNaim_MouseMove(int Index);
    void cmdToNaim_Click();
    void cmdToRegistry_Click();
    // The title page's box set by the loading: the approval sheet's box and
    // field shut while it is ticked (TitleTitlePage.cpp).
    void chkTitPage_Click();

    // The default texts of this computer (TitleDefaultTexts.cpp): the
    // default itself in the default-text mode, else the field's text unless
    // it is empty.
    static QString AddTextByDef(const QString& sText, const QString& sAttDocDef, bool bDefault);
    // The defaults into the fields tagged with their codes; with bDefault
    // the "NODEF" controls emptied, greyed and shut.
    void FormAddDefault(clsAttDoc& oADDef, bool bDefault);
    // The window's normal look: default fields empty, all of them open.
    void FormIsEnabled();

    // The toolbar by button key and the "&Документ" menu
    // (TitleToolbarDocuMenu.cpp).
    void tbSp_ButtonClick(const QString& sKey);
    // Opening "&Документ": the user's open change notices, the first as the
    // caption of the first entry.
    void mnuDocu_Click();
    void mnuDocuUpdateVN_Click();
    // The user's open change notices by notice id, as the menu last read them.
    QMap<qint64, QString> arrEcoList;

    // The model materials (name, density, category, database by row) and
    // their copy sorted by density.
    Table2D arrPartMate{4, 0};
    Table2D arrPartDens{4, 0};

    // The litera, mass, scale, sheet and sheet-count cells
    // (TitleFieldLiteraMassScale.cpp): the litera against the project's,
    // the mass and scale against the measured values (red when they
    // differ), the measured values fetched on request, the sheet number
    // stepped by the number spinner.
    Q_INVOKABLE void txtLite_Change();
    Q_INVOKABLE void txtMass_Change();
    Q_INVOKABLE void txtScal_Change();
    void txtPage_Change();
    void txtMass_DblClick();
    void txtScal_DblClick();
    // The number into the field the spinner was last placed at.
    void scrNumb_Change();
    // Set while the spinner is placed at a field; its change then does nothing.
    bool bScrollPlacing = false;
    // The field the spinner was last placed at; the placement keeps it.
    QWidget* scrNumbField = nullptr;

    // The model material chosen in the combos (TitleMateChoice.cpp): the
    // part takes it, the record and the mass follow.
    Q_INVOKABLE void icMates_Click();
    void icMates_Change();
    // The material list in the other order.
    void cmdMateDens_Click();
    // Selects the material of that database in icMates (both ignoring
    // case); without one, the name becomes the combo's text and false.
    Q_INVOKABLE bool MateMCADItemSelected(const QString& sMateMCAD, const QString& sMateDB);
    // Whether a list text is density first: for an item of the material
    // list the order it was made in, else as its text reads.
    Q_INVOKABLE bool ItemTextDensityFirst(const QString& sText) const;
    // The material name of a list text, its density into sDens.
    Q_INVOKABLE QString MateMCADFromItemText(const QString& sText, QString& sDens) const;
    // The material list is density first (after the swap); name first after
    // the reading and a category choice.
    bool bMatesDensFirst = false;

    // --- the title-block frame and what lies in it
    QLabel* lblOstrelDoc = nullptr;
    QFrame* fraTitle1 = nullptr;

    QLabel* lblProj = nullptr;
    QLineEdit* txtProj = nullptr;
    QCheckBox* chkProj = nullptr;
    QLabel* lblPerv = nullptr;
    QLineEdit* txtPerv = nullptr;
    QCheckBox* chkLU = nullptr;
    QLineEdit* txtObozLU = nullptr;

    QLineEdit* txtIzme2 = nullptr;
    QLineEdit* txtIzml2 = nullptr;
    QLineEdit* txtNdoc2 = nullptr;
    QLineEdit* txtIzmd2 = nullptr;
    QLineEdit* txtIzme = nullptr;
    QLineEdit* txtIzml = nullptr;
    QLineEdit* txtNdoc = nullptr;
    QLineEdit* txtIzmd = nullptr;
    QCheckBox* chkIzmd = nullptr;
    QLabel* lblIzme = nullptr;
    QLabel* lblIzml = nullptr;
    QLabel* lblNdoc = nullptr;
    QLabel* lblDate = nullptr;

    QLabel* lblJob1 = nullptr;
    QLineEdit* txtDesi = nullptr;
    QLineEdit* txtDesd = nullptr;
    QCheckBox* chkDesd = nullptr;
    QLabel* lblJob2 = nullptr;
    QLineEdit* txtChec = nullptr;
    QLineEdit* txtChed = nullptr;
    QCheckBox* chkChed = nullptr;
    QLabel* lblJob3 = nullptr;
    QLineEdit* txtTcon = nullptr;
    QLineEdit* txtTcod = nullptr;
    QCheckBox* chkTcod = nullptr;
    QLineEdit* txtAddb = nullptr;
    QLineEdit* txtAddf = nullptr;
    QLineEdit* txtAddd = nullptr;
    QCheckBox* chkAddd = nullptr;
    QLabel* lblJob5 = nullptr;
    QLineEdit* txtNcon = nullptr;
    QLineEdit* txtNcod = nullptr;
    QCheckBox* chkNcod = nullptr;
    QLabel* lblJob6 = nullptr;
    QLineEdit* txtAppr = nullptr;
    QLineEdit* txtAppd = nullptr;
    QCheckBox* chkAppd = nullptr;

    QLabel* lblOboz = nullptr;
    QLineEdit* txtOboz = nullptr;
    QPlainTextEdit* txtNaim = nullptr;
    QLineEdit* txtTdoc = nullptr;
    QPlainTextEdit* txtMate = nullptr;
    std::array<QPushButton*, 3> cmdToObozNaim{};
    QPushButton* cmdToNaim = nullptr;
    QPushButton* cmdToRegistry = nullptr;

    QLabel* lblLite = nullptr;
    QLabel* lblLiteBG = nullptr;
    QPlainTextEdit* txtLite = nullptr;
    QLabel* lblMass = nullptr;
    QLabel* lblMassBG = nullptr;
    QPlainTextEdit* txtMass = nullptr;
    QPushButton* cmdTrueMass = nullptr;
    QLabel* lblScal = nullptr;
    QLabel* lblScalBG = nullptr;
    QPlainTextEdit* txtScal = nullptr;
    QPushButton* cmdTrueScal = nullptr;
    QLabel* lblList = nullptr;
    QLineEdit* txtPage = nullptr;
    QLabel* lblListov = nullptr;
    QLineEdit* txtPags = nullptr;
    QPlainTextEdit* txtFirm = nullptr;
    QLabel* imgLogo = nullptr;
    QLineEdit* txtFrmt = nullptr;

    QCheckBox* chkSupp = nullptr;
    QComboBox* cboSupp = nullptr;
    QCheckBox* chkTech = nullptr;
    QComboBox* cboTech = nullptr;
    QLabel* lblGrMates = nullptr;
    ImageCombo* icGrMates = nullptr;
    ImageCombo* icMates = nullptr;
    QPushButton* cmdMateDens = nullptr;

    QLabel* lblInpo = nullptr;
    QLineEdit* txtInpo = nullptr;
    QLabel* lblInpd = nullptr;
    QLineEdit* txtInpd = nullptr;
    QLabel* lblInvz = nullptr;
    QLineEdit* txtInvz = nullptr;
    QLabel* lblIndu = nullptr;
    QLineEdit* txtIndu = nullptr;
    QLabel* lblIndd = nullptr;
    QLineEdit* txtIndd = nullptr;
    QLabel* lblSpra = nullptr;
    QLineEdit* txtSpra = nullptr;
    QLineEdit* txtAtop = nullptr;
    QLineEdit* txtAlit = nullptr;
    QLineEdit* txtAdoc = nullptr;
    QLineEdit* txtIcus = nullptr;

    // Below the largest frame: addressed by name and tag only.
    QLineEdit* txtIzmk = nullptr;
    QLabel* lblIzmk = nullptr;
    QLabel* lblIzmk2 = nullptr;
    QLabel* lblAdju = nullptr;
    std::array<QLineEdit*, 3> txtJob{}; // txtJob7 .. txtJob9
    std::array<QLineEdit*, 3> txtFam{}; // txtFam7 .. txtFam9
    std::array<QLineEdit*, 3> txtDat{}; // txtDat7 .. txtDat9

    QPushButton* cmdProjClear = nullptr;
    QPushButton* cmdPervClear = nullptr;
    QPushButton* cmdIzme2Clear = nullptr;
    QPushButton* cmdIzmeClear = nullptr;
    QPushButton* cmdDesiClear = nullptr;
    QPushButton* cmdChecClear = nullptr;
    QPushButton* cmdTconClear = nullptr;
    QPushButton* cmdAddfClear = nullptr;
    QPushButton* cmdNconClear = nullptr;
    QPushButton* cmdApprClear = nullptr;
    QPushButton* cmdInpoClear = nullptr;
    QPushButton* cmdSpraClear = nullptr;
    QPushButton* cmdAtopClear = nullptr;
    QPushButton* cmdAdocClear = nullptr;
    QPushButton* cmdAlitClear = nullptr;
    QPushButton* cmdIcusClear = nullptr;

    QComboBox* cboFloat = nullptr;
    QScrollBar* scrNumb = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

    // Drawing-property markers, indexed by catalogue row.
    std::array<PictureBox*, 44> picToParam{};
    // txtInpo, txtInpd, txtInvz, txtIndu, txtIndd, txtSpra, txtAtop,
    // txtAlit, txtAdoc, txtIcus.
    std::array<QLineEdit*, 10> arrMoreFields{};

    // --- the command strip
    QFrame* fraCmd = nullptr;
    QFrame* fraSepa = nullptr;
    QPushButton* cmdMore = nullptr;
    QPushButton* cmdInput = nullptr;
    QPushButton* cmdInputAndPDF = nullptr;
    QPushButton* cmdExit = nullptr;
    QCheckBox* chkSaveFile = nullptr;
    QCheckBox* chkTitPage = nullptr;
    QPushButton* cmdTitPage = nullptr;

    // --- bars
    Toolbar* tbSp = nullptr;
    // sbStatus's panels: "status", "format", "db".

    QAction* mnuFileLoad = nullptr;
    QAction* mnuFileInput = nullptr;
    QAction* mnuFileSepa1 = nullptr;
    QAction* mnuFilePreview = nullptr;
    QAction* mnuViewPanel = nullptr;
    QAction* mnuViewFields = nullptr;
    QAction* mnuViewSepa = nullptr;
    std::array<QAction*, 3> mnuViewUpdate{};
    QMenu* mnuDocu = nullptr;
    QAction* mnuDocuNew = nullptr;
    QAction* mnuDocuDelete = nullptr;
    QAction* mnuDocuSepa1 = nullptr;
    QAction* mnuDocuPrint = nullptr;
    QAction* mnuDocuDisband = nullptr;
    QAction* mnuDocuSepa2 = nullptr;
    QAction* mnuDocuSect = nullptr;
    QAction* mnuDocuRenumber = nullptr;
    QAction* mnuDocuToDB = nullptr;
    QAction* mnuDocuUpdateVN = nullptr;
    std::array<QAction*, 2> mnuDocuToEco{}; // 0 a separator, 1 the submenu
    std::array<QAction*, 2> mnuDocuEco{};
    QAction* mnuRegistrar = nullptr;
    QAction* mnuEco = nullptr;
    QAction* mnuSettDefu = nullptr;
    QAction* mnuSettFrame = nullptr;
    QMenu* mnuMCAD = nullptr;
    QAction* mnuMCADSyms = nullptr;
    QAction* mnuMCADNotes = nullptr;

public slots:
    void cmdMore_Click();
    void mnuViewFields_Click();
    void mnuFileExit_Click() override;
    // "&Рег-тор": the designation registrar, for a drawing in an "ESKD"
    // format only; "&ИИ": the change-notice generator. Both programs stand
    // in the program folder and run on their own.
    void mnuRegistrar_Click();
    void mnuEco_Click();
    // Opening "Н&астройка": the focus goes to "В&ыход" first.
    void mnuSett_Click();
    // The settings window, modal and owned by this one.
    void mnuSettOpt_Click() override;
    // The about window, with on-top lifted while it is open.
    void mnuHelpAbout_Click() override;
    // "&Текст по умолчанию": entering shows this computer's defaults in
    // their fields, leaving stores them and brings the document back.
    void mnuSettDefu_Click();

protected:
    bool IsLoading() const override { return bLoading; }
    QAction* OnTopButton() const override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Construction, by region (TitleControls.cpp, TitleMenus.cpp).
    void BuildTitleFrame();
    void BuildLeftColumn();
    void BuildCentreAndRight();
    void BuildMiddleBand();
    void BuildMoreFields();
    void BuildOutOfView();
    void BuildClearButtons();
    void BuildMarkers();
    void BuildCommandStrip();
    void BuildBars();
    void BuildMenus();
    void BuildFileItems(QMenu* file);
    void BuildViewItems(QMenu* view);
    void BuildUpdateItems(QMenu* view);
    void BuildDocuMenu(QMenuBar* bar);
    // The tool switches and exports, and the commands of the programs,
    // settings and help items (TitleMenus.cpp).
    void BuildCommandMenus();
    void BuildToolbar();
    // The value lists of the fields from the database (cmdInput steps too).
    void ValueListsFromDB();
    // The reading of the active document into the window, without the
    // window's activation; false, after its message, when it failed half
    // way. It shows the document as it is: what was typed goes.
    bool ReadDocument();
    // The reading as the window is activated, or the CAD application's event
    // runs it (bKeepEdits: what the user typed and did not enter stays), or
    // as the user asks for the drawing as it is (F5, «Загрузить»).
    void ShowReading(bool bKeepEdits);
    // The user's edits since the reading (TitleUserEdits.cpp): each field's
    // value as the reading or the last entry left it; and the drawing read
    // again with the fields the user changed since put back as he left
    // them, their change handling run, when it is the drawing they were
    // read from; false as ReadDocument's.
    void FieldsAsRead();
    bool ReadAgainKeepingEdits();
    std::vector<std::pair<QWidget*, QString>> m_fieldsAsRead;
    // The entered specification designation into the executions table: a
    // smaller execution number renumbers the smallest one, a new base
    // rebases them all. False, after its message, when refused.
    bool EnterIntoExecutions(const QString& sOboz);
    // Activation runs the reading when the window is first shown or comes
    // back from another window of the program; not when it comes back from
    // another program or from a dialog, so what was typed stays.
    void FollowActivation();

    // The handlers of the designation, name, type, material, organisation,
    // supplier and technologist fields (TitleFieldEvents.cpp).
    void ConnectFieldHandlers();
    // The register message and the name against the register's name.
    void ObozRegisterCheck(const QString& sOboz);
    // The register's name for the designation and name in the fields: the
    // name blue with both register buttons while it differs.
    void NaimRegisterMark(const QString& sNaimFromRegistry);
    // The handlers of the litera, mass, scale and sheet cells and of the
    // material combos.
    void ConnectRightCellHandlers();
    void ConnectMateChoiceHandlers();
    // Change, focus, double-click and label handlers of the thirty fields,
    // their clear buttons, the renewal boxes, the project box, Timer1 and the
    // background click.
    void ConnectFieldBehaviour();
    // A field's change handling: its steps in their order.
    void FieldChange(QWidget* field);
    // The colour against the first value, with the row's renewal box for
    // the deciding fields.
    void FieldColour(QWidget* field);
    void RenewBox_Click(QCheckBox* box);

    // The handlers of the approval sheet, paste buttons, title page,
    // default texts, toolbar and document menu.
    void ConnectApprovalPaste();
    void ConnectTitlePage();
    void ConnectDefaultTexts();
    void ConnectToolbarAndDocuMenu();

    // The floating list's events, source, drop-down and parking.
    void ConnectFloatList();
    QStringList FloatListSource(const QWidget* field);
    void FloatListDropDown();
    void FloatListPark();
    // A material header chosen: its group, the list reopened. False for
    // any other text.
    bool MateGroupSwitch(const QString& sText);
    // The field's text put into the open list, on one line: the list always
    // shows the value of the field it stands over, also when code (the
    // reading) changes the field meanwhile.
    void FloatListShowField();
    QPointer<QWidget> m_floatTarget;
    QMetaObject::Connection m_floatFollow;

    // The set-up's steps that decide visibility and places (TitleSetup.cpp).
    void MenusBySetup();
    void ToolbarBySetup();
    void DocumentKind();
    void FieldsBySetup();
    void LayoutBySetup();
    void CheckBoxesBySetup();
    void CustomerIndexBySetup();
    void MarkersBySetup();
    void PlaceStatusBar();

    // Places of the normal layout that the specification layout moves.
    struct Place {
        QWidget* control;
        double left, top, width, height;
    };
    std::vector<Place> m_normalPlaces;

    std::unique_ptr<ImageList> ilMate;
    std::unique_ptr<ImageList> ilTbrIco;
    std::unique_ptr<ImageList> dilTbrIco;
    std::unique_ptr<ImageList> hilTbrIco;
    QString m_sProj;
    QString m_sDirProj;
    // In the specification mode, the specification's record as the window
    // found it or as its last «Ввод» left it: closing puts it back, so that
    // the reading (this computer's defaults, the project's literas) enters
    // nothing the user did not enter.
    std::unique_ptr<clsAttDoc> m_specRecord;
    // The fields show what the last reading read from the active drawing:
    // only then does «Ввод» write them into it.
    bool m_bDrawingRead = false;
    bool m_bTitleIsLoaded = false;
    bool bLoading = false;
    bool m_bClosed = false;
    // The caption as the reading or the entry set it, and the CAD version
    // text read last, which stands after it once, however often the window
    // reads.
    QString m_sCaption;
    QString m_sVersionTail;
    // The program's window that had the focus last, and whether it was a
    // dialog: a message box is gone by the time the focus comes back.
    QPointer<QWindow> m_lastFocus;
    bool m_bLastFocusDialog = false;
    bool m_bFocusSeen = false;
    bool m_bActivateDue = false; // a reading waits for the running command
    double m_dFormHeight = 0;
};
