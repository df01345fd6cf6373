#pragma once
#include <QString>

#include "specification/OccuList.h"

namespace CommonMCAD {

// What stands for the file name of a virtual component.
using OccuList::kVirtualCompMarker;

// The text holds the virtual-component marker (letter case ignored).
bool IsVirtualCompName(const QString& sName);

// The base designation of a CAD file name (a full path is allowed): the
// name's text before its first blank, else before its extension, with an
// execution suffix cut off; sVar receives that execution, "00" without one.
// An empty path gives "" and leaves sVar as it was.
QString ObozSplitMCAD(const QString& sPath, QString& sVar);

// The same from a model's file name (not reduced to its name when a folder
// is in front), trimmed; "" for an empty name or the virtual-component
// marker, sVar then left as it was.
QString ObozIspFromModelName(const QString& sFileName, QString& sVar);

// A model document's title without its ".SLDPRT" or ".SLDASM" (either
// case); any other title as it stands.
QString ModelTitleBase(const QString& sTitle);

} // namespace CommonMCAD
