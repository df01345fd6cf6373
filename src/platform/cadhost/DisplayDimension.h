#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "platform/cadhost/Annotation.h"
#include "platform/cadhost/CadObject.h"
#include "platform/cadhost/DimensionTolerance.h"

namespace cadhost {

class View;

// The four texts a display dimension carries beside its value.
enum DimensionTextKind : int { DimTextPrefix = 1, DimTextSuffix = 2, DimTextCalloutAbove = 3, DimTextCalloutBelow = 4 };

// Dimension types: the linear, ordinate and chamfer kinds, angular, radial
// and diameter.
enum DimensionType : int {
    DimOrdinate = 1,
    DimLinear = 2,
    DimAngular = 3,
    DimRadial = 4,
    DimDiameter = 5,
    DimHorOrdinate = 7,
    DimVertOrdinate = 8,
    DimChamfer = 10,
    DimHorLinear = 11,
    DimVertLinear = 12,
};

// The dimension behind a display dimension: its value (metres; radians for
// an angle) and its tolerance.
class Dimension {
public:
    // owner: the display dimension told of a change of what its file holds.
    explicit Dimension(Annotated* owner = nullptr) : m_owner(owner), m_tolerance(owner) {}

    double GetSystemValue() const;
    // The value in the document's units (millimetres, degrees for an
    // angle), once, for the active configuration (choice 1) or any other.
    QList<double> GetValue3(int configurationChoice, const QStringList& configurations) const;
    DimensionTolerance* GetTolerance();

    // --- the stand-in's own
    double Value() const { return m_value; }
    void SetValue(double value);
    void SetAngular(bool angular) { m_angular = angular; }
    const DimensionTolerance& Tolerance() const { return m_tolerance; }
    DimensionTolerance& Tolerance() { return m_tolerance; }

private:
    Annotated* m_owner;
    double m_value = 0;
    bool m_angular = false;
    DimensionTolerance m_tolerance;
};

// A dimension shown on a drawing view; its view keeps them in order and
// each leads to the next. Selected as "D1@view" of "DIMENSION".
class DisplayDimension : public CadObject, public Annotated {
public:
    using Texts = std::array<QString, 4>; // by kind 1..4
    static constexpr std::array<int, 4> kDefaultPrecisions{2, 2, 2, 2};

    DisplayDimension(View* view, QString name, Texts texts)
        : m_view(view), m_name(std::move(name)), m_texts(std::move(texts))
    {
        m_annotation.SetView(view);
    }

    int SelectionType() const override { return SelDimensions; }
    SelectionKey KeyForSelection() const override;
    const QString& Name() const { return m_name; }
    Annotation* GetAnnotation() override;
    QString AnnotationName() const override { return m_name; }
    bool RenameAnnotation(const QString& name) override;
    void AnnotationChanged() override;

    // The text of a kind; empty for another kind.
    QString GetText(int kind) const;
    bool SetText(int kind, const QString& text);
    // The next dimension of the view; nullptr after the last.
    DisplayDimension* GetNext5() const;
    // A DimensionType.
    int GetType() const;
    // Marked to carry no letter in its prefix.
    bool GetNoLetter() const;
    Dimension* GetDimension();
    // Decimals of the value and of its dual value; of the tolerance too.
    int GetPrimaryPrecision() const;
    int GetDualPrecision() const;
    int GetPrimaryTolPrecision() const;
    int GetDualTolPrecision() const;
    // useDocument, then the primary and dual decimals of the value and of
    // the tolerance; -1 keeps one as it is.
    bool SetPrecision(int useDocument, int primary, int dual, int primaryTolerance, int dualTolerance);

    // --- the stand-in's own
    const Texts& AllTexts() const { return m_texts; }
    void SetNext(DisplayDimension* next) { m_next = next; }
    View* OnView() const { return m_view; }
    const Annotation& DimensionData() const { return m_annotation; }
    Annotation& DimensionData() { return m_annotation; }
    int Type() const { return m_type; }
    void SetType(int type);
    bool NoLetter() const { return m_noLetter; }
    void SetNoLetter(bool noLetter)
    {
        m_noLetter = noLetter;
        AnnotationChanged();
    }
    const Dimension& Value() const { return m_dimension; }
    Dimension& Value() { return m_dimension; }
    // Primary, dual, primary tolerance, dual tolerance.
    const std::array<int, 4>& Precisions() const { return m_precisions; }

private:
    View* m_view;
    QString m_name;
    Texts m_texts;
    DisplayDimension* m_next = nullptr;
    Annotation m_annotation{this, AnnotationDimension};
    int m_type = DimLinear;
    bool m_noLetter = false;
    Dimension m_dimension{this};
    std::array<int, 4> m_precisions = kDefaultPrecisions;
};

} // namespace cadhost
