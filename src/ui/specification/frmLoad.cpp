// The load window's controls, menus and handlers' wiring, its showing, exit
// and help.
#include "ui/specification/frmLoad.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>

#include "app/widgets/FormRegistry.h"
#include "specification/ExecutionsList.h"
#include "ui/launcher/frmAbout.h"
#include "ui/specification/SpecImages.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/InputEvents.h"
#include "ui/widgets/InstalledFont.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TwipsControls.h"
#include "ui/widgets/TwipsGeometry.h"

namespace {

// The inner size of the window in twips. The height is used up exactly by the status bar, which
// starts at 7785 and is 375 high: 7785 + 375 = 8160.
constexpr double kClientWidth = 9855;
constexpr double kClientHeight = 8160;

using Twips::Button;
using Twips::Check;
using Twips::Label;
using Twips::Placed;

// Makes a combo box at a place in twips. With bEditable false the user can choose from the list
// but not type.
QComboBox* Combo(QWidget* parent, const char* name, double l, double t, double w, double h, bool bEditable,
                 const QString& sTip = {})
{
    auto* combo = Placed(new QComboBox(parent), name, l, t, w, h);
    combo->setEditable(bEditable);
    // Texts typed or set stay texts; the list never takes them in.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setToolTip(sTip);
    return combo;
}

// A centred count that starts at 1 and is disabled; its background takes the button colour of the
// palette, so it blends with the window.
QLineEdit* Counter(QWidget* parent, const char* name, double l, double t, const QString& sTip)
{
    auto* box = Placed(new QLineEdit(QStringLiteral("1"), parent), name, l, t, 555, 285);
    box->setAlignment(Qt::AlignCenter);
    box->setToolTip(sTip);
    box->setStyleSheet(QStringLiteral("background-color: palette(button);"));
    box->setEnabled(false);
    return box;
}

// A name source's picture: its words in a frame.
QLabel* SourcePicture(QWidget* parent, const char* name, const QString& sText, QColor color, double l, double t,
                      double w, double h)
{
    auto* img = Placed(new QLabel(parent), name, l, t, w, h);
    QPixmap pixmap(Twips::ToPixels(w), Twips::ToPixels(h));
    // A new pixmap's contents are undefined until filled; the transparent ground also lets the
    // window show through around the words.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(color);
    // A rectangle drawn with a pen one pixel wide reaches one pixel past its width and height, so
    // without the -1 the right and bottom sides would fall outside the pixmap.
    p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    QFont font = p.font();
    // The letters are eight pixels lower than the picture but never under six: a height of 18
    // gives 10, a height of 12 would give 4 and is raised to 6.
    font.setPixelSize(std::max(6, pixmap.height() - 8));
    font.setBold(true);
    p.setFont(font);
    p.drawText(pixmap.rect(), Qt::AlignCenter, sText);
    // The painter has to let go of the pixmap before the label takes it.
    p.end();
    img->setPixmap(pixmap);
    // Starts hidden; the picture has to be shown explicitly once its source applies.
    img->hide();
    return img;
}

} // namespace

frmLoad::frmLoad(QWidget* parent) : ToolWindow(parent, QStringLiteral("frmLoad"), QStringLiteral("Загрузка"))
{
    setFont(FormsFont(8.25));

    // A list needed just for this moment: the one picture "sbor" is taken from it into ilVar, and
    // the rest goes when the constructor ends.
    ImageList sections;
    SpecImages::FillOccu(sections);
    ilVar.Add(QStringLiteral("sbor"), sections.Picture(QStringLiteral("sbor")));

    // The order counts. The menus' exports use a panel of the status bar, which CreateOptionArea
    // adds at its end, and ConnectHandlers needs all controls and the refresh action to exist.
    // Connecting last also keeps the building itself from running the handlers.
    CreateListArea();
    CreateOptionArea();
    CreateMenus();
    ConnectHandlers();

    FixClientSize(kClientWidth, kClientHeight);
    CentreOnScreen();
}

frmLoad::~frmLoad() = default;

