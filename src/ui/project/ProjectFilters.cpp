// The project window's reference filters: the scope, the three-state boxes
// of each kind with their legend pictures, and what they store.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/SettingsStore.h"
#include "ui/project/frmProjSW.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/TwipsControls.h"
#include "ui/widgets/VbColor.h"

namespace {

// Colours are written as 0x00BBGGRR, with red in the lowest byte: 0x000000FF is pure red and
// 0x00FF0000 pure blue.
constexpr qint64 kProjDarkBlue = 0x00C00000;
constexpr qint64 kProjKindBlue = 0x00FF0000;
constexpr qint64 kProjKindGreen = 0x00008000;
constexpr qint64 kProjMissingRed = 0x000000FF;

struct ProjFilterBox {
    QCheckBox* box;
    const char* settingKey;
    qint64 kindColor;
};

} // namespace

// Makes the two frames, then their boxes through makeBox, which also fills the legend arrays. Tool
// tips, start states and colours are set afterwards because they need those controls to exist.
void frmProjSW::CreateFilters()
{
    fraDraw = Twips::Placed(new QGroupBox(QStringLiteral("Черте&жи из папки проекта"), m_form), "fraDraw", 1500, 1140,
                            7815, 915);
    fraDependens =
        Twips::Placed(new QGroupBox(QStringLiteral("Сс&ылки "), m_form), "fraDependens", 1500, 2040, 7815, 2775);
    // A box with its two legend pictures at its left.
    const auto makeBox = [this](QGroupBox* frame, const char* name, const char* caption, const char* tag, double top,
                                std::array<QLabel*, 2>* legend, const QString& sKey0, const QString& sKey1) {
        // A null legend, as for chkEmpty, skips the pictures. Otherwise picture 0 stands at 120
        // and picture 1 at 375, both left of the box at 660, so captions line up with or without a
        // legend.
        for (int i = 0; legend && i < 2; ++i) {
            // Skipping three characters drops the "chk" prefix: "chkDraw" gives "imgDraw0" and
            // "imgDraw1".
            const QByteArray imgName = QByteArray("img") + (name + 3) + QByteArray::number(i);
            (*legend)[i] = Twips::Label(frame, imgName.constData(), QString(), 120 + 255 * i, top + 15, 240, 240);
            (*legend)[i]->setPixmap(ilCopyProj.Picture(i == 0 ? sKey0 : sKey1));
        }
        QCheckBox* box = Twips::Check(frame, name, QString::fromUtf8(caption), 660, top, 6000, 270);
        // The tag keeps a second form of the caption, which may differ from the shown one in the
        // place of its & mnemonic or have none.
        box->setProperty("Tag", QString::fromUtf8(tag));
        return box;
    };
    // The keys must match those that ProjectImages::Fill puts in the list. For drawings the second
    // picture is the one with the red cross, and its tool tip below adds that the file may be
    // deleted.
    chkDraw = makeBox(fraDraw, "chkDraw", "Со&хранены ПОСЛЕ сохранения модели", "Сохранены ПОСЛЕ сохранения модели",
                      300, &imgDraw, QStringLiteral("slddrw"), QStringLiteral("slddrwdel"));
    chkDrawBefore =
        makeBox(fraDraw, "chkDrawBefore", "Сохран&ены ПЕРЕД сохранением модели", "Сохранены ПЕРЕД сохранением модели",
                585, &imgDrawBefore, QStringLiteral("slddrwbefore"), QStringLiteral("slddrwbeforedel"));
    const QString sAfter = QStringLiteral("Чертеж сохранен после сохранения его модели");
    const QString sBefore =
        QStringLiteral("Чертеж сохранен до последнего сохранения его модели. Виды могут не соответствовать модели");
    const QString sMayGo = QStringLiteral(". Может быть удален");
    chkDraw->setToolTip(sAfter);
    chkDrawBefore->setToolTip(sBefore);
    imgDraw[0]->setToolTip(sAfter);
    imgDraw[1]->setToolTip(sAfter + sMayGo);
    imgDrawBefore[0]->setToolTip(sBefore);
    imgDrawBefore[1]->setToolTip(sBefore + sMayGo);

    QGroupBox* f = fraDependens;
    optDepends[0] = Twips::Placed(new QRadioButton(QStringLiteral("На моде&ли из папки проекта"), f), "optDepends0",
                                  120, 270, 3900, 300);
    optDepends[1] =
        Twips::Placed(new QRadioButton(QStringLiteral("На в&се модели"), f), "optDepends1", 4080, 270, 3000, 300);
    for (QRadioButton* option : optDepends)
        SetBold(option, true);
    double top = 600;
    // Returns the current row and moves top on by 270, so the order of the makeBox calls sets the
    // layout: chkProj gets 600, chkNodraw 870 and chkToolbox 1680. The help label of chkToolbox
    // has a fixed 1680 and must be moved by hand if a row is put in above it.
    const auto next = [&top] { return std::exchange(top, top + 270); };
    chkProj =
        makeBox(f, "chkProj", "На модели из папки проекта с &чертежами", "На модели из &папки проекта с чертежами",
                next(), &imgProj, QStringLiteral("sldasm"), QStringLiteral("sldprt"));
    chkNodraw =
        makeBox(f, "chkNodraw", "На модели из папки проекта бе&з чертежей", "На модели из папки проекта без чертежей",
                next(), &imgNodraw, QStringLiteral("sldasmnodraw"), QStringLiteral("sldprtnodraw"));
    chkOther =
        makeBox(f, "chkOther", "На модел&и за пределами  папки проекта", "На модели за пр&еделами  папки проекта",
                next(), &imgOther, QStringLiteral("sldasmother"), QStringLiteral("sldprtother"));
    chkLibr = makeBox(f, "chkLibr", "&На модели библиотеки", "На модели &библиотеки", next(), &imgLibr,
                      QStringLiteral("sldasmlibr"), QStringLiteral("sldprtlibr"));
    // This pair has no assembly picture: it shows the plain part and the part with the loop arrow
    // ("adap").
    chkToolbox = makeBox(f, "chkToolbox", "На детали &Toolbox", "На детали &Toolbox", next(), &imgToolbox,
                         QStringLiteral("sldprttoolbox"), QStringLiteral("sldprttoolboxadap"));
    chkToolbox->setToolTip(QStringLiteral("...\\SOLIDWORKS Data\\..."));
    chkVirt = makeBox(f, "chkVirt", "На вирт&уальные компоненты", "На в&иртуальные компоненты", next(), &imgVirt,
                      QStringLiteral("sldasmvirt"), QStringLiteral("sldprtvirt"));
    chkImport = makeBox(f, "chkImport", "На и&мпортированные компоненты", "На и&мпортированные компоненты", next(),
                        &imgImport, QStringLiteral("sldasmimport"), QStringLiteral("sldprtimport"));
    chkEmpty = makeBox(f, "chkEmpty", "На отсутствую&щие файлы", "На &отсутствующие файлы", next(), nullptr, {}, {});
    const QString sRefCorrect = QStringLiteral("Исправить& ссылки");
    cmdRefCorrect = Twips::Button(f, "cmdRefCorrect", sRefCorrect, 5040, 2250, 2295, 405);
    cmdRefCorrect->setProperty("Tag", sRefCorrect);
    chkAdvancedSearch =
        Twips::Check(f, "chkAdvancedSearch", QStringLiteral("Рас&ширенный поиск"), 5040, 1950, 2655, 270);
    lblHelpRefCorrect = Twips::Label(f, "lblHelpRefCorrect", QStringLiteral("?"), 7395, 2310, 240, 270);
    lblHelpToolbox = Twips::Label(f, "lblHelpToolbox", QStringLiteral("?"), 4200, 1680, 240, 270);
    for (QLabel* help : {lblHelpRefCorrect, lblHelpToolbox}) {
        help->setCursor(Qt::WhatsThisCursor);
        SetBold(help, true);
    }

    // For these four boxes the partially checked state means "on". Their click handlers put it
    // back, so the user cannot leave them fully checked.
    for (QCheckBox* grey : {chkProj, chkNodraw, chkEmpty, chkDrawBefore}) {
        grey->setTristate(true);
        grey->setCheckState(Qt::PartiallyChecked);
    }
    // These five start disabled because they belong to the second option; optDepends_Click enables
    // them when it is chosen.
    for (QCheckBox* outside : {chkOther, chkLibr, chkToolbox, chkVirt, chkImport})
        outside->setEnabled(false);
    // These are starting colours. chkOutside_Click recolours the five outside boxes by their tick,
    // while chkEmpty is not among them.
    SetForeColor(chkOther, Colors::Color(kProjDarkBlue));
    SetForeColor(chkLibr, Colors::Color(kProjKindGreen));
    SetForeColor(chkToolbox, Colors::Color(kProjKindBlue));
    SetForeColor(chkVirt, Colors::Color(kProjDarkBlue));
    SetForeColor(chkImport, Colors::Color(kProjDarkBlue));
    SetForeColor(chkEmpty, Colors::Color(kProjMissingRed));
}

