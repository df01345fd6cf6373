/*
 * Builds the specification window: menus, toolbar, status bar, section buttons, record editor,
 * previews and two grids, each placed at fixed coordinates in twips and given an object name. The
 * constructor fills the image lists first, runs the Create methods, which store the widgets in
 * members, and then calls the Connect methods that act on them. The order matters, since the menus
 * need a status bar panel and the controls inside fraOccu need that frame. Pairs such as a menu
 * item and its toolbar button start in the same state here, so a change to one calls for the same
 * change to the other.
 */
#include "ui/specification/frmSpec.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <utility>
#include <vector>

#include "app/specification/SpecWindowPlacement.h"
#include "ui/ToolMenus.h"
#include "ui/specification/SpecImages.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/InstalledFont.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/MenuItems.h"
#include "ui/widgets/MultiLineTextBox.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/Toolbar.h"
#include "ui/widgets/TwipsControls.h"
#include "ui/widgets/TwipsGeometry.h"
#include "ui/widgets/VbColor.h"

namespace {

// The lower frame starts at 540 in the same parent, which leaves 90 twips free under the toolbar.
constexpr double kToolbarHeight = 450;

// Names and positions a widget and hands back the same pointer in its own type, so a widget can be
// created, placed and stored in one expression. The coordinates count from the parent's corner, so
// the parent has to be given to the widget's constructor first. The name is read as Latin-1 and
// should stay plain ASCII.
template <class W>
W* Place(W* w, const char* name, double left, double top, double width, double height)
{
    w->setObjectName(QLatin1String(name));
    Twips::Move(w, left, top, width, height);
    return w;
}

using Twips::Label;

QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& sCaption, double left, double top, double width,
                    double height)
{
    return Place(new QCheckBox(sCaption, parent), name, left, top, width, height);
}

// Takes an empty QIcon as well; callers such as cmdAddItem pass one and set a letter as the
// button's text instead.
QPushButton* Button(QWidget* parent, const char* name, const QIcon& icon, const QString& sToolTip, double left,
                    double top, double width, double height)
{
    auto* b = Place(new QPushButton(parent), name, left, top, width, height);
    b->setIcon(icon);
    b->setToolTip(sToolTip);
    return b;
}

// A read-only text box without a border, as the record attributes and file
// names are shown.
QLineEdit* LockedBox(QWidget* parent, const char* name, double left, double top, double width, double height)
{
    auto* box = Place(new QLineEdit(parent), name, left, top, width, height);
    box->setReadOnly(true);
    box->setFrame(false);
    box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // palette() returns a reference to constant data, so the colour is changed in a copy and set
    // back. Base is the role a line edit paints its background with; the button face colour makes
    // the box blend in with the form around it.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, Colors::Color(Colors::vbButtonFace));
    box->setPalette(palette);
    return box;
}

// An option button drawn as a button with a picture: pressed while selected.
QRadioButton* GraphicalOption(QWidget* parent, const char* name, const QIcon& icon, const QString& sToolTip,
                              double left, double top, double width, double height)
{
    auto* o = Place(new QRadioButton(parent), name, left, top, width, height);
    o->setIcon(icon);
    o->setToolTip(sToolTip);
    // The indicator shrinks to nothing, so only the icon and the border remain. The pressed look
    // comes from the border turning from outset to inset and the background turning lighter while
    // the option is checked.
    o->setStyleSheet(QStringLiteral("QRadioButton { border: 1px outset palette(mid); border-radius: 2px; "
                                    "padding-left: 10px; spacing: 0px; background: palette(button); }"
                                    "QRadioButton:checked { border-style: inset; background: palette(midlight); }"
                                    "QRadioButton::indicator { width: 0px; height: 0px; border: none; image: none; }"));
    return o;
}

// The drafting font of the name box; where it is not installed, a narrow
// font keeps the columns' texts and captions inside their cells.
QFont NameFont()
{
    return FirstInstalledFont(
        {QStringLiteral("ISOCPEUR"), QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans Condensed")},
        QFont(), 9.75);
}

// Makes an editable box in the drafting font. The tip says that there is no text, which fits the
// empty box it starts as. CreateRecordEditor replaces both the tip and the scroll bar policy for
// the two heading boxes.
MultiLineTextBox* NameFontBox(QWidget* parent, const char* name, double left, double top, double width, double height)
{
    auto* box = Place(new MultiLineTextBox(parent), name, left, top, width, height);
    box->setFont(NameFont());
    // A scroll bar that is shown all the time keeps the text area equally wide for short and long
    // texts, so lines do not wrap differently once the text outgrows the box.
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setToolTip(QStringLiteral("Текст отсутствует"));
    return box;
}

// A grey bar over a text box: where a line of the specification's column ends.
PictureBox* LimitSlider(QWidget* parent, const char* name, const QPlainTextEdit* box)
{
    // The bar starts at the middle of the box and is as tall as the box. For txtNaim, at 60 and
    // 5400 wide, that gives 60 + 2700 = 2760. The numbers are read from the box, so it must be
    // placed before this call and must have the same parent as the bar. Being created later, the
    // bar is stacked above the box.
    auto* bar = Place(new PictureBox(parent), name, Twips::Left(box) + Twips::Width(box) / 2, Twips::Top(box), 30,
                      Twips::Height(box));
    bar->SetBackColor(QColor(128, 128, 128));
    bar->setCursor(Qt::SizeHorCursor);
    bar->setToolTip(QStringLiteral("Примерная правая граница записи"));
    return bar;
}

} // namespace

