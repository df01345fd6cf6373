#pragma once
#include <QString>
#include <QtGlobal>

#include <memory>

#include "specification/OccuArray.h"

// A virtual component added to an execution without the window: its
// identifier, the name it is added under and its new record.
namespace VirtualComponentRecord {

// The identifier for a new virtual component of execution sVarNumb: the
// first of 1, 2, 3 ... that no record 1.. of that execution names after the
// marker in its Filename (compared as texts, so «01» does not take 1).
// Records without an identifier take none.
QString NextIdentifier(const OccuArray& arr, const QString& sVarNumb);

// "—Виртуальный компонент <identifier>": excluded until the user includes it.
QString NameOf(const QString& sIdentifier);

// Where the new record goes and whose it is.
struct Placement {
    qsizetype index = 0;
    QString sVarCode;
    QString sVarNumb;
    QString sVarLite;
    // The component's name as the assembly shows it.
    QString sCompName;
};
// The record of the new component: the marker and the identifier as its
// file name, its name as its lines, one piece, in no section.
std::shared_ptr<clsOccu> NewRecord(const QString& sIdentifier, const Placement& at);

} // namespace VirtualComponentRecord
