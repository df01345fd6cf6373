#pragma once
#include <QList>
#include <QString>
#include <memory>

#include "app/FileBytes.h"
#include "platform/workbook/Styles.h"
#include "platform/workbook/Worksheet.h"

namespace wb {

class Application;

// One open workbook: its sheets in order, its name and file, and the
// formats its cells share.
class Workbook : public std::enable_shared_from_this<Workbook> {
public:
    explicit Workbook(Application* app);
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    Application* App() const { return m_app; }
    bool IsClosed() const { return m_app == nullptr; }
    QString Name() const { return m_name; }
    // The file path; the bare name while the workbook was never saved.
    QString FullName() const { return m_fullName; }
    QString Path() const; // folder of the file; empty when never saved
    bool ReadOnly() const { return m_readOnly; }

    int Count() const { return int(m_sheets.size()); }
    WorksheetPtr Worksheets(int index) const;              // 1-based; raises when out of range
    WorksheetPtr Worksheets(const QString& name) const;    // ignoring case; raises when absent
    WorksheetPtr FindWorksheet(const QString& name) const; // ignoring case; null when absent
    QList<WorksheetPtr> AllWorksheets() const { return m_sheets; }
    // A new sheet before or after the given one; with neither, before the
    // active sheet. The new sheet becomes active.
    WorksheetPtr AddWorksheet(Worksheet* before = nullptr, Worksheet* after = nullptr);
    WorksheetPtr ActiveSheet() const;
    void Activate();

    // The sheet-name rules: 1 to 31 characters, none of []:*?/\, not
    // beginning or ending with an apostrophe, unique ignoring case.
    // Returns the reason a name is refused, empty when it is accepted.
    QString CheckSheetName(const QString& name, const Worksheet* renamed) const;

    bool Saved() const { return m_saved; }
    void SetSaved(bool saved) { m_saved = saved; }
    // Both refuse a file whose folder is not there, naming the folder, and
    // raise, the file left as it is, when another program changed the file
    // since this workbook last read or wrote it (SaveAs onto the workbook's
    // own file alike).
    void Save();
    void SaveAs(const QString& path);
    // Whether another program changed the file since this workbook last
    // read or wrote it, told by the file's stamp (another file put in its
    // place is a change too); false without a file and when the file is
    // gone.
    bool FileChanged() const;
    // Whether the file this workbook last read or wrote is no longer at its
    // name: removed or renamed by another program. False without a file.
    bool FileGone() const;
    // Reads the workbook again from its file as the file holds it now; what
    // it held unsaved is gone. The sheet of the active sheet's name stays
    // active. Raises, the workbook kept as it was, when the file cannot be
    // read.
    void Reload();
    // A workbook used again is first brought in step with its file: read
    // again when another program changed the file since. False, the
    // workbook left as it is, when it holds unsaved changes too: neither
    // may replace the other unasked. Raises as Reload.
    bool InStepWithFile();
    // saveChanges unset: an unsaved workbook is closed without saving.
    void Close(std::optional<bool> saveChanges = std::nullopt);

    StyleTable& Styles() { return m_styles; }
    const StyleTable& Styles() const { return m_styles; }

    // What the formula module keeps about this workbook; null until it
    // sets it and again after changes it is not told of.
    FormulaBookData* FormulaData() const { return m_formulaData.get(); }
    void SetFormulaData(std::unique_ptr<FormulaBookData> data) { m_formulaData = std::move(data); }

private:
    friend class Application;
    friend class Worksheet;
    // The stamp of the file at path; one without bExists when there is none
    // or it cannot be looked at.
    static FileBytes::FileStamp StampAt(const QString& path);
    void MoveSheet(Worksheet* sheet, Worksheet* before, Worksheet* after);
    void DeleteSheet(Worksheet* sheet);
    void Rename(Worksheet* sheet, const QString& name);
    QString NewSheetName();
    void Detach();
    int IndexOf(const Worksheet* sheet) const;
    // Raises, naming the folder, when the folder of the path is not there.
    void RaiseWithoutFolder(const QString& path) const;
    // Raises, naming the file, when another program changed it since.
    void RaiseWhenFileChanged() const;

    Application* m_app;
    QString m_name;
    QString m_fullName;
    bool m_readOnly = false;
    bool m_saved = true;
    // The file as this workbook last read or wrote it.
    FileBytes::FileStamp m_file;
    QList<WorksheetPtr> m_sheets;
    std::weak_ptr<Worksheet> m_active;
    StyleTable m_styles;
    int m_sheetCounter = 0;
    std::unique_ptr<FormulaBookData> m_formulaData;
};

using WorkbookPtr = std::shared_ptr<Workbook>;

} // namespace wb
