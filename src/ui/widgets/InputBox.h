#pragma once
#include <QString>

#include <functional>

class QInputDialog;

// The platform's input box: a title, a prompt (CR LF or LF between its
// lines) and a default text; the typed text, or "" on Cancel.
QString InputBox(const QString& sTitle, const QString& sPrompt, const QString& sDefault = {});

// Who answers the input box: the user, through the dialog run modally. A
// test answers it through its own answerer, which plays the user on the
// dialog and returns its result (QDialog::Accepted or Rejected), for as
// long as the guard lives.
using InputBoxAnswerer = std::function<int(QInputDialog& dialog)>;

class InputBoxAnswering {
public:
    explicit InputBoxAnswering(InputBoxAnswerer answerer);
    ~InputBoxAnswering();
    InputBoxAnswering(const InputBoxAnswering&) = delete;
    InputBoxAnswering& operator=(const InputBoxAnswering&) = delete;

private:
    InputBoxAnswerer m_former;
};
