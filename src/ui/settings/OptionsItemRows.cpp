// The item numbers and empty rows of the settings page "&Сп": the first
// item number and four rows of number boxes, one box per section, each row
// stored as one list.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/options/OptionsSpecRules.h"
#include "ui/settings/OptionsImages.h"
#include "ui/settings/frmOptions.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/InputEvents.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TwipsControls.h"
#include "ui/widgets/VbColor.h"

namespace {

// Columns of the sections: the item frame's and the empty-row frame's.
const double kItemColumnLeft = 2520;
const double kItemColumnStep = 420;
// Eight columns have to fit where the item frame has seven, so the step is narrower: the last
// starts at 2520 + 370 * 7 = 5110 and its 360-wide picture ends at 5470, inside the 5580-wide
// frame.
const double kRowsColumnStep = 370;
const qint64 kRowBoxBlack = Colors::RGB(0, 0, 0);
const qint64 kComplexesBack = Colors::RGB(224, 224, 224);

QString RowBoxName(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QLineEdit* RowBox(QWidget* frame, const char* name, int index, double left, double top, double width)
{
    auto* box = Twips::Placed(new QLineEdit(frame), RowBoxName(name, index), left, top, width, 285);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

PictureBox* SectionBox(QWidget* frame, const char* name, int index, double left, const OptionsImages::Section& section,
                       const ImageList& images)
{
    // The picture takes 555 to 885, between the upper boxes, which end at 525, and the lower ones,
    // which start at 930; both frames use the same heights.
    auto* picture = Twips::Placed(new PictureBox(frame), RowBoxName(name, index), left, 555, 360, 330);
    picture->SetBorder3D(false);
    picture->SetPicture(images.Picture(QLatin1String(section.key)));
    picture->setToolTip(QString::fromUtf8(section.name));
    return picture;
}

void ComplexesShut(QLineEdit* box)
{
    box->setEnabled(false);
    SetBackColor(box, Colors::Color(kComplexesBack));
}

template <std::size_t N>
void ItemRowTexts(const std::array<QLineEdit*, N>& boxes, const std::array<qint32, N>& values)
{
    // Both arrays share the same N, so a list of settings of the wrong length does not compile;
    // value i goes to box i.
    for (std::size_t i = 0; i < N; ++i)
        boxes[i]->setText(QString::number(values[i]));
}

// A wrapped label breaks before its range "(1—99) :", not inside it: word
// joiners hold the dash to its numbers, a no-break space the colon.
QString RangeUnbroken(QString sText)
{
    return sText.replace(QStringLiteral("—"), QStringLiteral("\u2060—\u2060"))
        .replace(QStringLiteral(" :"), QStringLiteral("\u00A0:"));
}

} // namespace

// Builds two frames laid out in columns, one column to a section, with a row of boxes above the
// pictures and one below. ilOptions must hold the section pictures before this runs, as SectionBox
// takes them at once.
void frmOptions::CreateItemRows()
{
    QFrame* page = fraOptions[2];
    fraPoziSp =
        Twips::Placed(new QGroupBox(QStringLiteral("Номера позиций "), page), "fraPoziSp", 6495, 3000, 5580, 1335);
    lblPozi[2] = Twips::Label(fraPoziSp, "lblPozi(2)", QStringLiteral("Ре&зерв номеров перед разделом (0—99):"), 120,
                              180, 2295, 390);
    lblPozi[0] = Twips::Label(fraPoziSp, "lblPozi(0)", QStringLiteral("П&ервый номер (1—999) :"), 120, 600, 1935, 255);
    txtFirstItem = Twips::Placed(new QLineEdit(fraPoziSp), "txtFirstItem", 2040, 570, 435, 285);
    txtFirstItem->setAlignment(Qt::AlignCenter);
    lblPozi[1] =
        Twips::Label(fraPoziSp, "lblPozi(1)", QStringLiteral("&Шаг номеров в разделе (1—99) :"), 120, 900, 2295, 390);
    // Steps and reserves are shifted by one column: step c stands under section c for 0 to 5,
    // reserve c - 1 over section c for 1 to 6. So txtItemReserve[0] belongs to the second section,
    // "asm", and the last, "wire", has a reserve but no step.
    for (int c = 0; c < 7; ++c) {
        const double left = kItemColumnLeft + kItemColumnStep * c;
        imgItems[c] = SectionBox(fraPoziSp, "imgItems", c, left, OptionsImages::kItemSections[c], ilOptions);
        if (c < 6)
            txtItemStep[c] = RowBox(fraPoziSp, "txtItemStep", c, left, 930, 375);
        if (c > 0)
            txtItemReserve[c - 1] = RowBox(fraPoziSp, "txtItemReserve", c - 1, left, 240, 375);
    }
    lblPozi[0]->setBuddy(txtFirstItem);
    // The access key leads to box 1 because box 0 is shut below, and a disabled box cannot take
    // the focus.
    lblPozi[1]->setBuddy(txtItemStep[1]);
    lblPozi[2]->setBuddy(txtItemReserve[0]);

    fraNumPos = Twips::Placed(new QGroupBox(QStringLiteral("Пустых строк"), page), "fraNumPos", 6495, 4440, 5580, 1755);
    lblRows[1] =
        Twips::Label(fraNumPos, "lblRows(1)", QStringLiteral("&До заголовка раздела (1—99):"), 120, 180, 2295, 390);
    lblRows[0] = Twips::Label(fraNumPos, "lblRows(0)", QStringLiteral("&Между записями внутри раздела (0—99) :"), 120,
                              900, 2295, 390);
    lblRows[2] = Twips::Label(fraNumPos, "lblRows(2)", QStringLiteral("До приме&чания к спецификации (1—9) :"), 120,
                              1290, 2295, 390);
    for (int c = 0; c < 8; ++c) {
        const double left = kItemColumnLeft + kRowsColumnStep * c;
        imgEmptyRows[c] =
            SectionBox(fraNumPos, "imgEmptyRows", c, left, OptionsImages::kEmptyRowSections[c], ilOptions);
        txtEmptyRowsSect[c] = RowBox(fraNumPos, "txtEmptyRowsSect", c, left, 240, 345);
        txtEmptyRowsRec[c] = RowBox(fraNumPos, "txtEmptyRowsRec", c, left, 930, 345);
    }
    // The ninth number has no section column: it is the gap before the note, yet it belongs to the
    // same row and is recorded with it.
    txtEmptyRowsSect[8] = RowBox(fraNumPos, "txtEmptyRowsSect", 8, kItemColumnLeft, 1290, 345);
    lblRows[0]->setBuddy(txtEmptyRowsRec[0]);
    lblRows[1]->setBuddy(txtEmptyRowsSect[0]);
    lblRows[2]->setBuddy(txtEmptyRowsSect[8]);
    for (QLineEdit* box : {txtItemStep[0], txtEmptyRowsRec[1], txtEmptyRowsSect[1]})
        ComplexesShut(box);
    for (QLabel* label : {lblPozi[1], lblPozi[2], lblRows[0], lblRows[1], lblRows[2]}) {
        label->setText(RangeUnbroken(label->text()));
        label->setWordWrap(true);
    }
}

void frmOptions::ConnectItemRows()
{
    Events::OnChange(txtFirstItem, [this] { txtFirstItem_Change(); });
    // The handlers pass the whole row with the index, because a row is recorded as one value under
    // one key.
    Events::OnChangeEach(txtItemStep, [this](int i) { ItemRowsChange(txtItemStep, i, OptionsSpec::kItemsStepKey); });
    Events::OnChangeEach(txtItemReserve,
                         [this](int i) { ItemRowsChange(txtItemReserve, i, OptionsSpec::kItemsReserveKey); });
    Events::OnChangeEach(txtEmptyRowsRec,
                         [this](int i) { ItemRowsChange(txtEmptyRowsRec, i, OptionsSpec::kEmptyRowsRecKey); });
    Events::OnChangeEach(txtEmptyRowsSect,
                         [this](int i) { ItemRowsChange(txtEmptyRowsSect, i, OptionsSpec::kEmptyRowsSectKey); });
    QList<QLineEdit*> boxes{txtFirstItem};
    boxes << QList<QLineEdit*>(txtItemStep.begin(), txtItemStep.end())
          << QList<QLineEdit*>(txtItemReserve.begin(), txtItemReserve.end())
          << QList<QLineEdit*>(txtEmptyRowsRec.begin(), txtEmptyRowsRec.end())
          << QList<QLineEdit*>(txtEmptyRowsSect.begin(), txtEmptyRowsSect.end());
    for (QLineEdit* box : boxes)
        Events::OnGotFocus(box, [box] { TextBoxSelectAll(box); });
}

void frmOptions::ItemRowsLoad()
{
    // 1
    txtFirstItem->setText(QString::number(cfgFirstItem));
    // 2
    ItemRowTexts(txtItemReserve, std::array<qint32, 6>{cfgItemsReserve0, cfgItemsReserve1, cfgItemsReserve2,
                                                       cfgItemsReserve3, cfgItemsReserve4, cfgItemsReserve5});
    ItemRowTexts(txtItemStep, std::array<qint32, 6>{cfgItemsStep0, cfgItemsStep1, cfgItemsStep2, cfgItemsStep3,
                                                    cfgItemsStep4, cfgItemsStep5});
    // 3
    ItemRowTexts(txtEmptyRowsRec,
                 std::array<qint32, 8>{cfgEmptyRowsRec0, 0, cfgEmptyRowsRec2, cfgEmptyRowsRec3, cfgEmptyRowsRec4,
                                       cfgEmptyRowsRec5, cfgEmptyRowsRec6, cfgEmptyRowsRec7});
    // Index 1 is the complexes' column, whose box is shut, so it shows the fixed number 1 and no
    // setting is read; the row of records above has 0 there. The ninth value goes to the box set
    // apart below the columns.
    ItemRowTexts(txtEmptyRowsSect,
                 std::array<qint32, 9>{cfgEmptyRowsSect0, 1, cfgEmptyRowsSect2, cfgEmptyRowsSect3, cfgEmptyRowsSect4,
                                       cfgEmptyRowsSect5, cfgEmptyRowsSect6, cfgEmptyRowsSect7, cfgEmptyRowsSect8});
}

void frmOptions::txtFirstItem_Change()
{
    // ItemRowsLoad writes to this box as well; without the test, loading could be recorded as an
    // edit.
    if (mbLoad)
        return;
    const QString sInEffect = QString::number(cfgFirstItem);
    const bool bValid = OptionsSpec::FirstItemValid(txtFirstItem->text());
    SetForeColor(txtFirstItem, Colors::Color(bValid ? kRowBoxBlack : Colors::vbRed));
    // Text that fails the check is not recorded: the value in effect goes in its place. With 5 in
    // effect and a bad entry, the box turns red and "5" is what gets passed on.
    m_edits.Text(QStringLiteral("FirstItem"), bValid ? txtFirstItem->text() : sInEffect, sInEffect);
    ApplyEnabled();
}

// Handles one changed box of a row. The whole row is judged together, since its numbers share one
// key; the rule in OptionsSpec::ItemRowsChange returns the box's colour, the list to keep pending
// and whether it counts as a change.
void frmOptions::ItemRowsChange(std::span<QLineEdit* const> boxes, int Index, const QString& sKey)
{
    if (mbLoad)
        return;
    const QString sStored = Settings::GetSetting(sKey, OptionsSpec::RowDefaultList(sKey));
    QStringList texts;
    QList<bool> red;
    for (QLineEdit* box : boxes) {
        texts.append(box->text());
        // The colour doubles as state: red is how an earlier failed entry is remembered. The
        // colour compared here must therefore be the one set below.
        red.append(ForeColor(box) == Colors::Color(Colors::vbRed));
    }
    const OptionsSpec::RowChange change = OptionsSpec::ItemRowsChange(sKey, texts, red, Index, sStored);
    // Coloured after the texts and colours were gathered, so the rule still sees the colour
    // boxes[Index] had before this change.
    SetForeColor(boxes[Index], Colors::Color(change.bBoxRed ? Colors::vbRed : kRowBoxBlack));
    m_edits.SetPending(sKey, change.sPending);
    m_edits.SetChanged(sKey, change.bChanged);
    ApplyEnabled();
}
