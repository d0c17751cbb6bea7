/*
 * Sends one text over a local socket and turns whatever comes back into a single outcome. The
 * coroutine connects the socket's signals, starts a timer, opens the connection and sleeps until
 * settle() records a result. A made connection triggers the write; the first byte back, an error,
 * a disconnect or the timer ends the wait. The first result wins, since settle() ignores calls
 * once m_outcome is set.
 */
#include "host/link_hand_over.h"

#include "features/auth/utils/auth_action_link_input.h"
#include "host/single_instance_server.h"

#include <QCoroSignal>

namespace quorvalin::host {

QCoro::Task<LinkHandOver::Outcome> LinkHandOver::send(QString serverName, QByteArray text, std::chrono::milliseconds limit)
{
    // One byte over the limit tells the server that the text is too long; the rest would only
    // be dropped there.
    m_text = text.left(AuthActionLinkInput::kMaxBytes + 1);
    if (text.size() <= AuthActionLinkInput::kMaxBytes)
        m_text.append(SingleInstanceServer::kEnd);
    connect(&m_socket, &QLocalSocket::connected, this, &LinkHandOver::sendText);
    connect(&m_socket, &QLocalSocket::readyRead, this, &LinkHandOver::readAnswer);
    connect(&m_socket, &QLocalSocket::errorOccurred, this, [this] {
        if (!m_connected) {
            settle(Outcome::NobodyListens);
            return;
        }
        // A server that closed right after its answer: the answer may still be unread.
        readAnswer();
        settle(Outcome::NoAnswer);
    });
    connect(&m_socket, &QLocalSocket::disconnected, this, [this] {
        readAnswer();
        settle(Outcome::NoAnswer);
    });
    m_limit = Clock::instance().singleShot(limit, [this] { settle(Outcome::NoAnswer); });
    m_socket.connectToServer(serverName);
    // The connection can fail before connectToServer() returns. settled() has then been emitted
    // already, and waiting for it here would never end.
    if (!m_outcome) {
        auto settling = qCoro(this, &LinkHandOver::settled);
        co_await settling;
    }
    const Outcome outcome = *m_outcome;
    co_return outcome;
}

void LinkHandOver::sendText()
{
    m_connected = true;
    m_socket.write(m_text);
}

void LinkHandOver::readAnswer()
{
    if (m_outcome || m_socket.bytesAvailable() < 1)
        return;
    char answer = 0;
    m_socket.getChar(&answer);
    settle(answer == SingleInstanceServer::kAccepted ? Outcome::Accepted : Outcome::Refused);
}

void LinkHandOver::settle(Outcome outcome)
{
    if (m_outcome)
        return;
    m_outcome = outcome;
    m_limit.cancel();
    // The handlers come off before abort(), so a disconnect it causes does not call back into this
    // object.
    disconnect(&m_socket, nullptr, this, nullptr);
    m_socket.abort();
    Q_EMIT settled();
}

} // namespace quorvalin::host