// Sets the window up in three stages: image lists, widgets, connections. CreateLowerFrame has to
// come before the four Create calls that follow it, because they put their controls into fraOccu
// or into the grids made there.
frmSpec::frmSpec(QWidget* parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmSpec"));
    // The lists are filled before any widget is made, since the buttons fetch their icons by key
    // while they are being created.
    SpecImages::FillOccu(ilOccu);
    SpecImages::FillApply(ilApply);
    SpecImages::FillToolbar(ilTbrIco, dilTbrIco, hilTbrIco);

    // The central widget has no layout. The toolbar and the lower frame are put on it by
    // coordinates, so they do not follow the window's size by themselves.
    m_client = new QWidget(this);
    setCentralWidget(m_client);
    // The export items write into the status bar's first panel.
    CreateStatusBar();
    CreateMenus();
    // Ctrl+E executes from the name box and the attribute boxes too.
    MenuItems::KeysFirst(this);
    CreateToolbar();
    CreateLowerFrame();
    CreateSectionButtons();
    CreateRecordEditor();
    CreatePreviews();
    CreateGridPictures();

    // The stop button lies over the status bar, so it is the window's own.
    cmdStop = Button(this, "cmdStop", ilOccu.Icon(QStringLiteral("stop")), QString(), 60, 10320, 250, 250);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Intervals are in milliseconds. The timers are only prepared here and not started; a QTimer
    // that has been started fires again and again until it is stopped, unless it is made
    // single-shot.
    Timer1->setInterval(200);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(10);

    // The placement constants are in twips while resize expects pixels, hence the conversion.
    resize(Twips::ToPixels(SpecPlacement::kWidth), Twips::ToPixels(SpecPlacement::kHeight));
    // The connections come last because they need the menu items, buttons and timers to exist
    // already.
    ConnectShell();
    ConnectExecMenu();
    ConnectTabs();
    ConnectLoading();
    ConnectCommands();
    ConnectRecordChoice();
    ConnectRecordEditor();
    ConnectRecordInclusion();
    ConnectVariants();
    ConnectApplyMove();
    ConnectComponentMenu();
    ConnectGridClicks();
    ConnectPreviews();
    ConnectDataCommands();
}

// The child widgets are deleted only in the QWidget base destructor, after the image lists are
// gone, so for a while the list view outlives the icons it draws with.
frmSpec::~frmSpec()
{
    // Hidden while the image lists still live: hiding lays the list out
    // again, and its rows draw their icons from ilOccu.
    hide();
}

