// The frame window's format: read from the current sheet, chosen with the
// lists and the title picture, drawn as the chosen and the ghost picture.
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

#include "app/Globals.h"
#include "cad/clsTovrin.h"
#include "cad/frames/FrameChoice.h"
#include "ui/frames/FramePoints.h"
#include "ui/frames/frmFrame.h"
#include "ui/widgets/StatusBar.h"

// Reads the active sheet's format into sFormatSize, sFormatOrient and sFormatTitle, then redraws
// both pictures from them. ShowActiveSheet calls it after a sheet command, so a choice not yet
// inserted is replaced by what the sheet holds. While the window is hidden it changes nothing.
void frmFrame::Form_Activate()
{
    if (!isVisible())
        return;
    bChildWindowClosed = false;
    cmdAdd->setVisible(true);
    cmdDel->setVisible(true);
    PicturesBackColor();

    const std::optional<clsTovrin::SheetFormat> format =
        oTovrin ? oTovrin->FR_FormatIsExist(sbStatus->Panel(1)) : std::nullopt;
    // Without a drawing interface or a format, a default SheetFormat goes through the same steps,
    // so the window still gets a state to draw.
    const clsTovrin::SheetFormat sheet = format.value_or(clsTovrin::SheetFormat());
    sSheetFormatName = sheet.sTemplateName;

    cboOrient->setVisible(cfgShowFormatsComboboxes);
    cboSize->setVisible(cfgShowFormatsComboboxes);
    lblMulti->setVisible(cfgShowFormatsComboboxes && !cfgOnlyBaseFrames);
    cboMulti->setVisible(cfgShowFormatsComboboxes && !cfgOnlyBaseFrames);

    const FrameChoice::Format state =
        FrameChoice::FromSheet(sSheetFormatName, sheet.sSheetSize, sheet.sOrientation, sheet.nActiveSheetNumber);
    sFormatSize = state.sSize;
    sFormatOrient = state.sOrient;
    sFormatTitle = state.sTitle;

    {
        const QScopedValueRollback<bool> reading(m_bReading, true);
        // While set, ShowFormat ends by moving the lists to the picture, and StateFromLists
        // returns at once, so the lists cannot write back into the state they are following.
        bSyncLists = true;
        ShowFormat(lblOrient, sFormatSize, sFormatOrient, sFormatTitle);
        bSyncLists = false;
    }
    // The ghost comes second, because ShowFormat compares its rectangle with that of lblOrient to
    // decide on the caption.
    ShowFormat(lblPre, sFormatSize, sFormatOrient, sFormatTitle);
    cmdInsert->setFocus();
}

// Built from the chosen state, not the preview, and also kept in sFrName; Form_MouseMove calls it
// for that effect alone.
QString frmFrame::FormatName()
{
    sFrName = FrameChoice::FormatName({sFormatSize, sFormatOrient, sFormatTitle});
    return sFrName;
}

double frmFrame::FrameWidth(const QString& sKey) const
{
    return FrameChoice::FrameWidth(sKey);
}

double frmFrame::FrameHeight(const QString& sKey) const
{
    return FrameChoice::FrameHeight(sKey);
}

QString frmFrame::Orientation(const QString& sSize, const QString& sOrient)
{
    sFormatKey = sSize + sOrient;
    return FrameChoice::Orientation(sSize, sOrient);
}

// Judges by the height ShowFormat last gave lblTitle, which may come from a preview: 20 gives "2",
// 10 gives "1", any other height an empty kind.
QString frmFrame::OtherTitleKind() const
{
    const double dHeight = FramePoints::Height(lblTitle);
    return dHeight == 20 ? QStringLiteral("2") : dHeight == 10 ? QStringLiteral("1") : QString();
}

void frmFrame::lblTitle_Click()
{
    sFormatTitle = OtherTitleKind();
    ShowFormat(lblOrient, sFormatSize, sFormatOrient, sFormatTitle);
}

void frmFrame::MultiplesFill()
{
    const QSignalBlocker blocker(cboMulti);
    const QString sShown = cboMulti->currentText();
    cboMulti->clear();
    cboMulti->addItem(QStringLiteral("1"));
    if (!cfgOnlyBaseFrames)
        cboMulti->addItems(FrameChoice::Multiples(cboSize->currentText()));
    // The multiple shown before is chosen again if the new size offers it; otherwise findText
    // gives -1 and max turns that into entry 0, "1".
    cboMulti->setCurrentIndex(std::max(0, cboMulti->findText(sShown)));
}

