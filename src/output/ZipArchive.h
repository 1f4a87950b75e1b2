#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace output {

// A ZIP archive made in memory, the container of an OpenDocument file: each entry is stored as
// given or deflated, in the order it was added.
class ZipArchive {
public:
    enum class Method { Store, Deflate };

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

}  // namespace output
