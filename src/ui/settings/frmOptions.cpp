// The settings window's frame: tabs and pages, loading, the page switch,
// the common check-box handler, the Apply state, owner and closing.
#include "ui/settings/frmOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/Commun.h"
#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/widgets/UserManual.h"
#include "specification/OccuList.h"
#include "ui/settings/OptionsImages.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/InstalledFont.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/TwipsControls.h"
#include "ui/widgets/VbColor.h"

namespace {

// Form_Load and tsOptions_Click share this key; its spelling is part of the stored setting, so
// altering it would lose the tab users already have remembered.
const QString sLastTabKey = QStringLiteral("LastTabOptionsSelecteted");
// Has to match the ten places of fraOptions in the header, since the loops use this count to index
// both the pages and the captions.
const int kOptionsTabCount = 10;

struct OptionsTab {
    const char* caption;
    const char* tip;
};

// Tabs 4, 5, 7 and 8 have no page: empty caption and tip.
const OptionsTab kOptionsTabCaptions[kOptionsTabCount] = {
    {"О&формление", "Оформление"},
    {"&ОН", "Основная надпись"},
    {"&Сп", "Спецификация"},
    {"", ""},
    {"", ""},
    {"Тов&рин", "Товрин"},
    {"", ""},
    {"", ""},
    {"&Модели", "Что связано с моделями"},
    {"&Чертежи", "Что связано с чертежами"},
};

// Takes the zero-based page index, not the tab number, and does no range check. Page 5 gives true,
// page 3, with its empty caption, false.
bool OptionsPageShown(int nPage)
{
    return kOptionsTabCaptions[nPage].caption[0] != '\0';
}

// The members of the check-box array, each with its key and the value in
// effect it is compared with.
struct ChkBoxKey {
    int index;
    const char* key;
    // A pointer rather than a copy, so every comparison uses the value in effect at that moment;
    // const, so the table cannot change it.
    const bool* inEffect;
};

// The numbering has gaps. A box whose index is not listed is not recorded by chkBox_Click: index
// 2, for example, only refreshes the preview there. An added index has to stay below 31, the size
// of chkBox.
const ChkBoxKey kChkBoxKeys[] = {
    {1, "CustomFields", &cfgCustomFields},
    {3, "MarkSymbols", &cfgMarkSymbols},
    {4, "AddLR", &cfgAddLR},
    {5, "GroupStan", &cfgGroupStan},
    {8, "ObozRecognition", &cfgObozRecognition},
    {9, "GroupPrch", &cfgGroupPrch},
    {10, "GroupMate", &cfgGroupMate},
    {11, "PedaWithNewPage", &cfgPedaWithNewPage},
    {12, "FirmCodeToNdoc", &cfgFirmCodeToNdoc},
    {13, "SpecLenInMeters", &cfgSpecLenInMeters},
    {16, "TitleMassOnlyKg", &cfgTitleMassOnlyKg},
    {19, "CarryOfRecords", &cfgCarryOfRecords},
    {20, "AccountFields", &cfgAccountFields},
    {21, "LinedLR", &cfgLinedLR},
    {23, "RaisUnderHead", &cfgRaisUnderHead},
    {24, "Exec552D", &cfgExec552D},
    {25, "FontItalic", &cfgFontItalic},
    {26, "SpecWeightInKg", &cfgSpecWeightInKg},
    {28, "WorkersList", &cfgWorkersList},
    {30, "AttrDrawDef", &cfgAttrDrawDef},
};

} // namespace

// All controls are created before any signal is connected, because the Connect functions use the
// pointers the Create functions set. No values are loaded here; that is left to Form_Load.
frmOptions::frmOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptions"));
    Commun::OpenUserManualOnF1(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFont(FormsFont(8.25));
    OptionsImages::FillDesign(ilOptions);
    OptionsImages::FillIcons16(ilIcon16);
    OptionsImages::FillSpec(ilOptions);
    CreateFrame();
    CreateDesignPage();
    CreateTitlePage();
    CreateModelsPages();
    CreateSpecPage();
    CreateTovrinPage();

    Events::Connect(tsOptions, &TabStrip::Click, this, [this] { tsOptions_Click(); });
    Events::OnClickEach(chkBox, [this](int i) { chkBox_Click(i); });
    ConnectDesignPage();
    ConnectTitlePage();
    ConnectModelsPages();
    ConnectSpecPage();
    ConnectTovrinPage();
    ConnectButtons();
}