void frmLoad::CreateListArea()
{
    QWidget* f = m_form;
    const QString sBaseTip = QStringLiteral("Базовая часть обозначения спецификации");
    const QString sIndexTip = QStringLiteral("Различительный индекс проекта");
    // The rows go down in steps of 360 twips, each label 60 below the top of its box. The indexes
    // do not follow the rows: from the top the labels are 4, 1, 0, 5, 2 and the boxes 1, 2, 0, 3
    // and then cboLite.
    lblIsp[4] = Label(f, "lblIsp(4)", QStringLiteral("&Базовое обозначение:"), 240, 180, 1875, 195, sBaseTip);
    cboVar[1] = Combo(f, "cboVar(1)", 2160, 120, 2775, 315, true, sBaseTip);
    lblIsp[1] = Label(f, "lblIsp(1)", QStringLiteral("&Номер исполнения:"), 240, 540, 1875, 195);
    cboVar[2] = Combo(f, "cboVar(2)", 2160, 480, 2775, 315, true);
    lblIsp[0] = Label(f, "lblIsp(0)", QStringLiteral("&Код:"), 240, 900, 1875, 195, sIndexTip);
    cboVar[0] = Combo(f, "cboVar(0)", 2160, 840, 2775, 315, true, sIndexTip);
    lblIsp[5] = Label(f, "lblIsp(5)", QStringLiteral("Рис&.:"), 240, 1260, 1875, 195, QStringLiteral("Номер рисунка"));
    cboVar[3] = Combo(f, "cboVar(3)", 2160, 1200, 2775, 315, true, QStringLiteral("Номер рисунка"));
    lblIsp[2] = Label(f, "lblIsp(2)", QStringLiteral("&Лит.:"), 240, 1620, 1875, 195);
    cboLite = Combo(f, "cboLite", 2160, 1560, 2775, 315, true);
    // Read the two arrays together: at i = 0 label 4 belongs to cboVar(1), at i = 1 label 1 to
    // cboVar(2). The -1 stands for cboLite, which is not in the cboVar array. A label's buddy
    // takes the focus when the letter marked with & is pressed with Alt.
    const std::array<int, 5> buddies{1, 2, 0, 3, -1};
    const std::array<int, 5> labels{4, 1, 0, 5, 2};
    for (int i = 0; i < 5; ++i)
        lblIsp[labels[i]]->setBuddy(buddies[i] < 0 ? static_cast<QWidget*>(cboLite) : cboVar[buddies[i]]);

    cmdUpDown[0] = Button(f, "cmdUpDown(0)", QStringLiteral("▲"), 5280, 1260, 435, 315,
                          QStringLiteral("Предшествующее исполнение"));
    cmdUpDown[1] =
        Button(f, "cmdUpDown(1)", QStringLiteral("▼"), 5280, 1560, 435, 315, QStringLiteral("Следующее исполнение"));
    // Both arrows start disabled, as do the two check boxes, the add and delete buttons and their
    // counters below; whatever makes them usable has to enable them.
    for (QPushButton* b : cmdUpDown)
        b->setEnabled(false);
    chkCodeView = Check(f, "chkCodeView", QString(), 5940, 840, 2895, 255);
    chkShowMsg = Check(f, "chkShowMsg", QStringLiteral("Сооб&щать об одинаковых файлах"), 5940, 1140, 2955, 255);
    chkCodeView->setEnabled(false);
    chkShowMsg->setEnabled(false);
    cmdUpd = Button(f, "cmdUpd", QStringLiteral("&Обновить"), 5940, 1500, 915, 375);
    cmdAdd = Button(f, "cmdAdd", QStringLiteral("&Добавить"), 6840, 1500, 915, 375,
                    QStringLiteral("Добавить сборку в таблицу в количестве 1"));
    cmdDel = Button(f, "cmdDel", QStringLiteral("&Удалить"), 7740, 1500, 915, 375,
                    QStringLiteral("Удалить сборку из таблицы в количстве 1"));
    // The Tag holds the tip's words without the number at the end, so a tip for another count can
    // be put together from it. A change to the wording has to be made in both the tip and the Tag.
    cmdAdd->setProperty("Tag", QStringLiteral("Добавить сборку в таблицу в количестве"));
    cmdDel->setProperty("Tag", QStringLiteral("Удалить сборку из таблицы в количстве"));
    cmdAdd->setEnabled(false);
    cmdDel->setEnabled(false);
    // Each counter stands centred under its button: 6840 + 915 / 2 and 7020 + 555 / 2 both come to
    // 7297.5, and the delete pair lies 900 further right.
    txtAddCounts =
        Counter(f, "txtAddCounts", 7020, 1920, QStringLiteral("Количество одновременно добавляемых одинаковых файлов"));
    txtDelCounts =
        Counter(f, "txtDelCounts", 7920, 1920, QStringLiteral("Количество одновременно удаляемых одинаковых файлов"));

    lblIsp[3] = Label(f, "lblIsp(3)", QStringLiteral("С п &и с о к   и с п о л н е н и й :"), 240, 2040, 2415, 195);
    lblIsp[7] = Label(f, "lblIsp(7)", QStringLiteral("Кол. исполнений :"), 3720, 2040, 1455, 195);
    lblVarCount = Label(f, "lblVarCount", QStringLiteral("0"), 5160, 2040, 315, 255);
    lblVarCount->setAlignment(Qt::AlignCenter);

    lvVars = Placed(new ListView(f), "lvVars", 135, 2280, 9555, 2595);
    // A list has no caption of its own for the keyboard, so the label's marked letter leads to it.
    lblIsp[3]->setBuddy(lvVars);
    struct Column {
        const char* key;
        const char* caption;
        double width;
        Qt::Alignment align;
    };
    // The columns are added in the order of this table. The keys are plain Latin and read as
    // Latin-1; the captions are Cyrillic and have to be read as UTF-8.
    static const Column kColumns[] = {
        {"proj", "Проект", 1400, Qt::AlignLeft},         {"base", "Базовое обозначение", 2000, Qt::AlignLeft},
        {"var", "Исп.", 600, Qt::AlignHCenter},          {"code", "Индекс проекта", 1740, Qt::AlignHCenter},
        {"pict", "Рис.", 600, Qt::AlignHCenter},         {"lite", "Лит.", 900, Qt::AlignHCenter},
        {"mass", "Масса, кг", 1100, Qt::AlignHCenter},   {"fn", "Имя файла", 4400, Qt::AlignLeft},
        {"pnum", "Part Number", 1500, Qt::AlignLeft},    {"desc", "Description", 1600, Qt::AlignLeft},
        {"sheet", "Лист", 600, Qt::AlignHCenter},        {"view", "Вид", 600, Qt::AlignHCenter},
        {"config", "Конфигурация", 1440, Qt::AlignLeft},
    };
    for (const Column& c : kColumns)
        lvVars->AddColumnHeader(QString::fromLatin1(c.key), QString::fromUtf8(c.caption), c.width, c.align);
    // One row at a time, chosen whole, not edited in place; the rows stand
    // in the order of their numbers.
    lvVars->setSelectionMode(QAbstractItemView::SingleSelection);
    lvVars->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvVars->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The column to sort by is set before sorting is switched on, so the rows are not first put in
    // the order of some other column.
    lvVars->SetSortKey(ExecutionsList::ColVar);
    lvVars->SetSorted(true);

    Label1 = Label(f, "Label1", QStringLiteral("Файл:"), 120, 4920, 495, 195);
    lblFilePath = Label(f, "lblFilePath", QString(), 720, 4920, 8055, 195);
}

