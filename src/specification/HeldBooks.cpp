#include "specification/HeldBooks.h"

#include "app/Commun.h"
#include "app/CrLf.h"
#include "platform/workbook/Application.h"
#include "specification/SkipStep.h"

namespace Spec {

QString BothChangedText(const wb::Workbook& book)
{
    return QStringLiteral("Файл книги ") + book.FullName() + QStringLiteral(" изменен другой программой,") + kCrLf
           + QStringLiteral("а в программе книга изменена и не сохранена.") + kCrLf;
}

void LetGoOfBooksWithoutFile(wb::Application* app)
{
    if (!app)
        return;
    for (const wb::WorkbookPtr& book : app->Workbooks()) {
        if (!book->FileGone())
            continue;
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
    for (const wb::WorkbookPtr& book : app->Workbooks())
        if (book->Saved())
            m_saved.append(book);
}

ReadingLeavesSaved::~ReadingLeavesSaved()
{
    for (const std::weak_ptr<wb::Workbook>& held : m_saved)
        if (const wb::WorkbookPtr book = held.lock(); book && !book->IsClosed())
            book->SetSaved(true);
}

} // namespace Spec
