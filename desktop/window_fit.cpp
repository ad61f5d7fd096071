#include "desktop/window_fit.h"

#include <QEvent>
#include <QLayout>
#include <QObject>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// What a window was designed with, kept on the window and on each control the first time it is fitted.
constexpr char kDesignSize[] = "lodgeraDesignSize";
constexpr char kDesignMaximum[] = "lodgeraDesignMaximumSize";
constexpr char kDesignMinimum[] = "lodgeraDesignMinimumSize";
constexpr char kFit[] = "lodgeraWindowFit";
constexpr char kDesignGeometry[] = "lodgeraDesignGeometry";
constexpr char kDesignFont[] = "lodgeraDesignFont";
constexpr char kScale[] = "lodgeraScale";

// Room for a window manager's title bar and borders before the window has been shown once.
constexpr QSize kFrameAllowance(8, 32);

int scaled(int v, double s)
{
    return int(std::lround(v * s));
}

QSize scaledSize(QSize size, double s)
{
    return {scaled(size.width(), s), scaled(size.height(), s)};
}

// Controls whose place their parent's layout or the control owning them decides are left to it.
bool placedByCode(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    return !(parent && parent->layout()) && !w->objectName().startsWith(QLatin1String("qt_"));
}

void scaleContent(QWidget* window, double s)
{
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    for (QWidget* w : controls) {
        if (w->window() != window)
            continue; // a control of another window this one owns
        if (!w->property(kDesignFont).isValid()) {
            w->setProperty(kDesignFont, w->font());
            w->setProperty(kDesignGeometry, w->geometry());
        }
    }
    for (QWidget* w : controls) {
        if (w->window() != window)
            continue;
        QFont font = w->property(kDesignFont).value<QFont>();
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * s);
        else if (font.pixelSize() > 0)
            font.setPixelSize(std::max(1, scaled(font.pixelSize(), s)));
        w->setFont(font);
        const QRect design = w->property(kDesignGeometry).toRect();
        // A control that fills its parent (a background) goes on filling it by its own rule.
        const QWidget* parent = w->parentWidget();
        const QSize parentDesign = parent == window ? window->property(kDesignSize).toSize()
                                                    : parent->property(kDesignGeometry).toRect().size();
        if (placedByCode(w) && design != QRect(QPoint(0, 0), parentDesign))
            w->setGeometry(scaledRect(design, s));
    }
}

class FitOnShow final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous())
            if (auto* window = qobject_cast<QWidget*>(watched); window && window->isWindow())
                if (const QScreen* screen = window->screen()) {
                    QSize available = screen->availableGeometry().size();
                    if (!window->windowFlags().testFlag(Qt::FramelessWindowHint))
                        available -= kFrameAllowance;
                    fitToScreen(window, available);
                }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

double fitScale(QSize design, QSize available)
{
    if (design.isEmpty() || (design.width() <= available.width() && design.height() <= available.height()))
        return 1.0;
    return std::min(double(available.width()) / design.width(), double(available.height()) / design.height());
}

QRect scaledRect(const QRect& rect, double scale)
{
    const int left = scaled(rect.left(), scale);
    const int top = scaled(rect.top(), scale);
    const int right = scaled(rect.left() + rect.width(), scale);
    const int bottom = scaled(rect.top() + rect.height(), scale);
    return {left, top, right - left, bottom - top};
}

void fitToScreenWhenShown(QWidget* window, WindowFit fit)
{
    if (window->property(kFit).isValid())
        return;
    window->setProperty(kFit, int(fit));
    window->setProperty(kDesignSize, window->size());
    window->setProperty(kDesignMinimum, window->minimumSize());
    window->setProperty(kDesignMaximum, window->maximumSize());
    window->installEventFilter(new FitOnShow(window));
}

void fitToScreen(QWidget* window, const QSize& available)
{
    if (!window->property(kFit).isValid())
        return;
    const QSize design = window->property(kDesignSize).toSize();
    const QSize minimum = window->property(kDesignMinimum).toSize();
    const QSize maximum = window->property(kDesignMaximum).toSize();
    const auto fit = WindowFit(window->property(kFit).toInt());
    const double s = fitScale(fit == WindowFit::Resize ? minimum : design, available);
    const double previous = window->property(kScale).isValid() ? window->property(kScale).toDouble() : 1.0;

    if (fit == WindowFit::Resize) {
        // Its controls follow its size: no larger than the screen, but never below its minimum.
        if (design.width() > available.width() || design.height() > available.height())
            window->resize(design.boundedTo(available).expandedTo(minimum));
        if (s == 1.0 && previous == 1.0)
            return;
    }
    if (s == previous && s == 1.0)
        return;
    window->setProperty(kScale, s);
    scaleContent(window, s);
    if (fit == WindowFit::ContentOnly)
        return; // its size is the screen's; only the content follows the factor
    // A size set later by the window itself (a show handler restoring its design size) is held to
    // the scaled size.
    const QSize size = scaledSize(design, s);
    window->setMinimumSize(s == 1.0 ? minimum : scaledSize(minimum, s).boundedTo(size));
    window->setMaximumSize(s == 1.0 ? maximum : size);
    window->resize(size);
}
