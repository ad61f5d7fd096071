/*
 * Paints a bevelled panel with a screw head in each corner and an optional caption, and turns
 * mouse and key presses into clicked() and doubleClicked(). Each setter stores its value and
 * schedules a repaint; paintEvent passes all geometry fields to geo::screwPanelLayout and draws
 * the bevel strokes, screws and caption rectangle it returns. The screw drawing is built once per
 * size at the origin and shifted to each corner. updateColors turns color_ into the face,
 * highlight and shadow colours; the constructor, setColor and palette changes call it.
 */
#include "widgets/screw_panel.h"

#include "widgets/keyboard.h"
#include "widgets/painting.h"
#include "widgets/panel_geometry.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <map>

namespace {

// A screw head at the origin in drawing form, computed once per screw size and shared by all panels.
struct ScrewPixels
{
    // One filled rectangle per row of the screw disc, at the origin.
    std::vector<QRect> discRows;
    QPolygon shadowArc, slot, highlightArc, glint;
};

// Copies the points in order, so a polygon's points follow the order the shape gives.
QPolygon points(const std::vector<geo::Pt>& pts)
{
    QPolygon poly;
    for (const geo::Pt& pt : pts)
        poly << QPoint(pt.x, pt.y);
    return poly;
}

// The cache is never cleared, but setScrewSize admits only 0..255, so it holds at most 256
// entries. The returned reference stays valid because inserting into a std::map never moves
// existing entries.
const ScrewPixels& screwPixels(int screwSize)
{
    static std::map<int, ScrewPixels> cache;
    auto it = cache.find(screwSize);
    if (it == cache.end()) {
        // The shape is built at the origin so that one copy serves all four corners of every panel
        // through translate.
        const geo::ScrewShape shape = geo::screwShape({0, 0}, screwSize);
        ScrewPixels px;
        for (const geo::Rct& r : shape.discRows)
            px.discRows.push_back(paint::qRect(r));
        px.shadowArc = points(shape.shadowArc);
        px.slot = points(shape.slot);
        px.highlightArc = points(shape.highlightArc);
        px.glint = points(shape.glint);
        it = cache.emplace(screwSize, std::move(px)).first;
    }
    return it->second;
}

} // namespace

TScrewPanel::TScrewPanel(QWidget* parent) : QWidget(parent)
{
    // paintEvent fills the whole client area with the face colour first, so Qt does not need to
    // erase the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(45, 45);
    // rgb_, highlight_ and shadow_ start at 0 and must be resolved before the first paint.
    updateColors();
}

void TScrewPanel::setCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    const bool pressable = !caption.isEmpty();
    // Focus changes only when the caption switches between empty and non-empty; renaming "101" to
    // "102" keeps it.
    if (pressable != !caption_.isEmpty())
        setFocusPolicy(pressable ? Qt::StrongFocus : Qt::NoFocus);
    caption_ = caption;
    update();
    // Read aloud under the caption unless the window named the panel itself.
    if (accessibleName().isEmpty()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void TScrewPanel::setColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    updateColors();
    update();
}

void TScrewPanel::setFontColor(TColor color)
{
    if (color == fontColor_)
        return;
    fontColor_ = color;
    update();
}

void TScrewPanel::setAlignment(TAlignment alignment)
{
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    update();
}

void TScrewPanel::setBevelOuter(TBevelStyle style)
{
    if (style == bevelOuter_)
        return;
    bevelOuter_ = style;
    update();
}

void TScrewPanel::setBevelInner(TBevelStyle style)
{
    if (style == bevelInner_)
        return;
    bevelInner_ = style;
    update();
}

void TScrewPanel::setBevelWidth(int width)
{
    // A zero border is allowed, but a bevel must be at least 1 pixel wide.
    if (width == bevelWidth_ || width < 1)
        return;
    bevelWidth_ = width;
    update();
}

void TScrewPanel::setBorderWidth(int width)
{
    if (width == borderWidth_ || width < 0)
        return;
    borderWidth_ = width;
    update();
}

void TScrewPanel::setMargin(int margin)
{
    // Checked against the size at call time; for a 45x45 panel with ScrewSize 2, 42 is accepted
    // and 43 is refused.
    if (margin == margin_ || margin >= width() - screwSize_ || margin >= height() - screwSize_)
        return;
    margin_ = margin;
    update();
}

