/*
 * Runs the host tool as a separate process to start the application and open a two-sheet drawing,
 * then checks that the fixture's tovrin object finds that drawing active on its first sheet.
 */
#include "TestSupport.h"
#include <QProcess>
#include <gtest/gtest.h>

#include "cad/TovrinFixture.h"

// The program sees what a person does with tovrin-host.
TEST_F(TovrinTest, DrawingOpenedWithTheHostToolIsActive)
{
    const QString host = BinaryPath(QStringLiteral("tools/tovrin-host/tovrin-host"));
    const QString drawingPath =
        SaveDrawing(QStringLiteral("A.SLDDRW"), {QStringLiteral("Лист1"), QStringLiteral("Лист2")});
    // The order matters: start has to finish before open is sent, so each process is waited for
    // and its exit code checked within the loop.
    for (const QStringList& arguments : {QStringList{QStringLiteral("cad"), QStringLiteral("start")},
                                         QStringList{QStringLiteral("cad"), QStringLiteral("open"), drawingPath}}) {
        QProcess process;
        process.start(host, arguments);
        ASSERT_TRUE(process.waitForFinished(30000)) << host.toStdString();
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
    const std::optional<clsTovrin::ActiveDrawing> drawing = tovrin.IsDrawDoc(nullptr);
    ASSERT_TRUE(drawing);
    EXPECT_EQ(drawing->ffnDrawDoc, drawingPath);
    EXPECT_EQ(drawing->nSheetsCount, 2);
    EXPECT_EQ(drawing->nActiveSheetNumber, 1);
    EXPECT_EQ(drawing->sActiveSheetName, QStringLiteral("Лист1"));
    EXPECT_TRUE(sink.messages.isEmpty());
}
