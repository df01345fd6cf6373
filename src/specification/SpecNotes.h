#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The heading of a specification's notes. The first note decides the
// numbering style: "1 ", "1)", "1." or "* "; a later note numbered 2 (or
// "** ") makes the heading plural.
namespace Spec {

// Notes 0 to nLast under a heading: one note, or notes without a plural
// number, give "Примечание — " and note 0 as heading and the list from
// note 1 (nFirst = 1); otherwise "Примечания." and the list from note 0
// (nFirst = 0). Numbered notes that are listed get three blanks in front.
// With one note only the heading is set.
void NoteHead(QString& sHead, QStringList& arrNote, qsizetype nLast, qsizetype& nFirst);

// The spaced caption above a list of notes: "П р и м е ч а н и я." when it
// would be plural, "П р и м е ч а н и е — " otherwise.
QString NoteHeadSpaced(const QStringList& arrNote);

} // namespace Spec
