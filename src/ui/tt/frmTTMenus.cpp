// The technical-requirements window's menu bar and the pop-up menu of its
// lists and trees.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "ui/ToolMenus.h"
#include "ui/tt/TTWindowControls.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/MenuItems.h"
#include "ui/widgets/StatusBar.h"

using MenuItems::Item;
using MenuItems::Menu;
using MenuItems::Separator;

void frmTT::CreateMenus()
{
    QMenuBar* bar = menuBar();
    mnuFile = Menu(bar, "mnuFile", QStringLiteral("&Файл"));
    mnuFileLoad = Item(mnuFile, "mnuFileLoad", QStringLiteral("&Загрузить ТТ"), QKeySequence(Qt::CTRL | Qt::Key_L));
    Separator(mnuFile, "mnuFileSepa1");
    mnuFileInput = Item(mnuFile, "mnuFileInput", QStringLiteral("Вв&од"), QKeySequence(Qt::CTRL | Qt::Key_I));
    mnuFileInputAndPDF =
        Item(mnuFile, "mnuFileInputAndPDF", QStringLiteral("Ввод + &PDF"), QKeySequence(Qt::CTRL | Qt::Key_J));
    Separator(mnuFile, "mnuFileSepa2");
    mnuFileExit = Item(mnuFile, "mnuFileExit", QStringLiteral("В&ыход"));

    mnuView = Menu(bar, "mnuView", QStringLiteral("&Вид"));
    const char* const kFonts[] = {"Шрифт &8", "Шрифт &10", "Шрифт 1&2"};
    for (int i = 1; i <= 3; ++i) {
        mnuViewFont[i] = Item(mnuView, "", QString::fromUtf8(kFonts[i - 1]));
        mnuViewFont[i]->setObjectName(TTControls::Indexed("mnuViewFont", i));
        mnuViewFont[i]->setCheckable(true);
    }
    mnuViewTT[0] = Separator(mnuView, "");
    mnuViewTT[0]->setObjectName(TTControls::Indexed("mnuViewTT", 0));
    const char* const kViews[] = {"Текст ТТ", "Список ТТ", "50 на 50"};
    for (int i = 1; i <= 3; ++i) {
        mnuViewTT[i] = Item(mnuView, "", QString::fromUtf8(kViews[i - 1]));
        mnuViewTT[i]->setObjectName(TTControls::Indexed("mnuViewTT", i));
        mnuViewTT[i]->setCheckable(true);
    }
    Separator(mnuView, "mnuViewSepa1");
    mnuViewWtop = Item(mnuView, "mnuViewWtop", QStringLiteral("&Поверх всех окон"), QKeySequence(Qt::CTRL | Qt::Key_W));
    mnuViewWtop->setCheckable(true);
    Separator(mnuView, "mnuViewSepa2");
    mnuViewRefresh = Item(mnuView, "mnuViewRefresh", QStringLiteral("&Обновить"), QKeySequence(Qt::Key_F5));

    mnuText = Menu(bar, "mnuText", QStringLiteral("&ТТ"));
    mnuTextAdd = Item(mnuText, "mnuTextAdd", QStringLiteral("&Добавить"));
    mnuTextReplace = Item(mnuText, "mnuTextReplace", QStringLiteral("&Заменить"));
    mnuTextDel = Item(mnuText, "mnuTextDel", QStringLiteral("&Удалить"));
    mnuTextAddEmpty = Item(mnuText, "mnuTextAddEmpty", QStringLiteral("&Пустой"));
    mnuTextAddCopy = Item(mnuText, "mnuTextAddCopy", QStringLiteral("Ду&блировать"));
    Separator(mnuText, "mnuTextSepa");
    mnuTextPlace = Menu(mnuText, "mnuTextPlace", QStringLiteral("Поместить все пункты ТТ в заготовку"));
    for (int i = 0; i < int(mnuTextPlaceToStorage.size()); ++i) {
        mnuTextPlaceToStorage[i] = Item(mnuTextPlace, "", QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
        mnuTextPlaceToStorage[i]->setObjectName(TTControls::Indexed("mnuTextPlaceToStorage", i));
    }

    mnuDB = Menu(bar, "mnuDB", QStringLiteral("&База данных"));
    mnuTextFavorites[0] = Item(mnuDB, "", QStringLiteral("Добавить &в Типовые"));
    mnuTextFavorites[1] = Item(mnuDB, "", QStringLiteral("Удалить &из Типовых"));
    for (int i = 0; i < 2; ++i)
        mnuTextFavorites[i]->setObjectName(TTControls::Indexed("mnuTextFavorites", i));

    mnuSett = Menu(bar, "mnuSett", QStringLiteral("Н&астройка"));
    mnuSettOpt = Item(mnuSett, "mnuSettOpt", QStringLiteral("&Параметры..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuHelp = Menu(bar, "mnuHelp", QStringLiteral("&?"));
    mnuHelpManual =
        Item(mnuHelp, "mnuHelpManual", QStringLiteral("&Руководство пользователя"), QKeySequence(Qt::Key_F1));
    Separator(mnuHelp, "mnuHelpSepa");
    mnuHelpAbout = Item(mnuHelp, "mnuHelpAbout", QStringLiteral("О &программе..."), QKeySequence(Qt::CTRL | Qt::Key_A));

    using ToolMenus::Tool;
    ToolMenus::AddSwitches(bar, this,
                           {{&mnuProj, Tool::Proj},
                            {&mnuFrame, Tool::Frame},
                            {&mnuTitle, Tool::Title},
                            {&mnuSpec, Tool::Spec},
                            {&mnuScale, Tool::Scale},
                            {&mnuFind, Tool::Find},
                            {&mnuMisc, Tool::Misc, "Ра&зное"}});
    ToolMenus::AddExportMenus(bar, QStringLiteral("P&DF"), sbStatus->Panel(1), mnuCreateMCAD, mnuSTEP, mnuDWG, mnuDXF,
                              mnuJPG, mnuPDF);
}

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
    mnuJoinUp->setEnabled(false);
    mnuJoinDown->setEnabled(false);
    const char* const kUpDown[] = {nullptr, "В&верх                    Ctrl+Up",
                                   "В&низ                      Ctrl+Down"};
    for (int i = 0; i < 3; ++i) {
        mnuUpDown[i] = i == 0 ? Separator(m, "") : Item(m, "", QString::fromUtf8(kUpDown[i]));
        mnuUpDown[i]->setObjectName(TTControls::Indexed("mnuUpDown", i));
    }
    mnuStorSepa = Separator(m, "mnuStorSepa");
    mnuStorRen = Item(m, "mnuStorRen", QStringLiteral("&Переименовать заготовку"));
    mnuPointFavorSepa = Separator(m, "mnuPointFavorSepa");
    mnuPointFavor[0] = Item(m, "", QStringLiteral("Добавить &в Типовые"));
    mnuPointFavor[1] = Item(m, "", QStringLiteral("Удалить &из Типовых"));
    for (int i = 0; i < 2; ++i)
        mnuPointFavor[i]->setObjectName(TTControls::Indexed("mnuPointFavor", i));
    mnuPointSepaDbDel = Separator(m, "mnuPointSepaDbDel");
    mnuPointDbDel = Item(m, "mnuPointDbDel", QStringLiteral("Удалить пункт из &базы данных"));
    mnuPointSepaCopy = Separator(m, "mnuPointSepaCopy");
    mnuPointCopy = Item(m, "mnuPointCopy", QStringLiteral("&Копировать"), QKeySequence(Qt::CTRL | Qt::Key_C));
    // The lists copy by their own keys; the shortcut only shows in the menu,
    // so a text box keeps its own Ctrl+C.
    mnuPointCopy->setShortcutContext(Qt::WidgetShortcut);
}
