/*
 * Turns the manual's Markdown-subset source into a flat list of heading, paragraph and bullet
 * blocks, and splits texts into alternating plain and bold runs. parseManual walks the lines once,
 * tracking whether the last block may absorb a continuation line, then checks the bold marks of
 * every text and requires a level-1 heading first. balanced relies on boldRuns, so both agree on
 * what a bold mark is.
 */
#include "ManualSource.h"

#include <QRegularExpression>

namespace {

// An even number of "**" marks gives an odd number of runs: "a **b** c" splits into three runs and
// passes, "a **b" into two and fails.
bool balanced(const QString& text) {
    return boldRuns(text).size() % 2 == 1;
}

}  // namespace

QStringList boldRuns(const QString& text) {
    return text.split(QStringLiteral("**"));
}

bool parseManual(const QString& source, QList<ManualBlock>* blocks, QString* error) {
    static const QRegularExpression headingLine(QStringLiteral("^(#{1,3}) (.+)$"));
    static const QRegularExpression otherMarkup(QStringLiteral("^(#|[*+] |\\d+\\. |>|```)"));
    blocks->clear();
    bool open = false;  // the last block takes more lines
    const QStringList lines = source.split(QLatin1Char('\n'));
    // Lines are trimmed first, so indentation means nothing and indented list items join the same
    // flat list.
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        const auto fail = [&](const QString& what) {
            *error = QStringLiteral("line %1: %2").arg(i + 1).arg(what);
            return false;
        };
        if (line.isEmpty()) {
            open = false;
            continue;
        }
        if (line.contains(QLatin1Char('`'))) {
            return fail(QStringLiteral("code marks are not part of the manual's markup"));
        }
        // The level is the count of leading "#": "## Setup" gives level 2, while "#### X" fails
        // this pattern and is then rejected as unknown markup.
        if (const auto match = headingLine.match(line); match.hasMatch()) {
            const QString text = match.captured(2).trimmed();
            if (text.contains(QStringLiteral("**"))) {
                return fail(QStringLiteral("bold text in a heading"));
            }
            blocks->append({ManualBlock::Heading, int(match.captured(1).size()), {text}});
            open = false;
            continue;
        }
        if (otherMarkup.match(line).hasMatch()) {
            return fail(QStringLiteral("unknown markup: %1").arg(line));
        }
        if (line.startsWith(QStringLiteral("- "))) {
            const QString item = line.mid(2).trimmed();
            // A dash line right after a paragraph starts a new list instead of joining the
            // paragraph, because the last block must already be a list.
            if (open && blocks->last().kind == ManualBlock::Bullets) {
                blocks->last().texts.append(item);
            } else {
                blocks->append({ManualBlock::Bullets, 0, {item}});
            }
            open = true;
            continue;
        }
        if (open) {
            // A line that continues a paragraph or the last bullet item.
            QString& last = blocks->last().texts.last();
            last += QLatin1Char(' ') + line;
        } else {
            blocks->append({ManualBlock::Paragraph, 0, {line}});
            open = true;
        }
    }
    // Bold marks are checked only after continuation lines are joined, so a bold run may span
    // lines of one paragraph; this error quotes the text instead of a line.
    for (const ManualBlock& block : *blocks) {
        for (const QString& text : block.texts) {
            if (!balanced(text)) {
                *error = QStringLiteral("unbalanced bold mark in: %1").arg(text);
                return false;
            }
        }
    }
    if (blocks->isEmpty() || blocks->first().kind != ManualBlock::Heading || blocks->first().level != 1) {
        *error = QStringLiteral("the manual must start with a chapter heading");
        return false;
    }
    return true;
}