// The order of creation is also the stacking order, later children lying on top: the body, the tab
// strip, the notice, then the pages.
void frmOptions::CreateFrame()
{
    // The strip's body, under the row of tabs: a tab bar draws only tabs.
    auto* body = new QFrame(this);
    body->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    tsOptions = Twips::Placed(new TabStrip(this), "tsOptions", 120, 180, 12435, 7095);
    tsOptions->setDrawBase(false);
    for (int i = 0; i < kOptionsTabCount; ++i)
        tsOptions->AddTab(QString::fromUtf8(kOptionsTabCaptions[i].caption));
    const double dTabsHeight = Twips::FromPixels(tsOptions->tabRect(0).height());
    // The body starts 15 twips above the tabs' lower edge so that the two overlap. With tabs 300
    // twips high it begins at 465 and is 6810 high, ending at 7275, the same bottom as the strip's
    // 180 + 7095.
    Twips::Move(body, 120, 180 + dTabsHeight - 15, 12435, 7095 - dTabsHeight + 15);

    // The notice lies under the pages, so it shows only where none is.
    txtNotUsed =
        Twips::Placed(new QLineEdit(QStringLiteral("Не используется"), this), "txtNotUsed", 240, 3060, 5775, 255);
    txtNotUsed->setFrame(false);
    txtNotUsed->setReadOnly(true);
    txtNotUsed->setAlignment(Qt::AlignCenter);
    txtNotUsed->setFocusPolicy(Qt::NoFocus);
    SetBackColor(txtNotUsed, Colors::Color(Colors::vbButtonFace));

    for (int i = 0; i < kOptionsTabCount; ++i) {
        fraOptions[i] = Twips::Placed(new QFrame(this), QStringLiteral("fraOptions(%1)").arg(i), 240, 540, 12135, 6585);
        // An opaque background is what lets a page cover the notice and the body beneath it.
        fraOptions[i]->setAutoFillBackground(true);
    }

    cmdOK = Twips::Button(this, "cmdOK", QStringLiteral("&OK"), 8880, 7380, 1095, 375);
    cmdCancel = Twips::Button(this, "cmdCancel", QStringLiteral("Закрыть"), 10080, 7380, 1095, 375);
    cmdApply = Twips::Button(this, "cmdApply", QStringLiteral("&Принять"), 11280, 7380, 1095, 375);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box would
    // then press one of them.
    for (QPushButton* button : {cmdOK, cmdCancel, cmdApply})
        button->setAutoDefault(false);
}

void frmOptions::Form_Load()
{
    // 1
    FlagGuard loading(mbLoad);
    // 2
    setWindowTitle(Commun::CaptionWithVersion(QStringLiteral("Параметры")));
    setFixedSize(Twips::ToPixels(12800), Twips::ToPixels(8300));
    // 3 and 4: the tabs without a page have their empty caption from the
    // start; the pages are borderless frames.
    for (int i = 0; i < kOptionsTabCount; ++i) {
        // Hiding the pages without a caption uncovers the notice on their tabs.
        fraOptions[i]->setVisible(OptionsPageShown(i));
        fraOptions[i]->setFrameShape(QFrame::NoFrame);
        // Pages count from 0 but tabs from 1, hence the shift.
        tsOptions->SetTabToolTip(i + 1, QString::fromUtf8(kOptionsTabCaptions[i].tip));
    }
    // 5
    DesignLRSheetsLoad();
    DesignFirmCodeFontLoad();
    TitleOptionsLoad();
    DesignExportFoldersLoad();
    DesignListsLoad();
    ViewRenameOrderLoad();
    DesignLanguageLoad();
    FrequentMatesLoad();
    ModelsListsLoad();
    CatalogListsLoad();
    ParamListLoad();
    DesignPdfTopMostLoad();
    FrameWindowOptionsLoad();
    SpecOptionsLoad();
    TovrinOptionsLoad();
    SheetPreviewShow();
    // 6 and 7: an empty number counts as 1; one outside 1 to 10 leaves the
    // first tab in view.
    const QString sTab = Settings::GetSetting(sLastTabKey, QStringLiteral("1"));
    bool bNumber = false;
    // For an empty text bNumber stays false, which is why the next test asks for emptiness again.
    // "6" selects tab 6, that is fraOptions[5]; "abc" fails the conversion and selects nothing.
    const int nTab = sTab.isEmpty() ? 1 : sTab.toInt(&bNumber);
    if ((sTab.isEmpty() || bNumber) && nTab >= 1 && nTab <= kOptionsTabCount)
        tsOptions->SetSelectedItem(nTab);
    // Called directly because no selection may have been made above, and until this runs all the
    // pages lie at the same place, one on another. mbLoad is still set, so the tab number is not
    // stored back.
    tsOptions_Click();
    // 8
    ApplyEnabled();
}

