#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The package around the parts of a workbook: content types, relationships
// between parts, document properties and the theme.
namespace wb::xlsx {

namespace reltype {
inline const QString kOfficeDocument =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument");
inline const QString kWorksheet =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet");
inline const QString kStyles =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles");
inline const QString kSharedStrings =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings");
inline const QString kTheme =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme");
inline const QString kDrawing =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing");
inline const QString kImage =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/image");
inline const QString kHyperlink =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink");
inline const QString kCoreProperties =
    QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties");
inline const QString kExtendedProperties =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties");
} // namespace reltype

namespace ctype {
inline const QString kWorkbook =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
inline const QString kTemplate =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml");
inline const QString kWorksheet =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
inline const QString kStyles = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
inline const QString kSharedStrings =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml");
inline const QString kTheme = QStringLiteral("application/vnd.openxmlformats-officedocument.theme+xml");
inline const QString kDrawing = QStringLiteral("application/vnd.openxmlformats-officedocument.drawing+xml");
inline const QString kCore = QStringLiteral("application/vnd.openxmlformats-package.core-properties+xml");
inline const QString kApp = QStringLiteral("application/vnd.openxmlformats-officedocument.extended-properties+xml");
inline const QString kRelationships = QStringLiteral("application/vnd.openxmlformats-package.relationships+xml");
} // namespace ctype

// Relationship types compare by their last segment, so that the strict
// namespace forms read as the transitional ones.
bool IsRelType(const QString& type, const QString& expected);

struct Relationship {
    QString id;
    QString type;
    QString target;
    bool external = false;
};

QByteArray WriteRelationships(const QList<Relationship>& rels);
bool ReadRelationships(const QString& part, const QByteArray& xml, QList<Relationship>* out, QString* error);
// The relationships part of a part: "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels".
QString RelationshipsPartOf(const QString& part);
// A relationship target as a part name: relative to the source part's
// folder, or absolute from the package root.
QString ResolveTarget(const QString& sourcePart, const QString& target);

// [Content_Types].xml: defaults by extension and overrides by part name.
class ContentTypes {
public:
    ContentTypes();
    void AddDefault(const QString& extension, const QString& type);
    void AddOverride(const QString& part, const QString& type);
    QByteArray Write() const;

private:
    QList<std::pair<QString, QString>> m_defaults;
    QList<std::pair<QString, QString>> m_overrides;
};

// The media type of a picture by its file extension ("png" -> "image/png").
QString ImageContentType(const QString& extension);

QByteArray WriteCoreProperties(const QDateTime& modified);
QByteArray WriteAppProperties(const QStringList& sheetNames);
// The standard theme; its colour scheme gives the theme colours.
QByteArray WriteTheme();

} // namespace wb::xlsx
