#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

class FlexGrid;

// The cell rules both specification grids share: widths measured in the
// window's font, captions, merged headings, names and standards groups.
namespace SpecGridText {

inline constexpr Qt::Alignment kLeftCenter = Qt::AlignLeft | Qt::AlignVCenter;
inline constexpr Qt::Alignment kLeftBottom = Qt::AlignLeft | Qt::AlignBottom;
inline constexpr Qt::Alignment kCenterTop = Qt::AlignHCenter | Qt::AlignTop;
inline constexpr Qt::Alignment kCenterBottom = Qt::AlignHCenter | Qt::AlignBottom;
inline constexpr Qt::Alignment kRightBottom = Qt::AlignRight | Qt::AlignBottom;
// Free twips a text must leave in its cell.
inline constexpr double kMinFreeWidth = 65;

// The section captions a grid shows as headings, in their order.
const QStringList& SectionCaptions();
QColor WindowText();
// The back colour of the grids' head captions.
QColor HeadColour();

} // namespace SpecGridText

// The window takes the grid's font for its text measurements and gets its
// own back on every way out.
class WindowFontGuard {
public:
    WindowFontGuard(QWidget* window, const QFont& font) : m_window(window), m_font(window->font())
    {
        m_window->setFont(font);
    }
    ~WindowFontGuard() { m_window->setFont(m_font); }
    WindowFontGuard(const WindowFontGuard&) = delete;
    WindowFontGuard& operator=(const WindowFontGuard&) = delete;

private:
    QWidget* m_window;
    QFont m_font;
};

// One filling of a specification grid: writes cells of the grid, measuring
// texts in the window's font.
class SpecGridCells {
protected:
    SpecGridCells(const QWidget* window, FlexGrid* grid) : m_window(window), m_grid(grid) {}

    void Cell(int r, int c);
    double Width(const QString& s) const;
    bool Fits(int c, const QString& s) const;
    // The current cell in blue and size 9 when s does not fit column c,
    // else in window text.
    void WidthCheck(int c, const QString& s);
    void Caption(int r, int c, const QString& s, Qt::Alignment alignment, bool bUnderline);
    // The text shown across the designation and name columns.
    void Merged(int r, const QString& s, Qt::Alignment alignment, bool bUnderline);
    // The format of a row with designation sOboz, shown once for a base
    // designation (always for a designation holding a blank); sBase gets
    // the row's base. True when the base repeats the last one: the cell is
    // then left to the caller.
    bool FormatCell(int r, const QString& sOboz, const QString& sFormat, QString& sBase);
    // Blanks at least as wide as s.
    QString BlanksAsWideAs(const QString& s) const;
    // A record's name: "Ведомость эксплуатационных" small, a name that does
    // not fit blue and small, "?" red, bold and large; then the standards
    // group it may close.
    void NameCell(int r, const QString& sNaim);

    const QWidget* m_window;
    FlexGrid* m_grid;
    // The base designation whose format was shown last.
    QString m_sLastBase;

private:
    // Two item-less rows of one standard under its name: the three rows
    // read as one heading over the group.
    void StandardsGroup(int r);
};
