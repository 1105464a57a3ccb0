#include "bench/uidriver.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "common/dialogs.h"

namespace bench {

namespace {

class PaintWatcher : public QObject {
public:
    explicit PaintWatcher(QWidget* widget) : widget_(widget) { widget_->installEventFilter(this); }
    ~PaintWatcher() override { widget_->removeEventFilter(this); }
    bool painted() const { return painted_; }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Paint) painted_ = true;
        return false;
    }

private:
    QWidget* widget_;
    bool painted_ = false;
};

}  // namespace

ModalDriver::ModalDriver() {
    setModalHook([this](QDialog& dialog) {
        opened_ << dialog.objectName();
        if (dialog.objectName() == QLatin1String("frmGeraData")) {
            auto* confirm = dialog.findChild<QPushButton*>(QStringLiteral("btnConfirmar"));
            if (!confirm) return int(QDialog::Rejected);
            confirm->click();
            return dialog.result();
        }
        return int(QDialog::Rejected);
    });
}

ModalDriver::~ModalDriver() {
    setModalHook({});
}

void expectQuiet(RecordedMessages& boxes, ModalDriver& modals, const QString& step,
                 const QStringList& windows) {
    const QStringList shown = boxes.take();
    if (!shown.isEmpty())
        throw std::runtime_error(
            (step + QStringLiteral(": unexpected box: ") + shown.join(QStringLiteral(" | ")))
                .toStdString());
    const QStringList opened = modals.take();
    if (opened != windows)
        throw std::runtime_error((step + QStringLiteral(": windows opened [") +
                                  opened.join(QLatin1Char(',')) + QStringLiteral("], expected [") +
                                  windows.join(QLatin1Char(',')) + QLatin1Char(']'))
                                     .toStdString());
}

void showAndWaitForPaint(QWidget* window, QWidget* painted) {
    PaintWatcher watcher(painted);
    window->show();
    const QDeadlineTimer deadline(10000);
    while (!watcher.painted()) {
        if (deadline.hasExpired())
            throw std::runtime_error("the window was not painted within 10 s");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void typeText(QWidget* widget, const QString& text) {
    for (QChar c : text) QTest::keyClick(widget, c.toLatin1());
}

void clickButton(QWidget* window, const QString& name) {
    auto* button = window->findChild<QPushButton*>(name);
    if (!button) throw std::runtime_error("no button " + name.toStdString());
    if (!button->isEnabled())
        throw std::runtime_error("button " + name.toStdString() + " is disabled");
    button->click();
}

}  // namespace bench
