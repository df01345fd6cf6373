#include <QStandardPaths>

#include "SettingsTestFixture.h"

using namespace Settings;

TEST_F(SettingsTest, MissingKeyGivesTheCallersDefaultAndValuesRoundTrip)
{
    EXPECT_EQ(GetSetting("FirstItem", "1"), "1");
    EXPECT_EQ(GetSetting("FirstItem"), "");
    Put("Standards", "ГОСТ, ISO");
    Put("PageApprovalNote", "Размножать по особому указанию");
    Put("LogoPath", "");
    EXPECT_EQ(GetSetting("Standards", "GOST,ГОСТ"), "ГОСТ, ISO");
    EXPECT_EQ(GetSetting("PageApprovalNote"), "Размножать по особому указанию");
    // A stored empty text is a value, not a missing key.
    EXPECT_EQ(GetSetting("LogoPath", "x"), "");
    const QByteArray file = ReadFileBytes(StoreFile());
    EXPECT_TRUE(file.contains("[Settings]"));
}

TEST_F(SettingsTest, HandEditedValuesReadExactlyAsTheirText)
{
    ASSERT_TRUE(WriteFileBytes(StoreFile(), "[General]\nStandards=no\n"
                                            "[Settings]\n"
                                            "Standards=GOST,ISO\n"
                                            "FirmCode = ГОСТ, ISO \n"
                                            "ProjIndexName=a ,b;c\n"
                                            "PageApprovalNote=ООО \"Рога\" и копыта\n"
                                            "LogoPath=@Variant(x)\n"
                                            "DocsForWiring=\"СБ, МЭ\"\n"
                                            "UserPath0=C:\\Temp\\Проект\n"
                                            "Twice=1\nTwice=2\n"));
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"Standards", "GOST,ISO"},
        {"FirmCode", "ГОСТ, ISO"},
        {"ProjIndexName", "a ,b;c"},
        {"PageApprovalNote", "ООО \"Рога\" и копыта"},
        {"LogoPath", "@Variant(x)"},
        {"DocsForWiring", "СБ, МЭ"},
        {"UserPath0", "C:\\Temp\\Проект"},
        {"Twice", "2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetSetting(c.key), QString::fromUtf8(c.value)) << c.key;
}

TEST_F(SettingsTest, EveryTextComesBackAsItWasSaved)
{
    const QString texts[] = {
        "ГОСТ, ISO", " blanks round ", "a;b=c", "\"quoted\"", "back\\slash \\n", "two\r\nlines\ttab",
        "@at", "@@twice", "x\x01y", "1,2,3",
    };
    int i = 0;
    for (const QString& text : texts)
        Put(QStringLiteral("Key%1").arg(i++), text);
    i = 0;
    for (const QString& text : texts)
        EXPECT_EQ(GetSetting(QStringLiteral("Key%1").arg(i++)), text) << text.toStdString();
}

TEST_F(SettingsTest, UnusableStoreReadsAsEmptyAndRefusesWrites)
{
    // The store's path is a folder: nothing can be read or written there.
    const QString sFolder = dir.path() + "/folder.ini";
    ASSERT_TRUE(QDir().mkpath(sFolder));
    SetStoreFile(sFolder);
    EXPECT_EQ(GetSetting("AddLR", "1"), "1");
    EXPECT_FALSE(SaveSetting("AddLR", "0"));

    // Without an application name there is no per-user file either.
    SetStoreFile(QString());
    sExeName.clear();
    EXPECT_EQ(StoreFile(), "");
    EXPECT_EQ(GetSetting("AddLR", "1"), "1");
    EXPECT_FALSE(SaveSetting("AddLR", "0"));
}

TEST_F(SettingsTest, PerUserFileIsNamedAfterTheExecutable)
{
    SetStoreFile(QString());
    sExeName = "tovrin_store_test";
    EXPECT_EQ(StoreFile(), QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                               "/tovrin_store_test.conf");
}

TEST_F(SettingsTest, WindowOnTopKeyAndRecentListKeys)
{
    EXPECT_FALSE(WindowTopMost("frmTitle1"));
    ASSERT_TRUE(SaveWindowTopMost("frmTitle1", true));
    EXPECT_EQ(GetSetting("frmTitle1"), "LoadTopMost");
    EXPECT_TRUE(WindowTopMost("frmTitle1"));
    EXPECT_FALSE(WindowTopMost("frmFrame"));
    ASSERT_TRUE(SaveWindowTopMost("frmTitle1", false));
    EXPECT_EQ(GetSetting("frmTitle1", "x"), "");
    EXPECT_FALSE(WindowTopMost("frmTitle1"));

    EXPECT_EQ(RecentListKey(sRecentFindFind, 0), "FindFind0");
    EXPECT_EQ(RecentListKey(sRecentSelTopAsseFFN, nRecentListSize - 1), "SelTopAsseFFN9");
    EXPECT_EQ(RecentListKey(sRecentMiscReplace, 3), "MiscReplace3");
}
