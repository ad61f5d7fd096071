// The controls and windows by keyboard: which controls take the focus and are pressed by which keys,
// the focus frame they draw, a window's Enter and Escape buttons, Enter on list rows and Space on a
// calendar day, and the roles and actions assistive technology is given for labels and windows.
#include "tests/widgets/widget_test_util.h"
#include "widgets/accessibility.h"
#include "widgets/click_label.h"
#include "widgets/color_button.h"
#include "widgets/control_builders.h"
#include "widgets/gradient_background.h"
#include "widgets/keyboard.h"
#include "widgets/led_button.h"
#include "widgets/screw_panel.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// Makes the window active so that its controls can hold the focus, as on a desktop.
void activate(QWidget& window)
{
    window.show();
    window.activateWindow();
    // activateWindow only asks the window system, so Qt's own active window is also set directly.
    // processEvents then delivers the resulting activation and focus events before the test goes
    // on.
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
}

void focus(QWidget* control)
{
    // The focus reason is Tab, as keyboard navigation would give. processEvents lets the focus-in
    // reach the control, which the focus-frame tests rely on before they take a shot.
    control->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

// --- which controls take the focus and which keys press them --------------------------------

struct KeyCase
{
    const char* name;
    // Builds the control on the window and counts its clicks into *clicks.
    std::function<QWidget*(QWidget* window, int* clicks)> make;
    // Sent as a single press with no release.
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // When set, a second press marked as auto-repeat follows, as a held key would send.
    bool autoRepeat;
    // The focus policy the control must report. Under NoFocus the key is sent to the control
    // without focusing it.
    Qt::FocusPolicy focusPolicy;
    // Clicks expected after both presses.
    int clicks;
};

void PrintTo(const KeyCase& row, std::ostream* out)
{
    *out << row.name;
}

// Each maker builds one control of its kind and routes that control's clicked signal into the
// caller's counter.
QWidget* colorButton(QWidget* window, int* clicks)
{
    auto* b = Build::colorButton(window, u"OKBut", QStringLiteral("OK"), {10, 10, 80, 30}, clYellow);
    QObject::connect(b, &ColorButton::clicked, [clicks] { ++*clicks; });
    return b;
}

QWidget* ledButton(QWidget* window, int* clicks)
{
    auto* b = Build::ledButton(window, u"zamek", QStringLiteral("Zámek"), {10, 10, 80, 40}, clRed);
    QObject::connect(b, &TLEDButton::clicked, [clicks] { ++*clicks; });
    return b;
}

// A panel given a caption acts as a focusable tile. groupingPanel, which has no caption, takes no
// focus according to its row.
QWidget* tile(QWidget* window, int* clicks)
{
    auto* t = Build::panel(window, u"p1", {10, 10, 40, 40});
    t->setCaption(QStringLiteral("101"));
    QObject::connect(t, &TScrewPanel::clicked, [clicks] { ++*clicks; });
    return t;
}

QWidget* groupingPanel(QWidget* window, int* clicks)
{
    auto* t = Build::panel(window, u"Panel1", {10, 10, 100, 100});
    QObject::connect(t, &TScrewPanel::clicked, [clicks] { ++*clicks; });
    return t;
}

QWidget* clickLabel(QWidget* window, int* clicks)
{
    auto* l = Build::clickLabel(window, u"Floor0", QStringLiteral("Přízemí"), {10, 10, 80, 20});
    QObject::connect(l, &ClickLabel::clicked, [clicks] { ++*clicks; });
    return l;
}

class ControlKeys : public ::testing::TestWithParam<KeyCase>
{
protected:
    void SetUp() override { window.resize(200, 100); }
    QWidget window;
};

TEST_P(ControlKeys, FocusAndPress)
{
    const KeyCase& row = GetParam();
    int clicks = 0;
    QWidget* control = row.make(&window, &clicks);
    activate(window);
    EXPECT_EQ(control->focusPolicy(), row.focusPolicy);
    // A NoFocus control cannot be focused, so the key goes to it directly to show that it ignores
    // the key.
    if (row.focusPolicy != Qt::NoFocus) {
        focus(control);
        ASSERT_TRUE(control->hasFocus());
    }
    // Only a press is sent, so every expected count comes from the key going down.
    QTest::sendKeyEvent(QTest::KeyAction::Press, control, row.key, QString(), row.modifiers);
    if (row.autoRepeat) {
        // The last argument marks the event as auto-repeat. The held-space row expects it not to
        // click a second time.
        QKeyEvent held(QEvent::KeyPress, row.key, row.modifiers, QString(), true);
        QApplication::sendEvent(control, &held);
    }
    EXPECT_EQ(clicks, row.clicks);
}

constexpr auto kNone = Qt::NoModifier;

// Return and Space press the control, and so does keypad Enter, sent with KeypadModifier as a
// keypad sends it. Return with Ctrl or Alt, a letter, or an arrow on a tile does not press it.
INSTANTIATE_TEST_SUITE_P(
    Rows, ControlKeys,
    ::testing::Values(
        KeyCase{"ColorButtonSpace", colorButton, Qt::Key_Space, kNone, false, Qt::StrongFocus, 1},
        KeyCase{"ColorButtonReturn", colorButton, Qt::Key_Return, kNone, false, Qt::StrongFocus, 1},
        KeyCase{"ColorButtonKeypadEnter", colorButton, Qt::Key_Enter, Qt::KeypadModifier, false, Qt::StrongFocus, 1},
        KeyCase{"ColorButtonCtrlReturnIsNoPress", colorButton, Qt::Key_Return, Qt::ControlModifier, false,
                Qt::StrongFocus, 0},
        KeyCase{"ColorButtonLetterIsNoPress", colorButton, Qt::Key_A, kNone, false, Qt::StrongFocus, 0},
        KeyCase{"ColorButtonHeldSpacePressesOnce", colorButton, Qt::Key_Space, kNone, true, Qt::StrongFocus, 1},
        KeyCase{"LedButtonSpace", ledButton, Qt::Key_Space, kNone, false, Qt::StrongFocus, 1},
        KeyCase{"LedButtonReturn", ledButton, Qt::Key_Return, kNone, false, Qt::StrongFocus, 1},
        KeyCase{"LedButtonAltReturnIsNoPress", ledButton, Qt::Key_Return, Qt::AltModifier, false, Qt::StrongFocus, 0},
        KeyCase{"TileReturn", tile, Qt::Key_Return, kNone, false, Qt::StrongFocus, 1},
        KeyCase{"TileSpace", tile, Qt::Key_Space, kNone, false, Qt::StrongFocus, 1},
        KeyCase{"TileArrowIsLeftToTheWindow", tile, Qt::Key_Left, kNone, false, Qt::StrongFocus, 0},
        KeyCase{"PanelWithoutCaptionTakesNoFocus", groupingPanel, Qt::Key_Space, kNone, false, Qt::NoFocus, 0},
        KeyCase{"ClickLabelSpace", clickLabel, Qt::Key_Space, kNone, false, Qt::StrongFocus, 1},
        KeyCase{"ClickLabelReturn", clickLabel, Qt::Key_Return, kNone, false, Qt::StrongFocus, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ControlKeysGroup, SpaceOnAGroupedButtonPutsItDownAndTheOthersOfItsGroupUp)
{
    QWidget window;
    auto* first = Build::colorButton(&window, u"A", QStringLiteral("A"), {0, 0, 60, 30}, clBtnFace);
    auto* second = Build::colorButton(&window, u"B", QStringLiteral("B"), {60, 0, 60, 30}, clBtnFace);
    for (ColorButton* b : {first, second}) {
        // Grouped buttons sharing a group index act like one radio group: pressing one puts it
        // down and the rest of the group up.
        b->setGrouped(true);
        b->setGroupIndex(1);
    }
    // first starts down so the test can see it being put up.
    first->setDown(true);
    activate(window);
    focus(second);
    QSignalSpy clicked(second, &ColorButton::clicked);
    QTest::keyClick(second, Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(second->down());
    EXPECT_FALSE(first->down());
}

TEST(ControlKeysGroup, ClickOfADisabledButtonIsSilent)
{
    QWidget window;
    auto* button = Build::colorButton(&window, u"A", QStringLiteral("A"), {0, 0, 60, 30}, clBtnFace);
    auto* led = Build::ledButton(&window, u"L", QStringLiteral("L"), {0, 40, 60, 40}, clRed);
    button->setEnabled(false);
    led->setEnabled(false);
    QSignalSpy buttonClicks(button, &ColorButton::clicked);
    QSignalSpy ledClicks(led, &TLEDButton::clicked);
    // click() on a disabled control emits nothing, for both button kinds.
    button->click();
    led->click();
    EXPECT_EQ(buttonClicks.count(), 0);
    EXPECT_EQ(ledClicks.count(), 0);
}

// --- the focus frame --------------------------------------------------------------------------

struct FrameCase
{
    // A face colour and the frame colour focusFrameColor must pick for it: black on the light
    // faces, white on blue and navy.
    const char* name;
    TColor face;
    TColor frame;
};

void PrintTo(const FrameCase& row, std::ostream* out)
{
    *out << row.name;
}

class FocusFrame : public ::testing::TestWithParam<FrameCase>
{
};

TEST_P(FocusFrame, ColourStandsOutOfTheFace)
{
    EXPECT_EQ(Keys::focusFrameColor(GetParam().face), GetParam().frame);
}

TEST_P(FocusFrame, ButtonDrawsItOnlyWhileFocused)
{
    QWidget window;
    window.resize(200, 100);
    auto* button = Build::colorButton(&window, u"OKBut", QString(), {10, 10, 80, 30}, GetParam().face);
    // A second button takes the focus first, so the unfocused shot is of the same button in the
    // same window.
    auto* other = Build::colorButton(&window, u"Other", QString(), {100, 10, 80, 30}, clBtnFace);
    activate(window);
    focus(other);
    const QImage unfocused = shot(*button);
    focus(button);
    ASSERT_TRUE(button->hasFocus());
    const QImage focused = shot(*button);
    // The frame runs just inside the bevel: at (3, 3) and along the middle of each edge.
    const QPoint inside[] = {{3, 3}, {40, 3}, {3, 15}, {76, 15}, {40, 26}};
    // On the 80×30 button, x 76 is 3 pixels in from the right column 79 and y 26 is 3 up from the
    // bottom row 29, matching (3, 3) at the top left.
    for (const QPoint& at : inside) {
        EXPECT_EQ(pixelAt(unfocused, at.x(), at.y()), GetParam().face) << at.x() << "," << at.y();
        EXPECT_EQ(pixelAt(focused, at.x(), at.y()), GetParam().frame) << at.x() << "," << at.y();
    }
}

TEST_P(FocusFrame, TileDrawsItOnlyWhileFocused)
{
    QWidget window;
    window.resize(200, 100);
    auto* t = Build::panel(&window, u"p1", {10, 10, 40, 40}, GetParam().face);
    t->setCaption(QStringLiteral("1"));
    auto* other = Build::colorButton(&window, u"Other", QString(), {100, 10, 80, 30}, clBtnFace);
    activate(window);
    focus(other);
    const QImage unfocused = shot(*t);
    focus(t);
    ASSERT_TRUE(t->hasFocus());
    const QImage focused = shot(*t);
    // On the 40×40 tile the frame is checked 3 pixels in from the top edge and from the left edge.
    EXPECT_EQ(pixelAt(unfocused, 20, 3), GetParam().face);
    EXPECT_EQ(pixelAt(focused, 20, 3), GetParam().frame);
    EXPECT_EQ(pixelAt(focused, 3, 20), GetParam().frame);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FocusFrame,
    ::testing::Values(FrameCase{"BlackOnYellow", clYellow, clBlack}, FrameCase{"BlackOnLime", clLime, clBlack},
                      FrameCase{"BlackOnRed", clRed, clBlack}, FrameCase{"WhiteOnBlue", clBlue, clWhite},
                      FrameCase{"BlackOnGray", clGray, clBlack}, FrameCase{"WhiteOnNavy", clNavy, clWhite}),
    [](const auto& info) { return std::string(info.param.name); });

// --- a window's Enter and Escape ----------------------------------------------------------------

struct WindowKeyCase
{
    const char* name;
    const char* focusOn; // objectName of the focused control
    Qt::Key key;
    // Whether the confirming button is enabled before the key is sent.
    bool confirmEnabled;
    // Clicks expected on the confirm, leave and other buttons respectively.
    int confirms;
    int leaves;
    int otherClicks;
    // Memo text after the key; it is a line break only when Return was typed into the memo.
    QString memoText;
};

void PrintTo(const WindowKeyCase& row, std::ostream* out)
{
    *out << row.name;
}

class WindowKeys : public ::testing::TestWithParam<WindowKeyCase>
{
protected:
    void SetUp() override
    {
        window.resize(400, 300);
        edit = Build::edit(&window, u"edit", {10, 10, 100, 24});
        memo = Build::memo(&window, u"memo", {10, 40, 100, 60});
        other = Build::colorButton(&window, u"other", QStringLiteral("Jiné"), {10, 110, 80, 30}, clBtnFace);
        confirm = Build::colorButton(&window, u"confirm", QStringLiteral("OK / Uložit"), {100, 110, 80, 30}, clYellow);
        leave = Build::colorButton(&window, u"leave", QStringLiteral("Zrušit"), {190, 110, 80, 30}, clRed);
        // confirm becomes the window's Enter button and leave its Escape button. other is a plain
        // button that takes Return itself when it holds the focus.
        Keys::setWindowButtons(&window, confirm, leave);
    }

    QWidget window;
    QLineEdit* edit = nullptr;
    QPlainTextEdit* memo = nullptr;
    ColorButton* other = nullptr;
    ColorButton* confirm = nullptr;
    ColorButton* leave = nullptr;
};

TEST_P(WindowKeys, GoToTheRightButton)
{
    const WindowKeyCase& row = GetParam();
    confirm->setEnabled(row.confirmEnabled);
    QSignalSpy confirms(confirm, &ColorButton::clicked);
    QSignalSpy leaves(leave, &ColorButton::clicked);
    QSignalSpy others(other, &ColorButton::clicked);
    activate(window);
    auto* target = window.findChild<QWidget*>(QLatin1String(row.focusOn));
    ASSERT_NE(target, nullptr);
    focus(target);
    ASSERT_TRUE(target->hasFocus());
    // keyClick sends both press and release, unlike the single press used in ControlKeys.
    QTest::keyClick(target, row.key);
    EXPECT_EQ(confirms.count(), row.confirms);
    EXPECT_EQ(leaves.count(), row.leaves);
    EXPECT_EQ(others.count(), row.otherClicks);
    EXPECT_EQ(memo->toPlainText(), row.memoText);
}

// Return in the memo stays in the memo as a line break, while Escape there still leaves. A
// disabled confirming button gets no click, and Return does not fall through to another button.
INSTANTIATE_TEST_SUITE_P(
    Rows, WindowKeys,
    ::testing::Values(
        WindowKeyCase{"ReturnInAnEditConfirms", "edit", Qt::Key_Return, true, 1, 0, 0, QString()},
        WindowKeyCase{"KeypadEnterInAnEditConfirms", "edit", Qt::Key_Enter, true, 1, 0, 0, QString()},
        WindowKeyCase{"EscapeInAnEditLeaves", "edit", Qt::Key_Escape, true, 0, 1, 0, QString()},
        WindowKeyCase{"ReturnInTheMemoBreaksTheLine", "memo", Qt::Key_Return, true, 0, 0, 0, QStringLiteral("\n")},
        WindowKeyCase{"EscapeInTheMemoLeaves", "memo", Qt::Key_Escape, true, 0, 1, 0, QString()},
        WindowKeyCase{"ReturnOnAnotherButtonPressesThatOne", "other", Qt::Key_Return, true, 0, 0, 1, QString()},
        WindowKeyCase{"DisabledConfirmingButtonStaysSilent", "edit", Qt::Key_Return, false, 0, 0, 0, QString()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowKeys, TabInTheMemoMovesOnAndTypesNothing)
{
    activate(window);
    focus(memo);
    // Tab in the memo moves on to the next control instead of inserting a tab character.
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_FALSE(memo->hasFocus());
    EXPECT_TRUE(memo->toPlainText().isEmpty());
}

TEST(WindowKeysOptional, WindowWithoutAnEscapeButtonLetsEscapeGo)
{
    QWidget window;
    QLineEdit* edit = Build::edit(&window, u"edit", {10, 10, 100, 24});
    auto* ok = Build::colorButton(&window, u"OKBut", QStringLiteral("OK"), {10, 40, 80, 30}, clYellow);
    // Passing nullptr as the Escape button leaves Escape unhandled, while Return still reaches OK.
    Keys::setWindowButtons(&window, ok, nullptr);
    QSignalSpy oks(ok, &ColorButton::clicked);
    activate(window);
    focus(edit);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(oks.count(), 0);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(oks.count(), 1);
}

// --- lists and calendars ----------------------------------------------------------------------

TEST(ListKeys, EnterOnTheCurrentRowActsAsItsDoubleClick)
{
    QWidget window;
    QTreeWidget* list = Build::listView(&window, u"klienti", {0, 0, 200, 100}, {{QStringLiteral("ID"), 40}});
    // With no rows, Return does nothing. Once a row is current, Return emits itemDoubleClicked
    // with that row, just as a double click would.
    QSignalSpy doubleClicked(list, &QTreeWidget::itemDoubleClicked);
    activate(window);
    focus(list);
    QTest::keyClick(list, Qt::Key_Return); // no rows: nothing to act on
    EXPECT_EQ(doubleClicked.count(), 0);
    // The list owns the item through its parent argument.
    auto* row = new QTreeWidgetItem(list, QStringList{QStringLiteral("2")});
    list->setCurrentItem(row);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(doubleClicked.count(), 1);
    EXPECT_EQ(doubleClicked[0][0].value<QTreeWidgetItem*>(), row);
}

TEST(ListKeys, EnterOnAListBoxRowActsAsItsDoubleClick)
{
    QWidget window;
    QListWidget* list = Build::listBox(&window, u"terminy", {0, 0, 200, 100});
    list->addItem(QStringLiteral("5.3.2026"));
    list->setCurrentRow(0);
    QSignalSpy doubleClicked(list, &QListWidget::itemDoubleClicked);
    activate(window);
    focus(list);
    // Keypad Enter carries KeypadModifier, as a keypad sends it.
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(doubleClicked.count(), 1);
}

TEST(CalendarKeys, SpaceAndEnterOnADayActAsItsDoubleClick)
{
    QWidget window;
    QCalendarWidget* calendar = Build::monthCalendar(&window, u"kalendar", {0, 0, 260, 220});
    calendar->setSelectedDate(QDate(2026, 3, 5));
    QSignalSpy activated(calendar, &QCalendarWidget::activated);
    activate(window);
    focus(calendar);
    // Keys go to QApplication::focusWidget(), the part of the calendar that holds the focus after
    // the calendar itself is focused.
    QWidget* days = QApplication::focusWidget();
    ASSERT_NE(days, nullptr);
    QTest::keyClick(days, Qt::Key_Space);
    // Right only moves to 6 March. The following Return activates that day, which gives two
    // activations in order.
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    ASSERT_EQ(activated.count(), 2);
    EXPECT_EQ(activated[0][0].toDate(), QDate(2026, 3, 5));
    EXPECT_EQ(activated[1][0].toDate(), QDate(2026, 3, 6));
}

TEST(CalendarKeys, MonthArrowsHaveNamesAndTabLeavesTheDaysForTheNextControl)
{
    QWidget window;
    QCalendarWidget* calendar = Build::monthCalendar(&window, u"kalendar", {0, 0, 260, 220});
    QLineEdit* next = Build::edit(&window, u"next", {0, 230, 100, 24});
    calendar->setSelectedDate(QDate(2026, 3, 5));
    // qt_calendar_prevmonth and qt_calendar_nextmonth are the object names of the calendar's month
    // buttons.
    EXPECT_EQ(calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_prevmonth"))->accessibleName(),
              QStringLiteral("Předchozí měsíc"));
    EXPECT_EQ(calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_nextmonth"))->accessibleName(),
              QStringLiteral("Následující měsíc"));
    activate(window);
    focus(calendar);
    QWidget* days = QApplication::focusWidget();
    ASSERT_NE(days, nullptr);
    // Tab must leave the day grid for the next control without changing the selected day.
    QTest::keyClick(days, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 5));
    // Page Down turns the month from the grid.
    focus(calendar);
    // Page Down from the grid shows the next month: March (3) becomes April (4).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    EXPECT_EQ(calendar->monthShown(), 4);
}

// --- labels and windows for assistive technology ----------------------------------------------

TEST(LabelAccessibility, ClickLabelIsAButtonNamedByItsTextThatItsPressActionClicks)
{
    // Each accessibility test installs the interfaces itself before the first query, instead of
    // relying on another test having run first.
    installControlAccessibility();
    QWidget window;
    ClickLabel* label = Build::clickLabel(&window, u"Floor0", QStringLiteral("Přízemí"), {0, 0, 80, 20});
    activate(window);
    QSignalSpy clicked(label, &ClickLabel::clicked);
    QAccessibleInterface* acc = QAccessible::queryAccessibleInterface(label);
    ASSERT_NE(acc, nullptr);
    EXPECT_EQ(acc->role(), QAccessible::Button);
    EXPECT_EQ(acc->text(QAccessible::Name), QStringLiteral("Přízemí"));
    ASSERT_NE(acc->actionInterface(), nullptr);
    EXPECT_TRUE(acc->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    acc->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicked.count(), 1);
    label->setEnabled(false);
    // Once the label is disabled, the press action no longer clicks, so the count stays at 1.
    acc->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicked.count(), 1);
}

TEST(WindowAccessibility, OwnTopLevelWindowIsAFrameNamedByItsCaption)
{
    installControlAccessibility();
    GradientBackground window; // a widget class of the program that is not one of the controls
    window.setWindowTitle(QStringLiteral("Karta hosta"));
    window.resize(100, 100);
    window.show();
    // A top-level instance gets the Window role and its window title as its name.
    QAccessibleInterface* acc = QAccessible::queryAccessibleInterface(&window);
    ASSERT_NE(acc, nullptr);
    EXPECT_EQ(acc->role(), QAccessible::Window);
    EXPECT_EQ(acc->text(QAccessible::Name), QStringLiteral("Karta hosta"));

    // Inside a window the same class keeps Qt's own interface.
    QWidget outer;
    auto* inner = new GradientBackground(&outer);
    EXPECT_NE(QAccessible::queryAccessibleInterface(inner)->role(), QAccessible::Window);
}

} // namespace

namespace {

TEST(ReturnFocus, HiddenWindowHandsTheKeyboardBackToTheWindowItCameFrom)
{
    // The four windows form a chain, each opened from the one before, built by activating them in
    // order.
    QWidget owner, opener, dialog, second;
    for (QWidget* w : {&owner, &opener, &dialog, &second})
        w->resize(100, 100);
    // owner is not registered, so only the three later windows hand the keyboard back when hidden.
    Keys::returnFocusWhenHidden(&opener);
    Keys::returnFocusWhenHidden(&dialog);
    Keys::returnFocusWhenHidden(&second);
    activate(owner);
    activate(opener); // opened from the owner
    activate(dialog); // opened from the opener
    activate(second); // opened from the dialog, which then closes
    // dialog is hidden while second is active, so the keyboard stays on second.
    dialog.hide();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &second);
    second.hide(); // its opener is gone: the keyboard goes to the one before
    // Activation is asynchronous, so the test polls up to 100 times 10 ms before judging.
    for (int i = 0; i < 100 && QApplication::activeWindow() != &opener; ++i)
        QTest::qWait(10);
    EXPECT_EQ(QApplication::activeWindow(), &opener);
}

TEST(ReturnFocus, WindowHiddenInTheBackgroundTakesNoFocus)
{
    QWidget opener, dialog, other;
    for (QWidget* w : {&opener, &dialog, &other})
        w->resize(100, 100);
    Keys::returnFocusWhenHidden(&dialog);
    activate(opener);
    activate(dialog);
    activate(other);
    dialog.hide(); // not the active window: the keyboard stays where it is
    // A fixed 400 ms gives any delayed hand-back time to happen before the test checks that none
    // did.
    QTest::qWait(400);
    EXPECT_EQ(QApplication::activeWindow(), &other);
}

} // namespace
