/*
 * Loads profile photos over the network and checks when bytes come back and when the answer is
 * simply no photo. Most tests call `fetch` against a plain HTTP server on the local machine, with
 * a virtual clock for the ten-second limit; `load` adds the check that the address is https and is
 * tested separately, also against a local HTTPS server. Timed tests wait in real time until the
 * request has arrived, and only then move the virtual clock or request a stop.
 */
#include "features/auth/services/user_profile_photo_network_loader.h"

#include "features/auth/constants/user_profile_photo_constants.h"
#include "support/coroutines.h"
#include "support/loopback_http_server.h"
#include "support/loopback_https_server.h"
#include "support/virtual_time_test.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stop_token>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

class UserProfilePhotoNetworkLoaderTest : public VirtualTimeTest {
protected:
    QUrl photoUrl(const QString &target) const { return QUrl(server.baseUrl() + target); }

    // Starts a fetch that the test finishes by moving the clock or stopping it.
    void startFetch(const QString &target, std::stop_token stop = {})
    {
        // The task is kept in a member because the fetch is still running when this returns; the
        // test later watches `done` and reads `result`.
        task.emplace(fetchInto(loader, photoUrl(target), stop, &result, &done));
    }

    // The url and the stop token are taken by value, so they live in the coroutine across its
    // suspension. The loader and the two pointers are only referred to and must outlive the task.
    // `done` is set after `result`, so a test that sees it true can read the final value.
    static QCoro::Task<void> fetchInto(UserProfilePhotoNetworkLoader &loader, QUrl url, std::stop_token stop,
                                       std::optional<QByteArray> *result, bool *done)
    {
        auto fetching = loader.fetch(url, stop);
        *result = co_await fetching;
        *done = true;
    }

    LoopbackHttpServer server;
    UserProfilePhotoNetworkLoader loader{std::make_unique<QNetworkAccessManager>()};
    std::optional<QCoro::Task<void>> task;
    std::optional<QByteArray> result;
    bool done = false;
};

} // namespace

// Surrounding white space is trimmed and the scheme may be in capitals, while a missing host or a
// space inside the host makes the address unusable. Only acceptance is compared, not the resulting
// address.
TEST(UserProfilePhotoNetworkLoaderAddress, OnlyHttpsAddressesWithAHostAreLoaded)
{
    const struct {
        const char *address;
        bool loadable;
    } rows[] = {
        {"https://photos.example.com/u/7.jpg", true},
        {"HTTPS://photos.example.com/u/7.jpg", true},
        {"  https://photos.example.com/u/7.jpg\n", true},
        {"https://127.0.0.1:8443/p", true},
        {"http://photos.example.com/u/7.jpg", false},
        {"ftp://photos.example.com/u/7.jpg", false},
        {"file:///etc/passwd", false},
        {"/home/user/photo.jpg", false},
        {"qrc:/qt/qml/Quorvalin/photo.png", false},
        {"data:image/png;base64,iVBORw0KGgo=", false},
        {"image://avatar/7", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///no-host", false},
        {"https://exa mple.com/a.jpg", false},
        {"", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.address);
        EXPECT_EQ(UserProfilePhotoNetworkLoader::loadableAddress(QString::fromLatin1(row.address)).has_value(), row.loadable);
    }
}

TEST_F(UserProfilePhotoNetworkLoaderTest, APlainHttpAddressIsRefusedWithoutARequest)
{
    // The server has a good answer ready, so the missing bytes and the request count of 0 can only
    // come from the refusal of the address.
    server.setAnswer(QStringLiteral("/p.jpg"), {200, "JPEG"});
    const std::optional<QByteArray> bytes = run(loader.load(server.baseUrl() + QStringLiteral("/p.jpg")));
    EXPECT_FALSE(bytes);
    EXPECT_EQ(server.totalRequests(), 0);
}

TEST_F(UserProfilePhotoNetworkLoaderTest, OnlyASuccessfulAnswerWithinTheSizeCapGivesBytes)
{
    const qsizetype cap = UserProfilePhotoConstants::kMaxDownloadBytes;
    const QByteArray atCap(cap, 'p');
    // One byte more than allowed. It is sent once with a length, which can be judged from the
    // header, and once without, where the loader has to count what arrives.
    const QByteArray overCap(cap + 1, 'p');
    const struct {
        const char *why;
        LoopbackHttpServer::Answer answer;
        // An empty optional means no photo. The 204 row expects that too: a success without a body
        // must not become an empty byte array. The 500 row carries the same body as the 200 row,
        // so the status alone decides there.
        std::optional<QByteArray> bytes;
    } rows[] = {
        {"200", {200, "JPEG bytes"}, QByteArray("JPEG bytes")},
        {"204 without a body", {204, ""}, std::nullopt},
        {"404", {404, "not here"}, std::nullopt},
        {"500", {500, "JPEG bytes"}, std::nullopt},
        {"exactly the cap", {200, atCap}, atCap},
        {"one byte over, with a length", {200, overCap}, std::nullopt},
        {"one byte over, without a length", {200, overCap, 0ms, false}, std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.why);
        server.setAnswer(QStringLiteral("/photo"), row.answer);
        // Calls `fetch`, not `load`, because the server speaks plain HTTP and `load` would refuse
        // its address.
        EXPECT_EQ(run(loader.fetch(photoUrl(QStringLiteral("/photo")))), row.bytes);
    }
}

TEST_F(UserProfilePhotoNetworkLoaderTest, AnAnswerLaterThanTenSecondsIsNoPhoto)
{
    server.setAnswer(QStringLiteral("/slow"), {200, "JPEG", 30s});
    startFetch(QStringLiteral("/slow"));
    // The clock may only move once the request is with the server; advancing earlier could run
    // past the limit before the exchange has begun. The 10000 here is real waiting time in
    // milliseconds, not the limit under test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount(QStringLiteral("/slow")) == 1; }, 10000));
    // Stops one millisecond short of the limit: at 9999 the fetch must still be open, and the next
    // millisecond ends it at exactly 10000.
    clock->advance(9999ms);
    QCoreApplication::processEvents();
    EXPECT_FALSE(done);
    clock->advance(1ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    EXPECT_FALSE(result);
    EXPECT_EQ(elapsedMs(), 10000);
    clock->advance(30s); // the late answer finds nobody listening
    QCoreApplication::processEvents();
}

TEST_F(UserProfilePhotoNetworkLoaderTest, AnAnswerJustInsideTheLimitIsTaken)
{
    // The server's delay runs on the virtual clock too, so advancing by 9999 ms releases the
    // answer one millisecond before the limit.
    server.setAnswer(QStringLiteral("/late"), {200, "JPEG", 9999ms});
    startFetch(QStringLiteral("/late"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount(QStringLiteral("/late")) == 1; }, 10000));
    clock->advance(9999ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    EXPECT_EQ(result, QByteArray("JPEG"));
}

TEST_F(UserProfilePhotoNetworkLoaderTest, StoppingEndsTheFetchWithoutWaitingForTheClock)
{
    server.setAnswer(QStringLiteral("/slow"), {200, "JPEG", 30s});
    std::stop_source stop;
    startFetch(QStringLiteral("/slow"), stop.get_token());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount(QStringLiteral("/slow")) == 1; }, 10000));
    stop.request_stop();
    // The fetch must end later, from the event loop. If it resumed inside request_stop, the code
    // after the co_await would run in the middle of the caller that asked for the stop.
    EXPECT_FALSE(done) << "never inside the call that stops it";
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    EXPECT_FALSE(result);
    // No virtual time has passed, so neither the ten-second limit nor the 30-second answer can
    // have ended the fetch.
    EXPECT_EQ(elapsedMs(), 0);
    clock->advance(30s);
    QCoreApplication::processEvents();
}

