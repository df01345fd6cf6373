#pragma once
#include <QFont>
#include <QPointF>
#include <QString>

#include <memory>
#include <optional>

class QPainter;

// The font a window hands over: the eight attributes that are copied.
struct StdFont {
    bool Bold = false;
    int Charset = 1; // DEFAULT_CHARSET; 255 is the OEM set
    bool Italic = false;
    QString Name;
    double Size = 8.25; // points
    bool Strikethrough = false;
    bool Underline = false;
    int Weight = 400;

    static StdFont FromQFont(const QFont& font);
};

// The logical-font record a rotated font is built from.
struct LogFontRecord {
    int lfHeight = 0; // negative: character height in pixels
    int lfWidth = 0;
    int lfEscapement = 0; // tenths of a degree
    int lfOrientation = 0;
    int lfWeight = 0;
    bool lfItalic = false;
    bool lfUnderline = false;
    bool lfStrikeOut = false;
    int lfCharSet = 0;
    int lfOutPrecision = 0; // 7: outline fonts only
    int lfClipPrecision = 0;
    int lfQuality = 0; // 2: proof quality
    int lfPitchAndFamily = 0;
    QString lfFaceName; // at most 31 characters of the ANSI code page
};

// A font turned by an angle, for headings drawn sideways or upside down.
// The object owns one built font at a time, rebuilt whenever the description
// or the angle changes.
class CLogFont {
public:
    CLogFont();
    ~CLogFont();
    CLogFont(const CLogFont&) = delete;
    CLogFont& operator=(const CLogFont&) = delete;

    // Copies the description (later changes to the caller's font do not
    // reach it) and builds the font; nullptr drops both.
    void SetLogFont(const StdFont* font);
    const StdFont* LogFont() const { return m_desc ? &*m_desc : nullptr; }

    // Degrees counter-clockwise; the same value again changes nothing.
    void SetRotation(float fAngle);
    float Rotation() const { return m_fRotation; }

    // The built font's handle, 0 when there is none.
    quintptr Handle() const;
    // The record of the built font, nullptr when there is none.
    const LogFontRecord* Record() const;

    // Draws the text with its top-left corner at the point, turned by the
    // angle; with no built font the painter's own font draws it unturned.
    void DrawText(QPainter& painter, const QPointF& at, const QString& sText) const;

    // The record for a description and an angle on a screen of dDpiY dots per inch.
    static LogFontRecord BuildRecord(const StdFont& font, float fAngle, double dDpiY);

private:
    struct Built;
    void BuildFont();

    std::optional<StdFont> m_desc;
    float m_fRotation = 0.0f;
    std::unique_ptr<const Built> m_built;
};
