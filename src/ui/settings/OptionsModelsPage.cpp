// The settings pages "&Модели" and "&Чертежи": the model parameter names of
// the attribute catalogue and the source of missing designations and
// names; the view letters, their order and the frame window's two options.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "app/Globals.h"
#include "app/options/OptionsModelsRules.h"
#include "ui/settings/frmOptions.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/TwipsControls.h"

namespace {

// The position of a text here is the value of the setting: cboObozNaimFrom_Click stores the chosen
// index as text, and ModelsListsLoad selects by the same number. Moving the third text to the
// front would make a stored "2" mean another source, so new texts belong at the end.
const char* const kObozNaimFromItems[] = {
    "Part Number модели", "Обозначение из Part Number, наименование из Description",
    "Пользовательские параметры модели 'Обозначение'+'Наименование'", "Имя файла модели"};
// Captions and tips are paired by index, and that index is the value stored for ViewRenameOrder.
const char* const kRenOrderCaptions[] = {"В порядке следовавния видов-детей", "В порядке следования видов-родителей"};
const char* const kRenOrderTips[] = {"В порядке следования видов-детей", "В порядке следования видов-родителей"};

// Shared by ParamListLoad and lvParam_AfterLabelEdit, so a row's icon follows the same rule after
// loading and after a rename: an empty name gives "empty", other names give "part_pe".
QString ParamIcon(const QString& sName)
{
    return sName.isEmpty() ? QStringLiteral("empty") : QStringLiteral("part_pe");
}

} // namespace

// Builds the controls without their values, which the loaders of these pages put in. The frames
// fraOptions[8] and fraOptions[9] must exist before the call, because they become the parents that
// own the new controls.
void frmOptions::CreateModelsPages()
{
    QFrame* models = fraOptions[8];
    fraTitle =
        Twips::Placed(new QGroupBox(QStringLiteral("По нажатию на кнопку \"Ввод\" окна \"Основная надпись\""), models),
                      "fraTitle", 60, 0, 6915, 5235);
    lblDesc[1] =
        Twips::Label(fraTitle, "lblDesc(1)", QStringLiteral("Обновлять параметры модели:"), 120, 270, 6675, 255);
    lvParam = Twips::Placed(new ListView(fraTitle), "lvParam", 120, 540, 6675, 4575);
    lvParam->AddColumnHeader(QStringLiteral("param"), QStringLiteral("     Имя параметра"), 3400);
    lvParam->AddColumnHeader(QStringLiteral("field"), QStringLiteral("Графа ОН"), 2800);
    lvParam->SetSmallIcons(&ilIcon16);
    // In-place editing of the first column is how a parameter is renamed; the typed text reaches
    // lvParam_AfterLabelEdit, which may refuse it.
    lvParam->SetLabelEditAutomatic(true);
    lblObozNaimFrom = Twips::Label(
        models, "lblObozNaimFrom", QStringLiteral("Отсутствующие обозначение и наименование брать из:"), 120, 5400,
        6855, 255,
        QStringLiteral("При первой загрузке ОН чертежа и спецификации, а так же при записи в ОН изделия-заготовки"));
    cboObozNaimFrom = Twips::Placed(new QComboBox(models), "cboObozNaimFrom", 120, 5700, 6855, 315);
    cboObozNaimFrom->setToolTip(QStringLiteral(
        "При первой загрузке основной надписи чертежа и спецификации, а так же при восстановлении ссылок"));

    QFrame* drawings = fraOptions[9];
    fraViewsNames = Twips::Placed(new QGroupBox(QStringLiteral("Переименование видов"), drawings), "fraViewsNames", 60,
                                  0, 6915, 1335);
    cboViewNameLang = Twips::Placed(new QComboBox(fraViewsNames), "cboViewNameLang", 120, 270, 1455, 315);
    lblViewsNames = Twips::Label(fraViewsNames, "lblViewsNames", QString(), 1680, 300, 5115, 255);
    // The two buttons share fraViewsNames as parent, which makes Qt treat them as one exclusive
    // group. They stand 300 twips apart, at 690 and 990.
    for (int i = 0; i < 2; ++i) {
        optRenOrder[i] = Twips::Placed(new QRadioButton(QString::fromUtf8(kRenOrderCaptions[i]), fraViewsNames),
                                       QStringLiteral("optRenOrder(%1)").arg(i), 120, 690 + 300 * i, 6675, 255);
        optRenOrder[i]->setToolTip(QString::fromUtf8(kRenOrderTips[i]));
    }
    chkOnlyBaseFrames = Twips::Check(drawings, "chkOnlyBaseFrames",
                                     QStringLiteral("В окне \"Рамка\" показывать рамки только основных форматов"), 120,
                                     1500, 6855, 255);
    chkShowFormatsComboboxes =
        Twips::Check(drawings, "chkShowFormatsComboboxes",
                     QStringLiteral("В окне \"Рамка\" показывать выпадающие списки форматов"), 120, 1800, 6855, 255);
}

