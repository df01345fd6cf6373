#pragma once
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/workbook/Application.h"
#include "platform/workbook/FailureInjector.h"
#include "platform/workbook/Range.h"

// The workbook's sheet names in order.
inline QStringList SheetNames(const wb::WorkbookPtr& book)
{
    QStringList names;
    for (const wb::WorksheetPtr& s : book->AllWorksheets())
        names << s->Name();
    return names;
}

// A running application that reads and writes files with Format, one blank
// workbook and a temporary folder; tear-down clears injected failures and
// quits whatever application is still running.
template <class Format>
class RunningAppTest : public ::testing::Test {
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
    wb::Range R(const QString& address) const { return sheet->RangeAt(address); }

    Format format;
    QTemporaryDir dir;
    wb::Application* app = nullptr;
    wb::WorkbookPtr book;
    wb::WorksheetPtr sheet;
};
