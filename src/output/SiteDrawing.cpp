/*
 * Turns stored site-drawing bytes into a QImage bounded by maxSide. picture() sends PDF data to a
 * first-page render when Qt PDF is compiled in and decodes everything else as a picture; every
 * failure yields a null image.
 */
#include "output/SiteDrawing.h"

#include <QPainter>
#include <QTemporaryFile>

#include "store/PosSiteData.h"

#ifdef VELLARO_HAS_QT_PDF
#include <QPdfDocument>
#endif

namespace output {

namespace {

// Shrinks only: a 4000x3000 image with maxSide 2000 becomes 2000x1500, while a 1500x800 one is
// returned as is.
QImage fitted(const QImage& image, int maxSide) {
    if (image.isNull() || (image.width() <= maxSide && image.height() <= maxSide)) {
        return image;
    }
    return image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

#ifdef VELLARO_HAS_QT_PDF
QImage firstPage(const QByteArray& data, int maxSide) {
    // The document is read from a file: loading from a file is done when load() returns.
    QTemporaryFile file;
    if (!file.open() || file.write(data) != data.size() || !file.flush()) {
        return {};
    }
    QPdfDocument document;
    if (document.load(file.fileName()) != QPdfDocument::Error::None || document.pageCount() < 1) {
        return {};
    }
    const QSizeF points = document.pagePointSize(0);
    if (points.isEmpty()) {
        return {};
    }
    // A page of 595x842 points with maxSide 2000 renders at 1413x2000.
    const QSize size = points.scaled(QSizeF(maxSide, maxSide), Qt::KeepAspectRatio).toSize();
    QImage page = document.render(0, size);
    if (page.isNull()) {
        return {};
    }
    // A PDF page without a background is transparent: print it on white.
    QImage white(page.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    QPainter painter(&white);
    painter.drawImage(0, 0, page);
    painter.end();
    return white;
}
#endif

}  // namespace

bool SiteDrawing::drawsPdf() {
#ifdef VELLARO_HAS_QT_PDF
    return true;
#else
    return false;
#endif
}

QImage SiteDrawing::picture(const QByteArray& data, int maxSide) {
    if (data.isEmpty()) {
        return {};
    }
    // Without Qt PDF, PDF data give a null image instead of being handed to QImage.
    if (store::PosSiteRecord::isPdf(data)) {
#ifdef VELLARO_HAS_QT_PDF
        return firstPage(data, maxSide);
#else
        return {};
#endif
    }
    return fitted(QImage::fromData(data), maxSide);
}

}  // namespace output
