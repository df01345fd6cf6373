#pragma once
#include <QMap>
#include <gtest/gtest.h>

#include "platform/workbook/Application.h"
#include "platform/workbook/Error.h"
#include "platform/workbook/FailureInjector.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/XlsxFileFormat.h"
#include "platform/workbook/XlsxWriter.h"

#include "RunningAppFixture.h"

// A running application with the workbook file format and one blank
// workbook, and a temporary folder for its files.
class XlsxTest : public RunningAppTest<wb::XlsxFileFormat> {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }

    // Saves the workbook, opens the file as a second workbook and checks
    // that the two hold the same.
    wb::WorkbookPtr RoundTrip(const QString& name = QStringLiteral("book.xlsx"));

    // Formats the whole sheet as the blank editing sheets are: row height
    // 26, left alignment, Arial 14, all lines; row 1 43 points high, column C
    // bold, text in B2.
    void FormatWholeSheet();

    // A good file saved from the workbook.
    QString Good();
    // The good file with parts replaced (or left out, for null bytes).
    QString WithParts(const QString& name, const QMap<QString, QByteArray>& parts);
    QString WithPart(const QString& name, const QString& part, const QByteArray& bytes)
    {
        return WithParts(name, {{part, bytes}});
    }
};

// Everything the model holds of two workbooks, compared part by part.
void ExpectSameWorkbook(const wb::Workbook& expected, const wb::Workbook& actual);
