/*
 * Exercises the main window's help, news, site link and about commands, and F1 in the main and
 * patient windows, against a copy of the built manual placed beside the test program. Before each
 * test, init clears settings and creates a fresh test database, scripted message boxes and a
 * scripted URL opener. The opener records what would have been opened, and the message script
 * records what was shown. Cleanup fails any test that left messages unchecked. News tests fetch
 * pages from a small local HTTP server, and modal windows are handled by ModalScript callbacks
 * that run while the dialog is open.
 */
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextBrowser>
#include <QtTest>

#include "admin/frmnews.h"
#include "admin/frmsobre.h"
#include "admin/newsloader.h"
#include "app/frmmenu.h"
#include "app/settings.h"
#include "modalscript.h"
#include "scriptedmessages.h"
#include "scriptedopener.h"
#include "testdb.h"

using testsupport::ModalScript;
using testsupport::ScriptedMessages;
using testsupport::ScriptedOpener;
using testsupport::TestDatabase;

namespace {

// A small web server on 127.0.0.1: answers each request from a table of paths, or
// never answers at all (silent).
class TinyServer : public QTcpServer {
public:
    // One canned answer: the Content-Type header value and the body.
    struct Reply {
        QByteArray type, body;
    };
    // Listens on the loopback address, on a port the system chooses. Each accepted socket answers
    // on every readyRead, and using socket as the connection's context ties that connection's life
    // to the socket.
    explicit TinyServer(bool silent = false) : silent_(silent) {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
    }
    QString url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }
    // Keyed by the request path exactly as it appears in the request line, with no decoding.
    QMap<QByteArray, Reply> pages;

private:
    // Takes the path as the second space-separated token of what arrived, so GET /img/logo.png
    // HTTP/1.1 looks up /img/logo.png. An unknown path gets a 404 with a text/plain body of nada.
    // Content-Length and Connection: close tell the client where the reply ends, and then the
    // socket is closed.
    void answer(QTcpSocket* socket) {
        const QByteArray request = socket->readAll();
        // A silent server reads and drops the request but keeps the connection open, so the client
        // never receives an answer.
        if (silent_) return;
        const QByteArray path = request.split(' ').value(1);
        const bool found = pages.contains(path);
        const Reply reply = pages.value(path, {"text/plain", "nada"});
        socket->write("HTTP/1.1 " + QByteArray(found ? "200 OK" : "404 Not Found") +
                      "\r\nContent-Type: " + reply.type +
                      "\r\nContent-Length: " + QByteArray::number(reply.body.size()) +
                      "\r\nConnection: close\r\n\r\n" + reply.body);
        socket->disconnectFromHost();
    }
    bool silent_;
};

// An 8 by 6 single-colour image, PNG-encoded in memory, serves as the news page's picture. Its
// pixel is read back later to show that the served file was decoded.
QByteArray pngOf(const QColor& colour) {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

// The help, news and about commands, F1 and the maker's link, through real windows
// with a scripted opener.
class TestHelpCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void helpOpensTheIndexBesideTheProgram();
    void missingManualSaysSoAndOpensNothing();
    void openerThatFailsSaysSo();
    void f1OpensTheTopicOfTheWindowAndPage_data();
    void f1OpensTheTopicOfTheWindowAndPage();
    void siteLinkGoesThroughTheOpener_data();
    void siteLinkGoesThroughTheOpener();
    void newsAddressDefaultsToTheSite();
    void newsShowsTheServedPageAndItsPicture();
    void newsLinksGoToTheOpener();
    void newsFailures_data();
    void newsFailures();
    void aboutShowsItsTextsAndEscapeCloses();

private:
    void startMenu();
    void checkServedPage(QDialog& dialog, const QUrl& picture);
    void checkAbout(QDialog& dialog);
    // The HELP folder inside the directory of the running test executable.
    QString helpFolder() const {
        return QDir(QCoreApplication::applicationDirPath()).filePath("HELP");
    }

    // All four are created per test in init or startMenu and torn down in cleanup; menu_ exists
    // only in tests that call startMenu.
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<ScriptedMessages> boxes_;
    std::unique_ptr<ScriptedOpener> opener_;
    std::unique_ptr<TfrmMenu> menu_;
};

