// The assembly tab's virtual-component frame: the record, name, quantity
// and reference of a virtual component and the database's pick list.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <exception>
#include <optional>

#include "app/Commun.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/Status.h"
#include "app/VbText.h"
#include "app/misc/VirtualComponentRules.h"
#include "app/widgets/Clipboard.h"
#include "cad/clsTovrin.h"
#include "database/clsHalvin.h"
#include "ui/tools/MiscControls.h"
#include "ui/tools/frmMiscSW.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/InputEvents.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/VbColor.h"
#include "ui/widgets/VbInput.h"

namespace {

// The units of the quantity list; the first, pieces, counts whole.
QStringList VirtUnitEntries()
{
    // The order is part of the meaning: index 0 is tested as pieces in UpdateVirtQty and
    // cmdInsert_Click, and ReadStoredQty answers with an index into this list. A new unit belongs
    // after the first entry.
    return {QStringLiteral("шт."), QStringLiteral("мм"), QStringLiteral("см"), QStringLiteral("дм"),
            QStringLiteral("м"),   QStringLiteral("г"),  QStringLiteral("кг"), QStringLiteral("т")};
}

// A stored choice put into a box; its handler runs also when the box was so
// already, as the load needs the handler's work in every case.
void VirtBoxFromSetting(QCheckBox* box, const char* key, const char* sDefault, const std::function<void()>& handler)
{
    // Only a stored "1" checks the box; any other stored text clears it. The default stands in
    // when nothing has been stored yet.
    const bool bChecked =
        Settings::GetSetting(QString::fromLatin1(key), QString::fromLatin1(sDefault)) == QStringLiteral("1");
    if (box->isChecked() == bChecked)
        handler();
    else
        box->setChecked(bChecked);
}

} // namespace

// Builds the frame and connects its handlers at the end, so the states set on the way run no
// handler. The stored choices come later, through LoadVirtualComponents.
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
    // No handler runs for the box checked above, so the look of a name that follows the record,
    // without a frame, read-only and grey, is set here by hand. It must match what
    // chkNameAsInBOM_Click does for a checked box.
    txtVirtPartName->setFrame(false);
    txtVirtPartName->setReadOnly(true);
    SetBackColor(txtVirtPartName, Colors::Color(Colors::vbButtonFace));
    lblNaim[1] = Twips::Label(g, "lblNaim", QStringLiteral("]"), 6555, 540, 105, 315);
    // This button lies over the right end of the name box: both end at 6555, and it covers the
    // last 1035. That is why chkNameAsInBOM_Click gives the two the same background. Its caption
    // is replaced by UpdateVirtQty with the present quantity.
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
    // The list offers 1 to 8 but can be typed in, so any other text may stand here; UpdateVirtQty
    // judges it.
    cboVirtualPartsQty = List(g, QStringLiteral("cboVirtualPartsQty"), 6720, 900, 615, quantities, true,
                              QStringLiteral("Количество виртуального компонента в спецификации"));
    cboVirtualPartsUnit = List(g, QStringLiteral("cboVirtualPartsUnit"), 7365, 900, 750, VirtUnitEntries());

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
    // Database buttons and kind options share three columns, at 6720, 7185 and 7650; the last ends
    // at 8085, inside the frame's 8175. The index i is the number cmdMiscDB_Click receives, with 2
    // for deleting.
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
    // The timer fires once for each start, a second later, and starting it again before that puts
    // the timeout off. The window is its parent and deletes it.
    tmrFind = new QTimer(this);
    tmrFind->setObjectName(QStringLiteral("tmrFind"));
    tmrFind->setInterval(1000);
    tmrFind->setSingleShot(true);

    Events::Connect(tmrFind, &QTimer::timeout, this, &frmMiscSW::tmrFind_Timer);
    Events::Connect(cmdInsert, &QPushButton::clicked, this, &frmMiscSW::cmdInsert_Click);
    Events::Connect(cmdClearPartName, &QPushButton::clicked, this, &frmMiscSW::cmdClearPartName_Click);
    Events::Connect(cmdVirtCopy, &QPushButton::clicked, this, &frmMiscSW::cmdVirtCopy_Click);
    Events::Connect(cmdVirtPaste, &QPushButton::clicked, this, &frmMiscSW::cmdVirtPaste_Click);
    Events::OnMouseMove(cmdVirtPaste, [this] { cmdVirtPaste_MouseMove(); });
    for (int i = 0; i < 3; ++i)
        Events::Connect(cmdMiscDB[i], &QPushButton::clicked, this, [this, i] { cmdMiscDB_Click(i); });
    // Choosing a kind runs the same handler as switching the database on or off, whichever of the
    // three was clicked.
    Events::OnClickEach(optSMP, [this](int) { chkWorkWithDB_Click(); });
    Events::OnClick(chkWorkWithDB, [this] { chkWorkWithDB_Click(); });
    Events::OnClick(chkNameAsInBOM, [this] { chkNameAsInBOM_Click(); });
    Events::OnClick(chkQtyToName, [this] { chkQtyToName_Click(); });
    Events::OnChange(txtVirtPartName, [this] { txtVirtPartName_Change(); });
    Events::OnChange(txtVirtPartNameInBOM, [this] { txtVirtPartNameInBOM_Change(); });
    // Typing and choosing from the list reach the window by different signals, so both are joined
    // to the one update.
    Events::Connect(cboVirtualPartsQty, &QComboBox::editTextChanged, this, &frmMiscSW::UpdateVirtQty);
    Events::OnClick(cboVirtualPartsQty, [this] { UpdateVirtQty(); });
    Events::OnClick(cboVirtualPartsUnit, [this] { UpdateVirtQty(); });
    Events::OnLostFocus(cboVirtualPartsQty, [this] { cboVirtualPartsQty_LostFocus(); });
    Events::Connect(lvStanPrchMateDB, &ListView::ItemClick, this, &frmMiscSW::lvStanPrchMateDB_ItemClick);
    // Key 46 is Delete: on the list it does the same as the third database button.
    Events::Connect(lvStanPrchMateDB, &ListView::KeyUp, this, [this](int nKeyCode, int) {
        if (nKeyCode == 46)
            cmdMiscDB_Click(2);
    });
}

