/*
 * Lets code count the caret and selection in CR LF text, while the editor's document counts a line
 * break as one position. FieldPosition and BoxPosition convert between the two, and the selection
 * methods go through them. Typed characters pass through KeyPress, whose handler may drop or
 * replace them before the editor acts. SelStart has to be set before SelLength, since setting it
 * drops the selection.
 */
#include "ui/widgets/MultiLineTextBox.h"

#include <QKeyEvent>
#include <QTextBlock>

#include <algorithm>

#include "ui/widgets/InputEvents.h"
#include "ui/widgets/VbInput.h"

MultiLineTextBox::MultiLineTextBox(QWidget* parent) : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, &MultiLineTextBox::Change);
    Events::OnLostFocus(this, [this] { emit LostFocus(); });
}

// The focus leaves a widget while its base part is being destroyed: the
// leaving hook must not call into the part already gone.
MultiLineTextBox::~MultiLineTextBox()
{
    for (QObject* child : children())
        removeEventFilter(child);
}

int MultiLineTextBox::FieldPosition(int position) const
{
    return position + document()->findBlock(position).blockNumber();
}

int MultiLineTextBox::BoxPosition(int fieldPosition) const
{
    // Each earlier line adds one to the offset. With the lines "ab" and "cd", field position 4 is
    // box position 3, while 3, inside the break, clamps to 2; a position past the text gives the
    // end of the last line.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const int start = block.position() + block.blockNumber();
        const int length = block.length() - 1;
        if (fieldPosition <= start + length + 1 || !block.next().isValid())
            return block.position() + std::clamp(fieldPosition - start, 0, length);
    }
    return 0;
}

int MultiLineTextBox::SelStart() const
{
    return FieldPosition(textCursor().selectionStart());
}

void MultiLineTextBox::SetSelStart(int nStart)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(BoxPosition(nStart));
    setTextCursor(cursor);
}

int MultiLineTextBox::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return FieldPosition(cursor.selectionEnd()) - FieldPosition(cursor.selectionStart());
}

void MultiLineTextBox::SetSelLength(int nLength)
{
    const int start = SelStart();
    QTextCursor cursor = textCursor();
    cursor.setPosition(BoxPosition(start));
    cursor.setPosition(BoxPosition(start + std::max(0, nLength)), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void MultiLineTextBox::keyPressEvent(QKeyEvent* event)
{
    if (event->text().isEmpty()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const int typed = event->text().at(0).unicode();
    int keyAscii = typed;
    emit KeyPress(keyAscii);
    if (keyAscii == 0)
        return;
    if (keyAscii == typed) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // With the original key code the editor could act on that key, such as Enter, in place of
    // inserting the new character.
    QKeyEvent other(QEvent::KeyPress, Qt::Key_unknown, event->modifiers(), QString(QChar(keyAscii)));
    QPlainTextEdit::keyPressEvent(&other);
}

void MultiLineTextBox::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeat releases of a held key raise no KeyUp, but the editor still gets them.
    if (!event->isAutoRepeat())
        emit KeyUp(InputCodes::KeyCode(*event), InputCodes::ShiftMask(event->modifiers()));
    QPlainTextEdit::keyReleaseEvent(event);
}
