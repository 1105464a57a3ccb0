/*
 * Drives the patient window through the fixture to check that what it accepts as text is what the
 * PACIENTES and CONSULTAS tables can store. Each test starts from a fresh fixture holding patient
 * 1 named ANA. Cleanup fails the test if any message box was left unread. The refusal tests type a
 * character outside Windows-1252, confirm, and then check four things: the exact information box,
 * that nothing was written, that the window is still editing, and that focus is back on the
 * control. The length tests read column types and lengths from the database's RDB$ system tables
 * through columnsOf and compare them with each control's limit or items.
 */
#include "consultations/dayprofilegrid.h"
#include "consultations/dayprofilerows.h"
#include "modalscript.h"
#include "patientfixture.h"
#include "patients/profilecolumns.h"

using patienttest::Fixture;
using patienttest::retype;
using testsupport::ModalScript;

// What the patient window lets the user type is what the database can hold: each
// text control takes its column's length, pasted accents are stored composed, and
// a character Windows-1252 cannot hold is refused naming the field.
class TestPatientTexts : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pastedAccentIsStoredComposed();
    void unstorableProfileTextIsRefused_data();
    void unstorableProfileTextIsRefused();
    void unstorablePressureIsRefused();
    void profileEditsTakeTheirColumnsLengths();
    void dayProfileEditsTakeTheirColumnsLengths();

private:
    // One column as read from RDB$FIELDS. A default-built value has type 0, which is what
    // QMap::value returns for a name the table lacks, so a zero type means the column was not
    // found.
    struct ColumnType {
        int type = 0;  // RDB$FIELD_TYPE: 14 CHAR, 37 VARCHAR, 261 BLOB
        int length = 0;
    };
    // The stored (not computed) columns of a table, by name.
    QMap<QString, ColumnType> columnsOf(const QString& table);
    // Created in init and destroyed in cleanup, so no window, connection or box carries over from
    // one test function to the next.
    std::unique_ptr<Fixture> f_;
};

void TestPatientTexts::init() {
    f_ = std::make_unique<Fixture>();
    f_->addPatient(1, "ANA");
}

void TestPatientTexts::cleanup() {
    // The boxes are collected before the fixture is reset and verified after it. A failing
    // QVERIFY2 returns at once, so this order lets teardown run even when unread boxes fail the
    // test.
    const QStringList boxes = f_->boxes.take();
    f_.reset();
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('|')));
}

QMap<QString, TestPatientTexts::ColumnType> TestPatientTexts::columnsOf(const QString& table) {
    // Reads through the fixture's checker connection rather than the window's. TRIM is needed
    // because system-table names are padded CHAR values. Computed columns are excluded because no
    // control types into them.
    db::Transaction t(*f_->checker);
    db::Query q(t);
    q.setSql(
        "SELECT TRIM(RF.RDB$FIELD_NAME) AS NOME, F.RDB$FIELD_TYPE AS TIPO, "
        "F.RDB$CHARACTER_LENGTH AS TAMANHO FROM RDB$RELATION_FIELDS RF "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = :TABELA AND F.RDB$COMPUTED_BLR IS NULL");
    q.param("TABELA").setText(table);
    QMap<QString, ColumnType> out;
    // Yields one entry per stored column, keyed by the trimmed name, so callers can look columns
    // up by the exact names the controls list.
    for (q.open(); !q.eof(); q.next())
        out.insert(q.field("NOME").asText(), ColumnType{int(q.field("TIPO").asInteger()),
                                                        int(q.field("TAMANHO").asInteger())});
    return out;
}

// The name goes in decomposed, as five code points: J, O, A, a combining tilde (U+0303), and O. It
// must come back as the four precomposed characters of JOÃO, whose Ã is a single character that
// Windows-1252 can hold.
void TestPatientTexts::pastedAccentIsStoredComposed() {
    f_->open(1);
    f_->click("btnEditar");
    QLineEdit* nome = f_->edit("txtNome");
    // selectAll makes the following insert replace the whole of ANA instead of adding to it.
    nome->selectAll();
    nome->insert(QStringLiteral("JOA") + QChar(0x0303) + QStringLiteral("O"));  // as pasted
    f_->click("btnConfirmar");
    QCOMPARE(f_->boxes.take(), QStringList{});
    // Leaving edit mode shows that the confirm actually saved, not only that no box appeared.
    QVERIFY(!f_->window->editandoPerfil());
    QCOMPARE(f_->column(1, "PAC_NOM__"), QString::fromUtf8("JOÃO"));
}

// Each row gives four things: the control, the column it saves into, a text with one character
// outside Windows-1252, and the exact box expected. The box names the field by its on-screen label
// and quotes the offending character.
void TestPatientTexts::unstorableProfileTextIsRefused_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString refusal =
        QStringLiteral("information: O campo %1 contém o caractere %2, que não pode ser gravado.");
    QTest::newRow("address") << "txtEndereco"
                             << "PAC_END__" << QString::fromUtf8("RUA DO SOL 😀")
                             << refusal.arg(QString::fromUtf8("Endereço"), QString::fromUtf8("😀"));
    QTest::newRow("remarks") << "txtObs"
                             << "PAC_OBS__" << QString::fromUtf8("ALERGIA ⚠ LEITE")
                             << refusal.arg(QString::fromUtf8("Observações do Perfil"),
                                            QString::fromUtf8("⚠"));
    QTest::newRow("notes") << "txtAndamento"
                           << "PAC_AND__" << QString::fromUtf8("PESO ≥ 30")
                           << refusal.arg(QString::fromUtf8("Observações"), QString::fromUtf8("≥"));
}

