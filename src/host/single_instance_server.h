#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <unordered_map>

class QLocalSocket;

namespace quorvalin::host {

// The running application's end of the hand-over: a later start on the same data directory
// connects, sends its start argument and leaves. Only the user's own processes may connect.
//
// The sender writes the text's UTF-8 bytes and a NUL (never part of a start argument); the
// server reads at most AuthActionLinkInput::kMaxBytes + 1 bytes, answers one byte (kAccepted or
// kRefused) and closes. An empty text asks for the window only. Anything but an action link gets
// one debug line naming the reason, never the text.
class SingleInstanceServer : public QObject {
    Q_OBJECT

public:
    static constexpr char kEnd = '\0';
    static constexpr char kAccepted = '1';
    static constexpr char kRefused = '0';
    // How long a connection may take to deliver its text.
    static constexpr std::chrono::milliseconds kReadLimit{5000};

    // The server name of a data directory: the same directory gives the same name, two
    // directories do not meet.
    static QString nameFor(const QString &dataDirectory);

    explicit SingleInstanceServer(QString name, QObject *parent = nullptr);
    ~SingleInstanceServer() override;

    // Starts listening. A socket that nobody answers on (left by a crash) is removed first; one
    // that answers belongs to another running instance and is left alone. False, with a debug
    // line, when not listening.
    bool listen();
    bool isListening() const { return m_server.isListening(); }
    const QString &name() const { return m_name; }

Q_SIGNALS:
    // A text that AuthActionLinkInput accepted.
    void linkReceived(const QString &link);
    // A start without a link.
    void showRequested();

private:
    struct Pending;

    void acceptConnections();
    void readFrom(QLocalSocket *socket);
    void settle(QLocalSocket *socket, const QByteArray &text);
    void refuse(QLocalSocket *socket, const QString &reason, bool answer);
    void close(QLocalSocket *socket, std::optional<char> answer);

    QString m_name;
    QLocalServer m_server;
    std::unordered_map<QLocalSocket *, std::unique_ptr<Pending>> m_pending;
};

} // namespace quorvalin::host
