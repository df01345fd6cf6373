#pragma once
#include <QByteArray>

#include <cerrno>
#include <sys/types.h>

// Extended attributes of files as the writers read them.
namespace FileBytes {

// The attribute that holds a file's access list.
inline const QByteArray kAccessList = "system.posix_acl_access";

// An attribute list or value as read(data, size) gives it (size 0 asks its
// size), asked again while it grows meanwhile; false with errno set.
template <typename Read>
bool ReadAttribute(QByteArray& bytes, const Read& read)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0)
            return false;
        bytes.resize(size);
        const ssize_t got = read(bytes.data(), size_t(size));
        if (got >= 0) {
            bytes.truncate(got);
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    return false;
}

} // namespace FileBytes
