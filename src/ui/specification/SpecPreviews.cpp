// The specification window's component previews: the two boxes that show
// or clear the chosen component's model and drawing, and the pointer over
// the three preview pictures, whose left button opens the file shown.
#include <QCheckBox>
#include <QLineEdit>

#include "app/DesktopOpener.h"
#include "app/Globals.h"
#include "app/PathHelpers.h"
#include "cad/clsTovrin.h"
#include "specification/clsOccu.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PictureBox.h"

namespace {

constexpr int kPreviewLeftButton = 1;

} // namespace

void frmSpec::ConnectPreviews()
{
    // Ticking or unticking a box redraws its preview at once for the row already chosen; the
    // choice of a row reads the same ticks in ItemClickOccu.
    Events::OnClick(chkOccuShow, [this] { chkOccuShow_Click(); });
    Events::OnClick(chkOccuDrawShow, [this] { chkOccuDrawShow_Click(); });
    // Each lambda copies its own pic, as the loop variable is gone by the time the pointer moves.
    for (PictureBox* pic : {picOccuModel, picOccuDraw, picTopAsse}) {
        Events::Connect(pic, &PictureBox::MouseMove, this, [this, pic] { Preview_MouseMove(pic); });
        Events::Connect(pic, &PictureBox::MouseUp, this, [this, pic](int button) { Preview_MouseUp(pic, button); });
    }
}

void frmSpec::chkOccuShow_Click()
{
    // Unticked, the picture is emptied. Ticked with no row chosen, or a row without a record, the
    // box stays as it was.
    if (!chkOccuShow->isChecked()) {
        ModelPictureShow(picOccuModel, QString());
        return;
    }
    const ListItem* item = lvOccu->SelectedItem();
    if (const clsOccu* occu = item ? RecordOfItem(item) : nullptr)
        ModelPictureShow(picOccuModel, occu->FullFileName);
}

void frmSpec::chkOccuDrawShow_Click()
{
    if (!chkOccuDrawShow->isChecked()) {
        OccuDrawShow(QString());
        return;
    }
    const ListItem* item = lvOccu->SelectedItem();
    // Without the CAD layer the path is empty, so OccuDrawShow clears the picture and the file
    // name together.
    if (const clsOccu* occu = item ? RecordOfItem(item) : nullptr)
        OccuDrawShow(oTovrin ? oTovrin->GetDrawFullPath(occu->FullFileName) : QString());
}

void frmSpec::OccuDrawShow(const QString& sDraw)
{
    ModelPictureShow(picOccuDraw, sDraw);
    txtOccuDrawFileName->setText(sDraw.isEmpty() ? QString() : Commun::FileNameOfPath(sDraw));
}

void frmSpec::Preview_MouseMove(PictureBox* pic)
{
    // ModelPictureShow keeps the shown file's path in the tool tip, so an empty tip means there is
    // nothing to open.
    if (pic->toolTip().isEmpty())
        pic->unsetCursor();
    else
        pic->setCursor(Qt::PointingHandCursor);
}

void frmSpec::Preview_MouseUp(PictureBox* pic, int button)
{
    // The tool tip is the path that gets opened, so it must stay a bare file path.
    if (button == kPreviewLeftButton && !pic->toolTip().isEmpty())
        Commun::OpenWithDesktop(pic->toolTip());
}
