// The settings page "&Сп": the variant of the specification, its sections'
// order and grouping, the standards, the note column's symbols and texts,
// the carrying of records and the wiring documents.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/VbText.h"
#include "app/options/OptionsSpecRules.h"
#include "database/clsHalvin.h"
#include "ui/settings/OptionsImages.h"
#include "ui/settings/frmOptions.h"
#include "ui/widgets/CheckListBox.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/GraphicalButtons.h"
#include "ui/widgets/InputEvents.h"
#include "ui/widgets/MultiLineTextBox.h"
#include "ui/widgets/TwipsControls.h"
#include "ui/widgets/VbColor.h"

namespace {

// The index of a caption is the value stored for ObozSortBy, from 0 to 2, so the order of the
// three is part of the setting's meaning.
const char* const kObozSortCaptions[] = {"Располагать записи в алфавитном порядке обозначений",
                                         "Обозначения, не соответствующие ОН, располагать в начале раздела",
                                         "Обозначения, не соответствующие ОН, располагать в конце раздела"};
// The index is the value of MassForDetaLessDrawing: the middle text is stored as "1".
const char* const kMassBCHItems[] = {"Ничего", "Массу одной дет.", "Массу всех дет."};
// The two defaults differ from each other, so putting both back ends the state in which the
// symbols are equal and shown in red.
const char* const kSymbolDefaults[] = {"0", "1"};

// Builds the name of one member of a control array: "optVarSp" with 1 gives "optVarSp(1)".
QString SpecIndexed(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// The option whose index the value in effect gives; none for another value.
template <std::size_t N>
void SpecOptionOf(const std::array<QRadioButton*, N>& options, const QString& sValue)
{
    // The success flag is needed because toInt also returns 0 for text that is no number; without
    // it an empty setting would tick the first option. With three options "2" ticks the last one,
    // while "3" and "-1" leave the buttons as they were.
    bool bNumber = false;
    const int n = sValue.toInt(&bNumber);
    if (bNumber && n >= 0 && n < int(N))
        options[n]->setChecked(true);
}

// The red text colour doubles as the state "both symbols are equal": txtSym_Change sets it and
// TextBoxOrigBorrColor asks for it here. Using red on these boxes for another purpose would
// trigger a reset to the defaults.
bool SpecRed(const QWidget* box)
{
    return ForeColor(box) == Colors::Color(Colors::vbRed);
}

} // namespace

// Builds the page in fraOptions[2], which must exist already; SpecOptionsLoad puts the values in
// later. The numbers in chkBox are fixed identities that the loader uses again, not positions on
// the page, so a new box needs a free number.
void frmOptions::CreateSpecPage()
{
    QFrame* page = fraOptions[2];
    Frame2 = Twips::Placed(new QGroupBox(QStringLiteral("Вариант спецификации по ГОСТ 2.113 :"), page), "Frame2", 60, 0,
                           6375, 555);
    // Index 0 is variant А. The loader and optVarSp_Click both test optVarSp[0] to decide whether
    // chkBox[11] can be used.
    const char* const variants[] = {"А", "Б"};
    for (int i = 0; i < 2; ++i)
        optVarSp[i] = Twips::Placed(new QRadioButton(QString::fromUtf8(variants[i]), Frame2),
                                    SpecIndexed("optVarSp", i), 120 + 720 * i, 240, 615, 255);
    chkBox[24] =
        Twips::Check(Frame2, "chkBox(24)", QStringLiteral("Выполнять ГОСТ 2.113 п. 5.5.2 д)"), 1680, 240, 4575, 255);

    fraPere = Twips::Placed(new QGroupBox(QStringLiteral("Раздел \"Переменные данные для исполнений\""), page),
                            "fraPere", 60, 600, 6375, 1035);
    chkBox[11] =
        Twips::Check(fraPere, "chkBox(11)", QStringLiteral("в спецификациях по варианту А начинать с нового листа"),
                     120, 240, 6135, 255);
    chkBox[23] = Twips::Check(
        fraPere, "chkBox(23)",
        QStringLiteral("\"Различие исполнений ... по сборочному чертежу\"\n — сразу под заголовком раздела"), 120, 510,
        6135, 435);

    fraSort =
        Twips::Placed(new QGroupBox(QStringLiteral("Сортировка в разделах \"Сборочные единицы\" и \"Детали\""), page),
                      "fraSort", 60, 1680, 6375, 1035);
    for (int i = 0; i < 3; ++i)
        optObozSortBy[i] = Twips::Placed(new QRadioButton(QString::fromUtf8(kObozSortCaptions[i]), fraSort),
                                         SpecIndexed("optObozSortBy", i), 120, 240 + 255 * i, 6195, 255);

    fraGroup =
        Twips::Placed(new QGroupBox(QStringLiteral("&Группировать записи:"), page), "fraGroup", 60, 2760, 6375, 3435);
    // Pairs the chkBox number with its tooltip; groupPictures runs parallel to it, so both arrays
    // have to be changed together. The buttons land at 120, 2205 and 4290 twips.
    const std::pair<int, const char*> groups[] = {{5, "Стандартные изделия"}, {9, "Прочие изделия"}, {10, "Материалы"}};
    const char* const groupPictures[] = {"stan", "prch", "mate"};
    for (int i = 0; i < 3; ++i) {
        auto* button = Twips::Placed(new GraphicalCheckBox(fraGroup), SpecIndexed("chkBox", groups[i].first),
                                     120 + 2085 * i, 240, 555, 435);
        button->setIcon(ilOptions.Icon(QLatin1String(groupPictures[i])));
        button->setToolTip(QString::fromUtf8(groups[i].second));
        chkBox[groups[i].first] = button;
    }
    frmStan =
        Twips::Placed(new QGroupBox(QStringLiteral("&Стандартные изделия"), fraGroup), "frmStan", 60, 720, 2025, 2595);
    lstStan = Twips::Placed(new CheckListBox(frmStan), "lstStan", 60, 240, 1905, 1755);
    fraPrch = Twips::Placed(new QGroupBox(QStringLiteral("Прочие изделия"), fraGroup), "fraPrch", 2145, 720, 2025, 915);
    const char* const prchTips[] = {"Сгруппированные записи сортировать в алфавитном порядке",
                                    "Сгруппированные записи сортировать в порядке возрастания параметров"};
    const char* const sortPictures[] = {"sortAlpha", "sortParam"};
    // One pass makes the matching buttons of both groups, which share their pictures. Their
    // parents differ, frmStan and fraPrch, so a choice in one group does not untick the other.
    for (int i = 0; i < 2; ++i) {
        optStanSortBy[i] = Twips::Placed(new GraphicalOptionButton(frmStan), SpecIndexed("optStanSortBy", i),
                                         60 + 600 * i, 2055, 555, 435);
        // These buttons are created disabled: they display the sort order in effect and are not
        // meant to be clicked.
        optStanSortBy[i]->setEnabled(false);
        optPrchSortBy[i] = Twips::Placed(new GraphicalOptionButton(fraPrch), SpecIndexed("optPrchSortBy", i),
                                         60 + 600 * i, 300, 555, 435);
        optPrchSortBy[i]->setToolTip(QString::fromUtf8(prchTips[i]));
        for (QRadioButton* option : {optStanSortBy[i], optPrchSortBy[i]})
            option->setIcon(ilOptions.Icon(QLatin1String(sortPictures[i])));
    }
    fraMate = Twips::Placed(new QGroupBox(QStringLiteral("Материалы"), fraGroup), "fraMate", 4230, 720, 2085, 915);
    chkBox[13] = Twips::Check(fraMate, "chkBox(13)", QStringLiteral("Длина в метрах"), 60, 300, 1965, 255);
    chkBox[26] = Twips::Check(fraMate, "chkBox(26)", QStringLiteral("Масса в килограммах"), 60, 570, 1965, 255);

    frmNote = Twips::Placed(new QGroupBox(QStringLiteral("В графе \"Примечание\" указывать :"), page), "frmNote", 6495,
                            0, 5580, 1755);
    chkBox[3] = Twips::Check(frmNote, "chkBox(3)", QStringLiteral("символы для\nдет. и сб. ед.:"), 120, 240, 1575, 435);
    const char* const kinds[] = {"Ориг.\nЗаим.", " Перв.\n Втор."};
    for (int i = 0; i < 2; ++i) {
        optSym[i] = Twips::Placed(new QRadioButton(QString::fromUtf8(kinds[i]), frmNote), SpecIndexed("optSym", i),
                                  1740 + 900 * i, 240, 855, 435);
        // The temporary byte array behind constData() lives until the end of this statement, so
        // the name must not be kept as a bare pointer beyond the call.
        lblSym[i] = Twips::Label(frmNote, SpecIndexed("lblSym", i).toLatin1().constData(), QString(), 3600 + 960 * i,
                                 270, 480, 255);
        txtSym[i] = Twips::Placed(new QLineEdit(frmNote), SpecIndexed("txtSym", i), 4080 + 960 * i, 240, 375, 285);
        txtSym[i]->setAlignment(Qt::AlignCenter);
        txtSym[i]->setToolTip(QStringLiteral("Один символ"));
        // The default stays visible if the stored symbol kind is not recognised, because
        // TextBoxOrigBorrFill then returns without touching the boxes.
        txtSym[i]->setText(QString::fromUtf8(kSymbolDefaults[i]));
    }
    Label3 = Twips::Label(frmNote, "Label3", QStringLiteral("для -&ЛУ, -УД, -УЛ :"), 120, 780, 1815, 255);
    txtPageApprNote = Twips::Placed(new MultiLineTextBox(frmNote), "txtPageApprNote", 1980, 720, 3450, 555);
    // A label's & shortcut works in Qt through its buddy: without this line the mnemonic would not
    // move the focus to the note box.
    Label3->setBuddy(txtPageApprNote);
    lblForWD = Twips::Label(frmNote, "lblForWD", QStringLiteral("для деталей &БЧ :"), 120, 1380, 1815, 255);
    cboMassBCH = Twips::Placed(new QComboBox(frmNote), "cboMassBCH", 1980, 1320, 2415, 315);
    lblForWD->setBuddy(cboMassBCH);

    chkBox[19] = Twips::Check(page, "chkBox(19)", QStringLiteral("&Переносить записи на последующий лист"), 6615, 1800,
                              5400, 255);
    lblDocsForWiring =
        Twips::Label(page, "lblDocsForWiring", QStringLiteral("Документы для электромонтажа:"), 6615, 2130, 2535, 255);
    txtDocsForWiring = Twips::Placed(new QLineEdit(page), "txtDocsForWiring", 9195, 2100, 2820, 285);
    fraStartSpec =
        Twips::Placed(new QGroupBox(QStringLiteral("Редактирование спецификации начинать с загрузки окна"), page),
                      "fraStartSpec", 6495, 2400, 5580, 555);
    const char* const starts[] = {"*Загрузка*", "*Спецификация*"};
    for (int i = 0; i < 2; ++i) {
        optStartSpecWin[i] = Twips::Placed(new QRadioButton(QString::fromUtf8(starts[i]), fraStartSpec),
                                           SpecIndexed("optStartSpecWin", i), 120 + 1800 * i, 240, 1695, 255);
        // Disabled like optStanSortBy: the pair shows the stored choice of start window, which
        // SpecOptionsLoad ticks.
        optStartSpecWin[i]->setEnabled(false);
    }
    chkBox[8] = Twips::Check(
        page, "chkBox(8)",
        QStringLiteral("&Распознавать сборочные единицы и детали с обозначениями по ГОСТ 2.201-80 и Н0.000.005"), 120,
        6300, 11955, 255);
    // The item rows have their own create, connect and load methods, called from the corresponding
    // three methods of this page.
    CreateItemRows();
}

// Needs the controls from CreateSpecPage. Handlers that test mbLoad ignore changes made while the
// page is being filled, so loaders can set values without recording them as edits.
void frmOptions::ConnectSpecPage()
{
    Events::OnClickEach(optVarSp, [this](int i) { optVarSp_Click(i); });
    Events::OnClickEach(optObozSortBy, [this](int i) { optObozSortBy_Click(i); });
    Events::OnClickEach(optPrchSortBy, [this](int i) { optPrchSortBy_Click(i); });
    Events::Connect(lstStan, &CheckListBox::ItemCheck, this, [this](int i) { lstStan_ItemCheck(i); });
    Events::OnClickEach(optSym, [this](int i) { optSym_Click(i); });
    Events::OnChangeEach(txtSym, [this](int i) { txtSym_Change(i); });
    // The pointer is captured by value, so each handler selects the text of its own box after the
    // loop variable has moved on.
    for (QLineEdit* box : txtSym)
        Events::OnGotFocus(box, [box] { TextBoxSelectAll(box); });
    Events::OnChange(txtPageApprNote, [this] { txtPageApprNote_Change(); });
    Events::OnClick(cboMassBCH, [this] { cboMassBCH_Click(); });
    Events::OnChange(txtDocsForWiring, [this] { txtDocsForWiring_Change(); });
    ConnectItemRows();
}

// Copies the settings in effect into the controls. The order matters in places: the variant is set
// before chkBox[11] is enabled by it, and the symbol boxes are coloured before they are filled.
void frmOptions::SpecOptionsLoad()
{
    // 1
    SpecOptionOf(optVarSp, cfgVariantSpec);
    // 2
    chkBox[19]->setChecked(cfgCarryOfRecords);
    chkBox[11]->setChecked(cfgPedaWithNewPage);
    chkBox[8]->setChecked(cfgObozRecognition);
    // Reads the button ticked in step 1 rather than the setting, so the new-page box is usable
    // just when variant А is shown as chosen.
    chkBox[11]->setEnabled(optVarSp[0]->isChecked());
    // 3
    ItemRowsLoad();
    // 4
    chkBox[24]->setChecked(cfgExec552D);
    chkBox[3]->setChecked(cfgMarkSymbols);
    // Has to come before TextBoxOrigBorrFill: it puts the defaults into boxes that are still red,
    // and done afterwards that would overwrite the symbols just loaded.
    TextBoxOrigBorrColor(cfgMarkSymbols);
    SpecOptionOf(optSym, cfgMarkSymbolsType);
    // Fills the boxes for the kind in effect, but a pending symbol, if m_edits has one for that
    // key, takes precedence over the stored one.
    TextBoxOrigBorrFill(cfgMarkSymbolsType);
    // 5
    chkBox[13]->setChecked(cfgSpecLenInMeters);
    chkBox[26]->setChecked(cfgSpecWeightInKg);
    // Disabling does not hide the value: the next line still shows the tick in effect.
    chkBox[23]->setEnabled(!bClientDalvo);
    chkBox[23]->setChecked(cfgRaisUnderHead);
    // 6
    cboMassBCH->clear();
    for (const char* item : kMassBCHItems)
        cboMassBCH->addItem(QString::fromUtf8(item));
    cboMassBCH->setCurrentIndex(cfgMassForDetaLessDrawing.toInt());
    // 7
    SetFieldText(txtPageApprNote, oHalvin ? oHalvin->StringWithBreak2(cfgPageApprovalNote, QStringLiteral("SP_PRMA"))
                                          : cfgPageApprovalNote);
    // 8
    txtDocsForWiring->setText(OptionsSpec::WiringShown(cfgDocsForWiring));
    // 9
    chkBox[5]->setChecked(cfgGroupStan);
    chkBox[9]->setChecked(cfgGroupPrch);
    chkBox[10]->setChecked(cfgGroupMate);
    // 10
    lstStan->Clear();
    // The rows keep the order of arrStandardsAll. lstStan_ItemCheck depends on it, since it hands
    // over ticks by position beside that same array.
    for (const QString& prefix : arrStandardsAll)
        lstStan->AddItem(prefix);
    // An empty setting leaves the whole list unticked; splitting it would give one empty part
    // rather than none.
    if (!cfgStandards.isEmpty()) {
        const QStringList parts = cfgStandards.split(QLatin1Char(','));
        for (int i = 0; i < lstStan->ListCount(); ++i)
            if (parts.contains(lstStan->List(i), Qt::CaseSensitive))
                lstStan->SetSelected(i, true);
    }
    lstStan->SetListIndex(0);
    // 11
    SpecOptionOf(optObozSortBy, cfgObozSortBy);
    // A stored number outside the range of its group ticks nothing, so that group keeps the state
    // it had.
    SpecOptionOf(optStanSortBy, cfgStanSortBy);
    SpecOptionOf(optPrchSortBy, cfgPrchSortBy);
    SpecOptionOf(optStartSpecWin, cfgStatrtSpecWindow);
}

void frmOptions::optVarSp_Click(int Index)
{
    // The bold caption is set before the loading test, so the chosen variant is also marked while
    // the page is being filled.
    SetBold(optVarSp[0], Index == 0);
    SetBold(optVarSp[1], Index == 1);
    if (mbLoad)
        return;
    m_edits.Text(QStringLiteral("VariantSpec"), QString::number(Index), cfgVariantSpec);
    // Switching to variant Б greys the new-page box but keeps its tick, which is there again on
    // the way back to А.
    chkBox[11]->setEnabled(optVarSp[0]->isChecked());
    ApplyEnabled();
}

void frmOptions::optObozSortBy_Click(int Index)
{
    // Index is the button's place in kObozSortCaptions, the number SpecOptionOf later turns back
    // into a tick.
    Tracked([&] { m_edits.Text(QStringLiteral("ObozSortBy"), QString::number(Index), cfgObozSortBy); });
}

void frmOptions::optPrchSortBy_Click(int Index)
{
    Tracked([&] { m_edits.Text(QStringLiteral("PrchSortBy"), QString::number(Index), cfgPrchSortBy); });
}

void frmOptions::lstStan_ItemCheck(int Item)
{
    if (mbLoad)
        return;
    // The first two rows are mandatory. Unticking row 0 or 1 is undone at once and the method
    // leaves without recording an edit; unticking row 2 goes on to the code below.
    if (Item <= 1 && !lstStan->Selected(Item)) {
        lstStan->SetSelected(Item, true);
        return;
    }
    // The full state of the list is collected anew instead of applying the one change, so the
    // recorded text does not depend on the order of the clicks. ticked[i] belongs to
    // arrStandardsAll[i].
    QList<bool> ticked;
    for (int i = 0; i < lstStan->ListCount(); ++i)
        ticked.append(lstStan->Selected(i));
    m_edits.Text(QStringLiteral("Standards"), OptionsSpec::StandardsList(arrStandardsAll, ticked), cfgStandards);
    ApplyEnabled();
}

// A kind chosen but not yet applied wins over the stored one, because the boxes show the symbols
// of the chosen kind. SymbolsTracked needs this to record the texts under the right keys.
QString frmOptions::SymbolKindShown() const
{
    const QString sKey = QStringLiteral("MarkSymbolsType");
    return m_edits.Changed(sKey) ? m_edits.StoredText(sKey) : cfgMarkSymbolsType;
}

void frmOptions::optSym_Click(int Index)
{
    if (mbLoad)
        return;
    // Recorded before the boxes are refilled, because the fill below reads the kind back from
    // m_edits.
    m_edits.Text(QStringLiteral("MarkSymbolsType"), QString::number(Index), cfgMarkSymbolsType);
    {
        // Filling the boxes raises txtSym_Change for each of them. With mbLoad set it returns at
        // once; otherwise it would compare and record a half-filled pair, one symbol of the new
        // kind beside one of the old. The block ends the guard before ApplyEnabled.
        FlagGuard filling(mbLoad);
        TextBoxOrigBorrFill(m_edits.StoredText(QStringLiteral("MarkSymbolsType")));
    }
    ApplyEnabled();
}

void frmOptions::TextBoxOrigBorrFill(const QString& sKind)
{
    // An unknown kind has no pair; texts and labels then stay as they are.
    const std::optional<OptionsSpec::SymbolPair> pair = OptionsSpec::SymbolPairOf(sKind);
    if (!pair)
        return;
    for (int i = 0; i < 2; ++i) {
        const QString& sKey = pair->sKey[i];
        // A typed but unapplied symbol is shown again from its pending value, so switching the
        // kind away and back does not lose it. Otherwise the value in effect is shown.
        txtSym[i]->setText(m_edits.Changed(sKey) ? m_edits.StoredText(sKey) : pair->sInEffect[i]);
        lblSym[i]->setText(pair->sLabel[i]);
    }
}

void frmOptions::SymbolsTracked()
{
    const std::optional<OptionsSpec::SymbolPair> pair = OptionsSpec::SymbolPairOf(SymbolKindShown());
    if (!pair)
        return;
    // Spaces around a symbol are dropped before it is recorded, so " 1" and "1" count as the same
    // text.
    for (int i = 0; i < 2; ++i)
        m_edits.Text(pair->sKey[i], Text::Trim(txtSym[i]->text()), pair->sInEffect[i]);
}

void frmOptions::txtSym_Change(int /*Index*/)
{
    // mbLoad covers loading and a change of kind, mbNoSymChange the reset in TextBoxOrigBorrColor.
    // In both cases the texts come from code and the caller takes care of the tracking.
    if (mbLoad || mbNoSymChange)
        return;
    // Compared without surrounding spaces, so "1" and " 1" are equal, and so are two empty boxes.
    // Both boxes get the same colour, whichever one was edited.
    const bool bEqual = Text::Trim(txtSym[0]->text()) == Text::Trim(txtSym[1]->text());
    for (QLineEdit* box : txtSym)
        SetForeColor(box, Colors::Color(bEqual ? Colors::vbRed : Colors::vbWindowText));
    SymbolsTracked();
    ApplyEnabled();
}

// Enables or greys both symbol boxes and, if they were red for being equal, returns them to their
// defaults in the normal colour.
void frmOptions::TextBoxOrigBorrColor(bool bMarkSymbolBorr)
{
    bool bReset = false;
    for (int i = 0; i < 2; ++i) {
        QLineEdit* box = txtSym[i];
        box->setEnabled(bMarkSymbolBorr);
        SetBackColor(box, Colors::Color(bMarkSymbolBorr ? Colors::vbWindowBackground : Colors::vbButtonFace));
        if (SpecRed(box)) {
            // Without this guard the reset would stop halfway. With "5" in both boxes, setting the
            // first to "0" would make txtSym_Change see a difference and clear the red from both;
            // the second box would then fail the test above and keep its "5".
            FlagGuard quiet(mbNoSymChange);
            box->setText(QString::fromUtf8(kSymbolDefaults[i]));
            SetForeColor(box, Colors::Color(Colors::vbWindowText));
            bReset = true;
        }
    }
    // The pending symbols follow the texts shown, so Apply never writes a
    // pair the window no longer shows.
    if (bReset && !mbLoad)
        SymbolsTracked();
}

void frmOptions::TextBoxSelectAll(QLineEdit* box)
{
    // The cast is there because setSelection takes an int, while a string's size is a wider type
    // in Qt 6.
    box->setSelection(0, int(box->text().size()));
}

void frmOptions::txtPageApprNote_Change()
{
    Tracked([&] {
        // The loader may show the note with line breaks added by StringWithBreak2, so the box's
        // raw text can differ from the setting without an edit. The tidied text is what becomes
        // pending.
        const QString sTidy = OptionsSpec::TidyNote(FieldText(txtPageApprNote));
        m_edits.SetPending(QStringLiteral("PageApprovalNote"), sTidy);
        // The changed flag is set by hand because NoteChanged, rather than the comparison behind
        // m_edits.Text, decides whether the note differs from the value in effect.
        m_edits.SetChanged(QStringLiteral("PageApprovalNote"), OptionsSpec::NoteChanged(sTidy, cfgPageApprovalNote));
    });
}

void frmOptions::cboMassBCH_Click()
{
    Tracked([&] {
        // The index in kMassBCHItems is recorded as text, matching the toInt in SpecOptionsLoad.
        m_edits.Text(QStringLiteral("MassForDetaLessDrawing"), QString::number(cboMassBCH->currentIndex()),
                     cfgMassForDetaLessDrawing);
    });
}

void frmOptions::txtDocsForWiring_Change()
{
    Tracked([&] {
        // The typed text passes through WiringList before it is tracked, as the stored one passes
        // through WiringShown for display. A change to one form has to be matched in the other.
        m_edits.Text(QStringLiteral("DocsForWiring"), OptionsSpec::WiringList(txtDocsForWiring->text()),
                     cfgDocsForWiring);
    });
}
