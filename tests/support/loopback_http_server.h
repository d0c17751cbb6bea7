#pragma once

#include "platform/clock/clock.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <chrono>
#include <list>

namespace quorvalin::test {

// A small HTTP/1.1 server on 127.0.0.1 (a free port) for the HTTP clients under test. Each
// request target (path and query) answers with its own status, body and delay; the delay runs
// on Clock, so a test on virtual time decides when the answer goes out. Targets without an
// answer get 404. Every answer closes its connection.
class LoopbackHttpServer {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        std::chrono::milliseconds delay{0};
        // Without a length the end of the connection ends the body.
        bool withContentLength = true;
    };

    LoopbackHttpServer()
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                accept(socket);
        });
    }

    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

    void setAnswer(const QString &target, Answer answer) { m_answers.insert(target, std::move(answer)); }
    int requestCount(const QString &target) const { return m_requests.value(target); }
    int totalRequests() const
    {
        int total = 0;
        for (const int count : m_requests)
            total += count;
        return total;
    }

private:
    void accept(QTcpSocket *socket)
    {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            QByteArray &received = m_received[socket];
            received += socket->readAll();
            const qsizetype headerEnd = received.indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            // "GET /kurlar/today.xml HTTP/1.1"
            const QList<QByteArray> requestLine = received.left(received.indexOf("\r\n")).split(' ');
            m_received.remove(socket);
            const QString target = requestLine.size() >= 2 ? QString::fromLatin1(requestLine.at(1)) : QString();
            m_requests[target] += 1;
            const Answer answer = m_answers.value(target, Answer{404, "not found"});
            QPointer<QTcpSocket> guarded(socket);
            if (answer.delay.count() <= 0) {
                respond(guarded, answer);
                return;
            }
            m_timers.push_back(Clock::instance().singleShot(answer.delay, [this, guarded, answer] { respond(guarded, answer); }));
        });
    }

    static void respond(const QPointer<QTcpSocket> &socket, const Answer &answer)
    {
        if (!socket || socket->state() != QAbstractSocket::ConnectedState)
            return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " Fixture\r\nContent-Type: text/plain\r\n";
        if (answer.withContentLength)
            head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        socket->write(head + "Connection: close\r\n\r\n" + answer.body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QString, Answer> m_answers;
    QHash<QString, int> m_requests;
    QHash<QTcpSocket *, QByteArray> m_received;
    std::list<TimerHandle> m_timers;
};

} // namespace quorvalin::test
