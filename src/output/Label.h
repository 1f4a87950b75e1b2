#pragma once

#include <QString>

namespace output {

// A named text of a report that the program may change before the report runs.
struct Label {
    QString caption;
    bool visible = true;
    int top = 0;  // twips from the top of the band that holds the label
};

}  // namespace output
