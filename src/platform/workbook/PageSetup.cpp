/*
 * Keeps one worksheet's print settings and works out how much sheet height fits on a page. A
 * setter first reports its member name to the failure injector, then tests the value and stores it
 * last, so a refused value leaves the old one in place. The paper table decides which codes are
 * accepted and also supplies the sizes for the height.
 */
#include "platform/workbook/PageSetup.h"

#include "platform/workbook/Error.h"
#include "platform/workbook/FailureInjector.h"

namespace wb {

namespace {

void CheckPageSetup(const char* member)
{
    FailureInjector::Check(QLatin1StringView("PageSetup"), member);
}

struct Paper {
    int code;
    double width, height; // points, portrait
};
constexpr Paper kPapers[] = {
    {xlPaperLetter, 612, 792},
    {xlPaperA3, 841.89, 1190.55},
    {xlPaperA4, 595.28, 841.89},
    {xlPaperA5, 419.53, 595.28},
};

} // namespace

void PageSetup::SetPrintArea(const QString& address)
{
    CheckPageSetup("PrintArea");
    if (!address.isEmpty() && !ParseAddress(address, nullptr))
        RaiseUnableToSet("PageSetup", "PrintArea");
    m_printArea = address;
}

// Text that does not parse as an address is left alone. An area that comes back unchanged keeps
// its text as it was set, so "A1:B2" turns absolute only once it has really moved.
void PageSetup::FollowCells(const std::function<std::optional<CellRange>(const CellRange&)>& move)
{
    CellRange area;
    if (!ParseAddress(m_printArea, &area))
        return;
    const std::optional<CellRange> moved = move(area);
    if (!moved)
        m_printArea.clear();
    else if (*moved != area)
        m_printArea = AddressText(*moved);
}

double PageSetup::Margin(const char* member, double points)
{
    CheckPageSetup(member);
    // Written as a negated test so that NaN is refused too. The upper limit is 49 * 72 = 3528
    // points.
    if (!(points >= 0 && points <= 49 * 72))
        RaiseUnableToSet("PageSetup", member);
    return points;
}

void PageSetup::SetLeftMargin(double p)
{
    m_left = Margin("LeftMargin", p);
}
void PageSetup::SetRightMargin(double p)
{
    m_right = Margin("RightMargin", p);
}
void PageSetup::SetTopMargin(double p)
{
    m_top = Margin("TopMargin", p);
}
void PageSetup::SetBottomMargin(double p)
{
    m_bottom = Margin("BottomMargin", p);
}
void PageSetup::SetHeaderMargin(double p)
{
    m_header = Margin("HeaderMargin", p);
}
void PageSetup::SetFooterMargin(double p)
{
    m_footer = Margin("FooterMargin", p);
}

void PageSetup::SetCenterHorizontally(bool on)
{
    CheckPageSetup("CenterHorizontally");
    m_centerH = on;
}

void PageSetup::SetCenterVertically(bool on)
{
    CheckPageSetup("CenterVertically");
    m_centerV = on;
}

void PageSetup::SetOrientation(int orientation)
{
    CheckPageSetup("Orientation");
    if (orientation != xlPortrait && orientation != xlLandscape)
        RaiseUnableToSet("PageSetup", "Orientation");
    m_orientation = orientation;
}

void PageSetup::SetPaperSize(int paper)
{
    CheckPageSetup("PaperSize");
    for (const Paper& p : kPapers) {
        if (p.code == paper) {
            m_paperSize = paper;
            return;
        }
    }
    RaiseUnableToSet("PageSetup", "PaperSize");
}

void PageSetup::SetPrintQuality(int dpi)
{
    CheckPageSetup("PrintQuality");
    if (dpi <= 0)
        RaiseUnableToSet("PageSetup", "PrintQuality");
    m_quality = dpi;
}

void PageSetup::SetZoom(int percent)
{
    CheckPageSetup("Zoom");
    if (percent < 10 || percent > 400)
        RaiseUnableToSet("PageSetup", "Zoom");
    m_zoom = percent;
}

double PageSetup::PrintableHeight() const
{
    // A4 in portrait, used when the stored code matches no table entry.
    double w = 595.28, h = 841.89;
    for (const Paper& p : kPapers)
        if (p.code == m_paperSize)
            w = p.width, h = p.height;
    const double paper = m_orientation == xlLandscape ? w : h;
    // With the defaults this is 841.89 - 54 - 54 = 733.89; a zoom of 50 doubles it to 1467.78. The
    // zoom setter's lower limit of 10 keeps the divisor above zero, and the floor of 1 keeps the
    // height positive when the margins exceed the paper.
    return qMax(1.0, (paper - m_top - m_bottom) * 100.0 / m_zoom);
}

} // namespace wb
