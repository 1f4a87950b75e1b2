#pragma once

#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "util/Seams.h"

namespace util {

// The production implementations of the seams: message boxes, file dialogs, the desktop's
// associated programs and the system's mail client.

class MessageBoxPrompts : public Prompts {
public:
    void information(const QString& title, const QString& text) override;
    void warning(const QString& title, const QString& text) override;
    void error(const QString& title, const QString& text) override;
    bool question(const QString& title, const QString& text, Icon icon) override;
    int choice(const QString& title, const QString& text, const QStringList& items) override;
    std::optional<QString> password(const QString& title, const QString& text) override;
};

class DialogFileChooser : public FileChooser {
public:
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& title, const QString& proposedPath, const QString& filter) override;
    QString folder(const QString& title, const QString& startFolder) override;
};

class SystemDesktop : public Desktop {
public:
    bool openFile(const QString& path) override;
    bool openUrl(const QUrl& url) override;
};

// Windows: Simple MAPI, loaded at run time. Elsewhere: xdg-email.
class SystemMail : public Mail {
public:
    SystemMail();
    ~SystemMail() override;
    MailResult compose(const MailMessage& message) override;

private:
    // Where the mail client is not modal (xdg-email hands the message over and returns), it reads
    // the attachments whenever it likes: it gets copies of its own, kept until the program ends.
    std::vector<std::unique_ptr<QTemporaryDir>> handedOver_;
};

// Installs the production seams for the life of the program.
void installSystemSeams();

}  // namespace util
