#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/cadhost/FileBytes.h"

using namespace cadhost;

// A file is read whole and takes no more memory than its size: a large
// read buffer per file made every document read cost the limit's pages.
TEST(FileBytes, ReadsExactlyTheFilesBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const qsizetype size : {qsizetype(0), qsizetype(1), qsizetype(70000), qsizetype(3 * 1024 * 1024 + 7)}) {
        SCOPED_TRACE(size);
        QByteArray content(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            content[i] = static_cast<char>('a' + i % 26);
        const QString path = dir.filePath(QStringLiteral("f%1.bin").arg(size));
        ASSERT_TRUE(WriteFileAtomically(path, content, nullptr));
        QByteArray bytes;
        QString error;
        ASSERT_TRUE(ReadWholeFile(path, bytes, &error)) << error.toStdString();
        EXPECT_EQ(bytes, content);
        EXPECT_LE(bytes.capacity(), size + 64);
    }
}
