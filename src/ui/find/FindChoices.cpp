// The find window's search choices: texts and their histories, sheets,
// kinds with their counts, options, the start buttons and the printers.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/SettingsStore.h"
#include "app/widgets/WinAPIWindows.h"
#include "ui/find/FindHistoryCombo.h"
#include "ui/find/FindImages.h"
#include "ui/find/FindTwoWayCheckBox.h"
#include "ui/find/frmFindSW.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TwipsControls.h"
#include "ui/widgets/VbColor.h"

namespace {

// Red is the low byte, as in Visual Basic colour values. RunItem tells a bad sheet list by
// comparing with vbRed, so both constants must give the same colour.
constexpr qint64 kFindRed = 0x0000FF;

// One row per kind; the row number is the kind's index in chkFindIn, imgFindIn and mbArrFindIn, so
// rows cannot be reordered alone. The tag is the first caption and also the Tag property from
// which later captions and the report's names are taken.
struct FindKindLabel {
    const char* tag;
    const char* tip;
};

// clang-format off
const FindKindLabel kFindKindLabels[kFindKindCount] = {
    {"Свойства черт.", "Свойства файла"},
    {"Блоки       ", "Поиск и замена текста в атрибутах блоков"},
    {"Заметки - форм.", "Заметки внутри форматов"},
    {"Заметки - листы", "Заметки на листах"},
    {"Заметки - виды", "Заметки, прикрепленные к видам"},
    {"Размеры     ", "Видимые размеры"},
    {"Номера позиций", "Номера позиций"},
    {"Знаки шерохов.", "Знаки шероховатости"},
    {"Допуски ф. и р.", "Допуски формы и расположения"},
    {"Знаки сварки (поиск)", "Знаки сварки, склейки, пайки"},
    {"Общие таблицы", "Общие таблицы"},
};
// clang-format on

void SetFindBold(QWidget* w, bool bBold)
{
    QFont font = w->font();
    font.setBold(bBold);
    w->setFont(font);
}

} // namespace

