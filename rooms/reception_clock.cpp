#include "rooms/reception_clock.h"

#include "widgets/lcd99.h"
#include "widgets/qt_color.h"

#include <QMargins>
#include <QPalette>

#include <QResizeEvent>

namespace {

// The display sits inside a black border like the main window's clock on its panel: segments drawn on
// the widget's very edge lose their pointed ends.
constexpr QMargins kBorder(8, 5, 8, 5);

} // namespace

ReceptionClock::ReceptionClock(QWidget* parent) : QWidget(parent), lcd_(new TLCD99(this))
{
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, toQColor(lcd_->color()));
    setPalette(black);
    lcd_->setObjectName(QStringLiteral("hodinkyLCD"));
    lcd_->setDigitNum(8);
    lcd_->setValue(QStringLiteral("00:00:00"));
}

QString ReceptionClock::value() const
{
    return lcd_->value();
}

void ReceptionClock::setValue(const QString& value)
{
    lcd_->setValue(value);
}

void ReceptionClock::resizeEvent(QResizeEvent* event)
{
    lcd_->setGeometry(rect().marginsRemoved(kBorder));
    QWidget::resizeEvent(event);
}
