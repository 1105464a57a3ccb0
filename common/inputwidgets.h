#pragma once

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

// Input widgets shared by the windows: masked edits, pick lists, the upper-case
// memo and the photo view.

// An edit with an input mask whose literal characters are part of the text. An
// untouched edit reads as its blank text (spaces in place of the digits), which is
// what the database stores: "  /  /    ", "  .   -   ", "(  )     -    ".
class MaskedEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedEdit(const QString& mask, QWidget* parent = nullptr);

    QString storedText() const;
    void setStoredText(const QString& text);

private:
    QString blankTemplate_;  // the display of the empty edit, '_' on every input place
};

// A pick list that accepts only its list's values. Its browse state is that of
// every input control (common/readonlycontrol.h).
class PickList : public QComboBox {
    Q_OBJECT
public:
    explicit PickList(QWidget* parent = nullptr);

    // The list is shared, not copied, so a long list costs nothing to set.
    void setItems(const QStringList& items);

    // Selects `value`; a value missing from the list (older data) is added to this
    // list so that it is shown and saved unchanged.
    void setValue(const QString& value);

    void showPopup() override;
};

// A memo that forces upper case on what is typed or pasted into it.
class UpperCaseMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};

// The patient's photo, scaled to fit the view. A blank photo is a one-pixel image,
// shown as nothing.
class PhotoView : public QLabel {
    Q_OBJECT
public:
    explicit PhotoView(QWidget* parent = nullptr);

    const QImage& image() const { return image_; }
    bool isBlank() const { return image_.width() <= 1 && image_.height() <= 1; }
    void setImage(const QImage& image);
    // Reduces the view to a blank one-pixel image.
    void clearImage();
    // Loads JPEG bytes; empty or unreadable bytes leave the view blank.
    void setJpeg(const QByteArray& bytes);
    // The image encoded as JPEG (a blank image too).
    QByteArray toJpeg() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    QImage image_;
};
