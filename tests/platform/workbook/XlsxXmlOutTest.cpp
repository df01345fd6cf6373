/*
 * Checks the exact bytes XmlOut produces, then that its two targets agree. Writing to a byte array
 * appends the document when it ends; writing to a ZipEntry passes it on piece by piece, and the
 * entry goes through ZipWriter and ZipReader before being compared.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include "platform/workbook/XlsxXmlOut.h"
#include "platform/workbook/XlsxZip.h"

using namespace wb::xlsx;

namespace {

// What a part holds, byte for byte: readers take these parts as they are.
TEST(XlsxXmlOutTest, WritesTheDocumentAfterWhatTheArrayHeld)
{
    QByteArray out("held");
    XmlOut w(&out);
    w.writeStartDocument(u"1.0", true);
    // Both namespaces are declared before any element is open, so they go onto the next one
    // started, the root.
    w.writeDefaultNamespace(u"urn:main");
    w.writeNamespace(u"urn:rel", u"r");
    w.writeStartElement(QStringLiteral("sheet"));
    w.writeAttribute(u"urn:rel", u"id", QStringLiteral("rId1"));
    w.writeStartElement("row");
    // Line break, tab and carriage return become character references in an attribute, because a
    // parser would turn the bare characters into spaces. In the element text below, the line break
    // and the quotes stay as they are.
    w.writeAttribute("r", QStringLiteral("Лист \"1\"\n<&>\t\r"));
    w.writeTextElement("v", QStringLiteral("a<b & c>d \"ё\"\n"));
    w.writeEmptyElement(QStringLiteral("c"));
    // The empty element still accepts attributes until something else is written. The Latin-1 byte
    // E9 must come out as the UTF-8 form of that character.
    w.writeAttribute(QStringLiteral("t"), QLatin1StringView("s\xe9"));
    w.writeStartElement("open");
    w.writeEndElement();
    w.writeStartElement("text");
    w.writeCharacters(QStringLiteral("x"));
    w.writeCharacters(u"ГОСТ");
    EXPECT_EQ(out, "held") << "nothing is appended before the document ends";
    // Ending the document also closes row and sheet, which are still open here.
    w.writeEndDocument();
    EXPECT_EQ(QString::fromUtf8(out), QStringLiteral("held<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                                                     "<sheet xmlns=\"urn:main\" xmlns:r=\"urn:rel\" r:id=\"rId1\">"
                                                     "<row r=\"Лист &quot;1&quot;&#10;&lt;&amp;&gt;&#9;&#13;\">"
                                                     "<v>a&lt;b &amp; c&gt;d \"ё\"\n</v><c t=\"s")
                                          + QChar(0xe9)
                                          + QStringLiteral("\"/><open/><text>xГОСТ</text></row></sheet>\n"));
}

// A part written into an archive's entry is handed on in pieces between
// elements; it must read back as the same document written whole.
TEST(XlsxXmlOutTest, AnEntryGetsTheBytesAnArrayWould)
{
    const auto write = [](XmlOut& w) {
        w.writeStartDocument(u"1.0", true);
        w.writeDefaultNamespace(u"urn:main");
        w.writeStartElement("sheetData");
        for (int i = 0; i < 30000; ++i) {
            // Long names and texts, so that pieces end at every kind of place.
            w.writeStartElement(QString(i % 40, u'w') + QString::number(i % 7));
            w.writeAttribute("r", QString::number(i));
            w.writeCharacters(QStringLiteral("текст ").repeated(i % 5));
            w.writeEmptyElement("c");
            w.writeEndElement();
        }
        w.writeEndDocument();
    };
    QByteArray whole;
    XmlOut toArray(&whole);
    write(toArray);
    // Makes sure the document is big, as a small one might never be split.
    ASSERT_GT(whole.size(), 1000000);

    QTemporaryDir dir;
    ZipEntry entry(QStringLiteral("xl/worksheets/sheet1.xml"));
    XmlOut toEntry(&entry);
    // The entry must be complete before it is moved into the archive below.
    write(toEntry);
    ZipWriter zip;
    zip.Add(std::move(entry));
    QString error;
    ASSERT_TRUE(zip.Commit(dir.filePath(QStringLiteral("a.xlsx")), &error)) << error.toStdString();
    ZipReader reader;
    QByteArray back;
    ASSERT_TRUE(reader.Open(dir.filePath(QStringLiteral("a.xlsx")), &error)) << error.toStdString();
    ASSERT_TRUE(reader.Read(QStringLiteral("xl/worksheets/sheet1.xml"), &back, &error)) << error.toStdString();
    EXPECT_EQ(back, whole);
}

} // namespace
