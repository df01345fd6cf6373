// The containers tab: the documents of the active one's folders that
// reference it, opened in a chosen mode and configuration.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

#include "app/DesktopOpener.h"
#include "app/Globals.h"
#include "app/PathHelpers.h"
#include "app/Status.h"
#include "app/misc/MiscOpenModes.h"
#include "app/widgets/Clipboard.h"
#include "app/widgets/WindowGuards.h"
#include "cad/clsTovrin.h"
#include "ui/tools/MiscControls.h"
#include "ui/tools/frmMiscSW.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TreeView.h"
#include "ui/widgets/VbColor.h"
#include "ui/widgets/ViewRows.h"

// Lists the container documents found for the active one and carries out the commands on them.
// UpdateContainers copies headings and texts into a view, lets oTovrin fill it, shows the result
// and selects the first row; lvCont_ItemClick then refills the mode and configuration lists that
// cmdOpen_Click reads. The open, folder and copy handlers take an index: 1 works on this tab's
// list, 3 on the drawing tab's list or tree. ConnectContainers also wires the buttons of index 3,
// so CreateDrawingTools has to run before CreateContainers.
void frmMiscSW::CreateContainers(QWidget* tab)
{
    using namespace MiscControls;
    fraCont = Frame(tab, QStringLiteral("fraCont"), QStringLiteral(" —> "), 60, 0, 8175, 4335);
    QWidget* g = fraCont;
    txtFdn = TextBox(g, QStringLiteral("txtFdn"), QStringLiteral("Путь к папке с контейнерами"), 120, 300, 7935);
    txtFdn->setReadOnly(true);
    txtFdn->setFrame(false);
    SetBackColor(txtFdn, Colors::Color(Colors::vbButtonFace));
    lvCont = Twips::Placed(new ListView(g), "lvCont", 120, 600, 7935, 2655);
    lvCont->SetSmallIcons(&ilMisc);
    lvCont->AddColumnHeader(QStringLiteral("cont"), QStringLiteral("Файл-контейнер"), 4200, Qt::AlignLeft);
    // The tag keeps the plain heading, because UpdateContainers replaces the caption with the one
    // the search returns; the view is given both.
    lvCont->SetColumnTag(0, QStringLiteral("Файл-контейнер"));
    lvCont->AddColumnHeader(QStringLiteral("mass"), QStringLiteral("Масса, кг"), 1200, Qt::AlignRight);
    lvCont->AddColumnHeader(QStringLiteral("actcfg"), QStringLiteral("Активная конфигурация"), 2400, Qt::AlignLeft);

    cmdUpdate = ImageButton(g, QStringLiteral("cmdUpdate"), QStringLiteral("Update"), 120, 3300, 735, 495,
                            QStringLiteral("Обновить"));
    cmdCopy[1] = ImageButton(g, QStringLiteral("cmdCopy"), QStringLiteral("Copy"), 900, 3300, 735, 495,
                             QStringLiteral("Коприровать имя файла"));
    cmdFolder[1] = ImageButton(g, QStringLiteral("cmdFolder"), QStringLiteral("Folder"), 1680, 3300, 735, 495,
                               QStringLiteral("Папка"));
    cmdOpen[1] = ImageButton(g, QStringLiteral("cmdOpen"), QStringLiteral("Open"), 2640, 3300, 3000, 495,
                             QStringLiteral("Открыть"));
    cmdAdvacedSearch =
        Twips::Button(g, "cmdAdvacedSearch", QStringLiteral("Рас&ширенный поиск"), 5760, 3300, 2295, 495,
                      QStringLiteral("Поиск контейнеров в папках того же уровня, что и папка с файлом-ссылкой"));
    cmdAdvacedSearch->setAutoDefault(false);
    Label1 = Twips::Label(g, "Label1", QStringLiteral("Режим:"), 120, 3945, 700, 255);
    // Left empty here, since the modes depend on the chosen row. The tip given is a first one:
    // ConnectContainers lets the current entry replace it.
    cboOpenDocOpt = List(g, QStringLiteral("cboOpenDocOpt"), 840, 3900, 2475, {}, false, QStringLiteral("Режим"));
    lblCfg = Twips::Label(g, "lblCfg", QStringLiteral("Конфигурации:"), 3420, 3945, 1480, 255);
    cboCfg = List(g, QStringLiteral("cboCfg"), 4920, 3900, 3135);
    ConnectContainers();
}