// The manual as installed: a copy beside this test program, as beside the program.
void TestHelpCommands::initTestCase() {
    // Removes any copy left by an earlier run, then copies the files, not subfolders, of the built
    // manual into HELP. A failed copy fails initTestCase, and QtTest then runs none of the tests.
    QDir(helpFolder()).removeRecursively();
    QDir().mkpath(helpFolder());
    const QDir built(QStringLiteral(CALYNDRA_BUILT_MANUAL));
    for (const QString& name : built.entryList(QDir::Files))
        QVERIFY(QFile::copy(built.filePath(name), QDir(helpFolder()).filePath(name)));
}

void TestHelpCommands::init() {
    // Each test starts from cleared settings and registers its fresh database path for the menu.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Calyndra", "Calyndra20").clear();
    database_ = std::make_unique<TestDatabase>();
    boxes_ = std::make_unique<ScriptedMessages>();
    opener_ = std::make_unique<ScriptedOpener>();
    GravaRegistro(kChaveRegistro, true, database_->path(), "CaminhoBD");
}

void TestHelpCommands::cleanup() {
    // Messages are collected before the menu closes, so only those the test left unchecked are
    // judged, not any shown on closing.
    const QStringList unchecked = boxes_->take();
    if (menu_) {
        boxes_->answer(true);
        menu_->close();
    }
    // The menu is destroyed before the database it opened. The check comes last because a failing
    // QVERIFY returns at once and would skip the resets.
    menu_.reset();
    database_.reset();
    opener_.reset();
    boxes_.reset();
    QVERIFY2(unchecked.isEmpty(), qPrintable(unchecked.join('|')));
}

void TestHelpCommands::startMenu() {
    menu_ = std::make_unique<TfrmMenu>([] { return 1280; });
    // The window must be active so that key clicks such as F1 reach it, and qWaitForWindowActive
    // waits until it is.
    QVERIFY(menu_->FormCreate());
    menu_->show();
    menu_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(menu_.get()));
}

void TestHelpCommands::helpOpensTheIndexBesideTheProgram() {
    startMenu();
    auto* button = menu_->findChild<QPushButton*>("btnAjuda");
    QVERIFY(button->isEnabled());
    // The ampersand marks A as the button's Alt shortcut.
    QCOMPARE(button->text(), QStringLiteral("&Ajuda"));
    button->click();
    // Exactly one URL, the local-file URL of INDEX.HTML inside HELP, must be opened.
    const QUrl index = QUrl::fromLocalFile(QDir(helpFolder()).filePath("INDEX.HTML"));
    QCOMPARE(opener_->opened, QList<QUrl>{index});
    QVERIFY(index.toString().endsWith("/HELP/INDEX.HTML"));
}

void TestHelpCommands::missingManualSaysSoAndOpensNothing() {
    startMenu();
    const QString moved = helpFolder() + "-fora";
    QDir(moved).removeRecursively();
    // The manual folder is renamed away for this one command and restored before any check. A
    // failing QCOMPARE returns at once and would otherwise leave later tests without a manual.
    QVERIFY(QDir().rename(helpFolder(), moved));
    menu_->actAjudaExecute();
    QDir().rename(moved, helpFolder());
    QVERIFY(opener_->opened.isEmpty());
    // The missing path appears with native separators.
    QCOMPARE(
        boxes_->take(),
        QStringList{"information: O Manual do Calyndra não foi encontrado em " +
                    QDir::toNativeSeparators(QDir(helpFolder()).filePath("INDEX.HTML")) + "."});
}

void TestHelpCommands::openerThatFailsSaysSo() {
    startMenu();
    opener_->succeeds = false;
    menu_->actAjudaExecute();
    QCOMPARE(opener_->opened.size(), 1);
    // The open is still attempted once. This message gives the path as filePath returns it,
    // without converting to native separators.
    QCOMPARE(boxes_->take(), QStringList{"information: Não foi possível abrir " +
                                         QDir(helpFolder()).filePath("INDEX.HTML") +
                                         ": nenhum navegador foi encontrado neste computador."});
}

