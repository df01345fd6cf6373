// The settings page "Тов&рин": the working folders of the CAD host, the
// update of the frame formats, the BOM table and abbreviation switches, the
// companion files of a PDF and the source of a specification's records.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "app/Commun.h"
#include "app/FileHelpers.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/widgets/FormRegistry.h"
#include "app/widgets/WinAPIWindows.h"
#include "cad/clsTovrin.h"
#include "ui/frames/frmSplitPamka.h"
#include "ui/settings/frmOptions.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/TwipsControls.h"
#include "ui/widgets/VbColor.h"

namespace {

// Row i serves the label, box and button of index i. The key names the edit in m_edits, inEffect
// points at the live global the edit is compared with, and pickerTail completes the folder
// picker's prompt. The texts are UTF-8 bytes, so captions and tails have to go through
// QString::fromUtf8.
struct TovrinFolderRow {
    const char* caption;
    const char* key;
    QString* inEffect;
    const char* pickerTail;
};

// The order matters beyond the layout: row 3 has to stay the formats folder, because
// txtTovrinPath_Change copies the path of index 3 to the tip of the update button. Each tail
// starts with a space since it is appended straight to "Выберите папку".
const TovrinFolderRow kTovrinFolderRows[4] = {
    {"Папка с &проектами:", "ProjectsFolder", &cfgProjectsFolder, " с проектами"},
    {"Папка с &библ. моделями:", "LibrFolder", &cfgLibrFolder, " с библиотечными моделями"},
    {"Папка с общим &чертежным стандартом:", "DrafStdFolder", &cfgDrafStdFolder, " с общим чертежным стандартом"},
    {"Папка с рамками &форматов:", "FormatsFolder", &cfgFormatsFolder, " с рамками форматов"},
};

// Indexed like chkCreateMCAD, from 1 to 4, so place 0 is null and the loops start at 1.
const char* const kCreateMCADCaptions[5] = {
    nullptr, "&STEP-файл детали", "&DWG-файл развертки детали (для листового металла)",
    "&DXF-файл развертки детали (для листового металла)", "&JPG-файл изображения чертежной модели"};

// Builds the object name of a control-array member: ("txtTovrinPath", 2) gives "txtTovrinPath(2)".
QString TovrinIndexed(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Hides the settings window and its owner for its lifetime and brings both
// back, the settings window modal again. The dialog is hidden as a plain
// window: hiding it as a dialog would end its modal loop. Meanwhile the
// program counts as on the screen: with no window of it shown (the update's
// progress window closes before these come back) the end watchdog would
// close the owner, and the settings window with it, under the update.
class OptionsHiddenDuringUpdate {
public:
    OptionsHiddenDuringUpdate(QDialog* dialog, QWidget* owner) : m_dialog(dialog), m_owner(owner)
    {
        m_dialog->QWidget::setVisible(false);
        if (m_owner)
            m_owner->hide();
    }
    // The owner comes back first, so that the settings window is shown and activated after it.
    // Both pointers are tested because either window may have been destroyed during the update.
    ~OptionsHiddenDuringUpdate()
    {
        if (m_owner)
            m_owner->show();
        if (m_dialog) {
            // Qt applies a changed modality only when a window is next shown, so this has to
            // precede the setVisible call.
            m_dialog->setWindowModality(Qt::ApplicationModal);
            m_dialog->QWidget::setVisible(true);
            m_dialog->activateWindow();
        }
    }
    OptionsHiddenDuringUpdate(const OptionsHiddenDuringUpdate&) = delete;
    OptionsHiddenDuringUpdate& operator=(const OptionsHiddenDuringUpdate&) = delete;

private:
    // Declared first on purpose: members are built in this order and destroyed in reverse, so the
    // hold begins before the constructor hides anything and ends only after the destructor's body
    // has shown the windows again.
    const Forms::ScreenHold m_hold;
    QPointer<QDialog> m_dialog;
    QPointer<QWidget> m_owner;
};

} // namespace

// Only builds the controls. ConnectTovrinPage needs the pointers set here, and TovrinOptionsLoad
// fills in the values later. Places are twips relative to the parent, which is the page or one of
// the group boxes.
void frmOptions::CreateTovrinPage()
{
    QFrame* page = fraOptions[5];
    for (int i = 0; i < 4; ++i) {
        // Rows are 360 twips apart: for i = 2 the box lies at 840, its label at 870 and its button
        // at 825, the offsets lining up controls of different heights.
        const double y = 120 + 360 * i;
        lblTovrinPath[i] = Twips::Label(page, TovrinIndexed("lblTovrinPath", i).toLatin1().constData(),
                                        QString::fromUtf8(kTovrinFolderRows[i].caption), 120, y + 30, 3135, 255);
        txtTovrinPath[i] = Twips::Placed(new QLineEdit(page), TovrinIndexed("txtTovrinPath", i), 3300, y, 7800, 285);
        // The buddy makes the caption's "&" letter move the focus to the box.
        lblTovrinPath[i]->setBuddy(txtTovrinPath[i]);
        cmdTovrinPath[i] = Twips::Placed(new QPushButton(QStringLiteral("..."), page),
                                         TovrinIndexed("cmdTovrinPath", i), 11160, y - 15, 375, 315);
        SetBold(cmdTovrinPath[i], true);
    }
    cmdFramesUpdateSW =
        Twips::Button(page, "cmdFramesUpdateSW", QStringLiteral("&Обновить рамки форматов"), 120, 1620, 2835, 375);
    chkUpdateBaseFormats =
        Twips::Check(page, "chkUpdateBaseFormats", QStringLiteral("Основные форматы (18)"), 3180, 1680, 2355, 255);
    chkUpdateMultipleFormats =
        Twips::Check(page, "chkUpdateMultipleFormats", QStringLiteral("Кратные форматы (76)"), 5640, 1680, 2355, 255);
    chkAddZones = Twips::Check(page, "chkAddZones", QStringLiteral("Добавлять обозначения зон"), 8100, 1680, 3435, 255);
    chkAddZones->setEnabled(false);
    chkTovrinBomTableHidden =
        Twips::Check(page, "chkTovrinBomTableHidden", QStringLiteral("Скрывать в дереве спецификацию TovriBomTable"),
                     120, 2160, 8000, 255);
    chkAutoAbbr =
        Twips::Check(page, "chkAutoAbbr", QStringLiteral("Автосокращать слова при редактировании ТТ (по ГОСТ 2.316)"),
                     120, 2460, 8000, 255);

    fraToPDF = Twips::Placed(new QGroupBox(QStringLiteral("При конвертации чертежа в формат PDF создавать:"), page),
                             "fraToPDF", 60, 2820, 6375, 1695);
    fraCreateMCAD = Twips::Placed(new QGroupBox(QStringLiteral("Для чертежа детали:"), fraToPDF), "fraCreateMCAD", 120,
                                  240, 6135, 1035);
    // Boxes 1 to 3 lie at 240, 495 and 750 inside the inner group. Box 4 belongs to the outer
    // group, at 1350, just below the inner frame's end at 240 + 1035 = 1275.
    for (int i = 1; i <= 3; ++i)
        chkCreateMCAD[i] = Twips::Check(fraCreateMCAD, TovrinIndexed("chkCreateMCAD", i).toLatin1().constData(),
                                        QString::fromUtf8(kCreateMCADCaptions[i]), 120, 240 + 255 * (i - 1), 5895, 255);
    chkCreateMCAD[4] =
        Twips::Check(fraToPDF, "chkCreateMCAD(4)", QString::fromUtf8(kCreateMCADCaptions[4]), 180, 1350, 6015, 255);

    fraCompName = Twips::Placed(new QGroupBox(QStringLiteral("При загрузке спецификации записи брать:"), page),
                                "fraCompName", 60, 4620, 6375, 1035);
    // Caption numbers run from 1 but the buttons from 0, so button 0 takes caption 1. Their common
    // parent makes the three buttons mutually exclusive.
    for (int i = 0; i < 3; ++i)
        optOccuNameSpecFrom[i] = Twips::Placed(new QRadioButton(OccuNameSpecFrom(i + 1), fraCompName),
                                               TovrinIndexed("optOccuNameSpecFrom", i), 120, 240 + 255 * i, 6135, 255);
}

void frmOptions::ConnectTovrinPage()
{
    Events::OnChangeEach(txtTovrinPath, [this](int i) { txtTovrinPath_Change(i); });
    // The index is captured by value, as the loop variable no longer exists when a click arrives.
    for (int i = 0; i < 4; ++i)
        Events::Connect(cmdTovrinPath[i], &QPushButton::clicked, this, [this, i] { cmdTovrinPath_Click(i); });
    Events::Connect(cmdFramesUpdateSW, &QPushButton::clicked, this, [this] { cmdFramesUpdateSW_Click(); });
    Events::OnClick(chkUpdateBaseFormats, [this] { chkUpdateBaseFormats_Click(); });
    Events::OnClick(chkUpdateMultipleFormats, [this] { chkUpdateMultipleFormats_Click(); });
    Events::OnClick(chkTovrinBomTableHidden, [this] { chkTovrinBomTableHidden_Click(); });
    Events::OnClick(chkAutoAbbr, [this] { chkAutoAbbr_Click(); });
    Events::OnClickEach(chkCreateMCAD, [this](int i) { chkCreateMCAD_Click(i); });
    Events::OnClickEach(optOccuNameSpecFrom, [this](int i) { optOccuNameSpecFrom_Click(i); });
}

// Runs from Form_Load with mbLoad set, so the handlers that setText and setChecked set off record
// no edits and store nothing.
void frmOptions::TovrinOptionsLoad()
{
    // 1 and 2
    for (int i = 0; i < 4; ++i) {
        // With bClientSorvek set the folders are still shown but cannot be edited; the same flag
        // locks the check boxes of steps 4 and 5.
        for (QWidget* w : std::initializer_list<QWidget*>{lblTovrinPath[i], txtTovrinPath[i], cmdTovrinPath[i]})
            w->setEnabled(!bClientSorvek);
        txtTovrinPath[i]->setText(*kTovrinFolderRows[i].inEffect);
        // An unchanged text raises no change: the colour and tips all the same.
        txtTovrinPath_Change(i);
    }
    // 3
    chkUpdateBaseFormats->setChecked(cfgUpdateBaseFormats);
    chkUpdateMultipleFormats->setChecked(cfgUpdateMultipleFormats);
    // 4
    chkTovrinBomTableHidden->setChecked(cfgTovrinBomTableHidden);
    chkAutoAbbr->setChecked(cfgAutoAbbrWordsTT);
    for (QCheckBox* box : {chkTovrinBomTableHidden, chkAutoAbbr})
        box->setEnabled(!bClientSorvek);
    // 5
    for (int i = 1; i <= 4; ++i) {
        chkCreateMCAD[i]->setEnabled(!bClientSorvek);
        chkCreateMCAD[i]->setChecked(arrCreateMCAD[i]);
    }
    // 6
    const int n = cfgOccuNameSpecFrom.toInt();
    // Text that is not a number, or is empty, converts to 0 and selects the first button; a number
    // such as 7 selects none, which keeps the array access within its three places.
    if (n >= 0 && n <= 2)
        optOccuNameSpecFrom[n]->setChecked(true);
}

// The colour and tips are refreshed even while loading; only the recording of the edit is held
// back, by Tracked. A folder that does not exist turns the text red, but its path is still handed
// to m_edits.
void frmOptions::txtTovrinPath_Change(int Index)
{
    QLineEdit* box = txtTovrinPath[Index];
    const QString sFolder = box->text();
    const bool bExists = Commun::FolderExists(sFolder);
    SetForeColor(box, Colors::Color(bExists ? Colors::vbWindowText : Colors::vbRed));
    // The box shows a tip only for an existing folder, while the button's tip repeats the text in
    // either case.
    box->setToolTip(bExists ? sFolder : QString());
    cmdTovrinPath[Index]->setToolTip(sFolder);
    // Index 3 is the formats folder. The tip follows the text in the box, whereas the click
    // handler works with cfgFormatsFolder, the value in effect.
    if (Index == 3)
        cmdFramesUpdateSW->setToolTip(sFolder);
    Tracked([&] {
        m_edits.Folder(QLatin1String(kTovrinFolderRows[Index].key), sFolder, *kTovrinFolderRows[Index].inEffect);
    });
}

void frmOptions::cmdTovrinPath_Click(int Index)
{
    // Nothing is recorded here: the new text sets off txtTovrinPath_Change, which does the check
    // and the tracking. For index 0 the prompt reads "Выберите папку с проектами".
    txtTovrinPath[Index]->setText(WinAPI::BrowseForFolder(
        this, QStringLiteral("Выберите папку") + QString::fromUtf8(kTovrinFolderRows[Index].pickerTail)));
}

// Bypasses Tracked and m_edits, so the Apply state is not touched and closing the window does not
// undo the choice. The mbLoad test keeps loading from writing the value straight back to the
// store.
void frmOptions::chkUpdateBaseFormats_Click()
{
    if (mbLoad)
        return;
    cfgUpdateBaseFormats = chkUpdateBaseFormats->isChecked();
    Settings::SaveFlag(QStringLiteral("UpdateBaseFormats"), cfgUpdateBaseFormats);
}

void frmOptions::chkUpdateMultipleFormats_Click()
{
    if (mbLoad)
        return;
    cfgUpdateMultipleFormats = chkUpdateMultipleFormats->isChecked();
    Settings::SaveFlag(QStringLiteral("UpdateMultipleFormats"), cfgUpdateMultipleFormats);
}

void frmOptions::cmdFramesUpdateSW_Click()
{
    // Tested before anything is hidden, so the warning appears while the settings window is still
    // on the screen.
    if (!chkUpdateBaseFormats->isChecked() && !chkUpdateMultipleFormats->isChecked()) {
        Commun::MsgWarn(QStringLiteral("Не выбраны виды форматов"));
        return;
    }
    // Declared before the progress window and therefore destroyed after it: the progress window
    // goes first, then the owner and this window return, also when the function is left by an
    // exception.
    const OptionsHiddenDuringUpdate hidden(this, FormOwner());
    if (oTovrin) {
        frmSplitPamka progress;
        oTovrin->SplitRAMKA(cfgFormatsFolder, &progress);
    }
}

// The tick stays pending: the global is passed only as the value to compare with, and the program
// keeps using it until the edit is applied.
void frmOptions::chkTovrinBomTableHidden_Click()
{
    Tracked([&] {
        m_edits.Flag(QStringLiteral("TovrinBomTableHidden"), chkTovrinBomTableHidden->isChecked(),
                     cfgTovrinBomTableHidden);
    });
}

void frmOptions::chkAutoAbbr_Click()
{
    Tracked([&] { m_edits.Flag(QStringLiteral("AutoAbbrWordsTT"), chkAutoAbbr->isChecked(), cfgAutoAbbrWordsTT); });
}

void frmOptions::chkCreateMCAD_Click(int Index)
{
    Tracked([&] {
        // The box, its key and arrCreateMCAD share the same index from 1 to 4, so no shift is
        // needed.
        m_edits.Flag(FamilyKey(QStringLiteral("CreateMCAD"), Index), chkCreateMCAD[Index]->isChecked(),
                     arrCreateMCAD[Index]);
    });
}

// Stores the button's own zero-based index as text: the third button gives "2", which
// TovrinOptionsLoad turns back into a number. The caption numbers, one higher, are not what is
// stored.
void frmOptions::optOccuNameSpecFrom_Click(int Index)
{
    Tracked([&] { m_edits.Text(QStringLiteral("OccuNameSpecFrom"), QString::number(Index), cfgOccuNameSpecFrom); });
}
