/*
 * Hands out the printer list last set, or one backed by QPrinterInfo when none is.
 */
#include "platform/cadhost/Printing.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace cadhost {
namespace {

class SystemPrinters : public PrinterList {
public:
    QStringList Names() const override { return QPrinterInfo::availablePrinterNames(); }
    QString DefaultName() const override { return QPrinterInfo::defaultPrinterName(); }
    void Select(QPrinter& printer, const QString& name) const override { printer.setPrinterName(name); }
};

// Borrowed, not deleted here: the list must stay alive while it is set.
const PrinterList* g_printers = nullptr;

} // namespace

void SetPrinters(const PrinterList* printers)
{
    g_printers = printers;
}

const PrinterList& Printers()
{
    // Built once, on the first call, even when another list is set.
    static const SystemPrinters system;
    return g_printers ? *g_printers : system;
}

} // namespace cadhost
