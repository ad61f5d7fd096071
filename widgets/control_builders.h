#pragma once
// The one way windows create their controls: each builder makes a control with its name (the
// objectName that tests and assistive technology find it by), its geometry, its text and its font,
// so that a window's constructor reads as the table of its layout.

#include "widgets/colors.h"

#include <QFont>
#include <QFrame>
#include <QRect>
#include <QString>
#include <QStringView>

#include <initializer_list>

class ClickLabel;
class ColorButton;
class TLCD99;
class TLEDButton;
class TLEDMeter;
class TScrewPanel;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QWidget;

namespace Build {

// A font by pixel size: 0 keeps the parent's size; the family defaults to the windows' Arial.
struct Font
{
    int pixelSize = 0;
    bool bold = false;
    QString family = QStringLiteral("Arial");
    // A size in points instead of pixels (0: none), for texts that follow the screen's resolution.
    int pointSize = 0;
    bool italic = false;

    QFont apply(QFont base) const;
};

inline const Font kBold{0, true};
// The parent's font unchanged, and bold in the parent's family and size.
inline const Font kParentFont{0, false, QString()};
inline const Font kParentBold{0, true, QString()};

// Controls a person fills in or chooses from (edits, memos, combo boxes, lists, calendars, date and
// spin boxes) are named for assistive technology by their caption label: the label of the same
// parent built before them that ends just left of them on their row or just above them. The label
// becomes their buddy where that changes nothing it shows. A control without such a label is named by its
// window with setAccessibleName or nameAfter.

// Names control after a caption label and makes the label its buddy, unless the caption shows an
// "&" (a buddy would turn it into an accelerator mark).
void nameAfter(QWidget* control, QLabel* caption);
// A caption as read aloud: "&" accelerator marks removed ("&&" is "&"), runs of blanks made one.
QString spokenText(const QString& caption);

// A colour button; the caption is also its accessible name.
ColorButton* colorButton(QWidget* parent, QStringView name, const QString& caption, const QRect& rect, TColor face,
                         const Font& font = kBold, TColor fontColor = clBlack);

// A screw panel grouping controls; with a heading, a bold label at its top left.
TScrewPanel* panel(QWidget* parent, QStringView name, const QRect& rect, TColor face = clBtnFace,
                   const QString& heading = {});

QLabel* label(QWidget* parent, QStringView name, const QString& text, const QRect& rect, const Font& font = {});
QLineEdit* edit(QWidget* parent, QStringView name, const QRect& rect, const QString& text = {});
// A multi-line edit: Enter breaks the line, Tab moves to the next control.
QPlainTextEdit* memo(QWidget* parent, QStringView name, const QRect& rect);
QPushButton* button(QWidget* parent, QStringView name, const QString& caption, const QRect& rect,
                    const Font& font = {});
QCheckBox* checkBox(QWidget* parent, QStringView name, const QString& caption, const QRect& rect, bool checked = false);
QRadioButton* radioButton(QWidget* parent, QStringView name, const QString& caption, const QRect& rect,
                          bool checked = false);
QComboBox* comboBox(QWidget* parent, QStringView name, const QRect& rect, bool editable = false);

// One column of a report-view list: caption, width in pixels and alignment of its texts.
struct Column
{
    QString caption;
    int width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// A report-view list: whole-row selection, no tree decoration, one header column per entry. Enter on
// the current row emits itemDoubleClicked, as a double click on it does.
QTreeWidget* listView(QWidget* parent, QStringView name, const QRect& rect, std::initializer_list<Column> columns);

// An edit with its caption label to the left ending at the edit's left edge, for form-like windows.
QLineEdit* labelledEdit(QWidget* parent, QStringView name, const QString& caption, const QRect& rect, int labelWidth);

// The colour of a control's text. The control holds `color` (textColor gives it back, so a state shown
// by a colour can be tested by it) and draws it shaded just enough to read on the background behind
// it (readableOn), keeping its hue. Set it once the control sits on its final background.
void setTextColor(QWidget* control, TColor color);
// The colour a control's text was given by setTextColor, else its palette's text colour.
TColor textColor(const QWidget* control);
// The colour behind a control: the first screw panel's colour or filled background among it and its
// parents, else its window's background.
TColor backgroundBehind(const QWidget* control);

// A frame drawn around an area (a raised panel, a sunken line, ...).
QFrame* frame(QWidget* parent, QStringView name, const QRect& rect, QFrame::Shape shape = QFrame::Panel,
              QFrame::Shadow shadow = QFrame::Raised, int lineWidth = 1);

// A label that reports a left click (clicked()).
ClickLabel* clickLabel(QWidget* parent, QStringView name, const QString& text, const QRect& rect,
                       const Font& font = {});

// A date edit with a calendar pop-up showing dates in displayFormat.
QDateEdit* dateEdit(QWidget* parent, QStringView name, const QRect& rect, const QString& displayFormat);

// A seven-segment display of digits cells showing value.
TLCD99* lcd(QWidget* parent, QStringView name, const QRect& rect, int digits, const QString& value);

// An LED bar meter from minimum to maximum standing at position.
TLEDMeter* ledMeter(QWidget* parent, QStringView name, const QRect& rect, int minimum, int maximum, int position);

// An LED slab button; the caption is also its accessible name.
TLEDButton* ledButton(QWidget* parent, QStringView name, const QString& caption, const QRect& rect, TColor face,
                      const Font& font = kBold, TColor fontColor = clBlack);

// A month calendar (a day is chosen by a click; a double click, Enter or Space emits activated()).
QCalendarWidget* monthCalendar(QWidget* parent, QStringView name, const QRect& rect);
// Lets a month calendar show all seven day columns in its box, at any font size.
void keepSevenColumns(QCalendarWidget* calendar);

// Names a month calendar's own controls for assistive technology (the arrows to the previous and
// next month; the day grid after the calendar). Tab goes from the day grid to the next control; the
// keyboard turns the months in the grid (Page Up, Page Down), the mouse with the buttons.
void describeCalendar(QCalendarWidget* calendar);

// A list box of single texts, one selectable at a time; Enter on the current row emits
// itemDoubleClicked.
QListWidget* listBox(QWidget* parent, QStringView name, const QRect& rect, const Font& font = {});

// An integer edit with spin buttons, keeping its value within minimum … maximum.
QSpinBox* spinBox(QWidget* parent, QStringView name, const QRect& rect, int minimum, int maximum, int value);

// A page control (tabs); its pages come from page().
QTabWidget* pageControl(QWidget* parent, QStringView name, const QRect& rect);
// A new last page of a page control with its tab caption; its controls are placed in page coordinates.
QWidget* page(QTabWidget* pages, QStringView name, const QString& caption);

} // namespace Build
