/*
 * Paints a push button from its face colour and turns mouse, key and accelerator input into
 * clicked() and Down changes. Setters skip unchanged or out-of-range values and repaint. Colour
 * and contrast setters also call updateColors, which recomputes face, highlight and shadow and
 * marks the gradient table stale for gradientTable to rebuild when painted. A left press puts the
 * button down and keeps the earlier Down in wasDown_; the mouse release and click() end in
 * releaseDown, which decides whether it pops up and lowers group partners. The repeat timer,
 * created on the first press with AllowTimer, fires clicked() while the press is held.
 */
#include "widgets/color_button.h"

#include "widgets/button_geometry.h"
#include "widgets/gradient_geometry.h"
#include "widgets/keyboard.h"
#include "widgets/painting.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

ColorButton::ColorButton(QWidget* parent) : QWidget(parent)
{
    // Every pixel is painted, so the background need not be erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // The same 75 by 25 that sizeHint reports.
    resize(75, 25);
    // Fills rgb_, highlight_ and shadow_ from the default colours; they start at 0, so without
    // this the first paint would use black until a colour or palette change.
    updateColors();
}

ColorButton::~ColorButton() = default;

void ColorButton::setCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    // shortcut_ is handed the new caption, and event() later asks it whether an event is this
    // caption's accelerator.
    shortcut_.setCaption(caption_);
    update();
    // Assistive tools are told the accessible name changed, so they read the new caption.
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void ColorButton::setColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    // Highlight, shadow and the gradient table all derive from the colour, so they are recomputed
    // before the repaint.
    updateColors();
    update();
}

void ColorButton::setFontColor(TColor color)
{
    // No updateColors here: the font colour is resolved and made readable afresh in each paint.
    if (color == fontColor_)
        return;
    fontColor_ = color;
    update();
}

void ColorButton::setBorderColor(TColor color)
{
    if (color == borderColor_)
        return;
    borderColor_ = color;
    update();
}

void ColorButton::setBorderStyle(TButtonBorderStyle style)
{
    if (style == borderStyle_)
        return;
    borderStyle_ = style;
    update();
}

void ColorButton::setBevelWidth(int width)
{
    // Checked against the current size: at 75 by 25 a width of 12 passes (24 < 25) and 13 is
    // refused; a later resize does not re-check a width already accepted.
    if (width == bevelWidth_ || width < 0 || 2 * width >= height() || 2 * width >= this->width())
        return;
    bevelWidth_ = width;
    update();
}

void ColorButton::setContrastHighlight(int value)
{
    // The shading factor is (10 - value) / 10, so a larger value shades harder: 0 gives Lighten
    // and Darken a factor of 1, leaving the colour almost unchanged, while 9 gives 0.1, close to
    // white and black.
    if (value == contrastHighlight_ || value < 0 || value > 9)
        return;
    contrastHighlight_ = value;
    updateColors();
    update();
}

void ColorButton::setContrastShadow(int value)
{
    if (value == contrastShadow_ || value < 0 || value > 9)
        return;
    contrastShadow_ = value;
    updateColors();
    update();
}

void ColorButton::setGradientStyle(TButtonGradientStyle style)
{
    if (style == gradientStyle_)
        return;
    gradientStyle_ = style;
    // Only a repaint: the table depends on colour and direction, not on the style.
    update();
}

void ColorButton::setGradientDirection(TGradientDirection direction)
{
    if (direction == gradientDirection_)
        return;
    gradientDirection_ = direction;
    // The order of the table's shades depends on the direction, so it must be rebuilt.
    tableStale_ = true;
    update();
}

void ColorButton::setChangeDirection(bool on)
{
    if (on == changeDirection_)
        return;
    changeDirection_ = on;
    update();
}

void ColorButton::setDown(bool down)
{
    if (down == down_)
        return;
    down_ = down;
    update();
    // Assistive tools get a state change naming pressed, and checked too when the button is
    // grouped.
    QAccessible::State pressed;
    pressed.pressed = true;
    pressed.checked = grouped_;
    QAccessibleStateChangeEvent changed(this, pressed);
    QAccessible::updateAccessibility(&changed);
    // Emitted only on a real change, after the repaint is scheduled.
    emit stateChanged();
}

void ColorButton::setGrouped(bool grouped)
{
    if (grouped == grouped_)
        return;
    grouped_ = grouped;
    update();
}

void ColorButton::setGroupIndex(int index)
{
    if (index == groupIndex_)
        return;
    groupIndex_ = index;
    update();
}

void ColorButton::setAllowAllUp(bool allow)
{
    // These four are stored without validation or repaint; they take effect at the next press or
    // timer tick.
    allowAllUp_ = allow;
}
void ColorButton::setAllowTimer(bool allow)
{
    allowTimer_ = allow;
}
void ColorButton::setTimerDelay(quint16 ms)
{
    // Used as the first wait when a press starts the timer.
    timerDelay_ = ms;
}
void ColorButton::setTimerInterval(quint16 ms)
{
    // Applied from the first tick on, by repeatTimerTick.
    timerInterval_ = ms;
}

