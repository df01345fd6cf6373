#pragma once
#include <QFrame>
#include <QImage>
#include <QPixmap>

class CLogFont;

// A picture box whose drawing persists: what is printed into it stays until
// Cls, over its background colour and its picture. Positions and text sizes
// are twips; its font is the widget's font. The mouse signals come with
// the pointer anywhere over the box, a button held or not.
class PictureBox : public QFrame {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Wipes what was printed; the print position goes to the top left.
    void Cls();
    QColor BackColor() const { return m_back; }
    void SetBackColor(const QColor& color);
    QColor ForeColor() const { return m_fore; }
    void SetForeColor(const QColor& color);

    double CurrentX() const { return m_dCurrentX; }
    void SetCurrentX(double x) { m_dCurrentX = x; }
    double CurrentY() const { return m_dCurrentY; }
    void SetCurrentY(double y) { m_dCurrentY = y; }
    // Prints the text at the print position in the box's font, or turned by
    // the rotated font when one is given; a line break goes on at the left
    // edge one line lower. Afterwards the print position is at the left
    // edge under the text.
    void Print(const QString& sText, const CLogFont* turned = nullptr);
    // The width of the widest line and the height of all lines, in the
    // box's font.
    double TextWidth(const QString& sText) const;
    double TextHeight(const QString& sText) const;

    // The picture under the drawing, at the top left; a null one clears it.
    const QPixmap& Picture() const { return m_picture; }
    void SetPicture(const QPixmap& picture);

    // A sunken three-dimensional border, or none.
    bool Border3D() const { return frameShape() != QFrame::NoFrame; }
    void SetBorder3D(bool bOn);

signals:
    // Button 1 left, 2 right, 4 middle (for MouseMove the buttons held,
    // added together); shift as InputCodes::ShiftMask; x and y in twips from the
    // box's top left corner.
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The drawing is as large as the box has ever been inside its border.
    void GrowDrawing();

    QImage m_drawing;
    QPixmap m_picture;
    QColor m_back;
    QColor m_fore;
    double m_dCurrentX = 0;
    double m_dCurrentY = 0;
};
