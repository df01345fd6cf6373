/*
 * Keeps a workbook's sheets in order, tracks the active one and ties the book to its file. A full
 * name equal to the bare name marks a book that has no file yet. m_file holds the file's stamp
 * from the last read or write; saving and InStepWithFile compare it with the disk to notice
 * changes by other programs. Detach takes the book out of the application and cuts its sheets
 * loose.
 */
#include "platform/workbook/Workbook.h"

#include <QDir>
#include <QFileInfo>

#include "platform/workbook/Application.h"
#include "platform/workbook/Error.h"
#include "platform/workbook/FailureInjector.h"

namespace wb {

namespace {

[[noreturn]] void Closed()
{
    Raise(ErrApplication, QStringLiteral("Книга закрыта"));
}

} // namespace

Workbook::Workbook(Application* app) : m_app(app) {}

FileBytes::FileStamp Workbook::StampAt(const QString& path)
{
    FileBytes::FileStamp stamp;
    FileBytes::StampOf(path, stamp);
    return stamp;
}

QString Workbook::Path() const
{
    if (m_fullName == m_name)
        return {};
    return QFileInfo(m_fullName).absolutePath();
}

int Workbook::IndexOf(const Worksheet* sheet) const
{
    for (int i = 0; i < m_sheets.size(); ++i)
        if (m_sheets[i].get() == sheet)
            return i;
    return -1;
}

WorksheetPtr Workbook::Worksheets(int index) const
{
    Check("Workbook.Worksheets");
    if (index < 1 || index > m_sheets.size())
        Raise(ErrSubscript,
              Commun::kErrSubscript + QStringLiteral(": в книге «%1» нет листа %2").arg(m_name).arg(index));
    return m_sheets[index - 1];
}

WorksheetPtr Workbook::Worksheets(const QString& name) const
{
    Check("Workbook.Worksheets");
    const auto s = FindWorksheet(name);
    if (!s)
        Raise(ErrSubscript, Commun::kErrSubscript + QStringLiteral(": в книге «%1» нет листа «%2»").arg(m_name, name));
    return s;
}

WorksheetPtr Workbook::FindWorksheet(const QString& name) const
{
    for (const auto& s : m_sheets)
        if (s->Name().compare(name, Qt::CaseInsensitive) == 0)
            return s;
    return nullptr;
}

// Counts on past names already taken: from 2, with number 3 in use, the new name ends in 4.
QString Workbook::NewSheetName()
{
    QString name;
    do
        name = QStringLiteral("Лист") + QString::number(++m_sheetCounter);
    while (FindWorksheet(name));
    return name;
}

WorksheetPtr Workbook::AddWorksheet(Worksheet* before, Worksheet* after)
{
    Check("Worksheets.Add");
    if (IsClosed())
        Closed();
    if ((before && IndexOf(before) < 0) || (after && IndexOf(after) < 0))
        Raise(ErrApplication, QStringLiteral("Лист не добавлен: указанный лист не из этой книги"));
    // `before` wins over `after`; with neither, the new sheet goes in front of the active one, or
    // at the end if none is active.
    int at = int(m_sheets.size());
    if (before)
        at = IndexOf(before);
    else if (after)
        at = IndexOf(after) + 1;
    else if (const auto active = m_active.lock())
        at = IndexOf(active.get());
    auto sheet = std::make_shared<Worksheet>(this, NewSheetName());
    m_sheets.insert(at, sheet);
    m_active = sheet;
    m_saved = false;
    m_formulaData.reset();
    return sheet;
}

WorksheetPtr Workbook::ActiveSheet() const
{
    return m_active.lock();
}

void Workbook::Activate()
{
    Check("Workbook.Activate");
    if (IsClosed())
        Closed();
    m_app->MakeActive(this);
}

// Returns the reason for refusal, or an empty text for a usable name. `renamed` is left out of the
// search for duplicates, so a sheet can change just the letter case of its own name.
QString Workbook::CheckSheetName(const QString& name, const Worksheet* renamed) const
{
    if (name.isEmpty())
        return QStringLiteral("Имя листа пустое");
    // Counted in UTF-16 units, so a character outside the basic plane takes two.
    if (name.size() > 31)
        return QStringLiteral("Имя листа длиннее 31 знака");
    for (const QChar c : name)
        if (QStringLiteral("[]:*?/\\").contains(c))
            return QStringLiteral("Имя листа содержит один из знаков [ ] : * ? / \\");
    if (name.startsWith(u'\'') || name.endsWith(u'\''))
        return QStringLiteral("Имя листа начинается или кончается апострофом");
    for (const auto& s : m_sheets)
        if (s.get() != renamed && s->Name().compare(name, Qt::CaseInsensitive) == 0)
            return QStringLiteral("Лист с именем «%1» уже есть в книге").arg(name);
    return {};
}

void Workbook::Rename(Worksheet* sheet, const QString& name)
{
    // Returning early keeps m_saved as it is when nothing changes.
    if (sheet->Name() == name)
        return;
    const QString reason = CheckSheetName(name, sheet);
    if (!reason.isEmpty())
        Raise(ErrApplication, reason);
    sheet->m_name = name;
    m_saved = false;
    m_formulaData.reset();
}

void Workbook::MoveSheet(Worksheet* sheet, Worksheet* before, Worksheet* after)
{
    const int from = IndexOf(sheet);
    if (from < 0 || (before && IndexOf(before) < 0) || (after && IndexOf(after) < 0) || (!before && !after))
        Raise(ErrApplication,
              QStringLiteral("Лист не перемещен: не указано, перед каким или после какого листа этой книги"));
    // Past this point neither may be the moved sheet, since IndexOf couldn't find it once it is
    // taken out.
    if (before == sheet || after == sheet)
        return;
    const WorksheetPtr keep = m_sheets.takeAt(from);
    // Looked up after the removal, as later sheets have moved down by one: for A, B, C, moving A
    // after C finds C at 1 and inserts at 2, giving B, C, A.
    const int at = before ? IndexOf(before) : IndexOf(after) + 1;
    m_sheets.insert(at, keep);
    m_saved = false;
}

void Workbook::DeleteSheet(Worksheet* sheet)
{
    const int i = IndexOf(sheet);
    if (i < 0)
        return;
    if (m_sheets.size() == 1)
        Raise(ErrApplication, QStringLiteral("Лист не удален: в книге должен остаться хотя бы один лист"));
    if (!m_app->Clipboard().IsNothing() && m_app->Clipboard().Sheet().get() == sheet)
        m_app->SetCutCopyMode(false);
    const bool wasActive = m_active.lock().get() == sheet;
    // `keep` holds the sheet alive through Detach, after the list has let it go.
    const WorksheetPtr keep = m_sheets.takeAt(i);
    keep->Detach();
    // The next sheet becomes active, or else the new last one: deleting the third of 3 gives
    // qMin(2, 1) = 1, the second sheet.
    if (wasActive)
        m_active = m_sheets[qMin(i, int(m_sheets.size()) - 1)];
    m_saved = false;
    m_formulaData.reset();
}

void Workbook::Save()
{
    Check("Workbook.Save");
    if (IsClosed())
        Closed();
    if (m_fullName == m_name)
        Raise(ErrApplication,
              QStringLiteral("Книга «%1» еще не сохранялась в файл: ее нужно сохранить под именем").arg(m_name));
    if (m_readOnly)
        Raise(ErrApplication,
              QStringLiteral("Книга «%1» открыта только для чтения: ее можно сохранить только под другим именем")
                  .arg(m_fullName));
    RaiseWithoutFolder(m_fullName);
    if (!Application::FileFormat())
        RaiseNoFileFormat(m_fullName);
    RaiseWhenFileChanged();
    Application::FileFormat()->Save(*this, m_fullName);
    // Stamped after writing, so that the book's own save doesn't count as a change by another
    // program.
    m_file = StampAt(m_fullName);
    m_saved = true;
}

void Workbook::SaveAs(const QString& path)
{
    Check("Workbook.SaveAs");
    if (IsClosed())
        Closed();
    const QFileInfo fi(path);
    if (fi.fileName().isEmpty())
        Raise(ErrApplication, QStringLiteral("Книга «%1» не сохранена: не указано имя файла").arg(m_name));
    const QString full = fi.absoluteFilePath();
    RaiseWithoutFolder(full);
    // Only file names are compared, so an equal name in another folder is refused too.
    for (const auto& b : m_app->Workbooks())
        if (b.get() != this && b->Name().compare(fi.fileName(), Qt::CaseInsensitive) == 0)
            Raise(ErrApplication,
                  QStringLiteral("Книга не сохранена в «%1»: открыта другая книга с тем же именем").arg(full));
    if (!Application::FileFormat())
        RaiseNoFileFormat(full);
    // m_file describes the book's present file, so it can't tell anything about a different
    // target.
    if (full == m_fullName)
        RaiseWhenFileChanged();
    Application::FileFormat()->Save(*this, full);
    // The new name takes hold only after the writing; if the writer raises, the book keeps its old
    // one.
    m_file = StampAt(full);
    m_fullName = full;
    m_name = fi.fileName();
    m_readOnly = false;
    m_saved = true;
}

void Workbook::RaiseWithoutFolder(const QString& path) const
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir())
        Raise(ErrApplication,
              QStringLiteral("Книга «%1» не сохранена: нет папки «%2»").arg(m_name, QDir::toNativeSeparators(folder)));
}

