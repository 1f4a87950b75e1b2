/*
 * Test doubles for the util::Seams prompts, file dialogs, desktop and mail. Each one installs
 * itself as the global seam when constructed and removes itself when destroyed, so it must outlive
 * the code under test. Prompts and file dialogs take their answers in order from queues filled by
 * the test, and record what was asked. A call that finds no queued answer, or the wrong kind of
 * answer, fails the running test. Desktop and mail only record calls and return values set by the
 * test.
 */
#include "ScriptedSeams.h"

#include <QFileInfo>
#include <QTest>

ScriptedPrompts::ScriptedPrompts() {
    util::Seams::setPrompts(this);
}
ScriptedPrompts::~ScriptedPrompts() {
    util::Seams::setPrompts(nullptr);
}

void ScriptedPrompts::expect(const QString& kind, bool answer) {
    // For "question" the answer is Yes or No. For "information", "warning" and "error" the answer
    // is read but then ignored.
    script_.enqueue({kind, answer, -1, std::nullopt});
}

void ScriptedPrompts::expectPassword(const std::optional<QString>& typed) {
    // A missing text means the prompt is answered as cancelled: answer is false and typed is
    // empty.
    script_.enqueue({QStringLiteral("password"), typed.has_value(), -1, typed});
}

void ScriptedPrompts::expectChoice(int index) {
    // A negative index is queued as a cancel, so choice() returns -1.
    script_.enqueue({QStringLiteral("choice"), index >= 0, index, std::nullopt});
}

void ScriptedPrompts::verifyAllAsked() {
    if (script_.isEmpty()) {
        return;
    }
    QStringList unasked;
    for (const Step& step : script_) {
        unasked.append(step.kind == QLatin1String("question")
                           ? (step.answer ? QStringLiteral("question (Yes)") : QStringLiteral("question (No)"))
                           : step.kind);
    }
    // The queue is cleared before reporting, so the next test starts clean even when this one
    // fails.
    script_.clear();
    if (!QTest::currentTestFailed()) {
        const QByteArray message = ("expected but never shown: " + unasked.join(QStringLiteral(", "))).toUtf8();
        QTest::qFail(message.constData(), __FILE__, __LINE__);
    }
}

void ScriptedPrompts::clear() {
    script_.clear();
    seen_.clear();
}

ScriptedPrompts::Step ScriptedPrompts::nextStep(const QString& kind, const QString& title, const QString& text) {
    // Every call is recorded in seen_, even when it is unexpected.
    seen_.append({kind, title, text});
    if (script_.isEmpty()) {
        const QByteArray message = ("unexpected " + kind + " \"" + title + "\": " + text).toUtf8();
        QTest::qFail(message.constData(), __FILE__, __LINE__);
        // The answer is negative: No, index -1 and no password text. qFail records the failure but
        // does not stop the caller, so the program goes on with this answer.
        return {kind, false, -1, std::nullopt};
    }
    const Step step = script_.dequeue();
    if (step.kind != kind) {
        const QByteArray message = ("expected a " + step.kind + ", got " + kind + ": " + text).toUtf8();
        // On a kind mismatch the step is still used up and returned, so later steps stay in line
        // with later prompts.
        QTest::qFail(message.constData(), __FILE__, __LINE__);
    }
    return step;
}

bool ScriptedPrompts::answer(const QString& kind, const QString& title, const QString& text) {
    return nextStep(kind, title, text).answer;
}

std::optional<QString> ScriptedPrompts::password(const QString& title, const QString& text) {
    return nextStep(QStringLiteral("password"), title, text).typed;
}

void ScriptedPrompts::information(const QString& title, const QString& text) {
    answer(QStringLiteral("information"), title, text);
}

void ScriptedPrompts::warning(const QString& title, const QString& text) {
    answer(QStringLiteral("warning"), title, text);
}

void ScriptedPrompts::error(const QString& title, const QString& text) {
    answer(QStringLiteral("error"), title, text);
}

// The icon plays no part in matching or answering.
bool ScriptedPrompts::question(const QString& title, const QString& text, Icon) {
    return answer(QStringLiteral("question"), title, text);
}

int ScriptedPrompts::choice(const QString& title, const QString& text, const QStringList& items) {
    // The items are stored before the step is checked, so they are there even for an unexpected
    // choice.
    lastChoices = items;
    const Step step = nextStep(QStringLiteral("choice"), title, text);
    return step.answer ? step.index : -1;
}

ScriptedFiles::ScriptedFiles() {
    util::Seams::setFiles(this);
}
ScriptedFiles::~ScriptedFiles() {
    util::Seams::setFiles(nullptr);
}

QString ScriptedFiles::next() {
    // With nothing queued, the test fails and the dialog returns an empty path.
    if (answers_.isEmpty()) {
        QTest::qFail("unexpected file dialog", __FILE__, __LINE__);
        return {};
    }
    return answers_.dequeue();
}

QString ScriptedFiles::openFile(const QString& title, const QString& folder, const QString& filter) {
    lastTitle = title;
    lastProposed = folder;
    lastFilter = filter;
    return next();
}

QString ScriptedFiles::saveFile(const QString& title, const QString& proposedPath, const QString& filter) {
    lastTitle = title;
    lastProposed = proposedPath;
    lastFilter = filter;
    return next();
}

// No filter is taken here, so lastFilter keeps the value from the previous open or save dialog.
QString ScriptedFiles::folder(const QString& title, const QString& startFolder) {
    lastTitle = title;
    lastProposed = startFolder;
    return next();
}

ScriptedDesktop::ScriptedDesktop() {
    util::Seams::setDesktop(this);
}
ScriptedDesktop::~ScriptedDesktop() {
    util::Seams::setDesktop(nullptr);
}

// The path is recorded whether or not opensFiles lets the call succeed.
bool ScriptedDesktop::openFile(const QString& path) {
    openedFiles << path;
    return opensFiles;
}

bool ScriptedDesktop::openUrl(const QUrl& url) {
    openedUrls << url;
    return true;
}

ScriptedMail::ScriptedMail() {
    util::Seams::setMail(this);
}
ScriptedMail::~ScriptedMail() {
    util::Seams::setMail(nullptr);
}

util::MailResult ScriptedMail::compose(const util::MailMessage& message) {
    messages << message;
    QStringList existing;
    for (const QString& path : message.attachments) {
        // Existence is checked at compose time because the program may delete the attachment files
        // later.
        if (QFileInfo::exists(path)) {
            existing << path;
        }
    }
    attachmentsExisted << existing;
    return result;
}
