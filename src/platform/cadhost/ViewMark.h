#pragma once
#include <QList>
#include <QString>

#include "platform/cadhost/CadObject.h"
#include "platform/cadhost/TextFormat.h"

namespace cadhost {

class View;

// What a view's label note ("<VLLABEL>" typed, ignoring case) shows of the
// view's mark.
inline const QString kLabelNoteTag = QStringLiteral("<VLLABEL>");

// What designates a view on the view it was made from: the section line of
// a section view, the circle of a detail view, the arrow of a projected or
// auxiliary view. Coordinates are in metres on that view's sheet, x and y
// first; a section whose line is not drawn (a removed section) has none. A
// section line and a detail circle select as features (types 16 and 17)
// whose specific feature is the mark, an arrow as itself (type 49).
class ViewMark : public CadObject {
public:
    // holder: the view it designates, which holds it.
    ViewMark(View* holder, QString label, QList<double> coordinates)
        : m_holder(holder), m_label(std::move(label)), m_coordinates(std::move(coordinates))
    {
    }

    int SelectionType() const override;
    ViewMark* GetSpecificFeature2() { return this; }

    QString GetLabel() const;
    // False, the label kept, for a mark that refuses labels.
    bool SetLabel(const QString& label);
    // Empty when the mark reports no coordinates.
    QList<double> GetCoordinates() const;
    QString GetName() const;
    // Where its label is written: x, y, z; empty for a mark without one.
    QList<double> GetLabelPosition() const;
    TextFormat GetTextFormat() const;
    // The view it lies in (the base view) and the view it designates.
    View* GetView() const;
    View* GetDerivedView() const;
    // Whether an arrow is shown.
    bool GetVisible() const;
    bool SetVisible(bool shown);

    // --- the stand-in's own
    const QString& Label() const { return m_label; }
    const QString& Name() const { return m_name; }
    void SetName(const QString& name)
    {
        m_name = name;
        Changed();
    }
    const QList<double>& LabelPosition() const { return m_labelPosition; }
    void SetLabelPosition(const QList<double>& position)
    {
        m_labelPosition = position;
        Changed();
    }
    const TextFormat& Format() const { return m_format; }
    void SetFormat(const TextFormat& format)
    {
        m_format = format;
        Changed();
    }
    bool Shown() const { return m_shown; }
    bool RefusesLabel() const { return m_refusesLabel; }
    void SetRefusesLabel(bool refuses)
    {
        m_refusesLabel = refuses;
        Changed();
    }

private:
    // What its drawing's file holds of the mark changed.
    void Changed();

    View* m_holder;
    QString m_label;
    QList<double> m_coordinates;
    QString m_name;
    QList<double> m_labelPosition;
    TextFormat m_format;
    bool m_shown = true;
    bool m_refusesLabel = false;
};

// The label of the view's mark; empty for none.
QString MarkLabelOfView(const View* view);

} // namespace cadhost
