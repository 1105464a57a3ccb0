#pragma once

#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "modalscript.h"

namespace configtest {

// Shows a template on the configuration window's template page through "Localizar
// Plano", choosing the row of that code in the search dialog.
inline void chooseTemplate(QWidget* window, qint64 code) {
    testsupport::ModalScript modals;
    modals.expect("TfrmLocalizaPlano", [code](QDialog& d) {
        auto* grid = d.findChild<QTableView*>("grdPlanos");
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, 0).data().toLongLong() == code) grid->selectRow(r);
        QTest::mouseClick(d.findChild<QPushButton*>("btnConfirmaConsulta"), Qt::LeftButton);
        return d.result();
    });
    QTest::mouseClick(window->findChild<QPushButton*>("btnLocalizaPlano"), Qt::LeftButton);
    QCOMPARE(modals.unexpected(), QStringList());
    QCOMPARE(modals.pending(), 0);
}

}  // namespace configtest
