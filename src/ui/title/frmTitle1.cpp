/*
 * Builds the title-block window and looks after it until it closes. The constructor fills the
 * picture lists, builds bars, frame and menus, connects their signals, fixes the size and then
 * lets Form_Load run; the connecting steps use pointers set by the building steps, so the two
 * cannot be swapped. Afterwards the window keeps its bars in place on a resize and composes its
 * caption, from which the transfer code reads the file. Closing puts a saved record back into the
 * shared oAttDoc and logs the event once.
 */
#include "ui/title/frmTitle1.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include "app/Commun.h"
#include "app/Globals.h"
#include "app/Log.h"
#include "app/widgets/FormRegistry.h"
#include "app/widgets/FormSwitch.h"
#include "attributes/clsAttDoc.h"
#include "ui/ProgramIcon.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/ImageList.h"
#include "ui/widgets/MenuItems.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/Toolbar.h"
#include "ui/widgets/TwipsGeometry.h"
#include "ui/widgets/VbColor.h"

namespace {

// A small picture of a sign, for the toolbar and the material combos.
QPixmap Sign(const QString& sText, const QColor& color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font;
    // Longer signs get smaller letters to fit 16 pixels: "PDF" is drawn at 7, a single "▲" at 13.
    // The size counts UTF-16 units, so a sign outside the basic plane would count as two.
    font.setPixelSize(sText.size() > 1 ? 7 : 13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(color);
    p.drawText(pixmap.rect(), Qt::AlignCenter, sText);
    return pixmap;
}

} // namespace

frmTitle1::frmTitle1(QWidget* parent)
    : ToolWindow(parent, QStringLiteral("frmTitle1"), QStringLiteral("Основная надпись"), Qt::WindowMinimizeButtonHint),
      ilMate(std::make_unique<ImageList>()), ilTbrIco(std::make_unique<ImageList>()),
      dilTbrIco(std::make_unique<ImageList>()), hilTbrIco(std::make_unique<ImageList>())
{
    // Child widgets without a font of their own inherit this one.
    setFont(FontOrSans(QStringLiteral("MS Sans Serif"), 8.25));

    // Filled before the building steps, so the pictures are there for a combo that takes them
    // while being built.
    ilMate->Add(QStringLiteral("mateai2"), Sign(QStringLiteral("M"), QColor(0x1F, 0x4E, 0x8C)));
    ilMate->Add(QStringLiteral("mate"), Sign(QStringLiteral("m"), Qt::darkGray));
    ilMate->Add(QStringLiteral("grmate"), Sign(QStringLiteral("▤"), Qt::darkGray));

    // tbSp, mnuDocu and mnuDocuUpdateVN are set in BuildBars and BuildMenus, and
    // ConnectToolbarAndDocuMenu passes them on; called earlier it would have no objects to
    // connect.
    BuildBars();
    BuildTitleFrame();
    BuildCommandStrip();
    BuildMenus();
    ConnectApprovalPaste();
    ConnectTitlePage();
    ConnectDefaultTexts();
    ConnectToolbarAndDocuMenu();
    // Siblings created later lie above earlier ones, and the bars were created first. Raising them
    // keeps the frame from covering them.
    for (QWidget* w : {static_cast<QWidget*>(tbSp), static_cast<QWidget*>(sbStatus)})
        w->raise();

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Goes through the button, so Escape does nothing while cmdExit is disabled, just like a mouse
    // click.
    connect(escape, &QShortcut::activated, cmdExit, &QPushButton::click);
    Events::Connect(cmdInput, &QPushButton::clicked, this, &frmTitle1::cmdInput_Click);
    Events::Connect(cmdInputAndPDF, &QPushButton::clicked, this, &frmTitle1::cmdInputAndPDF_Click);
    Events::Connect(chkSaveFile, &QCheckBox::toggled, this, &frmTitle1::chkSaveFile_Click);
    FollowActivation();

    // Sizes are in twips, 1/1440 inch: at 96 dpi, 15 to a pixel, 11220 by 8310 is 748 by 554
    // pixels. m_dFormHeight holds the height in twips, not pixels.
    setFixedWidth(Twips::ToPixels(11220));
    m_dFormHeight = 8310;
    setFixedHeight(Twips::ToPixels(m_dFormHeight));

    // Comes after the connections, so what loading changes reaches the handlers, and before the
    // centring, which needs the final size.
    Form_Load();

    // The available area leaves out the taskbar. Without a screen the window stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

// Closing the window takes the focus off the floating list, whose editable
// line then reports a choice; the members it would write into are gone. The
// list goes first, serving no field, so its loss of focus writes nothing.
frmTitle1::~frmTitle1()
{
    if (cboFloat) {
        cboFloat->disconnect(this);
        m_floatTarget = nullptr;
        // Deleted here because the base class would delete its children after this class's members
        // are destroyed. A deleted child leaves its parent's list, so it is not deleted twice.
        delete cboFloat;
    }
}

void frmTitle1::BuildBars()
{
    tbSp = new Toolbar(m_form);
    tbSp->setObjectName(QStringLiteral("tbSp"));
    BuildToolbar();
    // Sets sbStatus, which the panel calls below and the transfer code, by the name "sbStatus",
    // rely on.
    AddStatusBar(m_form);
    sbStatus->AddPanel(QStringLiteral("format"), 2400);
    sbStatus->AddPanel(QStringLiteral("db"), 2400);
}

void frmTitle1::BuildToolbar()
{
    const std::pair<const char*, QString> pictures[] = {{"wtop", QStringLiteral("▲")},
                                                        {"pdf", QStringLiteral("PDF")},
                                                        {"sett", QStringLiteral("⚙")},
                                                        {"help", QStringLiteral("?")}};
    // The same key goes into all three lists, so a button finds its normal, disabled and hot
    // picture under one name.
    for (const auto& [key, sign] : pictures) {
        ilTbrIco->Add(QLatin1String(key), Sign(sign, QColor(0x1F, 0x4E, 0x8C)));
        dilTbrIco->Add(QLatin1String(key), Sign(sign, Qt::lightGray));
        hilTbrIco->Add(QLatin1String(key), Sign(sign, QColor(0x3A, 0x7B, 0xD5)));
    }
    // The toolbar gets bare pointers; the lists stay owned by the window's unique_ptr members and
    // must not be replaced while the toolbar uses them.
    tbSp->SetImageList(ilTbrIco.get());
    tbSp->SetDisabledImageList(dilTbrIco.get());
    tbSp->SetHotImageList(hilTbrIco.get());

    using S = Toolbar::Style;
    // "wtop", "pdf", "sett" and "help" are the keys tbSp_ButtonClick compares with and the
    // pictures above are stored under; OnTopButton looks for "wtop" as well. Renaming one means
    // changing it in each place.
    const std::tuple<const char*, S, QString> buttons[] = {
        {"view", S::Default, {}},
        {"new", S::Default, {}},
        {"delete", S::Default, {}},
        {"sepa1", S::Separator, {}},
        {"preview", S::Default, {}},
        {"sepa2", S::Separator, {}},
        {"forprint", S::Default, {}},
        {"disband", S::Default, {}},
        {"forview", S::Default, {}},
        {"sepa3", S::Separator, {}},
        {"sect", S::DropDown, {}},
        {"renumber", S::DropDown, {}},
        {"exit", S::Default, {}},
        {"wtop", S::Check, QStringLiteral("Поверх всех окон   Ctrl + W")},
        {"pdf", S::Default, QStringLiteral("Экспорт в PDF   Ctrl + P")},
        {"sepa4", S::Separator, {}},
        {"sett", S::Default, QStringLiteral("Параметры   Ctrl + O")},
        {"help", S::Default, QStringLiteral("О программе   Ctrl + A")},
    };
    // The key is passed twice, as the button's own name and as the name of its picture.
    for (const auto& [key, style, sTip] : buttons)
        tbSp->AddButton(QLatin1String(key), style, QLatin1String(key), sTip);
}

void frmTitle1::BuildMenus()
{
    // The callbacks add this window's entries at set places among the common ones. They have to
    // run before AddMenuBar returns, since the constructor connects the menus they create.
    // Designated initializers must follow the order in which the members are declared.
    AddMenuBar(
        {.sExit = QStringLiteral("В&ыход   Alt+F4"),
         .fileItems = [this](QMenu* file) { BuildFileItems(file); },
         .viewItems = [this](QMenu* view) { BuildViewItems(view); },
         .viewItemsAfter = [this](QMenu* view) { BuildUpdateItems(view); },
         .menus = [this](QMenuBar* bar) { BuildDocuMenu(bar); },
         .settItems =
             [this](QMenu* sett) {
                 mnuSettDefu = MenuItems::Item(sett, "mnuSettDefu", QStringLiteral("&Текст по умолчанию"),
                                               QKeySequence(Qt::CTRL | Qt::Key_B));
             },
         .settItemsAfter =
             [this](QMenu* sett) { mnuSettFrame = MenuItems::Item(sett, "mnuSettFrame", QStringLiteral("&Рамка...")); },
         .menusBeforeHelp =
             [this](QMenuBar* bar) {
                 using MenuItems::Item;
                 mnuMCAD = MenuItems::Menu(bar, "mnuMCAD", QStringLiteral("&MCAD"));
                 mnuMCADSyms =
                     Item(mnuMCAD, "mnuMCADSyms", QStringLiteral("С&имволы"), QKeySequence(Qt::CTRL | Qt::Key_Y));
                 mnuMCADNotes =
                     Item(mnuMCAD, "mnuMCADNotes", QStringLiteral("&Надписи"), QKeySequence(Qt::CTRL | Qt::Key_Q));
             }});
    BuildCommandMenus();
}

void frmTitle1::BuildFileItems(QMenu* file)
{
    using namespace MenuItems;
    mnuFileLoad = Item(file, "mnuFileLoad", QStringLiteral("&Загрузить"), QKeySequence(Qt::CTRL | Qt::Key_L));
    Separator(file, "mnuFileSepa0");
    mnuFileInput = Item(file, "mnuFileInput", QStringLiteral("&Ввод"), QKeySequence(Qt::CTRL | Qt::Key_I));
    mnuFileSepa1 = Separator(file, "mnuFileSepa1");
    mnuFilePreview = Item(file, "mnuFilePreview", QStringLiteral("П&редварительный просмотр"));
    Separator(file, "mnuFileSepa2");
    Events::Connect(mnuFileLoad, &QAction::triggered, this, &frmTitle1::mnuFileLoad_Click);
    Events::Connect(mnuFileInput, &QAction::triggered, this, &frmTitle1::cmdInput_Click);
}

void frmTitle1::BuildViewItems(QMenu* view)
{
    using namespace MenuItems;
    mnuViewPanel = Item(view, "mnuViewPanel", QStringLiteral("П&анель управления"));
    mnuViewFields = Item(view, "mnuViewFields", QStringLiteral("Доп.& графы"));
    // Qt switches a checkable item before it sends triggered, so the handler sees the new state.
    mnuViewFields->setCheckable(true);
    Events::Connect(mnuViewFields, &QAction::triggered, this, &frmTitle1::mnuViewFields_Click);
    mnuViewSepa = Separator(view, "mnuViewSepa");
}

void frmTitle1::BuildUpdateItems(QMenu* view)
{
    using namespace MenuItems;
    mnuViewUpdate[0] = Separator(view, "mnuViewUpdate");
    mnuViewUpdate[1] =
        Item(view, "mnuViewUpdate", QStringLiteral("&Обновить основную надпись"), QKeySequence(Qt::Key_F5));
    mnuViewUpdate[2] = Item(view, "mnuViewUpdate", QStringLiteral("Обновить &дерево"), QKeySequence(Qt::Key_F6));
    // The three entries share one object name, so Index tells them apart: 0 is the separator, 1
    // the F5 item, 2 the F6 item. A search by name alone cannot choose between them.
    for (int i = 0; i < 3; ++i)
        mnuViewUpdate[std::size_t(i)]->setProperty("Index", i);
    Events::Connect(mnuViewUpdate[1], &QAction::triggered, this, &frmTitle1::mnuViewUpdate_Click);
}

void frmTitle1::BuildDocuMenu(QMenuBar* bar)
{
    using namespace MenuItems;
    mnuDocu = Menu(bar, "mnuDocu", QStringLiteral("&Документ"));
    mnuDocuNew = Item(mnuDocu, "mnuDocuNew", QStringLiteral("&Новый"), QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuDocuDelete = Item(mnuDocu, "mnuDocuDelete", QStringLiteral("&Удалить"), QKeySequence(Qt::CTRL | Qt::Key_D));
    mnuDocuSepa1 = Separator(mnuDocu, "mnuDocuSepa1");
    mnuDocuPrint =
        Item(mnuDocu, "mnuDocuPrint", QStringLiteral("С&формировать или пересформировать"), QKeySequence(Qt::Key_F2));
    mnuDocuDisband = Item(mnuDocu, "mnuDocuDisband", QStringLiteral("Р&асформировать"), QKeySequence(Qt::Key_F3));
    mnuDocuSepa2 = Separator(mnuDocu, "mnuDocuSepa2");
    mnuDocuSect = Item(mnuDocu, "mnuDocuSect", QStringLiteral("&Разделы"));
    mnuDocuRenumber = Item(mnuDocu, "mnuDocuRenumber", QStringLiteral("Но&мера позиций"));
    mnuDocuToDB = Item(mnuDocu, "mnuDocuToDB", QStringLiteral("&Обновить БД"));
    mnuDocuUpdateVN =
        Item(mnuDocu, "mnuDocuUpdateVN", QStringLiteral("О&бновить ведомость документов на носителях данных ВН"));
    mnuDocuToEco[0] = Separator(mnuDocu, "mnuDocuToEco");
    QMenu* toEco = mnuDocu->addMenu(QStringLiteral("Поместить документ в извещение"));
    // The action stands for the whole submenu in its parent: hiding or disabling it does so for
    // everything inside. It is stored beside the separator so that both can be handled as one
    // group.
    mnuDocuToEco[1] = toEco->menuAction();
    mnuDocuToEco[1]->setObjectName(QStringLiteral("mnuDocuToEco"));
    // This caption lasts until mnuDocu_Click gets a list from the database and puts its first
    // entry here; without a connection it stays.
    mnuDocuEco[0] = Item(toEco, "mnuDocuEco", QStringLiteral("ИИ 0"));
    mnuDocuEco[1] = Item(toEco, "mnuDocuEco", QStringLiteral("ИИ 1"));
    // Index runs separately in each array, so 1 is the submenu in mnuDocuToEco and the second
    // entry in mnuDocuEco.
    for (int i = 0; i < 2; ++i) {
        mnuDocuToEco[std::size_t(i)]->setProperty("Index", i);
        mnuDocuEco[std::size_t(i)]->setProperty("Index", i);
    }

    mnuRegistrar = Item(bar, "mnuRegistrar", QStringLiteral("&Рег-тор"));
    mnuEco = Item(bar, "mnuEco", QStringLiteral("&ИИ"));
}

void frmTitle1::PlaceStatusBar()
{
    // Places both bars by hand, the toolbar along the top and the status bar at the bottom edge:
    // in an area 554 pixels high a bar of 20 starts at 534.
    const int barHeight = sbStatus->sizeHint().height();
    tbSp->setGeometry(0, 0, m_form->width(), Twips::ToPixels(480));
    sbStatus->setGeometry(0, m_form->height() - barHeight, m_form->width(), barHeight);
}

void frmTitle1::resizeEvent(QResizeEvent* event)
{
    // PlaceStatusBar uses tbSp and sbStatus without a check, so BuildBars must have run before the
    // first resize arrives.
    QMainWindow::resizeEvent(event);
    PlaceStatusBar();
}

void frmTitle1::SetCaption(const QString& sCaption)
{
    // The caption is kept without the version tail, so setting it again does not pile up tails.
    m_sCaption = sCaption;
    setWindowTitle(m_sCaption + m_sVersionTail);
}

void frmTitle1::SetMassForeColor(int nColor)
{
    // The colour is more than looks: MassScalFromForm takes red as a typed mass and stores it with
    // a blank at each end.
    SetForeColor(txtMass, Colors::Color(nColor));
}

QAction* frmTitle1::OnTopButton() const
{
    return tbSp->Button(QStringLiteral("wtop"));
}

void frmTitle1::mnuFileExit_Click()
{
    // The window goes with its cursor, so the hourglass needs no undoing.
    setCursor(Qt::WaitCursor);
    // Keep this last: the window goes away here, so its members must not be used afterwards.
    Forms::Unload(this);
}

void frmTitle1::closeEvent(QCloseEvent* event)
{
    m_bTitleIsLoaded = false;
    // The contents are copied back, not the pointer, so code that holds oAttDoc sees the saved
    // record again. Nothing happens when no copy was saved or no document is there.
    if (m_specRecord && oAttDoc)
        *oAttDoc = *m_specRecord;
    // A window can receive more than one close event; the flag keeps the log to one entry.
    if (!m_bClosed) {
        m_bClosed = true;
        Commun::LogWrite(QStringLiteral("закрыто ") + Commun::ProgramTitleVersion());
    }
    // Closing is not refused here, whatever state the fields are in.
    event->accept();
}
