/*
 * Builds two documents for the documentation tool with ReportComposer: a user manual from a list
 * of ManualBlock items, and a catalogue of sample risk cards read from three CSV files. Both
 * report classes set titles and header and footer bands in their constructors, keep the bands off
 * the cover page, and write all their content in reportHeader, starting with the same cover layout
 * and a table of contents. readSampleCards produces the cards that SampleCardsReport takes. It
 * keeps the newest row of each card number, attaches that row's section entries and supplementary
 * text, and returns the cards in ascending number order.
 */
#include "DocReports.h"

#include <QFile>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <algorithm>

#include "output/ReportComposer.h"
#include "output/ReportStyle.h"
#include "store/RiskCardLibrary.h"
#include "util/CsvReader.h"
#include "util/ProgramName.h"

using output::ReportComposer;
using output::ReportStyle;
using output::TextStyle;

namespace {

// Shared by both reports for document names, preview captions and the left part of the header
// band.
const QString kProgram = util::programTitle();
const QString kManualTitle = kProgram + QStringLiteral(" - Manuale d'Uso");
const QString kCardsTitle = kProgram + QStringLiteral(" - Schede Esempio");

QString versionText() {
    return QStringLiteral("Versione ") + util::programVersion();
}

// A cover page: the title in the upper third, its subtitle, an optional note, the version at the foot.
void cover(ReportComposer& c, const QString& title, const QString& subtitle, const QString& note = {}) {
    c.spacing(70);
    c.paragraph(title, TextStyle::Title, Qt::AlignCenter);
    c.paragraph(subtitle, TextStyle::Subtitle, Qt::AlignCenter);
    c.spacing(20);
    if (!note.isEmpty()) {
        c.paragraph(note, TextStyle::Small, Qt::AlignCenter);
    }
    // The space below the subtitle comes to about the same either way: 20 + 110 without a note, or
    // 20 + 80 plus the note's own height with one, so the version line stays near the foot.
    c.spacing(note.isEmpty() ? 110 : 80);
    c.paragraph(versionText(), TextStyle::Note, Qt::AlignCenter);
    // The cover ends with a page break, so whatever the caller writes next starts on a fresh page.
    c.pageBreak();
}

// Writes a text whose **bold** runs are set in bold at the cursor.
void writeRuns(QTextCursor& cursor, const QString& text) {
    // Both formats derive from the cursor's current character format, so the runs keep its font
    // and size and differ only in weight.
    const QTextCharFormat plain = cursor.charFormat();
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    // Runs alternate plain and bold starting with plain: even indexes are plain and odd ones bold,
    // so a text that opens in bold comes out right only if its first run is empty.
    const QStringList runs = boldRuns(text);
    for (int i = 0; i < runs.size(); ++i) {
        cursor.insertText(runs.at(i), i % 2 == 1 ? bold : plain);
    }
}

// Changes the block under the cursor: justified alignment and a bottom margin in points, with the
// rest of its block format kept.
void justify(QTextCursor& cursor, qreal spaceAfterPt) {
    QTextBlockFormat format = cursor.blockFormat();
    format.setAlignment(Qt::AlignJustify);
    format.setBottomMargin(spaceAfterPt);
    cursor.setBlockFormat(format);
}

// Parses the whole file, takes the first record as the header and maps each column name to its
// index, leaving the data rows in records. Every failure sets error with the path in front and
// returns false, and a file with no records at all is refused for lacking a header. Results are
// added to what the containers already hold, so callers clear them between files.
bool readCsv(const QString& path, QList<util::CsvReader::Record>* records, QHash<QString, int>* columns,
             QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    QString parseError;
    if (!util::CsvReader::parse(file.readAll(), records, &parseError)) {
        *error = QStringLiteral("%1: %2").arg(path, parseError);
        return false;
    }
    if (records->isEmpty()) {
        *error = QStringLiteral("%1: no header line").arg(path);
        return false;
    }
    const util::CsvReader::Record header = records->takeFirst();
    for (int i = 0; i < header.size(); ++i) {
        // With a repeated column name the later index wins, because insert replaces the value.
        columns->insert(header.fields.at(i), i);
    }
    return true;
}

// The value of a column of a record; an invalid QVariant when the column or the field is missing.
QVariant value(const util::CsvReader::Record& record, const QHash<QString, int>& columns, const QString& name) {
    // -1 stands for an unknown column; callers run hasColumns first, so here a missing field comes
    // only from short records, and its value converts to 0 or an empty string, which the callers'
    // checks reject for IDs, numbers and titles.
    const int index = columns.value(name, -1);
    return record.value(index);
}

// Checks every required name before any record is used and reports the first missing one along
// with the file's path.
bool hasColumns(const QString& path, const QHash<QString, int>& columns, const QStringList& names, QString* error) {
    for (const QString& name : names) {
        if (!columns.contains(name)) {
            *error = QStringLiteral("%1: no column %2").arg(path, name);
            return false;
        }
    }
    return true;
}

}  // namespace

// ---- manual ----------------------------------------------------------------------------------

