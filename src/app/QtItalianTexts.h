#pragma once

class QCoreApplication;

namespace app {

// The program speaks Italian whatever the system's language: the default locale is Italian
// (date fields, calendars, month names, numbers with the decimal comma), and Qt's own dialogs
// (file choice, print preview, printer) are translated.
class QtItalianTexts {
public:
    // Sets the Italian locale as the default, then installs Qt's Italian translation. False when
    // that translation is not installed: Qt's dialogs then stay in English.
    static bool install(QCoreApplication& application);
};

}  // namespace app
