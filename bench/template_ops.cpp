// The plan templates on the practice database with 500 templates of the user: the
// patient window's template menu opened and a template applied, the search dialog
// opened and searched, a template shown and a portion added on the template page.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <stdexcept>

#include "admin/frmconfig.h"
#include "app/frmmenu.h"
#include "app/settings.h"
#include "bench/scenarios.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "patients/frmpaciente.h"
#include "plans/frmlocalizaplano.h"
#include "plans/planowner.h"
#include "plans/planpage.h"
#include "plans/planstore.h"
#include "plans/templatemenu.h"
#include "plans/templatesearch.h"
#include "plans/templatestore.h"
#include "tools/generator.h"
#include "tools/templates.h"

namespace bench {
namespace {

constexpr int kTemplates = 500;
constexpr int kItems = 20;
const QString kScale = QStringLiteral("500 templates");

std::runtime_error failure(const QString& text) {
    return std::runtime_error(text.toStdString());
}

// Answers every question "Sim" while it lives, recording nothing.
class AnswerYes final : public MessageService {
public:
    explicit AnswerYes(MessageService& restore) : restore_(restore) { setMessageService(this); }
    ~AnswerYes() override { setMessageService(&restore_); }
    void information(const QString& text) override { restore_.information(text); }
    bool confirm(const QString&) override { return true; }
    void warning(const QString& text) override { restore_.warning(text); }
    void notice(const QString& text) override { restore_.notice(text); }
    void error(const QString& text) override { restore_.error(text); }

private:
    MessageService& restore_;
};

struct Data {
    qint64 templates[2] = {0, 0};     // two templates of exactly 20 items
    int patient = 0;                  // a consultation with a plan of 20 items
    qint64 baselineConsultation = 0;  // another one, for the baselines
};

qint64 scalar(db::Connection& c, const QString& sql) {
    db::Transaction t(c, db::Transaction::Access::ReadOnly);
    db::Query q(t);
    q.setSql(sql);
    q.open();
    const qint64 value = q.eof() ? 0 : q.field(0).asInteger();
    q.close();
    t.commit();
    return value;
}

Data addData(db::Connection& c, quint64 seed) {
    generator::Random random(seed + 2000);
    generator::writeTemplates(c, random, kTemplates);
    Data d;
    const QString pick = QStringLiteral(
        "SELECT FIRST 1 SKIP %1 DIT_DIE__ FROM DIETAS_ITENS JOIN DIETAS ON DIE_COD__ = DIT_DIE__ "
        "WHERE DIE_SIS__ = 'N' GROUP BY DIT_DIE__ HAVING COUNT(*) = %2 ORDER BY DIT_DIE__");
    for (int i = 0; i < 2; ++i) d.templates[i] = scalar(c, pick.arg(i).arg(kItems));
    if (d.templates[1] == 0) throw failure(QStringLiteral("no two templates of 20 items"));
    d.patient = int(generator::addPatient(c, random, 1, kItems));
    const int other = int(generator::addPatient(c, random, 1, kItems));
    d.baselineConsultation = scalar(
        c, QStringLiteral("SELECT CON_COD__ FROM CONSULTAS WHERE CON_PAC__ = %1").arg(other));
    return d;
}

QAction* menuEntry(TfrmPaciente& window, qint64 code) {
    QTreeView* grid = window.plano()->grdGrade();
    emit grid->customContextMenuRequested(QPoint(5, 5));
    QMenu* menu = window.popPlanos();
    menu->hide();
    for (QAction* a : menu->findChildren<QAction*>())
        if (a->data().toLongLong() == code) return a;
    throw failure(QStringLiteral("template %1 not in the menu").arg(code));
}

class TemplateBench {
public:
    TemplateBench(Session& s, TfrmMenu& menu, const Data& d)
        : s_(s), menu_(menu), d_(d), connection_(menu.BancoDeDados()) {}

    void patientWindow() {
        TfrmPaciente window(menu_.context());
        window.SelecionarPaciente(d_.patient);
        window.findChild<QTabWidget*>("pgcPaciente")->setCurrentWidget(
            window.findChild<QWidget*>("tabPlanoAlimentacao"));
        showAndWaitForPaint(&window, &window);
        openingTheMenu(window);
        applying(window);
    }

