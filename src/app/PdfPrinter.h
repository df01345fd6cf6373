#pragma once
#include <QString>
#include <QStringList>

namespace Commun {

// Of the installed printers' names, the first "Adobe PDF", else the first
// "PDF Printer" (case ignored); "" when there is neither. The window code
// passes QPrinterInfo::availablePrinterNames().
QString PdfPrinter(const QStringList& installedPrinters);

} // namespace Commun
