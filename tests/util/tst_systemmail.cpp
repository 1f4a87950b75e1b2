/*
 * Tests util::SystemMail::compose on systems other than Windows by putting a shell script named
 * xdg-email first on PATH. The script writes each argument it gets on its own line to args.txt and
 * exits with the code the test chose, printing a fixed line to stderr when that code is non-zero.
 * init saves PATH and makes a fresh temporary directory, installStandIn prepends the script's
 * folder, and cleanup restores PATH before removing the directory, so each test starts from the
 * system's PATH.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "util/widgets/SystemSeams.h"

// The mail seam of Linux and the other free desktops hands the message to xdg-email; a stand-in
// script records what it was given.
class SystemMailTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void attachmentsOutliveTheCallersFiles();
    void failuresCarryTheirCodeAndText();
    void withoutXdgEmail();

private:
    void installStandIn(int exitCode);
    QStringList recordedArguments() const;

    // Recreated in init and dropped in cleanup, so each test's script, arguments file and
    // attachments go with it.
    std::unique_ptr<QTemporaryDir> dir_;
    // PATH as it was before the test changed it; cleanup writes it back.
    QByteArray path_;
};

void SystemMailTest::init() {
#ifdef Q_OS_WIN
    // QSKIP in init skips the test function as well, so none of these tests run on Windows.
    QSKIP("Windows sends through Simple MAPI");
#endif
    dir_ = std::make_unique<QTemporaryDir>();
    path_ = qgetenv("PATH");
}

void SystemMailTest::cleanup() {
    qputenv("PATH", path_);
    dir_.reset();
}

void SystemMailTest::installStandIn(int exitCode) {
    const QString bin = QDir(dir_->path()).filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    QFile script(QDir(bin).filePath(QStringLiteral("xdg-email")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The two string arguments fill %1 and %2 in one pass; the exit code is an int, so a second
    // arg call fills the remaining %3.
    script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '%1'\n%2exit %3\n")
                     .arg(QDir(dir_->path()).filePath(QStringLiteral("args.txt")),
                          exitCode ? QStringLiteral("echo 'nessun programma di posta' >&2\n") : QString())
                     .arg(exitCode)
                     .toUtf8());
    script.close();
    // The script must be executable, or it could not be run by its name from PATH.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    // Prepended with ':' so that this xdg-email is found before any installed one.
    qputenv("PATH", bin.toLocal8Bit() + ':' + path_);
}

QStringList SystemMailTest::recordedArguments() const {
    QFile file(QDir(dir_->path()).filePath(QStringLiteral("args.txt")));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // SkipEmptyParts drops the empty piece after the last newline; an empty argument would also
    // vanish from the list.
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void SystemMailTest::attachmentsOutliveTheCallersFiles() {
    installStandIn(0);
    const QString pdf = QDir(dir_->path()).filePath(QStringLiteral("ES26.001 - POS.PDF"));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4");
    file.close();

    util::SystemMail mail;
    const util::MailResult result =
        mail.compose({QStringLiteral("POS"), QStringLiteral("https://www.vellaro.example/"), {pdf}, {}});
    QCOMPARE(result.status, util::MailResult::Status::Sent);
    // Removing the source right after compose returns shows that the attachment handed over is a
    // separate copy, not the caller's file.
    QFile::remove(pdf);  // the caller removes its temporary file at once

    const QStringList arguments = recordedArguments();
    QCOMPARE(arguments.mid(0, 5),
             (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("POS"),
                          QStringLiteral("--body"), QStringLiteral("https://www.vellaro.example/")}));
    QCOMPARE(arguments.value(5), QStringLiteral("--attach"));
    const QString handedOver = arguments.value(6);
    // The attachment passed on must be a different path with the same file name and the same
    // bytes.
    QVERIFY(handedOver != pdf);
    QVERIFY(handedOver.endsWith(QStringLiteral("/ES26.001 - POS.PDF")));
    QFile copy(handedOver);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray("%PDF-1.4"));
    copy.close();
    QCOMPARE(arguments.size(), 7);  // no recipient: the user writes it in the mail client
}

void SystemMailTest::failuresCarryTheirCodeAndText() {
    installStandIn(3);
    util::SystemMail mail;
    const util::MailResult result = mail.compose({QStringLiteral("Schede"), {}, {}, {}});
    // A non-zero exit from xdg-email gives Failed, with the exit code and the stderr line as the
    // result's code and text.
    QCOMPARE(result.status, util::MailResult::Status::Failed);
    QCOMPARE(result.code, 3);
    QCOMPARE(result.text, QStringLiteral("nessun programma di posta"));
}

void SystemMailTest::withoutXdgEmail() {
    // PATH names only a folder that was never created, so no xdg-email can be found and compose
    // must fail with its own message.
    qputenv("PATH", QDir(dir_->path()).filePath(QStringLiteral("empty")).toLocal8Bit());
    util::SystemMail mail;
    const util::MailResult result = mail.compose({QStringLiteral("POS"), {}, {}, {}});
    QCOMPARE(result.status, util::MailResult::Status::Failed);
    QCOMPARE(result.text, QStringLiteral("Programma di posta elettronica non disponibile."));
}

QTEST_MAIN(SystemMailTest)
#include "tst_systemmail.moc"
