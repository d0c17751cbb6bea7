/*
 * Checks the lookup of the public IP address against a small HTTP server on loopback, and the
 * parser that judges the response body. The server can answer at once or hold its answers, which
 * lets a test move virtual time past the lookup's limit while the request is still open. Bad
 * status, unusable text, a late answer and a bad endpoint all end as an empty optional and not as
 * an error.
 */
#include "features/auth/services/session_ip_service.h"

#include "support/coroutines.h"
#include "support/virtual_time_test.h"

#include <QCoroTask>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

// An IP echo endpoint on loopback: answers each GET with the set status and body, or holds the
// answer until told.
class LoopbackIpEcho {
public:
    LoopbackIpEcho()
    {
        // No port is given, so the system picks a free one; url() reads it back from the server.
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request can arrive in pieces. They are collected per socket until the
                    // blank line that ends the headers, and only then does the request count.
                    received[socket] += socket->readAll();
                    if (!received[socket].contains("\r\n\r\n"))
                        return;
                    ++requests;
                    waiting.append(socket);
                    if (!hold)
                        answerAll();
                });
            }
        });
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1/ip").arg(server.serverPort()); }

    void answerAll()
    {
        // The list is emptied before the first write, so each socket is answered once. A QPointer
        // turns null when its socket is deleted, as can happen after the client has given up.
        for (const QPointer<QTcpSocket> &socket : std::exchange(waiting, {})) {
            if (!socket)
                continue;
            socket->write("HTTP/1.1 " + QByteArray::number(status) + " Echo\r\nContent-Type: text/plain\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            // Closes only after the pending bytes have been written.
            socket->disconnectFromHost();
        }
    }

    QTcpServer server;
    int status = 200;
    QByteArray body;
    bool hold = false;
    int requests = 0;
    QHash<QTcpSocket *, QByteArray> received;
    QList<QPointer<QTcpSocket>> waiting;
};

class SessionIpServiceTest : public VirtualTimeTest {
protected:
    LoopbackIpEcho echo;
};

} // namespace

TEST_F(SessionIpServiceTest, AnswersOnlyA200WhoseBodyIsAnAddress)
{
    const struct {
        int status;
        QByteArray body;
        std::optional<QString> ip;
    } cases[] = {
        {200, " 203.0.113.5\n", QStringLiteral("203.0.113.5")},
        {200, "2001:db8::1", QStringLiteral("2001:db8::1")},
        {500, "203.0.113.5", std::nullopt},
        {404, "203.0.113.5", std::nullopt},
        {200, "", std::nullopt},
        {200, "<html><body>203.0.113.5</body></html>", std::nullopt},
        {200, QByteArray(100000, '1'), std::nullopt},
    };
    SessionIpService service(echo.url());
    for (const auto &c : cases) {
        echo.status = c.status;
        echo.body = c.body;
        EXPECT_EQ(run(service.fetchPublicIp()), c.ip) << c.status << " " << c.body.left(40).constData();
    }
    // Seven rows, seven requests: a refused answer is not asked for again.
    EXPECT_EQ(echo.requests, int(std::size(cases)));
}

TEST_F(SessionIpServiceTest, AnAnswerAfterTheLimitGivesNoAddress)
{
    SessionIpService service(echo.url());
    echo.body = "203.0.113.5";
    echo.hold = true;
    bool done = false;
    // Starts with a value, so the empty result below must come from the lookup.
    std::optional<QString> ip = QStringLiteral("unset");
    // The closure outlives the coroutine that runs it.
    const auto fetch = [&]() -> QCoro::Task<void> {
        auto looking = service.fetchPublicIp();
        ip = co_await looking;
        done = true;
    };
    auto fetching = fetch();
    // The request travels over a real socket, so it has to arrive before virtual time moves. The
    // 10000 ms is only an upper bound in real time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return echo.requests == 1; }, 10000));
    clock->advance(1199ms);
    // Gives a lookup that ended too early the chance to show itself. At 1199 ms it must still be
    // waiting; at 1199 + 101 = 1300 ms it must have given up.
    QCoreApplication::processEvents();
    EXPECT_FALSE(done);
    clock->advance(101ms); // 1.3 s
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    EXPECT_EQ(ip, std::nullopt);
    echo.answerAll(); // too late: nobody reads it
    run(std::move(fetching));

    // The next lookup is not hurt by the one given up.
    echo.hold = false;
    EXPECT_EQ(run(service.fetchPublicIp()), "203.0.113.5");
}

TEST_F(SessionIpServiceTest, NoEndpointOrAnUnusableOneMeansNoLookup)
{
    for (const QString &url : {QString(), QStringLiteral("   "), QStringLiteral("ftp://127.0.0.1/ip"), QStringLiteral("not a url")}) {
        SessionIpService service(url);
        EXPECT_EQ(run(service.fetchPublicIp()), std::nullopt) << url.toStdString();
    }
    // This address is well formed, but nothing is expected to listen on port 1, so the failed
    // connection also has to end as no address.
    SessionIpService closed(QStringLiteral("http://127.0.0.1:1/ip"));
    EXPECT_EQ(run(closed.fetchPublicIp()), std::nullopt);
    EXPECT_EQ(echo.requests, 0);
}

TEST(SessionIpBodyTest, OnlyFullIpLiteralsAreAddresses)
{
    const struct {
        QByteArray body;
        std::optional<QString> ip;
    } cases[] = {
        {"198.51.100.20", QStringLiteral("198.51.100.20")},
        {"\t198.51.100.20\r\n", QStringLiteral("198.51.100.20")},
        {"2001:DB8:0:0::1", QStringLiteral("2001:db8::1")},
        {"10.1", std::nullopt},
        {"example.com", std::nullopt},
        {"fe80::1%eth0", std::nullopt},
        {"198.51.100.20 extra", std::nullopt},
        {"300.1.1.1", std::nullopt},
        {"198.51.100.20<script>", std::nullopt},
        {QByteArray(70, ' ') + "1.2.3.4", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SessionIpService::addressFromBody(c.body), c.ip) << c.body.constData();
}