void TestPatientTexts::unstorableProfileTextIsRefused() {
    QFETCH(QString, control);
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(QString, message);
    f_->open(1);
    f_->click("btnEditar");
    // A valid change to the name is made as well, so the test also shows that the refusal blocks
    // the whole save: PAC_NOM__ must still read ANA afterwards.
    retype(f_->edit("txtNome"), "ANA CLARA");
    QWidget* w = f_->control(qPrintable(control));
    // The address control is a QLineEdit and the remark controls are QPlainTextEdit. Any control
    // that is not a QLineEdit is treated as a QPlainTextEdit.
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
    else
        qobject_cast<QPlainTextEdit*>(w)->setPlainText(text);
    f_->click("btnConfirmar");
    QCOMPARE(f_->boxes.take(), QStringList{message});
    // Nothing stored, the window still editing, the field shown with the focus.
    QVERIFY(f_->window->editandoPerfil());
    QCOMPARE(f_->column(1, "PAC_NOM__"), QStringLiteral("ANA"));
    // The new patient has nothing in this column, so an empty string proves that no part of the
    // refused text was written.
    QCOMPARE(f_->column(1, column), QString());
    QVERIFY(w->isVisible());
    QCOMPARE(QApplication::focusWidget(), w);
    // Cancelling ends the edit that the refusal left open, so the window is not torn down in the
    // middle of an edit.
    f_->click("btnCancelar");
}

// The fraction slash (U+2044) is not in Windows-1252 and is refused with the field's label. Once
// it is replaced with an ASCII slash, the save goes through and CON_PRE_A holds 12/8.
void TestPatientTexts::unstorablePressureIsRefused() {
    f_->exec(
        "INSERT INTO CONSULTAS (CON_COD__, CON_PAC__, CON_DAT__, CON_IDA__, CON_CAR__, CON_PES__) "
        "VALUES (10, 1, '11/02/2026', 14, 'PADRÃO', 30)");
    f_->open(1);
    f_->click("btnAlterarConsulta");
    QLineEdit* pressao = f_->window->grade()->value("txtPressao", 1);
    pressao->setText(QString::fromUtf8("12⁄8"));
    f_->click("btnConfirmaConsulta");
    QCOMPARE(f_->boxes.take(),
             QStringList{QString::fromUtf8("information: O campo Pressão Arterial contém o "
                                           "caractere ⁄, que não pode ser gravado.")});
    // podeFechar stays false while the consultation is still being altered, so the refusal did not
    // end the alteration.
    QVERIFY(!f_->window->podeFechar());  // still altering
    QCOMPARE(QApplication::focusWidget(), pressao);
    pressao->setText(QStringLiteral("12/8"));
    ModalScript modals;
    // The script returns the confirmation dialog's own result without touching any of its fields.
    modals.expect("frmConfirmaConsulta", [](QDialog& d) { return d.result(); });
    f_->click("btnConfirmaConsulta");
    QCOMPARE(f_->boxes.take(), QStringList{});
    // The value is read back on the checker connection in a new transaction, so it shows only what
    // the save committed.
    db::Transaction t(*f_->checker);
    db::Query q(t);
    q.setSql("SELECT CON_PRE_A FROM CONSULTAS WHERE CON_COD__ = 10");
    q.open();
    QCOMPARE(q.field(0).asText(), QStringLiteral("12/8"));
}

