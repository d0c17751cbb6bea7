/*
 * Listens on a local socket for later starts and turns each text received into a signal. Each
 * connection has an entry in m_pending from acceptance until close(); that entry marks it as
 * undecided. readFrom() collects bytes until the end byte or the size limit, then settle() or
 * refuse() decides, and both finish in close(). Timer, read and disconnect events may arrive in
 * any order, so these methods first look for the entry and do nothing once it is gone.
 */
#include "host/single_instance_server.h"

#include "features/auth/utils/auth_action_link_input.h"
#include "platform/clock/clock.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

namespace quorvalin::host {

namespace {
// The text and its end byte.
constexpr qsizetype kHandOverReadMax = AuthActionLinkInput::kMaxBytes + 1;

void logRefusal(const QString &reason)
{
    qDebug().noquote() << "E-mail action link refused (hand-over):" << reason;
}
} // namespace

struct SingleInstanceServer::Pending {
    QByteArray received;
    TimerHandle limit;
};

QString SingleInstanceServer::nameFor(const QString &dataDirectory)
{
    // The path is made absolute and cleaned before hashing, so "/data/app/" and "/data/x/../app"
    // give one name. Sixteen digest bytes become 32 hex digits, which keeps the name at 42
    // characters however long the path is.
    const QString path = QDir::cleanPath(QFileInfo(dataDirectory).absoluteFilePath());
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("quorvalin-") + QString::fromLatin1(digest.left(16).toHex());
}

SingleInstanceServer::SingleInstanceServer(QString name, QObject *parent) : QObject(parent), m_name(std::move(name))
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstanceServer::acceptConnections);
}

SingleInstanceServer::~SingleInstanceServer()
{
    // The sockets belong to the server; their timers go first.
    m_pending.clear();
}

bool SingleInstanceServer::listen()
{
    QLocalSocket probe;
    probe.connectToServer(m_name);
    // A local connection is made or refused at once; one still under way has someone behind it.
    if (probe.state() != QLocalSocket::UnconnectedState) {
        probe.abort();
        qDebug().noquote() << "Link hand-over: another instance on this data directory already listens";
        return false;
    }
    // Reached only when the probe found nobody: removing the name of a live server would cut it
    // off from later starts.
    QLocalServer::removeServer(m_name);
    if (!m_server.listen(m_name)) {
        qDebug().noquote() << "Link hand-over: cannot listen:" << m_server.errorString();
        return false;
    }
    return true;
}

void SingleInstanceServer::acceptConnections()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        socket->setReadBufferSize(kHandOverReadMax);
        auto pending = std::make_unique<Pending>();
        pending->limit = Clock::instance().singleShot(kReadLimit, [this, socket] {
            refuse(socket, QStringLiteral("no complete link within %1 s").arg(kReadLimit.count() / 1000), false);
        });
        m_pending.emplace(socket, std::move(pending));
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            // Bytes that came just before the disconnect may complete the text. If they do, the
            // entry is gone and the refusal below has no effect.
            readFrom(socket);
            refuse(socket, QStringLiteral("the sender closed before the end of the link"), false);
        });
        // Data may have arrived before readyRead was connected, and no further signal need follow
        // for it.
        readFrom(socket);
    }
}

void SingleInstanceServer::readFrom(QLocalSocket *socket)
{
    const auto found = m_pending.find(socket);
    if (found == m_pending.end())
        return;
    QByteArray &received = found->second->received;
    // Asks only for the room that is left, so the buffer never grows past kHandOverReadMax however
    // the bytes are split.
    received += socket->read(kHandOverReadMax - received.size());
    const qsizetype end = received.indexOf(kEnd);
    if (end >= 0) {
        settle(socket, received.left(end));
        return;
    }
    // A full buffer without an end byte means at least kMaxBytes + 1 bytes of text. A text of
    // exactly kMaxBytes has its end byte in the last place and was settled above.
    if (received.size() >= kHandOverReadMax)
        refuse(socket, AuthActionLinkInput::describe(AuthActionLinkInput::Refusal::TooLong), true);
}

void SingleInstanceServer::settle(QLocalSocket *socket, const QByteArray &text)
{
    if (text.isEmpty()) {
        // Closed before the signal is emitted, so the slots run with this connection already
        // decided.
        close(socket, kAccepted);
        Q_EMIT showRequested();
        return;
    }
    const AuthActionLinkInput::Checked checked = AuthActionLinkInput::check(text);
    if (!checked.link) {
        refuse(socket, AuthActionLinkInput::describe(checked.refusal), true);
        return;
    }
    close(socket, kAccepted);
    Q_EMIT linkReceived(*checked.link);
}

void SingleInstanceServer::refuse(QLocalSocket *socket, const QString &reason, bool answer)
{
    if (!m_pending.count(socket))
        return;
    logRefusal(reason);
    close(socket, answer ? std::optional<char>(kRefused) : std::nullopt);
}

void SingleInstanceServer::close(QLocalSocket *socket, std::optional<char> answer)
{
    // Erasing the entry is what lets a socket be closed only once; a second call stops here.
    if (!m_pending.erase(socket))
        return;
    // Nothing more is read from this sender; what it still sends is dropped with the socket.
    disconnect(socket, nullptr, this, nullptr);
    if (answer && socket->state() == QLocalSocket::ConnectedState)
        socket->write(&*answer, 1);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // Unlike abort(), this lets the answer byte still waiting to be written go out first. If the
    // socket is already unconnected, no disconnected signal will follow, so its deletion is
    // scheduled directly below.
    socket->disconnectFromServer();
    if (socket->state() == QLocalSocket::UnconnectedState)
        socket->deleteLater();
}

} // namespace quorvalin::host
