#include "output/OdtExporter.h"

#include <QBuffer>
#include <QDir>
#include <QSaveFile>
#include <QTextDocumentWriter>

#include "output/ReportDocument.h"

namespace output {

namespace {

QString cannotWrite(const QString& path) {
    return QStringLiteral(
               "Impossibile scrivere il documento \"%1\": controllare che la cartella esista e che il "
               "file non sia aperto in un altro programma.")
        .arg(QDir::toNativeSeparators(path));
}

}  // namespace

OutputResult OdtExporter::write(const ReportDocument& document, const QString& path) {
    QSaveFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly)) {
        return {cannotWrite(path)};
    }
    // The writer closes its device when done, which a save file must not be: it writes to memory.
    QBuffer buffer;
    const std::unique_ptr<QTextDocument> copy = document.editableCopy();
    QTextDocumentWriter writer(&buffer, "odf");
    if (!writer.write(copy.get()) || file.write(buffer.data()) != buffer.size() || !file.commit()) {
        return {cannotWrite(path)};
    }
    return {};
}

}  // namespace output
