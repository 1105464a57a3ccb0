/*
 * Checks the plan grid's template menu inside a patient window on a real database. init seeds
 * patient 1 and consultation 30 with menu type DIABETES. It also adds a template in the ESPORTE
 * group and an item-less template VAZIO under DIABETES, removes the HIPERTENSÃO templates, then
 * opens the patient. Each test opens the popup by emitting the grid's context-menu signal,
 * triggers an entry found by object name, and checks the scripted message boxes, the
 * consultation's plan rows and its menu type. The plan and menu type are read either through the
 * window's own transaction, which shows pending changes, or through the fixture's checker
 * connection, which shows only committed ones.
 */
#include <QAction>
#include <QMenu>
#include <QTreeView>

#include "modalscript.h"
#include "patientfixture.h"
#include "plans/planpage.h"
#include "plans/templatemenu.h"

using patienttest::Fixture;
using testsupport::ModalScript;

namespace {

// The information text expected when a template is chosen while the consultation is not being
// altered; the boxes recorder prefixes it with its kind, so the test adds "information: " itself.
const QString kForaDaEdicao =
    QStringLiteral("Impossível inserir um plano sem a consulta estar sendo alterada.");
// Unlike kForaDaEdicao this holds the whole recorded line, kind prefix included, as the
// replacement question appears in boxes.take() when the plan already has items.
const QString kSubstituir = QStringLiteral(
    "confirm: Já existe um Plano definido. Deseja realmente substituí-lo pelo outro selecionado?");
// Keys of the seeded patient and consultation; plan() and menuType() select the consultation's
// rows by kConsultation.
constexpr int kPatient = 1;
constexpr int kConsultation = 30;

}  // namespace

// The template menu of the patient window's plan grid on a real database: its
// entries, and applying a template to the consultation being edited.
class TestTemplateMenu : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menuListsGroupsAndTemplates();
    void applyingOutsideEditingChangesNothing();
    void emptyPlanIsFilledWithoutAsking();
    void sameTemplateTwiceGivesItsItemsOnce();
    void declinedReplacementChangesNothing();
    void templateWithoutItemsEmptiesThePlanAndSetsTheMenuType();
    void unknownGroupKeepsTheMenuType();
    void confirmOrCancelOfTheConsultation_data();
    void confirmOrCancelOfTheConsultation();

private:
    // Opens the template menu as a right click on the grid does; the entry of that
    // object name (nullptr when there is none).
    QAction* openMenuAt(const QString& entry);
    void choose(const QString& entry);
    void alterConsultation();
    QStringList plan(bool committedOnly);
    QString menuType();

    // Recreated in init and destroyed in cleanup for every test function.
    std::unique_ptr<Fixture> f_;
    // Records modal dialogs; cleanup fails the test on any that no expect() covered, as reported
    // by unexpected().
    std::unique_ptr<ModalScript> modals_;
};

void TestTemplateMenu::init() {
    f_ = std::make_unique<Fixture>();
    modals_ = std::make_unique<ModalScript>();
    f_->addPatient(kPatient, QStringLiteral("BRUNA"));
    // CON_CAR__ starts as DIABETES, the value the tests expect back whenever applying a template
    // must leave the committed or page menu type alone.
    f_->exec(QStringLiteral("INSERT INTO CONSULTAS (CON_COD__, CON_PAC__, CON_DAT__, CON_CAR__) "
                            "VALUES (%1, %2, '11/02/2026', 'DIABETES')")
                 .arg(kConsultation)
                 .arg(kPatient));
    // Template 60 belongs to ESPORTE, which is none of the menu's six groups;
    // menuListsGroupsAndTemplates checks that its description ATLETA is never listed.
    f_->exec(
        "INSERT INTO DIETAS (DIE_COD__, DIE_GRU__, DIE_DES__, DIE_SIS__) VALUES "
        "(60, 'ESPORTE', 'ATLETA', 'N')");
    f_->exec(
        "INSERT INTO DIETAS_ITENS (DIT_DIE__, DIT_REF__, DIT_ITE__, DIT_QTD__) VALUES "
        "(60, '03 - ALMOÇO', 24, 2)");
    // Template 61 has no DIETAS_ITENS rows; it becomes the second DIABETES entry, mniSubMenuM2S1,
    // and choosing it empties the plan.
    f_->exec(
        "INSERT INTO DIETAS (DIE_COD__, DIE_GRU__, DIE_DES__, DIE_SIS__) VALUES "
        "(61, 'DIABETES', 'VAZIO', 'N')");
    // Leaves HIPERTENSÃO without templates, so its submenu is empty until
    // menuListsGroupsAndTemplates inserts one.
    f_->exec("DELETE FROM DIETAS WHERE DIE_GRU__ = 'HIPERTENSÃO'");
    // Opened after the seeding so the window reads these rows.
    f_->open(kPatient);
}

