/*
 * Checks that cell formats are stored without repeats and read back equal. StyleSheetWriter takes
 * the default format first, Intern returns the index of an equal format or adds a new one, and
 * Write lays out fonts, fills, borders and number formats as separate lists that the cell formats
 * point into. ReadStyleSheet follows those indices back to whole XStyle values. Samples feeds both
 * the counting test and the round trip, so a change to it alters the expected counts.
 */
#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include "platform/workbook/XlsxStyles.h"

using namespace wb::xlsx;

namespace {

// How many items a list element of the styles part holds.
int CountOf(const QByteArray& xml, QStringView list, QStringView item)
{
    // Items are counted only between the start and end of the wanted list, because the same
    // element name can occur in another one: xf stands in cellStyleXfs as well as in cellXfs.
    // Names are compared without their prefix. On malformed XML the reader reports its end, so the
    // loop stops with the count so far.
    QXmlStreamReader r(xml);
    int n = 0;
    bool inside = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == list)
            inside = true;
        else if (r.isEndElement() && r.name() == list)
            inside = false;
        else if (inside && r.isStartElement() && r.name() == item)
            ++n;
    }
    return n;
}

QList<XStyle> Samples()
{
    XStyle bold;
    bold.font.bold = true;
    bold.font.name = QStringLiteral("GOST type A");
    bold.font.size = 3.5;

    XStyle framed;
    // The four sides use four different line styles and four kinds of colour: automatic, RGB,
    // palette index and theme with a tint.
    framed.border.left = {QStringLiteral("thin"), XColor::Auto()};
    framed.border.right = {QStringLiteral("medium"), XColor::Rgb(0xFF112233)};
    framed.border.top = {QStringLiteral("thick"), XColor::Indexed(10)};
    framed.border.bottom = {QStringLiteral("hair"), XColor::Theme(4, -0.25)};
    framed.numberFormat = QStringLiteral("@");

    XStyle filled;
    // In a solid fill the foreground colour is the one that shows, here yellow; the background is
    // still stored and must survive.
    filled.fill = {QStringLiteral("solid"), XColor::Rgb(0xFFFFFF00), XColor::Indexed(64)};
    filled.numberFormat = QStringLiteral("dd.mm.yy");
    filled.font.italic = true;
    filled.font.underline = QStringLiteral("single");
    filled.font.strike = true;
    filled.font.color = XColor::Theme(1);

    XStyle aligned;
    aligned.alignment = {QStringLiteral("center"), QStringLiteral("top"), 90, true, false, 0};
    aligned.numberFormat = QStringLiteral("0.000");
    XStyle rotated;
    // 180 stands for text turned 90 degrees downwards, the file's own form, since angles below the
    // horizontal are stored as 90 plus their size.
    rotated.alignment = {QStringLiteral("left"), QStringLiteral("center"), 180, false, true, 2};
    rotated.font.vertAlign = QStringLiteral("superscript");
    // The plain format must stay first: the tests hand samples[0] to the writer as the default.
    return {XStyle{}, bold, framed, filled, aligned, rotated};
}