ManualReport::ManualReport(QList<ManualBlock> blocks) : Report(QStringLiteral("Manuale")), blocks_(std::move(blocks)) {
    setDocumentName(kManualTitle);
    setPreviewCaption(kManualTitle);
    setPageHeader({kProgram, {}, QStringLiteral("Manuale d'Uso")});
    setPageFooter({QStringLiteral("Vellaro2 - Manuale d'Uso"), {}, QStringLiteral("Pagina {page} di {pages}")});
    // The bands stay off the first page, which holds the cover.
    setBandsOnFirstPage(false);
}

void ManualReport::reportHeader(ReportComposer& c) {
    cover(c, kManualTitle,
          QStringLiteral("Anagrafiche dell'impresa e Piano Operativo di Sicurezza\n"
                         "D.Lgs. 81/2008, Allegato XV, punto 3.2.1"));
    // The contents list gets a page to itself, between the cover and the first block.
    c.tableOfContents(QStringLiteral("Indice"), 2);
    c.pageBreak();
    for (const ManualBlock& block : blocks_) {
        switch (block.kind) {
            case ManualBlock::Heading:
                // Headings and paragraphs use only the first entry of texts.
                c.heading(block.texts.first(), block.level);
                break;
            case ManualBlock::Paragraph: {
                QTextCursor& cursor = c.cursor();
                justify(cursor, 5.0);
                writeRuns(cursor, block.texts.first());
                break;
            }
            case ManualBlock::Bullets: {
                QTextList* list = nullptr;
                for (const QString& item : block.texts) {
                    QTextCursor& cursor = c.cursor();
                    justify(cursor, item == block.texts.last() ? 5.0 : 2.5);
                    // The first item creates a disc list, indented one level, from its own block;
                    // later items join that same list, so one Bullets block makes one list.
                    if (list) {
                        list->add(cursor.block());
                    } else {
                        QTextListFormat format;
                        format.setStyle(QTextListFormat::ListDisc);
                        format.setIndent(1);
                        list = cursor.createList(format);
                    }
                    writeRuns(cursor, item);
                }
                break;
            }
        }
    }
}

// ---- sample cards ----------------------------------------------------------------------------

bool readSampleCards(const QString& catalogueDir, QList<SampleCard>* cards, QString* error) {
    // The three catalogue files are looked up under fixed names in catalogueDir.
    const QString cardsPath = catalogueDir + QStringLiteral("/SCHEDE.csv");
    const QString entriesPath = catalogueDir + QStringLiteral("/SCHEDE_VOCI.csv");
    const QString integrativePath = catalogueDir + QStringLiteral("/SCHEDE_INTEGRATIVE.csv");
    QList<util::CsvReader::Record> records;
    QHash<QString, int> columns;

    // The current version of each card number is the row with the highest ID.
    if (!readCsv(cardsPath, &records, &columns, error) ||
        !hasColumns(cardsPath, columns, {QStringLiteral("ID"), QStringLiteral("NUM_S"), QStringLiteral("Scheda")},
                    error)) {
        return false;
    }
    // A QMap keeps card numbers in ascending order, which becomes the order of the returned cards
    // and of the report.
    QMap<int, qint64> currentId;  // by number
    QHash<qint64, SampleCard> byId;
    for (const util::CsvReader::Record& record : records) {
        const qint64 id = value(record, columns, QStringLiteral("ID")).toLongLong();
        SampleCard card;
        card.number = value(record, columns, QStringLiteral("NUM_S")).toInt();
        card.title = value(record, columns, QStringLiteral("Scheda")).toString().trimmed();
        // A row without a positive ID, a positive number or a title stops the whole read with an
        // error instead of being skipped.
        if (id <= 0 || card.number <= 0 || card.title.isEmpty()) {
            *error = QStringLiteral("%1: a card without ID, number or title").arg(cardsPath);
            return false;
        }
        // A repeated ID overwrites the card of the earlier row.
        byId.insert(id, card);
        // value() gives 0 for a number not seen yet, so the first row's ID is kept and later rows
        // replace it only with a larger ID: rows with IDs 4 and 9 for card 12 leave 9 as current.
        currentId[card.number] = std::max(currentId.value(card.number), id);
    }

    struct Entry {
        int order;
        QString text;
    };
    // Keyed by card ID, then by section key. Entries of older card versions are checked as well,
    // but later only the current IDs are looked up.
    QHash<qint64, QHash<QString, QList<Entry>>> entries;
    records.clear();
    columns.clear();
    if (!readCsv(entriesPath, &records, &columns, error) ||
        !hasColumns(
            entriesPath, columns,
            {QStringLiteral("ID_SCHEDA"), QStringLiteral("SEZIONE"), QStringLiteral("ORDINE"), QStringLiteral("TESTO")},
            error)) {
        return false;
    }
    for (const util::CsvReader::Record& record : records) {
        const qint64 id = value(record, columns, QStringLiteral("ID_SCHEDA")).toLongLong();
        const QString section = value(record, columns, QStringLiteral("SEZIONE")).toString();
        // Each entry must point at a known card row, current or older, and at a section key
        // RiskCardLibrary knows; otherwise the whole read fails.
        if (!byId.contains(id) || !store::RiskCardLibrary::sectionKeys().contains(section)) {
            *error = QStringLiteral("%1: an entry of card %2, section '%3', that does not exist")
                         .arg(entriesPath)
                         .arg(id)
                         .arg(section);
            return false;
        }
        const QString text = value(record, columns, QStringLiteral("TESTO")).toString().trimmed();
        // Entries with blank text are dropped without an error.
        if (!text.isEmpty()) {
            // ORDINE is stored beside the text and used for sorting later, so the order of the
            // file need not match the printed order.
            entries[id][section].append({value(record, columns, QStringLiteral("ORDINE")).toInt(), text});
        }
    }

    records.clear();
    columns.clear();
    if (!readCsv(integrativePath, &records, &columns, error) ||
        !hasColumns(integrativePath, columns, {QStringLiteral("ID_SCHEDA"), QStringLiteral("INTEGRATIVE")}, error)) {
        return false;
    }
    for (const util::CsvReader::Record& record : records) {
        const qint64 id = value(record, columns, QStringLiteral("ID_SCHEDA")).toLongLong();
        if (!byId.contains(id)) {
            *error =
                QStringLiteral("%1: supplementary text of card %2, which does not exist").arg(integrativePath).arg(id);
            return false;
        }
        const QString text = value(record, columns, QStringLiteral("INTEGRATIVE")).toString().trimmed();
        // Taken after the existence check, so operator[] never creates a new card here.
        SampleCard& card = byId[id];
        if (!text.isEmpty()) {
            // Several rows for one card are joined with newlines, in file order.
            card.integrative += (card.integrative.isEmpty() ? QString() : QStringLiteral("\n")) + text;
        }
    }

    cards->clear();
    for (auto it = currentId.cbegin(); it != currentId.cend(); ++it) {
        // Only the newest ID of each number contributes the title, the sections and the
        // supplementary text.
        SampleCard card = byId.value(it.value());
        auto sections = entries.value(it.value());
        for (auto section = sections.begin(); section != sections.end(); ++section) {
            // stable_sort keeps entries with equal ORDINE in their file order.
            std::stable_sort(section->begin(), section->end(),
                             [](const Entry& a, const Entry& b) { return a.order < b.order; });
            for (const Entry& entry : *section) {
                card.sections[section.key()].append(entry.text);
            }
        }
        cards->append(card);
    }
    // A cards file with a header but no rows ends here, with an error naming that file.
    if (cards->isEmpty()) {
        *error = QStringLiteral("%1: no cards").arg(cardsPath);
        return false;
    }
    return true;
}

