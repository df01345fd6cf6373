// The assembly tab's component-name frame: names after a source, find and
// replace in names, the filters, the component references and the CAD
// preference of names after a replacement.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

#include <exception>
#include <vector>

#include "app/CheckBoxState.h"
#include "app/ComboList.h"
#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/Status.h"
#include "app/VbText.h"
#include "app/widgets/RecentList.h"
#include "cad/clsTovrin.h"
#include "ui/tools/MiscControls.h"
#include "ui/tools/frmMiscSW.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/InputEvents.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/VbColor.h"

namespace {

// The filters of an only-selected run are marked in this light blue.
constexpr qint64 kRenOccuMarkColor = Colors::RGB(192, 192, 255);
// The caption a start button carries while its run works. It is also the run's state:
// cmdRenOccu_Click and cmdCompRefToAllConfigs_Click compare the button's text with it to tell a
// stop from a start.
const QString kRenOccuStop = QStringLiteral("Остановить");

// One text for both the help label and the question asked when the preference is ticked.
QString CompNamesHelpText()
{
    return QStringLiteral("После переименования компоненты\r\n\r\n- если отмечено, вернутся к именам своих файлов\r\n"
                          "- если не отмечено, останутся переименованными\r\n\r\n"
                          "Параметры - Настройки пользователя - Внешние\r\nссылки - Сборки");
}

// The start buttons of the other runs, disabled while one runs and given
// back as they were; a run keeps the window's sinks away through bBusy.
class CompNamesRunGuard {
public:
    // Each button's state is noted before it is shut, so one that the chosen mode had already
    // disabled stays disabled after the run. bCancel is cleared here so that a stop asked of an
    // earlier run does not carry over into this one.
    explicit CompNamesRunGuard(std::initializer_list<QPushButton*> others)
    {
        for (QPushButton* b : others) {
            m_buttons.emplace_back(b, b->isEnabled());
            b->setEnabled(false);
        }
        bCancel = false;
        bBusy = true;
    }
    // Being a destructor, it also gives the buttons back when the run ends by an exception. The
    // busy cursor object goes after this body, with the other members.
    ~CompNamesRunGuard()
    {
        bBusy = false;
        for (const auto& [b, bEnabled] : m_buttons)
            b->setEnabled(bEnabled);
    }
    // A copy would clear bBusy and open the buttons at its own end, while the run still works.
    CompNamesRunGuard(const CompNamesRunGuard&) = delete;
    CompNamesRunGuard& operator=(const CompNamesRunGuard&) = delete;

private:
    // The button and whether it was enabled before the run. The pointers are not owned.
    std::vector<std::pair<QPushButton*, bool>> m_buttons;
    Commun::BusyCursor m_busy;
};

} // namespace

