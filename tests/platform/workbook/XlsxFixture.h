#pragma once
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/workbook/Application.h"
#include "platform/workbook/Error.h"
#include "platform/workbook/FailureInjector.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/XlsxFileFormat.h"
#include "platform/workbook/XlsxWriter.h"

// A running application with the workbook file format and one blank
// workbook, and a temporary folder for its files.
class XlsxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wb::Application::SetFileFormat(&format);
        app = &wb::Application::Start();
        book = app->AddWorkbook();
        sheet = book->Worksheets(1);
    }
    void TearDown() override
    {
        wb::FailureInjector::Clear();
        if (wb::Application::Running())
            wb::Application::Running()->Quit();
        wb::Application::SetFileFormat(nullptr);
    }

    QString Path(const QString& name) const { return dir.filePath(name); }
    wb::Range R(const QString& address) const { return sheet->RangeAt(address); }

    // Saves the workbook, opens the file as a second workbook and checks
    // that the two hold the same.
    wb::WorkbookPtr RoundTrip(const QString& name = QStringLiteral("book.xlsx"));

    wb::XlsxFileFormat format;
    QTemporaryDir dir;
    wb::Application* app = nullptr;
    wb::WorkbookPtr book;
    wb::WorksheetPtr sheet;
};

// Everything the model holds of two workbooks, compared part by part.
void ExpectSameWorkbook(const wb::Workbook& expected, const wb::Workbook& actual);
