// The technical-requirements window's menu bar and the pop-up menu of its
// lists and trees.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

#include "ui/tt/TTWindowControls.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/MenuItems.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"

using MenuItems::Item;
using MenuItems::Menu;
using MenuItems::Separator;

namespace {

// An element of a menu-item array, named with its index.
QAction* IndexedItem(QMenu* menu, const char* name, int index, const QString& sCaption)
{
    // A null caption makes a separator. Callers pass QString() for that; text converted from a
    // literal is not null and gives an ordinary item.
    QAction* item = sCaption.isNull() ? Separator(menu, "") : Item(menu, "", sCaption);
    // The element gets its object name here, which is why both makers above are given an empty
    // one.
    item->setObjectName(TTControls::Indexed(name, index));
    return item;
}

// The typical-point items of the menu bar and of the pop-up.
const char* const kTtFavoriteCaptions[] = {"Добавить &в Типовые", "Удалить &из Типовых"};

} // namespace

// Builds the menu bar through callbacks that fill this window's own parts of it. The status bar
// must exist before, as its panel is handed to the exports.
void frmTT::CreateMenus()
{
    AddMenuBar({.sExit = QStringLiteral("В&ыход"),
                .fileItems = [this](QMenu* file) { CreateFileItems(file); },
                .viewItems = [this](QMenu* view) { CreateViewItems(view); },
                .viewItemsAfter =
                    [this](QMenu* view) {
                        Separator(view, "mnuViewSepa2");
                        mnuViewRefresh =
                            Item(view, "mnuViewRefresh", QStringLiteral("&Обновить"), QKeySequence(Qt::Key_F5));
                    },
                .menus = [this](QMenuBar* bar) { CreateTextMenus(bar); }});
    AddToolSwitches(ToolMenus::Tool::TT, "Ра&зное");
    AddExports(QStringLiteral("P&DF"), sbStatus->Panel(1));
}

// Items appear in the order they are made. The actions are kept in members because the connecting
// methods attach their handlers later, so this has to run before them.
void frmTT::CreateFileItems(QMenu* file)
{
    mnuFileLoad = Item(file, "mnuFileLoad", QStringLiteral("&Загрузить ТТ"), QKeySequence(Qt::CTRL | Qt::Key_L));
    Separator(file, "mnuFileSepa1");
    mnuFileInput = Item(file, "mnuFileInput", QStringLiteral("Вв&од"), QKeySequence(Qt::CTRL | Qt::Key_I));
    mnuFileInputAndPDF =
        Item(file, "mnuFileInputAndPDF", QStringLiteral("Ввод + &PDF"), QKeySequence(Qt::CTRL | Qt::Key_J));
    Separator(file, "mnuFileSepa2");
}

void frmTT::CreateViewItems(QMenu* view)
{
    const char* const kFonts[] = {"Шрифт &8", "Шрифт &10", "Шрифт 1&2"};
    // The font actions sit at indices 1 to 3 while the captions start at 0, hence i - 1. Element 0
    // of mnuViewFont gets nothing here.
    for (int i = 1; i <= 3; ++i) {
        mnuViewFont[i] = IndexedItem(view, "mnuViewFont", i, QString::fromUtf8(kFonts[i - 1]));
        mnuViewFont[i]->setCheckable(true);
    }
    // The null entry turns element 0 into a separator, which is also why only the elements above 0
    // are made checkable.
    const char* const kViews[] = {nullptr, "Текст ТТ", "Список ТТ", "50 на 50"};
    for (int i = 0; i <= 3; ++i) {
        mnuViewTT[i] = IndexedItem(view, "mnuViewTT", i, kViews[i] ? QString::fromUtf8(kViews[i]) : QString());
        mnuViewTT[i]->setCheckable(i > 0);
    }
    Separator(view, "mnuViewSepa1");
}

void frmTT::CreateTextMenus(QMenuBar* bar)
{
    mnuText = Menu(bar, "mnuText", QStringLiteral("&ТТ"));
    mnuTextAdd = Item(mnuText, "mnuTextAdd", QStringLiteral("&Добавить"));
    mnuTextReplace = Item(mnuText, "mnuTextReplace", QStringLiteral("&Заменить"));
    mnuTextDel = Item(mnuText, "mnuTextDel", QStringLiteral("&Удалить"));
    mnuTextAddEmpty = Item(mnuText, "mnuTextAddEmpty", QStringLiteral("&Пустой"));
    mnuTextAddCopy = Item(mnuText, "mnuTextAddCopy", QStringLiteral("Ду&блировать"));
    Separator(mnuText, "mnuTextSepa");
    mnuTextPlace = Menu(mnuText, "mnuTextPlace", QStringLiteral("Поместить все пункты ТТ в заготовку"));
    // The array's size decides how many entries the submenu gets. The captions are two-digit
    // numbers from 00, so index 7 reads "07".
    for (int i = 0; i < int(mnuTextPlaceToStorage.size()); ++i)
        mnuTextPlaceToStorage[i] =
            IndexedItem(mnuTextPlace, "mnuTextPlaceToStorage", i, QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));

    mnuDB = Menu(bar, "mnuDB", QStringLiteral("&База данных"));
    // These are separate actions from the pair in the pop-up, though the captions are shared;
    // ConnectFavoritesHandlers connects both pairs with the same indices.
    for (int i = 0; i < 2; ++i)
        mnuTextFavorites[i] = IndexedItem(mnuDB, "mnuTextFavorites", i, QString::fromUtf8(kTtFavoriteCaptions[i]));
}