void TestTemplateMenu::cleanup() {
    // Checked before the script is destroyed, since its record of unexpected dialogs goes with it.
    QCOMPARE(modals_->unexpected(), QStringList());
    modals_.reset();
    f_.reset();
}

QAction* TestTemplateMenu::openMenuAt(const QString& entry) {
    QTreeView* grid = f_->window->plano()->grdGrade();
    // Emitted directly, as the grid does on a right click; the connected handler fills popPlanos,
    // so the lookup below sees the entries of this opening.
    emit grid->customContextMenuRequested(QPoint(5, 5));
    QMenu* menu = f_->window->popPlanos();
    // findChild searches recursively, so submenu entries are found from the top menu; an empty
    // name matches any action, which is why menuListsGroupsAndTemplates ignores the result.
    QAction* found = menu->findChild<QAction*>(entry);
    // Closes the popup; the returned action stays usable, so callers trigger it after the menu is
    // gone.
    menu->hide();
    return found;
}

void TestTemplateMenu::choose(const QString& entry) {
    QAction* action = openMenuAt(entry);
    // A missing entry records a failure named after it; QVERIFY2 returns only from this helper, so
    // the calling test goes on.
    QVERIFY2(action, qPrintable(entry));
    action->trigger();
}

void TestTemplateMenu::alterConsultation() {
    // Templates apply only while the plan page is editing; the check reports a failure to enter
    // editing here rather than as an unexpected information box later.
    f_->click("btnAlterarConsulta");
    QVERIFY(f_->window->plano()->isEditing());
}

// Rows come as "meal|item|quantity", sorted by meal then item. With committedOnly a fresh
// transaction on the checker connection sees only committed rows; otherwise the window's own
// transaction is used, so pending changes of the edited consultation are included.
QStringList TestTemplateMenu::plan(bool committedOnly) {
    const QString sql = QStringLiteral(
        "SELECT PLA_REF__, PLA_ITE__, PLA_QTD__ FROM CONSULTAS_PLANO WHERE PLA_CON__ = %1 "
        "ORDER BY 1, 2");
    QStringList out;
    // Captures out by reference, so both branches append to the same list.
    auto read = [&](db::Transaction& t) {
        db::Query q(t);
        q.setSql(sql.arg(kConsultation));
        for (q.open(); !q.eof(); q.next())
            out << q.field(0).asText() + "|" + q.field(1).asText() + "|" + q.field(2).asText();
    };
    if (committedOnly) {
        db::Transaction t(*f_->checker);
        read(t);
        // Ends the read-only transaction so it does not stay open across the test.
        t.commit();
    } else {
        read(f_->window->Transacao());
    }
    return out;
}

// The committed menu type, read on the checker connection; the page's own menuType() may differ
// while changes are pending.
QString TestTemplateMenu::menuType() {
    db::Transaction t(*f_->checker);
    db::Query q(t);
    q.setSql(
        QStringLiteral("SELECT CON_CAR__ FROM CONSULTAS WHERE CON_COD__ = %1").arg(kConsultation));
    q.open();
    return q.field(0).asText();
}

