// The settings page "О&формление": the change-registration sheet, the
// title block's fields and line weights with the sheet preview, the font,
// the project index, the firm code, the export folders, the language of
// the specification's headings and the windows on top.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/FileHelpers.h"
#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/options/OptionsDesignRules.h"
#include "app/widgets/WinAPIWindows.h"
#include "ui/settings/frmOptions.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/GraphicalButtons.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TwipsControls.h"
#include "ui/widgets/VbColor.h"

namespace {

const QString sUserPathFamily = QStringLiteral("UserPath");
const QString sDefaultPathFamily = QStringLiteral("DefaultPath");
// The position in this array is the stored number of the weight: "2" in the settings means the
// third entry. Reordering would change what saved settings mean.
const char* const kLineWeights[] = {"Тончайшие", "Тонкие", "Средние", "Толстые"};
// The list offers 0 to 8, so an entry's index is also its number of sheets; both loading and
// cboLRSheets_Click rely on that.
const int kLRSheetsMax = 8;
const qint64 kDesignBlack = Colors::RGB(0, 0, 0);

// A captioned control as wide as its caption needs.
template <class W>
W* CaptionWide(W* w)
{
    // The control is first placed with width 0; sizeHint gives pixels, which are turned into the
    // twips that SetWidth takes.
    Twips::SetWidth(w, Twips::FromPixels(w->sizeHint().width()));
    return w;
}

QString DesignIndexed(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QColor DesignBack(bool bWindow)
{
    return Colors::Color(bWindow ? Colors::vbWindowBackground : Colors::vbButtonFace);
}

bool LanguageFixed()
{
    return bClientDalvo || bClientWirsk || bClientPernik || bClientSorvek;
}

} // namespace

// Builds the controls at fixed places in twips and loads no settings; the Load methods below fill
// them in and ConnectDesignPage attaches the handlers. It has to run before both, as they use the
// pointers stored here. Controls inside a group box are placed relative to that box, not to the
// page.
void frmOptions::CreateDesignPage()
{
    QFrame* page = fraOptions[0];
    picLR = Twips::Placed(new PictureBox(page), "picLR", 360, 360, 1275, 1515);
    // Created after picLR, this box lies above it where the two overlap: picLR spans 360 to 1635
    // across and 360 to 1875 down, this one 120 to 1395 and 720 to 2235. A strip of the change
    // sheet stays visible at the top and on the right.
    Picture1[0] = Twips::Placed(new PictureBox(page), "Picture1(0)", 120, 720, 1275, 1515);
    for (PictureBox* picture : {picLR, Picture1[0]}) {
        picture->SetBorder3D(false);
        picture->SetBackColor(palette().color(QPalette::Window));
    }

    // The index into chkBox is how the other methods know the box: 4 adds the change sheet, 21 has
    // it ruled, 20 and 1 are the accounting and customer fields, 25 is the slant, 12 puts the firm
    // code in the change table. The numbers must agree here, in the Load methods and in the Ticked
    // calls.
    chkBox[4] = CaptionWide(
        Twips::Check(page, "chkBox(4)", QStringLiteral("Добавлять &лист регистрации изменений (ЛР)"), 1800, 240, 0, 255,
                     QStringLiteral("Добавлять ЛР когда количество листов в документе больше двух")));
    lblLRSheets = CaptionWide(Twips::Label(page, "lblLRSheets", QStringLiteral("Когда листов больше, чем:"), 2220, 540,
                                           0, 255, QStringLiteral("Добалять ЛР, кодгда листов больше, чем")));
    cboLRSheets = Twips::Placed(new QComboBox(page), "cboLRSheets", 4320, 480, 1395, 315);
    chkBox[21] =
        CaptionWide(Twips::Check(page, "chkBox(21)", QStringLiteral("&Линованный"), 2220, 780, 0, 255,
                                 QStringLiteral("Добавлять ЛР когда количество листов в документе больше двух")));
    chkBox[20] = CaptionWide(Twips::Check(page, "chkBox(20)", QStringLiteral("Графы &учета"), 1800, 1080, 0, 255));
    chkBox[1] = CaptionWide(Twips::Check(page, "chkBox(1)", QStringLiteral("Графы &заказчика"), 3360, 1080, 0, 255));

    lblLinesExtWeight =
        CaptionWide(Twips::Label(page, "lblLinesExtWeight", QStringLiteral("Линии обводки:"), 1800, 1500, 0, 255));
    cboLinesExtWeight = Twips::Placed(new QComboBox(page), "cboLinesExtWeight", 4020, 1380, 1695, 315);
    lblLinesIntWeight = CaptionWide(
        Twips::Label(page, "lblLinesIntWeight", QStringLiteral("Горизонтальные линии:"), 1800, 1800, 0, 255));
    cboLinesIntWeight = Twips::Placed(new QComboBox(page), "cboLinesIntWeight", 4020, 1740, 1695, 315);

    lblFontName = Twips::Label(page, "lblFontName", QStringLiteral("Шрифт:"), 1800, 2220, 1695, 375);
    lblFontName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The icon is taken from ilOptions at this point, so that list must already hold "italic". The
    // button is kept in chkBox with the ordinary boxes and is loaded and read like them.
    auto* italic = Twips::Placed(new GraphicalCheckBox(page), "chkBox(25)", 3540, 2160, 375, 315);
    italic->setIcon(ilOptions.Icon(QStringLiteral("italic")));
    italic->setToolTip(QStringLiteral("Наклонный шрифт"));
    chkBox[25] = italic;
    cboFonts = Twips::Placed(new QComboBox(page), "cboFonts", 4020, 2160, 1695, 315);

    lblProjIndexName = CaptionWide(Twips::Label(
        page, "lblProjIndexName", QStringLiteral("Различительный индекс проекта это :"), 240, 2640, 0, 255));
    cboProjIndexName = Twips::Placed(new QComboBox(page), "cboProjIndexName", 3360, 2580, 2355, 315);
    cboProjIndexName->setToolTip(QStringLiteral("Различительный индекс проекта"));

    fraFirmCode = Twips::Placed(new QGroupBox(QStringLiteral("Четырехзначный код организации-разработчика"), page),
                                "fraFirmCode", 60, 2940, 5715, 615);
    txtFirmCode = Twips::Placed(new QLineEdit(fraFirmCode), "txtFirmCode", 180, 240, 855, 270);
    txtFirmCode->setAlignment(Qt::AlignCenter);
    chkBox[12] = CaptionWide(Twips::Check(fraFirmCode, "chkBox(12)",
                                          QStringLiteral("Указывать в графе \"№ докум.\" таблицы изменений"), 1200, 240,
                                          0, 255));

    fraPaths = Twips::Placed(new QGroupBox(QStringLiteral("Папки для файлов"), page), "fraPaths", 60, 3540, 5715, 1995);
    for (int i = 0; i < OptionsDesign::kExportKinds; ++i) {
        // Rows are 300 twips apart: the third, i = 2, starts at 840. The label sits 30 lower and
        // the button 15 higher to line up with the text box, which is 285 high.
        const double y = 240 + 300 * i;
        lblPaths[i] = Twips::Placed(new QLabel(OptionsDesign::ExportKindName(i), fraPaths),
                                    DesignIndexed("lblPaths", i), 60, y + 30, 465, 255);
        chkDefPaths[i] = CaptionWide(Twips::Placed(new QCheckBox(QStringLiteral("По умолч."), fraPaths),
                                                   DesignIndexed("chkDefPaths", i), 540, y, 0, 255));
        chkDefPaths[i]->setToolTip(QStringLiteral("По умолчанию - папка с чертежом"));
        txtUserPaths[i] = Twips::Placed(new QLineEdit(fraPaths), DesignIndexed("txtUserPaths", i), 1620, y, 3615, 285);
        cmdPaths[i] = Twips::Placed(new QPushButton(QStringLiteral("..."), fraPaths), DesignIndexed("cmdPaths", i),
                                    5220, y - 15, 375, 315);
        SetBold(cmdPaths[i], true);
    }
    chkAddSheetsSizesToPDF = CaptionWide(
        Twips::Check(fraPaths, "chkAddSheetsSizesToPDF",
                     QStringLiteral("Добавлять форматы листов в конец имени файла PDF"), 540, 1740, 0, 255));

    fraLang =
        Twips::Placed(new QGroupBox(QStringLiteral("Язык граф спецификации"), page), "fraLang", 60, 6000, 2415, 555);
    const char* const languages[] = {"Русский", "Англйский"};
    for (int i = 0; i < 2; ++i)
        optLangSp[i] = CaptionWide(Twips::Placed(new QRadioButton(QString::fromUtf8(languages[i]), fraLang),
                                                 DesignIndexed("optLangSp", i), 180 + 1020 * i, 240, 0, 255));

    chkLoadTopMost =
        Twips::Check(page, "chkLoadTopMost", QStringLiteral("Загрузка всех окон программы \"Поверх всех окон\""), 6300,
                     240, 5715, 255);
}

// Wires the page's own controls; the boxes in chkBox get no handler here. Loading changes the same
// controls, which is why the handlers test mbLoad or record through Tracked.
void frmOptions::ConnectDesignPage()
{
    Events::OnClick(cboLinesExtWeight, [this] { cboLinesExtWeight_Click(); });
    Events::OnClick(cboLinesIntWeight, [this] { cboLinesIntWeight_Click(); });
    Events::OnClick(cboFonts, [this] { cboFonts_Click(); });
    Events::OnClick(cboProjIndexName, [this] { cboProjIndexName_Click(); });
    Events::OnClick(cboLRSheets, [this] { cboLRSheets_Click(); });
    Events::OnChange(txtFirmCode, [this] { txtFirmCode_Change(); });
    Events::OnClickEach(chkDefPaths, [this](int i) { chkDefPaths_Click(i); });
    Events::OnChangeEach(txtUserPaths, [this](int i) { txtUserPaths_Change(i); });
    for (int i = 0; i < OptionsDesign::kExportKinds; ++i)
        Events::Connect(cmdPaths[i], &QPushButton::clicked, this, [this, i] { cmdPaths_Click(i); });
    Events::OnClick(chkAddSheetsSizesToPDF, [this] { chkAddSheetsSizesToPDF_Click(); });
    Events::OnClick(chkLoadTopMost, [this] { chkLoadTopMost_Click(); });
    Events::OnClickEach(optLangSp, [this](int i) { optLangSp_Click(i); });
}

void frmOptions::DesignLRSheetsLoad()
{
    chkBox[4]->setChecked(cfgAddLR);
    // Ruling applies to the change sheet, so with cfgLinedLR true and cfgAddLR false the box stays
    // unticked.
    chkBox[21]->setChecked(cfgLinedLR && cfgAddLR);
    // Must follow the two ticks above, since it reads boxes 4 and 21 to decide what is enabled.
    // The false keeps loading from being recorded as an edit.
    LRSheetGroupShow(false);
    chkBox[20]->setChecked(cfgAccountFields);
    chkBox[1]->setChecked(cfgCustomFields);
}

void frmOptions::DesignFirmCodeFontLoad()
{
    txtFirmCode->setText(cfgFirmCode);
    txtFirmCode->setEnabled(!bClientSorvek);
    chkBox[12]->setChecked(cfgFirmCodeToNdoc);
    chkBox[12]->setEnabled(!bClientSorvek);

    cboFonts->clear();
    cboFonts->addItems(OptionsDesign::OfferedFonts(QFontDatabase::families()));
    // A font in effect the list does not offer: nothing chosen.
    cboFonts->setCurrentIndex(cboFonts->findText(cfgExcelFontName, Qt::MatchExactly | Qt::MatchCaseSensitive));
    chkBox[25]->setChecked(cfgFontItalic);
    chkBox[25]->setEnabled(!bClientDalvo);
    lblFontName->setEnabled(!bClientDalvo);
    // font() returns a copy, so the slant takes effect when setFont puts it back. The family and
    // size of the sample are set in cboFonts_Click, not here.
    QFont font = lblFontName->font();
    font.setItalic(cfgFontItalic);
    lblFontName->setFont(font);
}

void frmOptions::DesignExportFoldersLoad()
{
    // A ticked default shuts the row's folder box but leaves the user's folder in it, so unticking
    // brings that folder back into use.
    for (int i = 0; i < OptionsDesign::kExportKinds; ++i) {
        chkDefPaths[i]->setChecked(arrPathDefault[i]);
        chkDefPaths[i]->setEnabled(!bClientSorvek);
        txtUserPaths[i]->setText(arrPathUser[i]);
        txtUserPaths[i]->setEnabled(!arrPathDefault[i] && !bClientSorvek);
        SetBackColor(txtUserPaths[i], DesignBack(!arrPathDefault[i]));
        cmdPaths[i]->setEnabled(txtUserPaths[i]->isEnabled());
    }
}

void frmOptions::DesignListsLoad()
{
    for (QComboBox* list : {cboLinesExtWeight, cboLinesIntWeight}) {
        list->clear();
        for (const char* weight : kLineWeights)
            list->addItem(QString::fromUtf8(weight));
    }
    // The setting is kept as text: "2" selects index 2, and text that is not a number gives 0, the
    // thinnest line.
    cboLinesExtWeight->setCurrentIndex(cfgLinesExtWeight.toInt());
    cboLinesIntWeight->setCurrentIndex(cfgLinesIntWeight.toInt());
    cboProjIndexName->clear();
    cboProjIndexName->addItems({QStringLiteral("Код"), QStringLiteral("Шифр")});
    cboProjIndexName->setCurrentIndex(cboProjIndexName->findText(cfgProjIndexName, Qt::MatchExactly));
    for (QWidget* w : std::initializer_list<QWidget*>{lblLinesExtWeight, cboLinesExtWeight, lblLinesIntWeight,
                                                      cboLinesIntWeight, lblProjIndexName, cboProjIndexName})
        w->setEnabled(!bClientDalvo);

    cboLRSheets->clear();
    for (int n = 0; n <= kLRSheetsMax; ++n)
        cboLRSheets->addItem(QString::number(n));
    // 9 is a number in effect the list does not offer: nothing chosen.
    cboLRSheets->setCurrentIndex(cfgAddLRIfSheetsCountGreateThan <= kLRSheetsMax ? cfgAddLRIfSheetsCountGreateThan
                                                                                 : -1);
}

void frmOptions::DesignLanguageLoad()
{
    // Just "1" means the second button; an empty or unknown value falls back to the first.
    optLangSp[cfgLanguageSpec == QLatin1String("1") ? 1 : 0]->setChecked(true);
    if (LanguageFixed()) {
        fraLang->setVisible(false);
        optLangSp[1]->setEnabled(false);
    }
}

void frmOptions::DesignPdfTopMostLoad()
{
    chkAddSheetsSizesToPDF->setChecked(cfgAddSheetsSizesToPDF);
    chkAddSheetsSizesToPDF->setEnabled(!bClientSorvek);
    chkLoadTopMost->setChecked(cfgLoadTopMost);
}

// Looks the picture up under the key that FillDesign stored it with, the horizontal weight passed
// before the outer one. It reads the controls, not the settings, so the preview follows choices
// that have not been applied yet.
void frmOptions::SheetPreviewShow()
{
    const QString sKey = OptionsDesign::SheetPreviewKey(cboLinesIntWeight->currentIndex(),
                                                        cboLinesExtWeight->currentIndex(), Ticked(20), Ticked(1));
    Picture1[0]->SetPicture(ilOptions.Picture(sKey));
}

// Brings the change-sheet controls in line with boxes 4 and 21; the rules themselves are in
// LRSheetGroupOf. With bTrack set the ruled choice is also recorded as an edit; loading passes
// false.
void frmOptions::LRSheetGroupShow(bool bTrack)
{
    const bool bAddLR = Ticked(4);
    const OptionsDesign::LRSheetGroup group = OptionsDesign::LRSheetGroupOf(bAddLR, Ticked(21), bClientDalvo);
    picLR->SetPicture(group.bPicture ? ilOptions.Picture(QStringLiteral("LR")) : QPixmap());
    lblLRSheets->setEnabled(group.bCountEnabled);
    cboLRSheets->setEnabled(group.bCountEnabled);
    SetBackColor(cboLRSheets, DesignBack(bAddLR));
    chkBox[21]->setEnabled(group.bLinedEnabled);
    if (bTrack)
        m_edits.Flag(QStringLiteral("LinedLR"), group.bLinedPending, cfgLinedLR);
}

// Shared by both weight lists. While mbLoad is set it does nothing, so filling the lists creates
// no edits. Otherwise it refreshes the preview through chkBox_Click(20), then records the index as
// text beside the value in effect: choosing the third entry gives "2".
void frmOptions::LineWeightClick(QComboBox* list, const QString& sKey, const QString& sInEffect)
{
    if (mbLoad)
        return;
    {
        // The preview alone: the fields box's click tracks nothing here.
        FlagGuard previewOnly(mbLoad);
        // The inner braces end the guard's life before the weight is recorded, so mbLoad is back
        // to its earlier value by the time ApplyEnabled runs.
        chkBox_Click(20);
    }
    m_edits.Text(sKey, QString::number(list->currentIndex()), sInEffect);
    ApplyEnabled();
}

void frmOptions::cboLinesExtWeight_Click()
{
    LineWeightClick(cboLinesExtWeight, QStringLiteral("LinesExtWeight"), cfgLinesExtWeight);
}

void frmOptions::cboLinesIntWeight_Click()
{
    LineWeightClick(cboLinesIntWeight, QStringLiteral("LinesIntWeight"), cfgLinesIntWeight);
}

void frmOptions::cboFonts_Click()
{
    if (cboFonts->currentIndex() < 0)
        return;
    const QString sFont = cboFonts->currentText();
    // The label is the font's sample and is updated whether or not a load is running; the
    // recording alone goes through Tracked.
    QFont font(sFont);
    font.setPointSize(OptionsDesign::FontLabelSize(sFont));
    font.setItalic(Ticked(25));
    lblFontName->setFont(font);
    Twips::SetTop(lblFontName, Twips::Top(cboFonts));
    cboFonts->setToolTip(sFont);
    Tracked([&] { m_edits.Text(QStringLiteral("ExcelFontName"), sFont, cfgExcelFontName); });
}

void frmOptions::cboProjIndexName_Click()
{
    Tracked([&] { m_edits.Text(QStringLiteral("ProjIndexName"), cboProjIndexName->currentText(), cfgProjIndexName); });
}

void frmOptions::cboLRSheets_Click()
{
    Tracked([&] {
        m_edits.Number(QStringLiteral("AddLRIfSheetsCountGreateThan"), cboLRSheets->currentIndex(),
                       cfgAddLRIfSheetsCountGreateThan);
    });
}

void frmOptions::txtFirmCode_Change()
{
    Tracked([&] { m_edits.Text(QStringLiteral("FirmCode"), txtFirmCode->text(), cfgFirmCode); });
}

void frmOptions::txtUserPaths_Change(int Index)
{
    QLineEdit* box = txtUserPaths[Index];
    const QString sFolder = box->text();
    const QString sKey = FamilyKey(sUserPathFamily, Index);
    // Set outside Tracked, so the pending folder follows the box during a load as well.
    m_edits.SetPending(sKey, sFolder);
    box->setToolTip(sFolder);
    // Black needs the code 0 from PathExistsCode; any other result turns the folder red. The text
    // is kept as pending either way.
    SetForeColor(box, Colors::Color(Commun::PathExistsCode(sFolder) == 0 ? kDesignBlack : Colors::vbRed));
    Tracked([&] { m_edits.Folder(sKey, sFolder, arrPathUser[Index]); });
}

void frmOptions::chkDefPaths_Click(int Index)
{
    if (mbLoad)
        return;
    const bool bDefault = chkDefPaths[Index]->isChecked();
    // Runs the folder's handler once more before the box is shut, so that its pending text, colour
    // and tool tip match what the box holds.
    if (bDefault)
        txtUserPaths_Change(Index);
    txtUserPaths[Index]->setEnabled(!bDefault);
    SetBackColor(txtUserPaths[Index], DesignBack(!bDefault));
    cmdPaths[Index]->setEnabled(txtUserPaths[Index]->isEnabled());
    m_edits.Flag(FamilyKey(sDefaultPathFamily, Index), bDefault, arrPathDefault[Index]);
    ApplyEnabled();
}

void frmOptions::cmdPaths_Click(int Index)
{
    const QString sFolder = WinAPI::BrowseForFolder(this, OptionsDesign::FolderPickerTitle(Index));
    // Nothing is recorded here: the new text reaches txtUserPaths_Change through the box's change
    // handler. The separators are made native, so on Windows C:/Work is shown as C:\Work.
    txtUserPaths[Index]->setText(QDir::toNativeSeparators(sFolder));
}

void frmOptions::chkAddSheetsSizesToPDF_Click()
{
    Tracked([&] {
        m_edits.Flag(QStringLiteral("AddSheetsSizesToPDF"), chkAddSheetsSizesToPDF->isChecked(),
                     cfgAddSheetsSizesToPDF);
    });
}

void frmOptions::chkLoadTopMost_Click()
{
    Tracked([&] { m_edits.Flag(QStringLiteral("LoadTopMost"), chkLoadTopMost->isChecked(), cfgLoadTopMost); });
}

void frmOptions::optLangSp_Click(int Index)
{
    // The index becomes "0" or "1", the same form that DesignLanguageLoad compares with.
    Tracked([&] { m_edits.Text(QStringLiteral("LanguageSpec"), QString::number(Index), cfgLanguageSpec); });
}
