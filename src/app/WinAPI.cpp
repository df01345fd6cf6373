#include "app/WinAPI.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QScreen>
#include <QSet>
#include <QSysInfo>
#include <QTimer>
#include <QWidget>

#include <pwd.h>
#include <unistd.h>

#include "app/DirSearch.h"
#include "app/Numbers.h"
#include "app/Twips.h"
#include "app/VbText.h"

namespace WinAPI {

namespace {

// The drop-down routines' timer: the height is set on its first tick, after
// the list has been shown.
constexpr int kDropTimerMs = 30;

void DropWidth(QWidget* window, QComboBox* combo, QTimer* timer, double dWidthTwips, bool bImageCombo)
{
    if (!combo)
        return;
    double w = combo->width();
    if (combo->count() > 0) {
        const QFontMetrics fm = window ? window->fontMetrics() : combo->fontMetrics();
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i)
            widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
        w = widest + 50;
    }
    if (dWidthTwips > 0) {
        const double limit = dWidthTwips / Twips::kPerPixel - 3;
        w = bImageCombo ? limit : std::min(w, limit);
    }
    combo->view()->setMinimumWidth(static_cast<int>(Numbers::RoundHalfEven(w)));
    if (timer) {
        timer->setInterval(kDropTimerMs);
        timer->start();
    }
}

void DropHeight(QWidget* window, QComboBox* combo, int nMinItems)
{
    if (!combo || combo->count() < nMinItems)
        return;
    QWidget* list = combo->view()->window();
    if (!list || list == combo->window() || !list->isVisible())
        return;
    QWidget* top = window && window->isAncestorOf(combo) ? window : combo->window();
    // Measured from the window's top edge down, in pixels; containers such as
    // the title-block window's frame are inside the mapping.
    const int comboTop = combo->mapTo(top, QPoint(0, 0)).y();
    const QRect screen = (combo->screen() ? combo->screen() : top->screen())->geometry();
    const double room = Numbers::RoundHalfEven(
        (screen.y() + screen.height()) - (3.1 * combo->height() + comboTop + top->frameGeometry().top()));
    double h = Numbers::RoundHalfEven(combo->count() * 50 / 3.1);
    if (h > room)
        h = room;
    list->setGeometry(list->x(), list->y(), list->width(), std::max(0, static_cast<int>(h)));
    list->update();
}

QString WithSeparator(const QString& sFolder)
{
    return sFolder.endsWith(u'/') ? sFolder : sFolder + u'/';
}

// A folder reached twice through symbolic links is searched once.
bool FirstVisit(const QString& sFolder, QSet<QString>& visited)
{
    const QString canonical = QFileInfo(sFolder.isEmpty() ? QStringLiteral(".") : sFolder).canonicalFilePath();
    if (canonical.isEmpty() || visited.contains(canonical))
        return false;
    visited.insert(canonical);
    return true;
}

void FindToList(const QString& sFolder, const QString& sPattern, QList<ListRow>* rows, bool bFilesOnly,
                bool bSubFolders, const QString& sMask, QStringList& names, QSet<QString>& visited)
{
    const QString folder = sFolder.isEmpty() ? sFolder : WithSeparator(sFolder);
    if (!FirstVisit(folder, visited))
        return;
    const QString listed = folder.isEmpty() ? QStringLiteral(".") : folder;
    const QStringList subFolders =
        bSubFolders ? DirSearch::Find(listed, QStringLiteral("*"), DirSearch::Folders) : QStringList();
    for (const QString& name : DirSearch::Find(listed, sPattern, DirSearch::FilesAndFolders)) {
        if (bFilesOnly && QFileInfo(listed + u'/' + name).isDir())
            continue;
        if (vb::Like(name, QStringLiteral("~$*")) || !vb::Like(name.toUpper(), sMask))
            continue;
        if (rows)
            rows->append({folder + name, name, QStringLiteral("SLDDRW"), true, name});
        else
            names.append(name);
    }
    for (const QString& sub : subFolders)
        FindToList(folder + sub + u'/', sPattern, rows, bFilesOnly, bSubFolders, sMask, names, visited);
}

void FindToArray(QString& sFolder, const QString& sPattern, bool bSubFolders, QStringList& paths, int nDepth,
                 QSet<QString>& visited)
{
    sFolder = WithSeparator(sFolder);
    if (nDepth == 0)
        paths = QStringList{QString()};
    if (!FirstVisit(sFolder, visited))
        return;
    const bool bExact = !DirSearch::HasWildcards(sPattern);
    for (const QString& name : DirSearch::Find(sFolder, sPattern, DirSearch::FilesAndFolders)) {
        if (!QFileInfo(sFolder + name).isDir()) {
            if (paths.isEmpty() || !paths[0].isEmpty())
                paths.append(sFolder + name);
            else
                paths[0] = sFolder + name;
        }
        // An exact name has one entry at most: found or not, the search ends.
        if (bExact)
            return;
    }
    if (!bSubFolders)
        return;
    for (const QString& sub : DirSearch::Find(sFolder, QStringLiteral("*"), DirSearch::Folders)) {
        QString subFolder = sFolder + sub + u'/';
        FindToArray(subFolder, sPattern, bSubFolders, paths, nDepth + 1, visited);
        if (bExact && !paths.isEmpty() && !paths[0].isEmpty())
            return;
    }
}

} // namespace

