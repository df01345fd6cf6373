#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/cadhost/CadObject.h"
#include "platform/cadhost/Collection.h"
#include "platform/cadhost/SheetFormat.h"
#include "platform/cadhost/TextFormat.h"

namespace cadhost {

class ModelDoc;
class Sketch;

// A point of a sketch in its plane, metres: a segment's midpoint as
// selected, or the sketch origin seen from a sketch ("EXTSKETCHPOINT").
class SketchVertex : public CadObject {
public:
    SketchVertex(int selectionType, QString name, double x, double y)
        : m_type(selectionType), m_name(std::move(name)), m_x(x), m_y(y)
    {
    }
    int SelectionType() const override { return m_type; }
    // "Line1.mid", "Origin": how relations name it.
    const QString& Name() const { return m_name; }
    double X() const { return m_x; }
    double Y() const { return m_y; }

private:
    int m_type;
    QString m_name;
    double m_x;
    double m_y;
};

// A line of a sketch, "Line<n>", from its start to its end point.
class SketchSegment : public CadObject {
public:
    SketchSegment(Sketch* sketch, QString name, double x1, double y1, double x2, double y2);
    int SelectionType() const override { return SelSketchSegments; }
    SelectionKey KeyForSelection() const override;
    const QString& Name() const { return m_name; }
    Sketch* OwnerSketch() const { return m_sketch; }
    // x, y, z of the start and end points.
    QList<double> GetStartPoint2() const;
    QList<double> GetEndPoint2() const;
    double Length() const;
    SketchVertex* Midpoint() { return &m_midpoint; }

private:
    Sketch* m_sketch;
    QString m_name;
    double m_x1, m_y1, m_x2, m_y2;
    SketchVertex m_midpoint;
};

// A text written in a sketch, with its format or the document's.
class SketchText : public CadObject {
public:
    SketchText(ModelDoc* document, QString name, QString text)
        : m_document(document), m_name(std::move(name)), m_text(std::move(text))
    {
    }
    int SelectionType() const override { return SelSketchTexts; }
    SelectionKey KeyForSelection() const override { return {m_name, QStringLiteral("SKETCHTEXT")}; }
    const QString& Name() const { return m_name; }

    QString GetText() const;
    bool SetText(const QString& text);
    // Its own format, or the document's while it uses that.
    TextFormat GetTextFormat() const;
    bool GetUseDocTextFormat() const;
    // useDocument: it follows the document's format from now on; else it
    // keeps the format given.
    bool SetTextFormat(bool useDocument, const TextFormat& format);

    // --- the stand-in's own
    const TextFormat& OwnFormat() const { return m_format; }
    bool UsesDocumentFormat() const { return m_useDocument; }

private:
    ModelDoc* m_document;
    QString m_name;
    QString m_text;
    TextFormat m_format;
    bool m_useDocument = true;
};

// A relation of a sketch between the named entities.
struct SketchRelation {
    QString type;
    QStringList entities;
};

// A sketch "Эскиз<n>" of a part or an assembly on a plane or a named face.
class Sketch {
public:
    Sketch(QString name, QString support) : m_name(std::move(name)), m_support(std::move(support)) {}
    const QString& Name() const { return m_name; }
    // The plane or face it lies on.
    const QString& Support() const { return m_support; }
    Collection<SketchSegment>& Segments() { return m_segments; }
    const Collection<SketchSegment>& Segments() const { return m_segments; }
    SketchSegment* AddLine(double x1, double y1, double x2, double y2, const QString& name = {});
    QList<SketchRelation>& Relations() { return m_relations; }
    const QList<SketchRelation>& Relations() const { return m_relations; }
    QList<SketchDimension>& Dimensions() { return m_dimensions; }
    const QList<SketchDimension>& Dimensions() const { return m_dimensions; }

private:
    QString m_name;
    QString m_support;
    Collection<SketchSegment> m_segments;
    QList<SketchRelation> m_relations;
    QList<SketchDimension> m_dimensions;
};

// A named face of a part, selected as "name" of "FACE".
class PartFace : public CadObject {
public:
    explicit PartFace(QString name) : m_name(std::move(name)) {}
    int SelectionType() const override { return SelFaces; }
    SelectionKey KeyForSelection() const override { return {m_name, QStringLiteral("FACE")}; }
    const QString& Name() const { return m_name; }

private:
    QString m_name;
};

// What a part or an assembly holds for sketching: its named faces,
// sketches and sketch texts, the sketch being edited and the document's
// text format.
struct ModelSketches {
    Collection<PartFace> faces;
    Collection<Sketch> sketches;
    Collection<SketchText> texts;
    Sketch* editing = nullptr;
    TextFormat documentFormat;
    SketchVertex origin{SelExtSketchPoints, QStringLiteral("Origin"), 0, 0};
};

// Sketching in a part or an assembly; what is selected is the document's
// selection.
class SketchManager {
public:
    explicit SketchManager(ModelDoc& document) : m_document(document) {}

    // While a sketch is edited, closes it; else opens a new one on the one
    // plane or face selected. False without such a selection.
    bool InsertSketch(bool updateEditRebuild);
    Sketch* ActiveSketch() const;
    // A rectangle from corner to corner in the sketch being edited: "Line1"
    // horizontal, "Line2" vertical, "Line3", "Line4" (numbered on in the
    // sketch), held horizontal and vertical. Empty without a sketch.
    QList<SketchSegment*> CreateCornerRectangle(double x1, double y1, double z1, double x2, double y2, double z2);
    // Adds the width and height of each rectangle of the sketch being
    // edited as driving dimensions; 0 done, 1 without a sketch.
    int FullyDefineSketch(bool relations, bool dimensions, int relationsMask, bool fixed, int horizontalScheme,
                          CadObject* horizontalDatum, int verticalScheme, CadObject* verticalDatum,
                          int horizontalPlacement, int verticalPlacement);

private:
    ModelDoc& m_document;
};

} // namespace cadhost
