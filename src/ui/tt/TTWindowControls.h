#pragma once
#include <QString>

class QLineEdit;

// What the files of the technical-requirements window share in making its
// controls.
namespace TTControls {

// The name of a control array's element: "picSplit(0)".
QString Indexed(const char* name, int index);
// An empty search box shows its grey hint.
void ShowHint(QLineEdit* box, const QString& sHint);
// The hints of the database's find and replace boxes.
QString FindDBHint();
QString ReplaceDBHint();

} // namespace TTControls
