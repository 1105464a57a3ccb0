/*
 * Drives the plan-template page (TabSheet2) of the configuration window against a real database,
 * covering the bar's commands, their messages, the edit state and the search dialog. Page opens
 * the window on that tab and wraps the Fixture with readers for what is shown (code, name, group,
 * PlanPage rows) and what is committed. Those readers query DIETAS and DIETAS_ITENS directly.
 * Transacao().isActive() checks that browsing or confirming leaves no transaction open.
 * ModalScript runs a scripted callback when TfrmLocalizaPlano opens modally, so each test can
 * type, click and record what the dialog shows.
 */
#include <QComboBox>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>

#include "configfixture.h"
#include "modalscript.h"
#include "plans/foodgroups.h"
#include "plans/frmlocalizaplano.h"
#include "plans/planpage.h"
#include "templatepage.h"

using configtest::Fixture;
using testsupport::ModalScript;

namespace {

// Name of the meal a new template starts on, as PlanPage::selectedMeal() reports it.
const QString kCafe = QStringLiteral("01 - CAFÉ DA MANHÃ");
const QString kConfirmeAntes =
    QStringLiteral("Confirme os Dados em Aberto antes de sair das Configurações.");

// The template page of a configuration window, shown.
struct Page {
    // Opening the window and switching to TabSheet2 happen here, so each test begins on the
    // template page in browse.
    explicit Page(Fixture& fixture) : f(fixture) {
        f.open();
        f.control<QTabWidget>("pgcConfig")->setCurrentWidget(f.control("TabSheet2"));
    }
    QString codigo() const { return f.edit("txtCodigo")->text(); }
    QString nome() const { return f.edit("txtNome")->text(); }
    QString grupo() const { return f.control<QComboBox>("cboGrupo")->currentText(); }
    PlanPage* plano() const { return f.window->planoModelo(); }
    // Counts the rows of the plan currently shown, whether or not they are committed.
    int items() const { return int(plano()->plan().rows().size()); }
    void clickGroup(int code) {
        // Finds the group's image widget by the imageName from foodGroup() and clicks its centre,
        // which in edit adds a portion to the selected meal.
        auto* image = f.window->findChild<QWidget*>(foodGroup(code)->imageName);
        QTest::mouseClick(image, Qt::LeftButton, {}, image->rect().center());
    }
    // Delegates to configtest::chooseTemplate to load the template with that code onto the page.
    void localizar(qint64 code) { configtest::chooseTemplate(f.window.get(), code); }
    // "name|group|system" as committed; empty when there is no row.
    QString committed(qint64 code) {
        const QString where = QStringLiteral(" FROM DIETAS WHERE DIE_COD__ = %1").arg(code);
        return f.column("(SELECT DIE_DES__ || '|' || DIE_GRU__ || '|' || DIE_SIS__" + where + ")");
    }
    // COUNT of DIETAS_ITENS rows for the template, read as text through f.column and converted to
    // int.
    int committedItems(qint64 code) {
        return f
            .column(QStringLiteral("(SELECT COUNT(*) FROM DIETAS_ITENS WHERE DIT_DIE__ = %1)")
                        .arg(code))
            .toInt();
    }
    // Held by reference, so a Page must not outlive its Fixture.
    Fixture& f;
};

}  // namespace

// The plan-template page of the configuration window on a real database: the bar,
// its commands and messages, the editing state and the search dialog.
class TestFrmConfigPlanos : public QObject {
    Q_OBJECT
private slots:
    void opensInBrowseWithNothingShown();
    void createThenCancelLeavesNoRow();
    void confirmWithoutNameKeepsThePortions();
    void duplicatingASystemTemplate();
    void alteringASystemTemplateIsRefused();
    void commandsWithNothingShown_data();
    void commandsWithNothingShown();
    void deletingRemovesTheItems();
    void leavingIsRefusedWhileEditing();
    void groupImageInBrowseChangesNothing();
    void nameStopsAtOneHundredCharacters();
    void unknownGroupIsShown();
    void searchDialogWithoutChoiceShowsNothing_data();
    void searchDialogWithoutChoiceShowsNothing();
    void searchDialogFollowsTyping();
};

