// The sections window's frame: its controls, the opening and the closing.
#include "ui/specification/frmSect.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/Globals.h"
#include "app/widgets/FormRegistry.h"
#include "app/widgets/UserManual.h"
#include "app/widgets/WinAPIWindows.h"
#include "specification/SectWindowTexts.h"
#include "specification/SpecLists.h"
#include "ui/specification/frmIconsEX.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/CheckListBox.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/InputEvents.h"
#include "ui/widgets/InstalledFont.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TreeView.h"
#include "ui/widgets/TwipsControls.h"

namespace {

// The client area under the window's frame of 9615 x 10215 twips.
constexpr double kSectClientWidth = 9555;
// The status bar takes the last 315 twips, so it starts at 9810 - 315 = 9495. The name and notes
// panels end exactly there (7800 + 1695); a change of height has to keep the two in step.
constexpr double kSectClientHeight = 9810;

// bEditable also decides whether the combo has a line edit: lineEdit() is null for a fixed list,
// so code that reaches for it needs true here.
QComboBox* SectCombo(QWidget* parent, const char* name, double l, double t, double w, double h, bool bEditable,
                     const QString& sTip = {})
{
    auto* combo = Twips::Placed(new QComboBox(parent), name, l, t, w, h);
    combo->setEditable(bEditable);
    combo->setToolTip(sTip);
    return combo;
}

// The scroll bar is kept on so that the width left for the text, and with it the wrapping, does
// not change as lines are added.
QPlainTextEdit* SectTextBox(QWidget* parent, const char* name, double l, double t, double w, double h)
{
    auto* box = Twips::Placed(new QPlainTextEdit(parent), name, l, t, w, h);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

// A node of the documents branch: its parent's key, its key, text and picture.
struct SectDokuNode {
    // Empty for a root. A parent's row stands above its children's rows, so its key is already in
    // the tree when a child is added under it.
    const char16_t* parent;
    // What Form_Load looks sSectToShow up by, so it must be unique in the tree. The three groups
    // carry the root's name as a prefix; the kinds below them use their plain text as key.
    const char16_t* key;
    const char16_t* text;
    const char* image;
};

// clang-format off
const SectDokuNode kSectDokuNodes[] = {
    {u"", u"Документация", u"Документация", "doku"},
    {u"Документация", u"Документация_Чертежи", u"Чертежи", "dokudwg"},
    {u"Документация", u"Документация_Схемы", u"Схемы", "dokusch"},
    {u"Документация_Схемы", u"Электрические", u"Электрические", "dokuelec"},
    {u"Документация_Схемы", u"Гидравлические", u"Гидравлические", "dokuhydr"},
    {u"Документация_Схемы", u"Пневматические", u"Пневматические", "dokupneu"},
    {u"Документация_Схемы", u"Газовые", u"Газовые", "dokugas"},
    {u"Документация_Схемы", u"Кинематические", u"Кинематические", "dokukine"},
    {u"Документация_Схемы", u"Вакуумные", u"Вакуумные", "dokuvacu"},
    {u"Документация_Схемы", u"Оптические", u"Оптические", "dokuopti"},
    {u"Документация_Схемы", u"Энергетические", u"Энергетические", "dokuener"},
    {u"Документация_Схемы", u"Деления", u"Деления", "dokudivi"},
    {u"Документация_Схемы", u"Комбинированные", u"Комбинированные", "dokucomb"},
    {u"Документация", u"Документация_Тексты", u"Тексты", "dokutxt"},
    {u"Документация_Тексты", u"Производство", u"Производство", "dokuman"},
    {u"Документация_Тексты", u"Эксплуатация", u"Эксплуатация", "dokuexp"},
    {u"Документация_Тексты", u"Ремонт", u"Ремонт", "dokurep"},
};
// clang-format on

} // namespace

// Builds the controls only; tables, icons and tree nodes come with Form_Load. The handlers are
// connected last, when the controls they name exist and the filling done here can no longer raise
// them.
frmSect::frmSect(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSect"));
    Commun::OpenUserManualOnF1(this);
    // CustomizeWindowHint drops the default title bar buttons, so just the title and the close
    // button named here remain; the size is not the user's to change.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFont(FormsFont(8.25));
    CreateListTools();
    CreateFields();
    CreateNamePanel();
    CreateNotePanel();
    CreateTrees();
    cmdClose = Twips::Button(this, "cmdClose", QStringLiteral("&Закрыть"), 6240, 8880, 3255, 555);
    QFont closeFont = FormsFont(12, font());
    closeFont.setBold(true);
    cmdClose->setFont(closeFont);
    sbSect = Twips::Placed(new StatusBar(this), "sbSect", 0, kSectClientHeight - 315, kSectClientWidth, 315);
    sbSect->setSizeGripEnabled(false);
    sbSect->AddPanel(QStringLiteral("sect"));
    ConnectHandlers();
}

frmSect::~frmSect() = default;

void frmSect::CreateListTools()
{
    const QFont listFont = FormsFont(9.75, font());
    chkOnlySel = Twips::Check(this, "chkOnlySel", QStringLiteral("&Отмеч."), 120, 60, 975, 330,
                              QStringLiteral("Показывать только отмеченные"));
    txtFind = Twips::Placed(new QLineEdit(this), "txtFind", 1020, 60, 2175, 315);
    txtFind->setFont(listFont);
    // The grey prompt, as when the box is left empty.
    txtFind_LostFocus();
    // The icons come in Form_Load, once the icon holder is there. Both buttons share one object
    // name, and the array index tells them apart. They overlap by 15 twips (3240 + 255 = 3495
    // against 3480), one pixel at 96 dpi.
    cmdArrow[0] = Twips::Button(this, "cmdArrow", QString(), 3240, 60, 255, 315, QStringLiteral("Вниз"));
    cmdArrow[1] = Twips::Button(this, "cmdArrow", QString(), 3480, 60, 255, 315, QStringLiteral("Вверх"));
    cmdSequByESKD = Twips::Button(this, "cmdSequByESKD", QStringLiteral("По &ЕСКД"), 3720, 60, 855, 315,
                                  QStringLiteral("Порядок следования документов — по ЕСКД"));
    cmdClear = Twips::Button(this, "cmdClear", QStringLiteral("О&чистить"), 4620, 60, 855, 315);
    lstNaim = Twips::Placed(new CheckListBox(this), "lstNaim", 60, 420, 5415, 6270);
    lstNaim->setFont(listFont);
    lblCount = Twips::Label(this, "lblCount", QStringLiteral("9999/9999"), 0, 6780, 855, 195);
    lblCount->setAlignment(Qt::AlignCenter);
}

void frmSect::CreateFields()
{
    // The frame reaches 7080 + 795 = 7875, a little into the panels that start at 7800. Its lowest
    // control ends at 7080 + 240 + 315 = 7635, so no field is covered.
    fraSect = Twips::Placed(new QFrame(this), "fraSect", 120, 7080, 5355, 795);
    fraSect->setFrameShape(QFrame::NoFrame);
    lblSize = Twips::Label(fraSect, "lblSize", QStringLiteral("Формат"), 0, 0, 855, 195);
    cboSize = SectCombo(fraSect, "cboSize", 0, 240, 855, 315, true, QStringLiteral("Формат документа"));
    lblBase = Twips::Label(fraSect, "lblBase", QStringLiteral("Обозначение"), 960, 0, 2655, 195);
    txtBase = Twips::Placed(new QLineEdit(fraSect), "txtBase", 960, 240, 2655, 315);
    // The user cannot type here; code can still set the text.
    txtBase->setEnabled(false);
    lblIsp = Twips::Label(fraSect, "lblIsp", QStringLiteral("Исп."), 3720, 0, 855, 195);
    // Must stay editable: the disconnect below uses the combo's line edit, which a fixed list does
    // not have.
    cboIsp = SectCombo(fraSect, "cboIsp", 3720, 240, 855, 315, true,
                       QStringLiteral("Номер исполнения неосновного документа"));
    // A number typed is applied by Enter or a chosen entry only: leaving the
    // box must not choose the entry the text matches.
    QObject::disconnect(cboIsp->lineEdit(), &QLineEdit::editingFinished, cboIsp, nullptr);
    chkLU = Twips::Check(fraSect, "chkLU", QStringLiteral("ЛУ"), 4680, 240, 615, 315,
                         QStringLiteral("Добавить/удвлить лист утверждения"));
}

void frmSect::CreateNamePanel()
{
    picNaim = Twips::Placed(new PictureBox(this), "picNaim", 60, 7800, 6195, 1695);
    lblNaim = Twips::Label(picNaim, "lblNaim", QStringLiteral("&Наименование"), 60, 0, 3255, 195);
    txtNaim = SectTextBox(picNaim, "txtNaim", 60, 210, 3255, 1035);
    // A label takes no focus itself; the buddy makes the letter marked with & lead to the text
    // box.
    lblNaim->setBuddy(txtNaim);
    lblQty = Twips::Label(picNaim, "lblQty", QStringLiteral("Кол."), 3375, 0, 735, 195);
    cboQty = SectCombo(picNaim, "cboQty", 3375, 210, 735, 315, false, QStringLiteral("Количество"));
    // The blank entry takes index 0, so quantity n sits at index n: 1 at index 1, 10 at index 10.
    cboQty->addItem(QString());
    for (int n = 1; n <= 10; ++n)
        cboQty->addItem(QString::number(n));
    lblUnit = Twips::Label(picNaim, "lblUnit", QStringLiteral("Ед. изм."), 3375, 570, 735, 195);
    cboUnit = SectCombo(picNaim, "cboUnit", 3375, 780, 735, 315, false, QStringLiteral("Единицы измерения материала"));
    cboUnit->addItem(QString());
    lblPrim = Twips::Label(picNaim, "lblPrim", QStringLiteral("&Примечание"), 4170, 0, 1965, 195);
    txtPrim = SectTextBox(picNaim, "txtPrim", 4170, 210, 1965, 1035);
    lblPrim->setBuddy(txtPrim);
    const char* const tips[] = {"Изменить", "Добавить", "Удалить"};
    for (int i = 0; i < 3; ++i) {
        // Lefts are 60, 480 and 900, with a gap of 45 between buttons. The last ends at 1275,
        // clear of the combo at 1380. The tips are narrow UTF-8 literals, hence fromUtf8.
        cmdDB[i] = Twips::Button(picNaim, "cmdDB", QString(), 60 + 420 * i, 1320, 375, 315, QString::fromUtf8(tips[i]));
        // Disabled from the start, so no click reaches cmdDB_Click until a button is enabled.
        cmdDB[i]->setEnabled(false);
    }
    cmdDB[0]->setText(QStringLiteral("✎"));
    cmdDB[1]->setText(QStringLiteral("+"));
    cmdDB[2]->setText(QStringLiteral("−"));
    cboGroupTo = SectCombo(picNaim, "cboGroupTo", 1380, 1320, 1875, 315, false);
    cboGroupTo->hide();
}

// Laid over the name panel at the same place and size and hidden at first. The two are
// alternatives, so showing one means hiding the other.
void frmSect::CreateNotePanel()
{
    picNote = Twips::Placed(new PictureBox(this), "picNote", 60, 7800, 6195, 1695);
    picNote->hide();
    lblNote = Twips::Label(picNote, "lblNote", QStringLiteral("П р и м е ч а н и е —"), 60, 0, 5535, 195);
    txtNote = SectTextBox(picNote, "txtNote", 60, 210, 5535, 1425);
    // The family is named directly, not taken through FormsFont; where it is not installed, Qt
    // picks a substitute.
    QFont noteFont(QStringLiteral("ISOCPEUR"));
    noteFont.setPointSizeF(9.75);
    txtNote->setFont(noteFont);
    cmdNote[0] = Twips::Button(picNote, "cmdNote", QStringLiteral("+"), 5655, 210, 435, 435,
                               QStringLiteral("Добавить/изменить примечание"));
    cmdNote[1] = Twips::Button(picNote, "cmdNote", QStringLiteral("X"), 5655, 720, 435, 435,
                               QStringLiteral("Удалить примечание"));
}

void frmSect::CreateTrees()
{
    lblVar = Twips::Label(this, "lblVar", QStringLiteral("Постоянные данные"), 5520, 60, 3975, 315);
    QFont varFont = FormsFont(9.75, font());
    varFont.setBold(true);
    lblVar->setFont(varFont);
    lblVar->setAlignment(Qt::AlignCenter);
    lblVar->setFrameShape(QFrame::Box);
    // A label lets its parent's background show through by default; with this it fills its own
    // area.
    lblVar->setAutoFillBackground(true);
    SetBackColor(lblVar, Qt::white);
    tvVar = Twips::Placed(new TreeView(this), "tvVar", 5520, 420, 3975, 3255);
    tvVar->setHeaderHidden(true);
    tvSect = Twips::Placed(new TreeView(this), "tvSect", 5520, 3720, 3975, 2955);
    tvSect->setHeaderHidden(true);
    picLimitVar = Twips::Placed(new PictureBox(this), "picLimitVar", 5580, 3780, 3915, 75);
    picLimitVar->SetBorder3D(false);
    picLimitVar->setCursor(Qt::SplitVCursor);
    // The bar lies at 3780, inside the section tree's area that begins at 3720. Left below that
    // tree in the stacking order, it could be neither seen nor dragged.
    picLimitVar->raise();
}

// Needs the controls to exist already, so it runs at the end of the constructor. Filling done
// later, in Form_Load, can raise these handlers; bSelfUpdate is up during that time.
void frmSect::ConnectHandlers()
{
    Events::Connect(tvSect, &TreeView::NodeClick, this, &frmSect::tvSect_NodeClick);
    Events::Connect(picLimitVar, &PictureBox::MouseDown, this, &frmSect::picLimitVar_MouseDown);
    Events::Connect(picLimitVar, &PictureBox::MouseMove, this, &frmSect::picLimitVar_MouseMove);
    Events::Connect(picLimitVar, &PictureBox::MouseUp, this, &frmSect::picLimitVar_MouseUp);
    Events::Connect(lstNaim, &CheckListBox::Click, this, &frmSect::lstNaim_Click);
    Events::Connect(lstNaim, &CheckListBox::ItemCheck, this, &frmSect::lstNaim_ItemCheck);
    // Choosing an entry changes the text too: one hand-over per change.
    Events::Connect(cboSize, &QComboBox::editTextChanged, this, &frmSect::cboSize_Change);
    // Enter is the key release's alone: the box would otherwise choose a
    // matching entry and apply the number twice.
    Events::OnKeyPress(cboIsp, [](int keyCode) { return keyCode == 13; });
    Events::OnKeyUp(cboIsp, [this](int keyCode) { cboIsp_KeyUp(keyCode); });
    // activated comes from the user's choice only, so filling the box or setting its index from
    // code does not apply a number.
    Events::Connect(cboIsp, &QComboBox::activated, this, &frmSect::cboIsp_Click);
    Events::OnClick(cboQty, [this] { cboQty_Click(); });
    Events::OnClick(chkLU, [this] { chkLU_Click(); });
    // The shift state is not passed on: the handler gets 0 for it here.
    Events::OnKeyUp(txtNaim, [this](int keyCode) { txtNaim_KeyUp(keyCode, 0); });
    Events::OnChange(txtNaim, [this] { txtNaim_Change(); });
    Events::OnLostFocus(txtPrim, [this] { txtPrim_LostFocus(); });
    // i is captured by value, so each button keeps its own index after the loop ends.
    for (int i = 0; i < 3; ++i)
        Events::Connect(cmdDB[i], &QPushButton::clicked, this, [this, i] { cmdDB_Click(i); });
    Events::OnChange(txtNote, [this] { txtNote_Change(); });
    for (int i = 0; i < 2; ++i)
        Events::Connect(cmdNote[i], &QPushButton::clicked, this, [this, i] { cmdNote_Click(i); });
    Events::OnGotFocus(txtFind, [this] { txtFind_GotFocus(); });
    Events::OnLostFocus(txtFind, [this] { txtFind_LostFocus(); });
    Events::OnKeyUp(txtFind, [this](int keyCode) { txtFind_KeyUp(keyCode); });
    Events::OnClick(chkOnlySel, [this] { chkOnlySel_Click(); });
    for (int i = 0; i < 2; ++i)
        Events::Connect(cmdArrow[i], &QPushButton::clicked, this, [this, i] { cmdArrow_Click(i); });
    Events::Connect(cmdSequByESKD, &QPushButton::clicked, this, &frmSect::cmdSequByESKD_Click);
    Events::Connect(cmdClear, &QPushButton::clicked, this, &frmSect::cmdClear_Click);
    // Takes the same way as the title bar's button: close, then closeEvent, then Form_Unload.
    Events::Connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

// sSectToShow must be set before the call, as it is read near the end. The order matters: tables
// first, then icons, then nodes that use both, then the chosen section and the splitter.
void frmSect::Form_Load()
{
    // Done first because the centring below uses width() and height(). At 96 dpi a pixel is 15
    // twips, which gives 637 x 654 pixels.
    setFixedSize(Twips::ToPixels(kSectClientWidth), Twips::ToPixels(kSectClientHeight));
    // Stays up until the splitter is laid out, so handlers run on the way can tell this filling
    // from the user's changes.
    bSelfUpdate = true;
    // May end up null if the form found is of another type; the uses of m_icons below allow for
    // that and go without pictures.
    m_icons = qobject_cast<frmIconsEX*>(Forms::Load(QStringLiteral("frmIconsEX")));
    // The specification window is the registry's; without it nothing is
    // copied or handed back.
    auto* spec = qobject_cast<frmSpec*>(Forms::Find(QStringLiteral("frmSpec")));
    // Settled once per opening. A specification window loaded later is not served by this one,
    // since SpecWindow() asks this flag first.
    bFromSpecWindow = spec != nullptr;
    if (spec) {
        arrDoku = spec->arrDoku();
        arrKomt = spec->arrKomt();
        arrNote = spec->arrNote();
        spec->SetFormSectShow(true);
        // Over the middle of its owner, not wherever the platform puts a new
        // window.
        move(spec->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    } else {
        arrDoku = SpecLists::EmptyDoku();
        arrKomt = SpecLists::EmptyKomt();
        arrNote = SpecLists::EmptyNote();
    }
    // Without a specification window there are no loaded documents to clear, so the button is not
    // offered.
    cmdClear->setVisible(bFromSpecWindow);
    // The slash is the separator, so the entry "A4, A3" stays whole: eight choices in all.
    arrFormats = QStringLiteral("A4/A3/A2/A1/A0/A4, A3/БЧ/*)").split(u'/');
    const ImageList* images = m_icons ? &m_icons->ilSect : nullptr;
    tvSect->SetImageList(images);
    tvVar->SetImageList(images);
    cmdArrow[0]->setIcon(SectPicture(QStringLiteral("down")));
    cmdArrow[1]->setIcon(SectPicture(QStringLiteral("up")));
    // Emptied first, so a repeated call does not double the entries. The loop then gives "00" to
    // "07"; the fixed leading zero yields two digits only up to 9.
    cboIsp->clear();
    for (int n = 0; n <= 7; ++n)
        cboIsp->addItem(u'0' + QString::number(n));
    // The box stays empty until an entry's fields fill it.
    cboIsp->setCurrentIndex(-1);

    // The keys added below are the same at every call, so nodes of an earlier one have to go
    // first.
    tvSect->ClearNodes();
    FillingTreeViewDoku();
    tvSect->AddNode(QString(), QStringLiteral("Комплекты"), QStringLiteral("Комплекты"), QStringLiteral("komt"));
    // value(0) gives an empty string for an empty list where at(0) would fail, so no notes and an
    // empty first line both show the "nonote" picture.
    tvSect->AddNode(QString(), QStringLiteral("Примечание"), QStringLiteral("Примечание"),
                    arrNote.value(0).isEmpty() ? QStringLiteral("nonote") : QStringLiteral("note"));

    picNaim->SetBorder3D(false);
    // The geometry is taken from the name panel as it stands now, so the swap of panels does not
    // shift anything.
    Twips::Move(picNote, Twips::Left(picNaim), Twips::Top(picNaim), Twips::Width(picNaim), Twips::Height(picNaim));
    picNote->SetBorder3D(false);
    const QString sBox = SectTexts::NoteBoxText(arrNote);
    // Its change handling runs once, also when the box already holds the text.
    if (FieldText(txtNote) == sBox)
        txtNote_Change();
    else
        SetFieldText(txtNote, sBox);
    lblVar->clear();

    // A key not in the tree gives no node, and the window opens with no section chosen. The click
    // handler is called directly, not left to the change of selection.
    if (TreeNode* node = tvSect->Node(sSectToShow)) {
        tvSect->SetSelectedNode(node);
        tvSect_NodeClick(node);
        node->SetExpanded(true);
    }
    // The bar starts at half the list's height, about 6270 / 2 = 3135 twips. The release handler
    // is then called as if a drag had ended there, so the trees are sized by the same code as
    // after a real drag.
    Twips::SetTop(picLimitVar, Twips::Height(lstNaim) / 2);
    picLimitVar_MouseUp(1, 0, 0, 0);
    bSelfUpdate = false;
    WinAPI::FormTopMost(this, true);
}

void frmSect::FillingTreeViewDoku()
{
    for (const SectDokuNode& n : kSectDokuNodes)
        tvSect->AddNode(QString::fromUtf16(n.parent), QString::fromUtf16(n.key), QString::fromUtf16(n.text),
                        QLatin1String(n.image));
}

// The close is never refused: the data is handed back first and the event accepted in every case.
void frmSect::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void frmSect::Form_Unload()
{
    // Hidden, the window is off the top too: changing its flags now would
    // make its platform window again in the middle of its own closing.
    hide();
    // Null when the window was opened on its own or the specification window has gone since; then
    // nothing is handed back.
    if (frmSpec* spec = SpecWindow()) {
        // The documents go back too: a remark edited after the last
        // hand-over is not lost.
        spec->SetArrDoku(arrDoku);
        // Comes after SetArrDoku, so the wiring list is built from the documents just returned. In
        // the same way the notes are set and the shown mark is lowered before the full rebuild at
        // the end.
        spec->FillingDocsForWiring(true);
        spec->SetArrNote(arrNote);
        spec->SetFormSectShow(false);
        spec->FillingSpecAndOccu(true, QString(), false, false, 0);
    }
    // The trees were given the address of a list inside the icon holder, so they let go of it
    // before the holder is unloaded.
    tvSect->SetImageList(nullptr);
    tvVar->SetImageList(nullptr);
    if (m_icons)
        Forms::Unload(m_icons);
    // Cleared so that SectPicture gives an empty picture from now on and a second call does not
    // unload the holder again.
    m_icons = nullptr;
}

// Looks the window up at each call and keeps no pointer, because the specification window can be
// closed while this one is open. Callers must check for null.
frmSpec* frmSect::SpecWindow() const
{
    if (!bFromSpecWindow)
        return nullptr;
    return qobject_cast<frmSpec*>(Forms::Find(QStringLiteral("frmSpec")));
}

QPixmap frmSect::SectPicture(const QString& sKey) const
{
    return m_icons ? m_icons->ilSect.Picture(sKey) : QPixmap();
}
