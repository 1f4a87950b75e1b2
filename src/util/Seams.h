#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace util {

// Everything that asks a person something, opens another program or sends mail goes through
// these interfaces, so that every window can be driven by a test without a person.

class Prompts {
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    virtual ~Prompts() = default;
    virtual void information(const QString& title, const QString& text) = 0;
    virtual void warning(const QString& title, const QString& text) = 0;
    virtual void error(const QString& title, const QString& text) = 0;  // critical icon, OK
    // A Yes/No question; true for Yes.
    virtual bool question(const QString& title, const QString& text, Icon icon = Icon::Question) = 0;
    // One of the items, by its position; -1 when the person cancels.
    virtual int choice(const QString& title, const QString& text, const QStringList& items) = 0;
    // Asks for a password, typed hidden; nothing when the user cancels.
    virtual std::optional<QString> password(const QString& title, const QString& text) = 0;
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // Empty text when the user cancels. Saving asks before replacing an existing file.
    virtual QString openFile(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString saveFile(const QString& title, const QString& proposedPath, const QString& filter) = 0;
    // A folder, starting from the one given; empty text when the user cancels.
    virtual QString folder(const QString& title, const QString& startFolder) = 0;
};

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool openFile(const QString& path) = 0;  // with its associated program
    virtual bool openUrl(const QUrl& url) = 0;       // web pages and mailto links
};

struct MailMessage {
    QString subject;
    QString body;
    QStringList attachments;  // file paths
    QStringList recipients;   // may be empty: the user fills them in
};

struct MailResult {
    enum class Status { Sent, Cancelled, Failed };
    Status status = Status::Sent;
    int code = 0;
    QString text;
};

class Mail {
public:
    virtual ~Mail() = default;
    // Opens the system's mail client with the message ready to send.
    virtual MailResult compose(const MailMessage& message) = 0;
};

// The process-wide implementations. Production ones are installed at start-up; tests install
// scripted ones. The seams do not own what they are given.
class Seams {
public:
    static Prompts& prompts();
    static FileChooser& files();
    static Desktop& desktop();
    static Mail& mail();

    static void setPrompts(Prompts* prompts);
    static void setFiles(FileChooser* files);
    static void setDesktop(Desktop* desktop);
    static void setMail(Mail* mail);
};

}  // namespace util