void TestFrmConfigPlanos::opensInBrowseWithNothingShown() {
    Fixture f;
    Page p(f);
    auto* tabs = f.control<QTabWidget>("pgcConfig");
    // The double space before "Alimentação" is part of the expected tab text.
    QCOMPARE(tabs->tabText(1), QStringLiteral("Configuração dos Planos de  Alimentação"));
    QCOMPARE(f.control<QLabel>("Label7")->text(), QStringLiteral("PLANO:"));
    QCOMPARE(p.codigo(), QString());
    QVERIFY(f.edit("txtCodigo")->isReadOnly());
    QVERIFY(f.edit("txtNome")->isReadOnly());
    QCOMPARE(f.edit("txtNome")->palette().color(QPalette::Base), QColor(247, 239, 230));
    QVERIFY(!f.showing("btnConfirmaPlano") && !f.showing("btnCancelaPlano"));
    QVERIFY(f.showing("btnNovoPlano") && f.showing("btnAlterarPlano"));
    auto* groups = f.control<QComboBox>("cboGrupo");
    QStringList names;
    for (int i = 0; i < groups->count(); ++i) names << groups->itemText(i);
    // The group combo lists exactly these six groups, in this order.
    QCOMPARE(names, (QStringList{"PADRÃO", "GANHO DE MASSA", "DIABETES", "DISLIPIDEMIA",
                                 "HIPERTENSÃO", "HIPERURICEMIA"}));
    // Browsing must not leave a transaction open.
    QVERIFY(!f.window->Transacao().isActive());
    QVERIFY(f.window->minimumWidth() <= 1024 && f.window->minimumHeight() <= 728);
}

void TestFrmConfigPlanos::createThenCancelLeavesNoRow() {
    Fixture f;
    Page p(f);
    f.click("btnNovoPlano");
    // New takes code 10 on the fixture's database, starts in PADRÃO with the café meal selected,
    // and focuses the name.
    QCOMPARE(p.codigo(), QStringLiteral("10"));
    QCOMPARE(p.grupo(), QStringLiteral("PADRÃO"));
    QCOMPARE(QApplication::focusWidget(), f.edit("txtNome"));
    QVERIFY(f.showing("btnConfirmaPlano") && !f.showing("btnNovoPlano"));
    QVERIFY(!f.button("btnExcluirPlano")->isEnabled());
    QCOMPARE(p.plano()->selectedMeal(), kCafe);
    QVERIFY(f.window->findChild<QToolButton*>("btnCafe")->isChecked());
    // One click on a group image in edit adds one item.
    p.clickGroup(19);
    QCOMPARE(p.items(), 1);
    f.click("btnCancelaPlano");
    QCOMPARE(p.codigo(), QString());
    QCOMPARE(p.items(), 0);
    // Cancel discards both the template and its items, leaving no committed row.
    QCOMPARE(p.committed(10), QString());
    QCOMPARE(p.committedItems(10), 0);
    QVERIFY(f.boxes.take().isEmpty());
}

void TestFrmConfigPlanos::confirmWithoutNameKeepsThePortions() {
    Fixture f;
    Page p(f);
    f.click("btnNovoPlano");
    p.clickGroup(20);
    p.clickGroup(20);
    f.click("btnConfirmaPlano");
    // Confirming without a name is refused with one box; the page stays in edit, focus returns to
    // the name, and nothing is committed.
    QCOMPARE(f.boxes.take(), QStringList{"information: Nome do Plano Inválido ou não Informado."});
    QCOMPARE(QApplication::focusWidget(), f.edit("txtNome"));
    QVERIFY(f.showing("btnConfirmaPlano"));
    QCOMPARE(p.committed(10), QString());
    patienttest::type(f.edit("txtNome"), "lanche leve");
    // Lowercase typing is shown in uppercase.
    QCOMPARE(p.nome(), QStringLiteral("LANCHE LEVE"));
    f.click("btnConfirmaPlano");
    QVERIFY(f.boxes.take().isEmpty());
    QVERIFY(!f.showing("btnConfirmaPlano"));
    QCOMPARE(p.committed(10), QStringLiteral("LANCHE LEVE|PADRÃO|N"));
    QCOMPARE(p.committedItems(10), 1);
    // Two clicks on the same group give one row with quantity 2 rather than two rows.
    QCOMPARE(p.plano()->plan().rows().front().quantity, 2.0);
    QVERIFY(!f.window->Transacao().isActive());
}

