/*
 * Checks the colour helpers against fixed expectations: Lighten and Darken per channel,
 * round-half-even, the RGB and HLS conversions with their range errors, system colour lookup, the
 * 256-entry button and background gradient tables, and the contrast-ratio and readableOn rules.
 * Parameterised suites carry each case as a named row. PrintTo and the name lambda passed to
 * INSTANTIATE_TEST_SUITE_P turn the row's name into the test name. The other tests loop over
 * inline arrays. Several expectations are written in terms of Lighten, Darken and roundHalfEven
 * themselves, so each of those functions also has literal-number checks of its own.
 */
#include "widgets/colors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// One Lighten or Darken row: input colour, factor x and the exact colour expected. Because name
// becomes the generated test name, it must be a valid identifier and unique within its suite.
struct Shade
{
    const char* name;
    TColor in;
    double x;
    TColor out;
};

// Lets gtest print a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const Shade& s, std::ostream* os)
{
    *os << s.name;
}

class LightenTest : public testing::TestWithParam<Shade>
{
};

TEST_P(LightenTest, ChannelIs255MinusRoundedDistanceTimesX)
{
    const Shade& s = GetParam();
    // On failure the actual colour is streamed in hex, so each channel's byte can be read off.
    EXPECT_EQ(Lighten(s.in, s.x), s.out) << std::hex << Lighten(s.in, s.x);
}

// The rows fit channel = 255 − roundHalfEven((256 − c)·x), floored at 0. Silver's 192 gives 255 −
// round(64·0.5) = 223. A channel of 3 gives 255 − round(126.5) = 129. White gives 255 − round(0.5)
// = 255. At x = 1 every channel becomes c − 1, which is why 255 ends as 254 and 1 as 0.
INSTANTIATE_TEST_SUITE_P(
    Values, LightenTest,
    testing::Values(Shade{"WhiteStaysWhite", clWhite, 0.5, clWhite}, // 255 - round(0.5) = 255, halves to even
                    Shade{"SilverHighlight", clSilver, 0.5, rgbColor(223, 223, 223)},
                    Shade{"HalfGoesToEvenNeighbour", rgbColor(3, 3, 3), 0.5, rgbColor(129, 129, 129)}, // 126.5 -> 126
                    Shade{"BlackHalf", clBlack, 0.5, rgbColor(127, 127, 127)},
                    Shade{"ZeroIsWhite", rgbColor(10, 200, 90), 0.0, clWhite},
                    Shade{"ChannelsApart", rgbColor(255, 0, 128), 0.5, rgbColor(255, 127, 191)},
                    // x = 1 would wrap a zero channel round to 255; it stays 0.
                    Shade{"FullXKeepsBlackBlack", clBlack, 1.0, clBlack},
                    Shade{"FullXOneDarker", rgbColor(1, 100, 255), 1.0, rgbColor(0, 99, 254)}),
    [](const auto& info) { return std::string(info.param.name); });

class DarkenTest : public testing::TestWithParam<Shade>
{
};

TEST_P(DarkenTest, LightnessScaledInHls)
{
    const Shade& s = GetParam();
    EXPECT_EQ(Darken(s.in, s.x), s.out) << std::hex << Darken(s.in, s.x);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DarkenTest,
    testing::Values(Shade{"SilverPanelShadow", clSilver, 0.6, rgbColor(115, 115, 115)},
                    Shade{"GrayButtonShadow", clGray, 0.6, rgbColor(77, 77, 77)},
                    Shade{"WhiteShadow", clWhite, 0.4, rgbColor(102, 102, 102)},
                    Shade{"OneKeepsColour", rgbColor(0, 128, 255), 1.0, rgbColor(0, 128, 255)},
                    Shade{"HueAndSaturationKept", rgbColor(0, 128, 255), 0.4, rgbColor(0, 51, 102)},
                    Shade{"UnlitLockLed", 2960895, 0.2, rgbColor(60, 0, 0)},
                    Shade{"ZeroIsBlack", clYellow, 0.0, clBlack}, Shade{"BlackStaysBlack", clBlack, 0.7, clBlack}),
    [](const auto& info) { return std::string(info.param.name); });

