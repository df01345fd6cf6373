#pragma once
#include <gtest/gtest.h>

#include <ostream>

#include "app/Globals.h"
#include "excel/clsQuorel.h"
#include "platform/workbook/Error.h"
#include "platform/workbook/FailureInjector.h"
#include "platform/workbook/XlsxFileFormat.h"

#include "RecordingMessageSink.h"
#include "RunningAppFixture.h"

// Cell values in failure messages.
namespace wb {
inline void PrintTo(const Value& v, std::ostream* os)
{
    *os << int(v.kind()) << ':' << '"' << v.ToString().toStdString() << '"';
}
} // namespace wb

// The register column under the caption, 0 when the header lacks it.
inline int SpisColumnOf(const wb::WorksheetPtr& spis, const QString& caption)
{
    for (int c = 1; c <= spis->UsedArea().right; ++c)
        if (spis->Cells(1, c).Value() == wb::Value(caption))
            return c;
    return 0;
}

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
