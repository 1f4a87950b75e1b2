/*
 * Fills a band text by plain substring replacement: every "{pages}" becomes the count and every
 * "{page}" the number given.
 */
#include "output/PageBand.h"

namespace output {

QString PageBand::expand(const QString& text, int page, int pages) {
    QString result = text;
    result.replace(QStringLiteral("{pages}"), QString::number(pages));
    result.replace(QStringLiteral("{page}"), QString::number(page));
    return result;
}

}  // namespace output