// Pins the byte order: red is the low byte and blue the third. So the colour number used for the
// unlit lock LED equals rgbColor(255, 45, 45).
TEST(Colors, LockLedColourNumberIsRedInLowByte)
{
    EXPECT_EQ(TColor(2960895), rgbColor(255, 45, 45));
    EXPECT_EQ(clRed, rgbColor(255, 0, 0));
    EXPECT_EQ(clBlue, rgbColor(0, 0, 255));
}

TEST(Colors, RoundHalfEven)
{
    // Ties go to the even neighbour for both signs (2.5 → 2, −1.5 → −2). Values just off a tie
    // round normally (2.4999 → 2, 2.5001 → 3).
    const std::pair<double, int> cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4},   {-0.5, 0}, {-1.5, -2},
                                            {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.7, -3}, {7.0, 7}};
    for (const auto& [v, expected] : cases)
        EXPECT_EQ(roundHalfEven(v), expected) << v;
}

TEST(Colors, Rgb2HlsOfPrimaries)
{
    struct Case
    {
        double r, g, b, h, l, s;
    };
    // Hue is a fraction of the full circle: yellow is 1/6, cyan 1/2, magenta 5/6. Greys, black and
    // white get hue 0 and saturation 0. Lightness is the mean of the largest and smallest channel,
    // so (1, 0.5, 0.5) gives 0.75 and (0.5, 0, 0) gives 0.25.
    const Case cases[] = {{1, 0, 0, 0, 0.5, 1},       {1, 1, 0, 1.0 / 6, 0.5, 1}, {0, 1, 0, 1.0 / 3, 0.5, 1},
                          {0, 1, 1, 0.5, 0.5, 1},     {0, 0, 1, 2.0 / 3, 0.5, 1}, {1, 0, 1, 5.0 / 6, 0.5, 1},
                          {0.5, 0.5, 0.5, 0, 0.5, 0}, {0, 0, 0, 0, 0, 0},         {1, 1, 1, 0, 1, 0},
                          {1, 0.5, 0.5, 0, 0.75, 1},  {0.5, 0, 0, 0, 0.25, 1}};
    for (const Case& c : cases) {
        const THLS hls = RGB2HLS(c.r, c.g, c.b);
        EXPECT_NEAR(hls.h, c.h, 1e-12) << c.r << ' ' << c.g << ' ' << c.b;
        EXPECT_NEAR(hls.l, c.l, 1e-12) << c.r << ' ' << c.g << ' ' << c.b;
        EXPECT_NEAR(hls.s, c.s, 1e-12) << c.r << ' ' << c.g << ' ' << c.b;
    }
}

TEST(Colors, HlsRoundTripOverColourCube)
{
    // Steps 15, 17 and 51 each divide 255, so both ends of every channel are visited: 18 × 16 × 6
    // = 1728 colours. ASSERT stops at the first mismatch instead of reporting thousands.
    for (int r = 0; r <= 255; r += 15)
        for (int g = 0; g <= 255; g += 17)
            for (int b = 0; b <= 255; b += 51) {
                const THLS hls = RGB2HLS(r / 255.0, g / 255.0, b / 255.0);
                const TRGBValues back = HLS2RGB(hls.h, hls.l, hls.s);
                ASSERT_NEAR(back.r * 255, r, 1e-9) << r << ' ' << g << ' ' << b;
                ASSERT_NEAR(back.g * 255, g, 1e-9) << r << ' ' << g << ' ' << b;
                ASSERT_NEAR(back.b * 255, b, 1e-9) << r << ' ' << g << ' ' << b;
            }
}

