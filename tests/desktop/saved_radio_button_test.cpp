/*
 * Tests SavedRadioButton in two areas: hovering and saved state. Hovering makes the caption bold,
 * sets the application's tooltip colour, and emits the enter and leave signals. With auto-saving
 * on, the checked state is read from and written to the per-user QSettings store. SetUp points the
 * native user-scope settings path at a fresh temporary folder for each test. As a result,
 * storeValue plants exactly what the button will find, and storeExists tells whether anything was
 * written at all. The button is given a backslash-separated path, and the tests read and write the
 * same value under the slash-separated key.
 */
#include "desktop/saved_radio_button.h"

#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QPalette>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// Sends a synthetic enter event at local point (2,2) straight to the widget, with no real cursor.
// The button's hover handling therefore runs synchronously, and the next line can check its
// effect.
void enter(QWidget* w)
{
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(w, &e);
}

// A bare Leave event carries no position. Like enter, it is delivered synchronously.
void leave(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

// Counts the emissions of a signal.
struct Counter
{
    // The lambda captures this with no context object, so the connection lives as long as the
    // button does. A Counter must not be copied or moved while the button can still emit.
    template <class Signal> Counter(SavedRadioButton* button, Signal signal)
    {
        QObject::connect(button, signal, [this] { ++n; });
    }
    int count() const { return n; }
    int n = 0;
};

QColor tooltipColor()
{
    // Reads the application-wide tooltip palette, which hovering the button changes. This is
    // process-wide state shared by every test in the run.
    return QToolTip::palette().color(QPalette::ToolTipBase);
}

// The per-user settings store points into a temporary folder for each test.
class SavedRadio : public ::testing::Test
{
protected:
    // The ASSERT stops the test before setPath if the temporary folder could not be made. Every
    // later NativeFormat user-scope QSettings then lands in that folder instead of the user's own
    // store.
    void SetUp() override
    {
        ASSERT_TRUE(store.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
    }
    // Stores a value as another run of the program would have.
    void storeValue(const QString& key, int value)
    {
        // The tests rely on the button reading and writing under these same organisation and
        // application names. Otherwise storedValue and the button would see different stores.
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Lodgera"),
                           QStringLiteral("hotel"));
        settings.setValue(key, value);
    }
    QVariant storedValue(const QString& key)
    {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Lodgera"),
                           QStringLiteral("hotel"));
        return settings.value(key);
    }
    // True once any file has appeared in the redirected folder. Used to prove that a button with
    // saving off never writes.
    bool storeExists() const { return !QDir(store.path()).isEmpty(); }

    QTemporaryDir store;
};

