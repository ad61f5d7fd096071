#pragma once
// ClickLabel: a plain text label that reports a left click, for texts a person clicks to act on
// them (the reception plan's floor names). It takes the keyboard focus, shows it with a frame and
// is clicked by Space and Enter as well; accessible as a button named by its text.

#include <QLabel>

class ClickLabel final : public QLabel
{
    Q_OBJECT
public:
    explicit ClickLabel(const QString& text, QWidget* parent = nullptr);

signals:
    // The left button was released over the label, or Space or Enter pressed while it had the focus.
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
