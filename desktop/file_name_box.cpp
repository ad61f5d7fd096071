/*
 * A line edit with a browse button beside it. The button runs an open-file dialog through a
 * replaceable OpenFileDialog object, built from the public dialog request that is read at each
 * Execute. The chosen path or paths go into the edit and are announced by OnOpened; an empty
 * choice raises OnOpenCanceld instead. placeControls splits the widget's width between the edit
 * and a fixed-width button, and runs on every resize and position change. Focus moving into or out
 * of the edit between controls is reported as entered and left.
 */
#include "desktop/file_name_box.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

// AllowMultiSelect lets several existing files be chosen; otherwise exactly one. A dialog that is
// not accepted returns an empty list, which Execute treats as a cancel.
QStringList QtOpenFileDialog::run(QWidget* owner, const OpenFileRequest& request)
{
    QFileDialog dialog(owner, request.title, request.initialDir, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.options.testFlag(OpenFileRequest::AllowMultiSelect) ? QFileDialog::ExistingFiles
                                                                                   : QFileDialog::ExistingFile);
    if (!request.defaultExtension.isEmpty())
        dialog.setDefaultSuffix(request.defaultExtension);
    dialog.setSizeGripEnabled(request.options.testFlag(OpenFileRequest::EnableSizing));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

// The edit and the button are children of this widget, so Qt deletes them with it. The dialog
// object belongs to the unique_ptr.
FileNameBox::FileNameBox(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), button_(new QToolButton(this)),
      openFileDialog_(std::make_unique<QtOpenFileDialog>())
{
    edit_->setObjectName(QStringLiteral("edit"));
    button_->setObjectName(QStringLiteral("button"));
    button_->setAccessibleName(QStringLiteral("Procházet"));
    button_->setToolTip(QStringLiteral("Procházet"));
    // A speed button: clicking it leaves the focus where it is; Tab reaches it for the keyboard.
    button_->setFocusPolicy(Qt::TabFocus);
    button_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    // Focus given to the box goes to the edit, where the event filter sees it.
    setFocusProxy(edit_);
    edit_->installEventFilter(this);
    connect(button_, &QToolButton::clicked, this, &FileNameBox::Execute);
    // A widget that is not yet shown gets its resize event only when it is shown, so the controls
    // are placed here directly for the 150×20 default.
    resize(150, 20);
    placeControls();
}

FileNameBox::~FileNameBox() = default;

QString FileNameBox::FileName() const
{
    return edit_->text();
}

void FileNameBox::setFileName(const QString& fileName)
{
    edit_->setText(fileName);
}

bool FileNameBox::ReadOnly() const
{
    return edit_->isReadOnly();
}

void FileNameBox::setReadOnly(bool readOnly)
{
    edit_->setReadOnly(readOnly);
}

void FileNameBox::setEditFont(const QFont& font)
{
    edit_->setFont(font);
}

void FileNameBox::setHintEdit(const QString& hint)
{
    edit_->setToolTip(hint);
}

void FileNameBox::setHintButton(const QString& hint)
{
    button_->setToolTip(hint);
}

void FileNameBox::setButtonIsFlat(bool flat)
{
    button_->setAutoRaise(flat);
}

void FileNameBox::setButtonPosition(ButtonPosition position)
{
    buttonPosition_ = position;
    placeControls();
}

void FileNameBox::setPicture(const QIcon& glyph)
{
    button_->setIcon(glyph);
}

void FileNameBox::setOpenFileDialog(std::unique_ptr<OpenFileDialog> openFileDialog)
{
    openFileDialog_ = std::move(openFileDialog);
}

void FileNameBox::Execute()
{
    // The dialog is parented to the top-level window, not to this box.
    const QStringList chosen = openFileDialog_->run(window(), dialog);
    if (chosen.isEmpty()) {
        emit OnOpenCanceld();
        return;
    }
    // Every chosen path is kept in files_. With multi-select the edit shows them joined by commas,
    // e.g. "/a/x.pdf,/a/y.pdf", and OnOpened carries that same text.
    files_ = chosen;
    if (dialog.options.testFlag(OpenFileRequest::AllowMultiSelect))
        edit_->setText(chosen.join(u','));
    else
        edit_->setText(chosen.front());
    emit OnOpened(edit_->text());
}

void FileNameBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

void FileNameBox::placeControls()
{
    const int w = width();
    const int h = height();
    // The edit gets whatever width the button leaves, clamped at zero. In a box narrower than
    // kButtonWidth the edit collapses and the button keeps its full width.
    const int editWidth = std::max(0, w - kButtonWidth);
    if (buttonPosition_ == ButtonPosition::onRight) {
        edit_->setGeometry(0, 0, editWidth, h);
        button_->setGeometry(editWidth, 0, kButtonWidth, h);
    } else {
        button_->setGeometry(0, 0, kButtonWidth, h);
        edit_->setGeometry(kButtonWidth, 0, editWidth, h);
    }
}

bool FileNameBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // A window gaining or losing activation (a dialog opening over it, another program)
        // moves no focus between the window's controls.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus moves caused by window activation or popups are dropped; only moves between the
        // window's controls raise the signals.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (event->type() == QEvent::FocusIn)
                emit entered();
            else
                emit left();
        }
    }
    // The filter never consumes the event; the edit always receives it.
    return QWidget::eventFilter(watched, event);
}
