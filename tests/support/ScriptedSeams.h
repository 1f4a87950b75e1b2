#pragma once

#include <QList>
#include <QQueue>
#include <QString>
#include <QUrl>

#include "util/Seams.h"

// Test doubles of the seams. Each answers from a script queued by the test, records what the
// program asked, and fails the running test when the program asks something nobody expected.

struct RecordedPrompt {
    QString kind;  // "information", "warning", "error", "question"
    QString title;
    QString text;
};

class ScriptedPrompts : public util::Prompts {
public:
    ScriptedPrompts();
    ~ScriptedPrompts() override;

    // Expect one more prompt; for questions, answer Yes (true) or No (false).
    void expect(const QString& kind, bool answer = true);
    void expectQuestion(bool yes) { expect(QStringLiteral("question"), yes); }
    // Expect a choice among items; answer with the item at `index` (-1: cancel).
    void expectChoice(int index);
    // Expect a password prompt, answered with the text, or cancelled when there is none.
    void expectPassword(const std::optional<QString>& typed);
    bool allAnswered() const { return script_.isEmpty(); }
    // For a suite's cleanup(): fails the test when answers it queued were never asked for (a test
    // whose expected prompt never came did not test what it says), naming them; then forgets them.
    // Says nothing more about a test that has already failed.
    void verifyAllAsked();
    const QList<RecordedPrompt>& seen() const { return seen_; }
    RecordedPrompt last() const { return seen_.isEmpty() ? RecordedPrompt{} : seen_.last(); }
    void clear();

    void information(const QString& title, const QString& text) override;
    void warning(const QString& title, const QString& text) override;
    void error(const QString& title, const QString& text) override;
    bool question(const QString& title, const QString& text, Icon icon) override;
    int choice(const QString& title, const QString& text, const QStringList& items) override;
    // The items of the last choice asked.
    QStringList lastChoices;
    std::optional<QString> password(const QString& title, const QString& text) override;

private:
    bool answer(const QString& kind, const QString& title, const QString& text);

    struct Step {
        QString kind;
        bool answer;
        int index = -1;
        std::optional<QString> typed;
    };
    Step nextStep(const QString& kind, const QString& title, const QString& text);
    QQueue<Step> script_;
    QList<RecordedPrompt> seen_;
};

class ScriptedFiles : public util::FileChooser {
public:
    ScriptedFiles();
    ~ScriptedFiles() override;
    void answer(const QString& path) { answers_.enqueue(path); }
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& title, const QString& proposedPath, const QString& filter) override;
    QString folder(const QString& title, const QString& startFolder) override;
    QString lastProposed;
    QString lastFilter;
    QString lastTitle;

private:
    QString next();
    QQueue<QString> answers_;
};

class ScriptedDesktop : public util::Desktop {
public:
    ScriptedDesktop();
    ~ScriptedDesktop() override;
    bool openFile(const QString& path) override;
    bool openUrl(const QUrl& url) override;
    bool opensFiles = true;  // false: as a system without a program for the file
    QStringList openedFiles;
    QList<QUrl> openedUrls;
};

class ScriptedMail : public util::Mail {
public:
    ScriptedMail();
    ~ScriptedMail() override;
    util::MailResult compose(const util::MailMessage& message) override;
    util::MailResult result;                // what the next compose returns
    QList<util::MailMessage> messages;      // what was composed
    QList<QStringList> attachmentsExisted;  // which attachments existed when composed
};
