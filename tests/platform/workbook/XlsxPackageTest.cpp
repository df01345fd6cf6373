/*
 * Tests the low-level pieces of the xlsx format without an application or a file on disk: escaping
 * of cell text, number text, relationship targets and lists, and the content types part. Most
 * checks are tables of input and expected output. Where a piece has both a writer and a reader,
 * the output of one is fed to the other.
 */
#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include "platform/workbook/XlsxPackage.h"
#include "platform/workbook/XlsxXml.h"

using namespace wb::xlsx;

namespace {

// Characters that XML cannot hold are written as _xHHHH_ and must come back unchanged. The table
// runs in both directions, so each pair must be an exact inverse.
TEST(XlsxXmlTest, TextThatXmlCannotCarryIsEscapedAndReadBack)
{
    // A carriage return is escaped because an XML parser would turn it into a line feed. Text that
    // already looks like an escape has its first underscore escaped, or _x0041_ would read back as
    // A; forms with too few digits or with letters that are not hexadecimal stay as they are. A
    // full surrogate pair is kept, while half of one is escaped.
    const struct {
        QString text;
        QString encoded;
    } cases[] = {
        {QStringLiteral("Спецификация"), QStringLiteral("Спецификация")},
        {QStringLiteral("a\u0001b"), QStringLiteral("a_x0001_b")},
        {QStringLiteral("line\r\nnext"), QStringLiteral("line_x000D_\nnext")},
        {QStringLiteral("_x0041_"), QStringLiteral("_x005F_x0041_")},
        {QStringLiteral("_x41_ and _xZZZZ_"), QStringLiteral("_x41_ and _xZZZZ_")},
        {QStringLiteral("tab\there"), QStringLiteral("tab\there")},
        {QString::fromUtf16(u"\U0001F600"), QString::fromUtf16(u"\U0001F600")},
        {QString(QChar(0xD800)), QStringLiteral("_xD800_")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeText(c.text), c.encoded) << c.text.toStdString();
        EXPECT_EQ(DecodeText(c.encoded), c.text) << c.encoded.toStdString();
    }
}

// Whole numbers get no decimal point, and 0.1 does not show its binary rounding.
TEST(XlsxXmlTest, NumbersAreWrittenShortAndExact)
{
    EXPECT_EQ(NumberText(15), QStringLiteral("15"));
    EXPECT_EQ(NumberText(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(NumberText(-2.5), QStringLiteral("-2.5"));
    // A third has no short decimal form, so the text must carry enough digits to give back the
    // very same double.
    const double third = 1.0 / 3;
    EXPECT_EQ(NumberText(third).toDouble(), third);
}

// A relative target counts from the folder of the source part, one with a leading slash from the
// package root. From xl/worksheets/sheet1.xml, ../drawings/drawing1.xml goes up to xl and down to
// xl/drawings/drawing1.xml. An empty source stands for the package itself, and backslashes count
// as slashes.
TEST(XlsxPackageTest, TargetsResolveAgainstTheSourcePartsFolder)
{
    const struct {
        const char* source;
        const char* target;
        const char* part;
    } cases[] = {
        {"xl/workbook.xml", "worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"xl/workbook.xml", "/xl/worksheets/sheet2.xml", "xl/worksheets/sheet2.xml"},
        {"xl/worksheets/sheet1.xml", "../drawings/drawing1.xml", "xl/drawings/drawing1.xml"},
        {"xl/drawings/drawing1.xml", "../media/image1.png", "xl/media/image1.png"},
        {"", "xl/workbook.xml", "xl/workbook.xml"},
        {"xl/workbook.xml", "./styles.xml", "xl/styles.xml"},
        {"xl/workbook.xml", "worksheets\\sheet3.xml", "xl/worksheets/sheet3.xml"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveTarget(QString::fromLatin1(c.source), QString::fromLatin1(c.target)),
                  QString::fromLatin1(c.part))
            << c.target;
    // The relationships of a part lie in a _rels folder beside it, under its full name plus .rels.
    // The empty name gives the package's own list.
    EXPECT_EQ(RelationshipsPartOf(QStringLiteral("xl/workbook.xml")), QStringLiteral("xl/_rels/workbook.xml.rels"));
    EXPECT_EQ(RelationshipsPartOf(QString()), QStringLiteral("_rels/.rels"));
}

TEST(XlsxPackageTest, RelationshipsReadBackAndStrictTypesMatch)
{
    // The second target has an ampersand, which must be escaped on writing and restored on
    // reading, and is marked as external.
    const QList<Relationship> rels = {
        {QStringLiteral("rId1"), reltype::kWorksheet, QStringLiteral("worksheets/sheet1.xml"), false},
        {QStringLiteral("rId2"), reltype::kHyperlink, QStringLiteral("https://example.org/a?b=1&c=2"), true},
    };
    QList<Relationship> read;
    QString error;
    ASSERT_TRUE(ReadRelationships(QStringLiteral("r"), WriteRelationships(rels), &read, &error));
    ASSERT_EQ(read.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(read[i].id, rels[i].id);
        EXPECT_EQ(read[i].type, rels[i].type);
        EXPECT_EQ(read[i].target, rels[i].target);
        EXPECT_EQ(read[i].external, rels[i].external);
    }
    // The strict form of the standard uses other addresses for the same relationship types, and
    // both must count as a worksheet.
    EXPECT_TRUE(IsRelType(QStringLiteral("http://purl.oclc.org/ooxml/officeDocument/relationships/worksheet"),
                          reltype::kWorksheet));
    EXPECT_FALSE(IsRelType(reltype::kWorksheet, reltype::kStyles));

    // The inner element is never closed, so reading must fail. The message has to name the damaged
    // part; what follows the colon is left unchecked.
    EXPECT_FALSE(ReadRelationships(QStringLiteral("xl/_rels/workbook.xml.rels"),
                                   "<Relationships><Relationship Id='a'></Relationships>", &read, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("часть «xl/_rels/workbook.xml.rels» повреждена: ")));
}

// Adds png twice in different case and expects one lower-case entry. The defaults for rels and xml
// appear without being added, and the override gains the leading slash that part names have in
// this list.
TEST(XlsxPackageTest, ContentTypesListDefaultsOnceAndOverridesByPart)
{
    ContentTypes types;
    types.AddDefault(QStringLiteral("png"), ImageContentType(QStringLiteral("PNG")));
    types.AddDefault(QStringLiteral("PNG"), ImageContentType(QStringLiteral("png")));
    types.AddOverride(QStringLiteral("xl/workbook.xml"), ctype::kWorkbook);
    QXmlStreamReader r(types.Write());
    // Each element becomes one line of name, key and type, so that a single comparison covers
    // content, order and duplicates.
    QStringList seen;
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() != u"Types")
            seen << QStringList{r.name().toString(),
                                (r.name() == u"Default" ? r.attributes().value("Extension")
                                                        : r.attributes().value("PartName"))
                                    .toString(),
                                r.attributes().value("ContentType").toString()}
                        .join(u' ');
    // The loop also ends on malformed XML, so this tells a complete list from a broken one.
    ASSERT_FALSE(r.hasError());
    EXPECT_EQ(seen, (QStringList{
                        QStringLiteral("Default rels application/vnd.openxmlformats-package.relationships+xml"),
                        QStringLiteral("Default xml application/xml"),
                        QStringLiteral("Default png image/png"),
                        QStringLiteral("Override /xl/workbook.xml ") + ctype::kWorkbook,
                    }));
}

} // namespace