// Builds the frame with its controls first and connects the handlers last, so the first ticks and
// list entries set on the way reach no handler. Places are twips inside the parent given.
void frmMiscSW::CreateComponentNames(QWidget* tab)
{
    using namespace MiscControls;
    fraFind = Frame(tab, QStringLiteral("fraFind"), QStringLiteral("Имя комопонента"), 60, 4155, 8175, 3840);
    QWidget* g = fraFind;
    chkUpdateCompNames = Twips::Check(
        g, "chkUpdateCompNames", QStringLiteral("Обновить имена компонентов&, когда документы заменяются"), 120, 240,
        7200, 300, QStringLiteral("Параметры - Настройки пользователя - Внешние ссылки - Сборки"));
    // The third, grey state stands for a preference the CAD application could not report;
    // chkUpdateCompNames_Click takes it away again once the box is ticked or unticked.
    chkUpdateCompNames->setTristate(true);
    lblHelp = Twips::Label(g, "lblHelp", QStringLiteral(" ? "), 7560, 210, 495, 375, QStringLiteral("Справка"));
    lblHelp->setFrameShape(QFrame::Box);
    lblHelp->setAlignment(Qt::AlignCenter);
    QFont large = lblHelp->font();
    large.setPointSizeF(12);
    large.setBold(true);
    lblHelp->setFont(large);
    lblHelp->setCursor(Qt::WhatsThisCursor);

    fraFindPlace =
        Frame(g, QStringLiteral("fraFindPlace"), QStringLiteral("Место поиска"), 120, 600, 3900, 1020, false);
    chkOnlySelected =
        Twips::Check(fraFindPlace, "chkOnlySelected", QStringLiteral("То&лько выделенные"), 120, 240, 3600, 300);
    lblLevel = Twips::Label(fraFindPlace, "lblLevel", QStringLiteral("Уровень вхо&ждения"), 120, 630, 1920, 255);
    // The entries run from 0 to 7 in order, so a row's index is the level itself.
    // RunRenameOccurences relies on this and hands over currentIndex().
    QStringList levels;
    for (int n = 0; n <= 7; ++n)
        levels << QString::number(n);
    cboLevel = List(fraFindPlace, QStringLiteral("cboLevel"), 2100, 600, 900, levels);
    lblLevel->setBuddy(cboLevel);
    // Both start shut; UpdateRenOccuControls opens them while the run is not limited to the
    // selected components.
    lblLevel->setEnabled(false);
    cboLevel->setEnabled(false);

    chkMatchCase = Twips::Check(g, "chkMatchCase", QStringLiteral("&Учитывать регистр"), 4200, 660, 3855, 300);
    lblApplyTo = Twips::Label(g, "lblApplyTo", QStringLiteral("Применить к&:"), 4200, 1050, 1380, 255);
    cboApplyTo = List(g, QStringLiteral("cboApplyTo"), 5640, 1020, 2415);
    lblApplyTo->setBuddy(cboApplyTo);
    // One row per component state: the member to fill, the object name, the caption's text, the
    // left edge and the first tick. Suppressed components start unticked.
    const struct {
        QCheckBox** box;
        const char* name;
        const char* tag;
        double left;
        bool bChecked;
    } states[] = {{&chkResolved, "chkResolved", "Реш&ённые", 120, true},
                  {&chkLightWeight, "chkLightWeight", "Сокра&щённые", 2760, true},
                  {&chkSuppressed, "chkSuppressed", "Пога&шенные", 5400, false}};
    for (const auto& s : states) {
        // The tag keeps the caption without the bracketed number. A run is given both, the tag as
        // the fixed text and the caption as it stands.
        const QString sTag = QString::fromUtf8(s.tag);
        *s.box = Twips::Check(g, s.name, sTag + QStringLiteral("(9999)"), s.left, 1740, 2580, 300);
        SetTag(*s.box, sTag);
        (*s.box)->setChecked(s.bChecked);
    }

    const QString sCompRef = QStringLiteral("\"Ссылка компонента\" во все конфигурации");
    cmdCompRefToAllConfigs =
        Twips::Button(g, "cmdCompRefToAllConfigs", sCompRef, 120, 2100, 7935, 375,
                      QStringLiteral("Поместить во все конфигурации сборки значения свойства \"Ссылка компонента\""));
    // The idle caption, kept in the tag: the click handler starts a run only while the button
    // shows it, and puts it back afterwards.
    SetTag(cmdCompRefToAllConfigs, sCompRef);

    // Both option buttons have the same parent, which is what makes Qt treat them as exclusive:
    // choosing one releases the other.
    optRenOccu[0] = Twips::Placed(new QRadioButton(QStringLiteral("Имя &это:"), g), "optRenOccu", 120, 2610, 1320, 300);
    // The order is fixed: the index is stored as "CompNameFrom", picks the picture and tool tip,
    // and goes to the run as the source. 0 is the configuration's property, 1 the file's
    // properties, 2 the file name. A new source must go at the end, and the range check in
    // LoadComponentNames must follow.
    cboCompNameFrom = List(
        g, QStringLiteral("cboCompNameFrom"), 1440, 2580, 4620,
        {QStringLiteral("Свойство \"Парам. специф.\""), QStringLiteral("Свойства файла"), QStringLiteral("Имя файла")});
    chkClipSquareBrackets =
        Twips::Check(g, "chkClipSquareBrackets", QStringLiteral("Отсекат&ь [текст]"), 2280, 3030, 1920, 300,
                     QStringLiteral("Отсекать текст в квадратных скобках из имени файла"));
    // Its picture follows the source of the names.
    cmdRenOccu = Twips::Button(g, "cmdRenOccu", QStringLiteral("Переи&меновать"), 6150, 2520, 1905, 435,
                               QStringLiteral("Запись в спецификации SW => Имя компонента"));
    SetTag(cmdRenOccu, cmdRenOccu->text());
    cmdRenOccu->setIconSize(QSize(16, 16));
    SetBold(cmdRenOccu, true);

    optRenOccu[1] =
        Twips::Placed(new QRadioButton(QStringLiteral("На&йти и заменить"), g), "optRenOccu", 120, 3030, 2100, 300);
    cmdSwap = ImageButton(g, QStringLiteral("cmdSwap"), QStringLiteral("Swap"), 4260, 3000, 375, 375,
                          QStringLiteral("Поменять местами"));
    cmdFindReplace[0] = Twips::Button(g, "cmdFindReplace", QStringLiteral("&Найти все:"), 120, 3360, 1320, 375);
    cboFind = List(g, QStringLiteral("cboFind"), 1500, 3390, 2700, {}, true);
    cmdFindReplace[1] = Twips::Button(g, "cmdFindReplace", QStringLiteral("&Заменить на:"), 4260, 3360, 1380, 375);
    cboReplace = List(g, QStringLiteral("cboReplace"), 5700, 3390, 2355, {}, true);
    // The naming mode is the first one chosen, so the find and replace controls begin shut.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdFindReplace[0], cmdFindReplace[1], cboFind, cboReplace})
        w->setEnabled(false);
    // In a dialog Qt lets Enter press an auto-default button. With this off, Enter in the find or
    // replace box does not start one of these runs that way.
    for (QPushButton* b : {cmdCompRefToAllConfigs, cmdRenOccu, cmdSwap, cmdFindReplace[0], cmdFindReplace[1]})
        b->setAutoDefault(false);

    // The pictures of the naming button for the three sources.
    const std::pair<QLabel**, const char*> sources[] = {
        {&imgFromConfig, "imgFromConfig"}, {&imgFromParam, "imgFromParam"}, {&imgFromFileName, "imgFromFileName"}};
    // In step with the rows of the table above: the first picture goes to the configuration
    // source, the second to the file's properties, the third to the file name.
    const char* pictures[] = {"SLDDRW", "SLDPRT", "lt"};
    for (int i = 0; i < 3; ++i) {
        // The labels are never shown here; they only hold the pictures that cboCompNameFrom_Click
        // copies onto the naming button.
        QLabel* picture = *sources[i].first = Twips::Label(g, sources[i].second, QString(), 0, 0, 315, 315);
        picture->setPixmap(ilMisc.Picture(QString::fromLatin1(pictures[i])));
        picture->hide();
    }

    Events::OnClickEach(optRenOccu, [this](int index) { optRenOccu_Click(index); });
    Events::OnClick(chkOnlySelected, [this] { chkOnlySelected_Click(); });
    Events::OnClick(cboApplyTo, [this] { cboApplyTo_Click(); });
    Events::OnClick(cboCompNameFrom, [this] { cboCompNameFrom_Click(); });
    Events::OnClick(chkClipSquareBrackets, [this] { chkClipSquareBrackets_Click(); });
    Events::OnClick(chkUpdateCompNames, [this] { chkUpdateCompNames_Click(); });
    // Qt emits released after a click has moved the box to its next state, and not when code sets
    // the state. The handler can therefore read the new state and set the box itself without being
    // called again.
    Events::Connect(chkUpdateCompNames, &QCheckBox::released, this, &frmMiscSW::chkUpdateCompNames_MouseUp);
    Events::OnMouseClick(lblHelp, [this] { lblHelp_Click(); });
    Events::Connect(cmdRenOccu, &QPushButton::clicked, this, &frmMiscSW::cmdRenOccu_Click);
    for (int i = 0; i < 2; ++i)
        Events::Connect(cmdFindReplace[i], &QPushButton::clicked, this, [this, i] { cmdFindReplace_Click(i); });
    Events::Connect(cmdSwap, &QPushButton::clicked, this, &frmMiscSW::cmdSwap_Click);
    Events::Connect(cmdCompRefToAllConfigs, &QPushButton::clicked, this, &frmMiscSW::cmdCompRefToAllConfigs_Click);
}

