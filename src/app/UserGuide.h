#pragma once

#include <QString>

namespace app {

// The user manual, a PDF beside the program. It opens in the system's PDF reader; where none
// opens it (no reader, no file), the program says where the file is, in a message whose text
// can be selected and copied, so that the user can open it by other means.
class UserGuide {
public:
    static QString file();  // "Vellaro2 - Manuale d'Uso.pdf" in the program's folder

    // Opens the manual or says how to; false when it was not opened.
    static bool open();

    // What the user is told when the manual did not open.
    static QString notOpenedText(const QString& path, bool exists);
};

}  // namespace app
