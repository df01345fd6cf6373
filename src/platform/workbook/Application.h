#pragma once
#include <QList>
#include <QString>
#include <memory>

#include "platform/workbook/Hooks.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/Workbook.h"

namespace wb {

// The spreadsheet application: one per process. It is either running or
// not; Start() gives the running one or starts it, Quit() ends it.
class Application {
public:
    static Application* Running();
    static Application& Start();

    // Switches, each read back as set.
    int Calculation() const { return m_calculation; }
    void SetCalculation(int mode); // xlCalculationAutomatic, xlCalculationManual
    bool DisplayAlerts() const { return m_alerts; }
    void SetDisplayAlerts(bool on);
    bool DisplayStatusBar() const { return m_statusBar; }
    void SetDisplayStatusBar(bool on);
    bool ScreenUpdating() const { return m_screenUpdating; }
    void SetScreenUpdating(bool on);
    bool EnableEvents() const { return m_events; }
    void SetEnableEvents(bool on);
    bool Visible() const { return m_visible; }
    void SetVisible(bool on);
    int Cursor() const { return m_cursor; }
    void SetCursor(int cursor); // xlDefault, xlWait, xlNorthwestArrow, xlIBeam
    int SheetsInNewWorkbook() const { return m_sheetsInNew; }
    void SetSheetsInNewWorkbook(int count); // 1..255
    QString Version() const { return m_version; }
    void SetVersion(const QString& version) { m_version = version; }
    qint64 Hwnd() const { return m_hwnd; }
    // Stands in for the system's window-update lock: one window at a time,
    // 0 releases it. False while another window holds it.
    bool LockWindowUpdate(qint64 hwnd);
    qint64 LockedWindow() const { return m_lockedWindow; }
    int CutCopyMode() const;        // 0, xlCopy or xlCut
    void SetCutCopyMode(bool keep); // false empties the clipboard

    // Workbooks in the order they were opened.
    int WorkbooksCount() const { return int(m_books.size()); }
    QList<WorkbookPtr> Workbooks() const { return m_books; }
    WorkbookPtr Workbooks(int index) const; // 1-based; raises when out of range
    // By full name, else by name; letter case ignored. Null when not open.
    WorkbookPtr FindWorkbook(const QString& name) const;
    // A new workbook from a template file, or blank with SheetsInNewWorkbook
    // sheets. It becomes active.
    WorkbookPtr AddWorkbook(const QString& templatePath = {});
    // Opens a workbook file; a workbook already open under that path is
    // returned, read again first when another program changed its file
    // since (raises when it holds unsaved changes too).
    WorkbookPtr OpenWorkbook(const QString& path, bool readOnly = false);
    WorkbookPtr ActiveWorkbook() const;
    WorksheetPtr ActiveSheet() const;
    // The view of the active sheet; raises when no workbook is open.
    WindowView& ActiveWindow();
    void Calculate();
    // Closes every workbook without saving and stops the application.
    void Quit();

    // The modules that extend the model (process-wide, kept over Quit).
    static void SetFormulaEngine(FormulaEngine* engine);
    static FormulaEngine* Formulas();
    static void SetFileFormat(WorkbookFileFormat* format);
    static WorkbookFileFormat* FileFormat();

    // The remembered search and the clipboard (Range::Find, Copy, Cut).
    struct FindState {
        QString what;
        int lookIn = xlValues;
        int lookAt = xlPart;
    };
    FindState& LastFind() { return m_find; }
    Range Clipboard() const { return m_clipboard; }
    void SetClipboard(const Range& r, int mode);

private:
    friend class Workbook;
    friend class Worksheet;
    Application();
    void Remove(Workbook* book);
    void MakeActive(Workbook* book);
    QString NewBookName(const QString& base);

    int m_calculation = xlCalculationAutomatic;
    bool m_alerts = true;
    bool m_statusBar = true;
    bool m_screenUpdating = true;
    bool m_events = true;
    bool m_visible = false;
    int m_cursor = xlDefault;
    int m_sheetsInNew = 1;
    QString m_version = QStringLiteral("16.0");
    qint64 m_hwnd;
    qint64 m_lockedWindow = 0;
    QList<WorkbookPtr> m_books;
    std::weak_ptr<Workbook> m_active;
    FindState m_find;
    Range m_clipboard;
    int m_clipboardMode = 0;
    QHash<QString, int> m_bookCounters;
};

} // namespace wb
