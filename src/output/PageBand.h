#pragma once

#include <QString>

namespace output {

// The texts of a page header or footer, printed on every page at the left, centre and right.
// In each text "{page}" becomes the page number and "{pages}" the number of pages.
struct PageBand {
    QString left;
    QString center;
    QString right;

    bool isEmpty() const { return left.isEmpty() && center.isEmpty() && right.isEmpty(); }
    static QString expand(const QString& text, int page, int pages);
};

}  // namespace output
