#include "app/DesktopOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace Commun {

namespace {
std::function<bool(const QString&)>& Opener()
{
    static std::function<bool(const QString&)> opener;
    return opener;
}
} // namespace

bool OpenWithDesktop(const QString& sPath)
{
    if (Opener())
        return Opener()(sPath);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(sPath));
}

void SetDesktopOpener(std::function<bool(const QString&)> opener)
{
    Opener() = std::move(opener);
}

} // namespace Commun
