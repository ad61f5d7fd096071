/*
 * Tests ownedWindowFlags, which maps a window's flags to ones that let it carry an owner, and
 * ownByMainWindow, which gives a window an owner. In the table, plain Qt::Window types become
 * Qt::Dialog with their hint flags kept. A bare Qt::Window gains explicit minimise, maximise and
 * close button hints. Tool and Dialog types pass through unchanged. ownByMainWindow parents the
 * window to its owner but keeps it a hidden top-level window with its own size and the mapped
 * flags.
 */
#include "desktop/window_stacking.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct FlagsCase
{
    const char* name;
    Qt::WindowFlags given;
    Qt::WindowFlags owned;
};

// Lets GoogleTest print a row by its name.
void PrintTo(const FlagsCase& c, std::ostream* os)
{
    *os << c.name;
}

class OwnedWindowFlags : public ::testing::TestWithParam<FlagsCase>
{
};

TEST_P(OwnedWindowFlags, CarryAnOwnerAndKeepTheirLook)
{
    EXPECT_EQ(ownedWindowFlags(GetParam().given), GetParam().owned);
}

// CustomizeWindowHint with only the title hint: a title bar with no buttons at all.
constexpr Qt::WindowFlags kTitleOnly = Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// Ordinary windows become dialog windows, since only those carry an owner to the window system;
// the window's frame, buttons and stay-on-top flag stay.
INSTANTIATE_TEST_SUITE_P(
    Windows, OwnedWindowFlags,
    ::testing::Values(FlagsCase{"DecoratedWindowKeepsItsButtons", Qt::Window,
                                Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint},
                      FlagsCase{"Borderless", Qt::Window | Qt::FramelessWindowHint,
                                Qt::Dialog | Qt::FramelessWindowHint},
                      FlagsCase{"BorderlessOnTop", Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint,
                                Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint},
                      FlagsCase{"TitleWithoutCloseBox", Qt::Window | kTitleOnly, Qt::Dialog | kTitleOnly},
                      FlagsCase{"ToolWindowOnTop", Qt::Tool | Qt::WindowStaysOnTopHint | kTitleOnly,
                                Qt::Tool | Qt::WindowStaysOnTopHint | kTitleOnly},
                      FlagsCase{"ToolWindow", Qt::Tool | kTitleOnly, Qt::Tool | kTitleOnly},
                      FlagsCase{"DialogStays", Qt::Dialog, Qt::Dialog}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OwnByMainWindow, WindowStaysATopLevelWindowOfItsOwnSizeAndFlags)
{
    QWidget owner;
    // Heap-allocated because owner becomes its parent and deletes it.
    auto* window = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window->resize(300, 200);
    ownByMainWindow(window, &owner);
    EXPECT_EQ(window->parentWidget(), &owner);
    EXPECT_TRUE(window->isWindow());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(300, 200));
    // The same mapping as the BorderlessOnTop row.
    EXPECT_EQ(window->windowFlags(), Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Showing the owner does not show the window it owns.
    owner.show();
    EXPECT_FALSE(window->isVisible());
}

} // namespace
