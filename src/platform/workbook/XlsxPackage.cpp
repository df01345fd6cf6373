/*
 * Builds and reads the parts that hold an xlsx package together: relationships, content types,
 * document properties and the theme. The writers return finished XML as bytes and leave storing it
 * to the caller. ContentTypes is the one object with state: defaults and overrides are collected
 * first, and Write puts out what has been added by then. For reading, RelationshipsPartOf tells
 * where a part's relationships lie, ReadRelationships lists them, and ResolveTarget turns an
 * internal target into a part name.
 */
#include "platform/workbook/XlsxPackage.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "platform/workbook/XlsxXml.h"

using namespace Qt::StringLiterals;

namespace wb::xlsx {

namespace {

// Without a slash lastIndexOf gives -1, so mid starts at 0 and the whole string is returned.
QString LastSegment(const QString& type)
{
    return type.mid(type.lastIndexOf(u'/') + 1);
}

QXmlStreamWriter& Start(QXmlStreamWriter& w)
{
    // The second argument writes standalone="yes" into the declaration.
    w.writeStartDocument(QStringLiteral("1.0"), true);
    return w;
}

} // namespace

// Comparing the last segment alone lets the transitional and strict forms of a type match, as they
// differ in what comes before, for example both ending in "worksheet".
bool IsRelType(const QString& type, const QString& expected)
{
    return LastSegment(type) == LastSegment(expected);
}

QByteArray WriteRelationships(const QList<Relationship>& rels)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    Start(w);
    // Declared before the root is started, the namespace lands on the root element. The children
    // are written without a namespace of their own and fall under this default.
    w.writeDefaultNamespace(ns::kPackageRel);
    w.writeStartElement(ns::kPackageRel, QStringLiteral("Relationships"));
    for (const auto& r : rels) {
        w.writeStartElement(QStringLiteral("Relationship"));
        w.writeAttribute(QStringLiteral("Id"), r.id);
        w.writeAttribute(QStringLiteral("Type"), r.type);
        w.writeAttribute(QStringLiteral("Target"), r.target);
        // Internal is the default mode, so the attribute is written only for targets outside the
        // package.
        if (r.external)
            w.writeAttribute(QStringLiteral("TargetMode"), QStringLiteral("External"));
        w.writeEndElement();
    }
    // Closes whatever is still open, here the root element.
    w.writeEndDocument();
    return out;
}

// Appends to out without clearing it, so after a failure it may hold the entries read before the
// fault. Absent attributes become empty strings, and an absent TargetMode means an internal
// target. error must not be null.
bool ReadRelationships(const QString& part, const QByteArray& xml, QList<Relationship>* out, QString* error)
{
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        // name() leaves out the prefix, so prefixed elements are found too.
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"Relationship") {
            const auto a = r.attributes();
            out->append({a.value("Id"_L1).toString(), a.value("Type"_L1).toString(), a.value("Target"_L1).toString(),
                         a.value("TargetMode"_L1) == u"External"});
        }
    }
    if (r.hasError()) {
        *error = PartError(part, r);
        return false;
    }
    return true;
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". An empty part name gives "_rels/.rels",
// the relationships of the package itself.
QString RelationshipsPartOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

// Works on path segments: from "xl/worksheets/sheet1.xml" the target "../drawings/drawing1.xml"
// starts with xl and worksheets, drops worksheets and gives "xl/drawings/drawing1.xml". The result
// has no leading slash. It suits internal targets only, because empty segments are dropped and the
// double slash of a web address would be lost.
QString ResolveTarget(const QString& sourcePart, const QString& target)
{
    QString path = target;
    path.replace(u'\\', u'/');
    QStringList segments;
    // A target with a leading slash counts from the package root, so the source's folder is left
    // out.
    if (!path.startsWith(u'/'))
        segments = sourcePart.left(sourcePart.lastIndexOf(u'/') + 1).split(u'/', Qt::SkipEmptyParts);
    for (const auto& s : path.split(u'/', Qt::SkipEmptyParts)) {
        if (s == u"..") {
            // At the root a further ".." has no effect, so the result cannot climb out of the
            // package.
            if (!segments.isEmpty())
                segments.removeLast();
        } else if (s != u".") {
            segments.append(s);
        }
    }
    return segments.join(u'/');
}

// These two extensions are registered first, so a later AddDefault for either one is ignored.
ContentTypes::ContentTypes()
{
    AddDefault(QStringLiteral("rels"), ctype::kRelationships);
    AddDefault(QStringLiteral("xml"), QStringLiteral("application/xml"));
}

