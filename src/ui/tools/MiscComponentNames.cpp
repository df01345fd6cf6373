// The assembly tab's component-name frame: names after a source, find and
// replace in names, the filters, the component references and the CAD
// preference of names after a replacement.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "ui/tools/MiscControls.h"
#include "ui/tools/frmMiscSW.h"
#include "ui/widgets/ControlColors.h"

void frmMiscSW::CreateComponentNames(QWidget* tab)
{
    using namespace MiscControls;
    fraFind = Frame(tab, QStringLiteral("fraFind"), QStringLiteral("Имя комопонента"), 60, 4155, 8175, 3840);
    QWidget* g = fraFind;
    chkUpdateCompNames = Twips::Check(
        g, "chkUpdateCompNames", QStringLiteral("Обновить имена компонентов&, когда документы заменяются"), 120, 240,
        7200, 300, QStringLiteral("Параметры - Настройки пользователя - Внешние ссылки - Сборки"));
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
    QStringList levels;
    for (int n = 0; n <= 7; ++n)
        levels << QString::number(n);
    cboLevel = List(fraFindPlace, QStringLiteral("cboLevel"), 2100, 600, 900, levels);
    lblLevel->setBuddy(cboLevel);
    lblLevel->setEnabled(false);
    cboLevel->setEnabled(false);

    chkMatchCase = Twips::Check(g, "chkMatchCase", QStringLiteral("&Учитывать регистр"), 4200, 660, 3855, 300);
    lblApplyTo = Twips::Label(g, "lblApplyTo", QStringLiteral("Применить к&:"), 4200, 1050, 1380, 255);
    cboApplyTo = List(g, QStringLiteral("cboApplyTo"), 5640, 1020, 2415);
    lblApplyTo->setBuddy(cboApplyTo);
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
        const QString sTag = QString::fromUtf8(s.tag);
        *s.box = Twips::Check(g, s.name, sTag + QStringLiteral("(9999)"), s.left, 1740, 2580, 300);
        SetTag(*s.box, sTag);
        (*s.box)->setChecked(s.bChecked);
    }

    const QString sCompRef = QStringLiteral("\"Ссылка компонента\" во все конфигурации");
    cmdCompRefToAllConfigs =
        Twips::Button(g, "cmdCompRefToAllConfigs", sCompRef, 120, 2100, 7935, 375,
                      QStringLiteral("Поместить во все конфигурации сборки значения свойства \"Ссылка компонента\""));
    SetTag(cmdCompRefToAllConfigs, sCompRef);

    optRenOccu[0] = Twips::Placed(new QRadioButton(QStringLiteral("Имя &это:"), g), "optRenOccu", 120, 2610, 1320, 300);
    cboCompNameFrom = List(
        g, QStringLiteral("cboCompNameFrom"), 1440, 2580, 3000,
        {QStringLiteral("Свойство \"Парам. специф.\""), QStringLiteral("Свойства файла"), QStringLiteral("Имя файла")});
    chkClipSquareBrackets =
        Twips::Check(g, "chkClipSquareBrackets", QStringLiteral("Отсекат&ь [текст]"), 4500, 2610, 1950, 300,
                     QStringLiteral("Отсекать текст в квадратных скобках из имени файла"));
    // Its picture follows the source of the names.
    cmdRenOccu = Twips::Button(g, "cmdRenOccu", QStringLiteral("Переи&меновать"), 6480, 2520, 1575, 435,
                               QStringLiteral("Запись в спецификации SW => Имя компонента"));
    SetTag(cmdRenOccu, cmdRenOccu->text());
    SetBold(cmdRenOccu, true);

    optRenOccu[1] =
        Twips::Placed(new QRadioButton(QStringLiteral("На&йти и заменить"), g), "optRenOccu", 120, 3030, 2400, 300);
    cmdSwap = ImageButton(g, QStringLiteral("cmdSwap"), QStringLiteral("Swap"), 4260, 3000, 375, 375,
                          QStringLiteral("Поменять местами"));
    cmdFindReplace[0] = Twips::Button(g, "cmdFindReplace", QStringLiteral("&Найти все:"), 120, 3360, 1320, 375);
    cboFind = List(g, QStringLiteral("cboFind"), 1500, 3390, 2700, {}, true);
    cmdFindReplace[1] = Twips::Button(g, "cmdFindReplace", QStringLiteral("&Заменить на:"), 4260, 3360, 1380, 375);
    cboReplace = List(g, QStringLiteral("cboReplace"), 5700, 3390, 2355, {}, true);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdFindReplace[0], cmdFindReplace[1], cboFind, cboReplace})
        w->setEnabled(false);
    for (QPushButton* b : {cmdCompRefToAllConfigs, cmdRenOccu, cmdSwap, cmdFindReplace[0], cmdFindReplace[1]})
        b->setAutoDefault(false);

    // The pictures of the naming button for the three sources.
    const std::pair<QLabel**, const char*> sources[] = {
        {&imgFromConfig, "imgFromConfig"}, {&imgFromParam, "imgFromParam"}, {&imgFromFileName, "imgFromFileName"}};
    for (const auto& [picture, name] : sources) {
        *picture = Twips::Label(g, name, QString(), 0, 0, 315, 315);
        (*picture)->hide();
    }
}
