#include "app/LockKeys.h"

#include <QGuiApplication>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

// Last: the X11 headers define macros (None, Bool, KeyPress, ...) that would clash with Qt's names.
#ifdef VELLARO_HAS_X11
#include <X11/XKBlib.h>
#endif

namespace app {

namespace {

#ifdef VELLARO_HAS_X11
Display* x11Display() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// The XKB indicator named "Caps Lock" or "Num Lock": -1 when the server has none of that name.
int indicatorState(Display* display, const char* name) {
    const Atom atom = XInternAtom(display, name, True);
    if (atom == 0) {
        return -1;
    }
    int index = 0;
    int state = 0;
    if (!XkbGetNamedIndicator(display, atom, &index, &state, nullptr, nullptr)) {
        return -1;
    }
    return state ? 1 : 0;
}
#endif

}  // namespace

bool LockKeys::readable() {
#if defined(Q_OS_WIN)
    return true;
#elif defined(VELLARO_HAS_X11)
    Display* display = x11Display();
    return display && indicatorState(display, "Caps Lock") >= 0 && indicatorState(display, "Num Lock") >= 0;
#else
    return false;
#endif
}

bool LockKeys::isOn(Key key) {
#if defined(Q_OS_WIN)
    return (GetKeyState(key == Key::CapsLock ? VK_CAPITAL : VK_NUMLOCK) & 1) != 0;
#elif defined(VELLARO_HAS_X11)
    Display* display = x11Display();
    return display && indicatorState(display, key == Key::CapsLock ? "Caps Lock" : "Num Lock") == 1;
#else
    Q_UNUSED(key);
    return false;
#endif
}

}  // namespace app
