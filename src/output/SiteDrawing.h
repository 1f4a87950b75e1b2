#pragma once

#include <QByteArray>
#include <QImage>

namespace output {

// The site layout drawing of a POS as a picture to print or preview: a picture file as it is, a
// PDF file as its first page. A PDF is drawn only when the program was built with Qt PDF.
class SiteDrawing {
public:
    // Whether PDF drawings can be drawn.
    static bool drawsPdf();
    // The picture, its longer side at most maxSide pixels (a PDF page is drawn to fit it); a null
    // image when the data are neither a picture nor a PDF that can be drawn.
    static QImage picture(const QByteArray& data, int maxSide = 2000);
};

}  // namespace output