void TestHelpCommands::f1OpensTheTopicOfTheWindowAndPage_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("expected");
    // Each row pairs a patient-window tab index with the file and fragment F1 must open for that
    // page.
    QTest::newRow("Perfil do Dia") << 0 << "PERFIL.HTML#perfil-do-dia";
    QTest::newRow("Plano de Alimentação") << 1 << "PLANO.HTML#plano";
    QTest::newRow("Acompanhamento Gráfico") << 2 << "GRAFICO.HTML#grafico";
    QTest::newRow("Observações") << 3 << "PACIENTE.HTML#observacoes";
}

// F1 in the patient window follows its page; in the main window F1 opens the list's
// topic even with the focus in the search edit.
void TestHelpCommands::f1OpensTheTopicOfTheWindowAndPage() {
    QFETCH(int, page);
    QFETCH(QString, expected);
    startMenu();
    // F1 with focus in the search edit still opens the list topic. value(0) returns an empty URL
    // when nothing was opened, so a miss fails the comparison instead of crashing.
    QTest::keyClick(menu_->findChild<QLineEdit*>("txtBusca"), Qt::Key_F1);
    QCOMPARE(opener_->opened.value(0).fileName() + "#" + opener_->opened.value(0).fragment(),
             QStringLiteral("MENU.HTML#lista"));
    // Cleared so that the patient window's F1 is counted on its own.
    opener_->opened.clear();

    ModalScript modals;
    // Runs while frmPaciente is modal. It activates the dialog so F1 is delivered, gives up with
    // Rejected if no window becomes active, switches to the row's page, presses F1 and rejects the
    // dialog.
    modals.expect("frmPaciente", [&](QDialog& dialog) {
        QApplication::setActiveWindow(&dialog);
        if (!QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }))
            return int(QDialog::Rejected);
        dialog.findChild<QTabWidget*>("pgcPaciente")->setCurrentIndex(page);
        QTest::keyClick(&dialog, Qt::Key_F1);
        return int(QDialog::Rejected);
    });
    menu_->actIncluirPacienteExecute();
    // A pending count of 0 shows that the expected dialog appeared and the script ran.
    QCOMPARE(modals.pending(), 0);
    QCOMPARE(opener_->opened.size(), 1);
    const QUrl url = opener_->opened.first();
    QVERIFY(url.isLocalFile());
    // Canonical paths resolve links and dot segments, so the topic must lie in the same HELP
    // folder however the path is spelt.
    QCOMPARE(QFileInfo(url.toLocalFile()).dir().canonicalPath(),
             QDir(helpFolder()).canonicalPath());
    QCOMPARE(url.fileName() + "#" + url.fragment(), expected);
    // Discards whatever the patient window showed, which this test does not check, so cleanup does
    // not report it.
    boxes_->take();
}

void TestHelpCommands::siteLinkGoesThroughTheOpener_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("message");
    // Each row gives the stored site address, the URL the link must open and the message it must
    // show. An empty URL means nothing may be opened, and an empty message means none may appear.
    QTest::newRow("default") << ""
                             << "https://www.calyndra.com.br"
                             << "";
    QTest::newRow("stored") << "http://exemplo.com.br/clinica"
                            << "http://exemplo.com.br/clinica"
                            << "";
    QTest::newRow("not an address") << "calyndra ponto com"
                                    << ""
                                    << "information: O endereço calyndra ponto com não é válido.";
    QTest::newRow("not the web") << "file:///etc/passwd"
                                 << ""
                                 << "information: O endereço file:///etc/passwd não é válido.";
}

void TestHelpCommands::siteLinkGoesThroughTheOpener() {
    QFETCH(QString, stored);
    QFETCH(QString, opened);
    QFETCH(QString, message);
    GravaRegistro(kChaveRegistro, true, stored, "EnderecoSite");
    startMenu();
    auto* label9 = menu_->findChild<QLabel*>("Label9");
    // The label shows the stored address, or the default one when none is stored.
    QVERIFY(label9->text().contains(stored.isEmpty() ? opened : stored));
    // Emitting linkActivated with the link name site acts as the user's click on it.
    emit label9->linkActivated(QStringLiteral("site"));
    QCOMPARE(opener_->opened, opened.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(opened)});
    QCOMPARE(boxes_->take(), message.isEmpty() ? QStringList{} : QStringList{message});
}