void TestFrmConfigPlanos::duplicatingASystemTemplate() {
    Fixture f;
    Page p(f);
    p.localizar(1);
    QCOMPARE(p.nome(), QStringLiteral("PADRÃO 1200 KCAL"));
    const int items = p.items();
    QVERIFY(items > 0);
    // Queues "yes" for the next confirmation box.
    f.boxes.answer(true);
    f.click("btnDuplicaPlano");
    QCOMPARE(f.boxes.take(),
             QStringList{"confirm: Deseja Realmente Duplicar o Plano Selecionado?"});
    // The copy takes the next code (10), an empty name and the source's group and items, and opens
    // in edit with focus on the name.
    QCOMPARE(p.codigo(), QStringLiteral("10"));
    QCOMPARE(p.nome(), QString());
    QCOMPARE(p.grupo(), QStringLiteral("PADRÃO"));
    QCOMPARE(p.items(), items);
    QVERIFY(f.showing("btnConfirmaPlano"));
    QCOMPARE(QApplication::focusWidget(), f.edit("txtNome"));
    patienttest::type(f.edit("txtNome"), "COPIA");
    f.click("btnConfirmaPlano");
    QCOMPARE(p.committed(10), QStringLiteral("COPIA|PADRÃO|N"));
    // The committed copy has as many items as its source template.
    QCOMPARE(p.committedItems(10), p.committedItems(1));
}

void TestFrmConfigPlanos::alteringASystemTemplateIsRefused() {
    Fixture f;
    Page p(f);
    p.localizar(3);
    f.click("btnAlterarPlano");
    // Template 3 is a system template, so Alterar is refused with this exact box and the page
    // stays in browse.
    QCOMPARE(f.boxes.take(),
             QStringList{"information: Impossível excluir um Plano Padrão do Sistema."});
    QVERIFY(!f.showing("btnConfirmaPlano"));
    QVERIFY(f.edit("txtNome")->isReadOnly());
}

void TestFrmConfigPlanos::commandsWithNothingShown_data() {
    QTest::addColumn<bool>("afterDeletion");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");
    // Six rows: each of the three commands, both at opening and after deleting template 40.
    for (bool deleted : {false, true}) {
        const char* when = deleted ? "after a deletion" : "at opening";
        QTest::addRow("excluir %s", when) << deleted << "btnExcluirPlano"
                                          << "Não Existe um Plano Selecionado para Excluir.";
        QTest::addRow("alterar %s", when) << deleted << "btnAlterarPlano"
                                          << "Não Existe um Plano Selecionado para Alterar.";
        QTest::addRow("duplicar %s", when) << deleted << "btnDuplicaPlano"
                                           << "Não Existe um Plano Selecionado para Duplicar.";
    }
}

