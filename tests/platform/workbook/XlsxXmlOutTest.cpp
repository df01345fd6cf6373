#include <gtest/gtest.h>

#include <QString>

#include "platform/workbook/XlsxXmlOut.h"

using namespace wb::xlsx;

namespace {

// What a part holds, byte for byte: readers take these parts as they are.
TEST(XlsxXmlOutTest, WritesTheDocumentAfterWhatTheArrayHeld)
{
    QByteArray out("held");
    XmlOut w(&out);
    w.writeStartDocument(u"1.0", true);
    w.writeDefaultNamespace(u"urn:main");
    w.writeNamespace(u"urn:rel", u"r");
    w.writeStartElement(QStringLiteral("sheet"));
    w.writeAttribute(u"urn:rel", u"id", QStringLiteral("rId1"));
    w.writeStartElement("row");
    w.writeAttribute("r", QStringLiteral("Лист \"1\"\n<&>\t\r"));
    w.writeTextElement("v", QStringLiteral("a<b & c>d \"ё\"\n"));
    w.writeEmptyElement(QStringLiteral("c"));
    w.writeAttribute(QStringLiteral("t"), QLatin1StringView("s\xe9"));
    w.writeStartElement("open");
    w.writeEndElement();
    w.writeStartElement("text");
    w.writeCharacters(QStringLiteral("x"));
    w.writeCharacters(u"ГОСТ");
    EXPECT_EQ(out, "held") << "nothing is appended before the document ends";
    w.writeEndDocument();
    EXPECT_EQ(QString::fromUtf8(out), QStringLiteral("held<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                                                     "<sheet xmlns=\"urn:main\" xmlns:r=\"urn:rel\" r:id=\"rId1\">"
                                                     "<row r=\"Лист &quot;1&quot;&#10;&lt;&amp;&gt;&#9;&#13;\">"
                                                     "<v>a&lt;b &amp; c&gt;d \"ё\"\n</v><c t=\"s")
                                          + QChar(0xe9)
                                          + QStringLiteral("\"/><open/><text>xГОСТ</text></row></sheet>\n"));
}

} // namespace
