/*
 * Prints one firm's registry data as a sub-report. reportStart() decides from the first row
 * whether a logo image or the firm's name heads the output. formatDetail() then lays out each row
 * with that choice, followed by the code and tax fields and the seat box.
 */
#include "output/FirmDetailsReport.h"

#include <QFileInfo>
#include <QImageReader>

#include "output/RegistrySeatBox.h"
#include "output/ReportComposer.h"

namespace output {

namespace {

const QString kLogo = QStringLiteral("Image1");
const QString kNameLabel = QStringLiteral("LabelNome");

}  // namespace

FirmDetailsReport::FirmDetailsReport(QList<store::DbRow> firmRows) : Report(QStringLiteral("StampaAziende")) {
    setPreviewCaption(QStringLiteral("Stampa Anagrafica Aziende"));
    setRows(std::move(firmRows));
}

QString FirmDetailsReport::logoPath(const store::DbRow& row) {
    const QString name = row.text(QStringLiteral("Immagine")).trimmed();
    // The folder is joined to the file name as it stands, so it must end with a path separator.
    return name.isEmpty() ? QString() : row.text(QStringLiteral("immaginedir")).trimmed() + name;
}

void FirmDetailsReport::reportStart() {
    if (rows().isEmpty()) {
        return;
    }
    const store::DbRow& firm = rows().first();
    const QString path = logoPath(firm);
    QImage logo;
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        QImageReader reader(path);
        // Applies the orientation stored in the image file, such as an EXIF rotation.
        reader.setAutoTransform(true);
        logo = reader.read();
    }
    // A missing or unreadable file leaves the logo null, so the name label is shown instead.
    if (!logo.isNull()) {
        setImage(kLogo, logo);
        label(kNameLabel).visible = false;
    } else {
        // The label carries the 'rag_sociale' field, visible, at the top of its band.
        label(kNameLabel) = {firm.text(QStringLiteral("rag_sociale")), true, 0};
    }
}

void FirmDetailsReport::formatDetail(ReportComposer& c, const store::DbRow& row) {
    // image() returns false when no image was set, and the name label is drawn in its place.
    if (!c.image(image(kLogo), QSizeF(80, 35), Qt::AlignLeft)) {
        c.label(label(kNameLabel), TextStyle::Title);
    }
    c.spacing(4);
    c.fields({{QStringLiteral("Codice Azienda"), row.text(QStringLiteral("cod_lavori"))},
              {QStringLiteral("Tipologia"), row.text(QStringLiteral("cod_tipologia"))},
              {QStringLiteral("Partita IVA"), row.text(QStringLiteral("part_iva"))},
              {QStringLiteral("Codice Fiscale"), row.text(QStringLiteral("cod_fiscale"))}},
             2);
    c.spacing(3);
    RegistrySeatBox::compose(c, row);
}

}  // namespace output
