#pragma once
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

#include "platform/workbook/Application.h"
#include "platform/workbook/XlsxReader.h"
#include "platform/workbook/XlsxWriter.h"

// A workbook file as another program sees it: read on its own, apart from
// the workbooks the running application holds.
inline wb::WorkbookPtr WorkbookOnDisk(const QString& path)
{
    auto book = std::make_shared<wb::Workbook>(&wb::Application::Start());
    QString error;
    EXPECT_TRUE(wb::xlsx::LoadWorkbook(path, *book, &error)) << error.toStdString();
    return book;
}

// The shown text of a cell of the file's sheet.
inline QString CellOnDisk(const QString& path, const QString& sheet, int row, int column)
{
    // The book stays alive while the cell is read: the sheet reads its styles.
    const wb::WorkbookPtr book = WorkbookOnDisk(path);
    const wb::WorksheetPtr ws = book->FindWorksheet(sheet);
    return ws ? ws->Cells(row, column).Text().value_or(QString()) : QStringLiteral("(no sheet)");
}

// Another program changes the file and saves it, a moment after the
// file's last write (file times may be coarser than two writes in a row).
inline void ChangeOnDisk(const QString& path, const std::function<void(wb::Workbook&)>& change)
{
    const QDateTime before = QFileInfo(path).lastModified();
    const wb::WorkbookPtr book = WorkbookOnDisk(path);
    change(*book);
    QString error;
    ASSERT_TRUE(wb::xlsx::SaveWorkbook(*book, path, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(before.addSecs(2), QFileDevice::FileModificationTime));
}

// Another program writes a value into a cell of the file's sheet and saves it.
inline void ChangeOnDisk(const QString& path, const QString& sheet, int row, int column, const wb::Value& value)
{
    ChangeOnDisk(path, [&](wb::Workbook& book) {
        const wb::WorksheetPtr ws = book.FindWorksheet(sheet);
        ASSERT_TRUE(ws) << sheet.toStdString();
        ws->Cells(row, column).SetValue(value);
    });
}
