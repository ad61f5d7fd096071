/*
 * HoverLabel swaps the application-wide tooltip background and its own text colour when the mouse
 * enters, and restores the saved values when it leaves. LinkLabel turns a left press and release
 * inside the label, or Return, Enter or Space while focused, into click(). click() emits clicked,
 * then asks the Shell to open address(). HotLinkLabel and MailToLabel supply that address, each
 * cut to 79 characters.
 */
#include "desktop/link_labels.h"

#include "desktop/shell.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QToolTip>

namespace {

// QToolTip's palette is shared by the whole application, so changing it affects every tooltip
// shown while the mouse is over the label.
QColor tooltipBackground()
{
    return QToolTip::palette().color(QPalette::ToolTipBase);
}

void setTooltipBackground(const QColor& color)
{
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, color);
    QToolTip::setPalette(palette);
}

} // namespace

HoverLabel::HoverLabel(QWidget* parent)
    : QLabel(parent), ColorOnEnter(palette().color(QPalette::Highlight)), HintColor(tooltipBackground())
{
}

void HoverLabel::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    // inside_ pairs enter with leave. Without it, a second enter would save the hover colours as
    // the originals, and leave would never restore the real ones.
    if (inside_)
        return;
    inside_ = true;
    savedHintColor_ = tooltipBackground();
    setTooltipBackground(HintColor);
    if (ColorChange) {
        // Leave restores this colour only if ColorChange is still set at that time.
        savedFontColor_ = palette().color(foregroundRole());
        QPalette p = palette();
        p.setColor(foregroundRole(), ColorOnEnter);
        setPalette(p);
    }
    emit mouseEntered();
}

void HoverLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    if (!inside_)
        return;
    inside_ = false;
    setTooltipBackground(savedHintColor_);
    if (ColorChange) {
        QPalette p = palette();
        p.setColor(foregroundRole(), savedFontColor_);
        setPalette(p);
    }
    emit mouseLeft();
}

LinkLabel::LinkLabel(Shell* shell, QWidget* parent) : HoverLabel(parent), shell_(shell)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    // Only a left press is remembered. The release must also be the left button and inside the
    // label, so dragging off before releasing opens nothing.
    pressed_ = event->button() == Qt::LeftButton;
    HoverLabel::mousePressEvent(event);
    // The click is the label's own; the window beneath does not see it.
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    HoverLabel::mouseReleaseEvent(event);
    if (click)
        this->click();
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        click();
        return;
    default:
        HoverLabel::keyPressEvent(event);
    }
}

void LinkLabel::paintEvent(QPaintEvent* event)
{
    HoverLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The focus shows as a dotted frame in the text's colour around the whole label.
    QPainter p(this);
    p.setPen(QPen(palette().color(foregroundRole()), 1, Qt::DotLine));
    // Shrinking by one pixel keeps the right and bottom edges of the dotted frame inside the
    // widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void LinkLabel::focusInEvent(QFocusEvent* event)
{
    // Repaints so the focus frame appears or disappears with the focus.
    update();
    HoverLabel::focusInEvent(event);
}

void LinkLabel::focusOutEvent(QFocusEvent* event)
{
    update();
    HoverLabel::focusOutEvent(event);
}

void LinkLabel::click()
{
    emit clicked();
    // Without a shell only the signal fires.
    if (shell_)
        shell_->openUrl(address());
}

HotLinkLabel::HotLinkLabel(Shell* shell, QWidget* parent) : LinkLabel(shell, parent) {}

void HotLinkLabel::setUrl(const QString& url)
{
    // A 100-character URL keeps its first 79; the accessible description shows the stored, cut
    // text.
    url_ = url.left(kMaxUrlLength);
    setAccessibleDescription(url_);
}

MailToLabel::MailToLabel(Shell* shell, QWidget* parent) : LinkLabel(shell, parent) {}

QString MailToLabel::address() const
{
    // Parts are added in the order subject, BCC, CC, each starting with "?". For example,
    // destination x@y with subject Hi and CC a@b gives "mailto:x@y?SUBJECT=Hi?CC=a@b". The final
    // cut to 79 can end the address in the middle of a part.
    QString mail = QStringLiteral("mailto:") + MailDestinator;
    if (!MailSubject.isEmpty())
        mail += QStringLiteral("?SUBJECT=") + MailSubject;
    if (!MailBcc.isEmpty())
        mail += QStringLiteral("?BCC=") + MailBcc;
    if (!MailCC.isEmpty())
        mail += QStringLiteral("?CC=") + MailCC;
    return mail.left(kMaxAddressLength);
}
