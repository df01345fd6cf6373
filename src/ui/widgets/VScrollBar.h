#pragma once
#include <QScrollBar>

// A vertical scroll bar whose Min stands at the top and Max at the bottom,
// either may be the larger: with Min above Max the upper arrow raises the
// value. Value stays inside the limits, taken in when a limit moves. Change
// comes on every change of Value, by the user (when the thumb is let go)
// or by code, a limit moving it included.
class VScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit VScrollBar(QWidget* parent = nullptr);

    int Min() const { return m_min; }
    void SetMin(int nMin) { SetLimits(nMin, m_max); }
    int Max() const { return m_max; }
    void SetMax(int nMax) { SetLimits(m_min, nMax); }
    int Value() const { return Falling() ? -value() : value(); }
    void SetValue(int nValue) { setValue(Falling() ? -nValue : nValue); }
    int SmallChange() const { return singleStep(); }
    void SetSmallChange(int nStep) { setSingleStep(nStep); }
    int LargeChange() const { return pageStep(); }
    void SetLargeChange(int nStep) { setPageStep(nStep); }

signals:
    void Change();

private:
    // The bar runs on the negated values while Min is above Max.
    bool Falling() const { return m_min > m_max; }
    void SetLimits(int nMin, int nMax);

    int m_min = 0;
    int m_max = 32767;
};
