// The assembly tab's virtual-component frame: the record, name, quantity
// and reference of a virtual component and the database's pick list.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "ui/tools/MiscControls.h"
#include "ui/tools/frmMiscSW.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/VbColor.h"

void frmMiscSW::CreateVirtualComponents(QWidget* tab)
{
    using namespace MiscControls;
    fraVirt = Frame(tab, QStringLiteral("fraVirt"), QStringLiteral("[ В и р т &у а л ь н ы й   к о м п о н е н т ]"),
                    60, 0, 8175, 4095);
    QWidget* g = fraVirt;
    chkNameAsInBOM =
        Twips::Check(g, "chkNameAsInBOM", QStringLiteral("Имя виртуального компонента - его запись в спе&цификации"),
                     120, 240, 6480, 300, QStringLiteral("Имя виртуального компонента как в спецификации"));
    chkNameAsInBOM->setIcon(ilMisc.Icon(QStringLiteral("prch")));
    chkNameAsInBOM->setChecked(true);
    imgVirtpart = Twips::Label(g, "imgVirtpart", QString(), 120, 540, 315, 315);
    imgVirtpart->setPixmap(ilMisc.Picture(QStringLiteral("SLDPRT")));
    lblNaim[0] = Twips::Label(g, "lblNaim", QStringLiteral("["), 435, 540, 105, 315);
    txtVirtPartName = TextBox(g, QStringLiteral("txtVirtPartName"), QString(), 540, 540, 6015);
    txtVirtPartName->setFrame(false);
    txtVirtPartName->setReadOnly(true);
    SetBackColor(txtVirtPartName, Colors::Color(Colors::vbButtonFace));
    lblNaim[1] = Twips::Label(g, "lblNaim", QStringLiteral("]"), 6555, 540, 105, 315);
    chkQtyToName = PictureToggle<GraphicalCheckBox>(g, QStringLiteral("chkQtyToName"), {}, 5520, 540, 1035, 315,
                                                    QStringLiteral("Включать количество в имя виртуального компонента"),
                                                    QStringLiteral("[9999]"));
    chkQtyToName->setChecked(true);
    lblVirtRefDes = Twips::Label(g, "lblVirtRefDes", QStringLiteral("БПО"), 6840, 300, 1215, 240,
                                 QStringLiteral("Буквенно-позиционное обозначение компонента в схеме"));
    lblRefDes[0] =
        Twips::Label(g, "lblRefDes", QStringLiteral("{"), 6720, 540, 120, 315, QStringLiteral("{Ссылка компонента}"));
    txtCompRef =
        TextBox(g, QStringLiteral("txtCompRef"), QString(), 6840, 540, 1200, QStringLiteral("{Ссылка компонента}"));
    txtCompRef->setFrame(false);
    lblRefDes[1] =
        Twips::Label(g, "lblRefDes", QStringLiteral("}"), 8040, 540, 105, 315, QStringLiteral("{Ссылка компонента}"));

    imgSpec =
        Twips::Label(g, "imgSpec", QString(), 120, 900, 315, 315, QStringLiteral("Запись компонента в спецификации"));
    imgSpec->setPixmap(ilMisc.Picture(QStringLiteral("SLDDRW")));
    txtVirtPartNameInBOM = TextBox(g, QStringLiteral("txtVirtPartNameInBOM"), QString(), 480, 900, 5040);
    cmdClearPartName =
        Twips::Button(g, "cmdClearPartName", QStringLiteral("X"), 5520, 900, 345, 315, QStringLiteral("Очистить"));
    cmdVirtCopy = ImageButton(g, QStringLiteral("cmdVirtCopy"), QStringLiteral("Copy"), 5880, 900, 345, 315,
                              QStringLiteral("Копировать"));
    cmdVirtPaste =
        ImageButton(g, QStringLiteral("cmdVirtPaste"), QStringLiteral("Paste"), 6240, 900, 345, 315, QString());
    QStringList quantities;
    for (int n = 1; n <= 8; ++n)
        quantities << QString::number(n);
    cboVirtualPartsQty = List(g, QStringLiteral("cboVirtualPartsQty"), 6720, 900, 690, quantities, true,
                              QStringLiteral("Количество виртуального компонента в спецификации"));
    cboVirtualPartsUnit = List(g, QStringLiteral("cboVirtualPartsUnit"), 7440, 900, 675,
                               {QStringLiteral("шт."), QStringLiteral("мм"), QStringLiteral("см"), QStringLiteral("дм"),
                                QStringLiteral("м"), QStringLiteral("г"), QStringLiteral("кг"), QStringLiteral("т")});

    lvStanPrchMateDB = Twips::Placed(new ListView(g), "lvStanPrchMateDB", 60, 1320, 6615, 2715);
    lvStanPrchMateDB->SetSmallIcons(&ilMisc);
    lvStanPrchMateDB->AddColumnHeader(QString(), QStringLiteral("Наименование"), 6115, Qt::AlignLeft);

    cmdInsert = Twips::Button(g, "cmdInsert", QStringLiteral("Встав&ить"), 6720, 1320, 1395, 855,
                              QStringLiteral("Вставить новый виртуальный компонент"));
    SetBold(cmdInsert, true);
    const char* dbTips[] = {"Изменить запись в базе данных", "Добавить запись в базу данных",
                            "Удалить запись из базы данных"};
    const char* dbPictures[] = {"Update", "Paste", "Folder"};
    const char* kindTips[] = {"Стандартные изделия", "Прочие изделия", "Материалы"};
    const char* kindIcons[] = {"stan", "prch", "mate"};
    for (int i = 0; i < 3; ++i) {
        cmdMiscDB[i] = ImageButton(g, QStringLiteral("cmdMiscDB"), QString::fromLatin1(dbPictures[i]), 6720 + i * 465,
                                   2220, 435, 435, QString::fromUtf8(dbTips[i]));
        optSMP[i] = PictureToggle<GraphicalOptionButton>(g, QStringLiteral("optSMP"), {}, 6720 + i * 465, 2700, 435,
                                                         435, QString::fromUtf8(kindTips[i]));
        optSMP[i]->setIcon(ilMisc.Icon(QString::fromLatin1(kindIcons[i])));
    }
    chkWorkWithDB = PictureToggle<GraphicalCheckBox>(g, QStringLiteral("chkWorkWithDB"), {}, 6720, 3240, 1395, 375, {},
                                                     QStringLiteral("База &данных"));
    cmdVirtCompData = Twips::Button(g, "cmdVirtCompData", QStringLiteral("[ Вирт&. комп.]"), 6720, 3660, 1395, 375,
                                    QStringLiteral("Данные выделенного виртуального компонента"));
    cmdVirtCompData->setEnabled(false);
    for (QPushButton* b : {cmdClearPartName, cmdInsert, cmdVirtCompData})
        b->setAutoDefault(false);
    tmrFind = new QTimer(this);
    tmrFind->setObjectName(QStringLiteral("tmrFind"));
    tmrFind->setInterval(1000);
}

void frmMiscSW::cmdVirtCompData_Click()
{
    // The selected virtual component is read with the frame's handlers.
}
