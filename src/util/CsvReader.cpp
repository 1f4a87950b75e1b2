#include "util/CsvReader.h"

#include <QStringDecoder>
#include <atomic>

namespace util {

namespace {

std::atomic<qint64> linesReadSoFar{0};

const QString kMisplacedQuote = QStringLiteral(
    "virgolette fuori posto (un campo che contiene virgolette va scritto tutto tra virgolette, con le "
    "virgolette interne raddoppiate)");
const QString kTextAfterQuote = QStringLiteral("testo dopo la chiusura delle virgolette");
const QString kQuoteNeverClosed = QStringLiteral("virgolette aperte e mai chiuse");

// The line of the first byte that is not UTF-8, or 0 when the whole text is.
int firstBadUtf8Line(const QByteArray& bytes) {
    int line = 1;
    for (qsizetype start = 0; start < bytes.size(); ++line) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        // Each line on its own: a sequence cut short at the end of a line is an error.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The decoder works when its result is taken as a text.
        const QString text = decoder.decode(QByteArrayView(bytes).sliced(start, end - start));
        if (decoder.hasError()) {
            return line;
        }
        start = end;
    }
    return 0;
}

QChar separatorOf(QStringView text, const CsvReader::Options& options) {
    if (!options.separator.isNull()) {
        return options.separator;
    }
    if (!options.semicolons) {
        return u',';
    }
    qsizetype lineEnd = 0;
    while (lineEnd < text.size() && text.at(lineEnd) != u'\n' && text.at(lineEnd) != u'\r') {
        ++lineEnd;
    }
    const QStringView firstLine = text.left(lineEnd);
    return firstLine.contains(u';') && !firstLine.contains(u',') ? u';' : u',';
}

bool isBlank(const CsvReader::Record& record) {
    return record.fields.size() == 1 && !record.quoted.first() && record.fields.first().trimmed().isEmpty();
}

// A run of an odd number of double quotes: read inside quotes, such a run ends the field with its
// last quote (a run of an even number is only doubled quotes). So the quote that opens a field is
// closed by its own run when that run is even, or else by the first odd run after it.
struct OddRun {
    qsizetype end = 0;   // the position of its last quote
    bool clean = false;  // followed by blanks and then a separator, a line end or the end of the text
};

QList<OddRun> oddRunsOf(QStringView text, QChar separator) {
    QList<OddRun> runs;
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i) != u'"') {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && text.at(i) == u'"') {
            ++i;
        }
        if ((i - start) % 2 == 1) {
            qsizetype next = i;
            while (next < text.size() && (text.at(next) == u' ' || text.at(next) == u'\t')) {
                ++next;
            }
            const bool clean =
                next == text.size() || text.at(next) == separator || text.at(next) == u'\n' || text.at(next) == u'\r';
            runs.append({i - 1, clean});
        }
    }
    return runs;
}

// The one pass over the text.
class Pass {
public:
    Pass(QStringView text, QChar separator)
        : text_(text), separator_(separator), oddRuns_(oddRunsOf(text, separator)) {}

    void run(CsvReader::Result* result, const CsvReader::Progress& progress) {
        result_ = result;
        const qsizetype size = text_.size();
        for (qsizetype i = 0; i < size; ++i) {
            if (progress && (i & 0xFFFF) == 0) {
                progress(i, size);
            }
            const QChar c = text_.at(i);
            if (c == u'\r' || c == u'\n') {
                if (c == u'\r' && i + 1 < size && text_.at(i + 1) == u'\n') {
                    ++i;  // a Windows line end is one line end
                }
                lineEnd();
            } else if (!skipping_) {
                i = character(i);
            }
        }
        if (!skipping_ && (!field_.isEmpty() || !record_.fields.isEmpty() || wasQuoted_)) {
            endRecord();
        }
        const bool endsWithLineEnd = size > 0 && (text_.back() == u'\n' || text_.back() == u'\r');
        linesReadSoFar += size == 0 ? 0 : (endsWithLineEnd ? line_ - 1 : line_);
        if (progress) {
            progress(size, size);
        }
    }

private:
    void lineEnd() {
        ++line_;
        if (quoted_) {
            field_ += u'\n';  // a line break inside the field, whatever the file's line ends
            return;
        }
        if (!skipping_) {
            endRecord();
        }
        skipping_ = false;
        startRecord();
    }

    // Reads the character at i outside line ends; gives the position of the last character used.
    qsizetype character(qsizetype i) {
        const QChar c = text_.at(i);
        if (quoted_) {
            if (c != u'"') {
                field_ += c;
            } else if (i + 1 < text_.size() && text_.at(i + 1) == u'"') {
                field_ += u'"';
                return i + 1;
            } else {
                quoted_ = false;
                wasQuoted_ = true;
            }
            return i;
        }
        if (c == separator_) {
            endField();
        } else if (c == u'"') {
            if (wasQuoted_ || !field_.trimmed().isEmpty()) {
                fault(kMisplacedQuote);
                return i;
            }
            if (!closesWell(i)) {
                fault(kQuoteNeverClosed);
                return i;
            }
            field_.clear();  // blanks before the opening quote
            quoted_ = true;
        } else if (wasQuoted_) {
            if (!c.isSpace()) {
                fault(kTextAfterQuote);
            }
        } else {
            field_ += c;
        }
        return i;
    }

