#pragma once
#include <QByteArray>
#include <QList>

#include <functional>

// The names a file's writings take beside it for their temporary files: a
// writer takes the first free of a few numbered names, so that a writing
// finds the leftovers of its file by trying these names rather than by
// listing a folder that may hold thousands. Where entries it cannot remove
// hold them all (folders, links, another user's files in a shared folder),
// it takes a name of its own that nobody can foresee.
namespace FileBytes {

// The beginning of every temporary name of the file `name` in the real
// folder `folder`: short whatever the file's name, and the same for every
// writing of it.
QByteArray TemporaryPrefix(const QByteArray& folder, const QByteArray& name);

// The prefix and six random letters or digits.
QByteArray RandomName(const QByteArray& prefix);

// Makes an entry at a temporary name of the prefix by make(name), which
// answers 0 or the system's error; a name taken (EEXIST) moves on to the
// next. The name made; empty, with errno set, where make failed otherwise.
QByteArray TakeTemporaryName(const QByteArray& prefix, const std::function<int(const QByteArray& name)>& make);

// Its lock, which a writer holds on its temporary file until the file has
// taken its place. A file system without locks has none to give.
bool LockTemporary(int fd);

// The open file still has the name: nobody removed it or put another there.
bool StillNamed(int fd, const QByteArray& name);

// The entries of the folder prefix begins with whose names are the rest of
// prefix followed by exactly `more` bytes, by path in name order: a listing
// of the folder, for names nobody could foresee.
QList<QByteArray> NamesBeginning(const QByteArray& prefix, qsizetype more);

// Removes the temporary files of the prefix that no process holds: a
// process killed after naming its file left them.
void RemoveLeftovers(const QByteArray& prefix);

} // namespace FileBytes