TEST_F(SavedRadio, HoverMakesTheCaptionBoldAndSetsTheTooltipColourUntilLeft)
{
    SavedRadioButton button(QStringLiteral("Všechny"));
    // Captured before setHintColor, so leaving can be checked to put back exactly the earlier
    // colour.
    const QColor before = tooltipColor();
    button.setHintColor(QColor(0x12, 0x34, 0x56));
    Counter entered(&button, &SavedRadioButton::mouseEntered);
    Counter left(&button, &SavedRadioButton::mouseLeft);

    // Each counter must reach exactly 1, so one enter event emits one mouseEntered and one leave
    // event emits one mouseLeft.
    enter(&button);
    EXPECT_TRUE(button.font().bold());
    EXPECT_EQ(tooltipColor(), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(entered.count(), 1);

    leave(&button);
    EXPECT_FALSE(button.font().bold());
    EXPECT_EQ(tooltipColor(), before);
    EXPECT_EQ(left.count(), 1);
}

TEST_F(SavedRadio, LeavingRemovesBoldEvenWhenTheCaptionWasBoldFromTheStart)
{
    SavedRadioButton button(QStringLiteral("Dnešní"));
    // Starting bold shows that leaving clears bold outright rather than restoring the weight from
    // before the hover.
    QFont bold = button.font();
    bold.setBold(true);
    button.setFont(bold);
    enter(&button);
    leave(&button);
    EXPECT_FALSE(button.font().bold());
}

TEST_F(SavedRadio, WithoutFontEffectTheCaptionKeepsItsWeight)
{
    SavedRadioButton button(QStringLiteral("Budoucí"));
    // Only the bold change is switched off. Hovering must leave the weight as it was in both
    // directions.
    button.setFontEffect(false);
    enter(&button);
    EXPECT_FALSE(button.font().bold());
    leave(&button);
    EXPECT_FALSE(button.font().bold());
}

TEST_F(SavedRadio, SavingIsOffByDefaultAndTouchesNoStore)
{
    SavedRadioButton button(QStringLiteral("Všechny"));
    EXPECT_FALSE(button.autoSave());
    EXPECT_TRUE(button.fontEffect());
    // With saving off, giving a path and a value name and toggling the state must not create
    // anything in the store.
    button.setRegPath(QStringLiteral("Software\\Lodgera\\Prehled"));
    button.setRegValueName(QStringLiteral("vsechny"));
    button.setChecked(true);
    button.setChecked(false);
    EXPECT_FALSE(storeExists());
}

TEST_F(SavedRadio, SwitchingSavingOnRestoresTheStoredStateAndLaterChangesAreWritten)
{
    // The stored 7 rather than 1 shows that any non-zero number reads as checked.
    storeValue(QStringLiteral("Software/Lodgera/Prehled/vsechny"), 7); // non-zero is checked
    SavedRadioButton button(QStringLiteral("Všechny"));
    // An auto-exclusive radio button ignores setChecked(false) while it is the checked one.
    // Auto-exclusivity is switched off here so the test can write a 0 later.
    button.setAutoExclusive(false);
    Counter restored(&button, &SavedRadioButton::restored);
    button.setRegPath(QStringLiteral("Software\\Lodgera\\Prehled"));
    button.setRegValueName(QStringLiteral("vsechny"));
    EXPECT_FALSE(button.isChecked()); // not yet: saving is off
    EXPECT_EQ(restored.count(), 0);

    // Switching saving on reads the stored value once, and emits restored once.
    button.setAutoSave(true);
    EXPECT_TRUE(button.isChecked());
    EXPECT_EQ(restored.count(), 1);

    // What is written is 0 or 1, whatever number was stored before.
    button.setChecked(false);
    EXPECT_EQ(storedValue(QStringLiteral("Software/Lodgera/Prehled/vsechny")).toInt(), 0);
    button.setChecked(true);
    EXPECT_EQ(storedValue(QStringLiteral("Software/Lodgera/Prehled/vsechny")).toInt(), 1);
}

TEST_F(SavedRadio, NamingTheValueWhileSavingRestoresAndNoStoredValueLeavesTheState)
{
    SavedRadioButton button(QStringLiteral("Dnešní"));
    button.setAutoExclusive(false);
    Counter restored(&button, &SavedRadioButton::restored);
    // Saving is on before the path and name are given. Naming the value is then what triggers a
    // restore.
    button.setAutoSave(true);
    button.setRegPath(QStringLiteral("Software\\Lodgera\\Prehled"));
    button.setRegValueName(QStringLiteral("dnesni")); // nothing stored yet
    EXPECT_EQ(restored.count(), 0);
    EXPECT_FALSE(button.isChecked());

    // Renaming to a value that exists in the store restores from it at once.
    storeValue(QStringLiteral("Software/Lodgera/Prehled/jiny"), 1);
    button.setRegValueName(QStringLiteral("jiny"));
    EXPECT_EQ(restored.count(), 1);
    EXPECT_TRUE(button.isChecked());
}

// A radio button as windows use it, auto-exclusive (the default), alone or beside a sibling: the
// stored state is what it shows after restoring, "unchecked" included.
struct RestoreCase
{
    const char* name;
    bool sibling;      // another auto-exclusive button in the same parent
    bool checkedFirst; // the state before saving is switched on
    // The number placed in the store before saving is switched on; zero means unchecked.
    int stored;
};

// Combines the temporary-store fixture with a RestoreCase parameter.
class SavedRadioRestore : public SavedRadio, public ::testing::WithParamInterface<RestoreCase>
{
};

TEST_P(SavedRadioRestore, AutoExclusiveButtonTakesTheStoredState)
{
    storeValue(QStringLiteral("Software/Lodgera/Prehled/vsechny"), GetParam().stored);
    QWidget parent;
    SavedRadioButton button(QStringLiteral("Všechny"), &parent);
    QRadioButton other(QStringLiteral("Dnešní"), &parent);
    // The sibling is always built and then detached for the alone rows, so every row creates the
    // same objects. Detached, it no longer belongs to the button's auto-exclusive group.
    if (!GetParam().sibling)
        other.setParent(nullptr);
    ASSERT_TRUE(button.autoExclusive());
    // The state is set before saving goes on, so restoring has to move away from it. The rows that
    // restore unchecked from checked are the ones auto-exclusivity would otherwise refuse.
    button.setChecked(GetParam().checkedFirst);
    button.setRegPath(QStringLiteral("Software\\Lodgera\\Prehled"));
    button.setRegValueName(QStringLiteral("vsechny"));
    button.setAutoSave(true);
    // The expected state is stored != 0. The button must also still be auto-exclusive afterwards.
    EXPECT_EQ(button.isChecked(), GetParam().stored != 0);
    EXPECT_TRUE(button.autoExclusive());
    // Nothing changed on disk by restoring.
    EXPECT_EQ(storedValue(QStringLiteral("Software/Lodgera/Prehled/vsechny")).toInt(), GetParam().stored);
}

// The lambda names each instance after the row's name field.
INSTANTIATE_TEST_SUITE_P(SavedRadio, SavedRadioRestore,
                         ::testing::Values(RestoreCase{"AloneCheckedRestoresUnchecked", false, true, 0},
                                           RestoreCase{"AloneUncheckedRestoresChecked", false, false, 1},
                                           RestoreCase{"InGroupCheckedRestoresUnchecked", true, true, 0},
                                           RestoreCase{"InGroupUncheckedRestoresChecked", true, false, 1},
                                           RestoreCase{"InGroupCheckedStaysChecked", true, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