    // Whether the quote at i, opening a field, is closed as a field is: on its own line, or on a
    // later one (a field with line breaks) by a quote that a separator or a line end follows. A
    // quote that only text on a later line closes is a stray one, a fault of its own line.
    bool closesWell(qsizetype i) {
        qsizetype run = 1;
        while (i + run < text_.size() && text_.at(i + run) == u'"') {
            ++run;
        }
        if (run % 2 == 0) {
            return true;  // closed by its own run
        }
        while (nextOddRun_ < oddRuns_.size() && oddRuns_.at(nextOddRun_).end < i + run) {
            ++nextOddRun_;  // the runs before this one, and this one
        }
        if (nextOddRun_ == oddRuns_.size()) {
            return false;
        }
        const OddRun& closing = oddRuns_.at(nextOddRun_);
        if (closing.clean) {
            return true;
        }
        for (qsizetype at = i + run; at < closing.end; ++at) {
            if (text_.at(at) == u'\n' || text_.at(at) == u'\r') {
                return false;
            }
        }
        return true;  // on this line: the text after it is told as such
    }

    // The record is left out and the rest of the line passed over.
    void fault(const QString& reason) {
        CsvReader::Problem problem{line_, record_.line, reason};
        if (record_.line != line_) {
            problem.reason += QStringLiteral(" (nel record che inizia alla riga %1)").arg(record_.line);
        }
        result_->problems.append(problem);
        skipping_ = true;
        quoted_ = false;
    }

    void endField() {
        record_.fields.append(field_);
        record_.quoted.append(wasQuoted_);
        field_.clear();
        wasQuoted_ = false;
    }

    void endRecord() {
        endField();
        if (!isBlank(record_)) {
            result_->records.append(record_);
        }
    }

    void startRecord() {
        record_ = CsvReader::Record{line_, {}, {}};
        field_.clear();
        wasQuoted_ = false;
    }

    QStringView text_;
    QChar separator_;
    QList<OddRun> oddRuns_;
    qsizetype nextOddRun_ = 0;  // the first of oddRuns_ that may close a quote still to come
    CsvReader::Result* result_ = nullptr;
    int line_ = 1;
    CsvReader::Record record_{1, {}, {}};
    QString field_;
    bool quoted_ = false;     // inside a quoted field
    bool wasQuoted_ = false;  // the current field was quoted and its closing quote read
    bool skipping_ = false;   // a fault was found on this line: the rest of it is passed over
};

}  // namespace

QVariant CsvReader::Record::value(qsizetype index) const {
    if (index < 0 || index >= fields.size()) {
        return {};
    }
    const QString& text = fields.at(index);
    return text.isEmpty() && !quoted.value(index) ? QVariant() : QVariant(text);
}

QVariantList CsvReader::Record::values() const {
    QVariantList list;
    list.reserve(fields.size());
    for (qsizetype i = 0; i < fields.size(); ++i) {
        list.append(value(i));
    }
    return list;
}

QString CsvReader::Problem::text() const {
    return QStringLiteral("riga %1: %2").arg(line).arg(reason);
}

CsvReader::Result CsvReader::read(QStringView text, const Options& options, const Progress& progress) {
    if (text.startsWith(QChar(0xFEFF))) {
        text = text.sliced(1);
    }
    Result result;
    result.separator = separatorOf(text, options);
    Pass(text, result.separator).run(&result, progress);
    return result;
}

bool CsvReader::decodeUtf8(const QByteArray& bytes, QString* text, QString* error) {
    // Stateless: a sequence cut short at the end is an error too. The byte order mark is skipped.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *text = decoder.decode(bytes);
    if (decoder.hasError()) {
        text->clear();
        *error = QStringLiteral("riga %1: il testo non è in codifica UTF-8").arg(qMax(1, firstBadUtf8Line(bytes)));
        return false;
    }
    return true;
}

bool CsvReader::parse(const QByteArray& bytes, QList<Record>* records, QString* error, const Options& options) {
    records->clear();
    QString text;
    if (!decodeUtf8(bytes, &text, error)) {
        return false;
    }
    Result result = read(text, options);
    if (!result.problems.isEmpty()) {
        *error = result.problems.first().text();
        return false;
    }
    *records = std::move(result.records);
    return true;
}

qint64 CsvReader::linesRead() {
    return linesReadSoFar.load();
}

}  // namespace util
