#pragma once
#include <QString>

#include "platform/cadhost/CadObject.h"

namespace cadhost {

class View;

// A surface-finish symbol on a drawing view, the sheet's own view as a rule:
// its name and the position of its annotation in metres. It selects as
// "name@sheet name" of the type word "SFSYMBOL".
class SFSymbol : public CadObject {
public:
    SFSymbol(View* view, QString name) : m_view(view), m_name(std::move(name)) {}
    int SelectionType() const override { return SelSFSymbols; }
    SelectionKey KeyForSelection() const override;
    const QString& Name() const { return m_name; }
    View* OnView() const { return m_view; }
    // The annotation's position: x, y, z.
    void GetPosition(double& x, double& y) const;
    bool SetPosition(double x, double y, double z = 0);
    double X() const { return m_x; }
    double Y() const { return m_y; }

private:
    View* m_view;
    QString m_name;
    double m_x = 0;
    double m_y = 0;
};

} // namespace cadhost
