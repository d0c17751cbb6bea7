#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QString>

#include <gtest/gtest.h>

namespace quorvalin::test {

// An HTTPS/1.1 server on 127.0.0.1 (a free port) with a self-signed certificate for that
// address, for clients that accept https only. Each request target answers with its own status,
// extra header lines and body; others get 404. Every answer closes its connection. A client
// trusts the server through trustIn(network).
class LoopbackHttpsServer {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        // Whole header lines, each ending in CR LF ("Cache-Control: max-age=3600\r\n").
        QByteArray headers;
    };

    LoopbackHttpsServer()
    {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(certificate());
        config.setPrivateKey(QSslKey(kKeyPem, QSsl::Ec));
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(config);
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                accept(socket);
        });
    }

    static QSslCertificate certificate() { return QSslCertificate(kCertificatePem); }

    QString baseUrl() const { return QStringLiteral("https://127.0.0.1:%1").arg(m_server.serverPort()); }
    void setAnswer(const QString &target, Answer answer) { m_answers.insert(target, std::move(answer)); }
    int requestCount(const QString &target) const { return m_requests.value(target); }

    // Lets network's replies accept this server's certificate, and nothing else.
    static void trustIn(QNetworkAccessManager &network)
    {
        QObject::connect(&network, &QNetworkAccessManager::sslErrors, &network, [](QNetworkReply *reply, const QList<QSslError> &errors) {
            for (const QSslError &error : errors) {
                if (error.certificate() != certificate())
                    return;
            }
            reply->ignoreSslErrors(errors);
        });
    }

private:
    void accept(QTcpSocket *socket)
    {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            QByteArray &received = m_received[socket];
            received += socket->readAll();
            if (received.indexOf("\r\n\r\n") < 0)
                return;
            const QList<QByteArray> requestLine = received.left(received.indexOf("\r\n")).split(' ');
            m_received.remove(socket);
            const QString target = requestLine.size() >= 2 ? QString::fromLatin1(requestLine.at(1)) : QString();
            m_requests[target] += 1;
            const Answer answer = m_answers.value(target, Answer{404, "not found", {}});
            socket->write("HTTP/1.1 " + QByteArray::number(answer.status) + " Fixture\r\nContent-Type: image/jpeg\r\n" +
                          "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n" + answer.headers +
                          "Connection: close\r\n\r\n" + answer.body);
            socket->disconnectFromHost();
        });
    }

    // Made once with: openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes
    //   -days 36500 -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1"
    inline static const QByteArray kKeyPem =
        "-----BEGIN PRIVATE KEY-----\n"
        "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQg8RTg5OU1SOv8asrG\n"
        "Q5jeLw1iaJoSAVFpt/2TGu7p2AChRANCAASuv+AG2qy9aABgbm0eYz7ykOr6u/8q\n"
        "fmRfwpv5ZwcvAHIR2RXF6Rrz6gy8BOGviadFkENuDcpmezKquD6JAFiI\n"
        "-----END PRIVATE KEY-----\n";
    inline static const QByteArray kCertificatePem =
        "-----BEGIN CERTIFICATE-----\n"
        "MIIBkDCCATagAwIBAgIUaqohm/9j9wOiB+cpaE7XZPshItAwCgYIKoZIzj0EAwIw\n"
        "FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIxNzA4MTkxNloYDzIxMjYxMTIz\n"
        "MDgxOTE2WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO\n"
        "PQMBBwNCAASuv+AG2qy9aABgbm0eYz7ykOr6u/8qfmRfwpv5ZwcvAHIR2RXF6Rrz\n"
        "6gy8BOGviadFkENuDcpmezKquD6JAFiIo2QwYjAdBgNVHQ4EFgQUV9xXlM6BE277\n"
        "qA8nFOCiDsqH/1YwHwYDVR0jBBgwFoAUV9xXlM6BE277qA8nFOCiDsqH/1YwDwYD\n"
        "VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0gAMEUC\n"
        "IA5k+R5Ut47URwGkAosnemhMLxlQL/XfKcqU/oK/jfYTAiEAomASsx+u6nWvxD8X\n"
        "vlTzfELI1K/xEooRmU+UYs4Eyhk=\n"
        "-----END CERTIFICATE-----\n";

    QSslServer m_server;
    QHash<QString, Answer> m_answers;
    QHash<QString, int> m_requests;
    QHash<QTcpSocket *, QByteArray> m_received;
};

} // namespace quorvalin::test
