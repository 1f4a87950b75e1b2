#pragma once

#include <QPrintPreviewDialog>
#include <memory>

namespace output {

class ReportDocument;

// The preview window of a report: its pages as they will print, with the window's own commands to
// print and to set up the page. It keeps the document it shows and deletes itself when closed.
class ReportPreview : public QPrintPreviewDialog {
    Q_OBJECT
public:
    explicit ReportPreview(std::shared_ptr<const ReportDocument> document, QWidget* parent = nullptr);
    ~ReportPreview() override;

    // Opens a preview, maximised and not modal, captioned with the document's preview caption.
    static ReportPreview* open(std::shared_ptr<const ReportDocument> document, QWidget* parent = nullptr);

private:
    void paintPages(QPrinter* printer);

    std::shared_ptr<const ReportDocument> document_;
};

}  // namespace output
