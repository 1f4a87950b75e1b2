/*
 * Prints a work's POS from the command line. parse() turns the arguments into target files, and
 * run() reads the archive key, opens the data store and asks PosPrintAssembly for the work's POS
 * source. Missing mandatory data only raise a warning on stderr. The POS PDF is written first,
 * then the ODT and the cards PDF, each only while every earlier write has succeeded. A failure
 * prints one line on stderr and exits with 1; success exits with 0.
 */
#include "app/PrintPosJob.h"

#include <cstdio>
#include <optional>

#include "app/CommandLineJobs.h"
#include "output/OdtExporter.h"
#include "output/PdfExporter.h"
#include "output/PosPrintAssembly.h"
#include "output/Report.h"
#include "output/ReportDocument.h"
#include "store/ArchiveKey.h"
#include "store/DataStore.h"
#include "store/DatabaseError.h"
#include "util/AppPaths.h"

namespace app {

namespace {

const char* const kUsage = "print-pos CODICE_LAVORO --pdf FILE [--cards FILE] [--odt FILE]";

// Puts the command's name in front of the message on stderr and returns exit code 1, so callers
// can simply return failWith(...).
int failWith(const QString& message) {
    std::fprintf(stderr, "vellaro print-pos: %s\n", qPrintable(message));
    return 1;
}

struct Targets {
    QString workCode;
    QString pdf;
    QString cards;
    QString odt;
};

// Reads the arguments in one pass, and each option takes the next argument as its value, even one
// that starts with "--". For example, "EV26.001 --pdf a.pdf --odt b.odt" gives workCode EV26.001,
// pdf a.pdf, odt b.odt and no cards.
std::optional<Targets> parse(const QStringList& arguments) {
    Targets targets;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        QString* target = argument == QStringLiteral("--pdf")     ? &targets.pdf
                          : argument == QStringLiteral("--cards") ? &targets.cards
                          : argument == QStringLiteral("--odt")   ? &targets.odt
                                                                  : nullptr;
        if (target) {
            // An option given as the last argument, or given twice, refuses the whole line: "--pdf
            // a.pdf --pdf b.pdf" is refused.
            if (i + 1 >= arguments.size() || !target->isEmpty()) {
                return std::nullopt;
            }
            *target = arguments.at(++i);
        } else if (targets.workCode.isEmpty() && !argument.startsWith(QStringLiteral("--"))) {
            targets.workCode = argument;
        } else {
            return std::nullopt;
        }
    }
    // The work code and the POS PDF are required, and an empty value counts as not given.
    if (targets.workCode.isEmpty() || targets.pdf.isEmpty()) {
        return std::nullopt;
    }
    return targets;
}

}  // namespace

void PrintPosJob::registerJob() {
    CommandLineJobs::add(QStringLiteral("print-pos"), QString::fromLatin1(kUsage),
                         QStringLiteral("Stampa in PDF il POS del lavoro indicato (per esempio EV26.001), con le "
                                        "schede allegate\nin un secondo PDF e il testo in formato ODT, se "
                                        "richiesti."),
                         &PrintPosJob::run);
}

int PrintPosJob::run(const QStringList& arguments) {
    const std::optional<Targets> targets = parse(arguments);
    if (!targets) {
        return failWith(QStringLiteral("uso: vellaro ") + QString::fromLatin1(kUsage));
    }
    const auto password = store::ArchiveKey::current();
    if (!password.error.isEmpty()) {
        return failWith(password.error);
    }
    try {
        store::DataStore::open(util::AppPaths::dataRoot(), password.password);
        store::Database& db = store::DataStore::work();
        const std::optional<output::PosPrintSource> source = output::PosPrintAssembly::forWork(db, targets->workCode);
        if (!source) {
            return failWith(QStringLiteral("il lavoro %1 non ha un POS.").arg(targets->workCode));
        }
        const QStringList missing = output::PosPrintAssembly::missing(db, *source);
        if (!missing.isEmpty()) {
            std::fprintf(stderr, "vellaro print-pos: Attenzione i seguenti dati sono obbligatori: %s\n",
                         qPrintable(missing.join(QStringLiteral(", "))));
        }
        const auto document = output::PosPrintAssembly::posReport(db, *source)->build();
        output::OutputResult result = output::PdfExporter::write(*document, targets->pdf);
        // result carries the first failure: once a write fails, the later writes are skipped and
        // that failure's error is the one reported.
        if (result && !targets->odt.isEmpty()) {
            result = output::OdtExporter::write(*document, targets->odt);
        }
        if (result && !targets->cards.isEmpty()) {
            result = output::PdfExporter::write(*output::PosPrintAssembly::cardsReport(db, *source)->build(),
                                                targets->cards);
        }
        if (!result) {
            return failWith(result.error);
        }
    } catch (const store::DatabaseError& e) {
        return failWith(e.message());
    }
    return 0;
}

}  // namespace app
