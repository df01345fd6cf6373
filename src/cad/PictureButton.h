#pragma once
#include <QImage>
#include <QString>

// A window's button that shows a document's preview (clsTovrin::GetModelPicture):
// the picture, the caption and tooltip that name the file, and the button's
// tag text, which stands in for them when no picture came.
class PictureButton {
public:
    virtual ~PictureButton() = default;
    // Shows the picture (a null one clears it) and redraws the button.
    virtual void SetPicture(const QImage& picture) = 0;
    virtual void SetCaption(const QString& sCaption) = 0;
    virtual void SetToolTipText(const QString& sToolTip) = 0;
    virtual QString Tag() const = 0;
};
