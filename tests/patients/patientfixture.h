#pragma once

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "common/appcontext.h"
#include "common/filedialogs.h"
#include "common/inputwidgets.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/transaction.h"
#include "patients/frmpaciente.h"
#include "scriptedfiles.h"
#include "scriptedmessages.h"
#include "testdb.h"

namespace patienttest {

using testsupport::ScriptedFiles;

// Types text into a control, accented characters included (keyClicks cannot).
inline void type(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
}

// Replaces the text of an edit as the user would: select all, type.
inline void retype(QLineEdit* e, const QString& text) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    if (auto* masked = qobject_cast<MaskedEdit*>(e)) masked->setCursorPosition(0);
    type(e, text);
}

// One patient window on a fresh database, with a second connection that sees only
// what the window committed.
class Fixture {
    template <typename F>
    auto field(int code, const QString& column, F read) {
        db::Transaction t(*checker);
        db::Query q(t);
        q.setSql(
            QStringLiteral("SELECT %1 FROM PACIENTES WHERE PAC_COD__ = %2").arg(column).arg(code));
        q.open();
        using R = decltype(read(q.field(0)));
        return q.eof() ? R{} : read(q.field(0));
    }

public:
    Fixture() {
        // Every window starts never placed: a size saved by an earlier test is not restored.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Calyndra"),
                  QStringLiteral("Calyndra20"))
            .remove(QStringLiteral("Posicoes"));
        database = std::make_unique<testsupport::TestDatabase>();
        connection = database->connection();
        checker = database->connection();
        context.connection = connection.get();
        context.serverDate = QDateTime(QDate(2026, 12, 13), QTime(9, 30));
    }
    ~Fixture() {
        window.reset();
        connection.reset();
        checker.reset();
    }

    // Opens the window as the main window does for a new patient.
    bool openNew() {
        window = std::make_unique<TfrmPaciente>(context);
        window->MudaEstadoCamposPacientes(false);
        if (!window->InserirPaciente()) return false;
        show();
        return true;
    }
    // Opens the window as the main window does for an existing patient.
    void open(int code, const QString& title = QStringLiteral("PACIENTE")) {
        window = std::make_unique<TfrmPaciente>(context);
        window->SelecionarPaciente(code);
        window->setWindowTitle(title);
        show();
    }
    void show() {
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    template <typename T = QWidget>
    T* control(const char* name) const {
        T* w = window->findChild<T*>(QLatin1String(name));
        if (!w) qWarning("no control %s", name);
        return w;
    }
    QLineEdit* edit(const char* name) const { return control<QLineEdit>(name); }
    MaskedEdit* masked(const char* name) const { return control<MaskedEdit>(name); }
    QComboBox* combo(const char* name) const { return control<QComboBox>(name); }
    QPushButton* button(const char* name) const { return control<QPushButton>(name); }
    QTabWidget* smallPages() const { return control<QTabWidget>("JvPageControl1"); }
    QString currentSmallPage() const { return smallPages()->currentWidget()->objectName(); }

    // Clicks a button the way the user does (the button takes the focus first).
    void click(const char* name) {
        QPushButton* b = button(name);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Leaves a control with Tab, as the user does.
    void leave(QWidget* w) {
        w->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w, Qt::Key_Tab);
    }

    void addPatient(int code, const QString& name) {
        exec(QStringLiteral("INSERT INTO PACIENTES (PAC_COD__, PAC_INC__, PAC_NOM__, PAC_SEX__, "
                            "PAC_COR__, PAC_NAS__) VALUES (%1, '01/10/2020', :N, 'F', 'NEGRO', "
                            "'03/15/2012')")
                 .arg(code),
             name);
    }
    void addConsultation(int code, int patient) {
        exec(QStringLiteral("INSERT INTO CONSULTAS (CON_COD__, CON_PAC__, CON_DAT__) "
                            "VALUES (%1, %2, '11/02/2026')")
                 .arg(code)
                 .arg(patient));
    }
    void exec(const QString& sql, const QString& name = QString()) {
        db::Transaction t(*checker);
        db::Query q(t);
        q.setSql(sql);
        if (!name.isNull()) q.param(QStringLiteral("N")).setText(name);
        q.exec();
        t.commit();
    }
    // The committed codes of PACIENTES, in order.
    QList<int> codes() {
        db::Transaction t(*checker);
        db::Query q(t);
        q.setSql(QStringLiteral("SELECT PAC_COD__ FROM PACIENTES ORDER BY PAC_COD__"));
        QList<int> out;
        for (q.open(); !q.eof(); q.next()) out.append(int(q.field(0).asInteger()));
        return out;
    }
    // A committed column of one patient as text (empty when no row).
    QString column(int code, const QString& column) {
        return field(code, column, [](const db::Field& f) { return f.asText(); });
    }
    QByteArray bytes(int code, const QString& column) {
        return field(code, column, [](const db::Field& f) { return f.asBytes(); });
    }
    bool isNull(int code, const QString& column) {
        return field(code, column, [](const db::Field& f) { return f.isNull(); });
    }
    QDate serverToday() {
        db::Transaction t(*checker);
        db::Query q(t);
        q.setSql(QStringLiteral("SELECT CURRENT_DATE AS HOJE FROM RDB$DATABASE"));
        q.open();
        return q.field(0).asDate();
    }

    std::unique_ptr<testsupport::TestDatabase> database;
    std::unique_ptr<db::Connection> connection;
    std::unique_ptr<db::Connection> checker;
    AppContext context;
    testsupport::ScriptedMessages boxes;
    ScriptedFiles files;
    std::unique_ptr<TfrmPaciente> window;
};

}  // namespace patienttest