void TScrewPanel::setScrewSize(int size)
{
    if (size == screwSize_ || size < 0 || size > 255 || size >= width() || size >= height())
        return;
    screwSize_ = size;
    update();
}

void TScrewPanel::setShowScrews(bool show)
{
    if (show == showScrews_)
        return;
    showScrews_ = show;
    update();
}

void TScrewPanel::updateColors()
{
    // Resolved against this widget, so a palette change must redo it.
    rgb_ = paint::resolve(color_, this);
    highlight_ = Lighten(rgb_, 0.5);
    shadow_ = Darken(rgb_, 0.6);
}

void TScrewPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Antialiasing stays off so that the disc rows and arc points fall on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor face = toQColor(rgb_);
    const QColor light = toQColor(highlight_);
    const QColor dark = toQColor(shadow_);

    geo::ScrewPanelInput in;
    in.client = {0, 0, width(), height()};
    in.bevelOuter = bevelOuter_;
    in.bevelInner = bevelInner_;
    in.bevelWidth = bevelWidth_;
    in.borderWidth = borderWidth_;
    in.margin = margin_;
    in.screwSize = screwSize_;
    in.showScrews = showScrews_;
    const geo::ScrewPanelLayout layout = geo::screwPanelLayout(in);

    paint::fillRect(p, in.client, face);
    for (const geo::Stroke& s : layout.bevels)
        paint::drawStroke(p, s, s.ink == geo::Ink::Highlight ? light : dark);

    // The screw cache is only looked up when the layout places screws.
    if (!layout.screws.empty()) {
        const ScrewPixels& screw = screwPixels(screwSize_);
        static const QColor silver = toQColor(clSilver);
        static const QColor gray = toQColor(clGray);
        static const QColor white = toQColor(clWhite);
        for (const geo::Pt& origin : layout.screws) {
            // Moves the origin to this screw; the matching translate back keeps later screws, the
            // caption and the focus frame in widget coordinates.
            p.translate(origin.x, origin.y);
            for (const QRect& row : screw.discRows)
                p.fillRect(row, silver);
            // The outline is covered completely by the two halves drawn over it.
            p.setPen(dark);
            p.drawPoints(screw.shadowArc);
            p.setPen(gray);
            p.drawPoints(screw.slot);
            p.setPen(light);
            p.drawPoints(screw.highlightArc);
            p.setPen(white);
            p.drawPoints(screw.glint);
            p.translate(-origin.x, -origin.y);
        }
    }

    if (!caption_.isEmpty()) {
        // taLeftJustify maps to AlignLeft and taRightJustify to AlignRight; taCenter and any other
        // value centre the text.
        const Qt::Alignment h = alignment_ == TAlignment::taLeftJustify    ? Qt::AlignLeft
                                : alignment_ == TAlignment::taRightJustify ? Qt::AlignRight
                                                                           : Qt::AlignHCenter;
        p.setFont(font());
        p.setPen(toQColor(paint::resolve(fontColor_, this)));
        p.drawText(paint::qRect(layout.captionRect), int(h | Qt::AlignVCenter | Qt::TextSingleLine), caption_);
    }
    // Inset 2 pixels from the edge; only panels with a caption take focus, so only they ever draw
    // it.
    if (hasFocus())
        Keys::drawFocusFrame(p, rect().adjusted(2, 2, -2, -2), rgb_);
}

void TScrewPanel::keyPressEvent(QKeyEvent* event)
{
    // A panel without a caption passes keys on, so its parent can handle them.
    if (caption_.isEmpty() || !Keys::isPressKey(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // Holding Space gives a single click, not one per repeat.
    if (!event->isAutoRepeat())
        emit clicked();
}

void TScrewPanel::focusInEvent(QFocusEvent* event)
{
    // Repaints to add or remove the focus frame.
    update();
    QWidget::focusInEvent(event);
}

void TScrewPanel::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

void TScrewPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    QWidget::mousePressEvent(event);
}

void TScrewPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs a left press that began on this panel and a release inside it; dragging out
    // before release cancels it.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}

// The second press of a double click arrives here instead of mousePressEvent, so pressed_ stays
// false. Press, release and double click therefore give one clicked() and one doubleClicked().
void TScrewPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void TScrewPanel::changeEvent(QEvent* event)
{
    // A palette change re-resolves the colours; a font change only needs a repaint.
    if (event->type() == QEvent::PaletteChange)
        updateColors();
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(event);
}
