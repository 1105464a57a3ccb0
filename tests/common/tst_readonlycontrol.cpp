/*
 * Checks setControlReadOnly and isControlReadOnly on five kinds of input: a line edit, a
 * plain-text memo, a PickList, a check box and a group of radio buttons. Bench builds each one in
 * a window where Enter acts as Tab, and sends one chosen input to the widget that takes it. The
 * read-only rows check that the value is unchanged and that Tab, and Enter outside the memo, move
 * the focus on. The editing rows check that input changes the value once read-only is undone, and
 * a last test checks that the cream base colour comes and goes.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtTest>

#include "common/enterastab.h"
#include "common/inputwidgets.h"
#include "common/readonlycontrol.h"

namespace {

// The input kinds that Bench::send can deliver, one per test row.
enum class Input { Click, Wheel, Space, Arrow, Letter, Tab, Enter };

// A window with the control under test followed by a line edit that takes the
// focus when the control moves on.
struct Bench {
    // Owns every widget through the layout, so each Bench is torn down together with its window.
    QWidget window;
    QWidget* control = nullptr;
    QWidget* target = nullptr;  // receives the input (a radio group's checked button)
    QLineEdit* next = nullptr;
    // Reads the control's state as text, so one comparison covers typed text, the picked item and
    // checked states.
    std::function<QString()> value;

    explicit Bench(const QString& kind) {
        auto* layout = new QVBoxLayout(&window);
        if (kind == "line edit") {
            auto* edit = new QLineEdit("ANA");
            value = [edit] { return edit->text(); };
            control = target = edit;
        } else if (kind == "memo") {
            auto* memo = new QPlainTextEdit("LINHA");
            value = [memo] { return memo->toPlainText(); };
            control = target = memo;
        } else if (kind == "pick list") {
            auto* pick = new PickList;
            pick->setItems({"AMARELO", "BRANCO", "NEGRO"});
            pick->setValue("BRANCO");
            value = [pick] { return pick->currentText(); };
            control = target = pick;
        } else if (kind == "check box") {
            auto* check = new QCheckBox("Utilizar");
            value = [check] { return QString::number(check->isChecked()); };
            control = target = check;
        } else {
            // For the radio group, read-only is set on the group box, while input and the value
            // both go through its first button, which starts checked.
            auto* group = new QGroupBox("Ordem");
            auto* groupLayout = new QVBoxLayout(group);
            auto* first = new QRadioButton("Nome");
            auto* second = new QRadioButton("Próxima Consulta");
            groupLayout->addWidget(first);
            groupLayout->addWidget(second);
            first->setChecked(true);
            // Tracks only the first button, so moving the check to the second button changes the
            // value from 1 to 0.
            value = [first] { return QString::number(first->isChecked()); };
            control = group;
            target = first;
        }
        next = new QLineEdit;
        layout->addWidget(control);
        layout->addWidget(next);
        // With Enter acting as Tab, the Enter rows can expect focus on the next line edit.
        EnterAsTab::install(&window);
    }

    void send(Input input) {
        switch (input) {
            case Input::Click:
                // Clicks 8 pixels in from the left edge, at mid height.
                QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(8, target->height() / 2));
                break;
            case Input::Wheel: {
                const QPointF at(target->width() / 2.0, target->height() / 2.0);
                // One notch downward, as a vertical angle delta of -120, sent straight to the
                // centre of the target.
                QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(target, &wheel);
                break;
            }
            case Input::Space:
                QTest::keyClick(target, Qt::Key_Space);
                break;
            case Input::Arrow:
                QTest::keyClick(target, Qt::Key_Down);
                break;
            case Input::Letter:
                QTest::keyClick(target, Qt::Key_N);
                break;
            case Input::Tab:
                QTest::keyClick(target, Qt::Key_Tab);
                break;
            case Input::Enter:
                QTest::keyClick(target, Qt::Key_Return);
                break;
        }
    }
};

}  // namespace

// Needed so that Input can serve as a column of the data-driven tests.
Q_DECLARE_METATYPE(Input)

class TestReadOnlyControl : public QObject {
    Q_OBJECT
private slots:
    void browseIgnoresInput_data();
    void browseIgnoresInput();
    void editingTakesInput_data();
    void editingTakesInput();
    void browseIsCream();
};

void TestReadOnlyControl::browseIgnoresInput_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Input>("input");
    QTest::addColumn<bool>("movesOn");
    // Each of the five kinds meets each of the seven inputs, giving 35 rows in all.
    const QList<std::pair<const char*, Input>> inputs = {
        {"click", Input::Click}, {"wheel", Input::Wheel},   {"space", Input::Space},
        {"arrow", Input::Arrow}, {"letter", Input::Letter}, {"tab", Input::Tab},
        {"enter", Input::Enter}};
    for (const char* kind : {"line edit", "memo", "pick list", "check box", "radio group"}) {
        for (const auto& [name, input] : inputs) {
            // Enter starts a new line in a memo (and does nothing when it is read-only).
            const bool moves =
                input == Input::Tab || (input == Input::Enter && QString(kind) != "memo");
            QTest::newRow(qPrintable(QString("%1, %2").arg(kind, name)))
                << QString(kind) << input << moves;
        }
    }
}

void TestReadOnlyControl::browseIgnoresInput() {
    QFETCH(QString, kind);
    QFETCH(Input, input);
    QFETCH(bool, movesOn);
    Bench bench(kind);
    // Read-only is set before the window is shown, so the widget is already locked when it
    // receives focus and input.
    setControlReadOnly(bench.control, true);
    QVERIFY(isControlReadOnly(bench.control));
    bench.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bench.window));
    bench.target->setFocus();
    const QString before = bench.value();
    bench.send(input);
    // The value must not change, and the focus is checked only for rows that should move on.
    QCOMPARE(bench.value(), before);
    if (movesOn) QCOMPARE(QApplication::focusWidget(), bench.next);
}

void TestReadOnlyControl::editingTakesInput_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Input>("input");
    // Only inputs that change the starting value are used. The line edit, memo and pick list take
    // a letter, the unchecked box checks on a click or space, and Down moves the check to the
    // second radio button.
    QTest::newRow("line edit, letter") << "line edit" << Input::Letter;
    QTest::newRow("memo, letter") << "memo" << Input::Letter;
    QTest::newRow("pick list, letter") << "pick list" << Input::Letter;
    QTest::newRow("pick list, wheel") << "pick list" << Input::Wheel;
    QTest::newRow("check box, click") << "check box" << Input::Click;
    QTest::newRow("check box, space") << "check box" << Input::Space;
    QTest::newRow("radio group, arrow") << "radio group" << Input::Arrow;
}

void TestReadOnlyControl::editingTakesInput() {
    QFETCH(QString, kind);
    QFETCH(Input, input);
    Bench bench(kind);
    // Setting read-only and then clearing it shows that clearing restores input, not just that a
    // fresh widget accepts it.
    setControlReadOnly(bench.control, true);
    setControlReadOnly(bench.control, false);
    QVERIFY(!isControlReadOnly(bench.control));
    bench.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bench.window));
    bench.target->setFocus();
    const QString before = bench.value();
    bench.send(input);
    // Any change counts, and the new value is printed on failure.
    QVERIFY2(bench.value() != before, qPrintable(bench.value()));
}

void TestReadOnlyControl::browseIsCream() {
    for (const char* kind : {"line edit", "memo", "pick list", "check box", "radio group"}) {
        Bench bench(kind);
        // Reads the target's palette, which for the radio group is the first button's, not the
        // group box's.
        const QColor normal = bench.target->palette().color(QPalette::Base);
        setControlReadOnly(bench.control, true);
        // Read-only paints the base cream, and undoing it brings back the exact colour the widget
        // had before.
        QCOMPARE(bench.target->palette().color(QPalette::Base), QColor(247, 239, 230));
        setControlReadOnly(bench.control, false);
        QCOMPARE(bench.target->palette().color(QPalette::Base), normal);
    }
}

QTEST_MAIN(TestReadOnlyControl)
#include "tst_readonlycontrol.moc"
