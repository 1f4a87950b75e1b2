/*
 * Reads one line of a secret from standard input after printing the prompt to standard error, or
 * hands the call to a replacement source when one is set. While the line is read, an EchoOff
 * object switches the terminal's echo off and restores it on scope exit.
 */
#include "util/SecretInput.h"

#include <QByteArray>
#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace util {

namespace {

SecretInput::Source& replacement() {
    static SecretInput::Source source;
    return source;
}

// Turns the terminal's echo off for as long as it lives, when standard input is a terminal.
class EchoOff {
public:
    EchoOff() {
#ifdef Q_OS_WIN
        handle_ = GetStdHandle(STD_INPUT_HANDLE);
        active_ = _isatty(_fileno(stdin)) && GetConsoleMode(handle_, &saved_) &&
                  SetConsoleMode(handle_, saved_ & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
#else
        active_ = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved_) == 0;
        if (active_) {
            termios quiet = saved_;
            quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            // active_ ends true only if the change took effect, so the destructor restores only
            // what was changed; TCSAFLUSH also discards input typed before the prompt and not yet
            // read.
            active_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
        }
#endif
    }
    ~EchoOff() {
        if (!active_) {
            return;
        }
#ifdef Q_OS_WIN
        SetConsoleMode(handle_, saved_);
#else
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
#endif
        std::fputc('\n', stderr);  // the Enter the terminal did not echo
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    bool active_ = false;
#ifdef Q_OS_WIN
    HANDLE handle_ = nullptr;
    DWORD saved_ = 0;
#else
    termios saved_{};
#endif
};

}  // namespace

std::optional<QString> SecretInput::read(const QString& prompt) {
    if (replacement()) {
        return replacement()(prompt);
    }
    std::fputs(prompt.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    // Built after the prompt is flushed and destroyed on return, so echo is off only while the
    // line is read.
    const EchoOff quiet;
    QByteArray line;
    for (int c = std::fgetc(stdin); c != EOF && c != '\n'; c = std::fgetc(stdin)) {
        line.append(static_cast<char>(c));
    }
    // Only end of input with nothing read gives nothing. An empty line ended by Enter is an empty
    // password, and a last line without a newline is kept.
    if (line.isEmpty() && std::feof(stdin)) {
        return std::nullopt;
    }
    // Drops the carriage return of a CRLF line end.
    if (line.endsWith('\r')) {
        line.chop(1);
    }
    return QString::fromLocal8Bit(line);
}

void SecretInput::setSource(Source source) {
    replacement() = std::move(source);
}

}  // namespace util