// Brings the controls to the naming mode and the stored choices.
void frmMiscSW::LoadComponentNames()
{
    optRenOccu[0]->setChecked(true);
    bool ok = false;
    int nFrom = Settings::GetSetting(QStringLiteral("CompNameFrom"), QStringLiteral("0")).toInt(&ok);
    // Text that is no number, or a number outside the three sources, falls back to the first:
    // "abc" and "3" both give 0.
    if (!ok || nFrom < 0 || nFrom > 2)
        nFrom = 0;
    // A combo sends no change when it is given the index it already has. With "0" stored and the
    // list standing at 0, the button would get no picture and the list no tool tip, so the handler
    // is called directly.
    if (cboCompNameFrom->currentIndex() == nFrom)
        cboCompNameFrom_Click();
    else
        cboCompNameFrom->setCurrentIndex(nFrom);
    // Any stored text but "0" ticks the box.
    chkClipSquareBrackets->setChecked(Settings::GetSetting(QStringLiteral("ClipSquareBrackets"), QStringLiteral("0"))
                                      != u"0");
    cboLevel->clear();
    for (int n = 0; n <= 7; ++n)
        cboLevel->addItem(QString::number(n));
    cboLevel->setCurrentIndex(0);
    // The same list names are used by cmdFindReplace_Click when it adds a text; they must stay
    // equal or the lists will not come back.
    CommunQuorelKelumTovrin::RecentListLoad(cboFind, QStringLiteral("MiscFind"));
    CommunQuorelKelumTovrin::RecentListLoad(cboReplace, QStringLiteral("MiscReplace"));
}