TEST(Colors, ComponentOutsideUnitRangeRaisesNamedError)
{
    // The NaN row requires the range check to reject NaN as well, and every ordered comparison
    // with NaN is false.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        bool hls;
        double a, b, c;
        const char* message;
    };
    // Each row puts exactly one value out of range. The expected message names both the function
    // and that component.
    const Case cases[] = {
        {false, 1.5, 0, 0, "RGB2HLS: 0 <= Red value <= 1 required"},
        {false, 0, -0.1, 0, "RGB2HLS: 0 <= Green value <= 1 required"},
        {false, 0, 0, nan, "RGB2HLS: 0 <= Blue value <= 1 required"},
        {true, 2, 0.5, 0.5, "HLS2RGB: 0 <= Hue value <= 1 required"},
        {true, 0, 1.2, 0.5, "HLS2RGB: 0 <= Luminance value <= 1 required"},
        {true, 0, 0.5, -1, "HLS2RGB: 0 <= Saturation value <= 1 required"},
    };
    for (const Case& c : cases) {
        try {
            if (c.hls)
                HLS2RGB(c.a, c.b, c.c);
            else
                RGB2HLS(c.a, c.b, c.c);
            // Reached only when the call returned normally. An exception of any type other than
            // EColorConv leaves the loop and fails the test.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const EColorConv& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // The bounds 0 and 1 themselves are accepted, including a hue of exactly 1.
    EXPECT_NO_THROW(RGB2HLS(0, 1, 0.5));
    EXPECT_NO_THROW(HLS2RGB(1, 0, 1));
}

TEST(Colors, SystemColoursResolveFromTable)
{
    // Entries set by hand resolve to exactly the stored colour. A plain colour passes through with
    // its high byte cleared, so 0x02FF0000 becomes blue. A system colour with no entry,
    // clSystemColor | 200, resolves to black.
    SystemColors sys;
    sys.set(clBtnFace, rgbColor(1, 2, 3));
    sys.set(clGrayText, rgbColor(9, 9, 9));
    EXPECT_EQ(ColorToRGB(clBtnFace, sys), rgbColor(1, 2, 3));
    EXPECT_EQ(ColorToRGB(clGrayText, sys), rgbColor(9, 9, 9));
    EXPECT_EQ(ColorToRGB(clRed, sys), clRed);
    EXPECT_EQ(ColorToRGB(0x02FF0000, sys), clBlue) << "a plain colour loses its high byte";
    EXPECT_EQ(ColorToRGB(clSystemColor | 200, sys), clBlack) << "unknown system colour";
    EXPECT_EQ(ColorToRGB(clBtnFace, SystemColors::defaults()), rgbColor(240, 240, 240));
    EXPECT_TRUE(isSystemColor(clWindowFrame));
    EXPECT_FALSE(isSystemColor(clWhite));
}

TEST(Colors, ButtonGradientDownRightRunsWhiteThroughFaceToBlack)
{
    // Entries below 127 are Lighten(face, i/128) and entries from 127 on are Darken(face, (255 −
    // i)/128). Entry 0 gives Lighten(face, 0), which is white. Entry 64 gives 0.5, entry 127 gives
    // 1.0, entry 200 gives 55/128, and entry 255 gives 0, which is black.
    for (TColor face : {clSilver, clRed, rgbColor(0, 128, 255), clBlack, clWhite}) {
        const ColorTable t = buttonGradientTable(face, TGradientDirection::gdDownRight);
        EXPECT_EQ(t[0], clWhite);
        EXPECT_EQ(t[255], clBlack);
        EXPECT_EQ(t[127], Darken(face, 1.0)) << "entry 127 comes from the second half";
        EXPECT_EQ(t[64], Lighten(face, 0.5));
        EXPECT_EQ(t[128], Darken(face, 127 / 128.0));
        EXPECT_EQ(t[200], Darken(face, 55 / 128.0));
    }
    // For silver the red channel never rises from one entry to the next, so the table runs
    // steadily from light to dark.
    const ColorTable silver = buttonGradientTable(clSilver, TGradientDirection::gdDownRight);
    for (int i = 1; i < 256; ++i)
        EXPECT_LE(redOf(silver[size_t(i)]), redOf(silver[size_t(i - 1)])) << i;
}

TEST(Colors, ButtonGradientUpLeftRunsBlackThroughFaceToWhite)
{
    // Upwards the table starts black. The face sits between entries 127 and 128, approached from
    // the dark side at 127 and from the light side at 128.
    const ColorTable t = buttonGradientTable(clSilver, TGradientDirection::gdUpLeft);
    EXPECT_EQ(t[0], clBlack);
    EXPECT_EQ(t[255], clWhite);
    EXPECT_EQ(t[127], Darken(clSilver, 127 / 128.0));
    EXPECT_EQ(t[128], Lighten(clSilver, 127 / 128.0));
}

TEST(Colors, BackgroundTableStopsOneStepShortOfEnd)
{
    // Entry 0 repeats entry 1, and entry i ≥ 1 lies (i − 1)/255 of the way, so the last entry
    // stops one step short of the end colour. From blue to black, entry 255 has blue 255 −
    // round(254) = 1 and entry 128 has 255 − 127.
    const ColorTable t = backgroundColorTable(clBlue, clBlack, TGradientDirection::gdDownRight);
    EXPECT_EQ(t[0], clBlue);
    EXPECT_EQ(t[1], clBlue);
    EXPECT_EQ(t[2], rgbColor(0, 0, 254));
    EXPECT_EQ(t[128], rgbColor(0, 0, 255 - 127));
    EXPECT_EQ(t[255], rgbColor(0, 0, 1));

    // Worked: red at entry 100 is 10 + round(99·190/255 ≈ 73.8) = 84.
    const ColorTable rising =
        backgroundColorTable(rgbColor(10, 0, 200), rgbColor(200, 100, 0), TGradientDirection::gdDownRight);
    // Entry i is S + round((i - 1) * delta / 255) in each channel.
    EXPECT_EQ(rising[100], rgbColor(10 + roundHalfEven(99 * 190 / 255.0), roundHalfEven(99 * 100 / 255.0),
                                    200 + roundHalfEven(99 * -200 / 255.0)));

    // The up-left table is the down-right one read backwards: entry i matches entry 255 − i.
    const ColorTable up = backgroundColorTable(clBlue, clBlack, TGradientDirection::gdUpLeft);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(up[size_t(i)], t[size_t(255 - i)]) << i;
}

TEST(Colors, BackgroundTableOfEqualEndsIsFlat)
{
    // With no difference between the ends, every entry, the repeated first one included, is the
    // shared colour.
    const ColorTable t = backgroundColorTable(rgbColor(12, 34, 56), rgbColor(12, 34, 56), TGradientDirection::gdUpLeft);
    for (TColor c : t)
        EXPECT_EQ(c, rgbColor(12, 34, 56));
}

} // namespace

