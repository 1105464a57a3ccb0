/*
 * Implements the shared input widgets. MaskedEdit converts between the mask's '_' blanks and the
 * spaces of the stored text; PickList keeps its items in a string-list model it can extend;
 * UpperCaseMemo upper-cases typed and pasted text; PhotoView keeps the full image and redraws a
 * scaled copy on every change of size.
 */
#include "inputwidgets.h"

#include <QBuffer>
#include <QKeyEvent>
#include <QListView>
#include <QMimeData>
#include <QStringListModel>

// ---------------------------------------------------------------- MaskedEdit

MaskedEdit::MaskedEdit(const QString& mask, QWidget* parent) : QLineEdit(parent) {
    // With '_' as the blank character, the display captured next shows '_' at exactly the input
    // places.
    setInputMask(mask + QStringLiteral(";_"));
    blankTemplate_ = displayText();
}

QString MaskedEdit::storedText() const {
    QString text = displayText();
    // Only a '_' at an input place of the template becomes a space: with mask "99/99/9999" and
    // "12" typed, "12/__/____" reads "12/  /    ".
    for (qsizetype i = 0; i < text.size() && i < blankTemplate_.size(); ++i)
        if (blankTemplate_[i] == QLatin1Char('_') && text[i] == QLatin1Char('_'))
            text[i] = QLatin1Char(' ');
    return text;
}

void MaskedEdit::setStoredText(const QString& text) {
    QString masked = text;
    // Text of another length is set as given; only text shaped like the template has its spaces
    // turned back into blanks.
    if (masked.size() == blankTemplate_.size()) {
        for (qsizetype i = 0; i < masked.size(); ++i)
            if (blankTemplate_[i] == QLatin1Char('_') && masked[i] == QLatin1Char(' '))
                masked[i] = QLatin1Char('_');
    }
    setText(masked);
}

// ---------------------------------------------------------------- PickList

PickList::PickList(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setModel(new QStringListModel(this));
    // Sizing the box from its contents would measure every name of a long list.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(2);
    setMaxVisibleItems(20);
}

void PickList::setItems(const QStringList& items) {
    static_cast<QStringListModel*>(model())->setStringList(items);
}

void PickList::setValue(const QString& value) {
    int index = findText(value, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    // An empty value missing from the list keeps index -1, which leaves nothing selected.
    if (index < 0 && !value.isEmpty()) {
        auto* list = static_cast<QStringListModel*>(model());
        index = list->rowCount();
        list->insertRows(index, 1);
        list->setData(list->index(index), value);
    }
    setCurrentIndex(index);
}

void PickList::showPopup() {
    // Uniform item sizes spare the view from measuring each row of a long list when the popup
    // opens.
    if (auto* list = qobject_cast<QListView*>(view())) list->setUniformItemSizes(true);
    QComboBox::showPopup();
}

// ---------------------------------------------------------------- UpperCaseMemo

void UpperCaseMemo::keyPressEvent(QKeyEvent* event) {
    const QString upper = event->text().toUpper();
    // Keys whose text has no upper case, such as digits or arrows, pass unchanged; so does every
    // key in a read-only memo.
    if (!isReadOnly() && upper != event->text()) {
        QKeyEvent converted(event->type(), event->key(), event->modifiers(), upper,
                            event->isAutoRepeat(), event->count());
        QPlainTextEdit::keyPressEvent(&converted);
        // The copy's acceptance is carried back so that parent widgets see the key as handled or
        // not.
        event->setAccepted(converted.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void UpperCaseMemo::insertFromMimeData(const QMimeData* source) {
    if (source->hasText()) {
        // Dropped or pasted text goes in upper-cased as plain text; other MIME data is left to the
        // base class.
        insertPlainText(source->text().toUpper());
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

// ---------------------------------------------------------------- PhotoView

PhotoView::PhotoView(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setMinimumSize(1, 1);
    clearImage();
}

void PhotoView::setImage(const QImage& image) {
    image_ = image;
    refresh();
}

void PhotoView::clearImage() {
    // A one-pixel image is what isBlank() recognises, and refresh() then shows no pixmap.
    QImage blank(1, 1, QImage::Format_RGB32);
    blank.fill(Qt::white);
    setImage(blank);
}

void PhotoView::setJpeg(const QByteArray& bytes) {
    QImage image;
    if (bytes.isEmpty() || !image.loadFromData(bytes, "JPEG")) {
        clearImage();
        return;
    }
    setImage(image);
}

QByteArray PhotoView::toJpeg() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image_.save(&buffer, "JPEG");
    return bytes;
}

void PhotoView::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    refresh();
}

void PhotoView::refresh() {
    if (isBlank()) {
        clear();
        return;
    }
    // Scaled from the kept image each time, so shrinking and growing the view again loses no
    // detail.
    setPixmap(QPixmap::fromImage(
        image_.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}