// Must run after CreateModelsPages, since the control pointers are read here to make the
// connections. The lambdas capture this, so the window has to outlive its connections.
void frmOptions::ConnectModelsPages()
{
    Events::Connect(lvParam, &ListView::AfterLabelEdit, this, [this](ListItem* item, bool& bCancel, QString& sNewText) {
        lvParam_AfterLabelEdit(item, bCancel, sNewText);
    });
    Events::OnClick(cboObozNaimFrom, [this] { cboObozNaimFrom_Click(); });
    Events::OnClick(cboViewNameLang, [this] { cboViewNameLang_Click(); });
    // The index handed to the handler is the button's place in optRenOrder and goes into the
    // setting unchanged.
    Events::OnClickEach(optRenOrder, [this](int i) { optRenOrder_Click(i); });
    Events::OnClick(chkOnlyBaseFrames, [this] { chkOnlyBaseFrames_Click(); });
    Events::OnClick(chkShowFormatsComboboxes, [this] { chkShowFormatsComboboxes_Click(); });
}

void frmOptions::ViewRenameOrderLoad()
{
    // A value other than 1 falls back to the first button. Text that is no number also does,
    // because toInt then yields 0; "1" ticks the second button, "7" the first. One of the two is
    // therefore ticked after loading.
    optRenOrder[cfgViewRenameOrder.toInt() == 1 ? 1 : 0]->setChecked(true);
    fraViewsNames->setVisible(true);
    for (QRadioButton* option : optRenOrder)
        option->setVisible(true);
}

void frmOptions::ModelsListsLoad()
{
    // Clearing first keeps a repeated load from appending the same texts again.
    cboObozNaimFrom->clear();
    for (const char* item : kObozNaimFromItems)
        cboObozNaimFrom->addItem(QString::fromUtf8(item));
    // The index can be selected once the items exist, so this has to stay below the loop.
    cboObozNaimFrom->setCurrentIndex(cfgObozNaimFrom.toInt());
    cboViewNameLang->clear();
    cboViewNameLang->addItems({QStringLiteral("Руссские"), QStringLiteral("Латинские")});
    // The label beside this list is created without text; cboViewNameLang_Click is what puts the
    // sample letters of the chosen index into it.
    cboViewNameLang->setCurrentIndex(cfgViewNameLanguage.toInt());
}