// Switches the scope between project models (index 0) and all models (index 1). A call for the
// option that has just been switched off returns at once, so the work is done for the chosen one.
void frmProjSW::optDepends_Click(int index)
{
    if (!optDepends[index]->isChecked())
        return;
    // While this flag is set chkOutside_Click does not save. Without it, clearing the five boxes
    // for index 0 would overwrite their stored flags with false.
    mbDependsSwitching = true;
    for (QRadioButton* option : optDepends)
        SetBold(option, option->isChecked());
    const bool bAll = optDepends[1]->isChecked();
    for (QCheckBox* box : {chkLibr, chkToolbox, chkVirt, chkImport, chkOther})
        box->setEnabled(bAll);
    if (bAll) {
        DependsFromSettings();
    } else {
        for (QCheckBox* box : {chkLibr, chkToolbox, chkVirt, chkImport, chkOther})
            box->setChecked(false);
    }
    mbDependsSwitching = false;
    // During loading the index comes from outside the user's hands, so it is not written back.
    if (!mbLoading)
        Settings::SaveSetting(QStringLiteral("LastDependsIndex"), QString::number(index));
}

void frmProjSW::chkProj_Click()
{
    // Undoes the click. Setting a state the box already has emits no signal in Qt, so a handler
    // run by state changes settles after one repeat.
    chkProj->setCheckState(Qt::PartiallyChecked);
}

