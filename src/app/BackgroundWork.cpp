#include "app/BackgroundWork.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <atomic>
#include <memory>

namespace app {

namespace {

void setUp(QProgressDialog& dialog, const QString& title, const QString& label) {
    dialog.setObjectName(QStringLiteral("avanzamento"));
    dialog.setWindowTitle(title);
    dialog.setAccessibleName(label);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(0);
    dialog.setValue(0);
}

// Runs body on a thread of its own while the window thread goes on with its events and the dialog
// is shown; returns when the thread has ended.
void runShown(QProgressDialog& dialog, const std::function<void()>& body) {
    std::unique_ptr<QThread> thread(QThread::create(body));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    dialog.show();
    thread->start();
    loop.exec();
    thread->wait();
}

}  // namespace

std::optional<store::DatabaseError> BackgroundWork::run(QWidget* parent, const QString& title, const QString& label,
                                                        const Work& work) {
    QProgressDialog dialog(label, QString(), 0, 100, parent,
                           Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setUp(dialog, title, label);
    dialog.setCancelButton(nullptr);

    std::optional<store::DatabaseError> failure;
    const Progress progress = [&dialog](int percent) {
        // Queued to the dialog's thread; dropped if the dialog is gone by then.
        QMetaObject::invokeMethod(
            &dialog, [&dialog, percent] { dialog.setValue(percent); }, Qt::QueuedConnection);
    };
    runShown(dialog, [&work, &progress, &failure] {
        try {
            work(progress);
        } catch (const store::DatabaseError& e) {
            failure = e;
        } catch (const std::exception& e) {
            failure = store::DatabaseError(QString::fromLocal8Bit(e.what()));
        }
    });
    return failure;
}

BackgroundWork::BackgroundWork(QWidget* parent, const QString& title)
    : QObject(parent), parent_(parent), title_(title) {}

BackgroundWork::Result BackgroundWork::exec(const QString& label, const Work& work) {
    QProgressDialog dialog(label, QString(), 0, 100, parent_,
                           Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setUp(dialog, title_, label);
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), &dialog);
    cancel->setObjectName(QStringLiteral("annulla"));
    dialog.setCancelButton(cancel);

    // A cancel only asks the work to stop: the dialog stays until the work has unwound.
    std::atomic<bool> cancelled{false};
    QObject::disconnect(&dialog, &QProgressDialog::canceled, &dialog, nullptr);
    const auto askToStop = [&dialog, &cancelled, cancel] {
        cancelled = true;
        cancel->setEnabled(false);
        dialog.setLabelText(QStringLiteral("Annullamento in corso..."));
        dialog.show();  // Esc hides a dialog; this one stays while the work ends
    };
    connect(&dialog, &QProgressDialog::canceled, &dialog, askToStop);
    connect(&dialog, &QDialog::rejected, &dialog, askToStop);

    int shown = -1;  // read and written by the work's thread only
    const Progress progress = [this, &dialog, &cancelled, &shown](int percent) {
        if (cancelled) {
            throw Cancelled();
        }
        if (percent == shown) {
            return;
        }
        shown = percent;
        // Waits for the window thread to show it: at most once per percent.
        QMetaObject::invokeMethod(
            &dialog,
            [this, &dialog, percent] {
                dialog.setValue(percent);
                Q_EMIT progressed(percent);
            },
            Qt::BlockingQueuedConnection);
        if (cancelled) {
            throw Cancelled();
        }
    };
    Result result;
    runShown(dialog, [&work, &progress, &result] {
        try {
            work(progress);
        } catch (const Cancelled&) {
            result.outcome = Outcome::Cancelled;
        } catch (const store::DatabaseError& e) {
            result.outcome = Outcome::Failed;
            result.failure = e;
        } catch (const std::exception& e) {
            result.outcome = Outcome::Failed;
            result.failure = store::DatabaseError(QString::fromLocal8Bit(e.what()));
        }
    });
    return result;
}

}  // namespace app