// Extensions are unique regardless of case and the first type given stays, so callers may register
// the same image extension repeatedly.
void ContentTypes::AddDefault(const QString& extension, const QString& type)
{
    for (const auto& d : m_defaults)
        if (d.first.compare(extension, Qt::CaseInsensitive) == 0)
            return;
    m_defaults.append({extension, type});
}

// Part names in this list must begin with a slash, which is added when missing. Repeats are not
// filtered, so a caller must add a part once.
void ContentTypes::AddOverride(const QString& part, const QString& type)
{
    m_overrides.append({part.startsWith(u'/') ? part : u'/' + part, type});
}

QByteArray ContentTypes::Write() const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    Start(w);
    w.writeDefaultNamespace(ns::kContentTypes);
    w.writeStartElement(ns::kContentTypes, QStringLiteral("Types"));
    for (const auto& [ext, type] : m_defaults) {
        w.writeStartElement(QStringLiteral("Default"));
        w.writeAttribute(QStringLiteral("Extension"), ext);
        w.writeAttribute(QStringLiteral("ContentType"), type);
        w.writeEndElement();
    }
    for (const auto& [part, type] : m_overrides) {
        w.writeStartElement(QStringLiteral("Override"));
        w.writeAttribute(QStringLiteral("PartName"), part);
        w.writeAttribute(QStringLiteral("ContentType"), type);
        w.writeEndElement();
    }
    w.writeEndDocument();
    return out;
}

// The extension is taken without its dot and in any case. "jpg" needs its own branch because the
// type is called jpeg; "PNG" gives "image/png" and "emf" gives "image/x-emf". Anything else gets
// the generic binary type.
QString ImageContentType(const QString& extension)
{
    const QString e = extension.toLower();
    if (e == u"jpg" || e == u"jpeg")
        return QStringLiteral("image/jpeg");
    if (e == u"gif" || e == u"bmp" || e == u"tiff" || e == u"png")
        return QStringLiteral("image/") + e;
    if (e == u"emf" || e == u"wmf")
        return QStringLiteral("image/x-") + e;
    return QStringLiteral("application/octet-stream");
}

QByteArray WriteCoreProperties(const QDateTime& modified)
{
    const QString cp = QStringLiteral("http://schemas.openxmlformats.org/package/2006/metadata/core-properties");
    const QString dcterms = QStringLiteral("http://purl.org/dc/terms/");
    const QString xsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
    QByteArray out;
    QXmlStreamWriter w(&out);
    Start(w);
    w.writeNamespace(cp, QStringLiteral("cp"));
    w.writeNamespace(QStringLiteral("http://purl.org/dc/elements/1.1/"), QStringLiteral("dc"));
    // The prefix must stay "dcterms": the type attribute below names it inside its value, which
    // the writer does not adjust.
    w.writeNamespace(dcterms, QStringLiteral("dcterms"));
    w.writeNamespace(xsi, QStringLiteral("xsi"));
    w.writeStartElement(cp, QStringLiteral("coreProperties"));
    // Converted to UTC, the ISO text ends in "Z". Both created and modified receive this one
    // stamp.
    const QString stamp = modified.toUTC().toString(Qt::ISODate);
    for (const auto& name : {QStringLiteral("created"), QStringLiteral("modified")}) {
        w.writeStartElement(dcterms, name);
        w.writeAttribute(xsi, QStringLiteral("type"), QStringLiteral("dcterms:W3CDTF"));
        w.writeCharacters(stamp);
        w.writeEndElement();
    }
    w.writeEndDocument();
    return out;
}

