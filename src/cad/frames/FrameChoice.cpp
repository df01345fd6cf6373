/*
 * Converts sheet formats between names and their parts, and works out where a step of the mouse
 * picker leads. Sizes stay plain texts, read as a position in BaseSizes plus an optional digit
 * after "x". A mouse position goes through RegionAt to ApplyRegion, which turns the format or
 * hands it to Grow or Bigger; size and orientation joined as a key then select the picture's sides
 * and the window's size. Nothing is remembered between calls.
 */
#include "cad/frames/FrameChoice.h"

#include "app/VbText.h"
#include "cad/SheetFormatNames.h"

namespace FrameChoice {

namespace {

// Short and long side of each base size's picture, A0 first.
constexpr double kFramePictureSides[5][2] = {{280, 400}, {200, 280}, {140, 200}, {100, 140}, {70, 100}};

// Gives -1 for a text that starts with no base size, so a caller must rule that out before
// indexing a table.
int FrameBaseIndex(const QString& sSize)
{
    return int(BaseSizes().indexOf(sSize.left(2)));
}

// The multiple of a size, 0 for a base size.
int FrameMultipleOf(const QString& sSize)
{
    return sSize.size() == 4 && sSize.at(2) == u'x' ? sSize.mid(3).toInt() : 0;
}

QString FrameMultiplied(const QString& sBase, int nMultiple)
{
    return sBase + u'x' + QString::number(nMultiple);
}

const QString kFramePortrait = QStringLiteral("v");
const QString kFrameLandscape = QStringLiteral("h");

// The picture's width and height; false for a key outside the 48.
bool FramePictureSides(const QString& sKey, double& dWidth, double& dHeight)
{
    // Zeroed first, because FrameWidth and FrameHeight ignore the result and return what stands
    // here after a failure.
    dWidth = dHeight = 0;
    // An empty key chops nothing, since QString::chopped must not be asked for more characters
    // than there are.
    const QString sSize = sKey.chopped(sKey.isEmpty() ? 0 : 1);
    const QString sOrient = sKey.right(1);
    if (!IsGostSize(sSize) || (sOrient != kFramePortrait && sOrient != kFrameLandscape))
        return false;
    const double dShort = kFramePictureSides[FrameBaseIndex(sSize)][0];
    const double dLong = kFramePictureSides[FrameBaseIndex(sSize)][1];
    // For "A3x5h" the base sides are 100 and 140, so the picture is 5 * 100 = 500 wide and 140
    // high; plain "A3h" gives 140 by 100.
    const int nMultiple = FrameMultipleOf(sSize);
    // A multiple's long side is the multiplied short side of its base.
    const double dSide1 = nMultiple ? nMultiple * dShort : dLong;
    const double dSide2 = nMultiple ? dLong : dShort;
    const bool bLandscape = sOrient == kFrameLandscape;
    dWidth = bLandscape ? dSide1 : dSide2;
    dHeight = bLandscape ? dSide2 : dSide1;
    return true;
}

} // namespace

QString FormatName(const Format& format)
{
    return QStringLiteral("ESKD_") + format.sSize + format.sOrient + format.sTitle;
}

// The order matters beyond display: positions index the picture sides and the ranges in Multiples,
// and the stepping functions take a neighbouring position as the next size.
const QStringList& BaseSizes()
{
    static const QStringList sizes{QStringLiteral("A0"), QStringLiteral("A1"), QStringLiteral("A2"),
                                   QStringLiteral("A3"), QStringLiteral("A4")};
    return sizes;
}

QStringList Multiples(const QString& sBase)
{
    static const int kFirst[5] = {2, 3, 3, 3, 3};
    static const int kLast[5] = {3, 4, 5, 7, 9};
    const int nBase = int(BaseSizes().indexOf(sBase));
    QStringList result;
    if (nBase < 0)
        return result;
    for (int m = kFirst[nBase]; m <= kLast[nBase]; ++m)
        result << QString::number(m);
    return result;
}

bool IsGostSize(const QString& sSize)
{
    const QString sBase = sSize.left(2);
    if (!BaseSizes().contains(sBase))
        return false;
    if (sSize.size() == 2)
        return true;
    return sSize.size() == 4 && sSize.at(2) == u'x' && Multiples(sBase).contains(sSize.mid(3));
}

Format SplitName(const QString& sText)
{
    Format format;
    // Read from the end, because kind and orientation take one character each while the size
    // varies in length.
    format.sTitle = sText.right(1);
    format.sOrient = sText.mid(sText.size() - 2, 1).toLower();
    format.sSize = sText.left(sText.size() - 2).replace(u'X', u'x');
    return format;
}

Format FromSheet(QString& sSheetFormatName, const QString& sSheetSize, const QString& sOrientation,
                 int nActiveSheetNumber)
{
    if (CommonMCAD::IsEskdFormatName(sSheetFormatName)) {
        sSheetFormatName = sSheetFormatName.mid(sSheetFormatName.indexOf(u'_') + 1);
        const Format format = SplitName(sSheetFormatName);
        if (IsGostSize(format.sSize))
            return format;
    }
    if (Text::LikeAny(sSheetSize, {u"A[0-4]", u"A[0-4]x[2-9]"}) && Text::Like(sOrientation, QStringLiteral("*[hHvV]")))
        return {sSheetSize, sOrientation, nActiveSheetNumber == 1 ? QStringLiteral("1") : QStringLiteral("2")};
    return {QStringLiteral("A3"), kFrameLandscape, QStringLiteral("1")};
}

double FrameWidth(const QString& sKey)
{
    double dWidth = 0, dHeight = 0;
    FramePictureSides(sKey, dWidth, dHeight);
    return dWidth;
}

double FrameHeight(const QString& sKey)
{
    double dWidth = 0, dHeight = 0;
    FramePictureSides(sKey, dWidth, dHeight);
    return dHeight;
}

QString Orientation(const QString& sSize, const QString& sOrient)
{
    const QString sKey = sSize + sOrient;
    QString sCaption;
    if (Text::Like(sKey, QStringLiteral("*#v")))
        sCaption = QStringLiteral("Портрет");
    else if (Text::Like(sKey, QStringLiteral("*#h")))
        sCaption = QStringLiteral("Альбом");
    return sCaption + QStringLiteral("  ") + sSize;
}

QString Grow(const QString& sSize, bool bOnlyBase)
{
    const int nBase = FrameBaseIndex(sSize);
    const int nMultiple = FrameMultipleOf(sSize);
    if (nBase < 0)
        return sSize;
    // A3 (100 by 140) grows to A4x3 (100 by 210): the short side stays and the long one grows. The
    // 3 can be fixed because each base after A0 starts its multiples there.
    if (nMultiple == 0) {
        const bool bLast = nBase == int(BaseSizes().size()) - 1;
        return bLast || bOnlyBase ? sSize : FrameMultiplied(BaseSizes().at(nBase + 1), 3);
    }
    // IsGostSize ends the row: "A4x9" would become "A4x10", which is refused, so the size stays.
    // bOnlyBase has no effect on a multiple.
    const QString sNext = FrameMultiplied(sSize.left(2), nMultiple + 1);
    return IsGostSize(sNext) ? sNext : sSize;
}

void Bigger(QString& sSize, QString& sOrient, bool bOnlyBase)
{
    const int nBase = FrameBaseIndex(sSize);
    if (nBase < 0 || FrameMultipleOf(sSize) != 0)
        return;
    if (nBase > 0) {
        sSize = BaseSizes().at(nBase - 1);
        return;
    }
    // Turning keeps one side in place: A0 portrait is 280 by 400 and A0x2 landscape 560 by 400, so
    // only the width grows. With only base sizes the turn is the whole step.
    sOrient = sOrient == kFramePortrait ? kFrameLandscape : kFramePortrait;
    if (!bOnlyBase)
        sSize = FrameMultiplied(sSize, 2);
}

QString Smaller(const QString& sSize)
{
    const int nBase = FrameBaseIndex(sSize);
    const int nMultiple = FrameMultipleOf(sSize);
    if (nBase < 0)
        return sSize;
    if (nMultiple == 0)
        return nBase + 1 < int(BaseSizes().size()) ? BaseSizes().at(nBase + 1) : sSize;
    const QString sBase = sSize.left(2);
    if (QString::number(nMultiple) != Multiples(sBase).value(0))
        return FrameMultiplied(sBase, nMultiple - 1);
    // The first multiple of A0 shrinks to A0 itself, the others to the
    // next larger base size.
    return nBase == 0 ? sBase : BaseSizes().at(nBase - 1);
}

// y grows downwards. No width is passed, so Above has no limit to the right, while points left of
// the picture but below its bottom edge give None.
Region RegionAt(double L, double T, double Hp, double x, double y)
{
    if (x < L && y > T && y < T + Hp)
        return Region::Left;
    if (x < L && y < T)
        return Region::AboveLeft;
    if (x > L && y < T)
        return Region::Above;
    return Region::None;
}

void ApplyRegion(Region region, Format& format, bool bOnlyBase)
{
    // Turning and growing are separate steps: Left on A3 portrait gives A3 landscape, and only a
    // second Left gives A4x3.
    switch (region) {
    case Region::Left:
        if (format.sOrient == kFramePortrait)
            format.sOrient = kFrameLandscape;
        else
            format.sSize = Grow(format.sSize, bOnlyBase);
        break;
    case Region::AboveLeft: Bigger(format.sSize, format.sOrient, bOnlyBase); break;
    case Region::Above:
        if (format.sOrient == kFrameLandscape)
            format.sOrient = kFramePortrait;
        else
            format.sSize = Grow(format.sSize, bOnlyBase);
        break;
    case Region::None: break;
    }
}

std::optional<QSizeF> SizeStep(const QString& sKey, bool bOnlyBase)
{
    // The first match wins, so the order of the tests counts: "A2x4h" must meet the first list
    // before "A2*", which would give it kSmall.
    const QSizeF kLarge(645, 765), kMedium(435, 555), kSmall(325, 445), kSmallest(236.5, 345);
    if (Text::LikeAny(sKey, {u"A0*", u"A1x[34]*", u"A4x5*", u"A3x[4-7]*", u"A2x[3-5]*"}))
        return bOnlyBase ? kMedium : kLarge;
    // The longest A4 multiples fit no smaller window, whatever is offered.
    if (Text::Like(sKey, QStringLiteral("A4x[6-9]*")))
        return kLarge;
    if (Text::LikeAny(sKey, {u"A1*", u"A4x4*", u"A3x3*", u"A2x3*"}))
        return kMedium;
    if (Text::LikeAny(sKey, {u"A2*", u"A4x3*"}))
        return kSmall;
    if (Text::Like(sKey, QStringLiteral("A[34][vh]")))
        return kSmallest;
    return std::nullopt;
}

} // namespace FrameChoice
