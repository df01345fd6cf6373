#pragma once
#include <QString>
#include <QtGlobal>

// The list of finished parts that a blank item's line carries after
// "(Заготовка для": entries separated by "," or "или".
namespace Spec {

inline const QString sZagotDlya = QStringLiteral("(Заготовка для");

// The first separator of a list text: its 1-based position and whether it
// is a comma (else "или"); false when the text holds neither.
bool NextZagotSeparator(const QString& sList, qsizetype& nPos, bool& bComma);

// "(Заготовка для " + the first words of the specification lines of the
// finished parts of occurrence i + ")", words in the order found, each once;
// sList gets the words joined with ", ". Empty when the occurrence names no
// finished part or none is found in its execution. Sets the occurrence's
// ThisZagot to whether one was found.
QString ZagotDlyaText(qsizetype i, QString& sList);

// sLine with each entry of its finished-parts list equal to sOld replaced
// by sNew, the separators kept. A line without the list after its first
// character comes back unchanged.
QString ZagotDlyaUpdate(const QString& sLine, const QString& sNew, const QString& sOld);

} // namespace Spec
