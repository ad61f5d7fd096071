/*
 * Tests how windows are fitted to a screen. fitScale gives the factor a design size must shrink by
 * to fit an available size. scaledRect scales a geometry. fitToScreenWhenShown registers a window
 * with a WindowFit mode, and fitToScreen applies that mode for a given available size.
 * ScaleContent shrinks the window, its control places and its fonts, and holds later resizes to
 * the scaled size. ContentOnly leaves the window's own size alone and scales only its controls.
 * Resize shrinks the window and leaves the controls where they are. A later fit to a large screen
 * brings the design back.
 */
#include "desktop/window_fit.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct ScaleCase
{
    const char* name;
    QSize design;
    QSize available;
    double scale;
};

// GoogleTest prints a parameter this way, so failures name the row.
void PrintTo(const ScaleCase& c, std::ostream* os)
{
    *os << c.name;
}

class FitScale : public testing::TestWithParam<ScaleCase>
{
};

// The expected result is the smaller of the two ratios when either is below one. For example,
// 1024x768 in 1280x720 gives 1.25 and 0.9375, so 0.9375. In the last row, 0.9 and 0.5 give 0.5.
TEST_P(FitScale, IsOneWhenTheDesignFitsElseTheTighterRatio)
{
    EXPECT_DOUBLE_EQ(fitScale(GetParam().design, GetParam().available), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Screens, FitScale,
                         testing::Values(ScaleCase{"FitsExactly", {1024, 768}, {1024, 768}, 1.0},
                                         ScaleCase{"Laptop1366x768", {1024, 768}, {1366, 768}, 1.0},
                                         ScaleCase{
                                             "Scaled1920x1080At150Percent", {1024, 768}, {1280, 720}, 720.0 / 768},
                                         ScaleCase{"NarrowScreen", {1024, 768}, {800, 900}, 800.0 / 1024},
                                         ScaleCase{"BothTooSmallHeightTighter", {1000, 800}, {900, 400}, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rounding left and width separately would put a at 66 with width 38 (65.625 and 37.5), so its
// right edge is 103. That is the same column as b's left edge at 103.125, which rounds to 103. The
// test requires a.right()+1 == b.left(), so edges must be rounded as positions.
TEST(ScaledRect, NeighboursStayNeighbours)
{
    // Two controls side by side stay touching after scaling, whatever the rounding.
    const double s = 720.0 / 768;
    const QRect a = scaledRect({70, 618, 40, 40}, s);
    const QRect b = scaledRect({110, 618, 40, 40}, s);
    EXPECT_EQ(a.right() + 1, b.left());
    EXPECT_EQ(a.top(), b.top());
}

// A window of the floor plan's design size with controls at fixed places.
struct PlanLikeWindow
{
    // Registered with ScaleContent before any show, so the 1024x768 size, the label's geometry and
    // its 10 pt font are the design that later fits start from.
    PlanLikeWindow()
    {
        window.resize(1024, 768);
        ok = new QLabel(QStringLiteral("OK"), &window);
        ok->setGeometry(870, 666, 120, 44);
        QFont f = ok->font();
        f.setPointSizeF(10);
        ok->setFont(f);
        fitToScreenWhenShown(&window, WindowFit::ScaleContent);
    }
    QWidget window;
    QLabel* ok = nullptr;
};

TEST(FitToScreen, SmallerScreenScalesPlacesSizesAndFonts)
{
    PlanLikeWindow w;
    fitToScreen(&w.window, {1280, 720});
    const double s = 720.0 / 768;
    // 768 times 720/768 gives 720, and 1024 times the same gives 960.
    EXPECT_EQ(w.window.size(), QSize(960, 720));
    EXPECT_EQ(w.ok->geometry(), scaledRect({870, 666, 120, 44}, s));
    EXPECT_TRUE(w.window.rect().contains(w.ok->geometry()));
    EXPECT_DOUBLE_EQ(w.ok->font().pointSizeF(), 10 * s);
    // A size the window sets for itself later is held to the scaled one.
    w.window.resize(1024, 768);
    EXPECT_EQ(w.window.size(), QSize(960, 720));

    // Back on a large screen the design returns.
    fitToScreen(&w.window, {1920, 1080});
    w.window.resize(1024, 768);
    EXPECT_EQ(w.window.size(), QSize(1024, 768));
    EXPECT_EQ(w.ok->geometry(), QRect(870, 666, 120, 44));
    EXPECT_DOUBLE_EQ(w.ok->font().pointSizeF(), 10);
}

TEST(FitToScreen, WindowThatFitsStaysAsDesigned)
{
    PlanLikeWindow w;
    fitToScreen(&w.window, {1366, 768});
    EXPECT_EQ(w.window.size(), QSize(1024, 768));
    EXPECT_EQ(w.ok->geometry(), QRect(870, 666, 120, 44));
    EXPECT_DOUBLE_EQ(w.ok->font().pointSizeF(), 10);
}

// ContentOnly keeps the size the window manager gave, leaves the maximum size unrestricted, and
// still scales controls by 720/768 against the 1024x768 design.
TEST(FitToScreen, WindowAsLargeAsTheScreenKeepsItsSizeAndScalesItsControls)
{
    QWidget window;
    window.resize(1024, 768);
    auto* konec = new QLabel(QStringLiteral("Konec"), &window);
    konec->setGeometry(832, 16, 169, 65);
    fitToScreenWhenShown(&window, WindowFit::ContentOnly);
    window.resize(1280, 720); // as the window manager sizes it
    fitToScreen(&window, {1280, 720});
    EXPECT_EQ(window.size(), QSize(1280, 720));
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_EQ(konec->geometry(), scaledRect({832, 16, 169, 65}, 720.0 / 768));
}

// Only the height of 760 exceeds the available 736, so the window becomes 900x736 and the label
// keeps its design place.
TEST(FitToScreen, WindowWhoseControlsFollowItsSizeIsMadeSmaller)
{
    QWidget window;
    window.resize(900, 760);
    auto* label = new QLabel(QStringLiteral("Vygenerovat"), &window);
    label->setGeometry(8, 10, 140, 40);
    fitToScreenWhenShown(&window, WindowFit::Resize);
    fitToScreen(&window, {1366, 736});
    EXPECT_EQ(window.size(), QSize(900, 736));
    EXPECT_EQ(label->geometry(), QRect(8, 10, 140, 40));
}

} // namespace