// Each control listed by profileTextControls must have its column in PACIENTES. For a BLOB column
// the control must be a QPlainTextEdit. An unmasked line edit needs a maxLength equal to the
// column length, and a masked one needs stored text that fits. Any other control must be a
// non-editable combo whose items all fit.
void TestPatientTexts::profileEditsTakeTheirColumnsLengths() {
    const QMap<QString, ColumnType> columns = columnsOf("PACIENTES");
    f_->open(1);
    QSet<QString> listed;
    for (const patients::TextControl& c : patients::profileTextControls()) {
        const QString column = QString::fromUtf8(c.column);
        QVERIFY2(columns.contains(column), c.column);
        listed.insert(column);
        const ColumnType type = columns.value(column);
        QWidget* w = f_->control(c.control);
        QVERIFY2(w, c.control);
        if (type.type == 261) {
            QVERIFY2(qobject_cast<QPlainTextEdit*>(w), c.control);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // With an input mask, maxLength does not measure what gets saved. The length of
            // MaskedEdit's storedText is compared instead.
            if (edit->inputMask().isEmpty())
                QVERIFY2(edit->maxLength() == type.length,
                         qPrintable(QStringLiteral("%1: %2 in a column of %3")
                                        .arg(c.control)
                                        .arg(edit->maxLength())
                                        .arg(type.length)));
            else
                QVERIFY2(qobject_cast<MaskedEdit*>(edit)->storedText().size() <= type.length,
                         c.control);
        } else {
            // If the cast yields null, QVERIFY2 fails and returns before the loop can dereference
            // list.
            auto* list = qobject_cast<QComboBox*>(w);
            QVERIFY2(list && !list->isEditable(), c.control);
            for (int i = 0; i < list->count(); ++i)
                QVERIFY2(list->itemText(i).size() <= type.length,
                         qPrintable(c.control + QStringLiteral(": ") + list->itemText(i)));
        }
    }
    // Every text column of the table has its control.
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        if (it->type == 14 || it->type == 37 || it->type == 261)
            QVERIFY2(listed.contains(it.key()) || it.key() == "PAC_FOT__", qPrintable(it.key()));
}

// Every anthropometry and exam row must name a CONSULTAS column; a type of 0 means the name is
// missing from the map. Only CHAR and VARCHAR rows are compared, in each grid column from 1 to
// kColumns. For example, a VARCHAR of 10 needs maxLength 10 in every column.
void TestPatientTexts::dayProfileEditsTakeTheirColumnsLengths() {
    const QMap<QString, ColumnType> columns = columnsOf("CONSULTAS");
    f_->open(1);
    int texts = 0;
    for (const auto* rows : {&consultations::anthropometryRows(), &consultations::examRows()})
        for (const consultations::GridRow& row : *rows) {
            const ColumnType type = columns.value(QString::fromUtf8(row.column));
            QVERIFY2(type.type != 0, row.column);
            if (type.type != 37 && type.type != 14) continue;
            ++texts;
            for (int column = 1; column <= consultations::kColumns; ++column)
                QCOMPARE(f_->window->grade()->value(row.stem, column)->maxLength(), type.length);
        }
    // Without this check, a row list with no text columns would let the test pass having compared
    // nothing.
    QVERIFY(texts > 0);
}

QTEST_MAIN(TestPatientTexts)
#include "tst_patienttexts.moc"
