#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace util {

// A ZIP archive made in memory, the container of an OpenDocument file and of the program's
// backups: each entry is stored as given or deflated, in the order it was added.
class ZipArchive {
public:
    enum class Method { Store, Deflate };

    struct File {
        QString name;
        QByteArray data;      // empty for a deflated entry
        bool packed = false;  // deflated: only its name is read
    };
    // The entries of an archive, the stored ones (not deflated) with their data, each checked
    // against its checksum; false with the reason (in Italian) when the bytes are not an archive or
    // are damaged (a file cut short, for one).
    static bool read(const QByteArray& archive, QList<File>* files, QString* error);

    void add(const QString& name, const QByteArray& data, Method method = Method::Deflate);
    QByteArray bytes() const;

    static quint32 crc32(const QByteArray& data);

private:
    struct Entry {
        QByteArray name;
        QByteArray packed;
        quint32 crc = 0;
        qint64 size = 0;
        bool deflated = false;
    };
    QList<Entry> entries_;
};

}  // namespace util
