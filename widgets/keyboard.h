#pragma once
// Keyboard use of the owner-drawn controls and of the windows: the keys that press a focused
// control, the focus frame the controls draw themselves, and a window's Enter and Escape buttons.

#include "widgets/colors.h"

#include <QRect>

class QKeyEvent;
class QPainter;
class QWidget;

namespace Keys {

// Space, Return or the keypad's Enter without Ctrl, Alt or Meta: the keys that press a focused button.
bool isPressKey(const QKeyEvent* event);

// The focus frame's colour on a face of the given RGB colour: black or white, whichever stands out
// more (the larger contrast ratio), so the frame is seen on every face colour of the program.
TColor focusFrameColor(TColor faceRgb);

// Draws the focus frame: a two-pixel rectangle just inside r in focusFrameColor(faceRgb).
void drawFocusFrame(QPainter& painter, const QRect& r, TColor faceRgb);

// Sends the press key (Space) to a control, as the keyboard does: for controls whose click is
// their key handler (labels that open an address, clickable labels).
void pressByKey(QWidget* control);

// A window's own keys: Return and Enter that reach the window unhandled (from an edit, a check box,
// a list) click `enter`, Escape clicks `escape`; either may be null. A focused button takes Enter
// itself, and a multi-line edit keeps Enter for its line break. Clicking goes through the button's
// click() slot, so a disabled button stays silent.
void setWindowButtons(QWidget* window, QWidget* enter, QWidget* escape);

// When `window` is hidden while it has the keyboard, the keyboard goes back to the window that had
// it when `window` was shown (or, if that one is hidden too, to the window it came from), as a
// dialog returns to its opener on a desktop; a window manager by itself gives it to the owner window.
void returnFocusWhenHidden(QWidget* window);

} // namespace Keys