    void configWindow() {
        TfrmConfig window(menu_.context(), settingsStoreAccess(), &menu_);
        window.findChild<QTabWidget*>(QStringLiteral("pgcConfig"))->setCurrentIndex(1);
        showAndWaitForPaint(&window, &window);
        searchDialog(window);
        showingATemplate(window);
        addingAPortion(window);
    }

private:
    void openingTheMenu(TfrmPaciente& window) {
        Measure m;
        m.operation = QStringLiteral("open the template menu");
        m.scale = kScale;
        m.run = [&](Laps& laps) {
            QTreeView* grid = window.plano()->grdGrade();
            emit grid->customContextMenuRequested(QPoint(5, 5));
            laps.lap(QStringLiteral("read and build the menu, show it"));
            settle();
            laps.lap(QStringLiteral("paint"));
            const int entries = int(window.popPlanos()->findChildren<QAction*>().size());
            window.popPlanos()->hide();
            settle();
            if (entries < kTemplates) throw failure(QStringLiteral("%1 entries").arg(entries));
            expectQuiet(s_.boxes, s_.modals, m.operation);
        };
        m.baseline = [&](Laps& laps) {
            db::Transaction t(connection_, db::Transaction::Access::ReadOnly);
            plans::readTemplateMenu(t);
            t.commit();
            laps.lap(QStringLiteral("groups left-joined to templates"));
        };
        s_.harness.measure(m);
    }

    void applying(TfrmPaciente& window) {
        clickButton(&window, QStringLiteral("btnAlterarConsulta"));
        settle();
        int run = 0;
        Measure m;
        m.operation = QStringLiteral("apply a template over a plan (replacement confirmed)");
        m.scale = QStringLiteral("20 items over 20, 500 templates");
        m.run = [&](Laps& laps) {
            QAction* entry = menuEntry(window, d_.templates[++run % 2]);
            settle();
            laps.skip();
            {
                AnswerYes yes(s_.boxes);
                entry->trigger();
            }
            laps.lap(QStringLiteral("delete, copy, plan, totals"));
            settle();
            laps.lap(QStringLiteral("repaint"));
            expectQuiet(s_.boxes, s_.modals, m.operation);
            if (window.plano()->plan().rows().size() != std::size_t(kItems))
                throw failure(QStringLiteral("the plan shows %1 items")
                                  .arg(window.plano()->plan().rows().size()));
        };
        m.baseline = [&](Laps& laps) {
            db::Transaction t(connection_);
            plans::applyTemplate(t, d_.baselineConsultation, d_.templates[run % 2]);
            laps.lap(QStringLiteral("delete and copy"));
            PlanStore store(consultationPlanOwner(), t);
            db::Query q(t);
            store.readPlan(q, d_.baselineConsultation);
            store.readSums(d_.baselineConsultation);
            laps.lap(QStringLiteral("plan and sums"));
            t.rollback();
        };
        s_.harness.measure(m);
        clickButton(&window, QStringLiteral("btnCancelaConsulta"));
        settle();
        s_.boxes.take();
    }

    void searchDialog(TfrmConfig& window) {
        Measure opening;
        opening.operation = QStringLiteral("open the template search");
        opening.scale = kScale;
        opening.run = [&](Laps& laps) {
            TfrmLocalizaPlano dialog(window.Transacao(), &window);
            laps.lap(QStringLiteral("build, read templates and groups"));
            showAndWaitForPaint(&dialog, &dialog);
            laps.lap(QStringLiteral("show and first paint"));
            if (dialog.mostrados().size() < std::size_t(kTemplates))
                throw failure(QStringLiteral("%1 rows").arg(dialog.mostrados().size()));
            expectQuiet(s_.boxes, s_.modals, opening.operation);
        };
        opening.between = [&] { window.Transacao().commit(); };
        opening.baseline = [&](Laps& laps) {
            db::Transaction t(connection_, db::Transaction::Access::ReadOnly);
            plans::searchTemplates(t);
            plans::TemplateStore(t).groups();
            t.commit();
            laps.lap(QStringLiteral("templates and groups"));
        };
        s_.harness.measure(opening);

        TfrmLocalizaPlano dialog(window.Transacao(), &window);
        showAndWaitForPaint(&dialog, &dialog);
        const plans::TemplateFilter filter{QStringLiteral("DIABETES"), QStringLiteral("KCAL ")};
        auto* groups = dialog.findChild<QComboBox*>(QStringLiteral("cboGrupo"));
        groups->setCurrentIndex(groups->findText(filter.group));
        dialog.findChild<QLineEdit*>(QStringLiteral("txtNome"))->setText(filter.name);
        settle();
        Measure search;
        search.operation = QStringLiteral("search templates (Localizar Plano)");
        search.scale = kScale;
        search.run = [&](Laps& laps) {
            clickButton(&dialog, QStringLiteral("btnLocalizar"));
            laps.lap(QStringLiteral("read again, search"));
            settle();
            laps.lap(QStringLiteral("repaint"));
            if (dialog.mostrados().empty()) throw failure(QStringLiteral("nothing found"));
            expectQuiet(s_.boxes, s_.modals, search.operation);
        };
        search.baseline = [&](Laps& laps) {
            db::Transaction t(connection_, db::Transaction::Access::ReadOnly);
            plans::searchTemplates(t);
            plans::searchTemplates(t, filter);
            t.commit();
            laps.lap(QStringLiteral("every template, then the search"));
        };
        s_.harness.measure(search);
        window.Transacao().commit();
    }

