/*
 * Checks the sliders that mark a limit on the name and note boxes: where they are placed, how far
 * a drag takes them and what is stored. Offsets are stored in twips from the box's left edge,
 * while geometry is in pixels. cfgVariantSpec, "0" or "1", selects the key under which slider 1 is
 * saved, so the tests set it before the calls that depend on it.
 */
#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "ui/specification/LimitSliders.h"

using namespace CommunQuorelKelumTovrin;

namespace {

constexpr int kTw = 15; // twips to a pixel

} // namespace

// A name box 200 px wide at x 10 and a note box 120 px wide at x 300, both
// 40 px high at y 20; sliders 4 px wide, a 10 px marker.
class LimitSliders : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        sExeName = "tovrin";
        Settings::SetStoreFile(dir.path() + "/settings.ini");
        cfgVariantSpec = "0";
        nameBox.setGeometry(10, 20, 200, 40);
        noteBox.setGeometry(300, 20, 120, 40);
        for (QWidget* s : {&slider0, &slider1})
            s->setGeometry(0, 0, 4, 10);
        marker.setGeometry(0, 0, 10, 10);
    }
    void TearDown() override
    {
        Settings::SetStoreFile(QString());
        ResetGlobals();
    }

    // Declared before its children on purpose: members are destroyed in reverse order, so each
    // child leaves the parent first. A parent destroyed earlier would delete member objects.
    QWidget window;
    QWidget nameBox{&window};
    QPlainTextEdit noteBox{&window};
    QWidget slider0{&window};
    QWidget slider1{&window};
    QWidget marker{&window};
    QLabel variant{&window};
};

TEST_F(LimitSliders, ASliderStandsAtItsStoredOffsetOrInTheMiddle)
{
    struct Case {
        const char* stored; // nullptr: never stored
        int x;
    };
    // 450 twips are 30 px, so x is 10 + 30 = 40, with a point or a comma alike. Without a usable
    // number the middle is taken, 10 + 200 / 2 = 110. The nullptr case must stay first, as later
    // cases leave a value in the store.
    const Case cases[] = {{nullptr, 110}, {"1500", 110}, {"450.0", 40}, {"450,0", 40}, {"край", 110}};
    for (const Case& c : cases) {
        if (c.stored) {
            ASSERT_TRUE(Settings::SaveSetting(QString(sLimitForNaimSpec), c.stored));
        }
        LimitSliderPlace(&slider0, &nameBox, QString(sLimitForNaimSpec), nullptr);
        EXPECT_EQ(slider0.geometry(), QRect(c.x, 20, 4, 40)) << (c.stored ? c.stored : "none");
    }

    cfgVariantSpec = "1";
    LimitSliderPlace(&slider1, &noteBox, QString(sLimitForPrimSpecB), &variant);
    EXPECT_EQ(slider1.geometry(), QRect(360, 20, 4, 40));
    EXPECT_EQ(variant.text(), "Б");
    SliderCenterOver(&slider1, &marker);
    EXPECT_EQ(marker.geometry(), QRect(357, 48, 10, 10));
}

TEST_F(LimitSliders, ADraggedSliderStopsAtTheEdgesOfItsBoxAndIsStored)
{
    LimitSliderPlace(&slider0, &nameBox, QString(sLimitForNaimSpec), nullptr);
    LimitSliderPlace(&slider1, &noteBox, QString(sLimitForPrimSpecA), &variant);

    // Each move starts where the last one ended, from the middle at 110. The right stop is 10 +
    // 200 - 4 = 206, which keeps the whole slider inside the box.
    const std::pair<int, int> moves[] = {{-30 * kTw, 80}, {1000 * kTw, 206}, {-1000 * kTw, 10}, {5 * kTw, 15}};
    for (auto [distance, x] : moves) {
        LimitSliderMouseMove(0, &slider0, &marker, &nameBox, &noteBox, distance);
        EXPECT_EQ(slider0.geometry(), QRect(x, 20, 4, 40)) << distance;
    }
    LimitSliderSave(0, &slider0, &nameBox, &noteBox);
    EXPECT_EQ(Settings::GetSetting(QString(sLimitForNaimSpec)), "75");

    // Slider 1 takes the marker along and is stored under the variant's key.
    LimitSliderMouseMove(1, &slider1, &marker, &nameBox, &noteBox, 1000 * kTw);
    EXPECT_EQ(slider1.x(), 416);
    EXPECT_EQ(marker.pos(), QPoint(413, 48));
    cfgVariantSpec = "1";
    LimitSliderSave(1, &slider1, &nameBox, &noteBox);
    // The right stop is 300 + 120 - 4 = 416, so the offset is 116 px, or 1740 twips.
    EXPECT_EQ(Settings::GetSetting(QString(sLimitForPrimSpecB)), "1740");
    EXPECT_EQ(Settings::GetSetting(QString(sLimitForPrimSpecA), "none"), "none");
}

TEST_F(LimitSliders, SwitchingTheVariantMovesSliderOneAndBreaksTheNoteAgain)
{
    // The break is stored for another text than the note's, so the last case shows it carried over
    // to "Винт М6".
    ASSERT_EQ(halvin.MaskToDB("Болт\r\nМ8", "SP_PRMB"), 1);
    oHalvin = &halvin;
    ASSERT_TRUE(Settings::SaveSetting(QString(sLimitForPrimSpecA), "300"));
    ASSERT_TRUE(Settings::SaveSetting(QString(sLimitForPrimSpecB), "900"));
    noteBox.setPlainText("Винт\nМ6");

    struct Case {
        const char* variant;
        int x;
        const char* note;
        const char* letter;
    };
    // Returning to "1" matters: only then does the note start on one line and have to be broken
    // again.
    for (const Case& c :
         {Case{"1", 360, "Винт\nМ6", "Б"}, Case{"0", 320, "Винт М6", "А"}, Case{"1", 360, "Винт\nМ6", "Б"}}) {
        cfgVariantSpec = c.variant;
        PrimLimitSlidersShow(&slider1, &noteBox, &marker, &variant);
        EXPECT_EQ(slider1.geometry(), QRect(c.x, 20, 4, 40)) << c.variant;
        EXPECT_EQ(noteBox.toPlainText(), c.note) << c.variant;
        EXPECT_EQ(variant.text(), c.letter);
        EXPECT_EQ(marker.pos(), QPoint(c.x - 3, 48));
    }
}