// Makes the one context menu that several lists and trees share. A handler such as
// tvFavorDB_MouseDown sets the visibility of items before opening it, and an item it doesn't set
// keeps the state left by the previous use. A new item therefore has to be considered in each of
// those handlers.
void frmTT::CreatePopUpMenu()
{
    // A menu of the bar that never shows there: the lists' context menu.
    mnuPopUp = Menu(menuBar(), "mnuPopUp", QStringLiteral("PopUp"));
    mnuPopUp->menuAction()->setVisible(false);
    QMenu* m = mnuPopUp;
    mnuPointAdd = Item(m, "mnuPointAdd", QStringLiteral("&Добавить"));
    mnuPointReplace = Item(m, "mnuPointReplace", QStringLiteral("&Заменить"));
    mnuPointDel = Item(m, "mnuPointDel", QStringLiteral("&Удалить"));
    mnuAddEmptyUp = Item(m, "mnuAddEmptyUp", QStringLiteral("Пуст&ой сверху"));
    mnuAddEmptyDown = Item(m, "mnuAddEmptyDown", QStringLiteral("Пусто&й снизу"));
    mnuAddCopy = Item(m, "mnuAddCopy", QStringLiteral("Дуб&лировать"));
    mnuJoinUp = Item(m, "mnuJoinUp", QStringLiteral("О&бъединить с верхним"));
    mnuJoinDown = Item(m, "mnuJoinDown", QStringLiteral("Об&ъединить с нижним"));
    // Both joining items start disabled, so they can't be chosen until other code enables them.
    mnuJoinUp->setEnabled(false);
    mnuJoinDown->setEnabled(false);
    // The keys here are plain caption text set off with spaces. They register no shortcut, so
    // Ctrl+Up and Ctrl+Down work only where a key handler takes them. The null entry makes element
    // 0 a separator.
    const char* const kUpDown[] = {nullptr, "В&верх                    Ctrl+Up",
                                   "В&низ                      Ctrl+Down"};
    for (int i = 0; i < 3; ++i)
        mnuUpDown[i] = IndexedItem(m, "mnuUpDown", i, kUpDown[i] ? QString::fromUtf8(kUpDown[i]) : QString());
    mnuStorSepa = Separator(m, "mnuStorSepa");
    mnuStorRen = Item(m, "mnuStorRen", QStringLiteral("&Переименовать заготовку"));
    mnuPointFavorSepa = Separator(m, "mnuPointFavorSepa");
    for (int i = 0; i < 2; ++i)
        mnuPointFavor[i] = IndexedItem(m, "mnuPointFavor", i, QString::fromUtf8(kTtFavoriteCaptions[i]));
    mnuPointSepaDbDel = Separator(m, "mnuPointSepaDbDel");
    mnuPointDbDel = Item(m, "mnuPointDbDel", QStringLiteral("Удалить пункт из &базы данных"));
    mnuPointSepaCopy = Separator(m, "mnuPointSepaCopy");
    mnuPointCopy = Item(m, "mnuPointCopy", QStringLiteral("&Копировать"), QKeySequence(Qt::CTRL | Qt::Key_C));
    // The lists copy by their own keys; the shortcut only shows in the menu,
    // so a text box keeps its own Ctrl+C.
    mnuPointCopy->setShortcutContext(Qt::WidgetShortcut);
}

// Uses the action and button pointers as they stand, so it must run after the menus and controls
// have been created.
void frmTT::ConnectCommands()
{
    // Loading from the menu runs the form's own load handler again, so that handler must cope with
    // a window already filled.
    Events::Connect(mnuFileLoad, &QAction::triggered, this, &frmTT::Form_Load);
    Events::Connect(cmdExit, &QPushButton::clicked, this, &frmTT::cmdExit_Click);
    // Both buttons end in the same handler, so whatever closing needs has to be put there once.
    Events::Connect(cmdEnd, &QPushButton::clicked, this, &frmTT::cmdExit_Click);
    // "В&ыход" is the window's cancel button.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape presses the button instead of calling the handler, so it does nothing while cmdExit
    // is disabled. The shortcut has the window as its parent and is deleted with it.
    connect(escape, &QShortcut::activated, cmdExit, &QPushButton::click);
    Events::Connect(cmdTitle, &QPushButton::clicked, this, &frmTT::cmdTitle_Click);
    Events::Connect(mnuViewRefresh, &QAction::triggered, this, &frmTT::mnuViewRefresh_Click);
    Events::Connect(TabStrip1, &TabStrip::Click, this, &frmTT::TabStrip1_Click);
}