void TestHelpCommands::newsAddressDefaultsToTheSite() {
    QCOMPARE(enderecoNews(), QStringLiteral("https://www.calyndra.com.br/news.html"));
    GravaRegistro(kChaveRegistro, true, "http://exemplo.com.br/clinica/", "EnderecoSite");
    QCOMPARE(enderecoNews(), QStringLiteral("http://exemplo.com.br/news.html"));
    GravaRegistro(kChaveRegistro, true, "http://outro.com.br/novidades.htm", "EnderecoNews");
    QCOMPARE(enderecoNews(), QStringLiteral("http://outro.com.br/novidades.htm"));
}

void TestHelpCommands::checkServedPage(QDialog& dialog, const QUrl& picture) {
    auto* viewer = dialog.findChild<QTextBrowser*>("WebBrowser1");
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Novidades do Calyndra"));
    QCOMPARE(dialog.size(), QSize(750, 500));
    // Checked right after opening: the page arrives asynchronously, so the loading text shows
    // first, and the QTRY checks then wait for the served content.
    QCOMPARE(viewer->toPlainText(), admin::kCarregandoNovidades);
    QTRY_VERIFY(viewer->toPlainText().contains("Novidades de dezembro"));
    QVERIFY(viewer->toPlainText().contains("Versão nova com gráficos."));
    // The page's script would have written rodou, so its absence shows the script did not run.
    QVERIFY(!viewer->toPlainText().contains("rodou"));
    // img/logo.png is resolved against the page's address, so the picture is stored under the
    // server's /img/logo.png URL. Once it has loaded, its pixel must be the served red.
    QTRY_VERIFY(!viewer->document()
                     ->resource(QTextDocument::ImageResource, picture)
                     .value<QImage>()
                     .isNull());
    const QImage image =
        viewer->document()->resource(QTextDocument::ImageResource, picture).value<QImage>();
    QCOMPARE(image.pixelColor(2, 2), QColor(Qt::red));
}

void TestHelpCommands::newsShowsTheServedPageAndItsPicture() {
    TinyServer server;
    server.pages["/news.html"] = {
        "text/html; charset=utf-8",
        "<html><body><h1>Novidades de dezembro</h1><p>Versão nova com gráficos.</p>"
        "<img src=\"img/logo.png\"><script>document.write('rodou')</script>"
        "<a href=\"mais.html\">Mais</a></body></html>"};
    server.pages["/img/logo.png"] = {"image/png", pngOf(Qt::red)};
    // Points the news command at the local server. JvXPButton3 opens frmNews modally, and the
    // script checks the page and leaves through btnSair.
    GravaRegistro(kChaveRegistro, true, server.url("/news.html"), "EnderecoNews");
    startMenu();
    ModalScript modals;
    modals.expect("frmNews", [&](QDialog& dialog) -> int {
        checkServedPage(dialog, QUrl(server.url("/img/logo.png")));
        dialog.findChild<QPushButton*>("btnSair")->click();
        return dialog.result();
    });
    menu_->findChild<QPushButton*>("JvXPButton3")->click();
    // The dialog was shown, no other modal window appeared, and loading the page opened nothing
    // through the opener.
    QCOMPARE(modals.pending(), 0);
    QVERIFY(modals.unexpected().isEmpty());
    QVERIFY(opener_->opened.isEmpty());
}

