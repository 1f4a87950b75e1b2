#pragma once

namespace app {

// The state of the caps-lock and num-lock keys, where the system tells it: on Windows from the
// keyboard state, on X11 from the keyboard's indicators (XKB). Elsewhere (Wayland, no screen)
// it cannot be read, and an indicator of it would be a dead one.
class LockKeys {
public:
    enum class Key { CapsLock, NumLock };

    static bool readable();
    // False where the state cannot be read.
    static bool isOn(Key key);
};

}  // namespace app
