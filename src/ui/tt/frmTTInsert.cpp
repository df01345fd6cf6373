// The technical-requirements window's "Ввод": the current list into the
// drawing active when it starts with its rows and offsets, the entered TT
// stored with the drawing's designation and kept as the drawing state, then
// the PDF and the save of that drawing when asked, whatever is made active
// meanwhile.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/Commun.h"
#include "app/Globals.h"
#include "app/Numbers.h"
#include "app/Status.h"
#include "app/tt/TTRowsOffsets.h"
#include "app/tt/TTWindowOptions.h"
#include "cad/clsTovrin.h"
#include "database/clsHalvin.h"
#include "database/tt/HalvinTT.h"
#include "ui/ButtonCaptionSink.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/StatusBar.h"

namespace {

// More than a colour: OffsetFromField and cmdInsert_Click compare a box's text colour with it to
// recognise a refused entry, so whatever marks a box invalid must use exactly this red.
const QColor kTtInvalidText(255, 0, 0);

} // namespace

void frmTT::ConnectInsertHandlers()
{
    Events::Connect(cmdInsert, &QPushButton::clicked, this, &frmTT::cmdInsert_Click);
    Events::Connect(mnuFileInput, &QAction::triggered, this, &frmTT::cmdInsert_Click);
    Events::Connect(cmdInsertAndPDF, &QPushButton::clicked, this, &frmTT::cmdInsertAndPDF_Click);
    Events::Connect(mnuFileInputAndPDF, &QAction::triggered, this, &frmTT::cmdInsertAndPDF_Click);
}

// Returns the box's colour and passes the number through value. A red box and an empty one both
// leave 0, so the caller must test the colour to tell a refused entry from a real zero.
QColor frmTT::OffsetFromField(const QLineEdit* field, double& value) const
{
    value = 0;
    const QColor color = ForeColor(field);
    if (color != kTtInvalidText && !field->text().isEmpty())
        Numbers::TextToNumber(field->text(), &value);
    return color;
}

// Puts dFirstXOffset1 in place of a zero offset while the drawing has no TT yet. With
// dFirstXOffset1 at 5, an entered 0 becomes 5 and an entered 3 stays 3; once the drawing has TT, 0
// stays 0 as well.
double frmTT::FirstXOffsetPassed(double dOffset_mm) const
{
    bool bFirst = bTTNotInDrawing && dOffset_mm == 0;
    if (bFirst && bFirstXOffsetA4Only) {
        // No sheet: the active drawing's current one.
        const std::optional<clsTovrin::SheetSize> size =
            oTovrin ? oTovrin->CurrentSheetSize(nullptr, optPlaceTT[0]->isChecked()) : std::nullopt;
        // A sheet size that can't be read counts as not A4, so the offset stays as entered.
        bFirst = size && size->sSize == QLatin1String("A4");
    }
    return bFirst ? dFirstXOffset1 : dOffset_mm;
}

// Remembers which drawing the list belongs to. Without an active drawing both fields become empty,
// and ReadDrawingActive then refuses every insertion until a drawing has been read.
void frmTT::ReadDrawingTaken()
{
    const std::optional<clsTovrin::DocIdentity> active = oTovrin ? oTovrin->ActiveDocIdentity() : std::nullopt;
    const bool bDrawing = active && active->bDrawing;
    msDrawKey = bDrawing ? active->sKey : QString();
    msDrawTitle = bDrawing ? active->sTitle : QString();
}

// Decides by the key alone; the titles serve only the message. It shows the warning itself, so the
// caller just has to stop on false.
bool frmTT::ReadDrawingActive() const
{
    const std::optional<clsTovrin::DocIdentity> active = oTovrin ? oTovrin->ActiveDocIdentity() : std::nullopt;
    if (active && !msDrawKey.isEmpty() && active->sKey == msDrawKey)
        return true;
    const QString sActive = u'«' + (active ? active->sTitle : QString()) + u'»';
    const QString sRead = u'«' + msDrawTitle + u'»';
    const QString sPrompt =
        msDrawKey.isEmpty()
            ? QStringLiteral("Список ТТ не прочитан ни из одного чертежа, а активен чертеж ") + sActive
                  + QStringLiteral(".\nТТ не введены.\n\nПрочитайте ТТ активного чертежа: Вид → Обновить (F5).")
            : QStringLiteral("Список ТТ прочитан из чертежа ") + sRead + QStringLiteral(", а активен чертеж ") + sActive
                  + QStringLiteral(".\nТТ не введены.\n\nСделайте активным чертеж ") + sRead
                  + QStringLiteral(" или прочитайте ТТ активного чертежа: Вид → Обновить (F5).");
    Commun::MsgWarn(sPrompt);
    return false;
}

// The flag is what sets this command apart: cmdInsert_Click reads it for the button caption, the
// messages and the PDF step. It must be dropped afterwards, or the next plain insertion would
// export too.
void frmTT::cmdInsertAndPDF_Click()
{
    bInsertWithPDF = true;
    cmdInsert_Click();
    bInsertWithPDF = false;
}

