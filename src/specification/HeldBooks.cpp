/*
 * Keeps the workbooks held by the spreadsheet application in step with their files around a
 * command. Books whose files are gone are closed, and two snapshots remember the saved state: one
 * restores the saved mark by itself when it is destroyed, the other acts only when PutBack is
 * called. Both snapshots hold weak references, so they do not keep a closed book alive. All of it
 * does nothing when there is no application.
 */
#include "specification/HeldBooks.h"

#include <algorithm>
#include <exception>

#include "app/Commun.h"
#include "app/CrLf.h"
#include "platform/workbook/Application.h"
#include "specification/SkipStep.h"

namespace Spec {

QString BothChangedText(const wb::Workbook& book, const QString& sDone)
{
    return QStringLiteral("Файл книги ") + book.FullName() + QStringLiteral(" изменен другой программой,") + kCrLf
           + QStringLiteral("а в программе книга изменена и не сохранена.") + kCrLf + sDone + kCrLf
           + QStringLiteral("Чтобы программа взяла книгу из файла, перезапустите ее (не сохраненное в ней будет "
                            "потеряно) и повторите команду.");
}

void LetGoOfBooksWithoutFile(wb::Application* app)
{
    if (!app)
        return;
    for (const wb::WorkbookPtr& book : app->Workbooks()) {
        if (!book->FileGone())
            continue;
        // The warning comes before the closing, while the book can still be asked for its name and
        // state.
        if (!book->Saved())
            Commun::MsgWarn(QStringLiteral("Файл книги ") + book->FullName()
                            + QStringLiteral(" удален или переименован другой программой,") + kCrLf
                            + QStringLiteral("а в программе книга изменена и не сохранена.") + kCrLf
                            + QStringLiteral("Книга закрыта: изменения, не сохраненные в файле, потеряны;") + kCrLf
                            + QStringLiteral("сохраненное раньше осталось в файле, если он переименован."));
        Skip([&] { book->Close(false); });
    }
}

ReadingLeavesSaved::ReadingLeavesSaved(const wb::Application* app)
{
    if (!app)
        return;
    // Only books saved at this moment are listed, so earlier unsaved changes of the user stay
    // marked as unsaved.
    for (const wb::WorkbookPtr& book : app->Workbooks())
        if (book->Saved())
            m_saved.append(book);
}

ReadingLeavesSaved::~ReadingLeavesSaved()
{
    // Books closed or destroyed in the meantime are passed over. Whatever changed a listed book
    // during the guard's life is marked as saved, so the guard should span the reading and no
    // editing by the user.
    for (const std::weak_ptr<wb::Workbook>& held : m_saved)
        if (const wb::WorkbookPtr book = held.lock(); book && !book->IsClosed())
            book->SetSaved(true);
}

// The application is kept as a plain pointer and not owned, so it must outlive this object.
BooksAsFound::BooksAsFound(wb::Application* app) : m_app(app)
{
    if (!app)
        return;
    // The unsaved books are listed, not the saved ones, so a book the command opens later is
    // absent from the list and counts as the command's own.
    for (const wb::WorkbookPtr& book : app->Workbooks())
        if (!book->Saved())
            m_unsaved.append(book);
}

void BooksAsFound::PutBack() const
{
    if (!m_app)
        return;
    for (const wb::WorkbookPtr& book : m_app->Workbooks()) {
        // A book destroyed since then locks to null and so equals no book still held.
        const auto same = [&](const std::weak_ptr<wb::Workbook>& held) { return held.lock() == book; };
        // Left alone are books with nothing to undo and books that already had unsaved changes, as
        // reading those again would lose the user's work.
        if (book->Saved() || std::any_of(m_unsaved.begin(), m_unsaved.end(), same))
            continue;
        try {
            book->Reload();
        } catch (const std::exception&) {
            // A book that cannot be read again must not stay with the command's changes in it, so
            // it is closed and the loop goes on to the next.
            Skip([&] { book->Close(false); });
        }
    }
}

} // namespace Spec
