#pragma once
#include <QString>

#include "platform/workbook/Hooks.h"

namespace wb {

// Workbook files on this platform: .xlsx workbooks and .xltx templates.
// Failures raise wb::Error with the reason.
class XlsxFileFormat : public WorkbookFileFormat {
public:
    void Load(const QString& path, Workbook& into) override;
    void Save(Workbook& book, const QString& path) override;
};

// The file a template name stands for: a name in the old template form
// ("quorel.xlt") is looked up as the same name in the new one
// ("quorel.xltx") in the same folder, when anything is at that name (a
// link to nothing too): what is no file there is refused when read, not
// passed over.
QString TemplateFile(const QString& path);

} // namespace wb
