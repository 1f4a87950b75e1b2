#pragma once

class QCoreApplication;

namespace app {

// Qt's own dialogs (file choice, print preview, printer) speak Italian like the rest of the
// program, whatever the system's language.
class QtItalianTexts {
public:
    // False when Qt's Italian translation is not installed: those dialogs then stay in English.
    static bool install(QCoreApplication& application);
};

}  // namespace app