// Has to run before ConnectChoices, which hooks the controls and line edits made here, and after
// the frames exist, since they are the parents.
void frmFindSW::CreateChoices()
{
    using Twips::Placed;
    QWidget* g = fraFind;
    lblFind[0] = Twips::Label(g, "lblFind", QStringLiteral("Найти&:"), 120, 180, 1500, 225);
    lblReplace = Twips::Label(g, "lblReplace", QStringLiteral("&Заменить на:"), 120, 780, 1500, 225);
    for (int i = 0; i < 2; ++i) {
        cbFind[i] = Placed(new FindHistoryCombo(g), "cbFind", 120, 405 + i * 600, 3000, 315);
        // Comes first: only an editable combo has the line edit that setCompleter needs and
        // ConnectChoices hooks.
        cbFind[i]->setEditable(true);
        // Enter would otherwise add the typed text to the list; cmdStart_Click adds it through
        // RecentListAdd when a run starts.
        cbFind[i]->setInsertPolicy(QComboBox::NoInsert);
        // What is typed is what is looked for or put in: the history offers
        // its entries in its list and completes nothing in place.
        cbFind[i]->setCompleter(nullptr);
        Timer1[i] = new QTimer(this);
        Timer1[i]->setObjectName(QStringLiteral("Timer1"));
        Timer1[i]->setSingleShot(true);
    }
    lblFind[0]->setBuddy(cbFind[0]);
    lblReplace->setBuddy(cbFind[1]);
    cmdChange = Twips::Button(g, "cmdChange", QString(), 3180, 645, 390, 390, QStringLiteral("Поменять местами"));
    cmdChange->setIcon(FindImages::SwapPicture());
    cmdChange->setAutoDefault(false);

    g = fraPlace;
    const char* options[] = {"Все листы:", "Активный лист:", "Номера листов :"};
    for (int i = 0; i < 3; ++i)
        optSheets[i] = Placed(new QRadioButton(QString::fromUtf8(options[i]), g), "optSheets", 120, 240 + i * 270,
                              i == 0 ? 1260 : 1560, 255);
    lblAll = Twips::Label(g, "lblAll", QString(), 1440, 240, 2160, 255);
    lblCurr = Twips::Label(g, "lblCurr", QString(), 1740, 510, 900, 255);
    txtSheets = Placed(new QLineEdit(g), "txtSheets", 1740, 765, 1860, 285);
    lblExample = Twips::Label(g, "lblExample", QStringLiteral("Например: 1, 3, 5-12, 15"), 420, 1065, 3180, 225);
    txtSheets->setEnabled(false);
    lblExample->setEnabled(false);
    SetBackColor(txtSheets, Colors::Color(Colors::vbButtonFace));

    FindImages::FillKinds(imlFindIn, imlFindInDis);
    chkAll = Placed(new FindTwoWayCheckBox(QStringLiteral("Все объекты листов"), g), "chkAll", 120, 1890, 3480, 255);
    // Rows 0 and 1 stand at 1350 and 1620, chkAll at 1890, and the rest go on from 2190, so row 4
    // is at 2190 + 2 * 270 = 2730. The picture keys count from 1, hence k + 1.
    for (int k = 0; k < kFindKindCount; ++k) {
        // Properties and blocks above the box for all the sheets' kinds.
        const double T = k < 2 ? 1350 + k * 270 : 2190 + (k - 2) * 270;
        const QString sTag = QString::fromUtf8(kFindKindLabels[k].tag);
        imgFindIn[k] = Twips::Label(g, "imgFindIn", QString(), 120, T, 240, 240);
        imgFindIn[k]->setPixmap(imlFindInDis.Picture(QString::number(k + 1)));
        chkFindIn[k] =
            Twips::Check(g, "chkFindIn", sTag, 420, T - 8, 3240, 255, QString::fromUtf8(kFindKindLabels[k].tip));
        chkFindIn[k]->setProperty("Tag", sTag);
    }

    g = fraParam;
    // Takes the same place as chkWholeWord below, so the two cannot be shown together.
    chkOnlySelected = Twips::Check(g, "chkOnlySelected", QStringLiteral("Выделенное"), 120, 240, 3400, 255);
    chkOnlySelected->hide();
    chkOnlySelected->setEnabled(false);
    chkWholeWord = Twips::Check(g, "chkWholeWord", QStringLiteral("Тол&ько слово целиком"), 120, 240, 3400, 255);
    chkWholeWord->setEnabled(false);
    chkLetterCase = Twips::Check(g, "chkLetterCase", QStringLiteral("Учитывать регистр"), 120, 495, 3400, 255);

    g = fraOptions;
    chkSelFoundText = Twips::Check(g, "chkSelFoundText", QStringLiteral("Выделить найденный текст"), 120, 240, 3400,
                                   255, QStringLiteral("Выделение красным цветом"));
    chkShowReport = Twips::Check(g, "chkShowReport", QStringLiteral("Показать отчёт"), 120, 495, 3400, 255);
}

void frmFindSW::ConnectChoices()
{
    for (int i = 0; i < 2; ++i) {
        // Typing changes the text; a history entry chosen only re-evaluates
        // the buttons.
        Events::Connect(cbFind[i], &QComboBox::textActivated, this, [this] { FindReplaceEnabled(); });
        // textEdited comes from the user's typing, not from setEditText, which is why
        // cmdChange_Click calls cbFind_Change itself.
        Events::Connect(cbFind[i]->lineEdit(), &QLineEdit::textEdited, this, [this, i] { cbFind_Change(i); });
        cbFind[i]->onDropDown = [this, i] { WinAPI::ComboDropWidth(this, cbFind[i], Timer1[i], 0); };
        Events::Connect(Timer1[i], &QTimer::timeout, this, [this, i] {
            Timer1[i]->stop();
            WinAPI::ComboDropHeight(this, cbFind[i]);
        });
    }
    Events::Connect(cmdChange, &QPushButton::clicked, this, &frmFindSW::cmdChange_Click);
    Events::OnClickEach(optSheets, [this](int i) { optSheets_Click(i); });
    Events::OnChange(txtSheets, [this] { txtSheets_Change(); });
    Events::OnClick(chkAll, [this] { chkAll_Click(); });
    Events::OnClickEach(chkFindIn, [this](int k) { chkFindIn_Click(k); });
    Events::OnClick(chkOnlySelected, [this] { chkOnlySelected_Click(); });
    Events::OnClick(chkSelFoundText, [this] { chkSelFoundText_Click(); });
    for (QCheckBox* box : {chkWholeWord, chkLetterCase, chkShowReport})
        Events::OnClick(box, [this] { CommonStep(); });
    Events::OnClickEach(cboPrinter, [this](int i) { cboPrinter_Click(i); });
}

