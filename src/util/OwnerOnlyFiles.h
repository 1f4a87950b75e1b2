#pragma once

#include <QString>

namespace util {

// Files and folders the program creates are its user's only (0600 / 0700), or also the group's
// (0660 / 0770) where the data root is shared with a group, which its group-writable folder
// says; never readable by the other users of the computer. On Windows the data root's
// permissions are those of its folder, set by the installer: nothing here changes them.
class OwnerOnlyFiles {
public:
    // Sets the process's file-creation mask from the data root's mode (owner only when the data
    // root does not exist yet). Called first thing at start, before anything is created.
    static void applyFor(const QString& dataRoot);
    // The mask in use: 077 (owner only) or 007 (group too).
    static int mask();
    // Gives a file the mode of one the program creates; for copies, which keep their source's mode.
    static void fit(const QString& path);
    // Takes away from the files and folders in the data root what the mask does not allow: the
    // files an earlier version left readable by everyone.
    static void tighten(const QString& folder);
};

}  // namespace util
