/*
 * Checks TLEDButton through its properties and by rendering it with shot() and sampling pixels. It
 * covers the defaults, the LED colour rules, the bevelled slab and LED layout for the bottom-up
 * direction, the pressed look, mouse toggling and the clicked signal, caption colouring for
 * readability, and mnemonic activation. The pixel coordinates assume the default 45×45 size and
 * depth 3.
 */
#include "widgets/led_button.h"
#include "widgets/painting.h"

#include "widget_test_util.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Pins the defaults that the pixel coordinates in the later tests assume, above all the 45×45 size
// and depth 3.
TEST(TLEDButton, NewButtonValues)
{
    TLEDButton b;
    EXPECT_EQ(b.size(), QSize(45, 45));
    EXPECT_EQ(b.color(), clGray);
    EXPECT_EQ(b.colorLED(), clBlue);
    EXPECT_EQ(b.ledContrast(), 6);
    EXPECT_TRUE(b.showLED());
    EXPECT_FALSE(b.stateOn());
    EXPECT_TRUE(b.switching());
    EXPECT_EQ(b.buttonDirection(), TButtonDirection::bdBottomUp);
    EXPECT_TRUE(b.beveled());
    EXPECT_EQ(b.depth(), 3);
    EXPECT_EQ(b.borderStyle(), TLEDBorderStyle::bsSingle);
    EXPECT_EQ(b.textPosition(), TTextPosition::tpNone);
    EXPECT_EQ(b.numGlyphs(), 1);
    EXPECT_EQ(b.highlightColor(), rgbColor(191, 191, 191));
    EXPECT_EQ(b.shadowColor(), rgbColor(77, 77, 77));
    EXPECT_EQ(b.unlitLEDColor(), Darken(clBlue, 0.4));
}

TEST(TLEDButton, LockIndicatorColours)
{
    TLEDButton b;
    b.setColor(clRed);
    b.setColorLED(2960895);
    b.setLEDContrast(8);
    EXPECT_EQ(b.unlitLEDColor(), rgbColor(60, 0, 0));
    b.setLEDContrast(10); // ignored
    // The setter rejects 10, so the previously set 8 remains.
    EXPECT_EQ(b.ledContrast(), 8);
}

TEST(TLEDButton, BottomUpSlabAndLedPixels)
{
    TLEDButton b;
    const TColor light = b.highlightColor(), dark = b.shadowColor();
    QImage img = shot(b);
    // The outermost ring is the frame in the palette's Shadow colour, so the corners (0, 0) and
    // (44, 44) match it rather than a bevel colour.
    const QRgb frame = b.palette().color(QPalette::Shadow).rgb();
    EXPECT_EQ(img.pixel(0, 0), frame);
    EXPECT_EQ(img.pixel(44, 44), frame);
    // Inside the frame, the bevel lights the top and left edges and shades the right.
    EXPECT_EQ(pixelAt(img, 20, 1), light) << "top edge";
    EXPECT_EQ(pixelAt(img, 1, 20), light) << "left side";
    EXPECT_EQ(pixelAt(img, 43, 20), dark) << "right side";
    // Rows 40 to 43 below the face are the slab's shadowed lower thickness for the bottom-up
    // direction.
    for (int y = 40; y <= 43; ++y)
        EXPECT_EQ(pixelAt(img, 22, y), dark) << "thickness row " << y;
    EXPECT_EQ(pixelAt(img, 22, 20), clGray) << "face";
    // LED (7, 32, 38, 37): black outline, unlit inside.
    EXPECT_EQ(pixelAt(img, 7, 34), clBlack);
    EXPECT_EQ(pixelAt(img, 20, 32), clBlack);
    // Off, the inside of the LED is the unlit colour; on, it is the LED colour.
    EXPECT_EQ(pixelAt(img, 20, 34), b.unlitLEDColor());
    b.setStateOn(true);
    img = shot(b);
    EXPECT_EQ(pixelAt(img, 20, 34), clBlue);
    // Disabling takes precedence over the lit state for the LED fill.
    b.setEnabled(false);
    EXPECT_EQ(pixelAt(shot(b), 20, 34), clGray) << "a disabled button fills its LED with the button colour";
}

