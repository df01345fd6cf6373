#pragma once
#include <QString>

#include "app/Table2D.h"

class clsAttDoc;

// The executions table arrVar (fields named by VarField in app/Globals.h).
namespace Spec {

// One execution of empty fields: the table after a stopped load.
Table2D EmptyExecutions();

// The designation a load looks the specification workbook up by: the base
// designation of execution 0, then "-" and its number when the number holds
// any character other than "0" (so "00.00" is appended, unlike VarOboz).
QString LoadOboz(const Table2D& arrVar);

// What the record of a specification takes from the loaded executions where
// it is empty: the designation of LoadOboz, the name of execution 0 as the
// title-block window gives it (StartTovrin::FirstExecutionObozNaim) on its
// second line, and the project sProj.
void RecordFromExecutions(clsAttDoc& oAD, const Table2D& arrVar, const QString& sProj);

} // namespace Spec
