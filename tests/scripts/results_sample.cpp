#include <QtTest>

// A deliberately failing program, run only by the check of how test results are
// reported (never by itself in a normal run). Its functions are chosen on the
// command line.
class ResultsSample : public QObject {
    Q_OBJECT
private slots:
    void passes() { QCOMPARE(1 + 1, 2); }
    void skips() { QSKIP("this function cannot run here"); }
    void fails() { QCOMPARE(1 + 1, 3); }
};

QTEST_GUILESS_MAIN(ResultsSample)
#include "results_sample.moc"
