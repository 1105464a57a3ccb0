#pragma once

#include <QString>

class QWidget;

namespace report {
class Document;
}

// Every printed document goes through this service: the program shows it in the
// print preview (report/preview.h); tests install one that writes PDF files.
class ReportService {
public:
    virtual ~ReportService() = default;
    virtual void preview(const report::Document& document, const QString& title,
                         QWidget* parent) = 0;
};

ReportService& reports();
// Installs `service` (not owned); nullptr restores the service that only logs.
void setReportService(ReportService* service);