// Puts the two stored choices into their boxes. The database is off and the quantity in the name
// is on until the user has chosen otherwise.
void frmMiscSW::LoadVirtualComponents()
{
    VirtBoxFromSetting(chkWorkWithDB, "WorkWithDB", "0", [this] { chkWorkWithDB_Click(); });
    VirtBoxFromSetting(chkQtyToName, "QtyToName", "1", [this] { chkQtyToName_Click(); });
}

// Reads the selected component into the frame and sets the insert button to match. Besides the
// button it serves cmdInsert_Click after an insertion and chkNameAsInBOM_Click when the name is
// set free, so it replaces the name, record, quantity and reference each time.
void frmMiscSW::cmdVirtCompData_Click()
{
    clsTovrin::VirtualComponentData data;
    // A failed read is treated like a selection with no virtual component: the data are emptied
    // and the frame goes back to inserting a new one.
    try {
        if (oTovrin)
            data = oTovrin->GetVirtualComponentData(nullptr);
    } catch (const std::exception&) {
        data = {};
    }
    // The record decides: a component without one does not count as virtual. Its other data are
    // dropped as well, so its name or reference does not stay in the boxes.
    const bool bVirtual = !data.sNameInBOM.isEmpty();
    if (!bVirtual)
        data = {};
    // These are references into the local data, taken after it may have been reset, so they show
    // the final content.
    const QString& sName = data.sCompName;
    const QString& sRecord = data.sNameInBOM;
    const QString& sQty = data.sCompQtyUnit;
    const QString& sRef = data.sCompRef;
    // Text, tooltip, colour and picture change together, while the click handler stays the same
    // for both offers.
    cmdInsert->setText(bVirtual ? QStringLiteral("Обновить") : QStringLiteral("Вставить"));
    cmdInsert->setToolTip(bVirtual ? QStringLiteral("Обновить выделенный виртуальный компонент")
                                   : QStringLiteral("Вставить новый виртуальный компонент"));
    SetBackColor(cmdInsert, Colors::Color(bVirtual ? Colors::RGB(128, 255, 128) : Colors::vbButtonFace));
    cmdInsert->setIcon(QIcon(MiscImages::ButtonPicture(bVirtual ? QStringLiteral("Update") : QStringLiteral("Paste"))));
    txtVirtPartName->setText(sName);
    MiscControls::SetTag(txtVirtPartName, sName);
    txtVirtPartNameInBOM->setText(sRecord);
    // The stored quantity is one text; it is split into the number and the index of its unit in
    // the list.
    const VirtRules::StoredQty qty = VirtRules::ReadStoredQty(sQty, VirtUnitEntries());
    cboVirtualPartsQty->setEditText(qty.sNumber);
    // Setting an index that is already current raises no signal, and the caption would keep the
    // former quantity if the number's text had not changed either. In that case the update is
    // called directly; otherwise the change of unit brings it.
    if (cboVirtualPartsUnit->currentIndex() == qty.nUnit)
        UpdateVirtQty();
    else
        cboVirtualPartsUnit->setCurrentIndex(qty.nUnit);
    txtCompRef->setText(sRef);
}

