#pragma once
#include <QString>

class StatusSink;

// Search, replacement and red marking in the text of one annotation, and the
// status poll of the loop that walks the annotations.
namespace CommonMCAD {

// The colour codes a marked occurrence stands between: red, then the
// default colour again.
inline const QString kRedTextOpen = QStringLiteral("<FONT color=0x000000ff>");
inline const QString kRedTextClose = QStringLiteral("<FONT color=D>");

// Finds sFind in sText (bWhole: the whole text only) by the comparison
// given; adds the occurrences to nFound and returns whether there were any.
// bMark wraps each occurrence, its own letter case kept, in the red colour
// codes and replaces nothing; else bReplace puts sReplace in its place and
// adds the occurrences to nReplaced; a search alone leaves the text as it
// was. An empty text or search text: false, nothing changed.
bool TextMarkFound(QString& sText, bool bReplace, const QString& sFind, const QString& sReplace, int& nFound,
                   int& nReplaced, Qt::CaseSensitivity compare, bool bWhole, bool bMark);

// Puts the text into the panel (none: nothing to show), lets pending window
// events run and returns bCancel.
bool StatusTextCancel(StatusSink* oPanel, const QString& sText);

} // namespace CommonMCAD
