#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QPrinter;

namespace cadhost {

// A drawing's page set-up: the orientation of its printed pages (1 portrait,
// 2 landscape; 0 as each sheet is shaped).
class PageSetup {
public:
    int Orientation() const { return m_orientation; }
    void SetOrientation(int orientation) { m_orientation = orientation; }

private:
    int m_orientation = 0;
};

// A print order as the application carried it out: the sheets printed
// (0-based), copies, collation, the printer (resolved from an empty name to
// the default one; empty when printed to a file), the file and the page
// orientation.
struct PrintOrder {
    QList<int> sheets;
    int copies = 1;
    bool collate = false;
    QString printer;
    QString file;
    int orientation = 0;
};

// The printers print orders go to: by default those Qt knows of the
// system. Tests put in a list of their own whose printers write files.
class PrinterList {
public:
    virtual ~PrinterList() = default;
    virtual QStringList Names() const = 0;
    // Empty when the system has no printer.
    virtual QString DefaultName() const = 0;
    // Directs the printer to the named one.
    virtual void Select(QPrinter& printer, const QString& name) const = 0;
};

// nullptr puts the system's printers back.
void SetPrinters(const PrinterList* printers);
const PrinterList& Printers();

} // namespace cadhost
