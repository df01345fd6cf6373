#pragma once
#include <QString>

#include <optional>

// The rule of a name that comes from the database: the user may move its
// line breaks and blanks but not change its words. Texts and caret
// positions are in the CR LF form, a line break counting two.
namespace SectLayout {

// What the box gets after a key: its text and caret; bNewLayout when the
// key only moved breaks and blanks, so the layout is to be stored as the
// name column's mask.
struct KeyUpResult {
    QString sText;
    qsizetype nCaret = 0;
    bool bNewLayout = false;
};

// The box's text sText with nCaret characters before its caret after key
// keyCode was released, against the caller's stored text sInitial. None
// when the box is to stay as it is: movement keys, an empty stored text,
// or a text equal to it.
std::optional<KeyUpResult> RecordKeyUp(const QString& sText, qsizetype nCaret, int keyCode, const QString& sInitial);

} // namespace SectLayout