// Sets the frame's enabled states and colours afresh from three inputs: naming mode, find mode and
// only-selected. It keeps no state of its own, so it can be called after a change of any of them.
void frmMiscSW::UpdateRenOccuControls()
{
    const bool N = optRenOccu[0]->isChecked();
    const bool F = optRenOccu[1]->isChecked();
    const bool S = chkOnlySelected->isChecked();
    const QColor mark = Colors::Color(kRenOccuMarkColor);
    const QColor window = Colors::Color(Colors::vbWindowBackground);
    const QColor face = Colors::Color(Colors::vbButtonFace);
    cboCompNameFrom->setEnabled(N);
    SetBold(cboCompNameFrom, N);
    // The shut list is grey whatever the selection box says. In naming mode it is light blue with
    // only-selected ticked and window-coloured without; the find and replace boxes follow the same
    // rule in find mode.
    SetBackColor(cboCompNameFrom, N ? (S ? mark : window) : face);
    cmdRenOccu->setEnabled(N);
    SetBold(cmdRenOccu, N);
    chkClipSquareBrackets->setEnabled(N);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdFindReplace[0], cmdFindReplace[1], cmdSwap})
        w->setEnabled(F);
    for (QComboBox* combo : {cboFind, cboReplace}) {
        combo->setEnabled(F);
        SetBackColor(combo, F ? (S ? mark : window) : face);
    }
    for (QCheckBox* box : {chkResolved, chkLightWeight, chkSuppressed})
        SetBackColor(box, S ? mark : face);
    chkMatchCase->setEnabled(F);
    SetBackColor(chkMatchCase, F && S ? mark : face);
    // The level applies only to a search through the assembly, so it is shut when the selection
    // decides.
    lblLevel->setEnabled(!S);
    cboLevel->setEnabled(!S);
    SetBackColor(cboLevel, S ? face : window);
    // This runs at each call in naming mode, not just on the change of mode, so ticking
    // only-selected there empties the two texts as well.
    if (N) {
        cboFind->setEditText(QString());
        cboReplace->setEditText(QString());
    } else if (F) {
        // RunRenameOccurences hands this box's state over in both modes, so a disabled but ticked
        // box would still reach a find run.
        chkClipSquareBrackets->setChecked(false);
    }
}

// Index 0 is naming after a source, 1 is find and replace. The counts in the captions belong to
// the earlier mode and are reset.
void frmMiscSW::optRenOccu_Click(int index)
{
    SetBold(optRenOccu[1], index == 1);
    ResetCountCaptions();
    UpdateRenOccuControls();
}

void frmMiscSW::chkOnlySelected_Click()
{
    const bool S = chkOnlySelected->isChecked();
    SetBackColor(chkOnlySelected, Colors::Color(S ? kRenOccuMarkColor : Colors::vbButtonFace));
    SetBackColor(cboApplyTo, Colors::Color(S ? kRenOccuMarkColor : Colors::vbWindowBackground));
    cboApplyTo->setEnabled(!S);
    // The run is given this index too, so it is put on the first entry while the list is shut. The
    // earlier choice is not brought back when the box is unticked.
    if (S && cboApplyTo->count() > 0)
        cboApplyTo->setCurrentIndex(0);
    UpdateRenOccuControls();
}

