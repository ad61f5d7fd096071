#include "widgets/keyboard.h"

#include "widgets/qt_color.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <QWindow>
#include <cstdint>

#include <cmath>

namespace Keys {

bool isPressKey(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers blocking = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (event->modifiers() & blocking)
        return false;
    return event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

namespace {

double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(TColor rgb)
{
    return 0.2126 * channel(redOf(rgb)) + 0.7152 * channel(greenOf(rgb)) + 0.0722 * channel(blueOf(rgb));
}

} // namespace

TColor focusFrameColor(TColor faceRgb)
{
    const double l = luminance(faceRgb);
    const double onBlack = (l + 0.05) / 0.05;
    const double onWhite = 1.05 / (l + 0.05);
    return onBlack >= onWhite ? clBlack : clWhite;
}

void drawFocusFrame(QPainter& painter, const QRect& r, TColor faceRgb)
{
    if (r.width() < 4 || r.height() < 4)
        return;
    const QColor ink = toQColor(focusFrameColor(faceRgb));
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 2), ink);
    painter.fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), ink);
    painter.fillRect(QRect(r.left(), r.top(), 2, r.height()), ink);
    painter.fillRect(QRect(r.right() - 1, r.top(), 2, r.height()), ink);
}

void pressByKey(QWidget* control)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(control, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(control, &release);
}

namespace {

class WindowButtons final : public QObject
{
public:
    WindowButtons(QWidget* window, QWidget* enter, QWidget* escape) : QObject(window), enter_(enter), escape_(escape)
    {
        setObjectName(QStringLiteral("windowButtons"));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != parent() || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        QPointer<QWidget> target;
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))
            target = enter_;
        else if (plain && key->key() == Qt::Key_Escape)
            target = escape_;
        if (!target)
            return false;
        if (target->isEnabled() && target->isVisible())
            QMetaObject::invokeMethod(target, "click", Qt::DirectConnection);
        return true;
    }

private:
    QPointer<QWidget> enter_;
    QPointer<QWidget> escape_;
};

constexpr int kRefocusDelayMs = 250;

// Counts the windows shown: a focus hand-back planned before a window was shown is dropped, so a
// window opened within the delay keeps the keyboard it was given.
std::uint64_t windowsShown = 0;

// True when the window system gives this window the keyboard (QWidget::isActiveWindow() also
// counts a tool window whose owner has it).
bool hasKeyboard(const QWidget* window)
{
    return window->windowHandle() && QGuiApplication::focusWindow() == window->windowHandle();
}

// Remembers the window that had the keyboard when its window was shown, and hands the keyboard
// back to it when its window is hidden while active.
class ReturnFocus final : public QObject
{
public:
    explicit ReturnFocus(QWidget* window) : QObject(window) { setObjectName(QStringLiteral("returnFocus")); }

    QPointer<QWidget> opener;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWidget*>(parent());
        if (watched != window || event->spontaneous())
            return false;
        if (event->type() == QEvent::Show) {
            ++windowsShown;
            QWidget* active = QApplication::activeWindow();
            if (active && active != window)
                opener = active;
        } else if (event->type() == QEvent::Hide && (hasKeyboard(window) || !QGuiApplication::focusWindow())) {
            // Some platforms take the keyboard from a window before its hide event, and leave it nowhere.
            QWidget* next = opener;
            // Past openers that are hidden by now; the chain is short, the bound guards a cycle.
            for (int i = 0; i < 16 && next && !next->isVisible(); ++i) {
                auto* before = next->findChild<ReturnFocus*>(QStringLiteral("returnFocus"), Qt::FindDirectChildrenOnly);
                next = before ? before->opener.data() : nullptr;
            }
            if (next && next->isVisible()) {
                QPointer<QWidget> target = next;
                const std::uint64_t shownBefore = windowsShown;
                // Once the window system has handled the hide: window managers give the focus to the
                // owner window on their own, some only after a short delay.
                for (int delay : {0, kRefocusDelayMs})
                    QTimer::singleShot(delay, target, [target, shownBefore] {
                        if (target && target->isVisible() && !hasKeyboard(target) && windowsShown == shownBefore) {
                            target->raise();
                            // Asked of the window system directly: QWidget::activateWindow() asks
                            // nothing for a window whose owner is active.
                            if (QWindow* handle = target->windowHandle())
                                handle->requestActivate();
                        }
                    });
            }
        }
        return false;
    }
};

} // namespace

void returnFocusWhenHidden(QWidget* window)
{
    if (window->findChild<ReturnFocus*>(QStringLiteral("returnFocus"), Qt::FindDirectChildrenOnly))
        return;
    window->installEventFilter(new ReturnFocus(window));
}

void setWindowButtons(QWidget* window, QWidget* enter, QWidget* escape)
{
    if (auto* old = window->findChild<WindowButtons*>(QStringLiteral("windowButtons"), Qt::FindDirectChildrenOnly)) {
        window->removeEventFilter(old);
        delete old;
    }
    window->installEventFilter(new WindowButtons(window, enter, escape));
}

} // namespace Keys
