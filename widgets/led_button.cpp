/*
 * An owner-drawn push button with a lamp. Each setter stores its property and repaints, and a
 * setter that changes a colour first recomputes the cached face, highlight, shadow and unlit-lamp
 * colours in updateColors. paintEvent passes the current state to geo::ledButtonLayout and draws
 * what that layout returns: an outside caption, the face, an optional frame, the bevel strokes,
 * the lamp, then the caption or glyph, then the focus frame. A click comes from a left press
 * released over the button, a press key or the caption's accelerator; when switching is set, each
 * of these toggles stateOn before emitting clicked.
 */
#include "widgets/led_button.h"

#include "widgets/keyboard.h"
#include "widgets/painting.h"
#include "widgets/panel_geometry.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TLEDButton::TLEDButton(QWidget* parent) : QWidget(parent)
{
    // Strong focus lets Tab and a click give the button the keyboard, so the press keys reach
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    resize(45, 45);
    // Fills the colour caches before the first paint, which reads them without recomputing.
    updateColors();
}

void TLEDButton::setCaption(const QString& caption)
{
    caption_ = caption;
    shortcut_.setCaption(caption_);
    update();
    // The caption is the accessible name, so assistive technology is told it changed.
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void TLEDButton::setColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    updateColors();
    update();
}

void TLEDButton::setFontColor(TColor color)
{
    if (color == fontColor_)
        return;
    fontColor_ = color;
    update();
}

void TLEDButton::setColorLED(TColor color)
{
    if (color == colorLED_)
        return;
    colorLED_ = color;
    updateColors();
    update();
}

void TLEDButton::setLEDContrast(int contrast)
{
    // Only 0 to 9 is taken; updateColors darkens the unlit lamp by (10 - contrast) / 10, so 9
    // gives 0.1 and 0 gives 1.0.
    if (contrast == ledContrast_ || contrast < 0 || contrast > 9)
        return;
    ledContrast_ = contrast;
    updateColors();
    update();
}

void TLEDButton::setShowLED(bool show)
{
    if (show == showLED_)
        return;
    showLED_ = show;
    update();
}

void TLEDButton::setStateOn(bool on)
{
    if (on == stateOn_)
        return;
    stateOn_ = on;
    update();
    // Only the checked flag is marked as changed, so assistive technology rereads the on state.
    QAccessible::State checked;
    checked.checked = true;
    QAccessibleStateChangeEvent changed(this, checked);
    QAccessible::updateAccessibility(&changed);
    emit stateOnChanged(on);
}

void TLEDButton::setSwitching(bool switching)
{
    // No repaint: switching changes no drawing, only what a click does.
    switching_ = switching;
}

void TLEDButton::setButtonDirection(TButtonDirection direction)
{
    if (direction == direction_)
        return;
    direction_ = direction;
    update();
}

void TLEDButton::setBeveled(bool beveled)
{
    if (beveled == beveled_)
        return;
    beveled_ = beveled;
    update();
}

void TLEDButton::setDepth(int depth)
{
    if (depth == depth_ || depth < 0)
        return;
    depth_ = depth;
    update();
}

void TLEDButton::setBorderStyle(TLEDBorderStyle style)
{
    if (style == borderStyle_)
        return;
    borderStyle_ = style;
    update();
}

void TLEDButton::setTextPosition(TTextPosition position)
{
    if (position == textPosition_)
        return;
    textPosition_ = position;
    update();
}

void TLEDButton::setGlyph(const QImage& bitmap)
{
    glyph_ = bitmap;
    // The bitmap is cut into numGlyphs_ frames; paintEvent draws frame 1 while disabled if there
    // are at least two.
    glyphFrames_ = paint::glyphFrames(glyph_, numGlyphs_);
    update();
}

void TLEDButton::setNumGlyphs(int count)
{
    // Counts outside 1 to 4 are ignored, as is an unchanged count.
    if (count == numGlyphs_ || count < 1 || count > 4)
        return;
    numGlyphs_ = count;
    glyphFrames_ = paint::glyphFrames(glyph_, numGlyphs_);
    update();
}

void TLEDButton::updateColors()
{
    // System colours are resolved against this widget here, which is why changeEvent calls this
    // again on a palette change.
    rgb_ = paint::resolve(color_, this);
    highlight_ = Lighten(rgb_, 0.5);
    shadow_ = Darken(rgb_, 0.6);
    unlitLED_ = Darken(paint::resolve(colorLED_, this), (10 - ledContrast_) / 10.0);
}

void TLEDButton::drawCaption(QPainter& p, const QRect& r, int verticalFlag, TColor background)
{
    // The caption names the button whether or not it can be pressed: it keeps a readable contrast on
    // its background in both states, in its own hue.
    const TColor ink = isEnabled() ? paint::resolve(fontColor_, this) : paint::resolve(clGrayText, this);
    p.setPen(toQColor(readableOn(ink, background)));
    p.drawText(r, Qt::AlignHCenter | verticalFlag | Qt::TextSingleLine | Qt::TextShowMnemonic, caption_);
}

void TLEDButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(font());
    const QFontMetrics fm(font());

    geo::LedButtonInput in;
    in.client = {0, 0, width(), height()};
    in.direction = direction_;
    in.depth = depth_;
    in.beveled = beveled_;
    in.pressed = pressed_;
    in.singleBorder = borderStyle_ == TLEDBorderStyle::bsSingle;
    in.showLED = showLED_;
    in.hasCaption = !caption_.isEmpty();
    in.textPosition = textPosition_;
    // The outside caption's band is one 'W' plus two pixels, e.g. a 10-pixel 'W' gives 12.
    in.captionBand = fm.horizontalAdvance(QLatin1Char('W')) + 2;
    const geo::LedButtonLayout layout = geo::ledButtonLayout(in);

    // An above or below caption sits outside the face, so its contrast is judged against the
    // button-face colour, not rgb_.
    if (layout.captionFirst)
        drawCaption(p, rect(), textPosition_ == TTextPosition::tpAbove ? Qt::AlignTop : Qt::AlignBottom,
                    paint::resolve(clBtnFace, this));

    const QColor face = toQColor(rgb_);
    paint::fillRect(p, layout.face, face);
    if (layout.frame) {
        const geo::Rct& f = layout.face;
        const QColor frame = toQColor(paint::resolve(clWindowFrame, this));
        paint::drawStroke(p,
                          {geo::Ink::Border,
                           {{f.left, f.top},
                            {f.right - 1, f.top},
                            {f.right - 1, f.bottom - 1},
                            {f.left, f.bottom - 1},
                            {f.left, f.top}},
                           1},
                          frame);
    }
    const QColor light = toQColor(highlight_);
    const QColor dark = toQColor(shadow_);
    // Strokes marked Highlight get the lightened face; every other stroke gets the darkened one.
    for (const geo::Stroke& s : layout.slab)
        paint::drawStroke(p, s, s.ink == geo::Ink::Highlight ? light : dark);

    if (layout.led && !layout.ledRect.isEmpty()) {
        // A disabled lamp takes the face colour, so it shows neither on nor off.
        const QColor fill = !isEnabled() ? face : toQColor(stateOn_ ? paint::resolve(colorLED_, this) : unlitLED_);
        // A one-pixel black rim, then the lamp colour inside it.
        paint::fillRect(p, layout.ledRect, Qt::black);
        paint::fillRect(p, layout.ledRect.inset(1), fill);
    }

    if (textPosition_ == TTextPosition::tpOnButton) {
        if (!caption_.isEmpty())
            drawCaption(p, paint::qRect(layout.content), Qt::AlignVCenter, rgb_);
    } else if (!glyphFrames_.empty()) {
        const QImage& g = glyphFrames_[!isEnabled() && glyphFrames_.size() >= 2 ? 1 : 0];
        const QRect c = paint::qRect(layout.content);
        // The glyph frame is centred in the content area.
        p.drawImage(c.left() + (c.width() - g.width()) / 2, c.top() + (c.height() - g.height()) / 2, g);
    }
    if (hasFocus())
        Keys::drawFocusFrame(p, paint::qRect(layout.face).adjusted(2, 2, -2, -2), rgb_);
}

void TLEDButton::click()
{
    if (!isEnabled())
        return;
    if (switching_)
        setStateOn(!stateOn_);
    emit clicked();
}

void TLEDButton::keyPressEvent(QKeyEvent* event)
{
    if (!Keys::isPressKey(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // A held key repeats presses; only the first one clicks.
    if (!event->isAutoRepeat())
        click();
}

void TLEDButton::focusInEvent(QFocusEvent* event)
{
    // Repaints to draw or remove the focus frame.
    update();
    QWidget::focusInEvent(event);
}

void TLEDButton::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

void TLEDButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QWidget::mousePressEvent(event);
        return;
    }
    // pressed_ makes the layout draw the button sunk in until release.
    pressed_ = true;
    update();
}

void TLEDButton::mouseReleaseEvent(QMouseEvent* event)
{
    // A release without a left press that began on this button is not a click.
    if (event->button() != Qt::LeftButton || !pressed_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    pressed_ = false;
    update();
    // A button disabled while held still springs back but does not click.
    if (!isEnabled())
        return;
    // Only a release over the button is a click; the lamp follows the click, so that it never shows
    // a state the click handler did not see.
    if (rect().contains(event->position().toPoint())) {
        if (switching_)
            setStateOn(!stateOn_);
        emit clicked();
    }
}

void TLEDButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        updateColors();
    // Disabling clears the press, so the button does not stay sunk in.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        pressed_ = false;
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange ||
        event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

bool TLEDButton::event(QEvent* event)
{
    if (shortcut_.matches(event)) {
        // The accelerator clicks an enabled button; the key is consumed either way.
        if (isEnabled()) {
            if (switching_)
                setStateOn(!stateOn_);
            emit clicked();
            update();
        }
        return true;
    }
    return QWidget::event(event);
}
