#pragma once

#include "reportservice.h"

class QPrintPreviewDialog;
class QPrinter;

namespace report {

// The print preview on a high-resolution printer, with an "Exportar PDF" action on
// its tool bar (object name "actExportarPdf").
class PreviewReports final : public ReportService {
public:
    void preview(const Document& document, const QString& title, QWidget* parent) override;
};

// Builds the preview dialog of `document` on `printer` (both outlive the dialog).
QPrintPreviewDialog* createPreviewDialog(const Document& document, const QString& title,
                                         QPrinter& printer, QWidget* parent);

// Asks for a file name and writes `document` there as PDF; an unwritable path gives
// the information box, a cancelled dialog nothing.
void exportPdf(const Document& document, const QString& title, QWidget* parent);

}  // namespace report
