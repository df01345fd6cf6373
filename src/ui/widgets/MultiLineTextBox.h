#pragma once
#include <QPlainTextEdit>

// A text box of several lines as the windows' code sees it: its text is
// FieldText's, with CR LF between lines, and the caret and selection are
// counted in that text, a line break counting two. Its selection stays
// shown while another control has the focus.
class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MultiLineTextBox(QWidget* parent = nullptr);
    ~MultiLineTextBox() override;

    // Setting SelStart puts the caret there without a selection; a position
    // between the CR and the LF of a break is the end of the line. Setting
    // SelLength selects that many characters from SelStart on.
    int SelStart() const;
    void SetSelStart(int nStart);
    int SelLength() const;
    void SetSelLength(int nLength);

signals:
    // Each change of the text, by the user or by code.
    void Change();
    // A key that types a character (13 for Enter), before it takes effect:
    // the text is still as it was. Setting keyAscii to 0 drops the key,
    // another value types that character instead.
    void KeyPress(int& keyAscii);
    // Key code as InputCodes::KeyCode, shift as InputCodes::ShiftMask.
    void KeyUp(int keyCode, int shift);
    // As Events::OnLostFocus has it.
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // Positions in the CR LF text and in the box's own.
    int FieldPosition(int position) const;
    int BoxPosition(int fieldPosition) const;
};
