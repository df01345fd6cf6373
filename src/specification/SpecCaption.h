#pragma once
#include <QString>

// The specification window's caption: title and version, "Спецификация",
// then "[Проект — <project>]" and "[Спецификация — <designation> <name>]"
// (the name and its blank only when there is a name). Joined in three
// runs, each cut at its first empty piece and trimmed at its end, within
// 512 characters: an empty project ends the caption after "Проект — ".
QString SpecCaption(const QString& sProj, const QString& sOboz, const QString& sNaim);
