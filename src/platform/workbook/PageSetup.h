#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "platform/workbook/Address.h"

namespace wb {

class Worksheet;

// The print set-up of one worksheet. Margins in points. Each setter checks
// its value as the spreadsheet does and raises wb::Error when it refuses.
class PageSetup {
public:
    QString PrintArea() const { return m_printArea; }
    // An A1 address ("$A:$Z", "A1:Z70") or empty for the whole sheet.
    void SetPrintArea(const QString& address);
    // Cells have moved: the print area becomes what `move` gives for it,
    // or goes when it gives nothing; one that moved is written absolute,
    // as the spreadsheet gives it.
    void FollowCells(const std::function<std::optional<CellRange>(const CellRange&)>& move);

    double LeftMargin() const { return m_left; }
    double RightMargin() const { return m_right; }
    double TopMargin() const { return m_top; }
    double BottomMargin() const { return m_bottom; }
    double HeaderMargin() const { return m_header; }
    double FooterMargin() const { return m_footer; }
    void SetLeftMargin(double points);
    void SetRightMargin(double points);
    void SetTopMargin(double points);
    void SetBottomMargin(double points);
    void SetHeaderMargin(double points);
    void SetFooterMargin(double points);

    bool CenterHorizontally() const { return m_centerH; }
    bool CenterVertically() const { return m_centerV; }
    void SetCenterHorizontally(bool on);
    void SetCenterVertically(bool on);

    int Orientation() const { return m_orientation; }
    void SetOrientation(int orientation); // xlPortrait, xlLandscape
    int PaperSize() const { return m_paperSize; }
    void SetPaperSize(int paper); // xlPaperA3, xlPaperA4, xlPaperA5, xlPaperLetter
    int PrintQuality() const { return m_quality; }
    void SetPrintQuality(int dpi);
    int Zoom() const { return m_zoom; }
    void SetZoom(int percent); // 10..400

    // The printable height of a page in sheet points (paper by orientation,
    // less the top and bottom margins, scaled by the zoom).
    double PrintableHeight() const;

private:
    static double Margin(const char* member, double points);
    QString m_printArea;
    double m_left = 0.7 * 72, m_right = 0.7 * 72, m_top = 0.75 * 72, m_bottom = 0.75 * 72;
    double m_header = 0.3 * 72, m_footer = 0.3 * 72;
    bool m_centerH = false, m_centerV = false;
    int m_orientation = xlPortrait;
    int m_paperSize = xlPaperA4;
    int m_quality = 600;
    int m_zoom = 100;
};

} // namespace wb