QByteArray WriteAppProperties(const QStringList& sheetNames)
{
    const QString ep = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/extended-properties");
    const QString vt = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes");
    QByteArray out;
    QXmlStreamWriter w(&out);
    Start(w);
    w.writeDefaultNamespace(ep);
    w.writeNamespace(vt, QStringLiteral("vt"));
    w.writeStartElement(ep, QStringLiteral("Properties"));
    w.writeTextElement(ep, QStringLiteral("Application"), QStringLiteral("Tovrin"));
    w.writeStartElement(ep, QStringLiteral("TitlesOfParts"));
    w.writeStartElement(vt, QStringLiteral("vector"));
    // The vector states its length, so the number must match the lpstr elements written below.
    w.writeAttribute(QStringLiteral("size"), QString::number(sheetNames.size()));
    w.writeAttribute(QStringLiteral("baseType"), QStringLiteral("lpstr"));
    for (const auto& name : sheetNames)
        w.writeTextElement(vt, QStringLiteral("lpstr"), name);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// Writes a fixed theme with colours, fonts and formats. The schema sets the order of these three
// blocks and of the entries in the colour scheme, so calls here must not be rearranged.
QByteArray WriteTheme()
{
    const QString a = ns::kDrawingMain;
    QByteArray out;
    QXmlStreamWriter w(&out);
    Start(w);
    w.writeNamespace(a, QStringLiteral("a"));
    w.writeStartElement(a, QStringLiteral("theme"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("Office Theme"));
    w.writeStartElement(a, QStringLiteral("themeElements"));

    w.writeStartElement(a, QStringLiteral("clrScheme"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("Office"));
    // An empty element stays open for attributes until the next write, so val and lastClr belong
    // to sysClr, while writeEndElement closes the slot around it. lastClr is the colour for
    // readers that cannot ask the system.
    const auto sys = [&](const char* slot, const char* value, const char* last) {
        w.writeStartElement(a, QString::fromLatin1(slot));
        w.writeEmptyElement(a, QStringLiteral("sysClr"));
        w.writeAttribute(QStringLiteral("val"), QString::fromLatin1(value));
        w.writeAttribute(QStringLiteral("lastClr"), QString::fromLatin1(last));
        w.writeEndElement();
    };
    const auto rgb = [&](const char* slot, const char* value) {
        w.writeStartElement(a, QString::fromLatin1(slot));
        w.writeEmptyElement(a, QStringLiteral("srgbClr"));
        w.writeAttribute(QStringLiteral("val"), QString::fromLatin1(value));
        w.writeEndElement();
    };
    sys("dk1", "windowText", "000000");
    sys("lt1", "window", "FFFFFF");
    rgb("dk2", "44546A");
    rgb("lt2", "E7E6E6");
    rgb("accent1", "4472C4");
    rgb("accent2", "ED7D31");
    rgb("accent3", "A5A5A5");
    rgb("accent4", "FFC000");
    rgb("accent5", "5B9BD5");
    rgb("accent6", "70AD47");
    rgb("hlink", "0563C1");
    rgb("folHlink", "954F72");
    w.writeEndElement();

    w.writeStartElement(a, QStringLiteral("fontScheme"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("Office"));
    for (const auto& [slot, face] : {std::pair{"majorFont", "Calibri Light"}, std::pair{"minorFont", "Calibri"}}) {
        w.writeStartElement(a, QString::fromLatin1(slot));
        w.writeEmptyElement(a, QStringLiteral("latin"));
        w.writeAttribute(QStringLiteral("typeface"), QString::fromLatin1(face));
        // The schema wants latin, ea and cs in each font slot, in this order, even where no
        // typeface is named.
        w.writeEmptyElement(a, QStringLiteral("ea"));
        w.writeAttribute(QStringLiteral("typeface"), QString());
        w.writeEmptyElement(a, QStringLiteral("cs"));
        w.writeAttribute(QStringLiteral("typeface"), QString());
        w.writeEndElement();
    }
    w.writeEndElement();

    // The format scheme must list three entries of each kind.
    w.writeStartElement(a, QStringLiteral("fmtScheme"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("Office"));
    // phClr is a placeholder that takes the colour given where the theme's format is applied, so
    // the entries carry no colour of their own.
    const auto phClr = [&] {
        w.writeStartElement(a, QStringLiteral("solidFill"));
        w.writeEmptyElement(a, QStringLiteral("schemeClr"));
        w.writeAttribute(QStringLiteral("val"), QStringLiteral("phClr"));
        w.writeEndElement();
    };
    for (const char* list : {"fillStyleLst", "lnStyleLst", "effectStyleLst", "bgFillStyleLst"}) {
        w.writeStartElement(a, QString::fromLatin1(list));
        for (int i = 0; i < 3; ++i) {
            const QString l = QString::fromLatin1(list);
            if (l == u"lnStyleLst") {
                w.writeStartElement(a, QStringLiteral("ln"));
                // Widths are in EMU, 12700 to the point: 6350, 12700 and 19050 make lines of 0.5,
                // 1 and 1.5 points.
                w.writeAttribute(QStringLiteral("w"), QString::number(6350 * (i + 1)));
                phClr();
                w.writeEndElement();
            } else if (l == u"effectStyleLst") {
                w.writeStartElement(a, QStringLiteral("effectStyle"));
                w.writeEmptyElement(a, QStringLiteral("effectLst"));
                w.writeEndElement();
            } else {
                // Both fill lists get three identical solid fills, which meets the required count.
                phClr();
            }
        }
        w.writeEndElement();
    }
    w.writeEndElement();

    w.writeEndElement(); // themeElements
    // Closes the theme element, the only one still open.
    w.writeEndDocument();
    return out;
}

} // namespace wb::xlsx
