/*
 * Draws into a PictureBox and reads the result back from grabbed images, since position, rotation
 * and persistence of printed text show only in the pixels. Coordinates and text sizes are in
 * twips, 15 to the pixel, while the images are measured in pixels, so the tests convert between
 * the two. InkOf reduces an image to the rectangle around its dark pixels, which the text tests
 * compare with the expected place. The last test covers the mouse signals, whose positions are in
 * twips as well.
 */
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/widgets/CLogFont.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TwipsGeometry.h"

namespace {

// The box around the dark pixels: black ink on white.
QRect InkOf(const QImage& image)
{
    // Starts as a null rectangle. Uniting it with the first dark pixel gives just that pixel, and
    // an image without ink returns it empty.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(PictureBoxTest, PrintedTextStaysUntilClsAndTurnsWithTheRotatedFont)
{
    PictureBox pic;
    pic.resize(60, 120);
    pic.SetBackColor(Qt::white);
    pic.SetForeColor(Qt::black);
    QFont font = pic.font();
    font.setPointSize(10);
    // Without smoothing the glyphs have no grey edges, so the darkness limit in InkOf finds a
    // sharp outline.
    font.setStyleStrategy(QFont::NoAntialias);
    pic.setFont(font);
    const QString sCaption = QStringLiteral("Формат");

    // Turned 90 degrees and centred as the caption pictures are.
    CLogFont turned;
    const StdFont desc = StdFont::FromQFont(pic.font());
    turned.SetLogFont(&desc);
    turned.SetRotation(90);
    // Both sizes are those of the unturned text, in twips; the turn swaps their roles below.
    const double w = pic.TextWidth(sCaption);
    const double h = pic.TextHeight(sCaption);
    // Turned by 90 degrees, the text runs upwards from its start and takes h across and w down, so
    // it starts below the middle by half of w. The box is 900 by 1800 twips: with w 600 and h 240
    // the start is at 330, 1200, the text reaches up to 600, and its middle is 900, which is pixel
    // 60.
    pic.SetCurrentX((Twips::Width(&pic) - h) * 0.5);
    pic.SetCurrentY((Twips::Height(&pic) + w) * 0.5);
    pic.Print(sCaption, &turned);
    EXPECT_EQ(pic.CurrentX(), 0);

    const QRect ink = InkOf(pic.grab().toImage());
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.height(), ink.width());
    EXPECT_NEAR(ink.center().y(), 60, 4);
    EXPECT_NEAR(ink.center().x(), 30, 4);

    // A repaint must bring back the same ink, so the printed text has to outlive a single paint
    // event; only Cls removes it.
    pic.repaint();
    EXPECT_EQ(InkOf(pic.grab().toImage()), ink);
    pic.Cls();
    EXPECT_TRUE(InkOf(pic.grab().toImage()).isEmpty());
}

TEST(PictureBoxTest, ALineBreakGoesOnAtTheLeftEdgeOneLineLower)
{
    PictureBox pic;
    pic.resize(120, 60);
    pic.SetBackColor(Qt::white);
    pic.SetForeColor(Qt::black);
    const QString sNote = QStringLiteral(" Приме-\r\n    чание");
    const double line = pic.TextHeight(QStringLiteral("x"));
    // The height counts both lines, and the width is that of the wider line with its leading
    // blanks, not the sum of the two.
    EXPECT_EQ(pic.TextHeight(sNote), 2 * line);
    EXPECT_EQ(pic.TextWidth(sNote),
              std::max(pic.TextWidth(QStringLiteral(" Приме-")), pic.TextWidth(QStringLiteral("    чание"))));

    // 600 twips is 40 pixels. Only the first line starts there; the second goes back to the left
    // edge.
    pic.SetCurrentX(600);
    pic.SetCurrentY(0);
    pic.Print(QStringLiteral("HH\r\nHH"));
    EXPECT_EQ(pic.CurrentX(), 0);
    EXPECT_EQ(pic.CurrentY(), 2 * line);
    const QImage image = pic.grab().toImage();
    // The line height in pixels cuts the image into one strip per printed line, so the ink of each
    // is measured by itself.
    const int lineHeight = int(line / 15);
    const QRect first = InkOf(image.copy(0, 0, 120, lineHeight));
    const QRect second = InkOf(image.copy(0, lineHeight, 120, lineHeight));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_GE(first.left(), 40);
    EXPECT_LT(second.left(), 10);
}

TEST(PictureBoxTest, ThePictureAndTheBorderAreTheBoxs)
{
    PictureBox pic;
    pic.resize(40, 40);
    QPixmap preview(10, 10);
    preview.fill(Qt::red);
    pic.SetPicture(preview);
    pic.setToolTip(QStringLiteral("a.SLDPRT"));
    // The preview covers only the 10 by 10 pixels at the top left, so the probe at 5, 5 lies
    // inside it.
    EXPECT_EQ(pic.grab().toImage().pixelColor(5, 5), QColor(Qt::red));
    pic.SetPicture({});
    EXPECT_NE(pic.grab().toImage().pixelColor(5, 5), QColor(Qt::red));
    pic.SetBorder3D(true);
    EXPECT_TRUE(pic.Border3D());
    pic.SetBorder3D(false);
    EXPECT_FALSE(pic.Border3D());
}

TEST(PictureBoxTest, TheMouseIsReportedOverTheBoxWithOrWithoutAButton)
{
    PictureBox pic;
    pic.resize(60, 60);
    pic.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pic));
    // Start with no button held and the pointer elsewhere, whatever earlier
    // tests pressed or where they left the pointer: QTest keeps both.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        QTest::mouseRelease(&pic, button, {}, QPoint(40, 40));
    // Parks the pointer before the spies exist, so the later move to 10, 20 is a real change of
    // position.
    QTest::mouseMove(&pic, QPoint(40, 40));
    QSignalSpy downs(&pic, &PictureBox::MouseDown);
    QSignalSpy moves(&pic, &PictureBox::MouseMove);
    QSignalSpy ups(&pic, &PictureBox::MouseUp);

    QTest::mouseMove(&pic, QPoint(10, 20));
    // More than one move may arrive, so only the last is compared: no button, no shift, and 10 and
    // 20 pixels as 150 and 300 twips.
    ASSERT_GE(moves.count(), 1);
    EXPECT_EQ(moves.last(), (QList<QVariant>{0, 0, 150.0, 300.0}));
    QTest::mousePress(&pic, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
    QTest::mouseRelease(&pic, Qt::LeftButton, Qt::ShiftModifier, QPoint(12, 20));
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs[0], (QList<QVariant>{1, 1, 150.0, 300.0}));
    ASSERT_EQ(ups.count(), 1);
    // The release reports its own position, not that of the press: 12 pixels are 180 twips.
    EXPECT_EQ(ups[0], (QList<QVariant>{1, 1, 180.0, 300.0}));
}