void TestFrmConfigPlanos::commandsWithNothingShown() {
    QFETCH(bool, afterDeletion);
    QFETCH(QString, command);
    QFETCH(QString, message);
    Fixture f;
    f.exec(
        "INSERT INTO DIETAS (DIE_COD__, DIE_GRU__, DIE_DES__, DIE_SIS__) VALUES "
        "(40, 'DIABETES', 'APAGAR', 'N')");
    Page p(f);
    if (afterDeletion) {
        // Deleting the shown template leaves nothing on the page, so each command afterwards
        // reports that nothing is selected.
        p.localizar(40);
        f.boxes.answer(true);
        f.click("btnExcluirPlano");
        QCOMPARE(f.boxes.take(),
                 QStringList{"confirm: Tem Certeza que Deseja Excluir esse Plano?"});
        QCOMPARE(p.committed(40), QString());
    }
    f.click(command);
    QCOMPARE(f.boxes.take(), QStringList{"information: " + message});
    // The refused command must neither start editing nor load a code.
    QVERIFY(!f.showing("btnConfirmaPlano"));
    QCOMPARE(p.codigo(), QString());
}

void TestFrmConfigPlanos::deletingRemovesTheItems() {
    Fixture f;
    Page p(f);
    p.localizar(2);
    f.boxes.answer(true);
    f.click("btnDuplicaPlano");
    patienttest::type(f.edit("txtNome"), "DESCARTAR");
    f.click("btnConfirmaPlano");
    QVERIFY(p.committedItems(10) > 0);
    // Declining the confirmation leaves the row in place; accepting removes the row and its items
    // and clears the page.
    f.boxes.answer(false);
    f.click("btnExcluirPlano");
    QCOMPARE(p.committed(10), QStringLiteral("DESCARTAR|PADRÃO|N"));
    f.boxes.answer(true);
    f.click("btnExcluirPlano");
    QCOMPARE(f.boxes.take().size(), 3);  // duplicate, "Não", "Sim"
    QCOMPARE(p.committed(10), QString());
    QCOMPARE(p.committedItems(10), 0);
    QCOMPARE(p.codigo(), QString());
    QCOMPARE(p.items(), 0);
}

void TestFrmConfigPlanos::leavingIsRefusedWhileEditing() {
    Fixture f;
    Page p(f);
    f.click("btnNovoPlano");
    // close() returns false while a template is being edited, with one box.
    QVERIFY(!f.window->close());
    QCOMPARE(f.boxes.take(), QStringList{"information: " + kConfirmeAntes});
    QVERIFY(f.window->isVisible());
    f.click("btnCancelaPlano");
    QVERIFY(f.window->close());
}

void TestFrmConfigPlanos::groupImageInBrowseChangesNothing() {
    Fixture f;
    Page p(f);
    p.localizar(4);
    const int items = p.items();
    // In browse, a group image click adds nothing, writes nothing and opens no transaction.
    p.clickGroup(21);
    QCOMPARE(p.items(), items);
    QCOMPARE(p.committedItems(4), items);
    QVERIFY(!f.window->Transacao().isActive());
    QVERIFY(f.boxes.take().isEmpty());
}

void TestFrmConfigPlanos::nameStopsAtOneHundredCharacters() {
    Fixture f;
    Page p(f);
    f.click("btnNovoPlano");
    // 120 characters typed, only 100 kept and committed.
    patienttest::type(f.edit("txtNome"), QString(120, QLatin1Char('A')));
    QCOMPARE(p.nome().size(), 100);
    f.click("btnConfirmaPlano");
    QCOMPARE(p.committed(10), QString(100, QLatin1Char('A')) + "|PADRÃO|N");
}

void TestFrmConfigPlanos::unknownGroupIsShown() {
    Fixture f;
    f.exec(
        "INSERT INTO DIETAS (DIE_COD__, DIE_GRU__, DIE_DES__, DIE_SIS__) VALUES "
        "(41, 'ESPORTE', 'ATLETA', 'N')");
    Page p(f);
    p.localizar(41);
    QCOMPARE(p.grupo(), QStringLiteral("ESPORTE"));
    f.click("btnAlterarPlano");
    f.click("btnConfirmaPlano");
    QVERIFY(f.boxes.take().isEmpty());
    QCOMPARE(p.committed(41), QStringLiteral("ATLETA|ESPORTE|N"));
}

void TestFrmConfigPlanos::searchDialogWithoutChoiceShowsNothing_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("cancelar") << "btnCancelaConsulta";
    QTest::newRow("confirmar an empty list") << "btnConfirmaConsulta";
}

