#pragma once
#include <QList>
#include <QString>

// The command-line switches of the start, in the order they are tested.
namespace StartTovrin {

struct StartSwitch {
    QString sSwitch;        // found anywhere in the line, case ignored
    QString sForm;          // the window it opens
    bool bShow;             // false: loaded without being shown
    int nExport = -1;       // a batch export of this kind (0 PDF, 1 STEP, 2 DWG, 3 DXF, 4 JPG) instead of a window
    bool bBomTable = false; // the batch insertion of the BOM table into the active drawing
};

// The window and batch switches in their order of testing.
const QList<StartSwitch>& SwitchTable();

// The first entry of the table (by the table's order, not the line's) whose
// switch the command line holds; nullptr when it holds none.
const StartSwitch* FirstSwitch(const QString& sCommandLine, const QList<StartSwitch>& table = SwitchTable());

// A switch that runs a batch job (an export, the BOM table) instead of
// opening a window.
bool IsBatchSwitch(const StartSwitch* sw);

// A start that must not be stopped by a running instance: an empty command
// line, or one holding "-pdf", "-step" or "-bom".
bool IsBatchCommandLine(const QString& sCommandLine);

// The arguments after the program's name, joined by blanks.
QString CommandLineOf(const QStringList& arguments);

} // namespace StartTovrin