// Number and unit are judged together, since pieces follow a rule of their own. A refused number
// turns red, and the resulting caption on chkQtyToName is the text that cmdInsert_Click can add to
// the name.
void frmMiscSW::UpdateVirtQty()
{
    const VirtRules::QtyShown shown =
        VirtRules::ShownQty(cboVirtualPartsQty->currentText(), cboVirtualPartsUnit->currentText(),
                            cboVirtualPartsUnit->currentIndex() == 0);
    SetForeColor(cboVirtualPartsQty, Colors::Color(shown.bNormalColour ? Colors::vbWindowText : Colors::vbRed));
    chkQtyToName->setText(shown.sCaption);
}

void frmMiscSW::cmdInsert_Click()
{
    RunWindowCommand(oTovrin, [&] {
        // The cursor is kept in an optional so that it can be ended early, before the message box
        // further down.
        std::optional<Commun::BusyCursor> busy(std::in_place);
        // Pending events are handled before the fields are read, so an edit still waiting in the
        // queue is part of what is inserted.
        QApplication::processEvents();
        const QString sRecord = Text::Trim(txtVirtPartNameInBOM->text());
        const QString sQty = cboVirtualPartsQty->currentText();
        const QString sUnit = cboVirtualPartsUnit->currentText();
        const bool bPieces = cboVirtualPartsUnit->currentIndex() == 0;
        // The caption is worked out again by the same rule as in UpdateVirtQty, so the name gets
        // the quantity the user sees on the button. Whether it goes in, and whether the name comes
        // from the record or the name box, is left to the two check boxes.
        const QString sName =
            VirtRules::InsertName(sRecord, VirtRules::ShownQty(sQty, sUnit, bPieces).sCaption,
                                  chkQtyToName->isChecked(), chkNameAsInBOM->isChecked(), txtVirtPartName->text());
        // Without a CAD object the result is false and the call is not made. After a failed
        // insertion the handler stops, so the database gets no record for a component that is not
        // in the assembly, and the boxes keep their content for another try.
        const bool bInserted =
            oTovrin
            && oTovrin->InsertNewVirtualComponent(sRecord, sName, VirtRules::StoredQtyText(sQty, sUnit, bPieces),
                                                  Text::Trim(txtCompRef->text()), sbStatus->SimpleTextSink());
        if (!bInserted)
            return;
        // The kind of the row is the selected item's; with none the write is
        // left out.
        const ListItem* selected = lvStanPrchMateDB->SelectedItem();
        // The record is stored only with the database switched on and a row selected, as the row's
        // icon tells which table it belongs to.
        if (chkWorkWithDB->isChecked() && lvStanPrchMateDB->ItemCount() > 0 && selected) {
            QString sTable, sColumn;
            Table2D* target = nullptr;
            bool bStan = false;
            // PickKind fills the table, the column, the target array and the flag; they are used
            // only when it returns true.
            const bool bKind = PickKind(selected->SmallIcon(), sTable, sColumn, target, bStan);
            // The -1 stands for an unknown kind or an absent database. It is handled like any
            // other result but 1, with the message below.
            const int nWritten =
                bKind && oHalvin ? oHalvin->RecordInToDB(sTable, sColumn, QStringLiteral("SP"), sRecord, 0) : -1;
            // A result of 1 also proves that the kind was found, so the target pointer may be
            // followed here. The array is read again from the database before the list is filled
            // from it, otherwise the new record would be absent from the list.
            if (nWritten == 1) {
                oHalvin->StanPrchMateFromDB(sTable, sColumn, QStringLiteral("SP"), *target, arrStandards, bStan,
                                            QString());
                FillStanPrchMateDB(1, 1, sRecord);
            } else {
                // The busy cursor ends before the message, which waits for the user.
                busy.reset();
                Commun::MsgPlain(QStringLiteral("Запись в базу данных не добавлена"));
            }
        }
        // The insertion leaves its component selected, a selection the
        // assembly does not announce: the frame reads it as it reads the
        // user's, so that the button offers what a click on it will do.
        cmdVirtCompData_Click();
    });
}

