#include "app/BackgroundWork.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>

namespace app {

std::optional<store::DatabaseError> BackgroundWork::run(QWidget* parent, const QString& title, const QString& label,
                                                        const Work& work) {
    QProgressDialog dialog(label, QString(), 0, 100, parent,
                           Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setObjectName(QStringLiteral("avanzamento"));
    dialog.setWindowTitle(title);
    dialog.setAccessibleName(label);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setCancelButton(nullptr);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(0);
    dialog.setValue(0);

    std::optional<store::DatabaseError> failure;
    const Progress progress = [&dialog](int percent) {
        // Queued to the dialog's thread; dropped if the dialog is gone by then.
        QMetaObject::invokeMethod(
            &dialog, [&dialog, percent] { dialog.setValue(percent); }, Qt::QueuedConnection);
    };
    std::unique_ptr<QThread> thread(QThread::create([&work, &progress, &failure] {
        try {
            work(progress);
        } catch (const store::DatabaseError& e) {
            failure = e;
        } catch (const std::exception& e) {
            failure = store::DatabaseError(QString::fromLocal8Bit(e.what()));
        }
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    dialog.show();
    thread->start();
    loop.exec();
    thread->wait();
    return failure;
}

}  // namespace app
