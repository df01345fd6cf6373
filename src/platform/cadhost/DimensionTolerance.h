#pragma once
#include <QString>

namespace cadhost {

class Annotated;

// Tolerance types a dimension takes.
enum ToleranceType : int { TolNone = 0, TolBilateral = 2, TolSymmetric = 4 };

// The tolerance of a dimension: its type, fit, limits in metres (as
// written: a symmetric one shows ± the magnitude in either order) and the
// font of its text. size: the dimension's value in metres, which a fit's
// limits are taken at.
class DimensionTolerance {
public:
    // owner: the dimension told of a change of what its file holds.
    explicit DimensionTolerance(Annotated* owner = nullptr) : m_owner(owner) {}

    int GetType() const;
    // Types 0, 2 and 4; false for others, the type kept.
    bool SetType(int type);
    // Hole and shaft designations ("H7", "js7"; either may be empty): the
    // limits of the hole's, else the shaft's, at the size. False, nothing
    // changed, for another fit, a grade outside 1 to 18 or a size above
    // 500 mm.
    bool SetFitValues(const QString& hole, const QString& shaft);
    QString GetHoleFitValue() const;
    QString GetShaftFitValue() const;
    double GetMinValue() const;
    double GetMaxValue() const;
    // The lower and the upper limit.
    bool SetValues(double lower, double upper);
    // The dimension's own font, or one scaled from it (scale), or of a
    // height (scaleOrHeight).
    bool SetFont(bool useDimensionFont, bool useScale, double scaleOrHeight);
    bool GetUseDimensionFont() const;
    bool GetUseScale() const;
    double GetFontScaleOrHeight() const;
    // The tolerance as shown, in millimetres with the decimals given:
    // "±0,0105", "+0,021/0", empty for none.
    QString ShownText(int decimals) const;

    // --- the stand-in's own
    void SetSize(double size) { m_size = size; }
    void SetFit(const QString& hole, const QString& shaft);

private:
    void Changed();

    Annotated* m_owner;
    double m_size = 0;
    int m_type = TolNone;
    QString m_hole;
    QString m_shaft;
    double m_lower = 0;
    double m_upper = 0;
    bool m_useDimensionFont = true;
    bool m_useScale = false;
    double m_scaleOrHeight = 1;
};

} // namespace cadhost