void frmMiscSW::ConnectContainers()
{
    Events::Connect(cmdUpdate, &QPushButton::clicked, this, &frmMiscSW::cmdUpdate_Click);
    Events::Connect(cmdAdvacedSearch, &QPushButton::clicked, this, [this] { UpdateContainers(true); });
    Events::Connect(lvCont, &ListView::ItemClick, this, &frmMiscSW::lvCont_ItemClick);
    Events::Connect(lvCont, &ListView::DblClick, this, [this] { cmdOpen_Click(1); });
    // Each lambda copies its index, so a button keeps its own number after the loop has moved on.
    for (int index : {1, 3}) {
        Events::Connect(cmdCopy[index], &QPushButton::clicked, this, [this, index] { cmdCopy_Click(index); });
        Events::Connect(cmdFolder[index], &QPushButton::clicked, this, [this, index] { cmdFolder_Click(index); });
        Events::Connect(cmdOpen[index], &QPushButton::clicked, this, [this, index] { cmdOpen_Click(index); });
    }
    // The lists' tool tips show what they hold.
    for (QComboBox* list : {cboOpenDocOpt, cboCfg})
        connect(list, &QComboBox::currentTextChanged, list, &QComboBox::setToolTip);
}

void frmMiscSW::cmdUpdate_Click()
{
    UpdateContainers(false);
}

// The search works on a copy of the texts and rows, not on the controls. Without oTovrin the list
// stays as it is, but the button state and the first row's selection are still brought up to date.
void frmMiscSW::UpdateContainers(bool bAddvancedSearch)
{
    // Optional, so that the busy cursor can be left out while the form loads and otherwise lasts
    // until the function returns.
    std::optional<Commun::BusyCursor> busy;
    if (!mbFormLoad)
        busy.emplace();
    const WindowUpdateLock lock(this);
    QApplication::processEvents();
    if (oTovrin) {
        clsTovrin::ContainersView view;
        // The keys repeat those given to the columns in CreateContainers; the new first heading is
        // read back below by the key "cont".
        view.lvCont = ListRows({{QStringLiteral("cont"), lvCont->ColumnCaption(0), lvCont->ColumnTag(0)},
                                {QStringLiteral("mass"), lvCont->ColumnCaption(1)},
                                {QStringLiteral("actcfg"), lvCont->ColumnCaption(2)}});
        // No search gives a row without a key: while it stays, the search
        // left the list as it was.
        view.lvCont.Add(ListRow{});
        // Both texts go in as they stand, so what the search leaves alone is written back
        // unchanged.
        view.txtFdn = {txtFdn->text(), txtFdn->toolTip()};
        view.fraCont = {fraCont->title(), fraCont->toolTip()};
        oTovrin->GetContainers(view, bAddvancedSearch);
        // A search that finds nothing also removes the keyless row, so the old rows are cleared
        // and none take their place.
        if (!view.lvCont.Contains(QString())) {
            lvCont->ClearItems();
            ViewRows::AddListRows(lvCont, view.lvCont.Rows());
            lvCont->SetColumnCaption(0, view.lvCont.Header(QStringLiteral("cont")));
        }
        // Written back before the first row is selected: lvCont_ItemClick passes the frame's title
        // to OpenModes, and cmdFolder_Click takes the folder from the box's tool tip.
        txtFdn->setText(view.txtFdn.text);
        txtFdn->setToolTip(view.txtFdn.toolTip);
        fraCont->setTitle(view.fraCont.text);
        fraCont->setToolTip(view.fraCont.toolTip);
    }
    cmdOpen[1]->setEnabled(lvCont->ItemCount() > 0);
    if (ListItem* first = lvCont->Item(1)) {
        lvCont->SetSelectedItem(first);
        lvCont_ItemClick(first);
    }
}

