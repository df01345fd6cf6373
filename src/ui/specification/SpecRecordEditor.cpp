// The specification window's record editor: the line counts of the name
// and note boxes, the group-heading boxes, the line-limit markers, the name
// suggestions and the copy of attributes or the file name into the name.
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <cmath>

#include "app/CrLf.h"
#include "app/Globals.h"
#include "app/widgets/WinAPIWindows.h"
#include "specification/RecordEditorTexts.h"
#include "ui/specification/LimitSliders.h"
#include "ui/specification/frmSect.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/VbColor.h"

namespace {

// Handles the record boxes once ConnectRecordEditor has bound their signals. The Change handlers
// rebuild tooltips and captions from the box text, so the counts are derived afresh each time and
// stored nowhere. The three picLimit handlers share mbDrag: a press sets it, a move works only
// while it is set, a release clears it and saves. Both copy commands end in MoveToNaim, which
// empties the source boxes on screen, fills txtNaim and puts the sources back, holding the
// window's thread while it sleeps between steps.
const QString kEditorNaimCaption = QStringLiteral("&Наименование: ");
const QString kEditorPrimCaption = QStringLiteral("&Примечание: ");
constexpr int kEditorLeftButton = 1;
constexpr int kEditorStepWait = 100;
constexpr int kEditorPauseWait = 250;

// The box or label shows its text at once, while no other window event runs.
void ShowNow(QWidget* box, const QString& sText)
{
    // Set through the Qt property, so one helper serves a QLineEdit and a QLabel alike.
    box->setProperty("text", sText);
    // repaint() paints before it returns. update() would only queue the paint, and the sleeps in
    // MoveToNaim would swallow the steps in between.
    box->repaint();
}

// A null box gives an empty string, so MoveToNaim can read a source that was not passed.
QString TextOf(const QWidget* box)
{
    return box ? box->property("text").toString() : QString();
}

} // namespace

void frmSpec::ConnectRecordEditor()
{
    Events::Connect(txtNaim, &MultiLineTextBox::Change, this, &frmSpec::txtNaim_Change);
    Events::Connect(txtPrim, &MultiLineTextBox::Change, this, &frmSpec::txtPrim_Change);
    for (int i = 0; i < int(txtHead.size()); ++i) {
        // The index is captured by value: i is gone by the time the signal fires.
        Events::Connect(txtHead[i], &MultiLineTextBox::Change, this, [this, i] { txtHead_Change(i); });
        Events::Connect(txtHead[i], &MultiLineTextBox::KeyUp, this,
                        [this, i](int keyCode, int shift) { txtHead_KeyUp(i, keyCode, shift); });
    }
    // The box is its own receiver, so the connection ends with it. textChanged also fires for text
    // set by code, not only for typing.
    for (QLineEdit* box : {txtPartNumber, txtDescription, txtStockNumber})
        Events::Connect(box, &QLineEdit::textChanged, box, [box](const QString& sText) { box->setToolTip(sText); });
    Events::OnClick(chkHead, [this] { chkHead_Click(); });
    for (int i = 0; i < int(picLimit.size()); ++i) {
        Events::Connect(
            picLimit[i], &PictureBox::MouseDown, this,
            [this, i](int button, int shift, double x, double y) { picLimit_MouseDown(i, button, shift, x, y); });
        Events::Connect(
            picLimit[i], &PictureBox::MouseMove, this,
            [this, i](int button, int shift, double x, double y) { picLimit_MouseMove(i, button, shift, x, y); });
        Events::Connect(picLimit[i], &PictureBox::MouseUp, this, [this, i](int button, int shift, double x, double y) {
            picLimit_MouseUp(i, button, shift, x, y);
        });
    }
    Events::Connect(imcNaim, &ImageCombo::Click, this, &frmSpec::imcNaim_Click);
    Events::Connect(imcNaim, &ImageCombo::DropDown, this, &frmSpec::imcNaim_DropDown);
    Events::Connect(cmdAttrToNaim, &QPushButton::clicked, this, &frmSpec::cmdAttrToNaim_Click);
    Events::Connect(cmdFileToNaim, &QPushButton::clicked, this, &frmSpec::cmdFileToNaim_Click);
    Events::Connect(mnuOccuAttrToNaim, &QAction::triggered, this, &frmSpec::cmdAttrToNaim_Click);
    Events::Connect(mnuOccuFileToNaim, &QAction::triggered, this, &frmSpec::cmdFileToNaim_Click);
}

