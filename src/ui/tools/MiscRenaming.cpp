// The drawing tab's renaming frame: the labels' standard letters, the
// sheets' standard names and the sheet numbers in view labels.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>

#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/Status.h"
#include "app/misc/MiscWindowRules.h"
#include "cad/clsTovrin.h"
#include "ui/tools/MiscControls.h"
#include "ui/tools/frmMiscSW.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/VbColor.h"

namespace {

// The caption with each line too wide for the button broken after its
// commas, as many words to a line as fit.
QString RenameCaptionFitted(const QString& sCaption, const QPushButton* button)
{
    // The usable width is the style's contents rectangle less a margin on both sides, so the
    // breaks follow the current style and font.
    QStyleOptionButton opt;
    opt.initFrom(button);
    const int nWidth = button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button).width()
                       - 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, button);
    const QFontMetrics fm = button->fontMetrics();
    const QString sSeparator = QStringLiteral(", ");
    QStringList lines;
    for (const QString& line : sCaption.split(u'\n')) {
        QString sLine;
        for (const QString& word : line.split(sSeparator)) {
            const QString sLonger = sLine.isEmpty() ? word : sLine + sSeparator + word;
            // If "A, B" fits but "A, B, C" does not, the lines become "A, B," and "C". A word too
            // wide by itself still gets its own line, because the first test keeps an empty line
            // from being written before it.
            if (!sLine.isEmpty() && fm.horizontalAdvance(sLonger) > nWidth) {
                lines << sLine + u',';
                sLine = word;
            } else {
                sLine = sLonger;
            }
        }
        // The last piece takes no comma, and breaks already in the caption stay, as each of its
        // lines is fitted separately.
        lines << sLine;
    }
    return lines.join(u'\n');
}

} // namespace

void frmMiscSW::CreateRenaming(QWidget* tab)
{
    using namespace MiscControls;
    fraRen = Frame(tab, QStringLiteral("fraRen"), QStringLiteral("Переименование"), 60, 0, 5160, 2700);
    QWidget* g = fraRen;
    cmdRename = Twips::Button(g, "cmdRename", QString(), 120, 240, 2475, 855,
                              QStringLiteral("Переименовать виды, разрезы, сечения, базы, поверхности, размеры"));
    // Keeps Enter pressed elsewhere in a dialog from starting the renaming.
    cmdRename->setAutoDefault(false);
    // The table holds the addresses of the member pointers, so the loop can create each toggle and
    // store it in its member. The keys are the names the choices are saved under; changing a
    // spelling, even the capital F in "RenameSurFaces", would lose touch with saved values.
    const struct {
        GraphicalCheckBox** box;
        const char* name;
        const char* picture;
        const char* tip;
        const char* key;
    } kinds[] = {{&chkRenViews, "chkRenViews", "RenViews", "Обозначения видов, разрезов, сечений", "RenameViews"},
                 {&chkRenDatumTags, "chkRenDatumTags", "RenDatumTags", "Обозначения баз", "RenameDatumTags"},
                 {&chkRenSurfaces, "chkRenSurfaces", "RenSurfaces", "Обозначения поверхностей", "RenameSurFaces"},
                 {&chkRenDims, "chkRenDims", "RenDims", "Обозначения размеров", "RenameDimensions"}};
    double l = 120;
    for (const auto& k : kinds) {
        *k.box = PictureToggle<GraphicalCheckBox>(g, QString::fromLatin1(k.name), QString::fromLatin1(k.picture), l,
                                                  1140, 585, 435, QString::fromUtf8(k.tip));
        // The key and the box pointer are copied into the handler, since it runs long after this
        // loop and its locals are gone.
        const QString sKey = QString::fromLatin1(k.key);
        const QCheckBox* box = *k.box;
        Events::OnClick(*k.box, [this, box, sKey] { SaveRenameKind(box, sKey); });
        // A step of 630 is the 585 width and a gap of 45. The toggles start at 120, 750, 1380 and
        // 2010, and the last ends at 2595, level with the rename button above.
        l += 630;
    }
    lblRenOrder = Twips::Label(g, "lblRenOrder", QString(), 2700, 240, 2340, 435);
    lblStdLabels = Twips::Label(g, "lblStdLabels", QString(), 2700, 720, 2340, 300);
    cmdLabelLocation = ImageButton(g, QStringLiteral("cmdLabelLocation"), QStringLiteral("LabelLocation"), 2700, 1140,
                                   585, 435, QStringLiteral("Метка расположения"));
    cmdRenSheets = ImageButton(g, QStringLiteral("cmdRenSheets"), QStringLiteral("RenSheets"), 120, 1680, 2475, 435,
                               QString(), QStringLiteral("Преименовать &листы"));
    lblShNames = Twips::Label(g, "lblShNames", QString(), 2700, 1680, 2340, 900);
    lblShNames->setWordWrap(true);
    lblShNames->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel* label : {lblRenOrder, lblStdLabels, lblShNames}) {
        label->setFont(SmallFont(font()));
        label->setWordWrap(true);
    }

    Events::Connect(cmdRename, &QPushButton::clicked, this, &frmMiscSW::cmdRename_Click);
    Events::Connect(cmdRenSheets, &QPushButton::clicked, this, &frmMiscSW::cmdRenSheets_Click);
    Events::Connect(cmdLabelLocation, &QPushButton::clicked, this, &frmMiscSW::cmdLabelLocation_Click);
}

