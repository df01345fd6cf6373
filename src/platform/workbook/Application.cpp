/*
 * Keeps the one running Application with its open workbooks, settings and clipboard, along with
 * the formula engine and file format shared by the process. Start creates the instance when there
 * is none and Quit destroys it, so a pointer from Running must not be used after Quit. The list of
 * books holds shared pointers, while the active book is held weakly. Raise does not return, so the
 * code after a failed test can count on the condition.
 */
#include "platform/workbook/Application.h"

#include <QFileInfo>

#include "platform/workbook/Error.h"
#include "platform/workbook/FailureInjector.h"
#include "platform/workbook/FormulaCalculator.h"
#include "platform/workbook/XlsxFileFormat.h"

namespace wb {

namespace {

// Returns a reference to the owning pointer itself, so that Start can fill it and Quit can empty
// it.
std::unique_ptr<Application>& RunningApp()
{
    static std::unique_ptr<Application> app;
    return app;
}

FormulaEngine* g_formulas = nullptr;
WorkbookFileFormat* g_fileFormat = nullptr;
qint64 g_nextHwnd = 0x10000;

// Makes a relative path absolute, so that OpenWorkbook can compare it with the full names of open
// books; the file need not exist.
QString Normalized(const QString& path)
{
    return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

} // namespace

// Steps the shared counter before use, so instances get different values; the first is 0x10010.
Application::Application() : m_hwnd(g_nextHwnd += 0x10) {}

Application* Application::Running()
{
    return RunningApp().get();
}

Application& Application::Start()
{
    if (!RunningApp()) {
        // Runs just when an instance is to be created, and before it is, so a refusal leaves none
        // behind.
        Check("Application.Start");
        RunningApp().reset(new Application());
        // An engine or file format set before the start is kept; the defaults fill in only what is
        // null.
        if (!g_formulas)
            g_formulas = &FormulaCalculator::Instance();
        if (!g_fileFormat) {
            static XlsxFileFormat xlsx;
            g_fileFormat = &xlsx;
        }
    }
    return *RunningApp();
}

void Application::SetCalculation(int mode)
{
    Check("Application.Calculation");
    if (mode != xlCalculationAutomatic && mode != xlCalculationManual)
        RaiseUnableToSet("Application", "Calculation");
    m_calculation = mode;
    // Recalculates at once, even if the mode was automatic already.
    if (mode == xlCalculationAutomatic)
        Calculate();
}

void Application::SetDisplayAlerts(bool on)
{
    Check("Application.DisplayAlerts");
    m_alerts = on;
}

void Application::SetDisplayStatusBar(bool on)
{
    Check("Application.DisplayStatusBar");
    m_statusBar = on;
}

void Application::SetScreenUpdating(bool on)
{
    Check("Application.ScreenUpdating");
    m_screenUpdating = on;
}

void Application::SetEnableEvents(bool on)
{
    Check("Application.EnableEvents");
    m_events = on;
}

void Application::SetVisible(bool on)
{
    Check("Application.Visible");
    m_visible = on;
}

void Application::SetCursor(int cursor)
{
    Check("Application.Cursor");
    if (cursor != xlDefault && cursor != xlWait && cursor != xlNorthwestArrow && cursor != xlIBeam)
        RaiseUnableToSet("Application", "Cursor");
    m_cursor = cursor;
}

void Application::SetSheetsInNewWorkbook(int count)
{
    Check("Application.SheetsInNewWorkbook");
    if (count < 1 || count > 255)
        Raise(ErrApplication, QStringLiteral("Число листов новой книги должно быть от 1 до 255"));
    m_sheetsInNew = count;
}

bool Application::LockWindowUpdate(qint64 hwnd)
{
    // One window at a time holds the lock. Another window is refused until 0 releases it, and the
    // holder may ask again.
    if (hwnd != 0 && m_lockedWindow != 0 && m_lockedWindow != hwnd)
        return false;
    m_lockedWindow = hwnd;
    return true;
}

int Application::CutCopyMode() const
{
    // An empty clipboard reports 0 whatever mode was stored last.
    return m_clipboard.IsNothing() ? 0 : m_clipboardMode;
}

void Application::SetCutCopyMode(bool keep)
{
    // True changes nothing; only false empties the clipboard.
    if (!keep) {
        m_clipboard = Range();
        m_clipboardMode = 0;
    }
}

void Application::SetClipboard(const Range& r, int mode)
{
    m_clipboard = r;
    m_clipboardMode = mode;
}

WorkbookPtr Application::Workbooks(int index) const
{
    if (index < 1 || index > m_books.size())
        Raise(ErrSubscript, Commun::kErrSubscript + QStringLiteral(": открытой книги %1 нет").arg(index));
    return m_books[index - 1];
}

// Two passes, so a match on the full name in a later book wins over a match on the short name in
// an earlier one.
WorkbookPtr Application::FindWorkbook(const QString& name) const
{
    for (const auto& b : m_books)
        if (b->FullName().compare(name, Qt::CaseInsensitive) == 0)
            return b;
    for (const auto& b : m_books)
        if (b->Name().compare(name, Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

QString Application::NewBookName(const QString& base)
{
    // Each base has its own counter, which does not go back when a book closes: "Книга1", then
    // "Книга2".
    return base + QString::number(++m_bookCounters[base]);
}

WorkbookPtr Application::AddWorkbook(const QString& templatePath)
{
    Check("Workbooks.Add");
    auto book = std::make_shared<Workbook>(this);
    if (templatePath.isEmpty()) {
        // The last sheet so far is passed along to place the new one; the first sheet has none,
        // and last() must not be called on an empty list.
        for (int i = 0; i < m_sheetsInNew; ++i)
            book->AddWorksheet(nullptr, book->Count() ? book->m_sheets.last().get() : nullptr);
        book->m_name = NewBookName(QStringLiteral("Книга"));
        book->m_active = book->m_sheets.first();
    } else {
        const QString path = TemplateFile(templatePath);
        // What is there and no file is refused by the reading, with why.
        if (!QFileInfo::exists(path))
            Raise(ErrApplication, QStringLiteral("Файл «%1» не найден.").arg(templatePath));
        if (!g_fileFormat)
            RaiseNoFileFormat(templatePath);
        g_fileFormat->Load(path, *book);
        if (book->Count() == 0)
            book->AddWorksheet();
        if (!book->m_active.lock())
            book->m_active = book->m_sheets.first();
        // A book made from a template is a new one: "Report.xltx" gives "Report1". The full name
        // below is this bare name too, so opening the template's own path does not find this book.
        book->m_name = NewBookName(QFileInfo(path).completeBaseName());
    }
    book->m_fullName = book->m_name;
    book->m_saved = true;
    // The book is listed only once it is complete, so an error raised above leaves the open books
    // and the active one as they were.
    m_books.append(book);
    m_active = book;
    return book;
}

WorkbookPtr Application::OpenWorkbook(const QString& path, bool readOnly)
{
    Check("Workbooks.Open");
    const QString full = Normalized(path);
    // A file already open is not loaded again: its book is returned as it is, without becoming
    // active or taking over readOnly. If it is out of step with the file, the call raises.
    for (const auto& b : m_books) {
        if (b->FullName().compare(full, Qt::CaseInsensitive) != 0)
            continue;
        if (!b->InStepWithFile())
            Raise(ErrApplication, QStringLiteral("Файл книги «%1» изменен другой программой, а в программе книга "
                                                 "изменена и не сохранена")
                                      .arg(full));
        return b;
    }
    const QFileInfo fi(full);
    if (!fi.exists())
        Raise(ErrApplication,
              QStringLiteral("Файл «%1» не найден. Проверьте имя файла и папку, в которой он лежит.").arg(path));
    // Two books with the same file name cannot be open together, even from different folders, as
    // FindWorkbook also looks them up by that name.
    for (const auto& b : m_books)
        if (b->Name().compare(fi.fileName(), Qt::CaseInsensitive) == 0)
            Raise(ErrApplication, QStringLiteral("Книга с именем «%1» уже открыта.").arg(fi.fileName()));
    if (!g_fileFormat)
        RaiseNoFileFormat(path);
    auto book = std::make_shared<Workbook>(this);
    // Stamped before reading, so a change to the file during the load still differs from the
    // stamp.
    book->m_file = Workbook::StampAt(full);
    g_fileFormat->Load(full, *book);
    // An opened file must have sheets, whereas a template without any is given one in AddWorkbook.
    if (book->Count() == 0)
        Raise(ErrApplication, QStringLiteral("В книге «%1» нет листов.").arg(path));
    if (!book->m_active.lock())
        book->m_active = book->m_sheets.first();
    book->m_fullName = full;
    book->m_name = fi.fileName();
    book->m_readOnly = readOnly;
    book->m_saved = true;
    m_books.append(book);
    m_active = book;
    return book;
}

WorkbookPtr Application::ActiveWorkbook() const
{
    return m_active.lock();
}

WorksheetPtr Application::ActiveSheet() const
{
    const auto b = ActiveWorkbook();
    return b ? b->ActiveSheet() : nullptr;
}

WindowView& Application::ActiveWindow()
{
    Check("Application.ActiveWindow");
    const auto s = ActiveSheet();
    if (!s)
        Raise(ErrObjectRequired, QStringLiteral("Нет открытой книги"));
    return s->View();
}

void Application::Calculate()
{
    Check("Application.Calculate");
    if (g_formulas)
        g_formulas->Calculate(*this);
}

void Application::Quit()
{
    Check("Application.Quit");
    // Loops over a copy, so books leaving m_books through Remove while they close do not disturb
    // it; the copy also keeps them alive meanwhile.
    const auto books = m_books;
    for (const auto& b : books)
        b->Close(false);
    // Destroys this object, so no member may be touched after it.
    RunningApp().reset();
}

void Application::Remove(Workbook* book)
{
    const int i =
        int(std::find_if(m_books.begin(), m_books.end(), [book](const WorkbookPtr& p) { return p.get() == book; })
            - m_books.begin());
    // A book that is not listed gives the index past the end and is ignored.
    if (i >= m_books.size())
        return;
    // Read before the removal: dropping the last shared pointer would free the book and empty the
    // weak pointer. The clipboard is cleared first as well, while the sheet it refers to still
    // exists.
    const bool wasActive = m_active.lock().get() == book;
    if (!m_clipboard.IsNothing() && m_clipboard.Sheet()->Parent() == book)
        SetCutCopyMode(false);
    m_books.removeAt(i);
    // The book that moved into the freed place becomes active, or the last one if there is none:
    // closing index 2 of three gives min(2, 1) = 1.
    if (wasActive)
        m_active = m_books.isEmpty() ? WorkbookPtr() : m_books[qMin(i, int(m_books.size()) - 1)];
}

// A book that is not in the list leaves the active one unchanged.
void Application::MakeActive(Workbook* book)
{
    for (const auto& b : m_books)
        if (b.get() == book)
            m_active = b;
}

void Application::SetFormulaEngine(FormulaEngine* engine)
{
    // Only the pointer is kept, so the engine must outlive its use. With null, Calculate does no
    // work until an engine is set or a new instance starts with the default.
    g_formulas = engine;
    // What the old engine kept about the workbooks is not the new one's.
    if (Application* app = Running())
        for (const WorkbookPtr& book : app->m_books)
            book->SetFormulaData(nullptr);
}

FormulaEngine* Application::Formulas()
{
    return g_formulas;
}

void Application::SetFileFormat(WorkbookFileFormat* format)
{
    // Not owned either. With null, OpenWorkbook and templates raise when they get as far as
    // loading.
    g_fileFormat = format;
}

WorkbookFileFormat* Application::FileFormat()
{
    return g_fileFormat;
}

} // namespace wb