TEST(XlsxStylesTest, EqualFormatsAndTheirPartsAreKeptOnce)
{
    const auto samples = Samples();
    // The writer starts out holding the default, so interning samples[0] finds it at index 0
    // instead of adding it again.
    StyleSheetWriter sheet(samples[0]);
    QList<int> first;
    for (const auto& s : samples)
        first.append(sheet.Intern(s));
    for (int i = 0; i < samples.size(); ++i)
        EXPECT_EQ(sheet.Intern(samples[i]), first[i]);
    // Indices follow the order of first use, and the second pass over the samples has not moved or
    // added any.
    EXPECT_EQ(first, (QList<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(sheet.Count(), 6);

    const QByteArray xml = sheet.Write();
    // Fonts: default, bold, filled's italic, rotated's superscript.
    EXPECT_EQ(CountOf(xml, u"fonts", u"font"), 4);
    // The two reserved fills and the yellow one.
    EXPECT_EQ(CountOf(xml, u"fills", u"fill"), 3);
    // The empty border, shared by five of the samples, and the one of framed.
    EXPECT_EQ(CountOf(xml, u"borders", u"border"), 2);
    // Only formats without a built-in id are listed.
    EXPECT_EQ(CountOf(xml, u"numFmts", u"numFmt"), 2);
    // Custom ids start at 164, below which they are reserved. The format dd.mm.yy gets the first
    // because filled is interned before aligned.
    EXPECT_TRUE(xml.contains(R"(<numFmt numFmtId="164" formatCode="dd.mm.yy"/>)")) << xml.constData();
    EXPECT_TRUE(xml.contains(R"(<fill><patternFill patternType="gray125"/></fill>)"));
    EXPECT_EQ(CountOf(xml, u"cellXfs", u"xf"), 6);
}

TEST(XlsxStylesTest, WrittenFormatsReadBackEqual)
{
    const auto samples = Samples();
    StyleSheetWriter sheet(samples[0]);
    for (const auto& s : samples)
        sheet.Intern(s);
    QList<XStyle> read;
    QString error;
    ASSERT_TRUE(ReadStyleSheet(QStringLiteral("xl/styles.xml"), sheet.Write(), &read, &error)) << error.toStdString();
    ASSERT_EQ(read.size(), samples.size());
    // Sample i was interned as index i, so the two lists can be compared place by place.
    for (int i = 0; i < samples.size(); ++i)
        EXPECT_TRUE(read[i] == samples[i]) << i;
}

TEST(XlsxStylesTest, FormatsAsOtherProgramsWriteThemAreRead)
{
    // Built-in ids, six-digit colours, theme tints, explicit false flags,
    // gradient fills, unknown elements and an index past the end.
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<x:styleSheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
 <x:numFmts count="1"><x:numFmt numFmtId="170" formatCode="0.0"/></x:numFmts>
 <x:fonts count="2">
  <x:font><x:sz val="11"/><x:color theme="1"/><x:name val="Calibri"/><x:family val="2"/><x:scheme val="minor"/></x:font>
  <x:font><x:b val="0"/><x:i/><x:u val="double"/><x:sz val="14"/><x:color rgb="00FF00"/><x:name val="Arial"/></x:font>
 </x:fonts>
 <x:fills count="3"><x:fill><x:patternFill/></x:fill><x:fill><x:patternFill patternType="gray125"/></x:fill>
  <x:fill><x:gradientFill degree="90"><x:stop position="0"><x:color theme="0"/></x:stop></x:gradientFill></x:fill></x:fills>
 <x:borders count="1"><x:border><x:left style="none"/><x:right/><x:top/><x:bottom style="double"><x:color indexed="64"/></x:bottom><x:diagonal/></x:border></x:borders>
 <x:cellStyleXfs count="1"><x:xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></x:cellStyleXfs>
 <x:cellXfs count="4">
  <x:xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>
  <x:xf numFmtId="14" fontId="1" fillId="2" borderId="0" xfId="0" applyFont="1"><x:alignment horizontal="general" vertical="bottom" wrapText="true"/><x:protection locked="0"/></x:xf>
  <x:xf numFmtId="170" fontId="9" fillId="0" borderId="0" xfId="0"/>
  <x:xf numFmtId="99" fontId="0" fillId="0" borderId="0" xfId="0"/>
 </x:cellXfs>
 <x:extLst><x:ext uri="{x}"/></x:extLst>
</x:styleSheet>)";
    QList<XStyle> read;
    QString error;
    ASSERT_TRUE(ReadStyleSheet(QStringLiteral("xl/styles.xml"), xml, &read, &error)) << error.toStdString();
    ASSERT_EQ(read.size(), 4);
    EXPECT_EQ(read[0].font.color, XColor::Theme(1));
    // Id 14 is a built-in date whose look depends on the locale, so no code stands in the file;
    // here it reads in the day-first form.
    EXPECT_EQ(read[1].numberFormat, QStringLiteral("dd.mm.yyyy"));
    // The element is present but its value is 0, so presence alone must not make the font bold.
    EXPECT_FALSE(read[1].font.bold);
    EXPECT_TRUE(read[1].font.italic);
    EXPECT_EQ(read[1].font.underline, QStringLiteral("double"));
    EXPECT_EQ(read[1].font.size, 14);
    // A colour of six digits has no alpha, so 00FF00 is read as opaque, FF00FF00.
    EXPECT_EQ(read[1].font.color, XColor::Rgb(0xFF00FF00));
    EXPECT_EQ(read[1].font.name, QStringLiteral("Arial"));
    // A gradient cannot be held as a pattern, so the fill falls back to none without failing the
    // part.
    EXPECT_EQ(read[1].fill.pattern, QStringLiteral("none"));
    // The values general and bottom are the defaults and read as empty, so this equals a format
    // that set just the wrapping.
    EXPECT_EQ(read[1].alignment, (XAlignment{{}, {}, 0, true, false, 0}));
    EXPECT_EQ(read[0].border.left.style, QString()) << "a side of style none has no line";
    EXPECT_EQ(read[0].border.bottom, (XBorderSide{QStringLiteral("double"), XColor::Indexed(64)}));
    EXPECT_EQ(read[2].numberFormat, QStringLiteral("0.0"));
    EXPECT_EQ(read[2].font, XFont{}) << "a font index past the end reads as the default";
    // Id 99 is neither listed in numFmts nor known as built-in.
    EXPECT_EQ(read[3].numberFormat, QStringLiteral("General"));
}

TEST(XlsxStylesTest, BrokenStylePartsFailWithTheirName)
{
    QList<XStyle> read;
    QString error;
    EXPECT_FALSE(ReadStyleSheet(QStringLiteral("xl/styles.xml"), "<styleSheet><fonts><font>", &read, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("часть «xl/styles.xml» повреждена: "))) << error.toStdString();
    EXPECT_FALSE(ReadStyleSheet(QStringLiteral("xl/styles.xml"), "<worksheet/>", &read, &error));
    // Well-formed XML with the wrong root gets a message of its own, while the cut part above
    // reports a parse error after the same prefix.
    EXPECT_EQ(error, QStringLiteral("часть «xl/styles.xml» повреждена: в ней нет таблицы стилей"));
}

} // namespace