    void showingATemplate(TfrmConfig& window) {
        Measure m;
        m.operation = QStringLiteral("SelecionarPlano");
        m.scale = QStringLiteral("20 items, 500 templates");
        m.run = [&](Laps& laps) {
            window.SelecionarPlano(d_.templates[0]);
            laps.lap(QStringLiteral("template, items, totals"));
            settle();
            laps.lap(QStringLiteral("repaint"));
            if (window.planoModelo()->plan().rows().size() != std::size_t(kItems))
                throw failure(QStringLiteral("the page shows %1 items")
                                  .arg(window.planoModelo()->plan().rows().size()));
        };
        m.between = [&] { window.SelecionarPlano(0); };
        m.baseline = [&](Laps& laps) {
            db::Transaction t(connection_, db::Transaction::Access::ReadOnly);
            plans::TemplateStore(t).read(d_.templates[0]);
            PlanStore store(templatePlanOwner(), t);
            db::Query q(t);
            store.readPlan(q, d_.templates[0]);
            store.readSums(d_.templates[0]);
            t.commit();
            laps.lap(QStringLiteral("template, items, sums"));
        };
        s_.harness.measure(m);
    }

    void addingAPortion(TfrmConfig& window) {
        window.SelecionarPlano(d_.templates[0]);
        clickButton(&window, QStringLiteral("btnAlterarPlano"));
        settle();
        const PlanRow first = window.planoModelo()->plan().rows().front();
        Measure m;
        m.operation = QStringLiteral("add a portion on the template page");
        m.scale = QStringLiteral("20 items, 500 templates");
        m.run = [&](Laps& laps) {
            window.planoModelo()->InsereGrupo(first.group, first.meal);
            laps.lap(QStringLiteral("InsereGrupo: statements, grid, totals"));
            settle();
            laps.lap(QStringLiteral("repaint"));
            expectQuiet(s_.boxes, s_.modals, m.operation);
        };
        m.baseline = [&](Laps& laps) {
            db::Transaction t(connection_);
            PlanStore store(templatePlanOwner(), t);
            store.addPortion(d_.templates[1], first.group, first.meal);
            laps.lap(QStringLiteral("find and insert or update"));
            db::Query q(t);
            store.readPlan(q, d_.templates[1]);
            store.readSums(d_.templates[1]);
            laps.lap(QStringLiteral("items and sums"));
            t.rollback();
        };
        s_.harness.measure(m);
        clickButton(&window, QStringLiteral("btnCancelaPlano"));
        settle();
        expectQuiet(s_.boxes, s_.modals, QStringLiteral("cancel the template"));
    }

    Session& s_;
    TfrmMenu& menu_;
    const Data& d_;
    db::Connection& connection_;
};

}  // namespace

void measureTemplates(Session& s, const QString& path, quint64 seed) {
    std::unique_ptr<TfrmMenu> menu;
    Data data;
    try {
        menu = openMainWindow(s.boxes, path);
        data = addData(menu->BancoDeDados(), seed);
        TemplateBench bench(s, *menu, data);
        bench.patientWindow();
        bench.configWindow();
    } catch (const std::exception& e) {
        s.harness.fail(QStringLiteral("plan templates"), kScale, QString::fromUtf8(e.what()));
    }
}

}  // namespace bench