namespace {

// Two colours and their expected ratio, checked to within 0.005 in both argument orders.
struct ContrastPair
{
    const char* name;
    TColor a;
    TColor b;
    double ratio;
};

void PrintTo(const ContrastPair& c, std::ostream* os)
{
    *os << c.name;
}

class ContrastRatioTest : public testing::TestWithParam<ContrastPair>
{
};

TEST_P(ContrastRatioTest, IsLighterOverDarkerLuminancePlusOneTwentieth)
{
    const ContrastPair& c = GetParam();
    // Black on white gives (1 + 0.05)/(0 + 0.05) = 21, and equal colours give 1.
    EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.005);
    // Symmetry is compared exactly, so contrastRatio must choose the lighter colour itself
    // whatever the argument order.
    EXPECT_DOUBLE_EQ(contrastRatio(c.a, c.b), contrastRatio(c.b, c.a));
}

// Reference figures of the web's accessibility guidelines' formula.
INSTANTIATE_TEST_SUITE_P(Pairs, ContrastRatioTest,
                         testing::Values(ContrastPair{"BlackOnWhite", clBlack, clWhite, 21.0},
                                         ContrastPair{"Equal", clRed, clRed, 1.0},
                                         ContrastPair{"RedOnWhite", clRed, clWhite, 3.998},
                                         ContrastPair{"BlueOnDarkGrey", clBlue, rgbColor(0x30, 0x30, 0x30), 1.537},
                                         ContrastPair{"GreyOnBlack", clGray, clBlack, 5.317}),
                         [](const auto& info) { return std::string(info.param.name); });

// A text colour and the background it is drawn on; readableOn returns the shade to draw instead.
struct ReadableCase
{
    const char* name;
    TColor text;
    TColor background;
};