void frmFrame::cboSize_Click()
{
    // The refill must come first, as StateFromLists reads the multiple from the refilled list.
    MultiplesFill();
    StateFromLists();
}

void frmFrame::cboOrient_Click()
{
    StateFromLists();
}

void frmFrame::cboMulti_Click()
{
    StateFromLists();
}

void frmFrame::StateFromLists()
{
    // Without this, the refill that ListsFollowPicture starts would store the size with a multiple
    // not yet matched to the picture.
    if (bSyncLists)
        return;
    // Entry 0 of the multiples adds no suffix: "A3" with "1" stays "A3", with "4" it becomes
    // "A3x4".
    sFormatSize = cboSize->currentText();
    if (cboMulti->currentIndex() > 0)
        sFormatSize += u'x' + cboMulti->currentText();
    sFormatOrient = cboOrient->currentIndex() == 0 ? QStringLiteral("v") : QStringLiteral("h");
    ShowFormat(lblOrient, sFormatSize, sFormatOrient, sFormatTitle);
    cmdInsert->setFocus();
}

// Takes the size text apart by position: "A3x4" gives "A3" from left(2) and "4" from mid(3). Call
// it with bSyncLists set, or cboSize_Click would overwrite the state.
void frmFrame::ListsFollowPicture()
{
    {
        const QSignalBlocker size(cboSize);
        const QSignalBlocker orient(cboOrient);
        cboSize->setCurrentIndex(cboSize->findText(sFormatSize.left(2)));
        cboOrient->setCurrentIndex(sFormatOrient == u'v' ? 0 : 1);
    }
    // The size list's own handler refills the multiples; with the lists
    // following, it takes no state from them.
    cboSize_Click();
    const QSignalBlocker multi(cboMulti);
    const bool bBase = sFormatSize.size() == 2 || cfgOnlyBaseFrames;
    cboMulti->setCurrentIndex(std::max(0, cboMulti->findText(bBase ? QStringLiteral("1") : sFormatSize.mid(3))));
}

// Places a picture by its right edge, 10 from the window's, and its bottom, 120 above the
// window's: at H = 400 a picture 100 high gets top 180. For lblOrient it also sizes the window
// and, on request, moves the lists.
void frmFrame::ShowFormat(QLabel* picture, const QString& sSize, const QString& sOrient, const QString& sTitle)
{
    using namespace FramePoints;
    const double W = m_dFormWidth;
    const double H = m_dFormHeight;
    sFormatKey = sSize + sOrient;
    const double dHeight = FrameHeight(sFormatKey);
    const double dWidth = FrameWidth(sFormatKey);
    Move(picture, W - dWidth - 10, H - dHeight - 120, dWidth, dHeight);

    const QString sCaption = Orientation(sSize, sOrient);
    if (picture == lblOrient) {
        picture->setText(u'\n' + sCaption);
    } else {
        // A ghost lying exactly on the chosen picture loses its caption, so the same text is not
        // drawn twice.
        const bool bSame = Height(picture) == Height(lblOrient) && Width(picture) == Width(lblOrient)
                           && Top(picture) == Top(lblOrient) && Left(picture) == Left(lblOrient);
        picture->setText(bSame ? QString() : sCaption);
    }

    const double dTitleHeight = sTitle == u'1' ? 20 : 10;
    Move(lblTitle, Left(lblTitle), H - dTitleHeight - 120, Width(lblTitle), dTitleHeight);
    lblTitle->setText(QStringLiteral("Лист ") + sTitle);
    // Shows the chosen size even when a ghost is drawn, unlike the title above, which follows the
    // argument.
    lblFormat->setText(QStringLiteral("Формат ") + sFormatSize);

    // A ghost stops here, so moving the mouse never resizes or centres the window.
    if (picture != lblOrient)
        return;
    const QSizeF before(m_dFormWidth, m_dFormHeight);
    if (const std::optional<QSizeF> step = FrameChoice::SizeStep(sFormatKey, cfgOnlyBaseFrames))
        SetFormSize(step->width(), step->height());
    // The user's choice centres the window; a reading (after every command)
    // leaves it where the user put it, unless its size changed.
    if (!m_bReading || QSizeF(m_dFormWidth, m_dFormHeight) != before)
        CentreOnScreen();
    if (bSyncLists)
        ListsFollowPicture();
}