void frmProjSW::chkEmpty_Click()
{
    chkEmpty->setCheckState(Qt::PartiallyChecked);
}

// Governs the two dependent boxes: ticking chkDraw enables them in the partial state, unticking it
// clears and disables them. Their legends follow the same value.
void frmProjSW::chkDraw_Click()
{
    const bool bDraw = chkDraw->isChecked();
    LegendVisible(imgDraw, bDraw);
    for (QCheckBox* box : {chkDrawBefore, chkNodraw}) {
        box->setEnabled(bDraw);
        box->setCheckState(bDraw ? Qt::PartiallyChecked : Qt::Unchecked);
    }
    // Their own handlers run only on a change; the pictures follow in any case.
    LegendVisible(imgDrawBefore, bDraw);
    LegendVisible(imgNodraw, bDraw);
    if (!mbLoading)
        Settings::SaveFlag(QStringLiteral("DependsDraw"), bDraw);
}

void frmProjSW::chkDrawBefore_Click()
{
    // The box has no choice of its own: it is partial while chkDraw is ticked and unchecked
    // otherwise, whatever was clicked.
    chkDrawBefore->setCheckState(chkDraw->isChecked() ? Qt::PartiallyChecked : Qt::Unchecked);
    LegendVisible(imgDrawBefore, chkDrawBefore->checkState() == Qt::PartiallyChecked);
}

void frmProjSW::chkNodraw_Click()
{
    chkNodraw->setCheckState(chkDraw->isChecked() ? Qt::PartiallyChecked : Qt::Unchecked);
    // Compares with the partial state exactly, since isChecked() would be true for both partial
    // and full.
    LegendVisible(imgNodraw, chkNodraw->checkState() == Qt::PartiallyChecked);
}

// Shared handler of the five outside boxes: a tick brings the kind's colour and both pictures, no
// tick gives plain button text and hides them. The box passed must be one of the five, because its
// position picks the settings key.
void frmProjSW::chkOutside_Click(QCheckBox* box)
{
    static const char* const keys[] = {"DependsLibr", "DependsToolbox", "DependsVirt", "DependsImport", "DependsOther"};
    // Must keep the same order as keys: chkVirt is at position 2 and so saves "DependsVirt".
    const std::array<QCheckBox*, 5> boxes{chkLibr, chkToolbox, chkVirt, chkImport, chkOther};
    const auto at = std::find(boxes.begin(), boxes.end(), box);
    const bool bTicked = box->isChecked();
    const qint64 kind = box == chkLibr ? kProjKindGreen : kProjKindBlue;
    SetForeColor(box, Colors::Color(bTicked ? kind : qint64(Colors::vbButtonText)));
    LegendVisible(LegendOf(box), bTicked);
    // Saves only what the user ticks, not changes made by a scope switch or by loading.
    if (!mbDependsSwitching && !mbLoading)
        Settings::SaveFlag(QString::fromLatin1(keys[at - boxes.begin()]), bTicked);
}

void frmProjSW::LegendVisible(const std::array<QLabel*, 2>& pair, bool bVisible)
{
    // Both pointers are used unchecked, so the pair must have been filled by makeBox first.
    for (QLabel* picture : pair)
        picture->setVisible(bVisible);
}

// Returns the member array itself, not a copy. A box that matches none of the four tests gets
// imgOther, so the caller must pass an outside box.
std::array<QLabel*, 2>& frmProjSW::LegendOf(QCheckBox* box)
{
    if (box == chkLibr)
        return imgLibr;
    if (box == chkToolbox)
        return imgToolbox;
    if (box == chkVirt)
        return imgVirt;
    if (box == chkImport)
        return imgImport;
    return imgOther;
}
