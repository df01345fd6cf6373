// The settings page "&ОН": the attribute catalogue's drawing property names
// and write-to-drawing flags, the change-table choice, the workers' list,
// the mass and the frequent materials, whose marks go to the database at
// once.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/VbText.h"
#include "app/widgets/WindowGuards.h"
#include "database/clsHalvin.h"
#include "ui/settings/frmOptions.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/InputBox.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/TwipsControls.h"
#include "ui/widgets/VbColor.h"

namespace {

// TitleOptionsLoad selects from this list by fixed index, with 1 for the "Зам." text, so the order
// cannot change on its own.
const char* const kIzmlItems[] = {"\"Все\" на заглавном листе", "\"Зам.\" на всех листах", "\"—\" на заглавном листе"};
// Starting captions; FrequentMatesCount replaces them. The index is the mode given to
// OptionsTitle::MateRows by optFrequent_Click.
const char* const kFrequentModes[] = {"&Все", "&Часто", "Р&едко"};
const qint64 kTitleRenamedColor = Colors::RGB(0, 0, 255);
const int kTitleInsertKey = 45;

// The button-face background makes the list look read-only while default names are in force, when
// lvTitle_DblClick refuses renames.
QColor TitleListBack(bool bDefaultNames)
{
    return Colors::Color(bDefaultNames ? Colors::vbButtonFace : Colors::vbWindowBackground);
}

QString TitleIndexed(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Row r + 1 of a catalogue list stands for catalogue row r.
int CatalogRowOf(const ListItem* item)
{
    // The first item has index 1 and gives row 0. This holds as long as the list keeps the order
    // in which CatalogListsLoad added the rows; sorting it would send edits to the wrong row.
    return item->Index() - 1;
}

// Reading the materials, reading their marks and writing a mark all take the table and field from
// these two functions, so they address the same column.
QString MatesTable()
{
    return QStringLiteral("MATES");
}

QString MatesField()
{
    return QStringLiteral("MATE");
}

// Used for the rows as well as for the counts in the captions, so both rest on the same reading of
// the marks.
QStringList FrequentPartOf(const QStringList& frequentMates)
{
    return OptionsTitle::FrequentPart(frequentMates, clsHalvin::FREQUENT_MATES(), clsHalvin::INFREQUENT_MATES());
}

} // namespace

// Builds the page in fraOptions[1]; values, several texts and most enabled states follow in the
// loaders.
void frmOptions::CreateTitlePage()
{
    QFrame* page = fraOptions[1];
    lblEditInfo =
        Twips::Label(page, "lblEditInfo", QStringLiteral("Cмена имени по клавише Insert"), 120, 60, 5655, 255);
    lvTitle = Twips::Placed(new ListView(page), "lvTitle", 120, 300, 5655, 5655);
    lvTitle->AddColumnHeader(QStringLiteral("titlefield"), QStringLiteral("          Реквизит ОН"), 2700);
    lvTitle->AddColumnHeader(QStringLiteral("titleuser"), QStringLiteral("Имя свойства чертежа"), 2600);
    lvTitle->SetCheckboxes(true);
    lvTitle->SetSmallIcons(&ilIcon16);
    chkBox[30] = Twips::Check(page, "chkBox(30)", QStringLiteral("Имена свойств по умолчанию"), 120, 6060, 5655, 255);

    fraIzml = Twips::Placed(new QGroupBox(QStringLiteral("В таблице изменений при загрузке указывать:"), page),
                            "fraIzml", 6060, 0, 5955, 675);
    cboIzml = Twips::Placed(new QComboBox(fraIzml), "cboIzml", 120, 270, 5715, 315);
    chkBox[28] = Twips::Check(page, "chkBox(28)", QStringLiteral("Выпадающий список из фамилий работников"), 6120, 780,
                              5895, 255);

    frmMass = Twips::Placed(new QGroupBox(QStringLiteral("\"&Масса\""), page), "frmMass", 6060, 1080, 5955, 1335);
    chkBox[16] = Twips::Check(frmMass, "chkBox(16)", QStringLiteral("Только в кг"), 120, 270, 1815, 255);
    chkBox[18] = Twips::Check(frmMass, "chkBox(18)", QString(), 2040, 210, 2295, 1035);
    // The box is created without a caption and disabled; TitleOptionsLoad gives it its four-line
    // text, hence the height of 1035 twips.
    chkBox[18]->setEnabled(false);
    Label10 = Twips::Label(frmMass, "Label10", QStringLiteral("Знач. цифр:"), 120, 690, 1095, 255);
    Label10->setEnabled(false);
    cboSignificantFigures = Twips::Placed(new QComboBox(frmMass), "cboSignificantFigures", 1260, 630, 675, 315);
    cboSignificantFigures->setEnabled(false);

    fraFrequentMate = Twips::Placed(new QGroupBox(QStringLiteral("Материалы используемые:"), fraOptions[1]),
                                    "fraFrequentMate", 6060, 2520, 5955, 3435);
    picSelectMates = Twips::Placed(new QFrame(fraFrequentMate), "picSelectMates", 120, 240, 5715, 315);
    // A plain child widget in Qt does not paint its own background, so without this the colour
    // FrequentMatesLoad sets here would not show.
    picSelectMates->setAutoFillBackground(true);
    // The shared parent picSelectMates makes the three buttons exclusive. They stand at 60, 1965
    // and 3870 twips.
    for (int i = 0; i < 3; ++i)
        optFrequent[i] = Twips::Placed(new QRadioButton(QString::fromUtf8(kFrequentModes[i]), picSelectMates),
                                       TitleIndexed("optFrequent", i), 60 + 1905 * i, 30, 1815, 255);
    lvFrequentMate = Twips::Placed(new ListView(fraFrequentMate), "lvFrequentMate", 120, 600, 5715, 2715);
    lvFrequentMate->AddColumnHeader(QStringLiteral("mate"), QStringLiteral("Материал"), 5300);
    // The column is still needed for its width, although its header is hidden.
    lvFrequentMate->setHeaderHidden(true);
    lvFrequentMate->SetCheckboxes(true);

    Label1 = Twips::Label(page, "Label1", QStringLiteral("Код документа-носителя данных для"), 6120, 6120, 3015, 255);
    Label1->setEnabled(false);
    cboNaimsDN = Twips::Placed(new QComboBox(page), "cboNaimsDN", 9180, 6060, 1335, 315);
    cboNaimsDN->addItems({QStringLiteral("ПП"), QStringLiteral("МПП"), QStringLiteral("ПО"), QStringLiteral("СПО"),
                          QStringLiteral("ТПО"), QStringLiteral("ФПО")});
    cboCodeDN = Twips::Placed(new QComboBox(page), "cboCodeDN", 10620, 6060, 1335, 315);
    cboCodeDN->addItems({QStringLiteral("ДН"), QStringLiteral("СБ1М"), QStringLiteral("1М")});
    // Both lists are filled but stay disabled, so they show their first items.
    for (QComboBox* list : {cboNaimsDN, cboCodeDN})
        list->setEnabled(false);
}

// Needs the controls from CreateTitlePage. Ticks in both lists arrive here whether made by the
// user or, where the list signals it, by a loader; the two ItemCheck handlers tell them apart by
// mbLoad.
void frmOptions::ConnectTitlePage()
{
    Events::Connect(lvTitle, &ListView::DblClick, this, [this] { lvTitle_DblClick(); });
    Events::Connect(lvTitle, &ListView::KeyUp, this, [this](int keyCode, int shift) { lvTitle_KeyUp(keyCode, shift); });
    Events::Connect(lvTitle, &ListView::ItemCheck, this, [this](ListItem* item) { lvTitle_ItemCheck(item); });
    Events::OnClick(cboIzml, [this] { cboIzml_Click(); });
    Events::OnClickEach(optFrequent, [this](int i) { optFrequent_Click(i); });
    Events::Connect(lvFrequentMate, &ListView::ItemCheck, this,
                    [this](ListItem* item) { lvFrequentMate_ItemCheck(item); });
}

void frmOptions::TitleOptionsLoad()
{
    chkBox[30]->setChecked(cfgAttrDrawDef);
    // Must follow the line above, because it reads the state of box 30.
    AttrDrawDefShow();

    chkBox[28]->setChecked(cfgWorkersList);
    chkBox[28]->setEnabled(!bClientSorvek);

    cboIzml->clear();
    for (const char* item : kIzmlItems)
        cboIzml->addItem(QString::fromUtf8(item));
    // Just the exact text "Зам." selects item 1; other values, an empty one included, select item
    // 0.
    cboIzml->setCurrentIndex(cfgIzmlValue == QStringLiteral("Зам.") ? 1 : 0);
    cboIzml->setEnabled(!bClientDalvo && !bClientSorvek);

    frmMass->setEnabled(!bClientSorvek);
    chkBox[16]->setEnabled(!bClientSorvek);
    chkBox[16]->setChecked(cfgTitleMassOnlyKg);
    chkBox[18]->setText(QStringLiteral("< 100 мг — мг\n>= 100 мг — г\n>= 100 г — кг\n>= 100 кг — т"));
    cboSignificantFigures->clear();
    cboSignificantFigures->addItems(
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    // Index 1 shows "2". It is a fixed display: the list is disabled on creation, and the next
    // line colours it to match.
    cboSignificantFigures->setCurrentIndex(1);
    SetBackColor(cboSignificantFigures, Colors::Color(Colors::vbButtonFace));
}

void frmOptions::AttrDrawDefShow()
{
    const bool bDefaultNames = Ticked(30);
    lblEditInfo->setVisible(!bDefaultNames);
    lvTitle->SetBackColor(TitleListBack(bDefaultNames));
    // During loading just the hint and the background are set. The rows are left to
    // CatalogListsLoad, which also fills the working copy that the loop below reads.
    if (mbLoad)
        return;
    // The own names as pending, so a rename shows again when the box is
    // unticked.
    for (int r = 0; r < lvTitle->ItemCount(); ++r)
        lvTitle->Item(r + 1)->SetSubItem(1, bDefaultNames ? arrAttrCatalog[acfShortCaption][r]
                                                          : arrAttrCatalogWork.Field(acfUserDrawingProperty, r));
}

void frmOptions::FrequentMatesLoad()
{
    for (QWidget* w : std::initializer_list<QWidget*>{picSelectMates, optFrequent[0], optFrequent[1], optFrequent[2]})
        SetBackColor(w, Colors::Color(Colors::vbButtonFace));
    // Without a database object the list of materials is empty, and the rest of the method then
    // works on empty lists.
    m_allMates = oHalvin ? oHalvin->ExtractFromField(MatesTable(), MatesField()) : QStringList();
    // The marks must be read before an option is selected, since optFrequent_Click builds its rows
    // from m_frequentMates.
    FrequentMatesRead();
    // Selecting the option fills the list; a fresh window has none selected.
    if (optFrequent[0]->isChecked())
        optFrequent_Click(0);
    else
        optFrequent[0]->setChecked(true);
    FrequentMatesCount();
}

void frmOptions::FrequentMatesRead()
{
    // The cached marks are replaced as a whole by what the database returns, so after a write they
    // show what was really stored.
    m_frequentMates = oHalvin ? oHalvin->FrequentMatesFromDB(MatesTable(), MatesField(), true, false, false, QString())
                              : QStringList();
}

// Refills the list and the working copy together from the catalogue, which drops renames and ticks
// that were not applied.
void frmOptions::CatalogListsLoad()
{
    lvTitle->ClearItems();
    for (int r = 0; r < nAttrCatalogRows; ++r) {
        // Exactly "1" means written to the drawing; an empty field or other text counts as no. The
        // same flag decides icon and tick.
        const bool bToDrawing = arrAttrCatalog[acfToDrawing][r] == QLatin1String("1");
        ListItem* item = lvTitle->AddItem(arrAttrCatalog[acfShortCaption][r],
                                          bToDrawing ? QStringLiteral("draw_sw") : QStringLiteral("empty"));
        item->SetSubItem(1, arrAttrCatalog[acfDrawingProperty][r]);
        item->SetToolTipText(arrAttrCatalog[acfLongCaption][r]);
        item->SetChecked(bToDrawing);
        // Called after the second column is set, because the colour is derived from its text.
        TitleRowColor(item, r);
    }
    // From here on the edits on both catalogue pages go to this copy, and arrAttrCatalog stays as
    // loaded.
    arrAttrCatalogWork.LoadFromCatalog();
}

void frmOptions::TitleRowColor(ListItem* item, int nRow)
{
    // A property name equal to the row's short caption is the default and gets the normal colour;
    // a differing one, even an empty one, turns the row blue.
    const QColor color = Colors::Color(item->SubItem(1) == arrAttrCatalog[acfShortCaption][nRow] ? Colors::vbButtonText
                                                                                                 : kTitleRenamedColor);
    item->SetForeColor(color);
    // The second column is coloured separately, so that the whole row changes.
    item->setForeground(1, color);
}

// Common end of the catalogue edits: a parameter rename, a property rename and a tick. The flag
// takes the result of CatalogModified, so it can be cleared as well as set.
void frmOptions::CatalogTracked()
{
    m_edits.SetChanged(OptionsTitle::sCatalogKey, CatalogModified());
    ApplyEnabled();
}

void frmOptions::lvTitle_DblClick()
{
    ListItem* item = lvTitle->SelectedItem();
    // No rename while default names are ticked or no row is selected. The Insert key comes through
    // here too, so both ways obey the same test.
    if (Ticked(30) || !item)
        return;
    // Proposes the current property name, or the attribute's caption when there is none.
    const QString sProposed = item->SubItem(1).isEmpty() ? item->Text() : item->SubItem(1);
    const QString sName =
        Text::Trim(InputBox(QStringLiteral("Имя свойства чертежа"),
                            QStringLiteral("Введите имя свойства чертежа,\r\nсоответствующее реквизиту ОН\r\n\r\n\"")
                                + item->Text() + QLatin1Char('"'),
                            sProposed));
    // An empty answer, or one of spaces alone, leaves the row alone, so a name cannot be erased
    // this way.
    if (sName.isEmpty())
        return;
    const int nRow = CatalogRowOf(item);
    // The text is set before the colour, which is worked out from it, and the working copy before
    // CatalogTracked, which judges it.
    item->SetSubItem(1, sName);
    TitleRowColor(item, nRow);
    arrAttrCatalogWork.SetField(acfUserDrawingProperty, nRow, sName);
    CatalogTracked();
}

void frmOptions::lvTitle_KeyUp(int KeyCode, int /*Shift*/)
{
    if (KeyCode == kTitleInsertKey)
        lvTitle_DblClick();
}

void frmOptions::lvTitle_ItemCheck(ListItem* Item)
{
    // Ticks set by a loader are not edits; without this test filling the list could mark the
    // catalogue as changed.
    if (mbLoad)
        return;
    // Written as "1" or "0", the form CatalogListsLoad compares with.
    arrAttrCatalogWork.SetField(acfToDrawing, CatalogRowOf(Item),
                                Item->Checked() ? QStringLiteral("1") : QStringLiteral("0"));
    Item->SetSmallIcon(Item->Checked() ? QStringLiteral("draw_sw") : QStringLiteral("empty"));
    CatalogTracked();
}

void frmOptions::cboIzml_Click()
{
    // The tooltip repeats the full text of the choice and is renewed even for the item that
    // records no value.
    cboIzml->setToolTip(cboIzml->currentText());
    const std::optional<QString> sChoice = OptionsTitle::IzmlChoice(cboIzml->currentText());
    // The item that stands for no value leaves the pending value and flag.
    if (sChoice)
        Tracked([&] { m_edits.Text(QStringLiteral("IzmlValue"), *sChoice, cfgIzmlValue); });
}

void frmOptions::optFrequent_Click(int Index)
{
    WindowUpdateLock locked(this);
    // Ticking rows below can raise lvFrequentMate_ItemCheck, which writes to the database. With
    // mbLoad set it returns at once, so merely showing a list does not store marks.
    FlagGuard filling(mbLoad);
    // Hidden while it is emptied and refilled; the last line shows it again.
    lvFrequentMate->setVisible(false);
    lvFrequentMate->ClearItems();
    // The rows are worked out from the two cached lists, without a database call, so changing the
    // mode shows the state of the last FrequentMatesRead.
    for (const OptionsTitle::MateRow& row :
         OptionsTitle::MateRows(m_allMates, FrequentPartOf(m_frequentMates), Index)) {
        ListItem* item = lvFrequentMate->AddItem(row.sMate);
        item->SetToolTipText(row.sMate);
        item->SetChecked(row.bFrequent);
    }
    lvFrequentMate->setVisible(true);
}

void frmOptions::lvFrequentMate_ItemCheck(ListItem* Item)
{
    if (mbLoad || !oHalvin)
        return;
    // The mark is stored at once and bypasses m_edits, so it neither waits for Apply nor enables
    // it.
    oHalvin->FrequentMateToDB(MatesTable(), MatesField(), Item->Text(), Item->Checked());
    // Read back before counting, so the captions show the new numbers. The rows are not rebuilt: a
    // material unticked in the "Часто" mode stays visible until a mode is selected again.
    FrequentMatesRead();
    FrequentMatesCount();
}

void frmOptions::FrequentMatesCount()
{
    const QStringList captions =
        OptionsTitle::MateModeCaptions(OptionsTitle::CountMates(m_allMates, FrequentPartOf(m_frequentMates)));
    // The captions come in the order of the modes, and MateModeCaptions has to supply at least
    // three of them, because they are taken by index.
    for (int i = 0; i < 3; ++i)
        optFrequent[i]->setText(captions[i]);
}
