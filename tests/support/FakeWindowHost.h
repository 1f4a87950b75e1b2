#pragma once

#include <QMdiArea>
#include <QStringList>
#include <memory>

#include "util/LoadingProgress.h"
#include "util/widgets/WindowHost.h"

// A frame for windows tested without the main window: a shown multiple-document area, and a log
// of what the windows asked of the frame ("help STEM", "text STEM", "back", "title TEXT").
class FakeWindowHost : public util::WindowHost {
public:
    FakeWindowHost();
    ~FakeWindowHost() override;

    QMdiArea* childArea() const override { return area_.get(); }
    QMdiSubWindow* addChild(QWidget* window) override;
    void showHelp(const QString& stem) override;
    void setHelpText(const QString& stem) override;
    bool showsHelp(const QString& stem) const override;
    void giveBackSideBar() override;
    void setFrameTitle(const QString& title) override;

    QStringList log;

private:
    std::unique_ptr<QMdiArea> area_;
    QString shownHelp_;
};

// A progress reporter that logs the calls: "start", "step DONE/TOTAL", "finish".
class LoggedProgress : public util::LoadingProgress {
public:
    LoggedProgress() { install(this); }
    ~LoggedProgress() { install(nullptr); }
    void start() override { log.append(QStringLiteral("start")); }
    void step(int done, int total) override { log.append(QStringLiteral("step %1/%2").arg(done).arg(total)); }
    void finish() override { log.append(QStringLiteral("finish")); }

    QStringList log;
};