// The empty first entry means no printer. An empty stored name matches it at index 0; a name not
// in the list gives -1.
void frmFindSW::FillPrinters()
{
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    for (int i = 0; i < int(cboPrinter.size()); ++i) {
        QComboBox* combo = cboPrinter[i];
        combo->clear();
        combo->addItem(QString());
        combo->addItems(printers);
        const QString sStored = Settings::GetSetting(QStringLiteral("PrnterName") + QString::number(i));
        // An exact match; a printer no longer installed leaves nothing chosen.
        int index = -1;
        for (int n = 0; n < combo->count() && index < 0; ++n)
            if (combo->itemText(n) == sStored)
                index = n;
        combo->setCurrentIndex(index);
        // Sets the bold label and the tooltip. With mbLoading clear it also saves the current
        // text, which for a printer not found would replace the stored name with an empty one.
        cboPrinter_Click(i);
    }
}

// The count and the time on show belong to the last run, so the handlers of the choices clear them
// first.
void frmFindSW::CommonStep()
{
    SetReportText(QString());
    SetStatus(QString());
}

// Needs a kind as well as the texts; chkOnlySelected counts as one, because it stands in for the
// kind boxes it disables. cmdStart[2] is not touched.
void frmFindSW::FindReplaceEnabled()
{
    bool bKind = chkOnlySelected->isChecked();
    for (const QCheckBox* kind : chkFindIn)
        bKind = bKind || kind->isChecked();
    const FindChoice::StartButtons buttons =
        FindChoice::StartButtonsEnabled(cbFind[0]->currentText(), cbFind[1]->currentText(), bKind);
    cmdStart[0]->setEnabled(buttons.bFind);
    cmdStart[1]->setEnabled(buttons.bReplace);
}

// Returns the flags of the listed sheets, judged against mnShCount, and as a side effect paints
// the text red when the list is not valid. RunItem reads the validity back from that colour, so
// the painting is part of the result.
QList<bool> frmFindSW::SheetNumbersTextColor()
{
    const FindChoice::SheetFlags sheets = FindChoice::SheetList(txtSheets->text(), mnShCount);
    SetForeColor(txtSheets, Colors::Color(sheets.bValid ? Colors::vbWindowText : kFindRed));
    return sheets.flags;
}

// Opens the sheet field for the listed option alone and rewrites the kind captions for the scope.
// txtSheets_Change calls it as well, so it goes by the index given and not by the button checked.
void frmFindSW::optSheets_Click(int index)
{
    CommonStep();
    const bool bListed = index == FindChoice::kListedSheets;
    txtSheets->setEnabled(bListed);
    lblExample->setEnabled(bListed);
    SetBackColor(txtSheets, Colors::Color(bListed ? Colors::vbWindowBackground : Colors::vbButtonFace));
    lblAll->setEnabled(index == FindChoice::kAllSheets);
    lblCurr->setEnabled(index == FindChoice::kActiveSheet);
    const QList<bool> flags = bListed ? SheetNumbersTextColor() : QList<bool>();
    for (int k = 0; k < kFindKindCount; ++k) {
        // No value leaves the caption as it is. The Tag property is the source, not the text on
        // screen, so repeated calls do not build on an earlier caption.
        const std::optional<QString> sCaption =
            FindChoice::KindCaption(chkFindIn[k]->property("Tag").toString(), k, mnArrCount, index, mnActShNumb, flags);
        if (sCaption)
            chkFindIn[k]->setText(*sCaption);
    }
}

