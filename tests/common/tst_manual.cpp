/*
 * Checks the HTML manual built at CALYNDRA_BUILT_MANUAL against help::topicFor and help::topics.
 * Each window name, with its page when it has pages, must map to the expected file and to an
 * anchor id that the file contains. Each HTML page in the folder is also checked for its language
 * and charset declarations and for having no script and no outside address. Every picture needs
 * alternative text, and every local link and anchor must exist.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include "common/help.h"

// The manual as built beside the program: every window's topic lands on a page
// and an anchor that exist, and the pages' own links and pictures resolve.
class TestManual : public QObject {
    Q_OBJECT
private slots:
    void everyWindowHasATopic_data();
    void everyWindowHasATopic();
    void everyListedTopicResolves();
    void unknownWindowHasNoTopic();
    void pagesDeclareTheirLanguageAndRunNothing_data();
    void pagesDeclareTheirLanguageAndRunNothing();
    void localLinksResolve_data();
    void localLinksResolve();

private:
    // Path of the built manual folder, fixed when the test is compiled.
    static QString manual() { return QStringLiteral(CALYNDRA_BUILT_MANUAL); }
    static QString read(const QString& page);
    static void verifyTopic(const help::Topic& topic);
};

// Returns the page as UTF-8 text, or an empty string when the file cannot be opened, so callers
// treat empty as missing.
QString TestManual::read(const QString& page) {
    QFile file(QDir(manual()).filePath(page));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// A topic passes when its page reads as non-empty and holds an element whose id equals the topic's
// anchor.
void TestManual::verifyTopic(const help::Topic& topic) {
    QVERIFY2(!topic.isEmpty(), "the window has no topic");
    const QString html = read(topic.page);
    QVERIFY2(!html.isEmpty(), qPrintable(topic.page + " is missing from the manual"));
    QVERIFY2(html.contains(QStringLiteral("id=\"%1\"").arg(topic.anchor)),
             qPrintable(topic.page + " has no id " + topic.anchor));
}

// Every window class of the program, and each page of the windows with pages.
void TestManual::everyWindowHasATopic_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("expectedPage");
    // Each row holds the window class, the page name (empty for windows without pages) and the
    // file the topic must point to. Several windows share a file, such as the three that point at
    // FINALIZAR.HTML.
    const char* rows[][3] = {
        {"TfrmMenu", "", "MENU.HTML"},
        {"TfrmPaciente", "tabPerfilDoDia", "PERFIL.HTML"},
        {"TfrmPaciente", "tabPlanoAlimentacao", "PLANO.HTML"},
        {"TfrmPaciente", "tabAcompanhamentoGrafico", "GRAFICO.HTML"},
        {"TfrmPaciente", "tabObservacoes", "PACIENTE.HTML"},
        {"TfrmGeraData", "", "CONSULTA.HTML"},
        {"TfrmConfirmaConsulta", "", "FINALIZAR.HTML"},
        {"TfrmProximaConsulta", "", "FINALIZAR.HTML"},
        {"TfrmFinanceiro", "", "FINALIZAR.HTML"},
        {"TfrmHistorico", "", "HISTORICO.HTML"},
        {"TfrmConfig", "TabSheet1", "CONFIG.HTML"},
        {"TfrmConfig", "TabSheet2", "MODELOS.HTML"},
        {"TfrmConfig", "TabSheet4", "CONFIG.HTML"},
        {"TfrmLocalizaPlano", "", "MODELOS.HTML"},
        {"TfrmPesquisas", "", "PESQUISAS.HTML"},
        {"ReferenceTableWindow", "", "REFERENCIAS.HTML"},
        {"TfrmBackup", "", "BACKUP.HTML"},
        {"TfrmSenha", "", "BACKUP.HTML"},
        {"TfrmNews", "", "NOVIDADES.HTML"},
        {"TfrmSobre", "", "SOBRE.HTML"},
    };
    // Row names join the window and the page, so the four TfrmPaciente pages get four distinct
    // rows.
    for (const auto& row : rows)
        QTest::addRow("%s %s", row[0], row[1]) << row[0] << row[1] << row[2];
}

void TestManual::everyWindowHasATopic() {
    QFETCH(QString, window);
    QFETCH(QString, page);
    QFETCH(QString, expectedPage);
    const help::Topic topic = help::topicFor(window, page);
    QCOMPARE(topic.page, expectedPage);
    verifyTopic(topic);
}

void TestManual::everyListedTopicResolves() {
    // Requiring more than ten entries stops an empty or cut-down list from passing the loop with
    // nothing checked.
    QVERIFY(help::topics().size() > 10);
    for (const help::Entry& entry : help::topics()) verifyTopic(entry.topic);
}

void TestManual::unknownWindowHasNoTopic() {
    QVERIFY(help::topicFor(QStringLiteral("TfrmNenhuma")).isEmpty());
    // A page the manual does not know gives the window's own topic.
    QCOMPARE(help::topicFor(QStringLiteral("TfrmConfig"), QStringLiteral("outra")).anchor,
             QStringLiteral("gerais"));
}

void TestManual::pagesDeclareTheirLanguageAndRunNothing_data() {
    QTest::addColumn<QString>("page");
    // Pages are found by listing the folder for the upper-case .HTML pattern. INDEX.HTML must be
    // among them, so an empty or wrong folder fails here instead of yielding no rows.
    const QStringList pages = QDir(manual()).entryList({QStringLiteral("*.HTML")}, QDir::Files);
    QVERIFY(pages.contains(QStringLiteral("INDEX.HTML")));
    for (const QString& page : pages) QTest::newRow(qPrintable(page)) << page;
}

void TestManual::pagesDeclareTheirLanguageAndRunNothing() {
    QFETCH(QString, page);
    const QString html = read(page);
    QVERIFY(html.contains(QStringLiteral("<html lang=\"pt-BR\">")));
    QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    QVERIFY(!html.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
    QVERIFY2(!html.contains(QRegularExpression(QStringLiteral("(src|href)=\"(https?:)?//"))),
             "the manual fetches nothing from outside");
}

void TestManual::localLinksResolve_data() {
    // Uses the same one row per page as the language check.
    pagesDeclareTheirLanguageAndRunNothing_data();
}

void TestManual::localLinksResolve() {
    QFETCH(QString, page);
    // The first expression captures each href or src value. The second finds an img tag that has
    // no non-empty alt attribute before its closing bracket.
    static const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"]+)\""));
    static const QRegularExpression alt(QStringLiteral("<img (?![^>]*alt=\"[^\"]+\")"));
    const QString html = read(page);
    QVERIFY2(!alt.match(html).hasMatch(), "every picture has alternative text");
    int checked = 0;
    for (const auto& match : link.globalMatch(html)) {
        const QString target = match.captured(1);
        // The part before # is the file and the rest is the anchor. A target like "#a" has no file
        // and stays on the current page, while "X.HTML" has no anchor, so only the file must
        // exist.
        const QString file = target.section(QLatin1Char('#'), 0, 0);
        const QString anchor = target.section(QLatin1Char('#'), 1);
        const QString targetPage = file.isEmpty() ? page : file;
        QVERIFY2(QFile::exists(QDir(manual()).filePath(targetPage)),
                 qPrintable(page + " links to missing " + targetPage));
        if (!anchor.isEmpty())
            QVERIFY2(read(targetPage).contains(QStringLiteral("id=\"%1\"").arg(anchor)),
                     qPrintable(page + " links to missing anchor " + target));
        ++checked;
    }
    // Each page must hold at least one link or picture, so a page with nothing to check cannot
    // pass.
    QVERIFY(checked > 0);
}

QTEST_GUILESS_MAIN(TestManual)
#include "tst_manual.moc"
