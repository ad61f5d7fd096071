/*
 * Turns a left-button release, or a key accepted by Keys::isPressKey, into the clicked signal of a
 * QLabel. It takes strong focus, draws a focus frame over the normal label painting while focused,
 * and repaints on each focus change so the frame appears and disappears.
 */
#include "widgets/click_label.h"

#include "widgets/keyboard.h"
#include "widgets/qt_color.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    emit clicked();
}

void ClickLabel::keyPressEvent(QKeyEvent* event)
{
    if (!Keys::isPressKey(event)) {
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    // A held key emits once, not once per repeat.
    if (!event->isAutoRepeat())
        emit clicked();
}

void ClickLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter p(this);
    const QColor back = palette().color(backgroundRole());
    Keys::drawFocusFrame(p, rect(), rgbColor(back.red(), back.green(), back.blue()));
}

void ClickLabel::focusInEvent(QFocusEvent* event)
{
    update();
    QLabel::focusInEvent(event);
}

void ClickLabel::focusOutEvent(QFocusEvent* event)
{
    update();
    QLabel::focusOutEvent(event);
}
