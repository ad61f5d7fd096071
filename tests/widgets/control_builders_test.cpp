// The control builders: every control gets its name, its place, its font and, where a person types
// or picks, an accessible name; fonts change only what the row asks for.
#include "widgets/click_label.h"
#include "widgets/color_button.h"
#include "widgets/control_builders.h"
#include "widgets/screw_panel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// One font row: the Build::Font applied to a DejaVu Sans 9 pt base, and every property expected
// afterwards. QFont reports −1 for whichever of pixel size and point size is not in use.
struct FontCase
{
    const char* name;
    Build::Font font;
    QString family;
    int pixelSize;
    int pointSize;
    bool bold;
    bool italic;
};

void PrintTo(const FontCase& row, std::ostream* out)
{
    *out << row.name;
}

class BuilderFont : public ::testing::TestWithParam<FontCase>
{
};

// The base font: DejaVu Sans, 9 points, regular.
TEST_P(BuilderFont, ChangesOnlyWhatTheRowAsks)
{
    const FontCase& row = GetParam();
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPointSize(9);
    const QFont font = row.font.apply(base);
    EXPECT_EQ(font.family(), row.family);
    EXPECT_EQ(font.pixelSize(), row.pixelSize);
    EXPECT_EQ(font.pointSize(), row.pointSize);
    EXPECT_EQ(font.bold(), row.bold);
    EXPECT_EQ(font.italic(), row.italic);
}

