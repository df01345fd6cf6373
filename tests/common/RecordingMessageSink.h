#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "app/MsgBox.h"

// Records every message and answers from a script (the default button when
// the script is used up). Installs itself for its lifetime.
class RecordingMessageSink : public MessageSink {
public:
    struct Message {
        QString prompt;
        int style = 0;
        QString caption;
    };

    RecordingMessageSink() { SetMessageSink(this); }
    ~RecordingMessageSink() override { SetMessageSink(nullptr); }

    int Show(const QString& prompt, int style, const QString& caption) override
    {
        messages.append({prompt, style, caption});
        if (onShow)
            onShow(messages.last());
        if (!answers.isEmpty())
            return answers.takeFirst();
        return DefaultAnswer(style);
    }

    QString LastPrompt() const { return messages.isEmpty() ? QString() : messages.last().prompt; }
    QStringList Prompts() const
    {
        QStringList prompts;
        for (const Message& m : messages)
            prompts << m.prompt;
        return prompts;
    }

    QList<Message> messages;
    QList<int> answers;
    // Runs as each message shows, before it is answered: a test looks at
    // the windows meanwhile.
    std::function<void(const Message&)> onShow;
};