void frmLoad::CreateOptionArea()
{
    QWidget* f = m_form;
    for (int i = 0; i < 2; ++i) {
        // The two lines at 5220 and 6300 enclose the four check boxes, whose rows start at 5310
        // and follow every 240 twips; the last one ends at 6270, just above the second line.
        fraSepa[i] = Placed(new QFrame(f), i == 0 ? "fraSepa(0)" : "fraSepa(1)", 75, i == 0 ? 5220 : 6300, 8775, 75);
        fraSepa[i]->setFrameShape(QFrame::HLine);
        fraSepa[i]->setFrameShadow(QFrame::Sunken);
    }
    // Four rows between the separators, each as high as a check box's text.
    chkFindAsseDraw =
        Check(f, "chkFindAsseDraw", QStringLiteral("Определ&ять формат сборочного чертежа"), 180, 5310, 7095, 240);
    chkFindPartDraw =
        Check(f, "chkFindPartDraw", QStringLiteral("Определят&ь форматы чертежей деталей"), 180, 5550, 7095, 240);
    chkReadSpOstrelDoc = Check(
        f, "chkReadSpOstrelDoc", QStringLiteral("&Считывать данные из спецификаций, размещенных по системе ОстрелДок"),
        180, 5790, 7095, 240,
        QStringLiteral("Считывать данные разделов \"Документация\" и \"Комплекты\" из файла со спецификациями, "
                       "находящегося в корне папки-проекта"));
    chkSpByDraw =
        Check(f, "chkSpByDraw",
              QStringLiteral("С&читывать данные из спецификаций, размещенных в папке со сборочноым чертежом"), 180,
              6030, 7095, 240,
              QStringLiteral("Считывать данные разделов \"Документация\" и \"Комплекты\" из файла со спецификациями, "
                             "находящегося в  папке со сборочным чертежом"));

    lblOccuNameSpecFrom = Label(f, "lblOccuNameSpecFrom", QStringLiteral("Записи загружать из:"), 240, 6480, 1695, 255);
    // The three source pictures begin hidden, as SourcePicture leaves them.
    imgFromCompName =
        SourcePicture(f, "imgFromCompName", QStringLiteral("ИМЯ"), QColor(0, 102, 51), 3540, 6480, 540, 270);
    imgFromConfig = SourcePicture(f, "imgFromConfig", QStringLiteral("К"), QColor(0, 51, 153), 2100, 6480, 270, 270);
    imgFromParam =
        SourcePicture(f, "imgFromParam", QStringLiteral("ОБОЗН. НАИМ."), QColor(153, 51, 0), 2400, 6420, 1260, 345);
    // Not editable, like cboConfig: both offer a choice among fixed entries, and the handlers
    // react to the choice and not to typed text.
    optOccuNameSpecFrom = Combo(f, "optOccuNameSpecFrom", 180, 6780, 4635, 315, false);
    lblConfig = Label(f, "lblConfig", QStringLiteral("Конфигурация сборки:"), 4980, 6480, 1815, 255);
    cboConfig = Combo(f, "cboConfig", 4920, 6780, 4755, 315, false);

    chkTableProdsUpdate =
        Check(f, "chkTableProdsUpdate", QStringLiteral("Создать/обновить &таблицу исполнений"), 180, 7320, 3555, 255);
    chkTableProdsUpdate->setEnabled(false);
    cmdLoad = Button(f, "cmdLoad", QStringLiteral("&Загрузить"), 4110, 7260, 1635, 435);
    cmdLoad->setFont(FormsFont(9.75, font()));
    // While this button is disabled the Enter keys do nothing either, because their shortcuts
    // press this same button.
    cmdLoad->setEnabled(false);
    cmdOptions = Button(f, "cmdOptions", QStringLiteral("Парам&етры..."), 6420, 7320, 1335, 375);
    cmdCancel = Button(f, "cmdCancel", QStringLiteral("В&ыход"), 8280, 7320, 1335, 375);

    // Added last and across the whole client width; it has to stand before CreateMenus runs, which
    // hands one of its panels to the exports.
    Placed(AddStatusBar(f), "sbStatus", 0, 7785, kClientWidth, 375);
}

