#pragma once
#include <QList>
#include <QString>

// Message-box styles and answers with their customary values, so that
// callers can add a button set and an icon arithmetically.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// Where messages go. The program shows a dialog; tests record and answer.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual int Show(const QString& prompt, int style, const QString& caption) = 0;
};

// nullptr restores the program's own sink.
void SetMessageSink(MessageSink* sink);
MessageSink* CurrentMessageSink();

// The program's own sink: the windows' part installs its dialog at start
// where windows reach a screen. Without one, messages go to the error output
// and take the default button (a question is written with that answer).
// A file named by TOVRIN_MESSAGE_LOG takes every message in its place. Such
// unattended runs answer one question asked again after three Retry answers
// with Cancel (Abort where there is none).
void SetProgramMessageSink(MessageSink* sink);

// The answers a dialog of this style offers, in button order.
QList<int> AnswersOf(int style);
// The answer a dialog of this style gives when its default button is taken.
int DefaultAnswer(int style);

// The plain message box: prompt, style, caption (the program's name when
// none is given).
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& caption = QString());

// While one lives, a message that only tells (one answer: what was done or
// refused) waits and answers OK, and a question is asked at once; when the
// outermost ends, the waiting messages are shown in their order. A command
// that holds what others wait for (its turn on the CAD instance) tells its
// messages once it has let that go, not while the user reads them.
class MessagesAfterWork {
public:
    MessagesAfterWork();
    ~MessagesAfterWork();
    MessagesAfterWork(const MessagesAfterWork&) = delete;
    MessagesAfterWork& operator=(const MessagesAfterWork&) = delete;
};
