/*
 * Chooses the process's file-creation mask from the data root's group-write bit and remembers it.
 * The mask then sets the mode of copied files and strips disallowed bits from everything under a
 * folder. On Windows every call does nothing and mask returns 0.
 */
#include "util/OwnerOnlyFiles.h"

#include <QDirIterator>
#include <QFileInfo>
#include <atomic>
#include <filesystem>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace util {

#ifndef Q_OS_WIN
namespace {

constexpr int kOwnerOnly = 077;
constexpr int kGroupToo = 007;

std::atomic<int>& chosenMask() {
    // The value is -1 until applyFor runs; it is atomic so that threads always read a whole value.
    static std::atomic<int> value{-1};
    return value;
}

std::filesystem::path pathOf(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

}  // namespace
#endif

void OwnerOnlyFiles::applyFor(const QString& dataRoot) {
#ifdef Q_OS_WIN
    Q_UNUSED(dataRoot);
#else
    std::error_code error;
    const auto status = std::filesystem::status(pathOf(dataRoot), error);
    // A missing or unreadable root, or one that is not a folder, gets the owner-only mask.
    const bool shared = !error && std::filesystem::is_directory(status) &&
                        (status.permissions() & std::filesystem::perms::group_write) != std::filesystem::perms::none;
    const int value = shared ? kGroupToo : kOwnerOnly;
    ::umask(static_cast<mode_t>(value));
    chosenMask() = value;
#endif
}

int OwnerOnlyFiles::mask() {
#ifdef Q_OS_WIN
    return 0;
#else
    if (chosenMask() < 0) {
        // Before applyFor has run, the mask is read by setting and then restoring it; for that
        // moment the process mask is 077.
        const mode_t current = ::umask(kOwnerOnly);  // read it: umask has no getter
        ::umask(current);
        return static_cast<int>(current);
    }
    return chosenMask();
#endif
}

void OwnerOnlyFiles::fit(const QString& path) {
#ifdef Q_OS_WIN
    Q_UNUSED(path);
#else
    std::error_code error;
    const bool folder = std::filesystem::is_directory(pathOf(path), error);
    // Example: mask 077 gives 0600 for a file and 0700 for a folder, and mask 007 gives 0660 and
    // 0770.
    const auto mode = static_cast<std::filesystem::perms>((folder ? 0777 : 0666) & ~mask());
    std::filesystem::permissions(pathOf(path), mode, std::filesystem::perm_options::replace, error);
#endif
}

void OwnerOnlyFiles::tighten(const QString& folder) {
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
#else
    const auto forbidden = static_cast<std::filesystem::perms>(mask());
    const auto tightenOne = [forbidden](const QString& path) {
        std::error_code error;
        const auto status = std::filesystem::symlink_status(pathOf(path), error);
        // Symlinks are skipped so that their targets, which may lie outside the folder, are left
        // alone; entries that already lack every forbidden bit are not touched.
        if (error || std::filesystem::is_symlink(status) ||
            (status.permissions() & forbidden) == std::filesystem::perms::none) {
            return;
        }
        // Files of another user of a shared data root are theirs to change: the failure is ignored.
        std::filesystem::permissions(pathOf(path), forbidden, std::filesystem::perm_options::remove, error);
    };
    if (!QFileInfo(folder).isDir()) {
        return;
    }
    tightenOne(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        tightenOne(it.next());
    }
#endif
}

}  // namespace util
