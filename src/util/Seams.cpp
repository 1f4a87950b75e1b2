/*
 * Keeps one process-wide pointer per seam. Each setter stores its pointer without taking
 * ownership, and each getter returns it, or throws std::logic_error while none is installed.
 */
#include "util/Seams.h"

#include <stdexcept>

namespace util {

namespace {

struct Installed {
    Prompts* prompts = nullptr;
    FileChooser* files = nullptr;
    Desktop* desktop = nullptr;
    Mail* mail = nullptr;
};

// A function-local static, built on first use, so setters and getters reach it whatever the order
// of static initialisation.
Installed& installed() {
    static Installed seams;
    return seams;
}

template <typename T>
T& require(T* seam, const char* name) {
    if (!seam) {
        throw std::logic_error(std::string("no implementation installed for ") + name);
    }
    return *seam;
}

}  // namespace

Prompts& Seams::prompts() {
    return require(installed().prompts, "prompts");
}
FileChooser& Seams::files() {
    return require(installed().files, "file chooser");
}
Desktop& Seams::desktop() {
    return require(installed().desktop, "desktop");
}
Mail& Seams::mail() {
    return require(installed().mail, "mail");
}

// Passing nullptr uninstalls the seam, and the next prompts() call throws.
void Seams::setPrompts(Prompts* prompts) {
    installed().prompts = prompts;
}
void Seams::setFiles(FileChooser* files) {
    installed().files = files;
}
void Seams::setDesktop(Desktop* desktop) {
    installed().desktop = desktop;
}
void Seams::setMail(Mail* mail) {
    installed().mail = mail;
}

}  // namespace util
