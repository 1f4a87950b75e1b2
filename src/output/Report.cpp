/*
 * Implements a report's run and its named stores. Slots, labels and images are keyed by the
 * lowercased name, so any letter case finds them. compose calls the hooks in order and brackets
 * runs of rows with equal group keys. build makes a fresh document, copies the page settings into
 * it, composes, finishes the composer and paginates.
 */
#include "output/Report.h"

#include "output/ReportComposer.h"
#include "output/ReportDocument.h"

namespace output {

Report::Report(const QString& name) : name_(name) {}

Report::~Report() = default;

void Report::setSubReport(const QString& slot, std::unique_ptr<Report> report) {
    if (report) {
        // The sub-report's ownership passes into a shared_ptr under the lowercased slot name.
        slots_.insert(slot.toLower(), std::shared_ptr<Report>(std::move(report)));
    } else {
        slots_.remove(slot.toLower());
    }
}

Report* Report::subReport(const QString& slot) const {
    // An unknown slot yields a default empty pointer, so the result is nullptr.
    return slots_.value(slot.toLower()).get();
}

Label& Report::label(const QString& name) {
    // operator[] inserts a default Label the first time a name is asked for.
    return labels_[name.toLower()];
}

QList<Label> Report::labels(const QStringList& names) const {
    QList<Label> found;
    for (const QString& name : names) {
        const auto it = labels_.constFind(name.toLower());
        if (it != labels_.constEnd()) {
            found.append(*it);
        }
    }
    return found;
}

void Report::setImage(const QString& name, const QImage& image) {
    images_.insert(name.toLower(), image);
}

QImage Report::image(const QString& name) const {
    return images_.value(name.toLower());
}

// A group break happens whenever a row's key differs from the previous row's key. Keys A, A, B
// give header(row 1), two details, footer(row 2), header(row 3), detail, footer(row 3). With no
// rows there is no group header or footer at all.
void Report::compose(ReportComposer& composer) {
    reportStart();
    reportHeader(composer);
    const store::DbRow* previous = nullptr;
    QString key;
    for (const store::DbRow& row : rows_) {
        const QString rowKey = groupKey(row);
        if (!previous || rowKey != key) {
            if (previous) {
                groupFooter(composer, *previous);
            }
            groupHeader(composer, row);
            key = rowKey;
        }
        formatDetail(composer, row);
        previous = &row;
    }
    if (previous) {
        groupFooter(composer, *previous);
    }
    reportFooter(composer);
    // Flushes any table that the hooks left pending, for example rows added through addRow.
    composer.endTable();
}

std::unique_ptr<ReportDocument> Report::build() {
    auto document = std::make_unique<ReportDocument>();
    document->documentName = documentName_;
    document->previewCaption = previewCaption_;
    document->pageHeader = pageHeader_;
    document->pageFooter = pageFooter_;
    document->bandsOnFirstPage = bandsOnFirstPage_;
    ReportComposer composer(*document);
    compose(composer);
    // finish closes boxes and groups, writes the last pending table and fills the contents.
    // Pagination must come after it so that it sees the complete text.
    composer.finish();
    document->paginate();
    return document;
}

void Report::composeSlot(ReportComposer& composer, const QString& slot) {
    if (Report* report = subReport(slot)) {
        report->compose(composer);
    }
}

}  // namespace output