// A row's key is the document's full path, its tag the configuration names joined by "•", and its
// tool tip the name to select among them.
void frmMiscSW::lvCont_ItemClick(ListItem* item)
{
    if (!item)
        return;
    const QString ffn = item->Key();
    sbStatus->setToolTip(ffn);
    // The cut keeps the last slash: "D:/P/a.sldasm" gives "D:/P/". The full path stays readable in
    // the tool tip.
    SetStatus(Commun::PathShortenedInFolder(ffn.left(ffn.lastIndexOf(u'/') + 1), cfgProjectsFolder));
    cboCfg->clear();
    // "00•01" gives two entries. An empty tag is skipped, because splitting it would add one blank
    // entry.
    if (!item->Tag().isEmpty())
        cboCfg->addItems(item->Tag().split(QStringLiteral("•")));
    // A name not in the list gives -1, which leaves nothing selected; without a name the first
    // entry added stays current.
    if (!item->ToolTipText().isEmpty())
        cboCfg->setCurrentIndex(cboCfg->findText(item->ToolTipText()));
    cboOpenDocOpt->clear();
    cboOpenDocOpt->addItems(MiscRules::OpenModes(ffn, fraCont->title()));
    cboOpenDocOpt->setCurrentIndex(0);
}

// The path is in the tag of a list row but in the key of a tree node. The flags tell which of the
// two had the focus last; if neither had it, the path is empty.
QString frmMiscSW::ItemsSelectedPath() const
{
    if (mbLvItemsActive) {
        const ListItem* item = lvItems->SelectedItem();
        return item ? item->Tag() : QString();
    }
    if (mbTvItemsActive) {
        const TreeNode* node = tvItems->SelectedNode();
        return node ? node->Key() : QString();
    }
    return {};
}

void frmMiscSW::cmdOpen_Click(int index)
{
    QString ffn;
    // Index 3 keeps these defaults, having no mode list; index 1 replaces them with those of the
    // chosen mode.
    MiscRules::OpenModeOptions options{1, false};
    if (index == 1) {
        const ListItem* item = lvCont->SelectedItem();
        if (!item)
            return;
        ffn = item->Key();
        options = MiscRules::OptionsOfMode(cboOpenDocOpt->currentText());
    } else if (index == 3) {
        ffn = ItemsSelectedPath();
    }
    // Read before the loading text replaces it, so that the last step can put it back.
    const QString sStatus = sbStatus->SimpleText();
    SetStatus(QStringLiteral("Загрузка ..."));
    // The opened document comes to the front only over a window not on top.
    if (mnuViewWtop->isChecked())
        mnuViewWtop_Click();
    if (oTovrin)
        RunWindowCommand(oTovrin, [&] {
            Commun::BusyCursor busy;
            QApplication::processEvents();
            // An empty configuration name is passed when the mode does not ask for one. The lambda
            // refers to this function's locals, so it must run before the function returns.
            oTovrin->OpenDocument(ffn, options.nOptions,
                                  options.bWithConfiguration ? cboCfg->currentText() : QString());
        });
    SetStatus(sStatus);
}

void frmMiscSW::cmdFolder_Click(int index)
{
    QString fdn;
    if (index == 1) {
        fdn = txtFdn->toolTip();
        const ListItem* item = lvCont->SelectedItem();
        // The document's folder gone, the container's is shown.
        if (item && !QDir(fdn).exists())
            fdn = Commun::ParentFolder(item->Key());
    } else if (index == 3) {
        const QString ffn = ItemsSelectedPath();
        // Without a slash in the path, as when nothing is selected, this is empty and nothing is
        // opened.
        fdn = ffn.left(ffn.lastIndexOf(u'/') + 1);
    }
    if (!fdn.isEmpty())
        Commun::OpenWithDesktop(fdn);
}

void frmMiscSW::cmdCopy_Click(int index)
{
    QString sText;
    if (index == 1) {
        if (const ListItem* item = lvCont->SelectedItem())
            sText = item->Text();
    } else if (index == 3) {
        if (mbLvItemsActive) {
            // With the row's own text as 0, subitem 3 is the "oboz" column of CreateDrawingTools;
            // reordering those columns changes what is copied.
            if (const ListItem* item = lvItems->SelectedItem())
                sText = item->SubItem(3);
        } else if (mbTvItemsActive) {
            if (const TreeNode* node = tvItems->SelectedNode())
                sText = node->Text();
        }
    }
    // With nothing selected, or an empty text, the clipboard keeps what it held.
    if (!sText.isEmpty())
        Commun::ClipboardSetText(sText);
}
