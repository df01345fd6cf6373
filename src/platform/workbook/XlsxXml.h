#pragma once
#include <QByteArray>
#include <QString>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <functional>
#include <optional>
#include <string_view>

// What every part of a workbook package shares: its XML namespaces, the
// escaping of characters XML cannot carry, and reading helpers.
namespace wb::xlsx {

class XmlOut;

namespace ns {
inline const QString kMain = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
inline const QString kRel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
inline const QString kStrictRel = QStringLiteral("http://purl.oclc.org/ooxml/officeDocument/relationships");
inline const QString kPackageRel = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
inline const QString kContentTypes = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
inline const QString kDrawing = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing");
inline const QString kDrawingMain = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
} // namespace ns

// Drawing lengths are in English metric units.
constexpr double kEmuPerPoint = 12700;

// Text as a part keeps it: characters XML 1.0 cannot hold (control
// characters, carriage return) become _xHHHH_, and a literal _xHHHH_ in
// the text is kept by escaping its underscore.
QString EncodeText(const QString& text);
QString DecodeText(QStringView text);
QString DecodeText(std::string_view utf8);
// Leading or trailing blanks and line breaks need xml:space="preserve".
bool NeedsPreserve(const QString& text);
// Opens a part in the spreadsheet namespace: the declaration and the root
// element, with the prefix r: where the part refers to others.
void StartMainPart(XmlOut& w, const QString& root, bool withRelationships = false);
// Writes a <t> element with the text encoded.
void WriteTextElement(XmlOut& w, const QString& text);

// The reason a part cannot be read, naming the part and the line ("часть
// «…» повреждена: …"), to follow the name of the file.
QString PartError(const QString& part, const QXmlStreamReader& r);
QString PartError(const QString& part, const QString& reason);

// Attribute values as the parts write them: "1", "true" or "on" for yes;
// a number that does not read, or is not finite, is none.
bool BoolValue(QStringView v);
std::optional<int> IntValue(QStringView v);
std::optional<double> DoubleValue(QStringView v);
bool BoolAttr(const QXmlStreamAttributes& a, QLatin1StringView name, bool fallback);
int IntAttr(const QXmlStreamAttributes& a, QLatin1StringView name, int fallback);
double DoubleAttr(const QXmlStreamAttributes& a, QLatin1StringView name, double fallback);
// An element's attribute by name, none when absent, whichever XML reader
// holds the element.
using AttributeValue = std::function<std::optional<QString>(QLatin1StringView name)>;
AttributeValue AttributesOf(const QXmlStreamAttributes& a);
// The relationship id of an element (r:id in either namespace form).
QString RelId(const QXmlStreamAttributes& a, QStringView name = u"id");

// Numbers written the shortest way that reads back exactly.
QString NumberText(double value);

} // namespace wb::xlsx
