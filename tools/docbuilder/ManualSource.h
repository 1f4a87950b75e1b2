#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The user manual's source: a small Markdown subset. "# ", "## " and "### " start headings of
// levels 1 to 3, "- " starts a bullet item, blank lines end paragraphs and lists; consecutive text
// lines form one paragraph. Inside a text, **bold** marks bold runs.
struct ManualBlock {
    enum Kind { Heading, Paragraph, Bullets };
    Kind kind = Paragraph;
    int level = 0;      // headings only
    QStringList texts;  // one text, or one per bullet item
};

// The blocks of the source, in order; false with an error (line number included) on a line the
// subset does not know, or on an unbalanced bold mark.
bool parseManual(const QString& source, QList<ManualBlock>* blocks, QString* error);

// A text split into runs that alternate plain and bold, starting with a plain one (maybe empty).
QStringList boldRuns(const QString& text);