// With template 5 shown, a search for "NENHUM" finds nothing. Both cancelling and confirming the
// empty list give codigo 0 and leave the page cleared.
void TestFrmConfigPlanos::searchDialogWithoutChoiceShowsNothing() {
    QFETCH(QString, button);
    Fixture f;
    Page p(f);
    p.localizar(5);
    QCOMPARE(p.codigo(), QStringLiteral("5"));
    ModalScript modals;
    qint64 code = -1;
    // Start values the dialog cannot produce, so the compares fail if the dialog never ran.
    std::size_t found = 99;
    modals.expect("TfrmLocalizaPlano", [&](QDialog& d) {
        auto& dialog = static_cast<TfrmLocalizaPlano&>(d);
        patienttest::type(d.findChild<QLineEdit*>("txtNome"), "NENHUM");
        QTest::mouseClick(d.findChild<QPushButton*>("btnLocalizar"), Qt::LeftButton);
        found = dialog.mostrados().size();
        QTest::mouseClick(d.findChild<QPushButton*>(button), Qt::LeftButton);
        code = dialog.codigo();
        return d.result();
    });
    f.click("btnLocalizaPlano");
    QCOMPARE(found, std::size_t(0));
    QCOMPARE(code, qint64(0));
    QCOMPARE(p.codigo(), QString());
    QCOMPARE(p.items(), 0);
}

void TestFrmConfigPlanos::searchDialogFollowsTyping() {
    Fixture f;
    Page p(f);
    ModalScript modals;
    QStringList seen;
    modals.expect("TfrmLocalizaPlano", [&](QDialog& d) {
        auto& dialog = static_cast<TfrmLocalizaPlano&>(d);
        auto* groups = d.findChild<QComboBox*>("cboGrupo");
        auto* name = d.findChild<QLineEdit*>("txtNome");
        // Records "group/name:count" after each change to the dialog's filters.
        const auto note = [&] {
            seen << QStringLiteral("%1/%2:%3")
                        .arg(groups->currentText(), name->text())
                        .arg(dialog.mostrados().size());
        };
        // Makes the dialog the active window so the simulated keys reach it.
        QApplication::setActiveWindow(&d);
        seen << d.windowTitle() << QStringLiteral("%1x%2").arg(d.width()).arg(d.height())
             << (QTest::qWaitForWindowActive(&d) ? "active" : "inactive");
        note();
        groups->setCurrentIndex(groups->findText("PADRÃO"));
        note();
        patienttest::type(name, "18");
        note();
        // Enter on the name moves on; on "Confirmar" it presses it.
        name->setFocus();
        // Return on the name keeps the dialog open and moves focus to btnLocalizar; Return on
        // Confirmar accepts the dialog.
        QTest::keyClick(name, Qt::Key_Return);
        seen << (d.isVisible() ? "open" : "closed") << QApplication::focusWidget()->objectName();
        auto* confirm = d.findChild<QPushButton*>("btnConfirmaConsulta");
        confirm->setFocus();
        QTest::keyClick(confirm, Qt::Key_Return);
        seen << QString::number(dialog.codigo());
        return d.result();
    });
    f.click("btnLocalizaPlano");
    QCOMPARE(seen, (QStringList{"Seleção de Planos", "950x600", "active", "TODOS/:9", "PADRÃO/:4",
                                "PADRÃO/18:1", "open", "btnLocalizar", "3"}));
    // No expected dialog is left waiting, so TfrmLocalizaPlano opened exactly as scripted.
    QCOMPARE(modals.pending(), 0);
    // The chosen code 3 is loaded onto the page together with its name.
    QCOMPARE(p.codigo(), QStringLiteral("3"));
    QCOMPARE(p.nome(), QStringLiteral("PADRÃO 1800 KCAL"));
}

QTEST_MAIN(TestFrmConfigPlanos)
#include "tst_frmconfigplanos.moc"