void TestTemplateMenu::menuListsGroupsAndTemplates() {
    QMenu* menu = f_->window->popPlanos();
    QCOMPARE(menu->objectName(), QStringLiteral("popPlanos"));
    // Builds the menu; the returned action is not needed.
    openMenuAt(QString());
    QStringList groups;
    for (QAction* a : menu->actions()) groups << a->objectName() + "=" + a->text();
    // Six groups in fixed order, named mniMenu0 to mniMenu5 by position; ESPORTE, the group of
    // template 60, is absent.
    QCOMPARE(groups, (QStringList{"mniMenu0=PADRÃO", "mniMenu1=GANHO DE MASSA", "mniMenu2=DIABETES",
                                  "mniMenu3=DISLIPIDEMIA", "mniMenu4=HIPERTENSÃO",
                                  "mniMenu5=HIPERURICEMIA"}));
    QStringList padrao;
    // Entries are named mniSubMenuM<group>S<position> and carry the template key in data(), here
    // keys 1 to 4 for PADRÃO.
    for (QAction* a : menu->actions()[0]->menu()->actions())
        padrao << a->objectName() + "=" + a->text() + "=" + a->data().toString();
    QCOMPARE(
        padrao,
        (QStringList{"mniSubMenuM0S0=PADRÃO 1200 KCAL=1", "mniSubMenuM0S1=PADRÃO 1500 KCAL=2",
                     "mniSubMenuM0S2=PADRÃO 1800 KCAL=3", "mniSubMenuM0S3=PADRÃO 2000 KCAL=4"}));
    QStringList diabetes;
    for (QAction* a : menu->actions()[2]->menu()->actions()) diabetes << a->text();
    // VAZIO, seeded in init, comes after the DIABETES template already in the database.
    QCOMPARE(diabetes, (QStringList{"DIABETES 1500 KCAL", "VAZIO"}));
    QVERIFY(menu->actions()[4]->menu()->actions().isEmpty());  // a group without templates
    QCOMPARE(menu->findChildren<QAction*>("mniSubMenuM2S1").size(), 1);
    // Rebuilt at each opening: the same entries once, a new template included.
    f_->exec(
        "INSERT INTO DIETAS (DIE_COD__, DIE_GRU__, DIE_DES__, DIE_SIS__) VALUES "
        "(62, 'HIPERTENSÃO', 'NOVO', 'N')");
    // The new template is the only HIPERTENSÃO entry, M4S0, so this opening read DIETAS again.
    QVERIFY(openMenuAt("mniSubMenuM4S0"));
    QCOMPARE(menu->actions().size(), 6);
    // Still six groups and six submenus after the second opening: the rebuild replaces the
    // previous entries instead of adding to them.
    QCOMPARE(menu->findChildren<QMenu*>().size(), 6);
    // Covers every action, nested ones included, since findChildren is recursive.
    for (QAction* a : menu->findChildren<QAction*>())
        QVERIFY2(a->text() != "ATLETA", "a template of an unknown group is listed");
}

void TestTemplateMenu::applyingOutsideEditingChangesNothing() {
    f_->exec(QStringLiteral("INSERT INTO CONSULTAS_PLANO (PLA_CON__, PLA_REF__, PLA_ITE__, "
                            "PLA_QTD__) VALUES (%1, '06 - CEIA', 22, 1)")
                 .arg(kConsultation));
    // Reloads the patient so the window sees the item inserted above; the consultation is not
    // being altered.
    f_->window->SelecionarPaciente(kPatient);
    choose("mniSubMenuM0S0");
    // The only box is the information one; no replacement question is asked.
    QCOMPARE(f_->boxes.take(), QStringList{"information: " + kForaDaEdicao});
    QCOMPARE(plan(false), QStringList{"06 - CEIA|22|1"});
    QCOMPARE(f_->window->plano()->menuType(), QStringLiteral("DIABETES"));
}

void TestTemplateMenu::emptyPlanIsFilledWithoutAsking() {
    alterConsultation();
    // On an empty plan no question is asked; the rows in the window's transaction match the rows
    // of the page's model, and the menu type becomes the template's group.
    choose("mniSubMenuM1S0");
    QVERIFY(f_->boxes.take().isEmpty());
    QCOMPARE(plan(false).size(), f_->window->plano()->plan().rows().size());
    QVERIFY(!plan(false).isEmpty());
    QCOMPARE(f_->window->plano()->menuType(), QStringLiteral("GANHO DE MASSA"));
}

void TestTemplateMenu::sameTemplateTwiceGivesItsItemsOnce() {
    alterConsultation();
    // The first application fills the empty plan without a box.
    choose("mniSubMenuM0S1");
    const QStringList once = plan(false);
    QVERIFY(!once.isEmpty());
    // Scripts the answer of the next question before the entry that asks it is triggered.
    f_->boxes.answer(true);
    choose("mniSubMenuM0S1");
    QCOMPARE(f_->boxes.take(), QStringList{kSubstituir});
    // Replacing the plan with the same template yields the same rows, not doubled quantities.
    QCOMPARE(plan(false), once);
    QCOMPARE(f_->window->plano()->menuType(), QStringLiteral("PADRÃO"));
}

