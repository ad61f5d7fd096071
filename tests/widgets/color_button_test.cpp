/*
 * These checks cover ColorButton's defaults, the limits its setters enforce, its painting and its
 * handling of mouse, keys and timer. Painting is mostly checked by rendering the button with shot
 * and reading single pixels or counting colours. The fixture gives each test a silver button
 * captioned "OK" at the default 75 x 25 size, owned by a 300 x 100 parent. Pixel coordinates
 * therefore assume that size and a bevel of 1, which leaves the face inside (2, 2) to (72, 22).
 * Two parameterised suites run one check over a list of cases: every pixel painted across border,
 * gradient, bevel and state, and a readable caption across face and font colours.
 */
#include "widgets/color_button.h"

#include "widget_test_util.h"
#include "widgets/painting.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>

namespace {

// Only the parent is held by unique_ptr. The button is its Qt child and is deleted with it when
// the fixture is destroyed.
class ColorButtonTest : public testing::Test
{
protected:
    void SetUp() override
    {
        parent = std::make_unique<QWidget>();
        parent->resize(300, 100);
        button = new ColorButton(parent.get());
        button->setColor(clSilver);
        button->setCaption(QStringLiteral("OK"));
    }

    std::unique_ptr<QWidget> parent;
    ColorButton* button = nullptr;
};

// A fresh button without a parent is used here, so the values are construction defaults untouched
// by SetUp.
TEST_F(ColorButtonTest, NewButtonValues)
{
    ColorButton b;
    EXPECT_EQ(b.size(), QSize(75, 25));
    EXPECT_EQ(b.color(), clBtnFace);
    EXPECT_EQ(b.borderColor(), clBlack);
    EXPECT_EQ(b.borderStyle(), TButtonBorderStyle::bsNormal);
    EXPECT_EQ(b.bevelWidth(), 1);
    EXPECT_EQ(b.contrastHighlight(), 5);
    EXPECT_EQ(b.contrastShadow(), 6);
    EXPECT_EQ(b.gradientStyle(), TButtonGradientStyle::gsNone);
    EXPECT_EQ(b.gradientDirection(), TGradientDirection::gdDownRight);
    EXPECT_FALSE(b.down());
    EXPECT_EQ(b.timerDelay(), 400);
    EXPECT_EQ(b.timerInterval(), 100);
    EXPECT_EQ(b.glyphLayout(), TButtonLayout::blGlyphLeft);
    EXPECT_EQ(b.margin(), 1);
    EXPECT_EQ(b.spacing(), 1);
    EXPECT_EQ(b.topMargin(), 0);
}

TEST_F(ColorButtonTest, HighlightAndShadowFollowColourAndContrast)
{
    // Contrasts outside the accepted range (10 for highlight, -1 for shadow) leave the old value.
    // A highlight contrast of 9 maps to Lighten by 0.1, and a shadow contrast of 0 leaves the face
    // colour unchanged.
    EXPECT_EQ(button->highlightColor(), rgbColor(223, 223, 223));
    EXPECT_EQ(button->shadowColor(), Darken(clSilver, 0.4));
    button->setContrastHighlight(10); // ignored
    EXPECT_EQ(button->contrastHighlight(), 5);
    button->setContrastShadow(-1); // ignored
    EXPECT_EQ(button->contrastShadow(), 6);
    button->setContrastHighlight(9);
    EXPECT_EQ(button->highlightColor(), Lighten(clSilver, 0.1));
    button->setContrastShadow(0);
    EXPECT_EQ(button->shadowColor(), clSilver);
    // A new face colour recomputes the highlight at the current contrast.
    button->setColor(clWhite);
    EXPECT_EQ(button->highlightColor(), Lighten(clWhite, 0.1));
}

// A bevel width is accepted only when twice the width is below the shorter side. The rejected
// cases are 13 on the 25-pixel height and 10 once the width is 20. Negative and rejected values
// keep the previous width.
TEST_F(ColorButtonTest, BevelWidthAcceptedBelowHalfTheSides)
{
    button->setBevelWidth(12); // 24 < 25
    EXPECT_EQ(button->bevelWidth(), 12);
    button->setBevelWidth(13); // 26 >= 25
    EXPECT_EQ(button->bevelWidth(), 12);
    button->setBevelWidth(-1);
    EXPECT_EQ(button->bevelWidth(), 12);
    button->setBevelWidth(0);
    EXPECT_EQ(button->bevelWidth(), 0);
    button->resize(20, 100);
    button->setBevelWidth(10); // 20 >= 20
    EXPECT_EQ(button->bevelWidth(), 0);
}

TEST_F(ColorButtonTest, PressedFaceButtonSwapsBorderAndMovesFace)
{
    const QImage up = shot(*button);
    button->setDown(true);
    const QImage down = shot(*button);
    const TColor light = button->highlightColor(), dark = button->shadowColor();
    // Outer edge: highlight top-left and black bottom-right when up, the other way round when down.
    EXPECT_EQ(pixelAt(up, 0, 0), light);
    // (74, 24) is the bottom-right corner of the 75 x 25 button, and (74, 1) checks the right edge
    // just below the top row.
    EXPECT_EQ(pixelAt(up, 74, 24), clBlack);
    EXPECT_EQ(pixelAt(up, 74, 1), clBlack);
    EXPECT_EQ(pixelAt(down, 0, 0), clBlack);
    EXPECT_EQ(pixelAt(down, 74, 24), light);
    // Bevel: highlight over shadow, swapped when down.
    EXPECT_EQ(pixelAt(up, 1, 1), light);
    EXPECT_EQ(pixelAt(up, 73, 23), dark);
    EXPECT_EQ(pixelAt(down, 1, 1), dark);
    EXPECT_EQ(pixelAt(down, 73, 23), light);
    // The face content, caption included, one pixel right and down.
    int captionPixels = 0;
    // The face inside the bevel is compared pixel by pixel with the pressed image shifted by one.
    // The assertion stops at the first mismatch and reports its coordinates.
    for (int y = 2; y < 22; ++y)
        for (int x = 2; x < 72; ++x) {
            ASSERT_EQ(pixelAt(down, x + 1, y + 1), pixelAt(up, x, y)) << x << ',' << y;
            // The non-silver pixels of the face prove the shifted region holds the caption and not
            // plain face colour.
            captionPixels += pixelAt(up, x, y) != clSilver;
        }
    EXPECT_GT(captionPixels, 10) << "the caption is drawn";
    button->setDown(false);
    // Releasing restores the exact image of the button before it was pressed.
    EXPECT_EQ(shot(*button), up);
}

// The button claims to paint every pixel (no background is erased under it): rendered over a
// colour it never uses, none of that colour may remain, whatever the border, gradient and state.
struct OpaqueCase
{
    const char* name;
    TButtonBorderStyle border;
    TButtonGradientStyle gradient;
    int bevel;
    bool down;
};

// This lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const OpaqueCase& c, std::ostream* os)
{
    *os << c.name;
}

class ColorButtonOpaque : public ColorButtonTest, public testing::WithParamInterface<OpaqueCase>
{
};

TEST_P(ColorButtonOpaque, PaintsEveryPixel)
{
    const OpaqueCase& c = GetParam();
    // With this attribute Qt erases nothing under the widget. render is given only DrawChildren,
    // not DrawWindowBackground, so any sentinel pixel left is one the button's own painting
    // skipped.
    ASSERT_TRUE(button->testAttribute(Qt::WA_OpaquePaintEvent));
    button->setBorderStyle(c.border);
    button->setGradientStyle(c.gradient);
    button->setBevelWidth(c.bevel);
    button->setDown(c.down);
    const TColor sentinel = rgbColor(0x12, 0x34, 0x56);
    QImage image(button->size(), QImage::Format_RGB32);
    image.fill(toQColor(sentinel));
    button->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(countColor(image, image.rect(), sentinel), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, ColorButtonOpaque,
    testing::Values(OpaqueCase{"NormalUp", TButtonBorderStyle::bsNormal, TButtonGradientStyle::gsNone, 1, false},
                    OpaqueCase{"NormalDown", TButtonBorderStyle::bsNormal, TButtonGradientStyle::gsNone, 1, true},
                    OpaqueCase{"FlatUp", TButtonBorderStyle::bsFlat, TButtonGradientStyle::gsNone, 1, false},
                    OpaqueCase{"FlatDown", TButtonBorderStyle::bsFlat, TButtonGradientStyle::gsNone, 2, true},
                    OpaqueCase{"SingleWideBevel", TButtonBorderStyle::bsSingle, TButtonGradientStyle::gsNone, 3, false},
                    OpaqueCase{"NoBevel", TButtonBorderStyle::bsNormal, TButtonGradientStyle::gsNone, 0, false},
                    OpaqueCase{"PyramidGradient", TButtonBorderStyle::bsFlat, TButtonGradientStyle::gsPyramid, 1, true},
                    OpaqueCase{"HorizontalGradient", TButtonBorderStyle::bsNormal, TButtonGradientStyle::gsHorizontal,
                               1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorButtonTest, VerticalGradientBandsAndChangeDirection)
{
    button->setCaption(QString());
    button->setGradientStyle(TButtonGradientStyle::gsVertical);
    // The table holds 256 colours built from the face colour and a direction, and is indexed from
    // 0 to 255.
    const ColorTable table = buttonGradientTable(clSilver, TGradientDirection::gdDownRight);
    const QImage up = shot(*button);
    // Bands are one pixel high on a 25 pixel button: row 2 is painted last by band 31, row 12 by 133.
    EXPECT_EQ(pixelAt(up, 10, 2), table[31]);
    EXPECT_EQ(pixelAt(up, 10, 12), table[133]);
    button->setChangeDirection(true);
    button->setDown(true);
    const QImage down = shot(*button);
    // A pressed button with ChangeDirection reads the table mirrored: band 31 becomes index 255 -
    // 31 = 224.
    EXPECT_EQ(pixelAt(down, 10, 2), table[255 - 31]);
    // Without ChangeDirection a pressed gradient keeps its order.
    button->setChangeDirection(false);
    EXPECT_EQ(pixelAt(shot(*button), 10, 2), table[31]);
}

TEST_F(ColorButtonTest, GradientTableFollowsColourSetBeforeStyle)
{
    // A button coloured while it has no gradient and given a gradient later paints the new colour.
    button->setColor(clRed);
    button->setGradientStyle(TButtonGradientStyle::gsVertical);
    // Index 127 is the face colour itself. Index 0 is white for the down-right direction and black
    // after a switch to up-left.
    EXPECT_EQ(button->gradientTable()[127], clRed);
    EXPECT_EQ(button->gradientTable()[0], clWhite);
    button->setGradientDirection(TGradientDirection::gdUpLeft);
    EXPECT_EQ(button->gradientTable()[0], clBlack);
}

TEST_F(ColorButtonTest, ClickOnceOnReleaseAlsoOutside)
{
    QSignalSpy clicks(button, &ColorButton::clicked);
    // stateChanged fires once on press and once on release, hence two.
    QSignalSpy states(button, &ColorButton::stateChanged);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(button->down());
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(button->down());
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(states.count(), 2);

    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
    // Releasing away from the button still clicks and still lets the button up.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(200, 80)); // outside the button
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_FALSE(button->down());

    // The right button neither presses nor clicks.
    QTest::mouseClick(button, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(ColorButtonTest, DisabledButtonIgnoresMouseAndDrawsGrayText)
{
    // A large bold font gives the caption enough pixels for the counts below.
    button->setFont(QFont(QStringLiteral("DejaVu Sans"), 12, QFont::Bold));
    button->setEnabled(false);
    QSignalSpy clicks(button, &ColorButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(button->down());
    const QImage img = shot(*button);
    // clGrayText is a system colour and is resolved against the button to an actual colour. It
    // must differ from the face, or the count below would only count face pixels.
    const TColor gray = paint::resolve(clGrayText, button);
    ASSERT_NE(gray, clSilver);
    EXPECT_GT(countColor(img, QRect(2, 2, 71, 21), gray), 5);
    // The region is the face inside the bevel; not one black pixel means the caption is not drawn
    // in black when disabled.
    EXPECT_EQ(countColor(img, QRect(2, 2, 71, 21), clBlack), 0);
}

struct CaptionCase
{
    const char* name;
    TColor face;
    TColor font;
};

void PrintTo(const CaptionCase& c, std::ostream* os)
{
    *os << c.name;
}

class ColorButtonCaption : public ColorButtonTest, public testing::WithParamInterface<CaptionCase>
{
};

TEST_P(ColorButtonCaption, ReadsOnTheFaceInTheFontColoursHue)
{
    const CaptionCase& c = GetParam();
    button->setFont(QFont(QStringLiteral("DejaVu Sans"), 12, QFont::Bold));
    button->setGradientStyle(TButtonGradientStyle::gsNone);
    button->setColor(c.face);
    button->setFontColor(c.font);
    // The caption is expected in readableOn's ink. When that differs from the font colour, no
    // pixel of the font colour may appear in the inner face.
    const TColor ink = readableOn(c.font, c.face);
    EXPECT_GE(contrastRatio(ink, c.face), kReadableContrast);
    const QImage img = shot(*button);
    EXPECT_GT(countColor(img, QRect(4, 4, 67, 17), ink), 5);
    if (ink != c.font) {
        EXPECT_EQ(countColor(img, QRect(4, 4, 67, 17), c.font), 0);
    }
}

// Faces of the program: the main window's violet "Aktualizace", a reserved tile's blue, the yellow
// "OK" whose black caption reads already.
INSTANTIATE_TEST_SUITE_P(Faces, ColorButtonCaption,
                         testing::Values(CaptionCase{"BlackOnViolet", rgbColor(0x80, 0x00, 0xFF), clBlack},
                                         CaptionCase{"BlackOnBlue", clBlue, clBlack},
                                         CaptionCase{"BlackOnYellowUnchanged", clYellow, clBlack}),
                         [](const auto& info) { return std::string(info.param.name); });

// Disabling releases an ungrouped button but leaves a grouped one down.
TEST_F(ColorButtonTest, DisablingReleasesUngroupedButton)
{
    button->setDown(true);
    button->setEnabled(false);
    EXPECT_FALSE(button->down());
    button->setEnabled(true);
    button->setGrouped(true);
    button->setDown(true);
    button->setEnabled(false);
    EXPECT_TRUE(button->down());
}

TEST_F(ColorButtonTest, GroupedButtonsActLikeRadioButtons)
{
    // All three share the parent. button and second keep the default group index, while other is
    // moved to index 1 below.
    auto* second = new ColorButton(parent.get());
    auto* other = new ColorButton(parent.get()); // another group
    for (ColorButton* b : {button, second, other})
        b->setGrouped(true);
    other->setGroupIndex(1);
    button->setDown(true);
    other->setDown(true);

    // Clicking second releases button, which is down in the same group.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(second->down());
    EXPECT_FALSE(button->down());
    EXPECT_TRUE(other->down()) << "a different group index is untouched";

    // A click on the down button keeps it down unless AllowAllUp.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(second->down());
    second->setAllowAllUp(true);
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(second->down());
    // With AllowAllUp a button that was up still goes down on its first click.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(second->down());
}

TEST_F(ColorButtonTest, AutoRepeatWhileHeld)
{
    // The timer is created on the first press. It first runs with the delay, then switches to the
    // interval after the first tick. The ticks are called directly rather than waited for.
    button->setAllowTimer(true);
    button->setTimerDelay(250);
    button->setTimerInterval(40);
    QSignalSpy clicks(button, &ColorButton::clicked);
    EXPECT_EQ(button->repeatTimer(), nullptr) << "created on first use";
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_NE(button->repeatTimer(), nullptr);
    EXPECT_TRUE(button->repeatTimer()->isActive());
    EXPECT_EQ(button->repeatTimer()->interval(), 250);
    button->repeatTimerTick();
    EXPECT_EQ(button->repeatTimer()->interval(), 40);
    button->repeatTimerTick();
    EXPECT_EQ(clicks.count(), 2);
    // The release adds the third click after the two ticks.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(button->repeatTimer()->isActive());
    EXPECT_EQ(clicks.count(), 3);
    button->repeatTimerTick(); // a late tick after the release clicks nothing
    EXPECT_EQ(clicks.count(), 3);
}

TEST_F(ColorButtonTest, AutoRepeatErrorStopsTimerAndPropagates)
{
    button->setAllowTimer(true);
    // The handler throws on every click. The tick lets the exception through, and the timer is
    // stopped by then.
    QObject::connect(button, &ColorButton::clicked, [] { throw std::runtime_error("handler failed"); });
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_THROW(button->repeatTimerTick(), std::runtime_error);
    EXPECT_FALSE(button->repeatTimer()->isActive());
}

TEST_F(ColorButtonTest, AltAcceleratorClicksEnabledButton)
{
    // "&" marks K as the accelerator. The parent is shown and made active so the key reaches it;
    // Alt+X matches no caption letter.
    button->setCaption(QStringLiteral("&Konec"));
    parent->show();
    parent->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(parent.get()));
    QSignalSpy clicks(button, &ColorButton::clicked);
    QTest::keyClick(parent.get(), Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1);
    QTest::keyClick(parent.get(), Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1);
    button->setEnabled(false);
    QTest::keyClick(parent.get(), Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1);
}

} // namespace

namespace {

// Two 4 x 4 frames: red with magenta corners (transparent, as the bottom-left pixel), then green.
QImage twoFrameGlyph()
{
    // The image is 8 x 4 and holds both frames side by side. The second frame's bottom-left pixel
    // at (4, 3) is set to blue.
    QImage g(8, 4, QImage::Format_RGB32);
    g.fill(Qt::red);
    for (int x = 4; x < 8; ++x)
        for (int y = 0; y < 4; ++y)
            g.setPixel(x, y, qRgb(0, 255, 0));
    g.setPixel(0, 3, qRgb(255, 0, 255));
    g.setPixel(0, 0, qRgb(255, 0, 255));
    g.setPixel(4, 3, qRgb(0, 0, 255));
    return g;
}

TEST_F(ColorButtonTest, GlyphFramesWithTransparentCorner)
{
    button->setCaption(QString());
    button->setGlyph(twoFrameGlyph());
    // NumGlyphs starts at 0, so no glyph is drawn yet.
    EXPECT_EQ(countColor(shot(*button), button->rect(), clRed), 0) << "NumGlyphs 0 draws no glyph";
    button->setNumGlyphs(2);
    // Centred on the face (2, 2, 73, 23): x = (73 - 4) div 2 = 34, y = (2 + 23 - 4) div 2 = 10.
    QImage img = shot(*button);
    // (35, 11) is the frame's pixel (1, 1).
    EXPECT_EQ(pixelAt(img, 35, 11), clRed);
    // That is 16 pixels less the two magenta corners, 14.
    EXPECT_EQ(countColor(img, button->rect(), clRed), 14);
    // (34, 10) and (34, 13) are the frame's magenta corners at (0, 0) and (0, 3), so face colour
    // shows through them.
    EXPECT_EQ(pixelAt(img, 34, 10), clSilver) << "the bottom-left pixel's colour is transparent";
    EXPECT_EQ(pixelAt(img, 34, 13), clSilver);
    button->setDown(true);
    img = shot(*button);
    EXPECT_EQ(pixelAt(img, 36, 12), clRed) << "pressed: one pixel right and down";
    EXPECT_EQ(pixelAt(img, 35, 11), clSilver);
    button->setDown(false);
    button->setEnabled(false);
    img = shot(*button);
    // The second frame's pixel (1, 1) is green. Its blue bottom-left at (34, 13) shows silver, so
    // that frame takes its own bottom-left colour as transparent.
    EXPECT_EQ(pixelAt(img, 35, 11), clLime) << "second frame when disabled";
    EXPECT_EQ(pixelAt(img, 34, 13), clSilver);
    // A count of 5 is refused, and the previous 2 stays.
    button->setNumGlyphs(5); // ignored
    EXPECT_EQ(button->numGlyphs(), 2);
}

} // namespace
