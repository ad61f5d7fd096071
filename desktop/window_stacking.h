#pragma once
// How the program's windows meet a desktop window manager.
//
// The main window covers the screen. A window manager stacks a window that has no owner by its own
// rules: an undecorated window as large as the monitor is treated as full-screen and raised above
// ordinary and even "above" windows while it has the focus, and a tool window is not given the
// focus when it appears. So every other window is owned by the main window (transient for it,
// which every EWMH window manager keeps above its owner), the main window is maximized rather
// than sized like a full-screen window, and every window the program shows is raised and asks for
// the keyboard focus, as a window opened by a button does on any desktop. Windows that must stay
// above the others keep their stay-on-top flag.

#include <Qt>

class QWidget;

// The flags of a window owned by the main window: an ordinary window becomes a dialog window,
// because only dialog, tool and similar windows carry an owner to the window system; a decorated
// ordinary window keeps its minimize and maximize buttons. Tool windows and every other flag
// (frameless, stay on top, title hints) stay as they are.
Qt::WindowFlags ownedWindowFlags(Qt::WindowFlags flags);

// Makes `window` a window owned by `owner` (the main window) with ownedWindowFlags. The window
// stays a top-level window at its own position; `owner` must outlive it or delete it.
void ownByMainWindow(QWidget* window, QWidget* owner);

// Each time the program shows `window` (not when the window system restores it), the window is
// raised and asks for the keyboard focus.
void raiseWhenShown(QWidget* window);

// Marks the main window to show maximized on its screen: covering the screen (or what desktop panels
// leave of it) without being taken for a full-screen window.
void coverScreenAsMainWindow(QWidget* window);
