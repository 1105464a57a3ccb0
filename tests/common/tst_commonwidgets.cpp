/*
 * Drives three shared widget helpers with real key events and a scripted message box. The first is
 * Enter moving focus like Tab, except on buttons tagged to be pressed on Enter. The second is line
 * edits that force upper or lower case, and the third is guarded, which turns a thrown db::Error
 * into a single error box and a false result.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include "common/enterastab.h"
#include "common/guard.h"
#include "common/uppercase.h"
#include "scriptedmessages.h"

class TestCommonWidgets : public QObject {
    Q_OBJECT
private slots:
    void enterMovesFocusExceptOnTaggedButtons();
    void editsForceTheirCase();
    void guardedCommandEndsInTheErrorBox();
};

void TestCommonWidgets::enterMovesFocusExceptOnTaggedButtons() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit;
    auto* second = new QLineEdit;
    auto* ok = new QPushButton("OK");
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(ok);
    // Tagging the button makes Enter click it once it has focus, while untagged widgets only pass
    // the focus on.
    EnterAsTab::setPressOnEnter(ok);
    EnterAsTab::install(&window);
    int clicks = 0;
    connect(ok, &QPushButton::clicked, [&] { ++clicks; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), second);
    // The keypad Enter, sent with its modifier, must behave like Return.
    QTest::keyClick(second, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QApplication::focusWidget(), ok);
    // Arriving on the tagged button by Enter does not click it.
    QCOMPARE(clicks, 0);
    QTest::keyClick(ok, Qt::Key_Return);
    QCOMPARE(clicks, 1);
}

void TestCommonWidgets::editsForceTheirCase() {
    QLineEdit name;
    QLineEdit email;
    forceUpperCase(&name);
    forceLowerCase(&email);
    QTest::keyClicks(&name, "joao da silva");
    // keyClicks cannot carry the accented letter, so a single key event with the text itself is
    // sent, and it must be upper-cased to Ã like the rest.
    QTest::sendKeyEvent(QTest::Click, &name, Qt::Key(0xe3), QString::fromUtf8("ã"), Qt::NoModifier);
    QCOMPARE(name.text(), QString::fromUtf8("JOAO DA SILVAÃ"));
    QTest::keyClicks(&email, "Ana@Exemplo.COM");
    QCOMPARE(email.text(), QStringLiteral("ana@exemplo.com"));
}

void TestCommonWidgets::guardedCommandEndsInTheErrorBox() {
    testsupport::ScriptedMessages boxes;
    bool after = false;
    QVERIFY(!guarded([&] {
        throw db::Error("lock conflict on no wait transaction", -901, 335544345);
        after = true;
    }));
    // The flag stays false, so the throw ended the action before its next statement.
    QVERIFY(!after);
    // The box text is the "error: " kind, then the sentence for a lock conflict, a blank line and
    // the server's own message.
    QCOMPARE(boxes.take(), QStringList{"error: Este registro está sendo alterado em outra "
                                       "estação. Aguarde o término da alteração e tente "
                                       "novamente.\n\nlock conflict on no wait transaction"});
    // An action that throws nothing returns true and shows no box.
    QVERIFY(guarded([] {}));
    QVERIFY(boxes.take().isEmpty());
}

QTEST_MAIN(TestCommonWidgets)
#include "tst_commonwidgets.moc"
