/*
 * Covers saving a workbook as a template, making a new workbook from it, and finding it under its
 * old extension. SaveWorkbook writes the .xltx, and AddWorkbook copies its sheets and formats into
 * a fresh workbook. TemplateFile maps an .xlt name to the .xltx beside it when there is one, and
 * Load must follow the same mapping.
 */
#include <QFile>

#include "TestSupport.h"
#include "XlsxFixture.h"
#include "platform/workbook/XlsxPackage.h"
#include "platform/workbook/XlsxZip.h"

using namespace wb;

namespace {

TEST_F(XlsxTest, TemplatesAreSavedAsTemplatesAndMakeNewWorkbooks)
{
    sheet->SetName(QStringLiteral("список"));
    R(QStringLiteral("A1")).SetValue(Value(QStringLiteral("Формат")));
    R(QStringLiteral("A1")).Font().SetBold(true);
    const QString path = Path(QStringLiteral("quorel.xltx"));
    QString error;
    ASSERT_TRUE(xlsx::SaveWorkbook(*book, path, &error)) << error.toStdString();
    xlsx::ZipReader zip;
    ASSERT_TRUE(zip.Open(path, &error));
    QByteArray types;
    ASSERT_TRUE(zip.Read(QStringLiteral("[Content_Types].xml"), &types, &error));
    // A template is told from a workbook by the content type inside the package, not just by the
    // extension.
    EXPECT_TRUE(types.contains(xlsx::ctype::kTemplate.toUtf8()));

    const auto made = app->AddWorkbook(path);
    // The new workbook is named after the template with a number added, and so is not tied to the
    // template file.
    EXPECT_EQ(made->Name(), QStringLiteral("quorel1"));
    EXPECT_EQ(made->Worksheets(1)->Name(), QStringLiteral("список"));
    EXPECT_EQ(made->Worksheets(1)->RangeAt(QStringLiteral("A1")).Font().Bold(), true);
}

TEST_F(XlsxTest, TheOldTemplateNameFindsTheNewTemplate)
{
    const QString old = Path(QStringLiteral("quorel.xlt"));
    EXPECT_EQ(TemplateFile(old), old) << "no template: the name stays and the caller makes a blank workbook";
    // Other extensions pass through unchanged.
    EXPECT_EQ(TemplateFile(Path(QStringLiteral("book.xlsx"))), Path(QStringLiteral("book.xlsx")));

    R(QStringLiteral("B2")).SetValue(Value(QStringLiteral("из шаблона")));
    QString error;
    ASSERT_TRUE(xlsx::SaveWorkbook(*book, Path(QStringLiteral("quorel.xltx")), &error));
    EXPECT_EQ(TemplateFile(old), Path(QStringLiteral("quorel.xltx")));

    // An old binary template beside the new one is passed over.
    ASSERT_TRUE(WriteFileBytes(old, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)));
    Workbook into(app);
    // Load is given the .xlt name, whose file holds just eight bytes, so B2 can come only from the
    // .xltx.
    format.Load(old, into);
    ASSERT_EQ(into.Count(), 1);
    EXPECT_EQ(into.Worksheets(1)->RangeAt(QStringLiteral("B2")).Value(), Value(QStringLiteral("из шаблона")));
}

} // namespace
