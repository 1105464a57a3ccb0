/*
 * Tests the dialog that fixes the date of a new consultation, built with a fixed server time. It
 * checks the proposed text, the title, the missing close button, the centring and the caption
 * width. checksTheDate queues answers through ScriptedMessages before the dialog exists, types
 * into txtData and presses Return on btnConfirmar. It then compares the boxes shown, acceptance,
 * visibility, and either the chosen date or where the focus went back. Each expected box text
 * starts with the kind of box, as ScriptedMessages records it.
 */
#include <QPushButton>
#include <QtTest>

#include "common/edits.h"
#include "consultations/frmgeradata.h"
#include "scriptedmessages.h"

// The date of a new consultation: a real date, and a confirmation for one that is
// not the server's today.
class TestGeraData : public QObject {
    Q_OBJECT
private slots:
    void proposesTheServerDate();
    void centredOnTheScreenWithItsCaptionWhole();
    void checksTheDate_data();
    void checksTheDate();
};

namespace {
// Only the date part of this time is proposed in txtData.
const QDateTime kServerNow(QDate(2026, 12, 13), QTime(23, 50));
const QString kPast =
    "confirm: A data inserida encontra-se no passado. Deseja continuar assim mesmo?";
const QString kFuture =
    "confirm: A data inserida encontra-se no futuro. Deseja continuar assim mesmo?";
const QString kInvalid = "information: Data Inválida ou não Informada.";
}  // namespace

void TestGeraData::proposesTheServerDate() {
    TfrmGeraData dialog(kServerNow);
    QCOMPARE(dialog.findChild<DateEdit*>("txtData")->text(), QStringLiteral("13/12/2026"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Data da Consulta"));
    // The dialog has to be closed through its own buttons, so the close button hint must be off.
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
}

void TestGeraData::centredOnTheScreenWithItsCaptionWhole() {
    // A small parent near the top-left corner shows that the dialog centres on the screen, not on
    // its parent. The 2-pixel tolerance allows for rounding.
    QWidget opener;
    opener.setGeometry(10, 10, 300, 200);
    opener.show();
    TfrmGeraData dialog(kServerNow, &opener);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint screenCentre = dialog.screen()->availableGeometry().center();
    QVERIFY2((dialog.geometry().center() - screenCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2")
                            .arg(dialog.geometry().center().x())
                            .arg(dialog.geometry().center().y())));
    // The caption is measured in the title-bar font, and the dialog must leave at least 100 pixels
    // beyond it.
    const int caption = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"))
                            .horizontalAdvance(dialog.windowTitle());
    QVERIFY(dialog.width() >= caption + 100);
}

void TestGeraData::checksTheDate_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("today") << "13/12/2026" << QList<bool>{} << QStringList{} << true;
    // A blank text and an impossible date both give only the invalid-date box and ask nothing, so
    // no answers are queued.
    QTest::newRow("blank") << "" << QList<bool>{} << QStringList{kInvalid} << false;
    QTest::newRow("no such date") << "30/02/2026" << QList<bool>{} << QStringList{kInvalid}
                                  << false;
    // A past or future date asks once: Yes accepts, while No keeps the dialog open.
    QTest::newRow("yesterday, Yes")
        << "12/12/2026" << QList<bool>{true} << QStringList{kPast} << true;
    QTest::newRow("yesterday, No")
        << "12/12/2026" << QList<bool>{false} << QStringList{kPast} << false;
    QTest::newRow("tomorrow, Yes")
        << "14/12/2026" << QList<bool>{true} << QStringList{kFuture} << true;
    QTest::newRow("tomorrow, No") << "14/12/2026" << QList<bool>{false} << QStringList{kFuture}
                                  << false;
}

void TestGeraData::checksTheDate() {
    QFETCH(QString, typed);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, boxes);
    QFETCH(bool, accepted);
    testsupport::ScriptedMessages messages;
    // Answers are queued before the dialog is made, so each confirmation finds its reply when
    // Return is pressed.
    for (bool a : answers) messages.answer(a);
    TfrmGeraData dialog(kServerNow);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* txtData = dialog.findChild<DateEdit*>("txtData");
    txtData->setText(typed);
    // Focus goes to the button first so that Return presses that button.
    dialog.findChild<QPushButton*>("btnConfirmar")->setFocus();
    QTest::keyClick(dialog.findChild<QPushButton*>("btnConfirmar"), Qt::Key_Return);
    // take returns the boxes in the order they were shown, so an extra or missing box fails the
    // test.
    QCOMPARE(messages.take(), boxes);
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    QCOMPARE(dialog.isVisible(), !accepted);
    if (accepted) {
        QCOMPARE(dialog.date(), QDate::fromString(typed, "dd/MM/yyyy"));
    } else {
        // On refusal the focus goes back to the date edit.
        QCOMPARE(QApplication::focusWidget(), txtData);
    }
}

// Widgets are shown, so this needs the full application main.
QTEST_MAIN(TestGeraData)
#include "tst_geradata.moc"
