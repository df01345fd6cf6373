// The tidying of specification rows in the page-mark pass: same-base
// designations, section captions and the note of approval sheets.
#include "excel/clsQuorel.h"

#include "app/VbText.h"
#include "excel/QuorelGuards.h"

using namespace wb;

namespace {

struct SectionCaption {
    const char16_t* standard;
    const char16_t* latin; // typed with the Latin layout, first letter capital
};

constexpr SectionCaption kSectionCaptions[] = {
    {u"Документация", u"Ljrevtynfwbz"},
    {u"Сборочные единицы", u"C,jhjxyst tlbybws"},
    {u"Детали", u"Ltnfkb"},
    {u"Стандартные изделия", u"Cnfylfhnyst bpltkbz"},
    {u"Прочие изделия", u"Ghjxbt bpltkbz"},
    {u"Материалы", u"Vfnthbfks"},
    {u"Комплекты", u"Rjvgktrns"},
};

} // namespace

bool clsQuorel::SameBaseOboz(const QString& sOboz1, const QString& sOboz2)
{
    const QString sBase1 = BaseOboz(sOboz1);
    return !sBase1.isEmpty() && sBase1 == BaseOboz(sOboz2);
}

qint32 clsQuorel::IspDashPos(const QString& sOboz1, const QString& sOboz2)
{
    if (sOboz1 == sOboz2 || !SameBaseOboz(sOboz1, sOboz2))
        return 0;
    // The dash where BaseOboz splits, counted in the text as it stands.
    QString sBase, sIsp, sDocCode;
    BaseOboz(sOboz2, sBase, sIsp, sDocCode);
    if (sIsp.isEmpty())
        return 0;
    const qsizetype nLeading = sOboz2.size() - Text::LTrim(sOboz2).size();
    return qint32(nLeading + sBase.size() + 1);
}

void clsQuorel::SectionCaptionFix(Range oCell, bool& bDisableEvents)
{
    EventsOffGuard events(bDisableEvents);
    const QString sUpper = CellText(oCell.Value(), false).toUpper();
    if (sUpper.isEmpty())
        return;
    const QString sText = sUpper.left(1) + sUpper.mid(1).toLower();
    for (const SectionCaption& c : kSectionCaptions) {
        if (sText != QStringView(c.standard) && sText != QStringView(c.latin))
            continue;
        oCell.SetVerticalAlignment(xlBottom);
        oCell.SetHorizontalAlignment(xlCenter);
        oCell.Font().SetUnderline(xlUnderlineStyleSingle);
        oCell.SetValue(QString::fromUtf16(c.standard));
        return;
    }
}

void clsQuorel::RemarkForLUUD(const Range& oCellOboz, Range oCellPrim, bool& bDisableEvents)
{
    if (!Text::Like(Text::Trim(CellText(oCellOboz.Value(), false)), QStringLiteral("*-[ЛУ][УД]")))
        return;
    const QString sRemark = QStringLiteral("Размножать");
    if (CellText(oCellPrim.Value(), false).contains(sRemark))
        return;
    EventsOffGuard events(bDisableEvents);
    oCellPrim.SetValue(sRemark);
    // The note of the next row is never overwritten.
    Range below = oCellPrim.Offset(1, 0);
    if (CellText(below.Value(), false).isEmpty())
        below.SetValue(QStringLiteral("по указанию"));
}
