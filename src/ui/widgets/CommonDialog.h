#pragma once
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "app/FileChooser.h"

// The window's open-file dialog behind the file-chooser interface.
class CommonDialog : public FileChooser {
public:
    explicit CommonDialog(QWidget* owner) : m_owner(owner) {}
    QString ChooseFile(const QString& sTitle, const QString& sFilter, const QString& sFolder) override;

    // The dialog's name filters for a "description|patterns|..." filter:
    // "description (patterns)" each, the patterns separated by blanks.
    static QStringList NameFilters(const QString& sFilter);

private:
    QPointer<QWidget> m_owner;
};
