// Renders the program's windows to PNG files for a look at them as a user would
// see them: gallery <output folder>. Uses the database named by the current
// settings (CaminhoBD), like the program.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "common/edits.h"

#include <QTabWidget>
#include "admin/frmbackup.h"
#include "admin/frmconfig.h"
#include "admin/frmnews.h"
#include "admin/frmsobre.h"
#include "app/application.h"
#include "app/frmmenu.h"
#include "app/settings.h"
#include "consultations/dayprofilegrid.h"
#include "consultations/frmgeradata.h"
#include "followup/frmconfirmaconsulta.h"
#include "followup/frmfinanceiro.h"
#include "followup/frmhistorico.h"
#include "followup/frmpesquisas.h"
#include "followup/frmproximaconsulta.h"
#include "patients/frmpaciente.h"
#include "plans/frmlocalizaplano.h"
#include "plans/planpage.h"
#include "report/reportservice.h"

namespace {

// The searches window on the whole screen, and both lists of the year around today.
void searchesAndTheirLists(AppContext& context, const QString& out) {
    // The window is shown and waited on until it is exposed, so that grab() renders it at its
    // final size and layout.
    TfrmPesquisas searches(context);
    searches.show();
    QTest::qWaitForWindowExposed(&searches);
    searches.grab().save(out + "/pesquisas.png");
    // Processing pending events first lets the window finish painting before the whole screen is
    // captured; grabWindow(0) takes the entire screen, not only this window.
    QApplication::processEvents();
    QGuiApplication::primaryScreen()->grabWindow(0).save(out + "/tela-pesquisas.png");
    // Today is taken from the context's serverDate rather than the local clock, so the ranges
    // follow the same day the program works with.
    const QDate today = context.serverDate.date();
    // Each name must match a DateEdit object name in the searches window, since findChild looks
    // the edit up by name; the consultation range runs from today to 364 days ahead and the
    // financial range from 365 days back to today.
    for (auto [edit, date] : {std::pair{"txtConsultaI", today},
                              {"txtConsultaF", today.addDays(364)},
                              {"txtFinanceiroI", today.addDays(-365)},
                              {"txtFinanceiroF", today}})
        searches.findChild<DateEdit*>(edit)->setDate(date);
    // Both print handlers end in a preview call, which the PdfFiles service installed in main
    // turns into PDF files.
    searches.btnImprimeConsultaClick();
    searches.btnImprimeFinanceiroClick();
}

// Writes every printout the windows send to the preview as a PDF named by its title.
class PdfFiles final : public ReportService {
public:
    // Installing itself in the constructor and clearing the service in the destructor ties the
    // redirection to the object's scope, so every preview made while it lives becomes a file.
    explicit PdfFiles(QString folder) : folder_(std::move(folder)) { setReportService(this); }
    ~PdfFiles() override { setReportService(nullptr); }
    void preview(const report::Document& document, const QString& title, QWidget*) override {
        // The title is used as the file name as it stands, so two printouts with the same title
        // write to the same path in the output folder.
        document.writePdf(folder_ + "/" + title + ".pdf", title);
    }

private:
    // Output folder given on the command line, without a trailing slash; preview adds it.
    QString folder_;
};

}  // namespace