void frmLoad::CreateMenus()
{
    // The function passed in adds the refresh item to the view menu and keeps its action in
    // mnuViewRefresh, which ConnectHandlers connects afterwards.
    AddMenuBar({.sExit = QStringLiteral("В&ыход   Alt+F4"), .viewItemsAfter = [this](QMenu* view) {
                    mnuViewRefresh = AddRefreshItem(view, "mnuViewRefresh", &mnuViewSepa);
                }});
    AddToolSwitches(ToolMenus::Tool::Spec);
    AddExports(QStringLiteral("&PDF"), sbStatus->Panel(1));
}

void frmLoad::ConnectHandlers()
{
    Events::Connect(cmdCancel, &QPushButton::clicked, this, &frmLoad::cmdCancel_Click);
    // The window is a main window, not a dialog, so Qt gives it no Esc or default button of its
    // own; shortcuts stand in for them. They press the button instead of calling its handler, so a
    // disabled button stays without effect.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, cmdCancel, &QPushButton::click);
    // "&Загрузить" is the window's default button.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Return is the key of the main block and Enter the one of the number pad; Qt tells them
        // apart, so each needs its own shortcut.
        auto* enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, cmdLoad, &QPushButton::click);
    }
    Events::Connect(mnuViewRefresh, &QAction::triggered, this, &frmLoad::mnuViewRefresh_Click);
    Events::Connect(cmdOptions, &QPushButton::clicked, this, &frmLoad::cmdOptions_Click);

    Events::OnClick(chkFindAsseDraw, [this] { chkFindAsseDraw_Click(); });
    Events::OnClick(chkFindPartDraw, [this] { chkFindPartDraw_Click(); });
    Events::OnClick(chkReadSpOstrelDoc, [this] { chkReadSpOstrelDoc_Click(); });
    Events::OnClick(chkSpByDraw, [this] { chkSpByDraw_Click(); });
    Events::OnClick(optOccuNameSpecFrom, [this] { optOccuNameSpecFrom_Click(); });
    Events::OnClick(cboConfig, [this] { cboConfig_Click(); });
    Events::OnClick(chkTableProdsUpdate, [this] { chkTableProdsUpdate_Click(); });

    // The index is captured by value, so each box reports its own number. The signal comes both
    // for typed text and for text set by the program, so code that fills these boxes runs
    // cboVar_Change too.
    for (int i = 0; i < int(cboVar.size()); ++i)
        Events::Connect(cboVar[i], &QComboBox::editTextChanged, this, [this, i] { cboVar_Change(i); });
    Events::Connect(cboLite, &QComboBox::editTextChanged, this, &frmLoad::cboLite_Change);
    Events::OnGotFocus(cboLite, [this] { cboLite_GotFocus(); });
    Events::Connect(lvVars, &ListView::ItemClick, this, &frmLoad::lvVars_ItemClick);
    Events::Connect(lvVars, &ListView::KeyUp, this, &frmLoad::lvVars_KeyUp);
    Events::Connect(cmdUpd, &QPushButton::clicked, this, &frmLoad::cmdUpd_Click);
    Events::Connect(cmdLoad, &QPushButton::clicked, this, &frmLoad::cmdLoad_Click);
}

void frmLoad::setVisible(bool visible)
{
    // The first request to show starts the loading instead and returns without showing. The flag
    // goes up before LoadSequence, so a show made from inside it passes on to the ordinary showing
    // below and does not start the loading again.
    if (visible && !m_bLoaded) {
        m_bLoaded = true;
        LoadSequence();
        return;
    }
    QMainWindow::setVisible(visible);
}

void frmLoad::cmdCancel_Click()
{
    // The cancel button and Esc both end here, Esc by way of the button's click.
    Forms::Unload(this);
}

void frmLoad::closeEvent(QCloseEvent* event)
{
    // The specification window hid itself for this one: it comes back with
    // its edits before this one goes, whichever way it goes (a button, Esc,
    // the menu, the window manager's close), or the end watchdog would end
    // the program with them. Opened at the start, there is none to come
    // back to; after «Загрузить» it shows already.
    if (m_bLoadFromWinSpec)
        if (QWidget* spec = Forms::Find(QStringLiteral("frmSpec")))
            spec->show();
    // The ordinary closing comes last, when the specification window, if there is one to bring
    // back, is already showing.
    ToolWindow::closeEvent(event);
}

void frmLoad::mnuHelpAbout_Click()
{
    frmAbout::ShowOver(this, false);
}