TEST(TLEDButton, PressedLedDropsHalfTheDepth)
{
    TLEDButton b;
    b.setStateOn(true);
    // While the button is held down, the lamp keeps its lit colour.
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(b.pressed());
    const QImage img = shot(b);
    // With depth 3 the LED outline moves from row 32 to row 33, one row lower. The face now covers
    // row 42, where the thickness was, and row 43 keeps the shadow.
    EXPECT_EQ(pixelAt(img, 20, 33), clBlack) << "LED top outline one row lower";
    EXPECT_EQ(pixelAt(img, 20, 36), clBlue);
    EXPECT_EQ(pixelAt(img, 22, 42), clGray) << "thickness gone";
    EXPECT_EQ(pixelAt(img, 22, 43), b.shadowColor());
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(b.pressed());
}

TEST(TLEDButton, ClickTogglesWhenReleasedOver)
{
    TLEDButton b;
    QSignalSpy clicks(&b, &TLEDButton::clicked);
    // A click released over the button toggles stateOn from false to true and emits clicked once.
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(b.stateOn());
    EXPECT_EQ(clicks.count(), 1);
    // Released outside: no click, and the lamp keeps showing what the handlers saw.
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(20, 20));
    // x = 90 lies outside the 45-pixel-wide button.
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(90, 20));
    EXPECT_TRUE(b.stateOn());
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(b.pressed());
    // With switching off, a click still emits clicked but leaves stateOn as it was.
    b.setSwitching(false);
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(b.stateOn());
    EXPECT_EQ(clicks.count(), 2);
    b.setEnabled(false);
    // A disabled button ignores the mouse and emits no clicked signal.
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(clicks.count(), 2);
}

TEST(TLEDButton, CaptionOnButtonInFontColourOrGreyShadedToReadOnTheFace)
{
    TLEDButton b;
    b.resize(60, 45);
    b.setColor(clRed);
    // A fixed family, pixel size and weight keep the glyph area predictable for the pixel count.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    f.setBold(true);
    b.setFont(f);
    b.setFontColor(clYellow);
    b.setTextPosition(TTextPosition::tpOnButton);
    b.setCaption(QStringLiteral("Zámek"));
    // Yellow on red reads at 3.7:1 only: the caption is a darker yellow, in the area above the LED.
    const TColor ink = readableOn(clYellow, clRed);
    ASSERT_NE(ink, clYellow);
    EXPECT_GE(contrastRatio(ink, clRed), kReadableContrast);
    // The rectangle (2, 8, 56, 22) lies above the LED, and more than five ink pixels show that the
    // caption was drawn there.
    EXPECT_GT(countColor(shot(b), QRect(2, 8, 56, 22), ink), 5);
    // Disabled, the caption is grey, again dark enough to read on red.
    b.setEnabled(false);
    // The disabled ink is the resolved clGrayText passed through the same readability rule.
    const TColor grey = readableOn(paint::resolve(clGrayText, &b), clRed);
    EXPECT_EQ(countColor(shot(b), QRect(2, 2, 56, 30), ink), 0);
    EXPECT_GT(countColor(shot(b), QRect(2, 8, 56, 22), grey), 5);
}

TEST(TLEDButton, AcceleratorClicksAndToggles)
{
    QWidget window;
    auto* b = new TLEDButton(&window);
    b->setCaption(QStringLiteral("&Zámek"));
    window.show();
    window.activateWindow();
    // Alt shortcuts are delivered to the active window, so the test waits until it is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy clicks(b, &TLEDButton::clicked);
    // The & before Z makes Alt+Z the mnemonic, which clicks and toggles like the mouse.
    QTest::keyClick(&window, Qt::Key_Z, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(b->stateOn());
    b->setEnabled(false);
    // Disabled, the mnemonic does nothing and the lamp stays on.
    QTest::keyClick(&window, Qt::Key_Z, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(b->stateOn());
}

} // namespace