QString frmSpec::LineCount(const QString& sText, qsizetype& lnCount)
{
    return RecordEditor::LineCount(sText, lnCount);
}

void frmSpec::txtNaim_Change()
{
    qsizetype nCount = 0;
    // LineCount returns the tooltip text and writes the number for the caption into nCount.
    const QString sTip = LineCount(FieldText(txtNaim), nCount);
    txtNaim->setToolTip(sTip);
    lblNaim->setToolTip(sTip);
    lblNaim->setText(RecordEditor::CountedCaption(kEditorNaimCaption, nCount));
}

void frmSpec::txtPrim_Change()
{
    qsizetype nCount = 0;
    const QString sTip = LineCount(FieldText(txtPrim), nCount);
    txtPrim->setToolTip(sTip);
    lblPrim->setToolTip(sTip);
    lblPrim->setText(RecordEditor::CountedCaption(kEditorPrimCaption, nCount));
}

// The heading boxes put the plain caption back on lblNaim, without a number; the count from
// LineCount is dropped and only its tooltip text is used.
void frmSpec::txtHead_Change(int index)
{
    lblNaim->setText(QStringLiteral("&Наименование:"));
    qsizetype nCount = 0;
    txtHead[index]->setToolTip(QStringLiteral("Только разбивка по строкам. ")
                               + LineCount(FieldText(txtHead[index]), nCount));
}

void frmSpec::txtHead_KeyUp(int index, int keyCode, int shift)
{
    // Box 0 works on msHeadGroup, any other index on msHeadSize.
    frmSect::RecordKeyUp(txtHead[index], index == 0 ? msHeadGroup : msHeadSize, keyCode, shift);
}

// The heading boxes and txtNaim take turns: when the check box is on, the headings show and the
// name box hides, and the reverse when it is off.
void frmSpec::chkHead_Click()
{
    const bool bHead = chkHead->isChecked();
    for (MultiLineTextBox* head : txtHead)
        head->setVisible(bHead);
    txtNaim->setVisible(!bHead);
}

void frmSpec::picLimit_MouseDown(int /*index*/, int button, int /*shift*/, double /*x*/, double /*y*/)
{
    if (button == kEditorLeftButton)
        mbDrag = true;
}

void frmSpec::picLimit_MouseMove(int index, int /*button*/, int /*shift*/, double x, double /*y*/)
{
    if (!mbDrag)
        return;
    // x arrives as a double and is rounded to the nearest whole number, so 12.6 becomes 13.
    CommunQuorelKelumTovrin::LimitSliderMouseMove(index, picLimit[index], picVarSp, txtNaim, txtPrim,
                                                  int(std::lround(x)));
}

void frmSpec::picLimit_MouseUp(int index, int button, int /*shift*/, double /*x*/, double /*y*/)
{
    // Releasing another button in mid-drag neither ends the drag nor saves.
    if (button != kEditorLeftButton)
        return;
    mbDrag = false;
    CommunQuorelKelumTovrin::LimitSliderSave(index, picLimit[index], txtNaim, txtPrim);
}

void frmSpec::imcNaim_Click()
{
    // A negative index means no row is selected, and the name stays as it is.
    if (imcNaim->SelectedIndex() >= 0)
        SetFieldText(txtNaim, imcNaim->itemText(imcNaim->SelectedIndex()));
}

