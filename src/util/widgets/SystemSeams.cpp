/*
 * Implements the program's prompt, file-chooser, desktop and mail seams with Qt dialogs,
 * QDesktopServices and the system mail client, and registers them with Seams. Each dialog is
 * parented to the application's active window, if there is one. Mail composing has two builds. On
 * Windows, Simple MAPI is loaded at run time and the message goes to MAPISendMail. Elsewhere,
 * xdg-email is run on copies of the attachments, held in temporary folders that the SystemMail
 * object keeps. installSystemSeams registers function-static instances, which live until the
 * program exits.
 */
#include "util/widgets/SystemSeams.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>

#include "util/FileCopy.h"

#ifdef Q_OS_WIN
#include <mapi.h>
#include <windows.h>
#endif

namespace util {

namespace {

// Maps the seam's icon onto QMessageBox's; None, or any value the switch does not list, gives
// NoIcon.
QMessageBox::Icon boxIcon(Prompts::Icon icon) {
    switch (icon) {
        case Prompts::Icon::Information:
            return QMessageBox::Information;
        case Prompts::Icon::Warning:
            return QMessageBox::Warning;
        case Prompts::Icon::Critical:
            return QMessageBox::Critical;
        case Prompts::Icon::Question:
            return QMessageBox::Question;
        case Prompts::Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

void showBox(QMessageBox::Icon icon, const QString& title, const QString& text) {
    // exec makes the box modal; with no active window it has no parent.
    QMessageBox box(icon, title, text, QMessageBox::Ok, QApplication::activeWindow());
    // A message may name a file or a folder: its text can be selected and copied.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}

}  // namespace

void MessageBoxPrompts::information(const QString& title, const QString& text) {
    showBox(QMessageBox::Information, title, text);
}

void MessageBoxPrompts::warning(const QString& title, const QString& text) {
    showBox(QMessageBox::Warning, title, text);
}

void MessageBoxPrompts::error(const QString& title, const QString& text) {
    showBox(QMessageBox::Critical, title, text);
}

// Builds its own Sì and No buttons with Sì as the default, so Enter answers yes; any other
// outcome, including closing the box, returns false.
bool MessageBoxPrompts::question(const QString& title, const QString& text, Icon icon) {
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton* yes = box.addButton(QStringLiteral("Sì"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    return box.clickedButton() == yes;
}

// The dialog is not editable and starts on item 0; the result is the chosen text's index in items,
// the first match when texts repeat, or -1 when cancelled.
int MessageBoxPrompts::choice(const QString& title, const QString& text, const QStringList& items) {
    bool chosen = false;
    const QString item = QInputDialog::getItem(QApplication::activeWindow(), title, text, items, 0, false, &chosen);
    return chosen ? static_cast<int>(items.indexOf(item)) : -1;
}

// std::nullopt tells a cancelled dialog apart from an accepted empty password.
std::optional<QString> MessageBoxPrompts::password(const QString& title, const QString& text) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    dialog.setLabelText(text);
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Annulla"));
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.textValue();
}

QString DialogFileChooser::openFile(const QString& title, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
}

QString DialogFileChooser::saveFile(const QString& title, const QString& proposedPath, const QString& filter) {
    // The proposed folder is where the program keeps such files: make sure the dialog can open it.
    QDir().mkpath(QFileInfo(proposedPath).absolutePath());
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, proposedPath, filter, nullptr,
                                        QFileDialog::Options());
}

QString DialogFileChooser::folder(const QString& title, const QString& startFolder) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, startFolder);
}

// A missing file returns false without asking the desktop to open anything.
bool SystemDesktop::openFile(const QString& path) {
    return QFileInfo::exists(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool SystemDesktop::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

#ifdef Q_OS_WIN

MailResult SystemMail::compose(const MailMessage& message) {
    // Loading the library at run time lets the program start where no MAPI client is installed;
    // the failure carries GetLastError's code.
    HMODULE library = LoadLibraryW(L"MAPI32.DLL");
    if (!library) {
        return {MailResult::Status::Failed, static_cast<int>(GetLastError()),
                QStringLiteral("Nessun programma di posta elettronica installato.")};
    }
    auto send = reinterpret_cast<LPMAPISENDMAIL>(GetProcAddress(library, "MAPISendMail"));
    if (!send) {
        FreeLibrary(library);
        return {MailResult::Status::Failed, 0, QStringLiteral("MAPISendMail non disponibile.")};
    }
    // The MAPI structures hold raw pointers into these byte arrays, so every buffer is declared in
    // this scope to outlive the send call.
    const QByteArray subject = message.subject.toLocal8Bit();
    const QByteArray body = message.body.toLocal8Bit();
    QList<QByteArray> paths;
    QList<QByteArray> names;
    for (const QString& attachment : message.attachments) {
        paths << QDir::toNativeSeparators(attachment).toLocal8Bit();
        names << QFileInfo(attachment).fileName().toLocal8Bit();
    }
    std::vector<MapiFileDesc> files(paths.size());
    for (qsizetype i = 0; i < paths.size(); ++i) {
        files[i] = {};
        // A position of -1 leaves the attachment unplaced in the body text.
        files[i].nPosition = static_cast<ULONG>(-1);
        files[i].lpszPathName = paths[i].data();
        files[i].lpszFileName = names[i].data();
    }
    QList<QByteArray> addresses;
    for (const QString& recipient : message.recipients) {
        // The SMTP: prefix makes the string a literal address rather than a name to resolve; the
        // same bytes serve as name and address.
        addresses << (QStringLiteral("SMTP:") + recipient).toLocal8Bit();
    }
    std::vector<MapiRecipDesc> recipients(addresses.size());
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        recipients[i] = {};
        recipients[i].ulRecipClass = MAPI_TO;
        recipients[i].lpszName = addresses[i].data();
        recipients[i].lpszAddress = addresses[i].data();
    }
    MapiMessage mapi = {};
    mapi.lpszSubject = const_cast<char*>(subject.constData());
    mapi.lpszNoteText = const_cast<char*>(body.constData());
    mapi.nFileCount = static_cast<ULONG>(files.size());
    mapi.lpFiles = files.empty() ? nullptr : files.data();
    mapi.nRecipCount = static_cast<ULONG>(recipients.size());
    mapi.lpRecips = recipients.empty() ? nullptr : recipients.data();
    // MAPI_LOGON_UI | MAPI_DIALOG lets the client log on and show the message for the user to
    // edit. Success gives the default result, the user's abort gives Cancelled with no text, and
    // any other code gives Failed.
    const ULONG rc = send(0, 0, &mapi, MAPI_LOGON_UI | MAPI_DIALOG, 0);
    // The library is freed only after send has returned, since the function pointer is invalid
    // once it is unloaded.
    FreeLibrary(library);
    if (rc == SUCCESS_SUCCESS) {
        return {};
    }
    if (rc == MAPI_USER_ABORT) {
        return {MailResult::Status::Cancelled, static_cast<int>(rc), QString()};
    }
    return {MailResult::Status::Failed, static_cast<int>(rc), QStringLiteral("Invio del messaggio non riuscito.")};
}

#else

MailResult SystemMail::compose(const MailMessage& message) {
    QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"), message.subject,
                          QStringLiteral("--body"), message.body};
    if (!message.attachments.isEmpty()) {
        // Copies go into a fresh temporary folder, so the client reads files that do not change
        // after compose returns. The folder is kept in handedOver_ only when every copy succeeded.
        // An early return drops the unique_ptr, and QTemporaryDir then removes the folder.
        auto copies = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("vellaro-mail-XXXXXX")));
        for (const QString& attachment : message.attachments) {
            const QString copy = QDir(copies->path()).filePath(QFileInfo(attachment).fileName());
            if (!copies->isValid() || util::FileCopy::copy(attachment, copy)) {
                return {MailResult::Status::Failed, 2,
                        QStringLiteral("Impossibile preparare l'allegato %1.").arg(QFileInfo(attachment).fileName())};
            }
            arguments << QStringLiteral("--attach") << copy;
        }
        handedOver_.push_back(std::move(copies));
    }
    // Recipients follow all options as positional arguments.
    arguments << message.recipients;
    // xdg-email hands the message to the mail client and normally returns at once. A client it had
    // to start keeps it until the client closes: the message is then on its way, and the process
    // is left to finish on its own.
    auto* process = new QProcess(QCoreApplication::instance());
    // deleteLater on finished frees the process whenever it ends, including after compose has
    // already returned.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->setProgram(QStringLiteral("xdg-email"));
    process->setArguments(arguments);
    process->start();
    // A process that cannot start within 5 s is deleted at once and reported with code 1.
    if (!process->waitForStarted(5000)) {
        delete process;
        return {MailResult::Status::Failed, 1, QStringLiteral("Programma di posta elettronica non disponibile.")};
    }
    if (!process->waitForFinished(3000)) {
        return {};
    }
    // Reports the exit code, or 1 when the process crashed with code 0; standard error, trimmed,
    // becomes the message when it is not empty.
    if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0) {
        const QString text = QString::fromLocal8Bit(process->readAllStandardError()).trimmed();
        return {MailResult::Status::Failed, process->exitCode() != 0 ? process->exitCode() : 1,
                text.isEmpty() ? QStringLiteral("Invio del messaggio non riuscito.") : text};
    }
    return {};
}

#endif

SystemMail::SystemMail() = default;
SystemMail::~SystemMail() = default;

// The statics are built on the first call; a later call registers the same objects again.
void installSystemSeams() {
    static MessageBoxPrompts prompts;
    static DialogFileChooser files;
    static SystemDesktop desktop;
    static SystemMail mail;
    Seams::setPrompts(&prompts);
    Seams::setFiles(&files);
    Seams::setDesktop(&desktop);
    Seams::setMail(&mail);
}

}  // namespace util
