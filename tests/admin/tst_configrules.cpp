/*
 * Table-driven checks of the configrules helpers that normalise a typed database location and that
 * read and write the extra-field flag. Each locationCase row gives the typed text, whether the
 * platform ignores case, the text to store and whether it counts as remote. extraFlags pairs a
 * stored flag with its meaning and also checks that writing a value and reading it back returns
 * the same value.
 */
#include <QtTest>

#include "admin/configrules.h"

using namespace admin;

class TestConfigRules : public QObject {
    Q_OBJECT
private slots:
    void locationCase_data();
    void locationCase();
    void extraFlags_data();
    void extraFlags();
};

void TestConfigRules::locationCase_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ignoresCase");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("remote");
    QTest::newRow("windows, local path")
        << "c:\\calyndra\\dados.fdb" << true << "C:\\CALYNDRA\\DADOS.FDB" << false;
    QTest::newRow("windows, this server") << "127.0.0.1:c:\\calyndra\\dados.fdb" << true
                                          << "127.0.0.1:C:\\CALYNDRA\\DADOS.FDB" << false;
    QTest::newRow("windows, localhost")
        << "localhost:c:\\dados\\dados.fdb" << true << "localhost:C:\\DADOS\\DADOS.FDB" << false;
    QTest::newRow("windows, trimmed") << "  c:\\dados.fdb \t" << true << "C:\\DADOS.FDB" << false;
    // Upper-casing leaves ç and ã in lower case, so the expected text mixes cases.
    QTest::newRow("windows, accents kept") << QString::fromUtf8("c:\\nutrição\\dados.fdb") << true
                                           << QString::fromUtf8("C:\\NUTRIçãO\\DADOS.FDB") << false;
    QTest::newRow("windows, remote server")
        << "servidor:/var/lib/firebird/3.0/data/DADOS.FDB" << true
        << "servidor:/var/lib/firebird/3.0/data/DADOS.FDB" << true;
    QTest::newRow("windows, remote with port") << "servidor/3051:c:\\dados\\dados.fdb" << true
                                               << "servidor/3051:c:\\dados\\dados.fdb" << true;
    QTest::newRow("windows, URL") << "inet://servidor/dados" << true << "inet://servidor/dados"
                                  << true;
    // With ignoresCase false nothing is upper-cased; only trimming and the remote test change the
    // result.
    QTest::newRow("linux, local path")
        << "/srv/dados/DADOS.FDB" << false << "/srv/dados/DADOS.FDB" << false;
    QTest::newRow("linux, lower case kept")
        << "/opt/calyndra/dados.fdb" << false << "/opt/calyndra/dados.fdb" << false;
    QTest::newRow("linux, this server, trimmed") << " 127.0.0.1:/opt/calyndra/DADOS.FDB " << false
                                                 << "127.0.0.1:/opt/calyndra/DADOS.FDB" << false;
    QTest::newRow("linux, remote server")
        << "servidor:/var/lib/firebird/3.0/data/DADOS.FDB" << false
        << "servidor:/var/lib/firebird/3.0/data/DADOS.FDB" << true;
}

void TestConfigRules::locationCase() {
    QFETCH(QString, typed);
    QFETCH(bool, ignoresCase);
    QFETCH(QString, stored);
    QFETCH(bool, remote);
    QCOMPARE(storedLocation(typed, ignoresCase), stored);
    QCOMPARE(isRemoteLocation(typed), remote);
}

void TestConfigRules::extraFlags_data() {
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("used");
    // Only the exact text 1 reads as used; 0, the empty text, S and 2 all read as unused.
    QTest::newRow("1") << "1" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("S") << "S" << false;
    QTest::newRow("2") << "2" << false;
}

void TestConfigRules::extraFlags() {
    QFETCH(QString, flag);
    QFETCH(bool, used);
    QCOMPARE(extraFieldUsed(flag), used);
    // Round trip: the flag written for a value must read back as that value, whatever the input
    // row was.
    QCOMPARE(extraFieldUsed(extraFieldFlag(used)), used);
}

QTEST_MAIN(TestConfigRules)
#include "tst_configrules.moc"
