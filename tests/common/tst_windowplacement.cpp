/*
 * Checks the window-placement helpers against a fixed 1024×728 screen and against the real primary
 * screen. fitOnScreen moves and shrinks a rectangle. saveWindowPlacement and
 * restoreWindowPlacement store and reapply a widget's geometry and maximized state under a
 * per-window key, and keepWindowPlacement ties that storing to a widget's life. Each test starts
 * from empty user settings, so any stored placement comes from the test itself.
 */
#include <QScreen>
#include <QSettings>
#include <QtTest>

#include "common/windowplacement.h"

using namespace placement;

class TestWindowPlacement : public QObject {
    Q_OBJECT
private slots:
    void init();
    void fitsOnScreen_data();
    void fitsOnScreen();
    void keepsPlacementBetweenRuns();
    void keepsMaximizedState();
    void clampsWhatNoLongerFits();
    void unknownWindowKeepsItsOwn();
};

void TestWindowPlacement::init() {
    // Removes every value in the user-scope native settings that the clamping test below also
    // writes to, so no placement survives from an earlier test or run.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Calyndra", "Calyndra20").clear();
}

void TestWindowPlacement::fitsOnScreen_data() {
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("titleBar");
    QTest::addColumn<QRect>("fitted");
    // Each row is a window rectangle, a title-bar height and the expected result on a 0,0 1024×728
    // screen. Off the right, 900 + 500 passes 1024, so x becomes 1024 − 500 = 524. Below, y
    // becomes 728 − 400 = 328. A top of 5 is pushed down to the title-bar height 30.
    QTest::newRow("inside") << QRect(10, 40, 500, 400) << 30 << QRect(10, 40, 500, 400);
    QTest::newRow("off the right") << QRect(900, 40, 500, 400) << 30 << QRect(524, 40, 500, 400);
    QTest::newRow("off the left") << QRect(-300, 40, 500, 400) << 30 << QRect(0, 40, 500, 400);
    QTest::newRow("below") << QRect(10, 700, 500, 400) << 30 << QRect(10, 328, 500, 400);
    QTest::newRow("title above") << QRect(10, 5, 500, 400) << 30 << QRect(10, 30, 500, 400);
    // Too large on both sides: the width is cut to 1024 and the height to 728 − 30 = 698, so the
    // window fits below the 30-pixel title bar.
    QTest::newRow("too large") << QRect(-50, -50, 1600, 1200) << 30 << QRect(0, 30, 1024, 698);
    QTest::newRow("beyond the screen")
        << QRect(1500, 100, 400, 300) << 0 << QRect(624, 100, 400, 300);
}

void TestWindowPlacement::fitsOnScreen() {
    QFETCH(QRect, rect);
    QFETCH(int, titleBar);
    QFETCH(QRect, fitted);
    QCOMPARE(fitOnScreen(rect, QRect(0, 0, 1024, 728), titleBar), fitted);
}

void TestWindowPlacement::keepsPlacementBetweenRuns() {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect chosen(available.left() + 40, available.top() + 60, 320, 200);
    {
        QWidget window;
        window.setGeometry(chosen);
        keepWindowPlacement(&window, "TfrmTeste");
        window.setGeometry(chosen);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Nothing here calls saveWindowPlacement, so the test expects the geometry to be stored on
        // close once keepWindowPlacement has been called.
        window.close();
    }
    QWidget next;
    next.resize(100, 100);
    keepWindowPlacement(&next, "TfrmTeste");
    // A new widget under the same key takes the stored rectangle; a different key finds nothing
    // and keeps its own 100×100 size.
    QCOMPARE(next.geometry(), chosen);
    QWidget other;
    other.resize(100, 100);
    keepWindowPlacement(&other, "TfrmOutra");
    QCOMPARE(other.size(), QSize(100, 100));
}

void TestWindowPlacement::keepsMaximizedState() {
    {
        QWidget window;
        window.setGeometry(50, 60, 300, 200);
        window.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Saved while maximized, so the restore below must reapply the maximized state to a fresh
        // widget.
        saveWindowPlacement(&window, "TfrmMaxima");
    }
    QWidget next;
    QVERIFY(restoreWindowPlacement(&next, "TfrmMaxima"));
    QVERIFY(next.windowState() & Qt::WindowMaximized);
    QWidget normal;
    normal.setGeometry(50, 60, 300, 200);
    saveWindowPlacement(&normal, "TfrmNormal");
    QWidget again;
    // Restoring a placement saved as normal must clear a maximized state the widget already has.
    again.setWindowState(Qt::WindowMaximized);
    QVERIFY(restoreWindowPlacement(&again, "TfrmNormal"));
    QVERIFY(!(again.windowState() & Qt::WindowMaximized));
}

void TestWindowPlacement::clampsWhatNoLongerFits() {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Calyndra", "Calyndra20");
    // Written straight under the key layout the restore reads: a far-off, 5000-wide rectangle that
    // no screen holds.
    settings.setValue("Posicoes/TfrmLonge/Geometria", QRect(5000, 4000, 5000, 300));
    settings.sync();
    QWidget window;
    QVERIFY(restoreWindowPlacement(&window, "TfrmLonge"));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(available.contains(window.geometry()), qPrintable(QString("%1,%2 %3x%4")
                                                                   .arg(window.x())
                                                                   .arg(window.y())
                                                                   .arg(window.width())
                                                                   .arg(window.height())));
    // Clamping must keep the window inside the available area and cut its width to the whole
    // available width.
    QCOMPARE(window.width(), available.width());
}

void TestWindowPlacement::unknownWindowKeepsItsOwn() {
    QWidget window;
    window.setGeometry(10, 20, 200, 100);
    // With no stored value, restore reports false and leaves the geometry as it was.
    QVERIFY(!restoreWindowPlacement(&window, "TfrmNunca"));
    QCOMPARE(window.geometry(), QRect(10, 20, 200, 100));
}

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
