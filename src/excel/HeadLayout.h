#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

#include "platform/workbook/Value.h"

// The head of an editing sheet written as data: the formatting steps of one
// layout routine, in the order the routine runs them, each on a block of the
// sheet given by its A1 address ("B:B", "1:2", "A1:A2"). clsQuorel runs them
// on its current sheet; the order matters, since a column's body steps reach
// its head cells and the head's own steps must come after them.

// Font sizes for "Calibri", "Arial", "GOST type A" and any other font; none
// given (all 0): the cell keeps its size.
struct FontSizes {
    float fCalibri = 0;
    float fArial = 0;
    float fGost = 0;
    float fOther = 0;
    bool Given() const { return fCalibri > 0; }
};

enum class HeadOp : quint8 {
    Width,      // column width, in characters
    Height,     // row height, in points
    Size,       // font size by the caller's font
    Horizontal, // horizontal alignment
    Vertical,   // vertical alignment
    Centre,     // centred both ways
    Rotate,     // text reads upwards
    NumberFormat,
    Wrap,             // wrap text on or off
    Shrink,           // shrink to fit on or off
    Italic,           // the italic flag the sheet was blanked with
    FontName,         // the caller's font name
    Underline,        // single underline
    Clear,            // contents only
    Caption,          // a range is merged first, then given its text
    Head,             // a head cell or range: its sizes, centred both ways, its caption
    Captions,         // a row of texts in one step
    LanguageCaptions, // the same, each in the heading language
    Number,
    FromName, // a value made from the sheet's name
    Link,     // a link cell to the sheet named
    Activate, // the sheet
};

// When a step runs: always, on a new sheet only, or by the heading language.
enum class HeadWhen : quint8 { Always, NewSheet, Russian, English };

// A sample cell made from the sheet's name; an empty value writes nothing.
using NameRule = wb::Value (*)(const QString& sSheetName);

struct HeadArg {
    HeadArg() = default;
    HeadArg(double n) : dNumber(n) {}
    HeadArg(FontSizes s) : sizes(s) {}
    HeadArg(const char16_t* text) : arrTexts{QString::fromUtf16(text)} {}
    HeadArg(const char16_t* text, FontSizes s) : sizes(s), arrTexts{QString::fromUtf16(text)} {}
    HeadArg(std::initializer_list<const char16_t*> texts)
    {
        for (const char16_t* t : texts)
            arrTexts.append(QString::fromUtf16(t));
    }
    HeadArg(NameRule r) : rule(r) {}

    double dNumber = 0;
    FontSizes sizes;
    QStringList arrTexts;
    NameRule rule = nullptr;
};

struct HeadStep {
    HeadOp op;
    const char* target = nullptr; // none for Activate
    HeadArg arg = {};
    HeadWhen when = HeadWhen::Always;
};

struct HeadLayout {
    QString sProcName; // the routine's name, heading its failure message
    bool bMsgWarn;     // reported through the common reporter, not the class's box
    QList<HeadStep> arrSteps;
};