QString BrowseForFolder(QWidget* owner, const QString& sTitle)
{
    return QFileDialog::getExistingDirectory(owner, sTitle, QString(), QFileDialog::ShowDirsOnly);
}

QString WindowsVersion()
{
    return QSysInfo::prettyProductName() + QStringLiteral(" (build:") + QSysInfo::kernelVersion() + u')';
}

int FormTopMost(QWidget* window, bool bTopMost)
{
    if (!window)
        return 0;
    const bool bWasVisible = window->isVisible();
    const QRect geometry = window->geometry();
    // Changing a window flag hides the window; it comes back where it was.
    window->setWindowFlag(Qt::WindowStaysOnTopHint, bTopMost);
    if (bWasVisible)
        window->setGeometry(geometry);
    window->show();
    return 1;
}

void KeyboardLayoutRu() {}

QString ComputerUserName(QString& sUserName)
{
    const passwd* pw = getpwuid(geteuid());
    sUserName = pw && pw->pw_name ? QString::fromLocal8Bit(pw->pw_name) : qEnvironmentVariable("USER");
    return QSysInfo::machineHostName();
}

QString WindowsDirectory()
{
    return QStringLiteral("/usr");
}

QString TempPath()
{
    return WithSeparator(QDir::tempPath());
}

void ImageComboDropWidth(QWidget* window, QComboBox* combo, QTimer* timer, double dWidthTwips)
{
    DropWidth(window, combo, timer, dWidthTwips, true);
}

void ComboDropWidth(QWidget* window, QComboBox* combo, QTimer* timer, double dWidthTwips)
{
    DropWidth(window, combo, timer, dWidthTwips, false);
}

void ImageComboDropHeight(QWidget* window, QComboBox* combo)
{
    DropHeight(window, combo, 10);
}

void ComboDropHeight(QWidget* window, QComboBox* combo)
{
    DropHeight(window, combo, 9);
}

void FindFilesToList(const QString& sFolder, const QString& sPattern, QList<ListRow>* rows, bool bFilesOnly,
                     bool bSubFolders, const QString& sMask, QStringList& names)
{
    QSet<QString> visited;
    FindToList(sFolder, sPattern, rows, bFilesOnly, bSubFolders, sMask, names, visited);
}

void FindFilesToArray(QString& sFolder, const QString& sPattern, bool bSubFolders, QStringList& paths, int nDepth)
{
    QSet<QString> visited;
    FindToArray(sFolder, sPattern, bSubFolders, paths, nDepth, visited);
}

} // namespace WinAPI