SampleCardsReport::SampleCardsReport(QList<SampleCard> cards)
    : Report(QStringLiteral("SchedeEsempio")), cards_(std::move(cards)) {
    setDocumentName(kCardsTitle);
    setPreviewCaption(kCardsTitle);
    setPageHeader({kProgram, {}, QStringLiteral("Schede di rischio")});
    setPageFooter({QStringLiteral("Vellaro2 - Schede Esempio"), {}, QStringLiteral("Pagina {page} di {pages}")});
    // As in the manual, the bands start on the page after the cover.
    setBandsOnFirstPage(false);
}

void SampleCardsReport::reportHeader(ReportComposer& c) {
    cover(c, kCardsTitle, QStringLiteral("Schede di rischio delle lavorazioni\nMisure di prevenzione e protezione"),
          QStringLiteral("Le schede che seguono sono quelle fornite con il programma. Ogni scheda riporta i rischi e "
                         "i loro effetti,\ni dispositivi di protezione collettiva e individuale, le misure di "
                         "prevenzione e le procedure,\nle misure protettive e le istruzioni per gli operatori e, dove "
                         "presenti, le misure integrative.\nNel POS ciascuna scheda si collega alle fasi di lavoro a "
                         "cui si applica e può essere adattata al cantiere."));
    // Each card starts with a page break, so the contents list keeps its own page and every card
    // opens on a new one.
    c.tableOfContents(QStringLiteral("Elenco delle schede"), 1);
    for (const SampleCard& card : cards_) {
        c.pageBreak();
        c.heading(QStringLiteral("Scheda %1 - %2").arg(card.number).arg(card.title), 1);
        // Sections follow the order of RiskCardLibrary::sectionKeys rather than the CSV, and a
        // section with no items gets no box.
        for (const QString& key : store::RiskCardLibrary::sectionKeys()) {
            const QStringList items = card.sections.value(key);
            if (items.isEmpty()) {
                continue;
            }
            c.beginBox(store::RiskCardLibrary::sectionTitle(key));
            c.bulletList(items);
            c.endBox();
        }
        // The supplementary box comes last, and only for cards that have such text.
        if (!card.integrative.isEmpty()) {
            c.beginBox(store::RiskCardLibrary::integrativeTitle());
            c.paragraph(card.integrative);
            c.endBox();
        }
    }
}