void Workbook::RaiseWhenFileChanged() const
{
    if (FileChanged())
        Raise(ErrApplication, QStringLiteral("Книга «%1» не сохранена: ее файл изменен другой программой после того, "
                                             "как книга была прочитана или сохранена")
                                  .arg(m_fullName));
}

bool Workbook::FileChanged() const
{
    if (IsClosed() || m_fullName == m_name)
        return false;
    const FileBytes::FileStamp now = StampAt(m_fullName);
    // A missing file doesn't count as changed, so Save can write it anew.
    return now.bExists && now != m_file;
}

bool Workbook::FileGone() const
{
    if (IsClosed() || m_fullName == m_name)
        return false;
    FileBytes::FileStamp now;
    return FileBytes::StampOf(m_fullName, now) && !now.bExists;
}

void Workbook::Reload()
{
    Check("Workbook.Reload");
    if (IsClosed())
        Closed();
    if (m_fullName == m_name)
        Raise(ErrApplication, QStringLiteral("Книга «%1» еще не сохранялась в файл: читать нечего").arg(m_name));
    if (!Application::FileFormat())
        RaiseNoFileFormat(m_fullName);
    // Taken before the reading: a change made meanwhile shows next time.
    const FileBytes::FileStamp stamp = StampAt(m_fullName);
    // Read into a separate book, so that a reading that raises leaves this one's sheets and styles
    // alone.
    const auto fresh = std::make_shared<Workbook>(m_app);
    Application::FileFormat()->Load(m_fullName, *fresh);
    if (fresh->Count() == 0)
        Raise(ErrApplication, QStringLiteral("В книге «%1» нет листов.").arg(m_fullName));

    const WorksheetPtr active = m_active.lock();
    const Range clipboard = m_app->Clipboard();
    if (!clipboard.IsNothing() && clipboard.Sheet()->Parent() == this)
        m_app->SetCutCopyMode(false);
    for (const auto& s : m_sheets)
        s->Detach();
    // The fresh sheets move over together with the style table they were loaded with, and get this
    // book as parent in place of the temporary one.
    m_sheets = fresh->m_sheets;
    fresh->m_sheets.clear();
    for (const auto& s : m_sheets)
        s->m_parent = this;
    m_styles = std::move(fresh->m_styles);
    m_sheetCounter = fresh->m_sheetCounter;
    m_formulaData.reset();
    // `active` still holds the detached old sheet, so its name can be read. A sheet of that name
    // is preferred, then the one active in the fresh book, then the first.
    WorksheetPtr now = active ? FindWorksheet(active->Name()) : nullptr;
    if (!now)
        now = fresh->m_active.lock();
    m_active = now ? now : m_sheets.first();
    m_file = stamp;
    m_saved = true;
}

// False only when both the book and its file have changed, because reloading would then lose the
// unsaved changes.
bool Workbook::InStepWithFile()
{
    if (!FileChanged())
        return true;
    if (!m_saved)
        return false;
    Reload();
    return true;
}

void Workbook::Close(std::optional<bool> saveChanges)
{
    Check("Workbook.Close");
    if (IsClosed())
        Closed();
    // No answer closes without saving, like false. Save runs while the book is still attached, and
    // an error raised in it keeps the book open.
    if (saveChanges.value_or(false) && !m_saved)
        Save();
    Detach();
}

void Workbook::Detach()
{
    Application* app = m_app;
    // Removal from the application may drop the last other reference, so `self` keeps the book
    // alive until the end. This needs the book to be owned by a shared_ptr.
    const auto self = shared_from_this();
    app->Remove(this);
    for (const auto& s : m_sheets)
        s->Detach();
    m_app = nullptr;
}

} // namespace wb
