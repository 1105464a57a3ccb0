#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>

namespace testsupport {

// Works the modal windows a command opens: each window shown modally is handed to
// the next queued handler, whose return value is the window's result. A window
// with no queued handler is recorded as unexpected and rejected.
//     ModalScript modals;
//     modals.expect("frmProximaConsulta", [](QDialog& d) { ...; return QDialog::Accepted; });
class ModalScript {
public:
    using Handler = std::function<int(QDialog&)>;
    ModalScript();
    ~ModalScript();

    // Queues a handler for the next modal window, which must be named `objectName`.
    void expect(const QString& objectName, Handler handler);

    QStringList unexpected() const { return unexpected_; }
    int pending() const { return int(handlers_.size()); }

private:
    QList<QPair<QString, Handler>> handlers_;
    QStringList unexpected_;
};

}  // namespace testsupport