void frmFindSW::cbFind_Change(int)
{
    CommonStep();
    FindReplaceEnabled();
}

void frmFindSW::cmdChange_Click()
{
    CommonStep();
    // Kept aside because the next line overwrites the first box.
    const QString sFind = cbFind[0]->currentText();
    cbFind[0]->setEditText(cbFind[1]->currentText());
    cbFind_Change(0);
    cbFind[1]->setEditText(sFind);
    cbFind_Change(1);
}

void frmFindSW::txtSheets_Change()
{
    CommonStep();
    SheetNumbersTextColor();
    // The field is enabled under this option alone, so typing refreshes the captions just as a
    // click on it would.
    optSheets_Click(FindChoice::kListedSheets);
}

void frmFindSW::chkAll_Click()
{
    CommonStep();
    lblPdfCount->clear();
    lblPrintCount->clear();
    // A copy, because a kind's handler may set chkAll during the loop: after the first of nine
    // ticks it would read PartiallyChecked and the remaining kinds would get that state.
    const Qt::CheckState state = chkAll->checkState();
    if (state == Qt::PartiallyChecked)
        return;
    // Holds back FindReplaceEnabled in the handlers of the kinds, so the buttons are worked out
    // once, after the loop.
    mbKindsByAll = true;
    for (int k = KindIndex(FindKind::FormatNote); k < kFindKindCount; ++k)
        chkFindIn[k]->setCheckState(state);
    mbKindsByAll = false;
    FindReplaceEnabled();
}

void frmFindSW::chkFindIn_Click(int index)
{
    CommonStep();
    const bool bChecked = chkFindIn[index]->isChecked();
    const QString sKey = QString::number(index + 1);
    imgFindIn[index]->setPixmap(bChecked ? imlFindIn.Picture(sKey) : imlFindInDis.Picture(sKey));
    if (index >= KindIndex(FindKind::FormatNote)) {
        int nChecked = 0;
        for (int k = KindIndex(FindKind::FormatNote); k < kFindKindCount; ++k)
            nChecked += chkFindIn[k]->isChecked() ? 1 : 0;
        const int nSheetKinds = kFindKindCount - KindIndex(FindKind::FormatNote);
        // With nine sheet kinds, nine ticks give Checked, none gives Unchecked and four give
        // PartiallyChecked. Properties and blocks are not counted.
        chkAll->setCheckState(nChecked == nSheetKinds ? Qt::Checked
                              : nChecked == 0         ? Qt::Unchecked
                                                      : Qt::PartiallyChecked);
    }
    if (!mbKindsByAll)
        FindReplaceEnabled();
}

void frmFindSW::chkOnlySelected_Click()
{
    CommonStep();
    // The kind boxes are disabled but keep their ticks, so clearing this box brings the earlier
    // choice back.
    const bool bKinds = !chkOnlySelected->isChecked();
    chkAll->setEnabled(bKinds);
    for (QCheckBox* kind : chkFindIn)
        kind->setEnabled(bKinds);
    FindReplaceEnabled();
}

void frmFindSW::chkSelFoundText_Click()
{
    // Also brings the report label to the new colour, by way of lblReport_Change.
    CommonStep();
    const bool bRed = chkSelFoundText->isChecked();
    SetForeColor(chkSelFoundText, Colors::Color(bRed ? kFindRed : Colors::vbButtonText));
    for (FindHistoryCombo* combo : cbFind) {
        SetForeColor(combo, Colors::Color(bRed ? kFindRed : Colors::vbWindowText));
        SetFindBold(combo, bRed);
    }
}

void frmFindSW::cboPrinter_Click(int index)
{
    QComboBox* combo = cboPrinter[index];
    // Index 0 is the empty entry and -1 no choice at all, so the label turns bold for a real
    // printer alone.
    SetFindBold(lblSize[index], combo->currentIndex() > 0);
    combo->setToolTip(combo->currentText());
    // FillPrinters reads the same key, so its spelling has to stay alike in both places, or the
    // stored choices are no longer found.
    if (!mbLoading)
        Settings::SaveSetting(QStringLiteral("PrnterName") + QString::number(index), combo->currentText());
}
