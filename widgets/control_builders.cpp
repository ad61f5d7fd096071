#include "widgets/control_builders.h"

#include "widgets/click_label.h"
#include "widgets/color_button.h"
#include "widgets/lcd99.h"
#include "widgets/led_button.h"
#include "widgets/led_meter.h"
#include "widgets/painting.h"
#include "widgets/qt_color.h"
#include "widgets/screw_panel.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

namespace Build {

namespace {
// How far a caption label may stand from its control: to the left on its row, or above it.
constexpr int kCaptionLeftGap = 160;
constexpr int kCaptionAboveGap = 24;
} // namespace

QFont Font::apply(QFont base) const
{
    if (!family.isEmpty())
        base.setFamily(family);
    if (pixelSize > 0)
        base.setPixelSize(pixelSize);
    if (pointSize > 0)
        base.setPointSize(pointSize);
    if (bold)
        base.setBold(true);
    if (italic)
        base.setItalic(true);
    return base;
}

namespace {

template <class Control> Control* place(Control* control, QStringView name, const QRect& rect)
{
    control->setObjectName(name.toString());
    if (rect.isValid())
        control->setGeometry(rect);
    return control;
}

// The caption label of a control: the nearest label of the same parent that ends just left of it on
// its row, or just above it over its width (the two ways the windows place a caption).
QLabel* captionLabelOf(const QWidget* control)
{
    const QWidget* parent = control->parentWidget();
    if (!parent || !control->geometry().isValid())
        return nullptr;
    const QRect c = control->geometry();
    QLabel* best = nullptr;
    int bestGap = 0;
    for (QLabel* l : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (l->buddy() || l->text().trimmed().isEmpty() || qobject_cast<ClickLabel*>(l))
            continue;
        const QRect r = l->geometry();
        int gap = -1;
        const int middle = r.center().y();
        if (middle >= c.top() && middle <= c.bottom() && r.right() <= c.left() + 2)
            gap = c.left() - r.right();
        else if (r.bottom() <= c.top() + 2 && c.top() - r.bottom() <= kCaptionAboveGap && r.left() < c.right() &&
                 r.right() > c.left())
            gap = c.top() - r.bottom();
        if (gap >= 0 && gap <= kCaptionLeftGap && (!best || gap < bestGap)) {
            best = l;
            bestGap = gap;
        }
    }
    return best;
}

// Enter on a list's current row does what a double click on it does; the key then goes on as before
// (the view's own activation, and the window's Enter button if nothing took it).
class EnterActivates final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->isAutoRepeat())
            return false;
        if (auto* tree = qobject_cast<QTreeWidget*>(watched)) {
            if (QTreeWidgetItem* item = tree->currentItem())
                emit tree->itemDoubleClicked(item, std::max(tree->currentColumn(), 0));
        } else if (auto* list = qobject_cast<QListWidget*>(watched)) {
            if (QListWidgetItem* item = list->currentItem())
                emit list->itemDoubleClicked(item);
        }
        return false;
    }
};

void activateOnEnter(QAbstractItemView* view)
{
    view->installEventFilter(new EnterActivates(view));
}

// Space on a calendar day does what Enter and a double click do (activated()).
class SpaceActivates final : public QObject
{
public:
    explicit SpaceActivates(QCalendarWidget* calendar) : QObject(calendar), calendar_(calendar) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier)
            return false;
        if (!key->isAutoRepeat())
            emit calendar_->activated(calendar_->selectedDate());
        return true;
    }

private:
    QCalendarWidget* calendar_;
};

void activateOnSpace(QCalendarWidget* calendar)
{
    QWidget* days = calendar->focusProxy() ? calendar->focusProxy() : calendar->findChild<QTableView*>();
    if (days)
        days->installEventFilter(new SpaceActivates(calendar));
}

// A control a person fills in or chooses from, named by its caption label.
template <class Control> Control* input(Control* control, QStringView name, const QRect& rect)
{
    place(control, name, rect);
    if (QLabel* caption = captionLabelOf(control))
        nameAfter(control, caption);
    return control;
}

} // namespace

void nameAfter(QWidget* control, QLabel* caption)
{
    // A label with a buddy turns "&" into an accelerator mark; a caption showing a real "&"
    // ("Bar & Restaurace") stays as it is shown, without a buddy.
    if (caption->text().contains(u'&')) {
        control->setAccessibleName(caption->text().simplified());
        return;
    }
    caption->setBuddy(control);
    control->setAccessibleName(spokenText(caption->text()));
}

QString spokenText(const QString& caption)
{
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&')
                ++i;
            else
                continue;
        }
        text += caption[i];
    }
    return text.simplified();
}

