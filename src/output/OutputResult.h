#pragma once

#include <QString>

namespace output {

// The outcome of an output: success, or the Italian text that tells the user what went wrong.
struct OutputResult {
    QString error;

    bool ok() const { return error.isEmpty(); }
    explicit operator bool() const { return ok(); }
};

}  // namespace output
