/*
 * Checks the template search against one shared database: the delivered templates plus seven rows
 * inserted once. Those rows are chosen so that quotes, percent signs, underscores, letter case,
 * trailing spaces and the 'SEM GRUPO' group each change the result if handled wrongly. Every data
 * row is run both through the SQL search and through the in-memory filter over the full list. Both
 * must return the same codes in the same order.
 */
#include <QtTest>
#include <memory>

#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "planfixture.h"
#include "plans/templatesearch.h"
#include "testdb.h"

using plans::TemplateFilter;

namespace {

// Keeps the codes in row order, so comparing the lists also checks the ordering.
QList<qint64> codes(const std::vector<plans::TemplateListRow>& rows) {
    QList<qint64> out;
    for (const auto& r : rows) out << r.code;
    return out;
}

}  // namespace

// The template search on the delivered templates (1 to 9) and a few of the user's:
// group, name part, both, literal quotes and wildcards, and the order by the
// group's position. The list that follows typing gives the same rows without a
// statement.
class TestTemplateSearch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void search_data();
    void search();

private:
    std::unique_ptr<testsupport::TestDatabase> db_;
    std::unique_ptr<db::Connection> connection_;
};

// Runs once for all rows, and the inserts are committed so every later read-only transaction sees
// them. The doubled quote in row 20 is the SQL escape for one apostrophe.
void TestTemplateSearch::initTestCase() {
    db_ = std::make_unique<testsupport::TestDatabase>();
    connection_ = db_->connection();
    const QStringList rows = {
        "(20, 'PADRÃO', 'LANCHE D''ÁGUA', 'N')",
        "(21, 'DIABETES', 'CEM%POR CENTO', 'N')",
        "(22, 'PADRÃO', 'CEM POR CENTO', 'N')",
        "(23, 'DIABETES', 'A_B', 'N')",
        "(24, 'DIABETES', 'AXB', 'N')",
        "(25, 'SEM GRUPO', 'ÓRFÃO', 'N')",
        "(26, 'PADRÃO', 'padrão minúsculo', 'N')",
    };
    for (const QString& r : rows)
        plantest::execCommitted(
            *connection_,
            "INSERT INTO DIETAS (DIE_COD__, DIE_GRU__, DIE_DES__, DIE_SIS__) VALUES " + r);
}

void TestTemplateSearch::cleanupTestCase() {
    connection_.reset();
    db_.reset();
}

void TestTemplateSearch::search_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<qint64>>("expected");
    using L = QList<qint64>;
    // With no filter, codes come in blocks by group and by code within a block; 25, in 'SEM
    // GRUPO', comes after every other code.
    QTest::newRow("everything, by group position then code")
        << "TODOS"
        << "" << L{1, 2, 3, 4, 20, 22, 26, 5, 6, 21, 23, 24, 7, 8, 9, 25};
    // A name of only spaces counts as empty, yet the 'name untrimmed' row shows that a non-blank
    // name keeps its trailing space.
    QTest::newRow("blank name is no filter")
        << "TODOS"
        << "   " << L{1, 2, 3, 4, 20, 22, 26, 5, 6, 21, 23, 24, 7, 8, 9, 25};
    QTest::newRow("group alone") << "DIABETES"
                                 << "" << L{6, 21, 23, 24};
    QTest::newRow("name part alone") << "TODOS"
                                     << "1800" << L{3, 7, 8, 9};
    QTest::newRow("group and name") << "PADRÃO"
                                    << "1800" << L{3};
    // 'CEM ' matches 22's 'CEM POR' but not 21, where a percent sign follows CEM.
    QTest::newRow("name untrimmed") << "TODOS"
                                    << "CEM " << L{22};
    QTest::newRow("quote is literal") << "TODOS"
                                      << "D'Á" << L{20};
    // If % acted as a wildcard, 'M%P' would also match the 'M P' in 22's name.
    QTest::newRow("percent is literal") << "TODOS"
                                        << "M%P" << L{21};
    // If _ acted as a wildcard, 'A_B' would also match 24's 'AXB'.
    QTest::newRow("underscore is literal") << "TODOS"
                                           << "A_B" << L{23};
    // Matching is case sensitive, so 26's lowercase name does not match.
    QTest::newRow("case counts") << "TODOS"
                                 << "PADRÃO M" << L{};
    QTest::newRow("group without row") << "SEM GRUPO"
                                       << "" << L{25};
    QTest::newRow("nothing found") << "HIPERTENSÃO"
                                   << "2500" << L{};
}

void TestTemplateSearch::search() {
    QFETCH(QString, group);
    QFETCH(QString, name);
    QFETCH(QList<qint64>, expected);
    const TemplateFilter filter{group, name};
    db::Transaction t(*connection_, db::Transaction::Access::ReadOnly);
    QCOMPARE(codes(plans::searchTemplates(t, filter)), expected);
    // filterTemplates applies the same filter to the unfiltered list from searchTemplates(t)
    // without another statement, and its result must equal the SQL one.
    QCOMPARE(codes(plans::filterTemplates(plans::searchTemplates(t), filter)), expected);
    t.commit();
}

QTEST_GUILESS_MAIN(TestTemplateSearch)
#include "tst_templatesearch.moc"