ColorButton* colorButton(QWidget* parent, QStringView name, const QString& caption, const QRect& rect, TColor face,
                         const Font& font, TColor fontColor)
{
    auto* b = place(new ColorButton(parent), name, rect);
    b->setCaption(caption);
    b->setColor(face);
    b->setFontColor(fontColor);
    b->setFont(font.apply(b->font()));
    return b;
}

TScrewPanel* panel(QWidget* parent, QStringView name, const QRect& rect, TColor face, const QString& heading)
{
    auto* p = place(new TScrewPanel(parent), name, rect);
    p->setColor(face);
    if (!heading.isEmpty())
        label(p, name.toString() + QStringLiteral("Heading"), heading, {12, 10, rect.width() - 24, 22}, Font{14, true});
    return p;
}

QLabel* label(QWidget* parent, QStringView name, const QString& text, const QRect& rect, const Font& font)
{
    auto* l = place(new QLabel(text, parent), name, rect);
    l->setFont(font.apply(l->font()));
    return l;
}

QLineEdit* edit(QWidget* parent, QStringView name, const QRect& rect, const QString& text)
{
    return input(new QLineEdit(text, parent), name, rect);
}

QPlainTextEdit* memo(QWidget* parent, QStringView name, const QRect& rect)
{
    auto* m = input(new QPlainTextEdit(parent), name, rect);
    // Tab moves on to the next control; Enter stays the line break.
    m->setTabChangesFocus(true);
    return m;
}

QPushButton* button(QWidget* parent, QStringView name, const QString& caption, const QRect& rect, const Font& font)
{
    auto* b = place(new QPushButton(caption, parent), name, rect);
    b->setFont(font.apply(b->font()));
    // Enter presses the focused button as Space does (outside dialogs Qt leaves Enter to the window).
    b->setAutoDefault(true);
    return b;
}

QCheckBox* checkBox(QWidget* parent, QStringView name, const QString& caption, const QRect& rect, bool checked)
{
    auto* c = place(new QCheckBox(caption, parent), name, rect);
    c->setChecked(checked);
    return c;
}

QRadioButton* radioButton(QWidget* parent, QStringView name, const QString& caption, const QRect& rect, bool checked)
{
    auto* r = place(new QRadioButton(caption, parent), name, rect);
    r->setChecked(checked);
    return r;
}

QComboBox* comboBox(QWidget* parent, QStringView name, const QRect& rect, bool editable)
{
    auto* c = input(new QComboBox(parent), name, rect);
    c->setEditable(editable);
    return c;
}

QTreeWidget* listView(QWidget* parent, QStringView name, const QRect& rect, std::initializer_list<Column> columns)
{
    auto* list = input(new QTreeWidget(parent), name, rect);
    activateOnEnter(list);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setColumnCount(int(columns.size()));
    QStringList captions;
    for (const Column& c : columns)
        captions << c.caption;
    list->setHeaderLabels(captions);
    int i = 0;
    for (const Column& c : columns) {
        list->setColumnWidth(i, c.width);
        list->headerItem()->setTextAlignment(i, c.alignment | Qt::AlignVCenter);
        ++i;
    }
    list->header()->setStretchLastSection(false);
    return list;
}

QLineEdit* labelledEdit(QWidget* parent, QStringView name, const QString& caption, const QRect& rect, int labelWidth)
{
    auto* l = label(parent, name.toString() + QStringLiteral("Label"), caption,
                    {rect.left() - labelWidth - 6, rect.top(), labelWidth, rect.height()});
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QLineEdit* e = edit(parent, name, rect);
    l->setBuddy(e);
    e->setAccessibleName(caption);
    return e;
}