void frmTT::cmdInsert_Click()
{
    qint32 nRows1 = 0;
    qint32 nRows2 = 0;
    Numbers::TextToLong(txtRowsCount1->text(), &nRows1);
    Numbers::TextToLong(txtRowsCount2->text(), &nRows2);
    // A red box is its own message: nothing happens.
    const std::array<double, 6> drawn = DrawOffsets();
    std::array<double, 6> offsets{};
    const auto boxes = OffsetBoxes();
    // The boxes, the offsets and the drawing's own values share one order, so k means the same
    // offset in all three. The first red box ends the command before anything has changed.
    for (size_t k = 0; k < boxes.size(); ++k) {
        double dValue = 0;
        if (OffsetFromField(boxes[k].first, dValue) == kTtInvalidText)
            return;
        offsets[k] = TTRows::OffsetPassed(boxes[k].first->text(), dValue, drawn[k]);
    }

    // The lambda holds the row counts and offsets by reference, so it has to finish before this
    // method returns.
    RunWindowCommand(oTovrin, [&] {
        // What a drawing closed meanwhile leaves undone, beside the step told.
        const QString sPdfUndone = bInsertWithPDF ? QStringLiteral(" PDF не создан.") : QString();
        // Each part is empty unless its step was asked for. With both asked, the first check can
        // report "ТТ не введены. PDF не создан. Чертеж не сохранен."
        const QString sSaveUndone = chkSaveFile->isChecked() ? QStringLiteral(" Чертеж не сохранен.") : QString();
        const QString sNotEntered = QStringLiteral("ТТ не введены.");
        const Commun::BusyCursor busy;
        // Waiting events run before the checks below, so the checks see the document that is
        // active after them.
        QApplication::processEvents();
        StatusPanel* panel = sbStatus->Panel(1);
        if (!oTovrin || !oTovrin->CommandDocOpen(sNotEntered + sPdfUndone + sSaveUndone) || !oTovrin->IsDrawDoc(panel))
            return;
        // The list read from one drawing goes into no other: nothing is
        // written, exported or saved then.
        if (!ReadDrawingActive())
            return;

        // One reading of the list gives both forms. The link form goes into the drawing and,
        // joined, into the database.
        const TTPoints::TTListArrays arrays = TTPoints::TTArraysFromList(PointRows());
        arrDrawDispTT = arrays.display;
        arrDrawLinkTT = arrays.link;

        const bool bOnFirstSheet = optPlaceTT[0]->isChecked();
        // Done only now because it depends on the active drawing's sheet, and the check above has
        // settled that this is the drawing the list was read from.
        offsets[0] = FirstXOffsetPassed(offsets[0]);

        QPushButton* running = bInsertWithPDF ? cmdInsertAndPDF : cmdInsert;
        running->setText(QStringLiteral("В В О Д"));
        QApplication::processEvents();
        int nRows3 = 0;
        QString sOboz;
        QString sNaim;
        QString sIzme;
        const bool bInserted = oTovrin->TT_Insert(arrDrawLinkTT, nRows1, nRows2, nRows3, offsets, panel,
                                                  QStringLiteral("0"), sOboz, sNaim, sIzme, bOnFirstSheet);
        // With a PDF the running caption stays on the other button until the export step restores
        // it.
        if (!bInsertWithPDF)
            cmdInsert->setText(TagOf(cmdInsert));

        if (bInserted) {
            nDrawRowsCount1 = nRows1;
            nDrawRowsCount2 = nRows2;
            nDrawRowsCount3 = nRows3;
            SetDrawOffsets(offsets);
            // The place of a first insertion is the drawing's from now on: the
            // box shows it and the next "Ввод" keeps it.
            if (bTTNotInDrawing) {
                // From here FirstXOffsetPassed substitutes nothing more, so the offset just used
                // is written into the box to be passed again next time.
                bTTNotInDrawing = false;
                txtHor1->setText(TTRows::OffsetShown(offsets[0]));
            }
            TTCompareWithDrawing(true);
            // The tree is rebuilt only when the database reports a stored TT, as the new entry can
            // change its groups and counts.
            if (oHalvin && oHalvin->TTToDOCUS(sOboz, sNaim, sIzme, HalvinTT::TTJoined(arrDrawLinkTT)) > 0)
                TreeDrawingsFill();
        }

        if (bInsertWithPDF) {
            QString ffnPDF;
            ButtonCaptionSink stages(cmdInsertAndPDF);
            // The PDF shows what the drawing holds once the TT are in it.
            if (oTovrin->CommandDocOpen(sNotEntered + QStringLiteral(" PDF не создан.") + sSaveUndone)
                && oTovrin->CommandChangesHanded(QStringLiteral("PDF не создан.")))
                oTovrin->CreatePDF(arrPathUser[0], arrPathDefault[0], ffnPDF, true, arrCreateMCAD, nullptr, &stages,
                                   cfgAddSheetsSizesToPDF);
            cmdInsertAndPDF->setText(TagOf(cmdInsertAndPDF));
            QApplication::processEvents();
        }
        if (chkSaveFile->isChecked()) {
            chkSaveFile->setText(QStringLiteral("С О Х Р А Н Е Н И Е"));
            QApplication::processEvents();
            QString fn;
            if (oTovrin->CommandDocOpen(sNotEntered + QStringLiteral(" Чертеж не сохранен."))
                && oTovrin->SaveActiveDoc(nullptr, fn) && !fn.isEmpty()) {
                // A save can give the document another key or title. Without reading them again,
                // ReadDrawingActive would compare with the old key and refuse the next insertion.
                ReadDrawingTaken();
                ShowDrawingInCaption(msDrawTitle);
            }
            chkSaveFile->setText(TagOf(chkSaveFile));
        }
    });
}
