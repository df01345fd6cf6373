#pragma once
#include <QList>
#include <QString>

namespace cadhost {

// What designates a view on the view it was made from: the section line of
// a section view, the circle of a detail view, the arrow of a projected or
// auxiliary view. Coordinates are in metres on that view's sheet, x and y
// first; a section whose line is not drawn (a removed section) has none.
class ViewMark {
public:
    ViewMark(QString label, QList<double> coordinates)
        : m_label(std::move(label)), m_coordinates(std::move(coordinates)) {}

    QString GetLabel() const;
    // Empty when the mark reports no coordinates.
    QList<double> GetCoordinates() const;

private:
    QString m_label;
    QList<double> m_coordinates;
};

} // namespace cadhost
