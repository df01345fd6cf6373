/*
 * Turns a copied font description and an angle into a logical-font record and a matching QFont,
 * and paints text with them. A new description or angle leads to BuildFont, which makes the record
 * first and derives the Qt font from it. Handle, Record and DrawText read only that built set. An
 * angle given before a description is kept and takes effect at the first build.
 */
#include "app/widgets/CLogFont.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <atomic>
#include <cmath>

#include "app/Cp1251.h"
#include "app/Numbers.h"

struct CLogFont::Built {
    quintptr handle = 0;
    LogFontRecord record;
    QFont font;
};

namespace {

constexpr int kOemCharset = 255;
constexpr int kAnsiCharset = 0;
constexpr int kOutTrueTypeOnly = 7;
constexpr int kProofQuality = 2;
constexpr int kFaceNameField = 32; // with its closing NUL

quintptr NextHandle()
{
    // Counting starts at 1 because Handle() returns 0 for no font; each rebuild takes a fresh
    // number.
    static std::atomic<quintptr> next{1};
    return next++;
}

double ScreenDpiY()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

QFont QtFontOf(const LogFontRecord& r)
{
    QFont f(r.lfFaceName);
    // setPixelSize accepts only positive sizes, so the sign is dropped, and a height of 0 keeps
    // Qt's default size.
    if (r.lfHeight != 0)
        f.setPixelSize(std::abs(r.lfHeight));
    f.setWeight(QFont::Weight(qBound(1, r.lfWeight, 1000)));
    f.setItalic(r.lfItalic);
    f.setUnderline(r.lfUnderline);
    f.setStrikeOut(r.lfStrikeOut);
    return f;
}

} // namespace

StdFont StdFont::FromQFont(const QFont& font)
{
    StdFont f;
    f.Bold = font.bold();
    f.Italic = font.italic();
    f.Name = font.family();
    // pointSizeF() is -1 for a font sized in pixels; the default of 8.25 points then stays.
    f.Size = font.pointSizeF() > 0 ? font.pointSizeF() : f.Size;
    f.Strikethrough = font.strikeOut();
    f.Underline = font.underline();
    f.Weight = int(font.weight());
    return f;
}

CLogFont::CLogFont() = default;
CLogFont::~CLogFont() = default;

LogFontRecord CLogFont::BuildRecord(const StdFont& font, float fAngle, double dDpiY)
{
    LogFontRecord r;
    // 8.25 points at 96 dpi give 8.25 * 96 / 72 = 11, stored as -11.
    r.lfHeight = -int(Numbers::RoundHalfEven(font.Size * dDpiY / 72.0));
    r.lfWidth = 0;
    r.lfEscapement = int(Numbers::RoundHalfEven(double(fAngle) * 10.0));
    r.lfOrientation = r.lfEscapement;
    r.lfWeight = font.Weight;
    r.lfItalic = font.Italic;
    r.lfUnderline = font.Underline;
    r.lfStrikeOut = font.Strikethrough;
    r.lfClipPrecision = 0;
    r.lfQuality = kProofQuality;
    r.lfPitchAndFamily = 0;
    r.lfFaceName = Cp1251::Decode(Cp1251::Encode(font.Name.left(kFaceNameField - 1)));
    // Judged in whole degrees modulo a full turn: 360 counts as unturned, 450 as turned.
    const bool bTurned = qint64(Numbers::RoundHalfEven(fAngle)) % 360 != 0;
    // Raster OEM fonts cannot turn.
    r.lfCharSet = font.Charset == kOemCharset && bTurned ? kAnsiCharset : font.Charset;
    r.lfOutPrecision = bTurned ? kOutTrueTypeOnly : 0;
    return r;
}

void CLogFont::BuildFont()
{
    m_built.reset();
    if (!m_desc)
        return;
    auto built = std::make_unique<Built>();
    built->record = BuildRecord(*m_desc, m_fRotation, ScreenDpiY());
    built->font = QtFontOf(built->record);
    built->handle = NextHandle();
    m_built = std::move(built);
}

void CLogFont::SetLogFont(const StdFont* font)
{
    m_built.reset();
    if (!font) {
        m_desc.reset();
        return;
    }
    m_desc = *font;
    BuildFont();
}

void CLogFont::SetRotation(float fAngle)
{
    if (fAngle == m_fRotation)
        return;
    m_fRotation = fAngle;
    BuildFont();
}

quintptr CLogFont::Handle() const
{
    return m_built ? m_built->handle : 0;
}

const LogFontRecord* CLogFont::Record() const
{
    return m_built ? &m_built->record : nullptr;
}

void CLogFont::DrawText(QPainter& painter, const QPointF& at, const QString& sText) const
{
    painter.save();
    painter.translate(at);
    if (m_built) {
        // QPainter turns clockwise for positive angles, hence the minus: an escapement of 900
        // rotates by -90 degrees.
        painter.rotate(-m_built->record.lfEscapement / 10.0);
        painter.setFont(m_built->font);
    }
    // drawText places the baseline, so moving down by the ascent brings the text's top to the
    // point.
    painter.drawText(QPointF(0, QFontMetricsF(painter.font()).ascent()), sText);
    painter.restore();
}
