#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;
class QLocalSocket;

// The editor's side of the updater's hand-over. It listens on a local socket named "kk"
// plus the user id in the user's runtime folder, open to this user only. On the command
// "328" it runs closeMainWindow (the destroy clean-up, then closing the main window; the
// program ends), and once that has returned answers "closed", so the updater starts the
// installer only after the editor has let go of its files. Anything else is ignored.
class HandOverServer : public QObject
{
    Q_OBJECT
public:
    static constexpr int kHandOverCommand = 328;
    static constexpr qsizetype kMaxCommandBytes = 16;
    static constexpr int kAnswerWriteTimeoutMs = 5000;

    explicit HandOverServer(std::function<void()> closeMainWindow, QObject *parent = nullptr);
    ~HandOverServer() override;

    // Starts listening; false when another editor of this user already does.
    bool listen();

    // True once command 328 has closed the main window (its clean-up has run then).
    bool handedOver() const { return m_handedOver; }

    static QString socketPath();

private:
    void acceptConnections();
    void readCommand(QLocalSocket *socket);
    void answer(QLocalSocket *socket);

    std::function<void()> m_closeMainWindow;
    QLocalServer *m_server;
    bool m_handedOver = false;
};
