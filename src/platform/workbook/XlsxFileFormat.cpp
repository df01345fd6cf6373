/*
 * Connects the workbook's file format interface to the xlsx reader and writer, turning their false
 * results and error texts into raised errors. Loading first maps old template names through
 * TemplateFile; saving uses the path as given.
 */
#include "platform/workbook/XlsxFileFormat.h"

#include <QFileInfo>

#include "platform/workbook/Error.h"
#include "platform/workbook/XlsxReader.h"
#include "platform/workbook/XlsxWriter.h"

namespace wb {

QString TemplateFile(const QString& path)
{
    if (QFileInfo(path).suffix().compare(u"xlt", Qt::CaseInsensitive) != 0)
        return path;
    // Only the letter is appended, so "quorel.XLT" is looked up as "quorel.XLTx".
    const QString current = path + u'x';
    const QFileInfo there(current);
    return there.exists() || there.isSymLink() ? current : path;
}

void XlsxFileFormat::Load(const QString& path, Workbook& into)
{
    QString error;
    if (!xlsx::LoadWorkbook(TemplateFile(path), into, &error))
        Raise(ErrApplication, error);
}

void XlsxFileFormat::Save(Workbook& book, const QString& path)
{
    QString error;
    if (!xlsx::SaveWorkbook(book, path, &error))
        Raise(ErrApplication, error);
}

} // namespace wb