// AddMenuBar gets the window's own entries as callbacks, which call the three Create methods below
// with the menu to fill. The code after it uses the view actions, so it relies on those callbacks
// having run by the time AddMenuBar returns.
void frmSpec::CreateMenus()
{
    AddMenuBar({.sExit = QStringLiteral("В&ыход         Alt+F4"),
                .fileItems = [this](QMenu* file) { CreateFileItems(file); },
                .viewItems = [this](QMenu* view) { CreateViewItems(view); },
                .menus = [this](QMenuBar* bar) { CreateSpecMenus(bar); }});
    // No action group ties the condensed and detailed views together here, so checking one of
    // these actions does not by itself uncheck the other.
    for (QAction* a : {mnuViewOccuCond, mnuViewOccuDeta, mnuViewEditData, mnuViewEditNames})
        a->setCheckable(true);

    QMenuBar* bar = menuBar();
    using ToolMenus::Tool;
    // Each entry passes the address of a member to receive its action. The title entry also brings
    // its own object name, mnuTitle1, because CreateSpecMenus gives the name mnuTitle to the title
    // block item of the specification menu.
    ToolMenus::AddSwitches(bar, this,
                           {{&mnuProj, Tool::Proj},
                            {&mnuFrame, Tool::Frame},
                            {&mnuTitle1, Tool::Title, nullptr, "mnuTitle1"},
                            {&mnuTT, Tool::TT},
                            {&mnuScale, Tool::Scale},
                            {&mnuFind, Tool::Find},
                            {&mnuMisc, Tool::Misc}});
    AddExports(QStringLiteral("&PDF"), sbOccu->Panel(QStringLiteral("rec")));

    mnuMCAD = MenuItems::Menu(bar, "mnuMCAD", QStringLiteral("MCAD"));
    mnuMCADSymbols =
        MenuItems::Item(mnuMCAD, "mnuMCADSymbols", QStringLiteral("С&имволы"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    mnuMCADNotes =
        MenuItems::Item(mnuMCAD, "mnuMCADNotes", QStringLiteral("&Надписи"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    // The menu is built in full, but its entry in the bar is hidden. Making this action visible is
    // enough to show it; nothing has to be created later.
    mnuMCAD->menuAction()->setVisible(false);
}

// The separator at the end sets loading and executing apart from whatever follows them in the file
// menu.
void frmSpec::CreateFileItems(QMenu* file)
{
    mnuFileLoad =
        MenuItems::Item(file, "mnuFileLoad", QStringLiteral("&Загрузить..."), QKeySequence(Qt::CTRL | Qt::Key_L));
    mnuFileExec =
        MenuItems::Item(file, "mnuFileExec", QStringLiteral("&Выполнить..."), QKeySequence(Qt::CTRL | Qt::Key_E));
    file->addSeparator();
}

// Fills the view menu with the refresh item and two submenus. The captions carry the mnemonics,
// and the keys F5, F2 and F3 are set here as real shortcuts.
void frmSpec::CreateViewItems(QMenu* view)
{
    mnuViewRefresh = MenuItems::Item(view, "mnuViewRefresh", QStringLiteral("&Обновить"), QKeySequence(Qt::Key_F5));
    mnuViewOccu = MenuItems::Menu(view, "mnuViewOccu", QStringLiteral("&Составные части"));
    mnuViewOccuCond =
        MenuItems::Item(mnuViewOccu, "mnuViewOccuCond", QStringLiteral("&Сжато"), QKeySequence(Qt::Key_F2));
    mnuViewOccuDeta =
        MenuItems::Item(mnuViewOccu, "mnuViewOccuDeta", QStringLiteral("&Подробно"), QKeySequence(Qt::Key_F3));
    mnuViewEdit = MenuItems::Menu(view, "mnuViewEdit", QStringLiteral("&Редактировать"));
    mnuViewEditData = MenuItems::Item(mnuViewEdit, "mnuViewEditData", QStringLiteral("&База данных"));
    mnuViewEditNames = MenuItems::Item(mnuViewEdit, "mnuViewEditNames", QStringLiteral("&Названия"));
    // Hidden just like the names entry under the toolbar's dataedit button, so both ways to this
    // command are out of sight together.
    mnuViewEditNames->setVisible(false);
    view->addSeparator();
}

// Builds the menus for the assembly, the component and the specification, then the database list's
// pop-up menu and two entries that stand directly in the bar. The actions are stored in members
// for the Connect methods, except for the material groups, which are known by object name.
void frmSpec::CreateSpecMenus(QMenuBar* bar)
{
    mnuAsse = MenuItems::Menu(bar, "mnuAsse", QStringLiteral("Специфицируемая с&борка"));
    mnuAsseAutoSort = MenuItems::Item(mnuAsse, "mnuAsseAutoSort", QStringLiteral("&Автосортировка"),
                                      QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuAsseAutoSort->setCheckable(true);
    mnuAsseItemsLock = MenuItems::Item(mnuAsse, "mnuAsseItemsLock", QStringLiteral("&Не изменять номера позиций"));
    mnuAsseItemsLock->setCheckable(true);
    // Starts disabled, as does the itemslock button on the toolbar. Code that enables one of them
    // has to enable the other too, or the two would disagree.
    mnuAsseItemsLock->setEnabled(false);
    mnuAsseAddVirt = MenuItems::Item(mnuAsse, "mnuAsseAddVirt", QStringLiteral("&Добавить виртуальный компонент"));

    mnuOccu = MenuItems::Menu(bar, "mnuOccu", QStringLiteral("&Компонент сборки"));
    mnuOccuUp = MenuItems::Item(mnuOccu, "mnuOccuUp", QStringLiteral("В&верх"));
    mnuOccuDown = MenuItems::Item(mnuOccu, "mnuOccuDown", QStringLiteral("В&низ"));
    mnuOccu->addSeparator();
    mnuOccuSbor = MenuItems::Item(mnuOccu, "mnuOccuSbor", QStringLiteral("&Сборочные единицы"));
    mnuOccuDeta = MenuItems::Item(mnuOccu, "mnuOccuDeta", QStringLiteral("&Детали"));
    mnuOccuStan = MenuItems::Item(mnuOccu, "mnuOccuStan", QStringLiteral("С&тандартные изделия"));
    mnuOccuPrch = MenuItems::Item(mnuOccu, "mnuOccuPrch", QStringLiteral("&Прочие изделия"));
    mnuOccuMate = MenuItems::Menu(mnuOccu, "mnuOccuMate", QStringLiteral("&Материалы"));
    // Object name and caption of each material group, in menu order. The created actions are not
    // stored in members, so other code can find them by these names or through the actions of
    // mnuOccuMate. Renaming an entry can therefore break a lookup without any compile error. The
    // captions are narrow strings and are decoded as UTF-8 in the loop below.
    const std::pair<const char*, const char*> mateGroups[] = {
        {"mnuOccuMateFerrous", "&Металлы черные"},
        {"mnuOccuMateMagnFerr", "М&еталлы магнитоэлектрические и ферромагнитные"},
        {"mnuOccuMateNonFerrous", "Ме&таллы цветные, благородные и редкие"},
        {"mnuOccuMateWire", "&Кабели, провода и шнуры"},
        {"mnuOccuMatePlast", "&Пластмассы и пресс-материалы"},
        {"mnuOccuMatePaper", "&Бумажные и текстильные материалы"},
        {"mnuOccuMateWood", "&Лесоматериалы"},
        {"mnuOccuMateRubber", "&Резиновые и кожевенные материалы"},
        {"mnuOccuMateMineral", "&Минеральные, керамические и стеклянные материалы"},
        {"mnuOccuMateChemistry", "Л&аки, краски, нефтепродукты и химикаты"},
        {"mnuOccuMateOther", "Пр&очие материалы"},
    };
    for (const auto& [name, caption] : mateGroups)
        MenuItems::Item(mnuOccuMate, name, QString::fromUtf8(caption));
    mnuOccuOthe = MenuItems::Item(mnuOccu, "mnuOccuOthe", QStringLiteral("&Другие"));
    mnuOccu->addSeparator();
    mnuPoziNew = MenuItems::Item(mnuOccu, "mnuPoziNew", QStringLiteral("&Нов&ый номер позиции"));
    mnuPoziAsPrev =
        MenuItems::Item(mnuOccu, "mnuPoziAsPrev", QStringLiteral("Н&омер позиции как у предшествующей записи"));
    mnuOccu->addSeparator();
    mnuSubstitute =
        MenuItems::Menu(mnuOccu, "mnuSubstitute", QStringLiteral("П&роизводственно-технологический вариант"));
    mnuSubstituteAdd = MenuItems::Item(mnuSubstitute, "mnuSubstituteAdd", QStringLiteral("&Добавить"),
                                       QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    mnuSubstituteDel = MenuItems::Item(mnuSubstitute, "mnuSubstituteDel", QStringLiteral("&Удалить"),
                                       QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    mnuOccu->addSeparator();
    mnuOccuApplyOne = MenuItems::Item(mnuOccu, "mnuOccuApplyOne", QStringLiteral("Применить к текущей &записи"),
                                      QKeySequence(Qt::Key_F6));
    mnuOccuApplyCur = MenuItems::Item(mnuOccu, "mnuOccuApplyCur", QStringLiteral("Применить к текущей с&борке"),
                                      QKeySequence(Qt::Key_F7));
    mnuOccuApplyIsp = MenuItems::Item(mnuOccu, "mnuOccuApplyIsp", QStringLiteral("Применить ко всем испо&лнениям"),
                                      QKeySequence(Qt::Key_F8));
    mnuOccu->addSeparator();
    mnuOccuAttrToNaim = MenuItems::Item(mnuOccu, "mnuOccuAttrToNaim", QStringLiteral("&Атрибуты — в Наименование"));
    mnuOccuFileToNaim = MenuItems::Item(mnuOccu, "mnuOccuFileToNaim", QStringLiteral("Имя &файла — в Наименование"));
    mnuOccu->addSeparator();
    mnuOccuPartOfBoughtArticle =
        MenuItems::Item(mnuOccu, "mnuOccuPartOfBoughtArticle", QStringLiteral("Составная част&ь покупного изделия"));
    // Unlike the other separators of this menu, this one is kept in a member, so it can be shown
    // or hidden later together with the items next to it.
    mnuOccuSepa6 = MenuItems::Separator(mnuOccu, "mnuOccuSepa6");
    mnuOccuZagotDlya = MenuItems::Item(mnuOccu, "mnuOccuZagotDlya", QStringLiteral("За&готовка для..."));
    mnuOccuChangeKoli = MenuItems::Item(mnuOccu, "mnuOccuChangeKoli", QStringLiteral("&Изменить количество..."));
    // These three carry a check mark, so they can show a state of the record as well as act as
    // commands.
    for (QAction* a : {mnuPoziAsPrev, mnuOccuPartOfBoughtArticle, mnuOccuZagotDlya})
        a->setCheckable(true);

    mnuDocu = MenuItems::Menu(bar, "mnuDocu", QStringLiteral("&Спецификация"));
    mnuSect = MenuItems::Menu(mnuDocu, "mnuSect", QStringLiteral("&Разделы"));
    mnuSectDoku =
        MenuItems::Item(mnuSect, "mnuSectDoku", QStringLiteral("&Документация"), QKeySequence(Qt::CTRL | Qt::Key_D));
    mnuSectKomt =
        MenuItems::Item(mnuSect, "mnuSectKomt", QStringLiteral("&Комплекты"), QKeySequence(Qt::CTRL | Qt::Key_K));
    mnuSectNote =
        MenuItems::Item(mnuDocu, "mnuSectNote", QStringLiteral("П&римечание"), QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuDocu->addSeparator();
    mnuTitle =
        MenuItems::Item(mnuDocu, "mnuTitle", QStringLiteral("&Осн. надпись"), QKeySequence(Qt::CTRL | Qt::Key_B));

    // The database list's pop-up menu never shows in the bar.
    mnuData = MenuItems::Menu(bar, "mnuData", QStringLiteral("mnuData"));
    // Only the entry in the bar is hidden. The menu itself can still be opened at the mouse
    // position with popup or exec.
    mnuData->menuAction()->setVisible(false);
    mnuDataRecordChange = MenuItems::Item(mnuData, "mnuDataRecordChange", QStringLiteral("&Изменить запись в БД..."));
    mnuDataRecordDel = MenuItems::Item(mnuData, "mnuDataRecordDel", QStringLiteral("&Удалить запись из БД"));
    mnuData->addSeparator();
    mnuDataNameAdd = MenuItems::Item(mnuData, "mnuDataNameAdd", QStringLiteral("&Добавить название в БД..."));
    mnuDataNameChange = MenuItems::Item(mnuData, "mnuDataNameChange", QStringLiteral("И&зменить название в БД..."));
    mnuData->addSeparator();
    mnuDataDocumAdd =
        MenuItems::Item(mnuData, "mnuDataDocumAdd", QStringLiteral("Д&обавить обозначение документа в БД..."));
    mnuDataDocumChange =
        MenuItems::Item(mnuData, "mnuDataDocumChange", QStringLiteral("Из&менить обозначение документа в БД..."));

    // These two are plain actions in the bar itself, so a click triggers them at once instead of
    // opening a menu.
    mnuReg = MenuItems::Item(bar, "mnuReg", QStringLiteral("Ре&гистратор"));
    mnuEco = MenuItems::Item(bar, "mnuEco", QStringLiteral("&ИИ"));
}

// Adds the buttons from left to right under string keys, with the picture's key in the image lists
// as the third argument. Shortcuts appear here only as text in the tips. The working keys for
// execute, load, refresh, title and autosort are set on the menu items, so a changed shortcut has
// to be edited in both places.
void frmSpec::CreateToolbar()
{
    tbOccu = Place(new Toolbar(m_client), "tbOccu", 0, 0, SpecPlacement::kWidth, kToolbarHeight);
    // The toolbar receives pointers to the normal, disabled and hot image lists, which the
    // constructor has filled beforehand.
    tbOccu->SetImageList(&ilTbrIco);
    tbOccu->SetDisabledImageList(&dilTbrIco);
    tbOccu->SetHotImageList(&hilTbrIco);
    using S = Toolbar::Style;
    tbOccu->AddButton(QStringLiteral("execute"), S::Default, QStringLiteral("execute"),
                      QStringLiteral("Выполнить   Ctrl+E"));
    tbOccu->AddButton(QStringLiteral("load"), S::Default, QStringLiteral("load"), QStringLiteral("Загрузить   Ctrl+L"));
    tbOccu->AddButton(QStringLiteral("refresh"), S::Default, QStringLiteral("refresh"),
                      QStringLiteral("Обновить   F5"));
    tbOccu->AddButton(QStringLiteral("sepa1"), S::Separator);
    tbOccu->AddButton(QStringLiteral("sect"), S::DropDown, QStringLiteral("sect"),
                      QStringLiteral("Разделы спецификации"));
    // The first key names the drop-down button and the second the entry under it. The spaces line
    // the shortcuts up by eye, and the shortcuts themselves belong to mnuSectDoku, mnuSectKomt and
    // mnuSectNote.
    tbOccu->AddButtonMenu(QStringLiteral("sect"), QStringLiteral("doku"), QStringLiteral("&Документация   Ctrl+D"));
    tbOccu->AddButtonMenu(QStringLiteral("sect"), QStringLiteral("komt"), QStringLiteral("&Комплекты         Ctrl+K"));
    tbOccu->AddButtonMenu(QStringLiteral("sect"), QStringLiteral("note"), QStringLiteral("П&римечание        Ctrl+N"));
    tbOccu->AddButton(QStringLiteral("title"), S::Default, QStringLiteral("title"),
                      QStringLiteral("Осн. надпись   Ctrl+B"));
    tbOccu->AddButton(QStringLiteral("sepa2"), S::Separator);
    tbOccu->AddButton(QStringLiteral("dataedit"), S::DropDown, QStringLiteral("dataedit"),
                      QStringLiteral("Редактировать в базе данных"));
    tbOccu->AddButtonMenu(QStringLiteral("dataedit"), QStringLiteral("lists"), QStringLiteral("Выпадающие списки"));
    tbOccu->AddButtonMenu(QStringLiteral("dataedit"), QStringLiteral("names"), QStringLiteral("Названия"))
        ->setVisible(false);
    // Set in addition to the drop-down style, so that this button can stay pressed like the ones
    // made with the Check style.
    tbOccu->Button(QStringLiteral("dataedit"))->setCheckable(true);
    tbOccu->AddButton(QStringLiteral("wtop"), S::Check, QStringLiteral("wtop"),
                      QStringLiteral("Поверх всех окон   Ctrl+W"));
    tbOccu->AddButton(QStringLiteral("sepa3"), S::Separator);
    tbOccu->AddButton(QStringLiteral("autosort"), S::Check, QStringLiteral("autosort"),
                      QStringLiteral("Автосортировка   Ctrl+S"));
    // Disabled from the start, in step with mnuAsseItemsLock.
    tbOccu
        ->AddButton(QStringLiteral("itemslock"), S::Check, QStringLiteral("itemslock"),
                    QStringLiteral("Не изменять номера позиций"))
        ->setEnabled(false);
    tbOccu->AddButton(QStringLiteral("sett"), S::Default, QStringLiteral("sett"), QStringLiteral("Параметры   Ctrl+O"));
    tbOccu->AddButton(QStringLiteral("about"), S::Default, QStringLiteral("about"),
                      QStringLiteral("О программе   Ctrl+A"));

    // The two indicators sit on the toolbar, right of its buttons.
    txtObozRecog = LockedBox(tbOccu, "txtObozRecog", 6720, 0, 3975, 195);
    // The second row of the indicators: the first box ends at 195 and this one begins at 200. Both
    // are children of the toolbar, so their coordinates count from its corner.
    txtAutoSort = LockedBox(tbOccu, "txtAutoSort", 6720, 200, 3855, 255);
}

// Must run before CreateMenus, which asks for the panel with the key rec. Panels are looked up by
// these keys, so a key renamed here has to be renamed wherever it is used.
void frmSpec::CreateStatusBar()
{
    sbOccu = new StatusBar(this);
    sbOccu->setObjectName(QStringLiteral("sbOccu"));
    sbOccu->setFixedHeight(Twips::ToPixels(315));
    sbOccu->AddPanel(QStringLiteral("rec"), 2400);
    sbOccu->AddPanel(QStringLiteral("state"));
    sbOccu->AddPanel(QStringLiteral("db"), 3000);
    sbOccu->AddPanel(QStringLiteral("lt"), 1500);
    setStatusBar(sbOccu);
}

// Creates fraOccu and its lower half: the list of components on the left, the splitter, and the
// specification grids on the right. Coordinates inside count from the frame's corner, so the list
// at 3900 lies at 540 + 3900 = 4440 in the client area.
void frmSpec::CreateLowerFrame()
{
    fraOccu = Place(new QFrame(m_client), "fraOccu", 0, 540, 15420, 9495);

    lblOccu = Label(fraOccu, "lblOccu", QStringLiteral("  С о с т а в н ы е   ч а с т и"), 0, 3300, 5475, 255);
    lblSpec = Label(fraOccu, "lblSpec", QStringLiteral("Спецификация"), 6360, 3300, 1755, 255);

    // The picture box only holds the two view options. It ends at 3460 + 435 = 3895, just above
    // the list, which starts at 3900.
    picViewOccu = Place(new PictureBox(fraOccu), "picViewOccu", 0, 3460, 645, 435);
    optViewOccu[0] = Place(new QRadioButton(picViewOccu), "optViewOccu0", 15, 60, 300, 315);
    optViewOccu[0]->setToolTip(QStringLiteral("Сжато"));
    optViewOccu[1] = Place(new QRadioButton(picViewOccu), "optViewOccu1", 330, 60, 300, 315);
    optViewOccu[1]->setToolTip(QStringLiteral("Детально"));
    // A group of their own: left to the frame, they would stand in the
    // section buttons' exclusive set and keep those from putting each other off.
    auto* viewGroup = new QButtonGroup(picViewOccu);
    for (QRadioButton* o : optViewOccu)
        viewGroup->addButton(o);

    tsVars = Place(new TabStrip(fraOccu), "tsVars", 600, 3540, 4515, 375);
    tsVars->SetImageList(&ilOccu);
    // Index 0 moves the record up and index 1 moves it down; code that goes by the index depends
    // on this order.
    cmdMove[0] = Button(fraOccu, "cmdMove0", ilOccu.Icon(QStringLiteral("otheup")),
                        QStringLiteral("Переместить запись вверх"), 5160, 3420, 375, 255);
    cmdMove[1] = Button(fraOccu, "cmdMove1", ilOccu.Icon(QStringLiteral("othedown")),
                        QStringLiteral("Переместить запись вниз"), 5160, 3660, 375, 255);

    lvOccu = Place(new ListView(fraOccu), "lvOccu", 0, 3900, 5535, 5355);
    // Rows and column headers both take their icons from ilOccu, so that list has to stay alive
    // for as long as this one can be laid out or painted.
    lvOccu->SetSmallIcons(&ilOccu);
    lvOccu->SetColumnHeaderIcons(&ilOccu);

    // Stands in the gap between the list, which ends at 5535, and the first grid, which starts at
    // 6300. Here it gets only its place and its cursor.
    picSplitter = Place(new PictureBox(fraOccu), "picSplitter", 5940, 3900, 75, 5220);
    picSplitter->setCursor(Qt::SplitHCursor);

    // Settings that both grids share. Their names, places, header rows and header colours differ
    // and follow after the loop.
    for (int i = 0; i < 2; ++i) {
        fgSpec[i] = new FlexGrid(fraOccu);
        fgSpec[i]->SetRows(35);
        fgSpec[i]->SetRowHeightMin(380);
        fgSpec[i]->SetBackColor(Qt::white);
        fgSpec[i]->SetForeColor(Colors::Color(Colors::vbWindowText));
        fgSpec[i]->SetBackColorSel(Colors::Color(Colors::vbHighlight));
        fgSpec[i]->SetForeColorSel(Colors::Color(Colors::vbHighlightText));
        fgSpec[i]->SetBackColorBkg(Colors::Color(Colors::vbApplicationWorkspace));
    }
    Place(fgSpec[0], "fgSpec0", 6300, 3900, 2955, 5355);
    fgSpec[0]->SetFixedRows(1);
    fgSpec[0]->SetBackColorFixed(QColor(236, 236, 255));
    fgSpec[0]->SetForeColorFixed(QColor(0, 128, 192));
    Place(fgSpec[1], "fgSpec1", 9360, 3900, 3735, 5355);
    // Six header rows against one in the first grid. CreateGridPictures puts the picHeadB and
    // picCode pictures on this grid and the picHeadA pictures on the other.
    fgSpec[1]->SetFixedRows(6);
    fgSpec[1]->SetBackColorFixed(Qt::white);
    fgSpec[1]->SetForeColorFixed(Qt::black);
    // The window starts with the first grid alone. An explicitly hidden widget does not appear
    // when its parent is shown, so this grid needs its own show call.
    fgSpec[1]->hide();

    // A strip that starts at the same left edge as the first grid and reaches down to 3540 + 365 =
    // 3905, so it meets the grid's top edge at 3900.
    picSp = Place(new PictureBox(fraOccu), "picSp", 6300, 3540, 6555, 365);
    lblVarSp = Label(picSp, "lblVarSp", QStringLiteral("Вариант А"), 60, 60, 1200, 255);
    chkCodeView = CheckBox(picSp, "chkCodeView", QStringLiteral("Показывать коды исполнений"), 1320, 45, 4200, 285);
    // The tip repeats the caption, so the text can be read in full even where the box is too
    // narrow for it.
    chkCodeView->setToolTip(chkCodeView->text());
}

// Makes the row of section buttons from a table. The sections a record can be put in are radio
// buttons with a common parent, so Qt lets only one of them be checked at a time. The documents,
// sets and note entries are ordinary push buttons that merely trigger something.
void frmSpec::CreateSectionButtons()
{
    lblSect = Label(fraOccu, "lblSect", QStringLiteral("Р а з д е л ы   с п е ц и ф и к а ц и и"), 60, 0, 5400, 240);
    struct Section {
        const char* name;
        const char* image;
        const char* toolTip;
        bool bOption;
    };
    // The order of the rows decides both the place on screen and the index used for the members
    // below. A row added in the middle shifts the ones after it, so the assignments that follow
    // have to be renumbered as well. The option in the last row stands for removing the record
    // from the sections, so it takes part in the same exclusive choice.
    const Section sections[] = {
        {"cmdDoku", "doku", "Документация", false},
        {"optSbor", "sbor", "Сборочные единицы", true},
        {"optDeta", "deta", "Детали", true},
        {"optStan", "stan", "Стандартные изделия", true},
        {"optPrch", "prch", "Прочие изделия", true},
        {"optMate", "mate", "Материалы", true},
        {"cmdKomt", "komt", "Комплекты", false},
        {"cmdNote", "note", "Примечание", false},
        {"optOthe", "othe", "Удалить запись из всех разделов", true},
    };
    std::vector<QWidget*> made;
    double left = 60;
    for (const Section& s : sections) {
        const QIcon icon = ilOccu.Icon(QLatin1String(s.image));
        const QString sTip = QString::fromUtf8(s.toolTip);
        if (s.bOption)
            made.push_back(GraphicalOption(fraOccu, s.name, icon, sTip, left, 240, 540, 450));
        else
            made.push_back(Button(fraOccu, s.name, icon, sTip, left, 240, 540, 450));
        // Each button is 540 wide, which leaves a gap of 60. The ninth one starts at 60 + 8 * 600
        // = 4860 and ends at 5400.
        left += 600;
    }
    // static_cast checks nothing at run time. The type named here has to match the row's bOption
    // flag: QRadioButton where it is true, QPushButton where it is false. A mismatch would compile
    // and then misbehave.
    cmdDoku = static_cast<QPushButton*>(made[0]);
    optSbor = static_cast<QRadioButton*>(made[1]);
    optDeta = static_cast<QRadioButton*>(made[2]);
    optStan = static_cast<QRadioButton*>(made[3]);
    optPrch = static_cast<QRadioButton*>(made[4]);
    optMate = static_cast<QRadioButton*>(made[5]);
    cmdKomt = static_cast<QPushButton*>(made[6]);
    cmdNote = static_cast<QPushButton*>(made[7]);
    optOthe = static_cast<QRadioButton*>(made[8]);
}

// Creates the controls for one record: apply and database buttons, name and note boxes with their
// limit bars, and the read-only attributes. Several sets share the same place and are told apart
// by visibility alone, so whatever shows one set has to hide the other.
void frmSpec::CreateRecordEditor()
{
    const char* const scopes[] = {"one", "cur", "isp"};
    const char* const applyTips[] = {"Применить к текущей записи   F6", "Применить к текущей сборке   F7",
                                     "Применить ко всем исполнениям   F8"};
    const char* const dataNames[] = {"cmdDataChange", "cmdDataAdd", "cmdDataDel"};
    const char* const dataTips[] = {"Изменить запись", "Добавить запись", "Удалить запись"};
    const char* const dataLetters[] = {"✎", "+", "✕"};
    std::array<QPushButton*, 3> data{};
    for (int i = 0; i < 3; ++i) {
        // Gives 5640, 6120 and 6600. At a width of 450, neighbouring buttons are 30 apart.
        const double left = 5640 + 480 * i;
        const QString sName = QStringLiteral("cmdApply") + QString::number(i);
        // The temporary byte array lives until the end of this statement, which is long enough
        // because Place copies the name into the object name at once. The icon key is put together
        // from the scope and a section, so the first button starts with oneothe.
        cmdApply[i] = Button(fraOccu, sName.toLatin1().constData(),
                             ilApply.Icon(QLatin1String(scopes[i]) + QLatin1String("othe")),
                             QString::fromUtf8(applyTips[i]), left, 240, 450, 450);
        // Lies exactly on top of the apply button with the same index and is hidden below, so the
        // apply buttons are the ones seen at first.
        data[i] = Button(fraOccu, dataNames[i], QIcon(), QString::fromUtf8(dataTips[i]), left, 240, 450, 450);
        data[i]->setText(QString::fromUtf8(dataLetters[i]));
        data[i]->hide();
    }
    cmdDataChange = data[0];
    cmdDataAdd = data[1];
    cmdDataDel = data[2];
    cmdAddItem = Button(fraOccu, "cmdAddItem", QIcon(), QStringLiteral("Добавить номер позиции"), 7140, 240, 450, 450);
    cmdAddItem->setText(QStringLiteral("№"));

    lblNaim = Label(fraOccu, "lblNaim", QStringLiteral("&Наименование:"), 60, 780, 2700, 240);
    chkHead = CheckBox(fraOccu, "chkHead", QStringLiteral("Под &заголовком"), 2820, 765, 2640, 270);
    chkHead->hide();
    txtNaim = NameFontBox(fraOccu, "txtNaim", 60, 1020, 5400, 1215);
    // The buddy makes the mnemonic in the label's caption move the focus to the name box, as a
    // label cannot take input itself.
    lblNaim->setBuddy(txtNaim);
    // The two heading boxes together cover the area of txtNaim. With its height of 1215, half is
    // 607.5: the upper box runs from 1020 to 1677.5 and the lower one from 1587.5 to 2235, which
    // is also where txtNaim ends. They overlap by 90.
    const double halfNaim = Twips::Height(txtNaim) / 2;
    txtHead[0] = NameFontBox(fraOccu, "txtHead0", 60, 1020, 5400, halfNaim + 50);
    txtHead[1] = NameFontBox(fraOccu, "txtHead1", 60, 1020 + halfNaim - 40, 5400, halfNaim + 40);
    // These are real contents and not placeholder text, so reading the boxes returns them until
    // other text is set.
    txtHead[0]->setPlainText(QStringLiteral("Заголовок группы"));
    txtHead[1]->setPlainText(QStringLiteral("Типоразмер"));
    // Undoes the scroll bar and the tip that NameFontBox has set, and keeps both boxes hidden so
    // that txtNaim is seen in their place.
    for (QPlainTextEdit* head : txtHead) {
        head->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        head->setToolTip(QStringLiteral("Только разбивка по строкам"));
        head->hide();
    }

    lblPrim = Label(fraOccu, "lblPrim", QStringLiteral("&П р и м е ч а н и е:"), 5640, 780, 1980, 240);
    txtPrim = NameFontBox(fraOccu, "txtPrim", 5640, 1020, 1980, 1215);
    lblPrim->setBuddy(txtPrim);

    // Made after the text boxes because each bar takes its position and height from its box. Index
    // 0 belongs to the name and index 1 to the note.
    picLimit[0] = LimitSlider(fraOccu, "picLimit0", txtNaim);
    picLimit[1] = LimitSlider(fraOccu, "picLimit1", txtPrim);
    // Placed at the origin at first, since its final position is worked out from its own size and
    // from the note's limit bar further down.
    picVarSp = Place(new PictureBox(fraOccu), "picVarSp", 0, 0, 240, 240);
    txtVarSp = Label(picVarSp, "txtVarSp", QStringLiteral("А"), 0, 0, 240, 240);
    txtVarSp->setAlignment(Qt::AlignCenter);
    QFont letter = txtVarSp->font();
    letter.setBold(true);
    txtVarSp->setFont(letter);
    QPalette grey = txtVarSp->palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    txtVarSp->setPalette(grey);
    // Centres the letter on the note's limit bar and sets it 30 above the bar's lower end. The bar
    // is at 6630 and 30 wide, so the left edge is 6630 + 15 - 120 = 6525 and the top is 1020 +
    // 1215 - 240 - 30 = 1965.
    const double markerLeft = Twips::Left(picLimit[1]) + Twips::Width(picLimit[1]) / 2 - Twips::Width(picVarSp) / 2;
    Twips::SetLeft(picVarSp, markerLeft);
    Twips::SetTop(picVarSp, Twips::Top(picLimit[1]) + Twips::Height(picLimit[1]) - Twips::Height(picVarSp) - 30);

    imcNaim = Place(new ImageCombo(fraOccu), "imcNaim", 60, 2295, 5400, 330);
    imcNaim->SetImageList(&ilOccu);
    cboForWiring = Place(new QComboBox(fraOccu), "cboForWiring", 5640, 2295, 1980, 330);
    cboForWiring->setToolTip(QStringLiteral("Устанавливают при электромонтаже"));
    txtRefDes = Place(new QLineEdit(fraOccu), "txtRefDes", 5640, 2700, 1980, 255);
    txtRefDes->setToolTip(QStringLiteral("Позиционное обозначение"));

    lblPartNumb = Label(fraOccu, "lblPartNumb", QStringLiteral("ОБОЗ:"), 60, 2700, 660, 255);
    lblPartNumb->setToolTip(QStringLiteral("Part Number (ОБОЗНАЧЕНИЕ)"));
    txtPartNumber = LockedBox(fraOccu, "txtPartNumber", 720, 2700, 1980, 255);
    lblDesc = Label(fraOccu, "lblDesc", QStringLiteral("НАИМ:"), 2760, 2700, 660, 255);
    lblDesc->setToolTip(QStringLiteral("Description (НАИМЕНОВАНИЕ)"));
    txtDescription = LockedBox(fraOccu, "txtDescription", 3420, 2700, 2040, 255);
    lblStockNumb = Label(fraOccu, "lblStockNumb", QStringLiteral("ИНВ.Н:"), 60, 3000, 660, 255);
    lblStockNumb->setToolTip(QStringLiteral("Stock Number (ИНВЕТАРНЫЙ НОМЕР)"));
    txtStockNumber = LockedBox(fraOccu, "txtStockNumber", 720, 3000, 1980, 255);

    cmdAttrToNaim =
        Button(fraOccu, "cmdAttrToNaim", QIcon(), QStringLiteral("Атрибут(ы) в Наименование"), 2760, 3000, 330, 255);
    cmdFileToNaim =
        Button(fraOccu, "cmdFileToNaim", QIcon(), QStringLiteral("Имя файла — в Наименование"), 3120, 3000, 330, 255);
    chkNaimToPnum =
        CheckBox(fraOccu, "chkNaimToPnum", QStringLiteral("Наименование — в Part Number"), 3480, 3000, 1980, 255);
    // The list type is spelled out because push buttons and a check box have different pointer
    // types, from which the compiler could not deduce a common one.
    for (QWidget* hidden : std::initializer_list<QWidget*>{cmdAttrToNaim, cmdFileToNaim, chkNaimToPnum})
        hidden->hide();
}

void frmSpec::CreatePreviews()
{
    // Three columns: the component's model, its drawing, the top assembly.
    // The two component previews are as wide as their check boxes' captions.
    constexpr double kLeft[] = {7740, 10560, 13380};
    // The columns are 60 apart: 7740 + 2760 = 10500 against 10560, and 10560 + 2760 = 13320
    // against 13380. The last one ends at 15300, inside the frame's width of 15420, so widening a
    // column means moving those to its right.
    constexpr double kWidth[] = {2760, 2760, 1920};
    chkOccuShow =
        CheckBox(fraOccu, "chkOccuShow", QStringLiteral("Модель составной части"), kLeft[0], 0, kWidth[0], 255);
    chkOccuDrawShow =
        CheckBox(fraOccu, "chkOccuDrawShow", QStringLiteral("Чертеж составной части"), kLeft[1], 0, kWidth[1], 255);
    picOccuModel = Place(new PictureBox(fraOccu), "picOccuModel", kLeft[0], 270, kWidth[0], 1830);
    picOccuDraw = Place(new PictureBox(fraOccu), "picOccuDraw", kLeft[1], 270, kWidth[1], 1830);
    picTopAsse = Place(new PictureBox(fraOccu), "picTopAsse", kLeft[2], 270, kWidth[2], 1830);
    // File, material and configuration names longer than their preview
    // end in «…», whole in the tip.
    txtOccuFileName = Place(new ElidedLabel(fraOccu), "txtOccuFileName", kLeft[0], 2130, kWidth[0], 255);
    txtOccuDrawFileName = Place(new ElidedLabel(fraOccu), "txtOccuDrawFileName", kLeft[1], 2130, kWidth[1], 255);
    txtTopAsseFileName = Place(new ElidedLabel(fraOccu), "txtTopAsseFileName", kLeft[2], 2130, kWidth[2], 255);
    for (QLabel* label : {txtOccuFileName, txtOccuDrawFileName, txtTopAsseFileName})
        label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // The model column shows material and mass under the file name, the top assembly column
    // configuration and mass. The drawing column has nothing below its file name. The mass labels
    // start empty.
    lblOccuMate = Place(new ElidedLabel(fraOccu), "lblOccuMate", kLeft[0], 2400, kWidth[0], 255);
    lblOccuMass = Label(fraOccu, "lblOccuMass", QString(), kLeft[0], 2670, kWidth[0], 255);
    lblTopAsseConfig = Place(new ElidedLabel(fraOccu), "lblTopAsseConfig", kLeft[2], 2400, kWidth[2], 255);
    lblTopAsseMass = Label(fraOccu, "lblTopAsseMass", QString(), kLeft[2], 2670, kWidth[2], 255);
}

// Creates the caption pictures as children of the grids, so they move, hide and show together with
// their grid. They get a name and a font here but no position. The grids from CreateLowerFrame
// must exist by now.
void frmSpec::CreateGridPictures()
{
    const QFont caption = NameFont();
    const auto make = [&](FlexGrid* grid, const QString& sName) {
        auto* pic = new PictureBox(grid);
        pic->setObjectName(sName);
        pic->setFont(caption);
        return pic;
    };
    // The loops go by the size of the member arrays, so a changed array length needs no change
    // here. The object name is the array's name followed by the index, such as picHeadA0.
    for (int i = 0; i < int(picHeadA.size()); ++i)
        picHeadA[i] = make(fgSpec[0], QStringLiteral("picHeadA") + QString::number(i));
    for (int i = 0; i < int(picHeadB.size()); ++i)
        picHeadB[i] = make(fgSpec[1], QStringLiteral("picHeadB") + QString::number(i));
    // Hidden by itself, so it stays out of sight even when the second grid is shown, until it is
    // shown explicitly. This needs the array to have at least six elements.
    picHeadB[5]->hide();
    for (int k = 0; k < int(picCode.size()); ++k)
        picCode[k] = make(fgSpec[1], QStringLiteral("picCode") + QString::number(k));
}