void frmMiscSW::RenameButtonCaption()
{
    // The button draws line feeds; the caption's CR LF is one of them, and
    // the kinds take as many lines as the button's width asks.
    QString sCaption = MiscRules::RenameButtonCaption(chkRenViews->isChecked(), chkRenDatumTags->isChecked(),
                                                      chkRenSurfaces->isChecked(), chkRenDims->isChecked());
    // Line feeds are unified before fitting, because RenameCaptionFitted splits at the line feed
    // alone and would otherwise measure a stray carriage return.
    cmdRename->setText(RenameCaptionFitted(sCaption.replace(QStringLiteral("\r\n"), QStringLiteral("\n")), cmdRename));
}

// Saves one toggle as "1" or "0" and rebuilds the button's caption from all four. While mbFormLoad
// is set it does neither, so setting the toggles during loading does not write them back, and the
// caption then needs its own call of RenameButtonCaption.
void frmMiscSW::SaveRenameKind(const QCheckBox* box, const QString& sKey)
{
    if (mbFormLoad)
        return;
    Settings::SaveSetting(sKey, box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    RenameButtonCaption();
}

void frmMiscSW::cmdRename_Click()
{
    if (!oTovrin)
        return;
    RunWindowCommand(oTovrin, [&] {
        Commun::BusyCursor busy;
        // The window takes no clicks while the labels are being renamed, so neither the toggles
        // nor another command can be used halfway.
        setEnabled(false);
        // The four flags go in the order views, datum tags, surfaces, dimensions, as in
        // RenameButtonCaption. They are all booleans, so a swapped pair would compile unnoticed.
        oTovrin->REN_RenameAll(cfgShowViewScaleIf, cfgViewNameLanguage, chkRenViews->isChecked(),
                               chkRenDatumTags->isChecked(), chkRenSurfaces->isChecked(), chkRenDims->isChecked(),
                               sbStatus->SimpleTextSink());
        setEnabled(true);
    });
}

void frmMiscSW::cmdRenSheets_Click()
{
    if (!oTovrin)
        return;
    RunWindowCommand(oTovrin, [&] {
        Commun::BusyCursor busy;
        // Lets waiting repaints through, so that the window is up to date before the renaming
        // holds it.
        QApplication::processEvents();
        bool bOnlyRead = false;
        // The returned list goes through SetShNames and not straight to the label, because the
        // colour and the final wording are worked out there.
        SetShNames(oTovrin->REN_RenameSheets(bOnlyRead));
    });
}

// A QLabel has no signal for changed text, so the handler is called by hand. New sheet lists
// should come in this way.
void frmMiscSW::SetShNames(const QString& sList)
{
    lblShNames->setText(sList);
    lblShNames_Change();
}

// Takes the raw list from the label, replaces it with the text to show and turns it red if
// SheetNamesText finds it off standard.
void frmMiscSW::lblShNames_Change()
{
    if (mbShNamesChanging)
        return;
    const MiscRules::SheetNamesShown shown = MiscRules::SheetNamesText(lblShNames->text());
    SetForeColor(lblShNames, Colors::Color(shown.bOffStandard ? Colors::vbRed : Colors::vbWindowText));
    // The flag is up just while the label is rewritten, so a call that comes back here does not
    // treat the finished text as a raw list.
    mbShNamesChanging = true;
    lblShNames->setText(shown.sText);
    mbShNamesChanging = false;
}

void frmMiscSW::cmdLabelLocation_Click()
{
    if (!oTovrin)
        return;
    // The busy cursor lives inside the command and goes when it ends, as in the two renaming
    // commands above.
    RunWindowCommand(oTovrin, [&] {
        Commun::BusyCursor busy;
        oTovrin->SheetNumberToViewLabel({});
    });
}
