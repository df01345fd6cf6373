#pragma once
#include <QList>
#include <QString>

#include <memory>

namespace wb {
class Application;
class Workbook;
} // namespace wb

// The workbooks the program's spreadsheet application holds between
// commands, as their files change outside.
namespace Spec {

// The message on a workbook the program holds whose file another program
// changed while the program's copy holds unsaved changes too
// (wb::Workbook::InStepWithFile false): what happened, sDone (what the
// command did instead) and what the user may do.
QString BothChangedText(const wb::Workbook& book, const QString& sDone);

// Closes the workbooks of app whose file another program removed or
// renamed: there is no file to follow, and the name is free for a new
// book. One holding unsaved changes is told, with what is lost and what is
// kept. Nothing without an application.
void LetGoOfBooksWithoutFile(wb::Application* app);

// What reading a specification writes into a workbook the program holds
// (a register's print area, its page numbers made numbers) is not the
// user's change: each workbook of app saved when the guard is made counts
// as saved again when it goes, so that a change of its file outside is
// taken in rather than refused against the reading's writing.
class ReadingLeavesSaved {
public:
    explicit ReadingLeavesSaved(const wb::Application* app);
    ~ReadingLeavesSaved();
    ReadingLeavesSaved(const ReadingLeavesSaved&) = delete;
    ReadingLeavesSaved& operator=(const ReadingLeavesSaved&) = delete;

private:
    QList<std::weak_ptr<wb::Workbook>> m_saved;
};

// The workbooks of app as a command finds them, to be put back when it
// ends without its result: each it leaves changed in the program, though
// it found it saved or opened it itself, is read again from its file (one
// without a file, or whose file cannot be read, is closed). So a cancelled
// or failed output leaves nothing of itself that would later be refused
// against a change another program saves, and the next command reads the
// file. A workbook holding unsaved changes before is left as it is.
class BooksAsFound {
public:
    explicit BooksAsFound(wb::Application* app);
    void PutBack() const;

private:
    wb::Application* m_app;
    QList<std::weak_ptr<wb::Workbook>> m_unsaved;
};

} // namespace Spec