// The rows show Build::Font's fields in this order: pixel size, bold, family, point size, italic.
// A zero size and an explicitly empty family keep the base's, but the default family is Arial, so
// only kParentFont and kParentBold keep DejaVu Sans. Setting a pixel size leaves the point size at
// −1.
INSTANTIATE_TEST_SUITE_P(
    Rows, BuilderFont,
    ::testing::Values(
        FontCase{"DefaultIsArialInTheParentsSize", Build::Font{}, QStringLiteral("Arial"), -1, 9, false, false},
        FontCase{"BoldKeepsTheSize", Build::kBold, QStringLiteral("Arial"), -1, 9, true, false},
        FontCase{"ParentFontChangesNothing", Build::kParentFont, QStringLiteral("DejaVu Sans"), -1, 9, false, false},
        FontCase{"ParentBoldKeepsTheFamily", Build::kParentBold, QStringLiteral("DejaVu Sans"), -1, 9, true, false},
        FontCase{"PixelSize", Build::Font{14, true}, QStringLiteral("Arial"), 14, -1, true, false},
        FontCase{"PointSizeInTheParentsFamily", Build::Font{0, false, QString(), 12}, QStringLiteral("DejaVu Sans"), -1,
                 12, false, false},
        FontCase{"Italic", Build::Font{12, false, QStringLiteral("Arial"), 0, true}, QStringLiteral("Arial"), 12, -1,
                 false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// build creates one control on the given parent, possibly after labels placed beside it, and
// returns that control. Its name, geometry and accessible name are then compared; an empty
// expected name means none is set.
struct ControlCase
{
    const char* name;
    std::function<QWidget*(QWidget* parent)> build;
    QString objectName;
    QRect geometry;
    QString accessibleName;
};

void PrintTo(const ControlCase& row, std::ostream* out)
{
    *out << row.name;
}

class Builder : public ::testing::TestWithParam<ControlCase>
{
};

TEST_P(Builder, NamesAndPlacesTheControl)
{
    const ControlCase& row = GetParam();
    QWidget window;
    window.resize(400, 300);
    // Labels the lambda builds first become siblings of the control on the same window, which is
    // what lets them caption it.
    QWidget* control = row.build(&window);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->parentWidget(), &window);
    EXPECT_EQ(control->objectName(), row.objectName);
    EXPECT_EQ(control->geometry(), row.geometry);
    EXPECT_EQ(control->accessibleName(), row.accessibleName);
}

// Shared control rectangle: x 10, y 20, 120 wide, 30 high. The captioning rows place their labels
// relative to it.
const QRect kRect(10, 20, 120, 30);

INSTANTIATE_TEST_SUITE_P(
    Rows, Builder,
    ::testing::Values(
        ControlCase{"ColorButton",
                    [](QWidget* p) { return Build::colorButton(p, u"OKBut", QStringLiteral("OK"), kRect, clYellow); },
                    QStringLiteral("OKBut"), kRect, QString()},
        ControlCase{"Label", [](QWidget* p) { return Build::label(p, u"Label1", QStringLiteral("Text"), kRect); },
                    QStringLiteral("Label1"), kRect, QString()},
        // Without a caption label an input gets no name: never its identifier, which no person says.
        ControlCase{"EditWithoutLabelIsNotNamedByItsIdentifier",
                    [](QWidget* p) { return Build::edit(p, u"Jmeno", kRect); }, QStringLiteral("Jmeno"), kRect,
                    QString()},
        ControlCase{"EditNamedByTheLabelLeftOfIt",
                    [](QWidget* p) {
                        // The label ends at x 89, left of the edit at x 100, and overlaps its
                        // rows. The doubled space in its text comes out as a single space in the
                        // accessible name.
                        Build::label(p, u"JmenoLabel", QStringLiteral("Jméno  hosta:"), {10, 25, 80, 20});
                        return Build::edit(p, u"Jmeno", {100, 20, 120, 30});
                    },
                    QStringLiteral("Jmeno"), QRect(100, 20, 120, 30), QStringLiteral("Jméno hosta:")},
        // A caption that shows an "&" is read with it, and gets no buddy that would hide it.
        ControlCase{"AmpersandInTheCaptionIsReadAsShown",
                    [](QWidget* p) {
                        Build::label(p, u"BarLabel", QStringLiteral("Bar & Restaurace:"), {10, 2, 200, 18});
                        return Build::edit(p, u"barcesta", kRect);
                    },
                    QStringLiteral("barcesta"), kRect, QStringLiteral("Bar & Restaurace:")},
        ControlCase{"MemoNamedByTheLabelAboveIt",
                    [](QWidget* p) {
                        // The label ends at y 19, one pixel above the memo at y 20, across the
                        // same left edge.
                        Build::label(p, u"PoznamkaLabel", QStringLiteral("Poznámka:"), {10, 2, 200, 18});
                        return Build::memo(p, u"Poznamka", kRect);
                    },
                    QStringLiteral("Poznamka"), kRect, QStringLiteral("Poznámka:")},
        // A label far above, or one that ends right of the control's left edge, captions nothing.
        ControlCase{"LabelTooFarAboveNamesNothing",
                    [](QWidget* p) {
                        // The label ends at y 17, 43 pixels above the combo box at y 60.
                        Build::label(p, u"Nadpis", QStringLiteral("Nadpis"), {10, 0, 200, 18}, Build::kBold);
                        return Build::comboBox(p, u"Cena", {10, 60, 120, 30});
                    },
                    QStringLiteral("Cena"), QRect(10, 60, 120, 30), QString()},
        ControlCase{"LabelOnTheRightNamesNothing",
                    [](QWidget* p) {
                        // The label starts at x 140, right of the spin box, which ends at x 129.
                        Build::label(p, u"Po", QStringLiteral("vteřin"), {140, 25, 60, 20});
                        return Build::spinBox(p, u"Interval", kRect, 0, 10, 1);
                    },
                    QStringLiteral("Interval"), kRect, QString()},
        ControlCase{"LabelledEditNamedByItsCaption",
                    [](QWidget* p) { return Build::labelledEdit(p, u"Jmeno", QStringLiteral("Jméno:"), kRect, 60); },
                    QStringLiteral("Jmeno"), kRect, QStringLiteral("Jméno:")},
        ControlCase{
            "ListView",
            [](QWidget* p) {
                return Build::listView(p, u"Seznam", kRect, {{QStringLiteral("A"), 40}, {QStringLiteral("B"), 60}});
            },
            QStringLiteral("Seznam"), kRect, QString()},
        ControlCase{"DateEdit",
                    [](QWidget* p) { return Build::dateEdit(p, u"Datum", kRect, QStringLiteral("d.M.yyyy")); },
                    QStringLiteral("Datum"), kRect, QString()},
        ControlCase{"ClickLabel",
                    [](QWidget* p) { return Build::clickLabel(p, u"Floor3", QStringLiteral("Patro 3:"), kRect); },
                    QStringLiteral("Floor3"), kRect, QString()},
        // A label for a layout is built without a place of its own: a child widget's default.
        ControlCase{"NoPlaceKeepsTheDefaultGeometry",
                    [](QWidget* p) { return Build::label(p, u"Free", QStringLiteral("Text"), QRect()); },
                    QStringLiteral("Free"), QRect(0, 0, 100, 30), QString()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BuilderLayout, LabelledEditPutsItsCaptionLeftOfTheEditAsItsBuddy)
{
    QWidget window;
    QLineEdit* edit = Build::labelledEdit(&window, u"Jmeno", QStringLiteral("Jméno:"), kRect, 60);
    // The caption is found under the edit's name with Label appended. As the edit's buddy, its
    // mnemonic moves focus to the edit.
    const auto* caption = window.findChild<QLabel*>(QStringLiteral("JmenoLabel"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->buddy(), edit);
    // QRect::right() is the last pixel column, so right = edit left − 7 leaves a 6-pixel gap. With
    // the edit at x 10, the caption ends at x 3.
    EXPECT_EQ(caption->geometry().right(), edit->geometry().left() - 7);
    EXPECT_EQ(caption->geometry().top(), edit->geometry().top());
}

TEST(BuilderLayout, PanelHeadingSitsInsideThePanelInBold)
{
    QWidget window;
    TScrewPanel* panel = Build::panel(&window, u"Hoste", {0, 0, 160, 280}, clBtnFace, QStringLiteral("Hosté:"));
    // The heading is a QLabel named after the panel with Heading appended, and it is a child of
    // the panel itself.
    const auto* heading = panel->findChild<QLabel*>(QStringLiteral("HosteHeading"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(), QStringLiteral("Hosté:"));
    EXPECT_TRUE(panel->rect().contains(heading->geometry()));
    EXPECT_TRUE(heading->font().bold());
    // Without a caption argument the panel creates no label at all.
    EXPECT_EQ(Build::panel(&window, u"Plain", {0, 0, 50, 50})->findChildren<QLabel*>().size(), 0);
}

TEST(BuilderLayout, ClickLabelReportsLeftClicksOnly)
{
    QWidget window;
    ClickLabel* label = Build::clickLabel(&window, u"Floor0", QStringLiteral("Patro 0:"), kRect);
    int clicks = 0;
    QObject::connect(label, &ClickLabel::clicked, [&clicks] { ++clicks; });
    // Only releases are sent, the right button first. The single count shows that a right release
    // is ignored and that a left release alone, without a press, already counts as a click.
    for (Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), label->mapToGlobal(QPointF(5, 5)), button,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(label, &release);
    }
    EXPECT_EQ(clicks, 1);
}

} // namespace
