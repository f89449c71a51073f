#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform {

// While it lives, SIGINT and SIGTERM end the application's event loop normally instead of
// killing the process, so the clean-up after the loop still runs.
class QuitOnTerminationSignal : public QObject
{
    Q_OBJECT
public:
    explicit QuitOnTerminationSignal(QObject *parent = nullptr);
    ~QuitOnTerminationSignal() override;

private:
    void onSignal();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace platform
