#pragma once
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "excel/clsQuorel.h"
#include "platform/workbook/Error.h"
#include "platform/workbook/FailureInjector.h"
#include "platform/workbook/XlsxFileFormat.h"

#include "RecordingMessageSink.h"
#include "RunningAppFixture.h"

// A running spreadsheet application with one blank workbook that reads and
// writes .xlsx, a fresh document object, recorded messages and the
// settings at their start values.
class QuorelTest : public RunningAppTest<wb::XlsxFileFormat> {
protected:
    void SetUp() override
    {
        ResetGlobals();
        RunningAppTest::SetUp();
    }
    void TearDown() override
    {
        RunningAppTest::TearDown();
        ResetGlobals();
    }
    // A new sheet after the last one, active, under the name.
    wb::WorksheetPtr AddSheet(const QString& name)
    {
        auto s = book->AddWorksheet(nullptr, book->Worksheets(book->Count()).get());
        s->SetName(name);
        return s;
    }

    clsQuorel quorel;
    RecordingMessageSink messages;
};