// Shows the catalogue itself, arrAttrCatalog, whereas renames go to arrAttrCatalogWork. The two
// agree after CatalogListsLoad has copied the one into the other.
void frmOptions::ParamListLoad()
{
    lvParam->ClearItems();
    ListItem* firstNamed = nullptr;
    // Rows are added in catalogue order with nothing skipped, even those without a name.
    // lvParam_AfterLabelEdit relies on this when it turns an item's index back into a catalogue
    // row.
    for (int r = 0; r < nAttrCatalogRows; ++r) {
        const QString sName = arrAttrCatalog[acfModelProperty][r];
        ListItem* item = lvParam->AddItem(sName, ParamIcon(sName));
        item->SetSubItem(1, arrAttrCatalog[acfShortCaption][r]);
        item->SetToolTipText(arrAttrCatalog[acfLongCaption][r]);
        // Remembers the first row that has a name, so the list can be scrolled to it at the end.
        // With names in rows 4 and 9, row 4 is kept; with no names at all the list is not
        // scrolled.
        if (!firstNamed && !sName.isEmpty())
            firstNamed = item;
    }
    if (firstNamed)
        lvParam->EnsureVisible(firstNamed);
}

void frmOptions::FrameWindowOptionsLoad()
{
    chkOnlyBaseFrames->setChecked(cfgOnlyBaseFrames);
    chkShowFormatsComboboxes->setChecked(cfgShowFormatsComboboxes);
}

// Cancel and NewString are also outputs: the list learns through them whether the edit was refused
// and which text was accepted.
void frmOptions::lvParam_AfterLabelEdit(ListItem* Item, bool& Cancel, QString& NewString)
{
    // Item indexes start at 1 and catalogue rows at 0, so the first item gives row 0.
    const int nRow = Item->Index() - 1;
    QString sName;
    // The name is judged against the working copy, so renames not yet applied are taken into
    // account. On success sName holds the accepted form of the name.
    if (!OptionsModels::ParamNameAccepted(arrAttrCatalogWork, nRow, NewString, sName)) {
        Cancel = true;
        return;
    }
    // The accepted form goes back to the list as well as into the working copy, which keeps the
    // shown and the pending name the same even if the rule altered the typed text.
    NewString = sName;
    arrAttrCatalogWork.SetField(acfModelProperty, nRow, sName);
    Item->SetSmallIcon(ParamIcon(sName));
    // Last, because it judges whether the catalogue is modified and must see the field just
    // written.
    CatalogTracked();
}

void frmOptions::cboObozNaimFrom_Click()
{
    Tracked([&] {
        // The list index is kept as text, so the third source is recorded as "2" next to the value
        // in effect.
        m_edits.Text(QStringLiteral("ObozNaimFrom"), QString::number(cboObozNaimFrom->currentIndex()), cfgObozNaimFrom);
    });
}

void frmOptions::cboViewNameLang_Click()
{
    const int nIndex = cboViewNameLang->currentIndex();
    // An index without sample letters leaves the label's former text. This stands outside Tracked,
    // so the label is updated whether or not the edit is recorded.
    if (const std::optional<QString> sLetters = OptionsModels::SampleLetters(nIndex))
        lblViewsNames->setText(*sLetters);
    Tracked([&] { m_edits.Text(QStringLiteral("ViewNameLanguage"), QString::number(nIndex), cfgViewNameLanguage); });
}

void frmOptions::optRenOrder_Click(int Index)
{
    // Index is 0 or 1, the same numbers ViewRenameOrderLoad turns back into a ticked button.
    Tracked([&] { m_edits.Text(QStringLiteral("ViewRenameOrder"), QString::number(Index), cfgViewRenameOrder); });
}

void frmOptions::chkOnlyBaseFrames_Click()
{
    // Yes/no settings go through Flag with a bool, while the lists and option buttons of these
    // pages go through Text with their index.
    Tracked([&] { m_edits.Flag(QStringLiteral("OnlyBaseFrames"), chkOnlyBaseFrames->isChecked(), cfgOnlyBaseFrames); });
}

void frmOptions::chkShowFormatsComboboxes_Click()
{
    Tracked([&] {
        m_edits.Flag(QStringLiteral("ShowFormatsComboboxes"), chkShowFormatsComboboxes->isChecked(),
                     cfgShowFormatsComboboxes);
    });
}
