#pragma once
#include <QString>

// The open-file dialog as code without windows sees it: the window that owns
// the dialog implements it.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The full path of the file the user picks, "" when nothing was chosen.
    // sFilter is "description|patterns" pairs joined by "|", patterns joined
    // by ";" ("Microsoft Excel Files (*.xls)|*.xls"); sFolder is where the
    // dialog starts.
    virtual QString ChooseFile(const QString& sTitle, const QString& sFilter, const QString& sFolder) = 0;
};
