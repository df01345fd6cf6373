// The containers tab: the documents of the active one's folders that
// reference it, opened in a chosen mode and configuration.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/tools/MiscControls.h"
#include "ui/tools/frmMiscSW.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/VbColor.h"

void frmMiscSW::CreateContainers(QWidget* tab)
{
    using namespace MiscControls;
    fraCont = Frame(tab, QStringLiteral("fraCont"), QStringLiteral(" —> "), 60, 0, 8175, 4335);
    QWidget* g = fraCont;
    txtFdn = TextBox(g, QStringLiteral("txtFdn"), QStringLiteral("Путь к папке с контейнерами"), 120, 300, 7935);
    txtFdn->setReadOnly(true);
    txtFdn->setFrame(false);
    SetBackColor(txtFdn, Colors::Color(Colors::vbButtonFace));
    lvCont = Twips::Placed(new ListView(g), "lvCont", 120, 600, 7935, 2655);
    lvCont->SetSmallIcons(&ilMisc);
    lvCont->AddColumnHeader(QStringLiteral("cont"), QStringLiteral("Файл-контейнер"), 4200, Qt::AlignLeft);
    lvCont->SetColumnTag(1, QStringLiteral("Файл-контейнер"));
    lvCont->AddColumnHeader(QStringLiteral("mass"), QStringLiteral("Масса, кг"), 1200, Qt::AlignRight);
    lvCont->AddColumnHeader(QStringLiteral("actcfg"), QStringLiteral("Активная конфигурация"), 2400, Qt::AlignLeft);

    cmdUpdate = ImageButton(g, QStringLiteral("cmdUpdate"), QStringLiteral("Update"), 120, 3300, 735, 495,
                            QStringLiteral("Обновить"));
    cmdCopy[1] = ImageButton(g, QStringLiteral("cmdCopy"), QStringLiteral("Copy"), 900, 3300, 735, 495,
                             QStringLiteral("Коприровать имя файла"));
    cmdFolder[1] = ImageButton(g, QStringLiteral("cmdFolder"), QStringLiteral("Folder"), 1680, 3300, 735, 495,
                               QStringLiteral("Папка"));
    cmdOpen[1] = ImageButton(g, QStringLiteral("cmdOpen"), QStringLiteral("Open"), 2640, 3300, 3480, 495,
                             QStringLiteral("Открыть"));
    cmdAdvacedSearch =
        Twips::Button(g, "cmdAdvacedSearch", QStringLiteral("Рас&ширенный поиск"), 6240, 3300, 1815, 495,
                      QStringLiteral("Поиск контейнеров в папках того же уровня, что и папка с файлом-ссылкой"));
    cmdAdvacedSearch->setAutoDefault(false);
    Label1 = Twips::Label(g, "Label1", QStringLiteral("Режим:"), 120, 3945, 700, 255);
    cboOpenDocOpt = List(g, QStringLiteral("cboOpenDocOpt"), 840, 3900, 2475, {}, false, QStringLiteral("Режим"));
    lblCfg = Twips::Label(g, "lblCfg", QStringLiteral("Конфигурации:"), 3420, 3945, 1480, 255);
    cboCfg = List(g, QStringLiteral("cboCfg"), 4920, 3900, 3135);
}

void frmMiscSW::cmdUpdate_Click()
{
    UpdateContainers(false);
}

void frmMiscSW::UpdateContainers(bool bAddvancedSearch)
{
    // The search fills the tab with its handlers.
    Q_UNUSED(bAddvancedSearch);
}