void ColorButton::setGlyph(const QImage& bitmap)
{
    glyph_ = bitmap;
    // glyphFrames_ is recut whenever the bitmap or the frame count changes, so paintEvent only has
    // to pick a frame.
    glyphFrames_ = paint::glyphFrames(glyph_, numGlyphs_);
    update();
}

void ColorButton::setNumGlyphs(int count)
{
    if (count == numGlyphs_ || count < 0 || count > 4)
        return;
    numGlyphs_ = count;
    glyphFrames_ = paint::glyphFrames(glyph_, numGlyphs_);
    update();
}

void ColorButton::setGlyphLayout(TButtonLayout layout)
{
    if (layout == layout_)
        return;
    layout_ = layout;
    update();
}

void ColorButton::setMargin(int margin)
{
    if (margin == margin_)
        return;
    margin_ = margin;
    update();
}

void ColorButton::setSpacing(int spacing)
{
    if (spacing == spacing_)
        return;
    spacing_ = spacing;
    update();
}

void ColorButton::setTopMargin(int margin)
{
    if (margin == topMargin_)
        return;
    topMargin_ = margin;
    update();
}

const ColorTable& ColorButton::gradientTable()
{
    // Rebuilt lazily whenever its inputs changed, also while the button has no gradient, so that a
    // button given its colour first and its gradient style later never paints a stale table.
    if (tableStale_) {
        table_ = buttonGradientTable(rgb_, gradientDirection_);
        tableStale_ = false;
    }
    return table_;
}

void ColorButton::updateColors()
{
    // Resolved against this widget each time, which is why a palette change also calls this.
    rgb_ = paint::resolve(color_, this);
    // Example: a face channel of 240 with ContrastHighlight 5 gives Lighten with 0.5, 255 -
    // round(0.5 × 16) = 247.
    highlight_ = Lighten(rgb_, (10 - contrastHighlight_) / 10.0);
    shadow_ = Darken(rgb_, (10 - contrastShadow_) / 10.0);
    // Only marked here; the table is rebuilt on the next gradientTable call.
    tableStale_ = true;
}

void ColorButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const geo::Rct client{0, 0, width(), height()};
    const QColor face = toQColor(rgb_);
    const bool hasGradient = gradientStyle_ != TButtonGradientStyle::gsNone;

    const geo::Rct faceRect = geo::buttonFaceRect(client, bevelWidth_, borderStyle_);
    // The whole button first: the frame strokes leave out their end points (and bsFlat has no
    // outer edge), and the widget promises to paint every pixel.
    paint::fillRect(p, client, face);
    // The gradient is drawn reversed only while pressed with ChangeDirection on.
    if (hasGradient)
        paint::drawGradient(p, geo::buttonGradientShapes(gradientStyle_, width(), height()), gradientTable(),
                            changeDirection_ && down_);

    // Frame of the glyph: the second when disabled, the third when down, if the bitmap has them.
    const QImage* glyph = nullptr;
    if (numGlyphs_ != 0 && !glyphFrames_.empty()) {
        // With two frames, for example, a disabled button shows frame 1 but a down one shows frame
        // 0, as no third frame exists; a disabled button never shows the down frame.
        size_t frame = 0;
        if (!isEnabled() && glyphFrames_.size() >= 2)
            frame = 1;
        else if (down_ && glyphFrames_.size() >= 3)
            frame = 2;
        glyph = &glyphFrames_[frame];
    }

    p.setFont(font());
    const QSize textSize =
        caption_.isEmpty() ? QSize() : QFontMetrics(font()).size(Qt::TextSingleLine | Qt::TextShowMnemonic, caption_);
    geo::ButtonContentInput in;
    in.face = faceRect;
    in.textWidth = textSize.width();
    in.textHeight = textSize.height();
    in.hasCaption = !caption_.isEmpty();
    in.hasGlyph = glyph != nullptr;
    in.glyphWidth = glyph ? glyph->width() : 0;
    in.glyphHeight = glyph ? glyph->height() : 0;
    in.layout = layout_;
    in.margin = margin_;
    in.spacing = spacing_;
    in.topMargin = topMargin_;
    in.down = down_;
    in.changeDirection = changeDirection_;
    // A pressed button without gradient shows its up face moved one pixel right and down.
    in.contentMovesRight = !hasGradient;
    const geo::ButtonContent content = geo::buttonContentLayout(in);

    if (glyph)
        p.drawImage(content.glyph.x, content.glyph.y, *glyph);
    if (!caption_.isEmpty()) {
        // Without a gradient the caption area is refilled with the face; with one, the gradient
        // under the caption stays visible.
        if (!hasGradient)
            paint::fillRect(p, content.captionFill, face);
        // An enabled caption keeps a readable contrast on the face, in its own hue; a disabled one stays
        // grey, which is what tells it is disabled.
        const TColor ink =
            isEnabled() ? readableOn(paint::resolve(fontColor_, this), rgb_) : paint::resolve(clGrayText, this);
        p.setPen(toQColor(ink));
        p.drawText(QRect(content.caption.x, content.caption.y, in.textWidth, in.textHeight),
                   Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, caption_);
    }

    // The border colour is resolved at each paint; highlight and shadow come from updateColors.
    const QColor border = toQColor(paint::resolve(borderColor_, this));
    // Strokes come after the content, so the frame lies over anything the glyph or caption
    // reaches.
    for (const geo::Stroke& s : geo::buttonFrameStrokes(client, borderStyle_, bevelWidth_, down_)) {
        const QColor c = s.ink == geo::Ink::Highlight ? toQColor(highlight_)
                         : s.ink == geo::Ink::Shadow  ? toQColor(shadow_)
                                                      : border;
        paint::drawStroke(p, s, c);
    }
    if (hasFocus())
        Keys::drawFocusFrame(p, paint::qRect(faceRect).adjusted(1, 1, -1, -1), rgb_);
}

void ColorButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QWidget::mousePressEvent(event);
        return;
    }
    // wasDown_ keeps Down from before this press so the release can tell whether a grouped button
    // was already down.
    mouseHeld_ = true;
    wasDown_ = down_;
    if (!down_)
        setDown(true);
    // The timer is made once, with this widget as its parent; each press restarts it with the
    // delay, and repeatTimerTick then switches it to the interval.
    if (allowTimer_) {
        if (!timer_) {
            timer_ = new QTimer(this);
            connect(timer_, &QTimer::timeout, this, &ColorButton::repeatTimerTick);
        }
        timer_->start(timerDelay_);
    }
}

void ColorButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !mouseHeld_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The timer stops even if the button was disabled during the press; a disabled button then
    // neither pops up here nor emits clicked().
    mouseHeld_ = false;
    if (timer_)
        timer_->stop();
    if (!isEnabled())
        return;
    releaseDown();
    // The click comes on every release of a press that began here, wherever the pointer is now.
    emit clicked();
}

void ColorButton::releaseDown()
{
    // An ungrouped button always pops up. A grouped one pops up only if it was down before the
    // press and AllowAllUp is set; otherwise it stays down.
    if (down_ && (!grouped_ || (wasDown_ && allowAllUp_)))
        setDown(false);
    // A grouped button left down lowers each down sibling that is a direct child of the same
    // parent with the same GroupIndex; buttons under other parents are not seen.
    if (grouped_ && down_ && parentWidget()) {
        for (ColorButton* other : parentWidget()->findChildren<ColorButton*>(Qt::FindDirectChildrenOnly))
            if (other != this && other->grouped_ && other->groupIndex_ == groupIndex_ && other->down_)
                other->setDown(false);
    }
}

void ColorButton::click()
{
    if (!isEnabled())
        return;
    // Runs a mouse click's press and release in one step, without the timer, so an ungrouped
    // button that was up emits stateChanged twice.
    wasDown_ = down_;
    if (!down_)
        setDown(true);
    releaseDown();
    emit clicked();
}

void ColorButton::keyPressEvent(QKeyEvent* event)
{
    // Keys that are not press keys go on to QWidget's own handling.
    if (!Keys::isPressKey(event) || event->isAutoRepeat()) {
        if (Keys::isPressKey(event))
            event->accept(); // a held key presses once
        else
            QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    click();
}

void ColorButton::focusInEvent(QFocusEvent* event)
{
    // Repaints so the focus frame drawn by paintEvent appears or goes.
    update();
    QWidget::focusInEvent(event);
}

void ColorButton::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

void ColorButton::repeatTimerTick()
{
    if (!timer_)
        return;
    // The first tick comes after TimerDelay; from here on the timer runs at TimerInterval.
    timer_->setInterval(timerInterval_);
    // Ticks that come after a release, a disable or a pop-up emit nothing.
    if (down_ && isEnabled() && mouseHeld_) {
        try {
            emit clicked();
        } catch (...) {
            timer_->stop();
            throw;
        }
    }
}

void ColorButton::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::EnabledChange:
        // An ungrouped button is raised on any change of enabled state; a grouped one keeps its
        // Down.
        if (!grouped_)
            setDown(false);
        update();
        break;
    case QEvent::PaletteChange:
        // System colours are resolved from the palette, so the derived colours are recomputed.
        updateColors();
        update();
        break;
    case QEvent::FontChange:
        // The caption's measured size depends on the font.
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

bool ColorButton::event(QEvent* event)
{
    if (shortcut_.matches(event)) {
        // The Alt accelerator clicks an enabled button; a disabled one leaves the key to others.
        if (!isEnabled())
            return false;
        // Unlike click(), the accelerator emits clicked() without touching Down or the group.
        emit clicked();
        return true;
    }
    return QWidget::event(event);
}
