#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "output/Label.h"
#include "output/PageBand.h"
#include "store/DbRow.h"

namespace output {

class ReportComposer;
class ReportDocument;

// A printout. It prints its report header, then one detail per data row (grouped by groupKey(),
// with a group header and footer around each group), then its report footer; the hooks below
// write each part through a composer. Sub-reports sit in named slots and print where the report
// composes the slot. Before the report runs, the program gives it rows, fills its slots, and sets
// its labels, images, document name and preview caption. Labels, images and slots are named in
// any letter case.
//
//     class ClientReport : public output::Report {
//     public:
//         ClientReport() : Report(QStringLiteral("StampaClienti")) {
//             setPreviewCaption(QStringLiteral("Stampa Anagrafica Committenti"));
//             setPageFooter({util::programTitle() + QStringLiteral(" - Anagrafica Committenti"), {},
//                            QStringLiteral("Pagina {page}")});
//         }
//     protected:
//         void formatDetail(output::ReportComposer& c, const store::DbRow& row) override {
//             c.heading(row.text("rag_sociale"));
//             c.field(QStringLiteral("Partita IVA"), row.text("part_iva"));
//             c.pageBreak();
//         }
//     };
class Report {
public:
    explicit Report(const QString& name);
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const QString& name() const { return name_; }

    // The rows the report prints one detail for.
    void setRows(QList<store::DbRow> rows) { rows_ = std::move(rows); }
    const QList<store::DbRow>& rows() const { return rows_; }

    // Puts a report into a slot (replacing what was there); nullptr empties the slot.
    void setSubReport(const QString& slot, std::unique_ptr<Report> report);
    Report* subReport(const QString& slot) const;

    // The label of that name, made empty and visible the first time it is asked for.
    Label& label(const QString& name);
    // The labels of those names that exist, in the order given.
    QList<Label> labels(const QStringList& names) const;

    void setImage(const QString& name, const QImage& image);
    QImage image(const QString& name) const;  // null when not set

    void setDocumentName(const QString& name) { documentName_ = name; }
    const QString& documentName() const { return documentName_; }
    void setPreviewCaption(const QString& caption) { previewCaption_ = caption; }
    const QString& previewCaption() const { return previewCaption_; }

    // Page header and footer, printed on every page of the document this report is the main
    // report of. The footer shows "Pagina N di M" at its right unless set otherwise.
    void setPageHeader(const PageBand& band) { pageHeader_ = band; }
    const PageBand& pageHeader() const { return pageHeader_; }
    void setPageFooter(const PageBand& band) { pageFooter_ = band; }
    const PageBand& pageFooter() const { return pageFooter_; }
    // Whether the first page (a cover) carries the header and footer too.
    void setBandsOnFirstPage(bool on) { bandsOnFirstPage_ = on; }
    bool bandsOnFirstPage() const { return bandsOnFirstPage_; }

    // Runs the report into a composer: start, report header, groups and details, report footer.
    void compose(ReportComposer& composer);
    // Runs the report into a new document and lays it out on pages.
    std::unique_ptr<ReportDocument> build();

protected:
    // Report start: the report may read its own data and set its labels and images here.
    virtual void reportStart() {}
    virtual void reportHeader(ReportComposer&) {}
    // Consecutive rows with the same key form a group; by default all rows form one.
    virtual QString groupKey(const store::DbRow&) const { return {}; }
    virtual void groupHeader(ReportComposer&, const store::DbRow& /*first row*/) {}
    // The detail of one row.
    virtual void formatDetail(ReportComposer&, const store::DbRow&) {}
    virtual void groupFooter(ReportComposer&, const store::DbRow& /*last row*/) {}
    virtual void reportFooter(ReportComposer&) {}

    // Prints the report in the slot, if any, at this point.
    void composeSlot(ReportComposer& composer, const QString& slot);

private:
    QString name_;
    QList<store::DbRow> rows_;
    QHash<QString, std::shared_ptr<Report>> slots_;
    QHash<QString, Label> labels_;
    QHash<QString, QImage> images_;
    QString documentName_;
    QString previewCaption_;
    PageBand pageHeader_;
    PageBand pageFooter_{{}, {}, QStringLiteral("Pagina {page} di {pages}")};
    bool bandsOnFirstPage_ = true;
};

}  // namespace output
