#pragma once
#include <QJsonObject>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <utility>

namespace cadhost {

class ReadChecks;
class Sheet;

// A point of a format sketch, in metres from the sketch's origin; it moves
// with the sketch's horizontal dimension when `right` is set and with the
// vertical one when `top` is set.
struct SketchPoint {
    double x = 0;
    double y = 0;
    bool right = false;
    bool top = false;
};

// A line of a sketch between two of its points, and its width in metres
// (0: a thin line).
struct SketchLine {
    SketchPoint from;
    SketchPoint to;
    double width = 0;
};

// A drawn line of a format, in metres, and its width (0: a thin line).
struct FormatLine {
    QLineF line;
    double width = 0;
    friend bool operator==(const FormatLine&, const FormatLine&) = default;
};

// A driving dimension of a sketch, its value in metres; `horizontal` tells
// which way it drives the sketch.
struct SketchDimension {
    QString name;
    double value = 0;
    bool horizontal = true;
};

// A sketch of a sheet format whose lines follow its driving dimensions,
// and the format notes that keep their place to its right or top edge.
struct FormatSketch {
    QString name;
    QPointF origin;
    QList<SketchDimension> dimensions;
    QList<SketchLine> lines;
    QStringList notesRight;
    QStringList notesTop;

    // The value of the dimension driving that way; 0 without one.
    double Drive(bool horizontal) const;
    SketchDimension* Dimension(const QString& name);
    QList<FormatLine> Lines() const;
};

// The drawn content of a sheet format beside its notes: fixed lines and
// sketches, all in metres.
struct FormatGeometry {
    QList<FormatLine> lines;
    QList<FormatSketch> sketches;

    bool IsEmpty() const { return lines.isEmpty() && sketches.isEmpty(); }
    QList<FormatLine> AllLines() const;
};

// Lengths and positions are bounded as a document's are; `owner` names the
// format in a reason.
FormatGeometry FormatGeometryFromJson(const QJsonObject& object, const QString& owner, ReadChecks& checks);
// Writes "lines" and "sketches" into the object; nothing for an empty geometry.
void FormatGeometryToJson(const FormatGeometry& geometry, QJsonObject& object);

// A driving dimension of a sketch of a sheet's format as a document
// parameter ("DH@Эскиз15"): its value in metres.
class FormatParameter {
public:
    FormatParameter(Sheet* sheet, QString sketch, QString dimension)
        : m_sheet(sheet), m_sketch(std::move(sketch)), m_dimension(std::move(dimension))
    {
    }
    double GetSystemValue() const;
    bool SetSystemValue(double value);

private:
    Sheet* m_sheet;
    QString m_sketch;
    QString m_dimension;
};

// A sheet-format template file (.SLDDRT): the format's name, the sheet size,
// notes, lines and sketches. The template file found ignoring letter case
// in its folder, as the original platform does; empty when there is none.
QString TemplateFileFound(const QString& path);
// Takes the template into the sheet's format (its notes replace the
// format's); false with the reason when the file cannot be read.
bool ReadTemplateFile(const QString& path, Sheet& sheet, QString* error);
// Writes the sheet's format and size as a template, atomically.
bool WriteTemplateFile(const QString& path, const Sheet& sheet, QString* error);

} // namespace cadhost
