/*
 * Checks a font that can be turned: its handle, the record built from a description and an angle,
 * and the text it draws. A handle exists only while a description is set, and a new angle replaces
 * it. BuildRecord is tested apart from any object, with the resolution given as 96. The drawing
 * test looks at pixels, comparing the shape of flat and turned text.
 */
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "app/widgets/CLogFont.h"

namespace {

StdFont Font(double size, int charset = 1)
{
    StdFont f;
    f.Name = "DejaVu Sans";
    f.Size = size;
    f.Charset = charset;
    f.Bold = true;
    f.Weight = 700;
    return f;
}

// The bounding box of the dark pixels.
QRect InkOf(const QImage& image)
{
    // Starts as a null rectangle, which a union ignores, so without dark pixels the result is not
    // valid. The drawing test relies on that to notice text that was never drawn.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

TEST(CLogFont, HandleFollowsTheDescriptionAndTheAngle)
{
    CLogFont lf;
    EXPECT_EQ(lf.Handle(), 0u);
    lf.SetRotation(90);
    EXPECT_EQ(lf.Handle(), 0u); // no description yet

    StdFont f = Font(10);
    lf.SetLogFont(&f);
    const quintptr h = lf.Handle();
    EXPECT_NE(h, 0u);
    // The angle is kept in tenths of a degree. The 90 set before there was a description must
    // still apply.
    EXPECT_EQ(lf.Record()->lfEscapement, 900);

    lf.SetRotation(90);
    EXPECT_EQ(lf.Handle(), h); // the same angle rebuilds nothing
    lf.SetRotation(180);
    EXPECT_NE(lf.Handle(), h);
    EXPECT_EQ(lf.Rotation(), 180.0f);

    // The font keeps its own copy of the description, so a later change to the caller's must not
    // show.
    f.Name = "Changed later";
    EXPECT_EQ(lf.LogFont()->Name, "DejaVu Sans");

    lf.SetLogFont(nullptr);
    EXPECT_EQ(lf.Handle(), 0u);
    EXPECT_EQ(lf.LogFont(), nullptr);
}

TEST(CLogFont, RecordRules)
{
    // The height is the size times 96 / 72, rounded and negative: 12 gives -16. The output
    // precision is 7 for turned text and 0 for whole turns such as 360, which also let charset 255
    // stand; at 90 it becomes 0.
    struct Case {
        double size;
        float angle;
        int charset;
        int height, escapement, outCharset, outPrecision;
    };
    const Case cases[] = {
        {10, 0, 1, -13, 0, 1, 0},                                   // 13.33 -> 13
        {12, 90, 1, -16, 900, 1, 7},       {9, 0, 1, -12, 0, 1, 0}, // 12 exactly
        {10, 90, 255, -13, 900, 0, 7},                              // OEM cannot turn
        {10, 360, 255, -13, 3600, 255, 0}, {10, 720, 255, -13, 7200, 255, 0},
        {10, 12.25f, 1, -13, 122, 1, 7}, // 122.5 to even
    };
    for (const Case& c : cases) {
        const LogFontRecord r = CLogFont::BuildRecord(Font(c.size, c.charset), c.angle, 96);
        EXPECT_EQ(r.lfHeight, c.height) << c.size << " " << c.angle;
        EXPECT_EQ(r.lfEscapement, c.escapement) << c.angle;
        EXPECT_EQ(r.lfOrientation, c.escapement);
        EXPECT_EQ(r.lfCharSet, c.outCharset) << c.angle;
        EXPECT_EQ(r.lfOutPrecision, c.outPrecision) << c.angle;
        EXPECT_EQ(r.lfQuality, 2);
        EXPECT_EQ(r.lfWeight, 700);
    }
    StdFont longName = Font(10);
    // A face name is cut to 31 characters.
    longName.Name = QString(40, u'Ш');
    EXPECT_EQ(CLogFont::BuildRecord(longName, 0, 96).lfFaceName, QString(31, u'Ш'));
}

TEST(CLogFont, DrawsTextTurned)
{
    const QString text = "ОБОЗНАЧЕНИЕ";
    QImage flat(300, 300, QImage::Format_RGB32);
    QImage turned(300, 300, QImage::Format_RGB32);
    CLogFont lf;
    StdFont f = Font(14);
    lf.SetLogFont(&f);
    for (QImage* image : {&flat, &turned}) {
        image->fill(Qt::white);
        QPainter p(image);
        p.setPen(Qt::black);
        lf.SetRotation(image == &flat ? 0 : 90);
        lf.DrawText(p, QPointF(150, 150), text);
    }
    const QRect a = InkOf(flat), b = InkOf(turned);
    ASSERT_TRUE(a.isValid() && b.isValid());
    // Flat text is much wider than it is high, and turned by 90 degrees the reverse. The factor of
    // three leaves room for differences between fonts.
    EXPECT_GT(a.width(), 3 * a.height());
    EXPECT_GT(b.height(), 3 * b.width());
    // Counter-clockwise: the text runs upwards from the point.
    EXPECT_LE(b.bottom(), 152);
}