// Checked, the name is the trimmed record and cannot be edited. Cleared, the name is read from the
// selected component and opened for typing; that read also replaces the record, quantity and
// reference in the frame.
void frmMiscSW::chkNameAsInBOM_Click()
{
    const bool bAsInBOM = chkNameAsInBOM->isChecked();
    if (bAsInBOM)
        txtVirtPartName->setText(Text::Trim(txtVirtPartNameInBOM->text()));
    else
        cmdVirtCompData_Click();
    txtVirtPartName->setFrame(!bAsInBOM);
    txtVirtPartName->setReadOnly(bAsInBOM);
    const QColor back = Colors::Color(bAsInBOM ? Colors::vbButtonFace : Colors::vbWindowBackground);
    SetBackColor(txtVirtPartName, back);
    // The quantity button lies on the name box and must change colour with it, or it would stand
    // out as a patch.
    SetBackColor(chkQtyToName, back);
}

void frmMiscSW::chkQtyToName_Click()
{
    // A grey caption shows that the quantity is left out of the name. The caption goes on
    // following the quantity, so it is right when the box is checked again.
    SetForeColor(chkQtyToName, Colors::Color(chkQtyToName->isChecked() ? Colors::vbWindowText : Colors::vbGrayText));
    // During the load the box is being set from the stored choice, so there is nothing new to
    // store.
    if (!mbFormLoad)
        Settings::SaveSetting(QStringLiteral("QtyToName"),
                              chkQtyToName->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmMiscSW::txtVirtPartName_Change()
{
    // The name box can be narrower than its text, and the quantity button hides its end; the
    // tooltip gives the name in full.
    txtVirtPartName->setToolTip(txtVirtPartName->text());
}

void frmMiscSW::cboVirtualPartsQty_LostFocus()
{
    // An empty quantity becomes 1 when the user leaves the field and not while typing, as the
    // field may be empty for a moment between two numbers. Setting the text also runs
    // UpdateVirtQty, which renews the colour and caption.
    if (Text::Trim(cboVirtualPartsQty->currentText()).isEmpty())
        cboVirtualPartsQty->setEditText(QStringLiteral("1"));
}

void frmMiscSW::cmdClearPartName_Click()
{
    txtVirtPartNameInBOM->clear();
    // The focus goes to the emptied box so that a new record can be typed at once.
    txtVirtPartNameInBOM->setFocus();
}

void frmMiscSW::cmdVirtCopy_Click()
{
    const QString sRecord = Text::Trim(txtVirtPartNameInBOM->text());
    // With an empty record the clipboard is left as it was, so its content is not lost by a click
    // on an empty box.
    if (!sRecord.isEmpty())
        Commun::ClipboardSetText(sRecord);
}

void frmMiscSW::cmdVirtPaste_Click()
{
    const QString sClip = Commun::ClipboardGetText();
    // An empty clipboard text leaves the present record in place.
    if (sClip.isEmpty())
        return;
    txtVirtPartNameInBOM->setText(Text::Trim(sClip));
    txtVirtPartNameInBOM->setFocus();
}

void frmMiscSW::cmdVirtPaste_MouseMove()
{
    // The clipboard can change while another program is in use, so the text is read again at each
    // move over the button, and the tooltip shows what a click would paste.
    cmdVirtPaste->setToolTip(Commun::ClipboardGetText());
}