void TestHelpCommands::newsLinksGoToTheOpener() {
    TinyServer server;
    server.pages["/news.html"] = {"text/html", "<p>Oi <a href=\"mais.html\">Mais</a></p>"};
    // Built directly, not through the menu.
    TfrmNews news(server.url("/news.html"));
    QTRY_VERIFY(news.viewer()->toPlainText().contains("Oi"));
    // A relative link reaches the opener resolved against the page, as the server's /mais.html,
    // and an https link passes unchanged. A file link is refused with a message and opens nothing.
    emit news.viewer()->anchorClicked(QUrl("mais.html"));
    emit news.viewer()->anchorClicked(QUrl("https://exemplo.com.br/x"));
    emit news.viewer()->anchorClicked(QUrl("file:///etc/passwd"));
    QCOMPARE(opener_->opened,
             (QList<QUrl>{QUrl(server.url("/mais.html")), QUrl("https://exemplo.com.br/x")}));
    QCOMPARE(boxes_->take(),
             QStringList{"information: O endereço file:///etc/passwd não é válido."});
}

void TestHelpCommands::newsFailures_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // offline closes the server before loading, silent never answers, missing asks for a path with
    // no page so a 404 follows, and text serves a text/plain page.
    QTest::newRow("offline") << "offline"
                             << "conexão recusada";
    QTest::newRow("no answer") << "silent"
                               << "tempo esgotado";
    QTest::newRow("HTTP error") << "missing"
                                << "erro HTTP 404";
    QTest::newRow("not HTML") << "text"
                              << "a página recebida não é HTML";
}

void TestHelpCommands::newsFailures() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    TinyServer server(kind == "silent");
    server.pages["/news.txt"] = {"text/plain", "Novidades"};
    // Every kind except text asks for /news.html, which is not in pages; the missing kind relies
    // on that for its 404.
    QString address = server.url(kind == "text" ? "/news.txt" : "/news.html");
    if (kind == "offline") server.close();  // nothing listens there any more
    TfrmNews news(address, nullptr, 500);
    // The expected text wraps the reason in a fixed sentence, whose opening and closing are
    // checked below.
    const QString expected = admin::newsFailure(reason);
    QTRY_COMPARE(news.viewer()->toPlainText(), expected);
    QVERIFY(expected.startsWith("Não foi possível carregar as novidades ("));
    QVERIFY(expected.endsWith("). Verifique a conexão com a internet."));
    QVERIFY(opener_->opened.isEmpty());
}

void TestHelpCommands::checkAbout(QDialog& dialog) {
    // Checks the about window's title, size, frameless flag, bold brown Label1, loaded Image1 and
    // the close button's text.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Sobre o Calyndra 1.1"));
    QCOMPARE(dialog.size(), QSize(500, 275));
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    auto* label1 = dialog.findChild<QLabel*>("Label1");
    QCOMPARE(label1->text(), QStringLiteral("Build 2.0.003"));
    QVERIFY(label1->font().bold());
    QCOMPARE(label1->palette().color(QPalette::WindowText), QColor(115, 78, 36));
    QVERIFY(!dialog.findChild<QLabel*>("Image1")->pixmap().isNull());
    QCOMPARE(dialog.findChild<QPushButton*>("btnFechar")->text(), QStringLiteral("&Retornar"));
    QVERIFY(dialog.isVisible());
    // Escape pressed on the close button reaches the dialog, which QDialog handles by rejecting
    // and hiding itself.
    QTest::keyClick(dialog.findChild<QPushButton*>("btnFechar"), Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
}

void TestHelpCommands::aboutShowsItsTextsAndEscapeCloses() {
    startMenu();
    QStringList seen;  // what each opening found: a mark left by an earlier one, or none
    ModalScript modals;
    // Each pass registers one callback and clicks once, and the callback marks the dialog it sees.
    // Both reads coming back empty shows that each click built a new dialog, since a reused one
    // would still carry the mark sim.
    for (int opening = 0; opening < 2; ++opening) {
        modals.expect("frmSobre", [&](QDialog& dialog) -> int {
            seen.append(dialog.property("aberta").toString());
            dialog.setProperty("aberta", "sim");
            checkAbout(dialog);
            return dialog.result();
        });
        menu_->findChild<QPushButton*>("btnSobre")->click();
    }
    QCOMPARE(modals.pending(), 0);
    QCOMPARE(seen, (QStringList{QString(), QString()}));
}

QTEST_MAIN(TestHelpCommands)
#include "tst_helpcommands.moc"
