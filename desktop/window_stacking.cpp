#include "desktop/window_stacking.h"

#include <QEvent>
#include <QObject>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace {

// Raises and activates its window on every show the program makes. The window is usually not yet
// mapped at that moment; the platform keeps the activation request until the window appears.
class RaiseOnShow final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous())
            if (auto* window = qobject_cast<QWidget*>(watched); window && window->isWindow()) {
                window->raise();
                // Asked of the window system directly: QWidget::activateWindow() takes a window whose
                // owner is active for active already and asks nothing.
                if (QWindow* handle = window->windowHandle())
                    handle->requestActivate();
            }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

Qt::WindowFlags ownedWindowFlags(Qt::WindowFlags flags)
{
    const auto type = Qt::WindowType(int(flags & Qt::WindowType_Mask));
    if (type != Qt::Window && type != Qt::Widget)
        return flags;
    Qt::WindowFlags owned = (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
    const bool decorated = !flags.testFlag(Qt::FramelessWindowHint) && !flags.testFlag(Qt::CustomizeWindowHint);
    if (decorated)
        owned |= Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    return owned;
}

void ownByMainWindow(QWidget* window, QWidget* owner)
{
    window->setParent(owner, ownedWindowFlags(window->windowFlags()));
    raiseWhenShown(window);
}

void raiseWhenShown(QWidget* window)
{
    // Once per window, however often it is asked for.
    constexpr char kRaised[] = "lodgeraRaisedWhenShown";
    if (window->property(kRaised).toBool())
        return;
    window->setProperty(kRaised, true);
    window->installEventFilter(new RaiseOnShow(window));
}

void coverScreenAsMainWindow(QWidget* window)
{
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}
