/*
 * Exports a document to other formats, prints drawings and sets the drafting standard, all on the
 * one ModelDoc held by reference. Each method here first asks Failing and gives up when it says
 * so. SaveAs picks a writer from the file extension and the kind of document, while PrintOut turns
 * its page list into sheets and sends them to a PDF file or a printer. Exports report failure by
 * returning false, printing by throwing CadError.
 */
#include "platform/cadhost/ModelDocExtension.h"

#include <QFileInfo>
#include <QPrinter>

#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/DraftingStandard.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/DrawingPages.h"
#include "platform/cadhost/DxfFile.h"
#include "platform/cadhost/ExportPdfData.h"
#include "platform/cadhost/FileBytes.h"
#include "platform/cadhost/ModelPicture.h"
#include "platform/cadhost/StepFile.h"

namespace cadhost {
namespace {

QList<const Sheet*> AllSheets(const DrawingDoc& drawing)
{
    QList<const Sheet*> sheets;
    for (const Sheet* sheet : drawing.Sheets())
        sheets.append(sheet);
    return sheets;
}

// The sheets a page list names; none before its closing 0: every sheet.
QList<int> SheetsOfPages(const QList<int>& pages, int sheetCount)
{
    // The last entry is dropped whatever its value: {2, 0} gives sheet 2, {0, 0} the first sheet,
    // and {0} or an empty list gives nothing, which the next step turns into every sheet.
    QList<int> sheets = pages.mid(0, std::max<qsizetype>(0, pages.size() - 1));
    if (sheets.isEmpty())
        for (int i = 0; i < sheetCount; ++i)
            sheets.append(i);
    // Filtered after the default is filled in, so {7, 0} for a drawing of three sheets ends up
    // empty and not as every sheet.
    sheets.removeIf([&](int sheet) { return sheet < 0 || sheet >= sheetCount; });
    return sheets;
}

} // namespace

bool ModelDocExtension::SaveAs(const QString& path, ExportPdfData* pdfData, QString* error)
{
    if (Failing("ModelDocExtension.SaveAs") || path.isEmpty())
        return false;
    // Compared ahead of the export branches, so the document's own type takes the ordinary save
    // and pdfData is ignored.
    if (DocTypeOfFile(path) == m_doc.GetType())
        return m_doc.SaveAs(path, error);
    const SuspendFailures suspended;
    const QString extension = QFileInfo(path).suffix().toLower();
    const auto* drawing = dynamic_cast<const DrawingDoc*>(&m_doc);
    if (drawing && extension == QLatin1String("pdf")) {
        if (!WriteSheetsPdf(AllSheets(*drawing), m_doc.GetTitle(), path, OrientationOfSheet, error))
            return false;
        // The short circuit opens the viewer only when viewing was asked for. A refusal is
        // recorded in pdfData, and the save still succeeds.
        if (pdfData)
            pdfData->SetViewerRefused(pdfData->ViewPdfAfterSaving() && !ViewDocument(path));
        return true;
    }
    if (drawing && extension == QLatin1String("dxf")) {
        const Sheet* sheet = drawing->GetCurrentSheet();
        if (!sheet)
            return false;
        const SheetDrawing sheetDrawing = DrawSheet(*sheet);
        return FileBytes::WriteAtomically(
            path, DxfOf(QRectF(QPointF(0, 0), sheetDrawing.size), sheetDrawing.Lines(), sheetDrawing.texts), error);
    }
    // Stops a drawing here, as the branches below test the extension alone and would take it for
    // .step or .jpg.
    if (drawing)
        return false;
    if (extension == QLatin1String("step") || extension == QLatin1String("stp"))
        return FileBytes::WriteAtomically(path, StepOf(m_doc, QFileInfo(path).fileName()), error);
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return WriteModelPicture(m_doc, path, error);
    return false;
}

bool ModelDocExtension::LoadDraftingStandard(const QString& path, QString* error)
{
    if (Failing("ModelDocExtension.LoadDraftingStandard"))
        return false;
    const SuspendFailures suspended;
    DocPreferences standard;
    if (!ReadDraftingStandard(path, standard, error))
        return false;
    DocPreferences preferences = m_doc.Preferences();
    preferences.Merge(standard);
    m_doc.SetPreferences(preferences);
    m_doc.MarkModified();
    return true;
}

bool ModelDocExtension::SetDraftingStandardName(const QString& name)
{
    if (Failing("ModelDocExtension.SetDraftingStandardName") || name.isEmpty())
        return false;
    m_doc.SetDraftingStandard(name);
    m_doc.MarkModified();
    return true;
}

void ModelDocExtension::PrintOut(const QList<int>& pages, int copies, bool collate, const QString& printer,
                                 const QString& printToFile)
{
    if (Failing("ModelDocExtension.PrintOut"))
        return;
    auto* drawing = dynamic_cast<DrawingDoc*>(&m_doc);
    if (!drawing)
        throw CadError(QStringLiteral("Печатать можно только чертеж"));
    const SuspendFailures suspended;
    PrintOrder order;
    order.sheets = SheetsOfPages(pages, drawing->GetSheetCount());
    order.copies = copies;
    order.collate = collate;
    order.file = printToFile;
    order.orientation = drawing->GetPageSetup()->Orientation();
    // Reached when the list named only sheets the drawing lacks, or when the drawing has no
    // sheets.
    if (order.sheets.isEmpty())
        throw CadError(QStringLiteral("Нет листов для печати"));
    QList<const Sheet*> sheets;
    // The indexes are in range, since SheetsOfPages removed the others. Order and repeats are
    // kept.
    for (const int index : order.sheets)
        sheets.append(drawing->Sheets().At(index));

    // With a file named, printer is not looked at, and copies and collate are only recorded in the
    // order.
    if (!printToFile.isEmpty()) {
        QString error;
        if (!WriteSheetsPdf(sheets, m_doc.GetTitle(), printToFile, order.orientation, &error))
            throw CadError(error);
    } else {
        order.printer = printer.isEmpty() ? Printers().DefaultName() : printer;
        if (order.printer.isEmpty() || !Printers().Names().contains(order.printer))
            throw CadError(QStringLiteral("Принтер не найден: ") + order.printer);
        QPrinter device(QPrinter::HighResolution);
        Printers().Select(device, order.printer);
        // Places the origin at the paper's corner and not at the printable area. The device
        // settings have to be made before PaintSheets starts painting.
        device.setFullPage(true);
        device.setCopyCount(copies);
        device.setCollateCopies(collate);
        device.setDocName(m_doc.GetTitle());
        PaintSheets(device, sheets, order.orientation);
    }
    // Failures above leave the method early, so an order that failed is not recorded.
    drawing->RecordPrintOrder(order);
}

} // namespace cadhost
