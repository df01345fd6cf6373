#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "TestSupport.h"
#include "XlsxFixture.h"

using namespace wb;

namespace {

// Converts a file with a spreadsheet program run headless, in a profile of
// its own inside the test's folder. Gives the converted file, empty on failure.
QString Convert(const QString& office, const QString& file, const QString& format, const QString& folder,
                const QString& profile)
{
    QProcess p;
    p.start(office, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                     QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                     QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), folder, file});
    if (!p.waitForFinished(180000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        ADD_FAILURE() << "conversion to " << format.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    const QString out = QDir(folder).filePath(QFileInfo(file).completeBaseName() + u'.' + format);
    return QFileInfo::exists(out) ? out : QString();
}

TEST_F(XlsxTest, ASavedWorkbookOpensInLibreOfficeWithTheSameResults)
{
    QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (office.isEmpty())
        GTEST_SKIP() << "no spreadsheet program (soffice) on this machine";

    sheet->SetName(QStringLiteral("список"));
    R(QStringLiteral("A1")).SetValue(2);
    R(QStringLiteral("A2")).SetValue(3);
    R(QStringLiteral("A3")).SetFormula(QStringLiteral("=SUM(A1:A2)"));
    sheet->SetCachedValue(3, 1, Value(5));
    R(QStringLiteral("B1")).SetValue(Value(QStringLiteral("О1,А,")));
    R(QStringLiteral("B2")).SetFormula(QStringLiteral("=LEFT(B1,FIND(\",\",B1)-1)"));
    sheet->SetCachedValue(2, 2, Value(QStringLiteral("О1")));
    // A result cached wrong on purpose shows that the program recomputes.
    R(QStringLiteral("C1")).SetFormula(QStringLiteral("=A1*10"));
    sheet->SetCachedValue(1, 3, Value(999));
    R(QStringLiteral("A1:B1")).Font().SetBold(true);
    R(QStringLiteral("D1:E2")).Merge();
    R(QStringLiteral("A5")).SetValue(Value(QStringLiteral("Ra 3,2")));
    R(QStringLiteral("A5")).CharactersFont(2, 1).SetSubscript(true);
    sheet->GetPageSetup().SetPrintArea(QStringLiteral("$A$1:$E$10"));
    const auto doc = book->AddWorksheet(nullptr, sheet.get());
    doc->SetName(QStringLiteral("АБВГ.123"));
    doc->RangeAt(QStringLiteral("A1")).SetFormula(QStringLiteral("=список!A3*2"));
    doc->SetCachedValue(1, 1, Value(10));

    const QString path = Path(QStringLiteral("книга.xlsx"));
    QString error;
    ASSERT_TRUE(xlsx::SaveWorkbook(*book, path, &error)) << error.toStdString();
    // The program keeps cached results unless told to recompute on loading.
    const QString profile = Path(QStringLiteral("profile"));
    ASSERT_TRUE(WriteFileBytes(profile + QStringLiteral("/user/registrymodifications.xcu"), R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
)"));

    const QString pdf = Convert(office, path, QStringLiteral("pdf"), Path(QStringLiteral("pdf")), profile);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(ReadFileBytes(pdf).startsWith("%PDF"));

    // The program's own file of the workbook holds its recomputed results.
    const QString own = Convert(office, path, QStringLiteral("xlsx"), Path(QStringLiteral("own")), profile);
    ASSERT_FALSE(own.isEmpty());
    const auto reread = app->OpenWorkbook(own);
    const auto s1 = reread->Worksheets(QStringLiteral("список"));
    const auto s2 = reread->Worksheets(QStringLiteral("АБВГ.123"));
    EXPECT_EQ(s1->RangeAt(QStringLiteral("C1")).Value(), Value(20)) << "the program did not recompute";
    EXPECT_EQ(s1->RangeAt(QStringLiteral("A3")).Value(), Value(5));
    EXPECT_EQ(s1->RangeAt(QStringLiteral("B2")).Value(), Value(QStringLiteral("О1")));
    EXPECT_EQ(s2->RangeAt(QStringLiteral("A1")).Value(), Value(10));
    EXPECT_EQ(s1->RangeAt(QStringLiteral("A3")).Formula(), QStringLiteral("=SUM(A1:A2)"));
    EXPECT_EQ(s1->RangeAt(QStringLiteral("A1")).Font().Bold(), true);
    EXPECT_EQ(s1->MergeAreaOf(2, 5), (CellRange{1, 4, 2, 5}));
    EXPECT_EQ(s1->RangeAt(QStringLiteral("A5")).CharactersFont(2, 1).Subscript(), true);
    EXPECT_EQ(s1->GetPageSetup().PrintArea(), QStringLiteral("$A$1:$E$10"));
}

} // namespace