void frmSpec::imcNaim_DropDown()
{
    WinAPI::ImageComboDropWidth(this, imcNaim, Timer1, 0);
}

// "0" copies the part number, "1" the part number and the description, "2" the description alone.
// Any other setting copies nothing.
void frmSpec::cmdAttrToNaim_Click()
{
    if (cfgAttrToNaim == u"0")
        MoveToNaim(txtPartNumber, nullptr);
    else if (cfgAttrToNaim == u"1")
        MoveToNaim(txtPartNumber, txtDescription);
    else if (cfgAttrToNaim == u"2")
        MoveToNaim(nullptr, txtDescription);
}

void frmSpec::cmdFileToNaim_Click()
{
    SetBold(txtOccuFileName, false);
    // Left alignment holds during the copy, since centred text would shift with each character
    // removed. The centring comes back afterwards even when MoveToNaim returns early on an empty
    // file name.
    txtOccuFileName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    MoveToNaim(txtOccuFileName, nullptr);
    txtOccuFileName->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

// Either source may be null. The order matters: read both texts, empty the boxes, build the name,
// show it, then refill the boxes from the saved texts.
void frmSpec::MoveToNaim(QWidget* txtSource1, QWidget* txtSource2)
{
    const auto wait = [this](int nMilliseconds) {
        // mdMoveToNaimPace scales each wait: at 0.5 a wait of 250 becomes 125 ms, and at 0 the
        // steps run without sleeping.
        const auto nPaced = std::lround(nMilliseconds * mdMoveToNaimPace);
        if (nPaced > 0)
            QThread::msleep(static_cast<unsigned long>(nPaced));
    };
    // A source empties from the left and fills again from the right, a
    // character at a time.
    const auto emptyOut = [&](QWidget* box, const QString& s) {
        // Runs one step past the length so that the last text shown is empty: "AB" gives "AB",
        // "B", "".
        for (qsizetype i = 1; i <= s.size() + 1; ++i) {
            wait(RecordEditor::CharacterWait(i));
            ShowNow(box, s.mid(i - 1));
        }
    };
    const auto fillBack = [&](QWidget* box, const QString& s) {
        // Counts down so that the text grows from its end: "AB" gives "B", "AB". An empty text
        // takes no step.
        for (qsizetype k = s.size(); k >= 1; --k) {
            wait(RecordEditor::CharacterWait(k));
            ShowNow(box, s.mid(k - 1));
        }
    };

    // Copies taken before the boxes are emptied; the name and the refill both depend on them.
    const QString s1 = TextOf(txtSource1);
    const QString s2 = TextOf(txtSource2);
    // Nothing to copy: the name the user has stays.
    if (s1.isEmpty() && s2.isEmpty())
        return;
    txtNaim->clear();
    if (!s1.isEmpty())
        emptyOut(txtSource1, s1);
    if (!s2.isEmpty())
        emptyOut(txtSource2, s2);
    wait(kEditorPauseWait);

    // The pointer comparison tells MovedName whether s1 is a file name or an attribute.
    const QString sName = RecordEditor::MovedName(s1, txtSource1 == txtOccuFileName, s2);
    // The name comes down from below three empty lines.
    for (int nEmpty = 3; nEmpty >= 0; --nEmpty) {
        SetFieldText(txtNaim, kCrLf.repeated(nEmpty) + sName);
        // Lets the window handle its pending events, painting included, before the thread sleeps
        // again.
        QCoreApplication::processEvents();
        wait(kEditorStepWait);
    }
    QCoreApplication::processEvents();
    wait(kEditorPauseWait);

    if (txtSource2)
        fillBack(txtSource2, s2);
    // Only the first source has its colour and weight reset; the second gets its text back and
    // nothing else.
    if (txtSource1) {
        fillBack(txtSource1, s1);
        SetForeColor(txtSource1, Colors::Color(Colors::vbButtonText));
        SetBold(txtSource1, false);
    }
}
