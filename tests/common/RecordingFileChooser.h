#pragma once
#include <QStringList>

#include "app/FileChooser.h"

// A file chooser that answers a prepared path and keeps what it was asked.
class RecordingFileChooser : public FileChooser {
public:
    explicit RecordingFileChooser(QString sAnswer = {}) : answer(std::move(sAnswer)) {}
    QString ChooseFile(const QString& sTitle, const QString& sFilter, const QString& sFolder) override
    {
        asked.append({sTitle, sFilter, sFolder});
        return answer;
    }

    struct Request {
        QString title;
        QString filter;
        QString folder;
    };
    QString answer;
    QList<Request> asked;
};