// The order of shots matters: the menu must be created before every other window, because they
// take its database and context, and the patient window must exist before the history, day-profile
// and end-of-consultation dialogs that read its codes.
int main(int argc, char** argv) {
    Application app(argc, argv);
    // With no argument the shots go to the current folder; mkpath creates the folder and any
    // missing parents.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    // Created before any window, so every printout made from here to the end of main is written as
    // a PDF; declared first, it is destroyed last.
    PdfFiles printouts(out);
    TfrmMenu menu([] { return 1280; });
    // A failed FormCreate ends the program with exit code 1 before any shot is saved.
    if (!menu.FormCreate()) return 1;
    menu.show();
    QTest::qWaitForWindowExposed(&menu);
    menu.grab().save(out + "/menu.png");
    {
        // Both pages of the backup window, on screen as the user gets them.
        TfrmBackup backup(menu.BancoDeDados(), {[](const QString&) { return QString(); }, {}, {}},
                          {}, &menu);
        // The backup window lives only inside this block, so it is destroyed before the menu is
        // used again.
        backup.show();
        QTest::qWaitForWindowExposed(&backup);
        // Two pages are shot, saved as backup-0.png and backup-1.png; the 50 ms wait lets the tab
        // switch repaint before the grab.
        for (int page = 0; page < 2; ++page) {
            backup.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(page);
            QTest::qWait(50);
            backup.grab().save(out + QStringLiteral("/backup-%1.png").arg(page));
        }
    }
    auto* search = menu.findChild<QLineEdit*>("txtBusca");
    // keyClicks sends real key events, so the search field reacts as it does to typing, and the
    // menu is then shot with that text in it.
    QTest::keyClicks(search, "MA");
    menu.grab().save(out + "/menu-busca.png");

    // The patient window on the first patient of the list, page by page.
    TfrmPaciente patient(menu.context());
    // Opens the first entry of the menu's patient list, so the list must hold at least one
    // patient; the window title is set to that patient's name.
    patient.SelecionarPaciente(int(menu.patientList().codeAt(0)));
    patient.setWindowTitle(menu.patientList().at(0).name);
    patient.show();
    QTest::qWaitForWindowExposed(&patient);
    auto* pages = patient.findChild<QTabWidget*>("pgcPaciente");
    // Every page of the patient tabs is shot twice, once as the window alone and once as the whole
    // screen, with file names numbered from 0 by page index.
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        patient.grab().save(out + QStringLiteral("/paciente-%1.png").arg(page));
        // The whole screen, as the user sees the window on it.
        QApplication::processEvents();
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            out + QStringLiteral("/tela-paciente-%1.png").arg(page));
    }
    // The printouts of the patient window and the history window.
    patient.findChild<QPushButton*>("btnImprimir")->click();
    // The plan and menu printouts are reached through the patient window's plan page, after the
    // patient's own printout.
    patient.plano()->btnImprimePlano()->click();
    patient.plano()->btnImprimeCardapio()->click();
    {
        // The history window gets the patient window's transaction and code; the third member
        // returns a list of seven "Extra" strings.
        HistoryPatient history{patient.Transacao(),
                               patient.codigoPaciente(),
                               [] { return QStringList(7, QStringLiteral("Extra")); },
                               {}};
        TfrmHistorico window(history);
        window.show();
        // The grab happens only when the window was exposed, but the print action is triggered
        // either way.
        if (QTest::qWaitForWindowExposed(&window)) window.grab().save(out + "/historico.png");
        window.findChild<QAction*>("ImprimirHistricodoPaciente1")->trigger();
    }
    // Back on the first page, the edit handler is shot and then paired with the cancel handler, so
    // the patient window is not left in the state the edit handler put it in.
    pages->setCurrentIndex(0);
    patient.btnAlterarConsultaClick();
    patient.grab().save(out + "/paciente-editando.png");
    patient.btnCancelaConsultaClick();

    // The day-profile grid is built on its own, outside the patient window, and fed a fixed sex
    // and colour through its patient source.
    DayProfileGrid grid;
    grid.setPatientSource([] { return QStringLiteral("M"); },
                          [] { return QStringLiteral("BRANCO"); });
    // Editing is switched on before any value is set, and evaluateAll runs only after every field
    // of column 1 holds its text.
    grid.setEditing(true);
    // Column 1 gets an age of 10 and then one text for each stem listed below.
    grid.value("txtIdade", 1)->setText("10");
    for (auto [stem, text] : {std::pair{"txtPeso", "35"},
                              {"txtAltura", "140"},
                              {"txtRes", "600"},
                              {"txtPT", "19"},
                              {"txtPSE", "8"},
                              {"txtPB", "22"},
                              {"txtColesterol", "180"},
                              {"txtHDL", "50"},
                              {"txtTrigli", "100"},
                              {"txtGlicemia", "92"}})
        grid.value(stem, 1)->setText(text);
    grid.evaluateAll();
    // The two date labels are set after evaluateAll, so the dates shown are these texts.
    grid.dateLabel(false, 1)->setText("13/12/2026");
    grid.dateLabel(true, 1)->setText("13/12/2026");
    // A fixed size of 1000 by 520 makes the grid shot the same on every run.
    grid.resize(1000, 520);
    grid.show();
    QTest::qWaitForWindowExposed(&grid);
    grid.grab().save(out + "/dayprofile.png");
    // The small dialogs of a consultation's end.
    const QString consultation = QString::number(patient.consultaAtual());
    const QString patientCode = QString::number(patient.codigoPaciente());
    // Shows a dialog modelessly, waits for it, saves it as <name>.png and hides it, so each dialog
    // is shot without its modal loop.
    auto shoot = [&](QDialog& dialog, const char* name) {
        dialog.show();
        QTest::qWaitForWindowExposed(&dialog);
        dialog.grab().save(out + "/" + name + ".png");
        dialog.hide();
    };
    TfrmGeraData date(menu.context().serverDate);
    shoot(date, "dialogo-data");
    TfrmConfirmaConsulta chooser(menu.context(), consultation, patientCode, true);
    shoot(chooser, "dialogo-finalizar");
    TfrmProximaConsulta next(menu.context(), patientCode);
    shoot(next, "dialogo-proxima");
    // The payment dialog starts from the patient window's value and the text of its txtConvenio
    // field.
    TfrmFinanceiro payment(menu.context(), consultation,
                           PaymentDefaults{patient.valor(), patient.findChild<QLineEdit*>("txtConvenio")->text()});
    shoot(payment, "dialogo-financeiro");
    // The searches window is shot with the menu's context, and its printouts go to PDFs like the
    // others.
    searchesAndTheirLists(menu.context(), out);

    // The configuration window, each page in browse and while editing.
    TfrmConfig config(menu.context(), settingsStoreAccess());
    config.show();
    // Unlike the other windows, a configuration window that never gets exposed ends the program
    // with exit code 1.
    if (!QTest::qWaitForWindowExposed(&config)) return 1;
    config.grab().save(out + "/config-geral.png");
    // Each edit handler is followed by its cancel handler, so every page is shot in browse and in
    // edit and returns to browse before the next page.
    config.btnAlteraGClick();
    config.grab().save(out + "/config-geral-editando.png");
    QGuiApplication::primaryScreen()->grabWindow(0).save(out + "/config-tela.png");
    config.btnCancelaGClick();
    config.btnAlterarExtraClick(admin::ConfigState::ExtrasAnthropometry);
    config.grab().save(out + "/config-extras-editando.png");
    config.btnCancelarExtraClick();
    // The plan-template page on a system template, whole screen, and the search.
    config.findChild<QTabWidget*>("pgcConfig")->setCurrentIndex(1);
    // Switches to page index 1 and selects template 1; processing events lets the selection's
    // updates paint before the shots.
    config.SelecionarPlano(1);
    QApplication::processEvents();
    config.grab().save(out + "/config-planos.png");
    QGuiApplication::primaryScreen()->grabWindow(0).save(out + "/config-planos-tela.png");
    config.btnNovoPlanoClick();
    config.grab().save(out + "/config-planos-editando.png");
    config.btnCancelaPlanoClick();
    // The template search dialog shares the configuration window's transaction and has it as
    // parent.
    TfrmLocalizaPlano templateSearch(config.Transacao(), &config);
    shoot(templateSearch, "dialogo-localizaplano");
    // Hidden so the about window and the screen shots that follow do not show it.
    config.hide();

    TfrmSobre about(&menu);
    about.show();
    QTest::qWaitForWindowExposed(&about);
    about.grab().save(out + "/sobre.png");
    QGuiApplication::primaryScreen()->grabWindow(0).save(out + "/sobre-tela.png");
    about.hide();

    // The news window where nothing answers: its message inside the viewer.
    TfrmNews news(QStringLiteral("http://127.0.0.1:9/news.html"), &menu, 2000);
    // The news window is pointed at a local address where nothing is expected to answer, with 2000
    // as its third argument.
    news.show();
    QTest::qWaitForWindowExposed(&news);
    // qWait(2500) keeps the event loop running for 2.5 seconds before the shot, so the window can
    // show what it displays once the page does not arrive.
    QTest::qWait(2500);
    news.grab().save(out + "/news.png");
    QGuiApplication::primaryScreen()->grabWindow(0).save(out + "/news-tela.png");
    // Returning destroys the windows in reverse order of creation, with the PDF service last.
    return 0;
}
