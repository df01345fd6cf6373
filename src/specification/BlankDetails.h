#pragma once
#include <QString>

#include "specification/OccuArray.h"

// A blank (a virtual component) and the details of its execution made from
// it, named by their item numbers: the links are the details' model files
// (FinishedPaths), the blank's line says "(Заготовка для" and the first
// words of the details' names.
namespace Spec {

// The item numbers of the details (section "3", an item number with a
// digit 1 to 9, a file) of the blank's execution whose files the blank
// iZagot names, case ignored, in the order of arr, each once, joined by
// ", ". "" for none.
QString ZagotDetailsAnswer(const OccuArray& arr, qsizetype iZagot);

// The answer to the question for which details blank iZagot is made. An
// answer equal to the current one once blanks are taken out (case ignored)
// changes nothing: false. Otherwise each element between commas reads as
// the first natural number in it, and every detail of those item numbers is
// linked, each file once, the blank's line becoming its own name, the blank
// text of the details' first words, its note and qualifier (the exclusion
// mark and braced code of the old line dropped). No detail found (an empty
// answer too) takes every link away; the empty answer also leaves the line
// as the own name alone, any other keeps it.
bool ZagotDetailsApply(OccuArray& arr, qsizetype iZagot, const QString& sAnswer);

} // namespace Spec
