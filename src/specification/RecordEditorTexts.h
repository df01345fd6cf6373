#pragma once
#include <QString>

// The record editor's texts without the window: the line count its boxes
// show, the pace of the name's copy animation and the name that copy gives.
namespace RecordEditor {

// The tool tip of a box's line count; nCount receives the count, the pieces
// between CR LF (a text ending in CR LF has one more, empty, line): "" gives
// 0 and "Текст отсутствует", then "1 строка", "2 строки" to "4 строки",
// "5 строк" to "20 строк", from 21 on "Больше двадцати строк".
QString LineCount(const QString& sText, qsizetype& nCount);

// A box's label: sCaption ("&Наименование: ") and the count, alone for 0.
QString CountedCaption(const QString& sCaption, qsizetype nCount);

// The wait before character i of the copy animation moves: i × 0.5 + 8
// milliseconds, rounded half to even.
int CharacterWait(qsizetype i);

// The name the copy into the name box gives: sSource1, without its
// extension when it is a model file name (bFileName), cut before its first
// "[", its quotes normalised (Commun::QuotesNormalize); then a blank and
// sSource2 when that is not empty; trimmed.
QString MovedName(const QString& sSource1, bool bFileName, const QString& sSource2);

} // namespace RecordEditor
