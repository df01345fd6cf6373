#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "AccessLists.h"
#include "BoundedChild.h"
#include "SharedFolders.h"
#include "TestSupport.h"
#include "app/FileBytes.h"

// In a folder where anybody may make entries and only their owners remove
// them (1777, as the system's temporary folder), a link is written through
// only where it is the writer's own or the folder owner's, whatever the
// system is set to: user 65534's PDF at a name where another user planted
// a link into his home made the file there (a dangling link) or replaced
// his start-up script (a link to it). Refused, the link is named and
// nothing is written; a link on the way to the file is taken so too; in a
// shared folder without the sticky bit a link is followed as before. The
// administrator's writing keeps the rule as well.
TEST(WriteTarget, ALinkAnotherUserPlantedInAStickyFolderIsNotFollowed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto shared = [&](const char* name, mode_t mode) {
        return QFileInfo(SharedFolder(dir, QString::fromUtf8(name), mode)).canonicalFilePath();
    };
    const QString sticky = shared("sticky", 01777);
    const QString open = shared("open", 0777);
    const QString home = shared("home", 0755);
    const QString script = home + QStringLiteral("/autostart.sh");
    ASSERT_TRUE(WriteFileBytes(script, "echo hi"));
    if (!GiveTo(home, kAnotherUser, kAnotherGroup) || !GiveTo(script, kAnotherUser, kAnotherGroup))
        GTEST_SKIP() << "only the administrator may give files other owners";
    const auto plant = [](const QString& target, const QString& name, uid_t owner) {
        EXPECT_TRUE(QFile::link(target, name));
        EXPECT_TRUE(GiveTo(name, owner, owner));
    };
    plant(home + QStringLiteral("/own.pdf"), sticky + QStringLiteral("/own.pdf"), kAnotherUser);
    plant(home + QStringLiteral("/owner.pdf"), sticky + QStringLiteral("/owner.pdf"), 0);
    plant(home + QStringLiteral("/planted.pdf"), sticky + QStringLiteral("/planted.pdf"), 4321);
    plant(script, sticky + QStringLiteral("/script.pdf"), 4321);
    plant(home, sticky + QStringLiteral("/home"), 4321);
    plant(home + QStringLiteral("/open.pdf"), open + QStringLiteral("/planted.pdf"), 4321);
    const struct {
        const char* what;
        QString path;
        QString link;      // the link named where refused
        bool bUserFollows; // user 65534 writes through it
        bool bRootFollows; // the administrator does
    } cases[] = {
        {"his own link", sticky + QStringLiteral("/own.pdf"), sticky + QStringLiteral("/own.pdf"), true, false},
        {"the folder owner's link", sticky + QStringLiteral("/owner.pdf"), {}, true, true},
        {"another user's dangling link", sticky + QStringLiteral("/planted.pdf"),
         sticky + QStringLiteral("/planted.pdf"), false, false},
        {"another user's link to his script", sticky + QStringLiteral("/script.pdf"),
         sticky + QStringLiteral("/script.pdf"), false, false},
        {"another user's link on the way", sticky + QStringLiteral("/home/via.pdf"), sticky + QStringLiteral("/home"),
         false, false},
        {"another user's link in a folder without the sticky bit",
         open + QStringLiteral("/planted.pdf"),
         {},
         true,
         true},
    };
    const auto write = [&](bool bAdministrator) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (bAdministrator ? " (administrator)" : ""));
            const bool bFollows = bAdministrator ? c.bRootFollows : c.bUserFollows;
            const QString refusal =
                bFollows ? QString()
                         : QStringLiteral("запись по ссылке %1 отклонена: её создал другой пользователь в папке, куда "
                                          "пишут все")
                               .arg(c.link);
            QString error;
            EXPECT_EQ(FileBytes::WriteAtomically(c.path, "PDF", &error), bFollows);
            EXPECT_EQ(error, refusal);
            EXPECT_EQ(FileBytes::ReplaceRefusal(c.path), refusal);
            QString given;
            const QString target = FileBytes::WriteTarget(c.path, &given);
            EXPECT_EQ(given, refusal);
            if (!bFollows) {
                EXPECT_EQ(target, c.path);
            }
        }
    };
    ASSERT_TRUE(AsAnotherUser([&] { write(false); }));
    write(true);
    for (const QString& name : {QStringLiteral("own.pdf"), QStringLiteral("owner.pdf"), QStringLiteral("open.pdf")})
        EXPECT_EQ(ReadFileBytes(home + u'/' + name), "PDF") << name.toStdString();
    for (const auto& c : cases)
        EXPECT_TRUE(QFileInfo(c.path).isSymLink() || QFileInfo(c.link).isSymLink()) << c.what;
    EXPECT_EQ(ReadFileBytes(script), "echo hi");
    EXPECT_EQ(Entries(home), (QStringList{QStringLiteral("autostart.sh"), QStringLiteral("open.pdf"),
                                          QStringLiteral("own.pdf"), QStringLiteral("owner.pdf")}));
}
