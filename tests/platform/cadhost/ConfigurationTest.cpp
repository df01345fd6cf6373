/*
 * Sets the options of a configuration in an assembly built in memory and reads them back, checking
 * that refused values change nothing and that a parent is found by name.
 */
#include <gtest/gtest.h>

#include "platform/cadhost/AssemblyDoc.h"

using namespace cadhost;

TEST(ConfigurationOptions, PartNumberSourceFollowsTheUserTextSwitch)
{
    AssemblyDoc assembly(QStringLiteral("S.SLDASM"));
    Configuration* base = assembly.Configurations().Add(QStringLiteral("По умолчанию"));
    Configuration* derived = assembly.Configurations().Add(QStringLiteral("-01"));
    EXPECT_EQ(derived->GetBomPartNumberSource(), PartNumberDocumentTitle);
    EXPECT_EQ(derived->GetChildComponentDisplayInBom(), BomChildrenShown);

    // The rows run in order on one configuration, so a refused value reads back what the row
    // before left: 3 and 0 both leave PartNumberParentConfiguration.
    const struct {
        int set;
        bool accepted;
        int reads;
    } sources[] = {
        {PartNumberConfigurationName, true, PartNumberConfigurationName},
        {PartNumberUserText, true, PartNumberUserText},
        {PartNumberParentConfiguration, true, PartNumberParentConfiguration},
        {3, false, PartNumberParentConfiguration},
        {0, false, PartNumberParentConfiguration},
    };
    for (const auto& c : sources) {
        EXPECT_EQ(derived->SetBomPartNumberSource(c.set), c.accepted) << c.set;
        EXPECT_EQ(derived->GetBomPartNumberSource(), c.reads) << c.set;
    }
    // The switch overrides the source while it is on without losing it: turned off, the source set
    // last by the table is read again.
    ASSERT_TRUE(derived->SetUseUserBomText(true));
    EXPECT_EQ(derived->GetBomPartNumberSource(), PartNumberUserText);
    ASSERT_TRUE(derived->SetUseUserBomText(false));
    EXPECT_EQ(derived->GetBomPartNumberSource(), PartNumberParentConfiguration);

    EXPECT_FALSE(derived->SetChildComponentDisplayInBom(4));
    EXPECT_TRUE(derived->SetChildComponentDisplayInBom(BomChildrenPromoted));
    EXPECT_EQ(derived->GetChildComponentDisplayInBom(), BomChildrenPromoted);

    EXPECT_EQ(derived->GetParent(), nullptr);
    // The parent is kept as a name and looked up ignoring letter case; a name that matches no
    // configuration gives null.
    derived->SetParent(QStringLiteral("по умолчанию"));
    EXPECT_EQ(derived->GetParent(), base);
    derived->SetParent(QStringLiteral("-02"));
    EXPECT_EQ(derived->GetParent(), nullptr);

    // Given and taken away again, the parent and the user text are gone; a
    // configuration never given them has none.
    derived->SetParent(QString());
    EXPECT_EQ(derived->ParentName(), QString());
    ASSERT_TRUE(derived->SetUserBomText(QStringLiteral("Ось")));
    EXPECT_EQ(derived->GetUserBomText(), QStringLiteral("Ось"));
    ASSERT_TRUE(derived->SetUserBomText(QString()));
    // QString comparison treats null and empty text as different, so these checks ask for a null
    // string, not just an empty one.
    EXPECT_EQ(derived->GetUserBomText(), QString());
    EXPECT_EQ(base->GetUserBomText(), QString());
    EXPECT_EQ(base->ParentName(), QString());
}
