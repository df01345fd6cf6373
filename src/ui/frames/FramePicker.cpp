// The frame window's mouse picker: round the chosen picture a ghost shows
// the larger format a click would choose, over it the smaller one.
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

#include "app/Globals.h"
#include "cad/frames/FrameChoice.h"
#include "ui/frames/FramePoints.h"
#include "ui/frames/frmFrame.h"
#include "ui/widgets/ControlEvents.h"

// The pictures keep their pointer events to themselves, as the window's
// own handlers must not see them too; a press on the chosen picture keeps
// the pointer's events there until the button is released.
bool frmFrame::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool bPress = type == QEvent::MouseButtonPress;
    const bool bUp = type == QEvent::MouseButtonRelease;
    if (type != QEvent::MouseMove && !bPress && !bUp)
        return QMainWindow::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF at(FramePoints::FromPixels(mouse->position().x()), FramePoints::FromPixels(mouse->position().y()));
    if (watched == m_form && !bPress) {
        bUp ? Form_MouseUp(at.x(), at.y()) : Form_MouseMove(at.x(), at.y());
    } else if (watched == lblOrient) {
        if (!bPress)
            bUp ? lblOrient_MouseUp(at.x(), at.y()) : lblOrient_MouseMove(at.x(), at.y());
        return true;
    } else if (watched == lblTitle) {
        if (bUp && lblTitle->rect().contains(mouse->pos()))
            Events::Trapped([this] { lblTitle_Click(); });
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmFrame::Form_MouseMove(double x, double y)
{
    using namespace FramePoints;
    FormatName();
    FrameChoice::Format preview{sFormatSize, sFormatOrient, sFormatTitle};
    const FrameChoice::Region region = FrameChoice::RegionAt(Left(lblOrient), Top(lblOrient), Height(lblOrient), x, y);
    FrameChoice::ApplyRegion(region, preview, cfgOnlyBaseFrames);
    sPreviewSize = preview.sSize;
    sPreviewOrient = preview.sOrient;
    sPreviewTitle = preview.sTitle;
    ShowFormat(lblPre, sPreviewSize, sPreviewOrient, sPreviewTitle);
}

void frmFrame::Form_MouseUp(double x, double y)
{
    using namespace FramePoints;
    bSyncLists = true;
    FrameChoice::Format chosen{sFormatSize, sFormatOrient, sFormatTitle};
    const FrameChoice::Region region = FrameChoice::RegionAt(Left(lblOrient), Top(lblOrient), Height(lblOrient), x, y);
    FrameChoice::ApplyRegion(region, chosen, cfgOnlyBaseFrames);
    sFormatSize = chosen.sSize;
    sFormatOrient = chosen.sOrient;
    ShowFormat(lblOrient, sFormatSize, sFormatOrient, sFormatTitle);
    bSyncLists = false;
}

void frmFrame::lblOrient_MouseMove(double x, double y)
{
    lblPre->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Beyond the edges only while a button held over the picture keeps the
    // pointer here.
    if (x >= FramePoints::Width(lblOrient) || y >= FramePoints::Height(lblOrient)) {
        QCoreApplication::processEvents();
        return;
    }
    sPreviewSize = FrameChoice::Smaller(sFormatSize);
    sPreviewOrient = sFormatOrient;
    sPreviewTitle = sFormatTitle;
    lblPre->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ShowFormat(lblPre, sPreviewSize, sPreviewOrient, sPreviewTitle);
}

void frmFrame::lblOrient_MouseUp(double x, double y)
{
    bSyncLists = true;
    lblPre->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (x < FramePoints::Width(lblOrient) && y < FramePoints::Height(lblOrient)) {
        sFormatSize = FrameChoice::Smaller(sFormatSize);
        lblPre->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    ShowFormat(lblOrient, sFormatSize, sFormatOrient, sFormatTitle);
    bSyncLists = false;
}
