#pragma once

#include <QString>

namespace util {

// Small files made of 128-byte records, of which record 1 holds one text. Two forms:
// - the password file holds a tagged value: a 16-bit little-endian type tag (8 for text), a
//   16-bit little-endian length N and N ANSI bytes (readText, writeText);
// - the settings files of the data root ("trasparenza", "accetta.ini") hold the bare text: a
//   16-bit little-endian length N and N ANSI bytes (readSetting, writeSetting).
class RecordFile {
public:
    static constexpr int kRecordLength = 128;
    static constexpr int kMaxTextLength = kRecordLength - 4;
    static constexpr int kMaxSettingLength = kRecordLength - 2;

    struct ReadResult {
        QString text;   // empty when the file or the record is empty or absent
        QString error;  // Italian, empty on success
        bool ok() const { return error.isEmpty(); }
    };

    // Reads record 1. When createIfMissing is set, an absent file is created empty.
    static ReadResult readText(const QString& path, bool createIfMissing = false);
    // Writes the text into record 1 (the file is created when absent). False on failure.
    static bool writeText(const QString& path, const QString& text, QString* error = nullptr);

    // The same for a settings file. Reading also accepts the tagged form, which earlier
    // versions of the program wrote into the settings files.
    static ReadResult readSetting(const QString& path, bool createIfMissing = false);
    static bool writeSetting(const QString& path, const QString& text, QString* error = nullptr);
};

}  // namespace util