void PrintTo(const ReadableCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadableOnTest : public testing::TestWithParam<ReadableCase>
{
};

double hueOf(TColor c)
{
    // Hue and saturation of an 8-bit colour through RGB2HLS, used to check that shading keeps the
    // text's colour family.
    return RGB2HLS(redOf(c) / 255.0, greenOf(c) / 255.0, blueOf(c) / 255.0).h;
}

double saturationOf(TColor c)
{
    return RGB2HLS(redOf(c) / 255.0, greenOf(c) / 255.0, blueOf(c) / 255.0).s;
}

TEST_P(ReadableOnTest, ReachesTheContrastInTheSameHueWithTheLeastShading)
{
    const ReadableCase& c = GetParam();
    const TColor shaded = readableOn(c.text, c.background);
    EXPECT_GE(contrastRatio(shaded, c.background), kReadableContrast);
    // A text that already reaches kReadableContrast is returned unchanged, and none of the shading
    // rules apply.
    if (contrastRatio(c.text, c.background) >= kReadableContrast) {
        EXPECT_EQ(shaded, c.text);
        return;
    }
    // Same hue: a grey stays a grey, a colour keeps its hue (within the rounding to whole channels).
    if (saturationOf(c.text) == 0.0) {
        EXPECT_EQ(saturationOf(shaded), 0.0);
    } else {
        const double d = std::abs(hueOf(shaded) - hueOf(c.text));
        // Hue wraps at 1, so the distance is taken both ways round: hues 0.995 and 0.005 are 0.01
        // apart, not 0.99.
        EXPECT_LT(std::min(d, 1.0 - d), 0.02) << std::hex << shaded;
    }
    // Shaded away from the background: lighter on a dark one, darker on a light one.
    const bool darkBackground = contrastRatio(clWhite, c.background) > contrastRatio(clBlack, c.background);
    EXPECT_EQ(contrastRatio(shaded, clBlack) > contrastRatio(c.text, clBlack), darkBackground) << std::hex << shaded;
    // No more than needed: the shade one step (1/100) nearer the text does not read yet.
    const auto shade = [&](int step) {
        return darkBackground ? Lighten(c.text, step / 100.0) : Darken(c.text, step / 100.0);
    };
    // Step 0 is the far end: white for Lighten and black for Darken, as the zero-factor rows show.
    // Larger steps stay nearer the text, so searching down from 99 finds the step nearest the text
    // that yields the result.
    int step = 99;
    while (step >= 0 && shade(step) != shaded)
        --step;
    ASSERT_GE(step, 0) << "not a shade of the text in steps of 1/100";
    // At step 99 there is no nearer shade on the 1/100 grid to compare against.
    if (step < 99) {
        EXPECT_LT(contrastRatio(shade(step + 1), c.background), kReadableContrast);
    }
}

// The program's own pairs: the plan's counters on their dark panel, the room window's red and green
// texts on the window, the lock button's caption, colour button captions.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ReadableOnTest,
    testing::Values(ReadableCase{"ReservedCounterBlueOnDarkPanel", clBlue, rgbColor(0x30, 0x30, 0x30)},
                    ReadableCase{"OccupiedCounterRedOnDarkPanel", clRed, rgbColor(0x30, 0x30, 0x30)},
                    ReadableCase{"OutOfOrderCounterGreyOnDarkPanel", clGray, rgbColor(0x30, 0x30, 0x30)},
                    ReadableCase{"FreeCounterLimeReadsAlready", clLime, rgbColor(0x30, 0x30, 0x30)},
                    ReadableCase{"RedLabelOnButtonFace", clRed, rgbColor(240, 240, 240)},
                    ReadableCase{"GreenLabelOnButtonFace", clGreen, rgbColor(240, 240, 240)},
                    ReadableCase{"DisabledGreyOnRedLed", rgbColor(109, 109, 109), clRed},
                    ReadableCase{"BlackOnVioletFace", clBlack, rgbColor(0x80, 0x00, 0xFF)},
                    ReadableCase{"BlackOnBlueTile", clBlack, clBlue},
                    ReadableCase{"BlackOnYellowReadsAlready", clBlack, clYellow}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
