/*
 * Checks the table of shared texts in both directions. SharedStringsWriter hands out an id for a
 * plain text or a list of runs, repeats the id for an equal entry and writes the table through
 * XmlOut; ReadSharedStrings turns the part back into a list in which the id is the index.
 * Hand-written XML then covers forms the writer need not produce, and broken parts.
 */
#include <gtest/gtest.h>

#include "platform/workbook/XlsxSharedStrings.h"
#include "platform/workbook/XlsxXmlOut.h"

using namespace wb::xlsx;

namespace {

TEST(XlsxSharedStringsTest, TextsAreKeptOnceAndReadBackExactly)
{
    XFont sub;
    sub.vertAlign = QStringLiteral("subscript");
    sub.color = XColor::Rgb(0xFFFF0000);
    const QList<XRun> runs = {
        {QStringLiteral("R"), std::nullopt}, {QStringLiteral("a"), sub}, {QStringLiteral(" 3,2"), std::nullopt}};

    SharedStringsWriter writer;
    const QStringList plain = {
        QStringLiteral("Обозначение"),
        QStringLiteral("  leading and trailing  "),
        QStringLiteral("two\nlines"),
        QStringLiteral("bell\u0007 and _x0041_"),
        QString(),
        QStringLiteral("<&>\"'"),
    };
    QList<int> ids;
    for (const auto& t : plain)
        ids.append(writer.Add(t));
    // An equal text gets its first id back and adds no entry.
    EXPECT_EQ(writer.Add(plain[0]), ids[0]);
    const int rich = writer.AddRich(runs);
    EXPECT_EQ(writer.AddRich(runs), rich);
    EXPECT_NE(writer.Add(QStringLiteral("Ra 3,2")), rich) << "a plain text is not its rich twin";
    // The six plain texts, the rich one and its plain twin make eight; the repeated calls added
    // nothing.
    EXPECT_EQ(writer.UniqueCount(), plain.size() + 2);

    QList<XString> read;
    QString error;
    QByteArray xml;
    {
        XmlOut w(&xml);
        writer.Write(w);
    }
    ASSERT_TRUE(ReadSharedStrings(QStringLiteral("xl/sharedStrings.xml"), xml, &read, &error)) << error.toStdString();
    ASSERT_EQ(read.size(), writer.UniqueCount());
    for (int i = 0; i < plain.size(); ++i) {
        // The id returned by Add is the position in the list read, which is what cells rely on.
        EXPECT_EQ(read[ids[i]].text, plain[i]) << i;
        EXPECT_TRUE(read[ids[i]].runs.isEmpty());
    }
    EXPECT_EQ(read[rich].text, QStringLiteral("Ra 3,2"));
    EXPECT_EQ(read[rich].runs, runs);
}

TEST(XlsxSharedStringsTest, ItemsAsOtherProgramsWriteThemAreRead)
{
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="3" uniqueCount="3">
 <si><t>plain</t><phoneticPr fontId="1"/></si>
 <si><r><t>only </t></r><r><t>unformatted runs</t></r></si>
 <si><r><t xml:space="preserve">H</t></r><r><rPr><vertAlign val="subscript"/><sz val="11"/><rFont val="Calibri"/></rPr><t>2</t></r><r><t>O</t></r><rPh sb="0" eb="1"><t>x</t></rPh></si>
</sst>)";
    QList<XString> read;
    QString error;
    ASSERT_TRUE(ReadSharedStrings(QStringLiteral("xl/sharedStrings.xml"), xml, &read, &error));
    ASSERT_EQ(read.size(), 3);
    EXPECT_EQ(read[0], (XString{QStringLiteral("plain"), {}}));
    // Runs without any formatting are joined into a plain text, so the list of runs is empty.
    EXPECT_EQ(read[1], (XString{QStringLiteral("only unformatted runs"), {}}));
    // The phonetic text "x" sits in rPh, outside the runs, and must not be added to "H2O".
    EXPECT_EQ(read[2].text, QStringLiteral("H2O"));
    ASSERT_EQ(read[2].runs.size(), 3);
    EXPECT_EQ(read[2].runs[1].font->vertAlign, QStringLiteral("subscript"));
    // A run without rPr has no font at all, which differs from having a default one.
    EXPECT_FALSE(read[2].runs[2].font.has_value());
}

TEST(XlsxSharedStringsTest, BrokenPartFailsWithItsName)
{
    QList<XString> read;
    QString error;
    EXPECT_FALSE(ReadSharedStrings(QStringLiteral("xl/sharedStrings.xml"), "<sst><si><t>cut", &read, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("часть «xl/sharedStrings.xml» повреждена: ")));
    // This part is well-formed but has the wrong root element, so it has to fail too.
    EXPECT_FALSE(ReadSharedStrings(QStringLiteral("xl/sharedStrings.xml"), "<styleSheet/>", &read, &error));
}

} // namespace
