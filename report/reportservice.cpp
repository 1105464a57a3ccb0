/*
 * Keeps the process-wide report service: reports() returns the installed one, which starts as, and
 * falls back on null to, a service that only logs each title.
 */
#include "reportservice.h"

#include <QDebug>

namespace {

class LoggingReports final : public ReportService {
public:
    void preview(const report::Document&, const QString& title, QWidget*) override {
        qWarning().noquote() << "report (not shown):" << title;
    }
};

LoggingReports fallback;
ReportService* current = &fallback;

}  // namespace

ReportService& reports() {
    return *current;
}

void setReportService(ReportService* service) {
    current = service ? service : &fallback;
}
