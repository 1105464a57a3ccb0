#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <vector>

#include "report/document.h"
#include "report/reportservice.h"

namespace testsupport {

// A report service for tests: writes each document it is asked to preview as a PDF
// file in a temporary folder and keeps the document. Installs itself for its lifetime.
class PdfReports final : public ReportService {
public:
    PdfReports();
    ~PdfReports() override;

    void preview(const report::Document& document, const QString& title, QWidget* parent) override;

    QStringList titles;
    QStringList files;
    std::vector<report::Document> documents;

private:
    QTemporaryDir dir_;
};

}  // namespace testsupport
