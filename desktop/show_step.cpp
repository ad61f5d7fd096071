#include "desktop/show_step.h"

#include "desktop/guarded.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>
#include <QWindow>

void runShowStep(QWidget* window, const QShowEvent* event, Dialogs* dialogs, const std::function<void()>& step,
                 ShowPlacement placement)
{
    if (event->spontaneous())
        return;
    if (placement == ShowPlacement::Centred)
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = window->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            window->move(frame.topLeft());
        }
    if (step)
        runGuarded(dialogs, step);
    // A position the window chose (centred here, or set by its step) is handed to the window manager as
    // the program's own. Without it a window manager places an owned window by its rules (openbox centres
    // it over its owner) whenever the chosen position equals the one the window already had.
    if (window->testAttribute(Qt::WA_Moved))
        if (QWindow* handle = window->windowHandle())
            handle->setPosition(window->geometry().topLeft());
}
