#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "QuorelFixture.h"
#include "TestSupport.h"
#include "platform/workbook/XlsxWriter.h"

using namespace wb;

namespace {

// Everything a head cell shows, in one line.
QString Look(Worksheet& ws, int row, int column)
{
    Range r = ws.Cells(row, column);
    FontRef f = r.Font();
    return QStringLiteral("%1 | %2 %3 i%4 u%5 | h%6 v%7 o%8 w%9 s%10 | %11 | %12x%13")
        .arg(r.Value().ToString(), f.Name().value_or("?"))
        .arg(f.Size().value_or(-1))
        .arg(f.Italic().value_or(false))
        .arg(f.Underline().value_or(0))
        .arg(r.HorizontalAlignment().value_or(0))
        .arg(r.VerticalAlignment().value_or(0))
        .arg(r.Orientation().value_or(0))
        .arg(r.WrapText().value_or(false))
        .arg(r.ShrinkToFit().value_or(false))
        .arg(r.NumberFormat().value_or("?"))
        .arg(ws.ColumnWidth(column))
        .arg(ws.RowHeight(row));
}

std::vector<std::string> Head(Worksheet& ws, int rows)
{
    std::vector<std::string> cells;
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= 18; ++column)
            cells.push_back(QStringLiteral("%1%2: %3").arg(ColumnLetters(column)).arg(row).arg(Look(ws, row, column)).toStdString());
    return cells;
}

// A workbook as the specification output leaves it: the register and tree
// sheets, a specification and a group specification.
class SavedSpecificationTest : public QuorelTest {
protected:
    void SetUp() override
    {
        QuorelTest::SetUp();
        sheet->SetName("список");
        AddSheet("дерево");
        spa = AddSheet("АБВГ.301318.002");
        cfgLanguageSpec = "0";
        quorel.Blank("Arial", false, spa);
        quorel.ColumnsWidthAndHead_SPA("Arial", true);
        quorel.SplitRowAndFreezPanes(spa, 75, 1);
        spa->RangeAt("D3").SetValue("АБВГ.301318.002 СБ");
        spa->RangeAt("E3").SetValue("Сборочный чертеж");
        spb = AddSheet("АБВГ.301318.001");
        quorel.Blank("Arial", false, spb);
        quorel.ColumnsWidthAndHead_SPB("Arial", true, 3);
        quorel.SplitRowAndFreezPanes(spb, 75, 6);
        const QStringList executions{"-", "01", "02"};
        for (int i = 0; i < executions.size(); ++i)
            spb->Cells(2, 6 + i).SetValue(executions[i]);
        ASSERT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
    }

    WorksheetPtr spa;
    WorksheetPtr spb;
};

TEST_F(SavedSpecificationTest, HeadsComeBackUnchangedFromTheFile)
{
    const QString path = dir.filePath("спецификация.xlsx");
    book->SaveAs(path);
    const auto spaHead = Head(*spa, 1), spbHead = Head(*spb, 6);
    const QList<CellRange> spbMerges = spb->Merges();
    const QList<Hyperlink> spaLinks = spa->Hyperlinks();
    book->Close(false);

    const auto reread = app->OpenWorkbook(path);
    const auto spa2 = reread->Worksheets("АБВГ.301318.002");
    const auto spb2 = reread->Worksheets("АБВГ.301318.001");
    EXPECT_EQ(Head(*spa2, 1), spaHead);
    EXPECT_EQ(Head(*spb2, 6), spbHead);
    EXPECT_EQ(spb2->Merges(), spbMerges);
    EXPECT_EQ(spa2->Hyperlinks(), spaLinks);
    EXPECT_EQ(spb2->View().FrozenRows(), 6);
    EXPECT_EQ(spa2->View().Zoom(), 75);
}

// Converts with a spreadsheet program run headless, in a profile of its own;
// the PDF's path, empty on failure.
QString ConvertToPdf(const QString& office, const QString& file, const QString& folder)
{
    QProcess p;
    p.start(office, {"--headless", "--norestore",
                     "-env:UserInstallation=" + QUrl::fromLocalFile(folder + "/profile").toString(), "--convert-to",
                     "pdf", "--outdir", folder, file});
    if (!p.waitForFinished(180000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished(5000);
        ADD_FAILURE() << "conversion failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    const QString pdf = QDir(folder).filePath(QFileInfo(file).completeBaseName() + ".pdf");
    return QFileInfo::exists(pdf) ? pdf : QString();
}

TEST_F(SavedSpecificationTest, ASpreadsheetProgramPrintsTheSavedWorkbook)
{
    const QString office = QStandardPaths::findExecutable("soffice");
    if (office.isEmpty())
        GTEST_SKIP() << "no spreadsheet program (soffice) on this machine";
    const QString path = dir.filePath("спецификация.xlsx");
    book->SaveAs(path);
    const QString pdf = ConvertToPdf(office, path, dir.filePath("pdf"));
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(ReadFileBytes(pdf).startsWith("%PDF"));
}

} // namespace
