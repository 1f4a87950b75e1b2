/*
 * Implements the scadenze command-line job. parse turns the arguments into a window of days and
 * optional output files. run opens the data store with the current archive key, collects the
 * deadlines, prints one line for each and then writes the calendar and the PDF when asked. Every
 * failure goes through failWith, which writes to standard error and yields status 2. A completed
 * run returns 1 when a listed deadline is expired and 0 otherwise.
 */
#include "app/DeadlinesJob.h"

#include <cstdio>
#include <optional>

#include "app/CommandLineJobs.h"
#include "output/DeadlineCalendar.h"
#include "output/DeadlineReport.h"
#include "output/widgets/ReportOutput.h"
#include "store/ArchiveKey.h"
#include "store/DataStore.h"
#include "store/DatabaseError.h"
#include "store/Deadlines.h"
#include "util/AppPaths.h"
#include "util/UserSettings.h"

namespace app {

namespace {

const char* const kUsage = "scadenze [--entro GIORNI] [--pdf FILE] [--ics FILE]";
// Kept apart from 0 and 1, which run uses to tell whether anything has expired.
constexpr int kFailed = 2;

int failWith(const QString& message) {
    std::fprintf(stderr, "vellaro scadenze: %s\n", qPrintable(message));
    return kFailed;
}

struct Options {
    int days = util::UserSettings::kDefaultDeadlineDays;
    QString calendar;
    QString pdf;
};

// The options, or nothing with the reason in *refusal (empty: only the usage applies).
std::optional<Options> parse(const QStringList& arguments, QString* refusal) {
    Options options;
    // The saved setting replaces the compiled default before the arguments are read, so --entro
    // only overrides it.
    options.days = util::UserSettings::load().deadlineDays;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // An option without a following value falls to the last branch, as does any unknown word,
        // and the call then returns nothing with refusal left untouched. For example "--pdf" alone
        // gives only the usage line.
        if (argument == QStringLiteral("--entro") && i + 1 < arguments.size()) {
            bool number = false;
            const QString given = arguments.at(++i);
            options.days = given.toInt(&number);
            // toInt also fails on text such as "7d". A value below 0 or above kMaxDeadlineDays is
            // refused in the same way, with the given text quoted in the message.
            if (!number || options.days < 0 || options.days > util::UserSettings::kMaxDeadlineDays) {
                *refusal = QStringLiteral("--entro %1: i giorni vanno da 0 a %2.")
                               .arg(given)
                               .arg(util::UserSettings::kMaxDeadlineDays);
                return std::nullopt;
            }
        } else if (argument == QStringLiteral("--ics") && i + 1 < arguments.size()) {
            // A repeated option keeps the last value given.
            options.calendar = arguments.at(++i);
        } else if (argument == QStringLiteral("--pdf") && i + 1 < arguments.size()) {
            options.pdf = arguments.at(++i);
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// "13/12/2026  scaduto      Formazione  Preposto - Rossi Mario (matr. 12)"
QString lineOf(const store::Deadline& deadline) {
    // The padding of 13, 12 and 23 characters lines the columns up. leftJustified only pads and
    // never cuts, so a longer text pushes the following columns to the right.
    const QString date = deadline.dateMissing() ? QStringLiteral("data mancante")
                                                : deadline.dueDate.toString(QStringLiteral("dd/MM/yyyy"));
    QString line = date.leftJustified(13) + u' ' + store::deadlineStateText(deadline.state).leftJustified(12) + u' ' +
                   store::Deadlines::kindText(deadline.kind).leftJustified(23) + u' ' + deadline.item.trimmed();
    if (!deadline.workerName.isEmpty()) {
        line += QStringLiteral(" - ") + deadline.workerName;
        // The staff number is added only after a worker name, and only when it is not blank once
        // trimmed.
        if (!deadline.staffNumber.trimmed().isEmpty()) {
            line += QStringLiteral(" (matr. ") + deadline.staffNumber.trimmed() + u')';
        }
    }
    return line;
}

}  // namespace

void DeadlinesJob::registerJob() {
    CommandLineJobs::add(QStringLiteral("scadenze"), QString::fromLatin1(kUsage),
                         QStringLiteral("Elenca le scadenze di formazione, DPI, visite mediche e verifiche delle "
                                        "attrezzature scadute\no in scadenza entro GIORNI (da 0 a %1; senza "
                                        "--entro, i giorni delle Impostazioni), e le scrive\nanche in PDF o in "
                                        "un calendario iCalendar.")
                             .arg(util::UserSettings::kMaxDeadlineDays),
                         &DeadlinesJob::run);
}

int DeadlinesJob::run(const QStringList& arguments) {
    QString refusal;
    const std::optional<Options> options = parse(arguments, &refusal);
    if (!options) {
        // A specific reason is printed on its own line before the usage line; both go to standard
        // error.
        if (!refusal.isEmpty()) {
            failWith(refusal);
        }
        return failWith(QStringLiteral("uso: vellaro ") + QString::fromLatin1(kUsage));
    }
    const auto password = store::ArchiveKey::current();
    if (!password.error.isEmpty()) {
        return failWith(password.error);
    }
    QList<store::Deadline> listed;
    QString firm;
    try {
        store::DataStore::open(util::AppPaths::dataRoot(), password.password);
        const QDate today = QDate::currentDate();
        const QDate last = today.addDays(options->days);
        for (const store::Deadline& deadline : store::Deadlines::all(store::DataStore::work(), today, options->days)) {
            // Deadlines are filtered here again by date. Those without a date are always kept,
            // while the rest are kept up to today plus the days. With 30 days on 1 March, nothing
            // after 31 March is listed; expired ones fall before the limit and stay.
            if (deadline.dateMissing() || deadline.dueDate <= last) {
                listed.append(deadline);
            }
        }
        // The firm name is read while the store is still open, because the PDF is built after
        // close.
        firm = output::DeadlineReport::firmName(store::DataStore::work());
        store::DataStore::close();
    } catch (const store::DatabaseError& error) {
        return failWith(error.message());
    }
    bool expired = false;
    for (const store::Deadline& deadline : listed) {
        std::printf("%s\n", qPrintable(lineOf(deadline)));
        expired = expired || deadline.state == store::DeadlineState::Expired;
    }
    // An empty list still prints a line, rather than leaving standard output blank.
    if (listed.isEmpty()) {
        std::printf("Nessuna scadenza entro %d giorni.\n", options->days);
    }
    // The files are written after the list is printed. A failed calendar or PDF still leaves the
    // list on standard output, but it turns the status into 2 in place of 0 or 1.
    if (!options->calendar.isEmpty()) {
        QString error;
        if (!output::DeadlineCalendar::write(listed, options->calendar, &error)) {
            return failWith(error);
        }
    }
    if (!options->pdf.isEmpty()) {
        output::DeadlineReport report(listed, firm, QDate::currentDate());
        if (const output::OutputResult result =
                output::ReportOutput::run(report, output::OutputMode::Pdf, options->pdf);
            !result) {
            return failWith(result.error);
        }
    }
    return expired ? 1 : 0;
}

}  // namespace app
