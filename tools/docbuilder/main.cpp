// vellaro-docs: builds the documents shipped in the program's folder, the user manual and the
// sample risk cards, as PDF files.
#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "DocReports.h"
#include "output/PdfExporter.h"
#include "output/ReportDocument.h"

namespace {

// Prints the message to standard error with the tool's prefix and gives the exit status 1 that
// main returns.
int fail(const QString& message) {
    std::fprintf(stderr, "vellaro-docs: %s\n", qPrintable(message));
    return 1;
}

// Builds the report's document and exports it as PDF; on failure the error is prefixed with the
// path so the caller can print it unchanged.
bool writePdf(output::Report& report, const QString& path, QString* error) {
    const std::unique_ptr<output::ReportDocument> document = report.build();
    const output::OutputResult result = output::PdfExporter::write(*document, path);
    if (!result) {
        *error = QStringLiteral("%1: %2").arg(path, result.error);
    }
    return result.ok();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);  // the fonts
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Builds the Vellaro user manual and sample-cards PDF files"));
    parser.addHelpOption();
    const QCommandLineOption manualOption(QStringLiteral("manual"), QStringLiteral("manual source (Markdown)"),
                                          QStringLiteral("file"));
    const QCommandLineOption manualOutOption(QStringLiteral("manual-out"), QStringLiteral("manual PDF"),
                                             QStringLiteral("file"));
    const QCommandLineOption cataloguesOption(QStringLiteral("catalogues"), QStringLiteral("catalogue folder"),
                                              QStringLiteral("dir"));
    const QCommandLineOption cardsOutOption(QStringLiteral("cards-out"), QStringLiteral("sample-cards PDF"),
                                            QStringLiteral("file"));
    parser.addOptions({manualOption, manualOutOption, cataloguesOption, cardsOutOption});
    parser.process(app);
    // All four options are required; showHelp prints the usage and ends the process with status 2.
    if (!parser.isSet(manualOption) || !parser.isSet(manualOutOption) || !parser.isSet(cataloguesOption) ||
        !parser.isSet(cardsOutOption)) {
        parser.showHelp(2);
    }

    QFile source(parser.value(manualOption));
    if (!source.open(QIODevice::ReadOnly)) {
        return fail(QStringLiteral("%1: %2").arg(source.fileName(), source.errorString()));
    }
    QList<ManualBlock> blocks;
    QString error;
    // The source is decoded as UTF-8; a parse error gets the file name in front of its
    // line-numbered message.
    if (!parseManual(QString::fromUtf8(source.readAll()), &blocks, &error)) {
        return fail(QStringLiteral("%1: %2").arg(source.fileName(), error));
    }
    // Both inputs are read and checked before either PDF is written, so a bad manual or card
    // library leaves no new output.
    QList<SampleCard> cards;
    if (!readSampleCards(parser.value(cataloguesOption), &cards, &error)) {
        return fail(error);
    }

    ManualReport manual(std::move(blocks));
    SampleCardsReport cardsReport(std::move(cards));
    // The || stops at the first failing export, so the cards PDF is not attempted when the manual
    // fails; a manual PDF already written stays if the cards export then fails.
    if (!writePdf(manual, parser.value(manualOutOption), &error) ||
        !writePdf(cardsReport, parser.value(cardsOutOption), &error)) {
        return fail(error);
    }
    return 0;
}