// Pages are moved out of view instead of hidden, because their visibility already tells which tabs
// have a page. A shift of -20000 twips clears the page width of 12135, and disabling keeps the Tab
// key and the "&" letters from reaching controls out of sight.
void frmOptions::tsOptions_Click()
{
    for (QFrame* page : fraOptions) {
        Twips::SetLeft(page, -20000);
        page->setEnabled(false);
    }
    const int nTab = tsOptions->SelectedItem();
    // Tab 6 gives page 5; a number outside 1 to 10 falls back to the first page.
    QFrame* page = fraOptions[nTab >= 1 && nTab <= kOptionsTabCount ? nTab - 1 : 0];
    Twips::Move(page, 240, 540, Twips::Width(fraOptions[0]), Twips::Height(fraOptions[0]));
    page->setEnabled(true);
    if (!mbLoad && nTab >= 1)
        Settings::SaveSetting(sLastTabKey, QString::number(nTab));
}

// An empty place in the array counts as not ticked, so callers need no null test.
bool frmOptions::Ticked(int Index) const
{
    return chkBox[Index] && chkBox[Index]->isChecked();
}

void frmOptions::chkBox_Click(int Index)
{
    if (Index == 20 || Index == 1 || Index == 2)
        SheetPreviewShow();
    if (mbLoad)
        return;
    // Each click records all the listed boxes that exist, not just the clicked one; the effects
    // below rely on these pending values being up to date.
    for (const ChkBoxKey& member : kChkBoxKeys)
        if (chkBox[member.index])
            m_edits.Flag(QLatin1String(member.key), Ticked(member.index), *member.inEffect);
    // Has to follow the loop: it also sets the pending "LinedLR", which the loop has just written
    // from box 21 and would otherwise overwrite.
    LRSheetGroupShow(true);
    TextBoxOrigBorrColor(Ticked(3));
    // Only the property-names box refreshes the catalogue list; the working
    // copy keeps every pending edit whichever box was clicked.
    if (Index == 30)
        AttrDrawDefShow();
    if (Index == 25) {
        QFont font = lblFontName->font();
        // Reads the value recorded by the loop above, so the sample label shows the pending style
        // before it is applied.
        font.setItalic(m_edits.Pending(QStringLiteral("FontItalic")).toBool());
        lblFontName->setFont(font);
    }
    ApplyEnabled();
}

// The function is called before this returns and is not kept, so callers may capture their locals
// by reference. While loading it is not called at all.
void frmOptions::Tracked(const std::function<void()>& record)
{
    if (mbLoad)
        return;
    record();
    ApplyEnabled();
}

// Keeps no state of its own: the answer is taken from m_edits each time, so code that changes
// m_edits has to call this afterwards, as Tracked and chkBox_Click do.
void frmOptions::ApplyEnabled()
{
    cmdApply->setEnabled(m_edits.AnyChanged());
    cmdOK->setEnabled(cmdApply->isEnabled());
}

QString frmOptions::OccuNameSpecFrom(int n)
{
    return OccuList::NameSourceCaption(n);
}

// A null or an object that is not a widget gives a null owner. The QPointer also becomes null when
// the owner is destroyed, so users of FormOwner have to test it.
void frmOptions::SetFormOwner(QObject* owner)
{
    m_owner = qobject_cast<QWidget*>(owner);
}

void frmOptions::Form_QueryUnload()
{
    bChildWindowClosed = true;
}

void frmOptions::done(int r)
{
    // Set before QDialog::done, which hides the window, ends its modal loop and emits finished, so
    // code reacting to any of these already finds the flag set.
    Form_QueryUnload();
    QDialog::done(r);
}