void frmMiscSW::cboApplyTo_Click()
{
    ResetCountCaptions();
}

void frmMiscSW::cboCompNameFrom_Click()
{
    // With nothing chosen the index is -1, which is treated as the first source for the picture
    // and the tool tip.
    const int index = cboCompNameFrom->currentIndex();
    const QLabel* picture = index == 1 ? imgFromParam : index == 2 ? imgFromFileName : imgFromConfig;
    cmdRenOccu->setIcon(QIcon(picture->pixmap()));
    cboCompNameFrom->setToolTip(index == 1 ? QStringLiteral("Из свойств файла \"Обозначение\" и \"Наименование\"")
                                : index == 2 ? QStringLiteral("Из имени файла")
                                             : QStringLiteral("Из свойства \"Параметры спецификации\" конфигурации"));
    // Hiding the box does not change its tick, so it comes back as it was with another source.
    chkClipSquareBrackets->setVisible(index != 1);
    // LoadComponentNames also comes through here; while the form loads, nothing is written back to
    // the settings.
    if (!mbFormLoad)
        Settings::SaveSetting(QStringLiteral("CompNameFrom"), QString::number(index));
}

void frmMiscSW::chkClipSquareBrackets_Click()
{
    if (!mbFormLoad)
        Settings::SaveSetting(QStringLiteral("ClipSquareBrackets"),
                              chkClipSquareBrackets->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// The common run of both modes. Naming passes an empty sFind, the find buttons the text sought.
// iCompareMetod is 0 to respect case and 1 to ignore it.
void frmMiscSW::RunRenameOccurences(const QString& sFind, const QString& sReplace, int iCompareMetod)
{
    RunWindowCommand(oTovrin, [&] {
        fraTab[2]->setEnabled(false);
        // Lets the shut tab and the changed button captions be drawn before the long call begins.
        QApplication::processEvents();
        // The run works on copies of the boxes' tick, tag and caption, not on the controls. The
        // captions are written back after it.
        std::array<CheckBoxState, 3> states;
        const std::array<QCheckBox*, 3> boxes{chkResolved, chkLightWeight, chkSuppressed};
        for (size_t i = 0; i < boxes.size(); ++i)
            states[i] = {boxes[i]->isChecked(), TagOf(boxes[i]), boxes[i]->text()};
        // The chosen row goes over together with the text of every row, since the index alone
        // means nothing outside this window.
        ComboChoice applyTo{cboApplyTo->currentIndex(), {}};
        for (int i = 0; i < cboApplyTo->count(); ++i)
            applyTo.entries.append(cboApplyTo->itemText(i));
        if (oTovrin)
            oTovrin->RenameOccurences(sbStatus->SimpleTextSink(), cboCompNameFrom->currentIndex(),
                                      chkOnlySelected->isChecked(), states[0], states[1], states[2], applyTo,
                                      chkClipSquareBrackets->isChecked(), sFind, sReplace, cboLevel->currentIndex(),
                                      iCompareMetod);
        // Without a CAD object the copies are unchanged, and the captions stay as they were.
        for (size_t i = 0; i < boxes.size(); ++i)
            boxes[i]->setText(states[i].caption);
        fraTab[2]->setEnabled(true);
    });
}

// One button starts and stops the run. The second click arrives while the first call is still
// running further down the stack: it only sets bCancel and returns, and the first call puts the
// caption back once the run has ended.
void frmMiscSW::cmdRenOccu_Click()
{
    if (cmdRenOccu->text() == kRenOccuStop) {
        bCancel = true;
        return;
    }
    // With neither the stop caption nor the idle one, the click is ignored.
    if (cmdRenOccu->text() != TagOf(cmdRenOccu))
        return;
    ResetCountCaptions();
    cmdRenOccu->setText(kRenOccuStop);
    {
        // This button is left out of the list because it must stay open as the stop. The inner
        // block ends the guard, and so opens the other buttons, before the idle caption returns.
        const CompNamesRunGuard run({cmdFindReplace[0], cmdFindReplace[1], cmdCompRefToAllConfigs});
        RunRenameOccurences(QString(), QString(), 1);
    }
    cmdRenOccu->setText(TagOf(cmdRenOccu));
}

// Index 0 only finds and passes an empty replacement; 1 replaces.
void frmMiscSW::cmdFindReplace_Click(int index)
{
    const QString sFind = cboFind->currentText();
    // Trimming serves this check alone. The text is searched as typed, so " A" keeps its leading
    // space, while a text of blanks only starts nothing.
    if (Text::Trim(sFind).isEmpty())
        return;
    CommunQuorelKelumTovrin::RecentListAdd(cboFind, sFind, true, QStringLiteral("MiscFind"));
    QString sReplace;
    if (index == 1) {
        // An empty replacement is allowed and handed on; it is just not kept in the recent list.
        sReplace = cboReplace->currentText();
        if (!sReplace.isEmpty())
            CommunQuorelKelumTovrin::RecentListAdd(cboReplace, sReplace, true, QStringLiteral("MiscReplace"));
    }
    ResetCountCaptions();
    // A find run has no stop: both its buttons wait for its end.
    const CompNamesRunGuard run({cmdRenOccu, cmdFindReplace[0], cmdFindReplace[1], cmdCompRefToAllConfigs});
    RunRenameOccurences(sFind, sReplace, chkMatchCase->isChecked() ? 0 : 1);
}

void frmMiscSW::cmdSwap_Click()
{
    const QString sFind = cboFind->currentText();
    cboFind->setEditText(cboReplace->currentText());
    cboReplace->setEditText(sFind);
}

// The same start and stop scheme as cmdRenOccu_Click, with the naming and find buttons shut
// meanwhile.
void frmMiscSW::cmdCompRefToAllConfigs_Click()
{
    if (cmdCompRefToAllConfigs->text() == kRenOccuStop) {
        bCancel = true;
        return;
    }
    if (cmdCompRefToAllConfigs->text() != TagOf(cmdCompRefToAllConfigs))
        return;
    cmdCompRefToAllConfigs->setText(kRenOccuStop);
    {
        const CompNamesRunGuard run({cmdRenOccu, cmdFindReplace[0], cmdFindReplace[1]});
        RunWindowCommand(oTovrin, [&] {
            // Shows the stop caption before the long call.
            QApplication::processEvents();
            if (oTovrin)
                oTovrin->ComponentReferenceToAllConfiguration(sbStatus->SimpleTextSink());
        });
    }
    cmdCompRefToAllConfigs->setText(TagOf(cmdCompRefToAllConfigs));
}

void frmMiscSW::chkUpdateCompNames_Click()
{
    // From grey, Qt's next state is ticked, so the first click on a grey box asks the question
    // below. After that the box has two states and clicks alternate between them.
    const Qt::CheckState state = chkUpdateCompNames->checkState();
    // A user's click only ticks or unticks; the greyed state is the CAD
    // application's answer alone.
    chkUpdateCompNames->setTristate(state == Qt::PartiallyChecked);
    if (state == Qt::Checked
        && Commun::MsgWarn(CompNamesHelpText() + QStringLiteral("\r\n\r\nОставить метку?"), vbYesNo) == vbNo)
        chkUpdateCompNames->setChecked(false);
    // The state is read again because the answer above may have unticked the box.
    SetForeColor(chkUpdateCompNames,
                 Colors::Color(chkUpdateCompNames->checkState() == Qt::Checked ? Colors::vbRed : Colors::vbWindowText));
}

// Sends the box's state to the CAD application and then shows the value that comes back, not the
// one clicked: if the box was ticked and the answer is 0, it ends unticked. A grey box is sent as
// not ticked.
void frmMiscSW::chkUpdateCompNames_MouseUp()
{
    // A preference that cannot be set shows greyed, as one not reachable.
    int nPreference = 2;
    // When the call throws, the assignment does not happen and the value stays 2, which the last
    // step shows as grey.
    try {
        if (oTovrin)
            nPreference = oTovrin->SetExtRefUpdateCompNames(chkUpdateCompNames->checkState() == Qt::Checked);
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("chkUpdateCompNames_MouseUp: ") + Commun::ErrorReason(e));
    }
    chkUpdateCompNames->setCheckState(nPreference == 1   ? Qt::Checked
                                      : nPreference == 0 ? Qt::Unchecked
                                                         : Qt::PartiallyChecked);
}

void frmMiscSW::lblHelp_Click()
{
    Commun::MsgWarn2(CompNamesHelpText());
}
