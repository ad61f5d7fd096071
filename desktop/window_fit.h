#pragma once
// Windows on a screen smaller than they were designed for. The windows place their controls at fixed
// positions for a design size (the floor plan and the main window 1024 x 768); on a smaller screen,
// or one with a large scale factor, the controls at the bottom or right would lie off the screen.
// Such a window is shown with its content scaled down to what the screen offers: every control's
// position, size and font by one factor. A window whose controls follow its size is made smaller
// instead. A window that fits is left exactly as designed.

#include <QRect>
#include <QSize>

class QWidget;

enum class WindowFit {
    ScaleContent, // controls at fixed positions: scaled together with the window
    ContentOnly,  // a window as large as the screen: only its controls at fixed positions are scaled
    Resize,       // controls follow the window's size: the window is made to fit
};

// The factor that fits `design` into `available`: 1 when it fits, else the smaller of the width and
// height ratios.
double fitScale(QSize design, QSize available);

// A rectangle with its edges scaled and rounded, so that controls that touch stay touching.
QRect scaledRect(const QRect& rect, double scale);

// From now on, each time the program shows `window`, it is fitted to the available area of its
// screen (less the window manager's frame for a decorated window). The window's size at this call is
// its design size.
void fitToScreenWhenShown(QWidget* window, WindowFit fit);

// Fits `window` to `available` at once (what a show does); for tests and for a screen change.
void fitToScreen(QWidget* window, const QSize& available);