QCalendarWidget* monthCalendar(QWidget* parent, QStringView name, const QRect& rect)
{
    auto* c = input(new QCalendarWidget(parent), name, rect);
    activateOnSpace(c);
    describeCalendar(c);
    c->setGridVisible(true);
    c->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Month and day names in Czech, like the rest of the interface, whatever the system locale.
    c->setLocale(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    keepSevenColumns(c);
    return c;
}

void keepSevenColumns(QCalendarWidget* calendar)
{
    // The day columns share the width evenly. The header's default smallest column is the font's
    // widest glyph plus margins, which in a narrow box (or at a smaller font) is more than a seventh
    // of it and pushes a column out of sight; a column may be as narrow as the box makes it.
    if (auto* view = calendar->findChild<QTableView*>())
        view->horizontalHeader()->setMinimumSectionSize(1);
}

void describeCalendar(QCalendarWidget* calendar)
{
    const struct
    {
        const char* objectName;
        const char16_t* spoken; // null: the button's own text (the month, the year)
    } buttons[] = {
        {"qt_calendar_prevmonth", u"Předchozí měsíc"},
        {"qt_calendar_nextmonth", u"Následující měsíc"},
        {"qt_calendar_monthbutton", nullptr},
        {"qt_calendar_yearbutton", nullptr},
    };
    for (const auto& b : buttons) {
        auto* button = calendar->findChild<QToolButton*>(QLatin1String(b.objectName));
        if (!button)
            continue;
        if (b.spoken)
            button->setAccessibleName(QString::fromUtf16(b.spoken));
        // The keyboard turns the months in the day grid (Page Up, Page Down); Tab passes the buttons.
        button->setFocusPolicy(Qt::ClickFocus);
    }
    if (auto* days = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"))) {
        days->setAccessibleName(calendar->accessibleName().isEmpty() ? QStringLiteral("Kalendář")
                                                                     : calendar->accessibleName());
        // Tab leaves the grid for the next control instead of walking the days (and moving the date).
        days->setTabKeyNavigation(false);
    }
}

QListWidget* listBox(QWidget* parent, QStringView name, const QRect& rect, const Font& font)
{
    auto* l = input(new QListWidget(parent), name, rect);
    activateOnEnter(l);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setFont(font.apply(l->font()));
    return l;
}

namespace {

// The property that holds the colour given to setTextColor, as opposed to the shade drawn.
constexpr char kHeldTextColor[] = "lodgeraTextColor";

} // namespace

TColor backgroundBehind(const QWidget* control)
{
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        if (const auto* panel = qobject_cast<const TScrewPanel*>(w))
            return paint::resolve(panel->color(), panel);
        if (w->autoFillBackground() || w->isWindow())
            return fromQColor(w->palette().color(w->backgroundRole()));
    }
    return clWhite;
}

void setTextColor(QWidget* control, TColor color)
{
    control->setProperty(kHeldTextColor, QVariant::fromValue(quint32(color)));
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, toQColor(readableOn(color, backgroundBehind(control))));
    control->setPalette(palette);
}

TColor textColor(const QWidget* control)
{
    const QVariant held = control->property(kHeldTextColor);
    return held.isValid() ? TColor(held.value<quint32>()) : fromQColor(control->palette().color(QPalette::WindowText));
}

QFrame* frame(QWidget* parent, QStringView name, const QRect& rect, QFrame::Shape shape, QFrame::Shadow shadow,
              int lineWidth)
{
    auto* f = place(new QFrame(parent), name, rect);
    f->setFrameShape(shape);
    f->setFrameShadow(shadow);
    f->setLineWidth(lineWidth);
    return f;
}

ClickLabel* clickLabel(QWidget* parent, QStringView name, const QString& text, const QRect& rect, const Font& font)
{
    auto* l = place(new ClickLabel(text, parent), name, rect);
    l->setFont(font.apply(l->font()));
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

QDateEdit* dateEdit(QWidget* parent, QStringView name, const QRect& rect, const QString& displayFormat)
{
    auto* d = input(new QDateEdit(parent), name, rect);
    d->setCalendarPopup(true);
    d->setDisplayFormat(displayFormat);
    return d;
}

QSpinBox* spinBox(QWidget* parent, QStringView name, const QRect& rect, int minimum, int maximum, int value)
{
    auto* s = input(new QSpinBox(parent), name, rect);
    s->setRange(minimum, maximum);
    s->setValue(value);
    return s;
}

QTabWidget* pageControl(QWidget* parent, QStringView name, const QRect& rect)
{
    return place(new QTabWidget(parent), name, rect);
}

QWidget* page(QTabWidget* pages, QStringView name, const QString& caption)
{
    auto* p = new QWidget;
    p->setObjectName(name.toString());
    p->setAccessibleName(caption);
    pages->addTab(p, caption);
    return p;
}

TLCD99* lcd(QWidget* parent, QStringView name, const QRect& rect, int digits, const QString& value)
{
    auto* l = place(new TLCD99(parent), name, rect);
    l->setDigitNum(digits);
    l->setValue(value);
    return l;
}

TLEDMeter* ledMeter(QWidget* parent, QStringView name, const QRect& rect, int minimum, int maximum, int position)
{
    auto* m = place(new TLEDMeter(parent), name, rect);
    m->setMin(minimum);
    m->setMax(maximum);
    m->setPosition(position);
    return m;
}

TLEDButton* ledButton(QWidget* parent, QStringView name, const QString& caption, const QRect& rect, TColor face,
                      const Font& font, TColor fontColor)
{
    auto* b = place(new TLEDButton(parent), name, rect);
    b->setCaption(caption);
    b->setColor(face);
    b->setFontColor(fontColor);
    b->setFont(font.apply(b->font()));
    return b;
}

} // namespace Build