void TestTemplateMenu::declinedReplacementChangesNothing() {
    alterConsultation();
    choose("mniSubMenuM0S0");
    const QStringList before = plan(false);
    f_->boxes.answer(false);
    // Answering no to replacing PADRÃO's template by one of GANHO DE MASSA leaves both plan and
    // menu type as the first template set them.
    choose("mniSubMenuM1S0");
    QCOMPARE(f_->boxes.take(), QStringList{kSubstituir});
    QCOMPARE(plan(false), before);
    QCOMPARE(f_->window->plano()->menuType(), QStringLiteral("PADRÃO"));
}

void TestTemplateMenu::templateWithoutItemsEmptiesThePlanAndSetsTheMenuType() {
    alterConsultation();
    choose("mniSubMenuM3S0");  // DISLIPIDEMIA
    QCOMPARE(f_->window->plano()->menuType(), QStringLiteral("DISLIPIDEMIA"));
    f_->boxes.answer(true);
    choose("mniSubMenuM2S1");  // VAZIO, of DIABETES
    QCOMPARE(f_->boxes.take(), QStringList{kSubstituir});
    // The item-less template still replaces the plan, leaving no rows in the transaction or the
    // page model, and still sets its group as the menu type.
    QCOMPARE(plan(false), QStringList());
    QVERIFY(f_->window->plano()->plan().isEmpty());
    QCOMPARE(f_->window->plano()->menuType(), QStringLiteral("DIABETES"));
}

void TestTemplateMenu::unknownGroupKeepsTheMenuType() {
    // A group outside the menu's list keeps the current type; a listed group replaces it.
    QCOMPARE(plans::menuTypeAfterTemplate("ESPORTE", "DIABETES"), QStringLiteral("DIABETES"));
    QCOMPARE(plans::menuTypeAfterTemplate("HIPERURICEMIA", "DIABETES"),
             QStringLiteral("HIPERURICEMIA"));
}

void TestTemplateMenu::confirmOrCancelOfTheConsultation_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmar") << true;
    QTest::newRow("cancelar") << false;
}

// Starts from one committed item and lets a template replace it; until the consultation is
// confirmed the change exists only in the window's transaction, so the committed plan and menu
// type stay as seeded.
void TestTemplateMenu::confirmOrCancelOfTheConsultation() {
    QFETCH(bool, confirm);
    f_->exec(QStringLiteral("INSERT INTO CONSULTAS_PLANO (PLA_CON__, PLA_REF__, PLA_ITE__, "
                            "PLA_QTD__) VALUES (%1, '06 - CEIA', 22, 1)")
                 .arg(kConsultation));
    f_->window->SelecionarPaciente(kPatient);
    alterConsultation();
    f_->boxes.answer(true);
    choose("mniSubMenuM5S0");  // HIPERURICEMIA 1800 KCAL
    const QStringList applied = plan(false);
    QVERIFY(applied != QStringList{"06 - CEIA|22|1"});
    QCOMPARE(plan(true), QStringList{"06 - CEIA|22|1"});
    QCOMPARE(menuType(), QStringLiteral("DIABETES"));
    if (confirm) {
        // Confirming opens the frmConfirmaConsulta dialog; it must be scripted before the click,
        // or cleanup reports it as unexpected.
        modals_->expect("frmConfirmaConsulta", [](QDialog& d) { return d.result(); });
        f_->click("btnConfirmaConsulta");
        // After confirmation both the replaced plan and the template's group as menu type are
        // committed.
        QCOMPARE(plan(true), applied);
        QCOMPARE(menuType(), QStringLiteral("HIPERURICEMIA"));
    } else {
        f_->click("btnCancelaConsulta");
        // Cancelling keeps the seeded row in the database and also restores the page's menu type
        // and its single seeded item.
        QCOMPARE(plan(true), QStringList{"06 - CEIA|22|1"});
        QCOMPARE(menuType(), QStringLiteral("DIABETES"));
        QCOMPARE(f_->window->plano()->menuType(), QStringLiteral("DIABETES"));
        QCOMPARE(f_->window->plano()->plan().rows().size(), std::size_t(1));
    }
}

QTEST_MAIN(TestTemplateMenu)
#include "tst_templatemenu.moc"