namespace {

// The loader as the application makes it (disk cache in a folder of its own) against the https
// server, whose certificate it trusts.
class UserProfilePhotoHttpsTest : public ::testing::Test {
protected:
    UserProfilePhotoHttpsTest()
    {
        // EXPECT rather than ASSERT, since ASSERT returns from the function and cannot be used in
        // a constructor.
        EXPECT_TRUE(cacheFolder.isValid());
        auto network = UserProfilePhotoNetworkLoader::networkWithDiskCache(cacheFolder.path());
        // The certificate has to be trusted before the network object is moved into the loader, as
        // `network` is empty afterwards.
        LoopbackHttpsServer::trustIn(*network);
        loader = std::make_unique<UserProfilePhotoNetworkLoader>(std::move(network));
    }

    // Declared first and so removed last, after the loader whose disk cache lives in it.
    QTemporaryDir cacheFolder;
    LoopbackHttpsServer server;
    std::unique_ptr<UserProfilePhotoNetworkLoader> loader;
};

} // namespace

TEST_F(UserProfilePhotoHttpsTest, AnHttpsPhotoIsLoadedAndKeptInTheDiskCache)
{
    // max-age=3600 keeps the answer fresh for an hour, so the second load may be served from the
    // cache without asking the server again.
    server.setAnswer(QStringLiteral("/u/7.jpg"), {200, "JPEG of user 7", "Cache-Control: max-age=3600\r\n"});
    const QString address = server.baseUrl() + QStringLiteral("/u/7.jpg");
    EXPECT_EQ(run(loader->load(address)), QByteArray("JPEG of user 7"));
    // The server has gone wrong since: the cached copy answers without asking it.
    server.setAnswer(QStringLiteral("/u/7.jpg"), {500, "broken", {}});
    EXPECT_EQ(run(loader->load(address)), QByteArray("JPEG of user 7"));
    EXPECT_EQ(server.requestCount(QStringLiteral("/u/7.jpg")), 1);
}

TEST_F(UserProfilePhotoHttpsTest, ARedirectMayNotLeaveHttps)
{
    LoopbackHttpServer plain;
    // The redirect leads to a photo that could be loaded. The request count of 0 shows that the
    // redirect was not followed, not merely that its result was thrown away.
    plain.setAnswer(QStringLiteral("/p.jpg"), {200, "JPEG"});
    server.setAnswer(QStringLiteral("/moved"), {302, "", "Location: " + plain.baseUrl().toLatin1() + "/p.jpg\r\n"});
    EXPECT_FALSE(run(loader->load(server.baseUrl() + QStringLiteral("/moved"))));
    EXPECT_EQ(plain.totalRequests(), 0);
}

TEST(UserProfilePhotoHttpsTrust, AServerWithACertificateNobodyTrustsGivesNoPhoto)
{
    LoopbackHttpsServer server;
    server.setAnswer(QStringLiteral("/u/7.jpg"), {200, "JPEG", {}});
    // This network object was never told to trust the server's certificate, so the TLS connection
    // fails. The caller gets no photo rather than an exception.
    UserProfilePhotoNetworkLoader loader(std::make_unique<QNetworkAccessManager>());
    EXPECT_FALSE(run(loader.load(server.baseUrl() + QStringLiteral("/u/7.jpg"))));
}
