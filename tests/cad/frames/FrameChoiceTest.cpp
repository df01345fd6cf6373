/*
 * The tests check the rules for choosing a drawing frame as plain functions on strings and small
 * structs, with no CAD document involved. A frame is a size such as "A4x3", an orientation "h" or
 * "v" and a title "1" or "2"; size and orientation together form the key for picture and window
 * sizes. FromSheet makes this state from a template name or a measured sheet, pointer regions
 * change it through the growing rules, and FormatName turns it back into a name.
 */
#include <gtest/gtest.h>

#include "cad/frames/FrameChoice.h"

using namespace FrameChoice;

namespace {

// The literals hold Cyrillic captions, so they are decoded as UTF-8 explicitly.
QString FrameText(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

// A multiple stretches the short side of its base and keeps the long one: A4 is 70 by 100, so A4x3
// is 3 * 70 = 210 by 100. With "h" the longer side lies across, with "v" it stands upright. An
// unknown key gives 0 for both sides.
TEST(FrameChoice, PictureSizesAndCaptions)
{
    const struct {
        const char* key;
        double width;
        double height;
    } cases[] = {
        {"A4v", 70, 100},
        {"A4h", 100, 70},
        {"A4x3h", 210, 100},
        {"A4x3v", 100, 210},
        {"A4x9v", 100, 630},
        {"A3x7h", 700, 140},
        {"A2x5v", 200, 700},
        {"A1x4h", 800, 280},
        {"A0x2h", 560, 400},
        {"A0x3v", 400, 840},
        // Outside the 48 keys: no size, no A5, no upper case.
        {"A5v", 0, 0},
        {"A1x5v", 0, 0},
        {"A4V", 0, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(FrameWidth(FrameText(c.key)), c.width);
        EXPECT_EQ(FrameHeight(FrameText(c.key)), c.height);
    }
    EXPECT_EQ(Orientation(FrameText("A1x4"), FrameText("h")), FrameText("Альбом  A1x4"));
    EXPECT_EQ(Orientation(FrameText("A4"), FrameText("v")), FrameText("Портрет  A4"));
}

// FromSheet works in two stages: a recognised name loses its prefix in place, and the state is
// read from it if its size exists. Otherwise the measured sheet decides, with A3 "h" when there is
// none, and the title is "2" from the second sheet on.
TEST(FrameChoice, NamesRecognisedSplitAndComposed)
{
    const struct {
        const char* name; // the sheet's template
        const char* size; // the sheet measured ("" none)
        int sheet;        // active sheet number
        const char* kept; // sSheetFormatName afterwards
        Format state;
    } cases[] = {
        {"ESKD_A2h2", "", 1, "A2h2", {"A2", "h", "2"}},
        {"ESKD_A4V1", "", 2, "A4V1", {"A4", "v", "1"}},
        {"ESKD_A3X4H2", "", 1, "A3X4H2", {"A3x4", "h", "2"}},
        // Unrecognised: case of the prefix, no A5; the sheet's size decides.
        {"ESKD_A5v1", "", 1, "ESKD_A5v1", {"A3", "h", "1"}},
        {"eskd_A4v1", "A3", 2, "eskd_A4v1", {"A3", "h", "2"}},
        {"Other", "A3", 1, "Other", {"A3", "h", "1"}},
        {"ESKD_A4x9v1x", "A4x3", 3, "ESKD_A4x9v1x", {"A4x3", "h", "2"}},
        // Recognised but no GOST size: kept cut, the state from the sheet.
        {"ESKD_A1x5v1", "A2", 1, "A1x5v1", {"A2", "h", "1"}},
        {"ESKD_A0x9h2", "", 1, "A0x9h2", {"A3", "h", "1"}},
        // A part: nothing read.
        {"", "", 0, "", {"A3", "h", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each row, since FromSheet may rewrite the name it is given.
        QString sName = FrameText(c.name);
        const Format state = FromSheet(sName, FrameText(c.size), c.size[0] ? FrameText("h") : QString(), c.sheet);
        EXPECT_EQ(sName, FrameText(c.kept));
        EXPECT_EQ(state.sSize, c.state.sSize);
        EXPECT_EQ(state.sOrient, c.state.sOrient);
        EXPECT_EQ(state.sTitle, c.state.sTitle);
    }
    QString sName = FrameText("ESKD_A3X4H2");
    // Upper-case "X" and "H" are accepted on reading and written back in lower case, so a name
    // does not always return as it came.
    EXPECT_EQ(FormatName(FromSheet(sName, {}, {}, 0)), FrameText("ESKD_A3x4h2"));
}

TEST(FrameChoice, MultiplesPerBaseSize)
{
    EXPECT_EQ(Multiples(FrameText("A0")), (QStringList{"2", "3"}));
    EXPECT_EQ(Multiples(FrameText("A2")), (QStringList{"3", "4", "5"}));
    EXPECT_EQ(Multiples(FrameText("A4")), (QStringList{"3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_TRUE(Multiples(FrameText("A5")).isEmpty());
    // Each base counts once by itself and once per multiple. The total of 24 sizes in two
    // orientations makes the 48 keys mentioned above.
    int nSizes = 0;
    for (const QString& base : BaseSizes())
        nSizes += 1 + int(Multiples(base).size());
    EXPECT_EQ(nSizes, 24);
}

// Grow takes a base to the next smaller base times three, A3 to A4x3, unless only bases are
// allowed; a multiple goes up by one until its last. Smaller steps a multiple down, and below the
// lowest one goes to a base: A4x3 to A3, A0x2 to A0.
TEST(FrameChoice, GrowBiggerAndSmallerChains)
{
    const struct {
        const char* size;
        const char* grow;
        const char* growOnlyBase;
        const char* smaller;
    } chains[] = {
        {"A0", "A1x3", "A0", "A1"},       {"A1", "A2x3", "A1", "A2"},       {"A3", "A4x3", "A3", "A4"},
        {"A4", "A4", "A4", "A4"},         {"A4x3", "A4x4", "A4x4", "A3"},   {"A4x9", "A4x9", "A4x9", "A4x8"},
        {"A3x3", "A3x4", "A3x4", "A2"},   {"A3x7", "A3x7", "A3x7", "A3x6"}, {"A2x5", "A2x5", "A2x5", "A2x4"},
        {"A1x3", "A1x4", "A1x4", "A0"},   {"A1x4", "A1x4", "A1x4", "A1x3"}, {"A0x2", "A0x3", "A0x3", "A0"},
        {"A0x3", "A0x3", "A0x3", "A0x2"},
    };
    for (const auto& c : chains) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(Grow(FrameText(c.size), false), FrameText(c.grow));
        EXPECT_EQ(Grow(FrameText(c.size), true), FrameText(c.growOnlyBase));
        EXPECT_EQ(Smaller(FrameText(c.size)), FrameText(c.smaller));
    }

    // Bigger moves a base up one size and keeps its orientation. At A0 it turns upright and
    // becomes A0x2, or stays A0 when only bases are allowed; a multiple is left alone.
    const struct {
        const char* size;
        const char* orient;
        bool onlyBase;
        const char* size2;
        const char* orient2;
    } bigger[] = {
        {"A4", "v", false, "A3", "v"}, {"A1", "h", false, "A0", "h"},     {"A0", "h", false, "A0x2", "v"},
        {"A0", "h", true, "A0", "v"},  {"A0x2", "v", false, "A0x2", "v"}, {"A4x3", "h", false, "A4x3", "h"},
    };
    for (const auto& c : bigger) {
        SCOPED_TRACE(std::string(c.size) + c.orient);
        // Bigger writes its result into both arguments, so they must be local copies.
        QString sSize = FrameText(c.size), sOrient = FrameText(c.orient);
        Bigger(sSize, sOrient, c.onlyBase);
        EXPECT_EQ(sSize, FrameText(c.size2));
        EXPECT_EQ(sOrient, FrameText(c.orient2));
    }
}

// The regions are narrow strips outside the picture's left and top edges. With the top at 50 and a
// height of 100 the left strip ends before y = 150, and a point 10 away from an edge is already
// outside.
TEST(FrameChoice, PointerRegionsAndTheirRules)
{
    // A picture at left 100, top 50, 100 high.
    const struct {
        double x;
        double y;
        Region region;
    } points[] = {
        {99, 51, Region::Left},  {99, 149, Region::Left},  {99, 49, Region::AboveLeft}, {101, 49, Region::Above},
        {100, 60, Region::None}, {90, 50, Region::None},   {100, 40, Region::None},     {99, 150, Region::None},
        {99, 200, Region::None}, {150, 100, Region::None},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        EXPECT_EQ(RegionAt(100, 50, 100, p.x, p.y), p.region);
    }

    // Left first turns an upright frame to "h" and only grows one that already lies so; Above does
    // the same towards "v". AboveLeft applies Bigger. The title is never changed.
    const struct {
        Region region;
        Format before;
        bool onlyBase;
        Format after;
    } rules[] = {
        {Region::Left, {"A4", "v", "1"}, true, {"A4", "h", "1"}},
        {Region::Left, {"A3", "h", "2"}, false, {"A4x3", "h", "2"}},
        {Region::Left, {"A3", "h", "1"}, true, {"A3", "h", "1"}},
        {Region::Above, {"A3", "h", "1"}, false, {"A3", "v", "1"}},
        {Region::Above, {"A4x4", "v", "1"}, false, {"A4x5", "v", "1"}},
        {Region::AboveLeft, {"A4", "v", "1"}, true, {"A3", "v", "1"}},
        {Region::AboveLeft, {"A0", "h", "1"}, false, {"A0x2", "v", "1"}},
        {Region::None, {"A2", "h", "1"}, false, {"A2", "h", "1"}},
    };
    for (const auto& r : rules) {
        // ApplyRegion changes the format in place; the row keeps the original for the failure
        // text.
        Format format = r.before;
        ApplyRegion(r.region, format, r.onlyBase);
        EXPECT_EQ(format, r.after) << FormatName(r.before).toStdString();
    }
}

// The window size goes in steps, not in proportion to the picture. Allowing only bases lowers the
// step for some keys, A0h from 645 by 765 to 435 by 555, and leaves others, such as A4x6v, as they
// are.
TEST(FrameChoice, WindowSizeSteps)
{
    const struct {
        const char* key;
        QSizeF size;
        QSizeF onlyBase;
    } cases[] = {
        {"A0h", {645, 765}, {435, 555}},   {"A3x5v", {645, 765}, {435, 555}},   {"A1x3h", {645, 765}, {435, 555}},
        {"A4x6v", {645, 765}, {645, 765}}, {"A4x9h", {645, 765}, {645, 765}},   {"A1v", {435, 555}, {435, 555}},
        {"A2x3h", {645, 765}, {435, 555}}, {"A3x3v", {435, 555}, {435, 555}},   {"A4x3h", {325, 445}, {325, 445}},
        {"A2v", {325, 445}, {325, 445}},   {"A4v", {236.5, 345}, {236.5, 345}}, {"A3h", {236.5, 345}, {236.5, 345}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(SizeStep(FrameText(c.key), false), c.size);
        EXPECT_EQ(SizeStep(FrameText(c.key), true), c.onlyBase);
    }
    // An unknown key gives no size at all, which a caller can test for, unlike the zeros from
    // FrameWidth and FrameHeight.
    EXPECT_FALSE(SizeStep(FrameText("A5v"), false));
}
