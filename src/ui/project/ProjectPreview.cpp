// The project window's preview: the picture of the file selected in the
// tree on the preview button.
#include <QToolButton>

#include "app/Globals.h"
#include "cad/PictureButton.h"
#include "cad/clsTovrin.h"
#include "ui/project/frmProjSW.h"
#include "ui/widgets/TreeView.h"

namespace {

constexpr int kProjPreviewWidth = 308;
constexpr int kProjPreviewHeight = 220;
// Room round the picture for the button's frame and, below it, its caption.
constexpr int kProjPreviewMargin = 8;

// The preview button as the CAD layer fills it: the picture above the
// caption, made small enough to leave the caption room.
class ProjPreviewButton : public PictureButton {
public:
    explicit ProjPreviewButton(QToolButton* button) : m_button(button) {}
    void SetPicture(const QImage& picture) override
    {
        if (picture.isNull()) {
            m_button->setIcon(QIcon());
            return;
        }
        const QSize room(m_button->width() - kProjPreviewMargin,
                         m_button->height() - 2 * kProjPreviewMargin - m_button->fontMetrics().height());
        m_button->setIconSize(picture.size().scaled(room, Qt::KeepAspectRatio));
        m_button->setIcon(QIcon(QPixmap::fromImage(picture)));
        m_button->repaint();
    }
    void SetCaption(const QString& sCaption) override { m_button->setText(sCaption); }
    void SetToolTipText(const QString& sToolTip) override { m_button->setToolTip(sToolTip); }
    QString Tag() const override { return m_button->property("Tag").toString(); }

private:
    QToolButton* m_button;
};

} // namespace

void frmProjSW::PreviewClear()
{
    ProjPreviewButton button(cmdPreview);
    button.SetPicture(QImage());
    button.SetCaption(button.Tag());
    button.SetToolTipText(button.Tag());
}

void frmProjSW::PreviewReset(const QString& ffn)
{
    // A shown preview carries its file in the tool tip.
    if (cmdPreview->toolTip().compare(ffn, Qt::CaseInsensitive) != 0)
        PreviewClear();
}

void frmProjSW::cmdPreview_Click()
{
    PreviewClear();
    const TreeNode* node = tvTree->SelectedNode();
    if (tvTree->NodeCount() == 0 || !node || !oTovrin)
        return;
    cmdPreview->setText(QStringLiteral("Загрузка изображения..."));
    cmdPreview->repaint();
    ProjPreviewButton button(cmdPreview);
    oTovrin->GetModelPicture(node->Tag(), kProjPreviewWidth, kProjPreviewHeight, &button);
    if (cmdPreview->icon().isNull())
        PreviewClear();
}
