#include "app/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <algorithm>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace FileBytes {

namespace {

// The system follows no more links in a row.
constexpr int kMaxLinks = 40;

// A folder where anybody may make entries and only their owners may remove
// them (as the system's temporary folder): a link there may be another
// user's trap.
bool SharedSticky(const struct stat& folder)
{
    return (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
}

// The names of a path's text, the first last, as a stack of what is left.
void PushNames(QList<QByteArray>& left, const QByteArray& text)
{
    const QList<QByteArray> names = text.split('/');
    for (auto name = names.crbegin(); name != names.crend(); ++name)
        if (!name->isEmpty())
            left.append(*name);
}

} // namespace

QString WriteTarget(const QString& path, QString* refusal)
{
    QByteArray given = QFile::encodeName(path);
    if (!given.startsWith('/'))
        given.prepend(QFile::encodeName(QDir::currentPath()) + '/');
    QList<QByteArray> left;
    PushNames(left, given);
    // Taken name by name as the system takes them: ".." goes up from where
    // a folder really is, a link's text counts from the real folder it lies
    // in.
    QByteArray real;
    struct stat folder {};
    ::lstat("/", &folder);
    const auto asGiven = [&](const QByteArray& at) {
        QByteArray rest = at;
        for (auto name = left.crbegin(); name != left.crend(); ++name)
            rest += '/' + *name;
        return QFile::decodeName(rest);
    };
    int links = 0;
    while (!left.isEmpty()) {
        const QByteArray name = left.takeLast();
        if (name == ".")
            continue;
        if (name == "..") {
            real.truncate(std::max<qsizetype>(real.lastIndexOf('/'), 0));
            ::lstat(real.isEmpty() ? "/" : real.constData(), &folder);
            continue;
        }
        const QByteArray at = real + '/' + name;
        struct stat status {};
        // What cannot be looked at, or is missing, is written as named:
        // the writing tells why it fails, or makes the file.
        if (::lstat(at.constData(), &status) != 0)
            return asGiven(at);
        if (!S_ISLNK(status.st_mode)) {
            real = at;
            folder = status;
            continue;
        }
        if (++links > kMaxLinks)
            return asGiven(at);
        // The system's rule against links planted in shared folders, kept
        // wherever the system is set to keep it or not.
        if (SharedSticky(folder) && status.st_uid != ::geteuid() && status.st_uid != folder.st_uid) {
            if (refusal)
                *refusal = QStringLiteral("запись по ссылке %1 отклонена: её создал другой пользователь в папке, "
                                          "куда пишут все")
                               .arg(QFile::decodeName(at));
            return asGiven(at);
        }
        QByteArray text(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(at.constData(), text.data(), size_t(text.size()));
        if (n <= 0 || n >= text.size())
            return asGiven(at);
        text.truncate(n);
        if (text.startsWith('/')) {
            real.clear();
            ::lstat("/", &folder);
        }
        PushNames(left, text);
    }
    return real.isEmpty() ? QStringLiteral("/") : QFile::decodeName(real);
}

} // namespace FileBytes
