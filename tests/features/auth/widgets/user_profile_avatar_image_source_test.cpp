#include "features/auth/widgets/user_profile_avatar_image_source.h"

#include "common/image_crop/image_crop_test_images.h"
#include "features/auth/services/user_profile_photo_network_loader.h"
#include "support/loopback_https_server.h"

#include <QColor>
#include <QImage>
#include <QNetworkAccessManager>
#include <QCoreApplication>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

using AvatarSourceKind = UserProfileAvatarImageSource::Kind;
using AvatarSourceStatus = UserProfileAvatarImageSource::Status;

// Lets every decode that was started finish and deliver its result.
void settleAvatarWorkers()
{
    QThreadPool::globalInstance()->waitForDone();
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
}

QByteArray solidPhoto(const QColor &colour, int width = 64, int height = 64)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return encodeCropTestImage(image, "png");
}

class UserProfileAvatarImageSourceTest : public ::testing::Test {
protected:
    // Sets the inputs and waits until the source has settled.
    void show(const QByteArray &pending, const QString &base64, const QString &address)
    {
        source.setInputs(pending, base64, address);
        ASSERT_TRUE(QTest::qWaitFor([&] { return source.status() != AvatarSourceStatus::Loading; }, 10000));
    }

    // A fetch still under way when the test ends is stopped, and its abort delivered, before the
    // network manager goes: a reply deleted with its manager never finishes its wait.
    void TearDown() override
    {
        source.setInputs(QByteArray(), QString(), QString());
        settleAvatarWorkers();
    }

    QColor centre() const { return source.image().pixelColor(source.image().width() / 2, source.image().height() / 2); }

    const QByteArray red = solidPhoto(Qt::red);
    const QString blueText = QString::fromLatin1(solidPhoto(Qt::blue).toBase64());
    UserProfilePhotoNetworkLoader loader{std::make_unique<QNetworkAccessManager>()};
    UserProfileAvatarImageSource source{&loader};
};

} // namespace

TEST_F(UserProfileAvatarImageSourceTest, PendingBytesWinOverTheStoredTextWhichWinsOverTheAddress)
{
    const QString address = QStringLiteral("https://photos.invalid/7.jpg");
    const struct {
        const char *why;
        QByteArray pending;
        QString base64;
        QString address;
        AvatarSourceKind kind;
    } rows[] = {
        {"all three", red, blueText, address, AvatarSourceKind::PendingBytes},
        {"text and address", {}, blueText, address, AvatarSourceKind::Base64},
        {"address alone", {}, {}, address, AvatarSourceKind::Address},
        {"pending alone", red, {}, {}, AvatarSourceKind::PendingBytes},
        {"none", {}, {}, {}, AvatarSourceKind::None},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.why);
        source.setInputs(row.pending, row.base64, row.address);
        EXPECT_EQ(source.kind(), row.kind);
    }
    EXPECT_EQ(source.status(), AvatarSourceStatus::Empty);
    EXPECT_TRUE(source.showsFallback());
}

TEST_F(UserProfileAvatarImageSourceTest, TheSameInputsAgainDecodeNothing)
{
    show({}, blueText, {});
    ASSERT_EQ(source.status(), AvatarSourceStatus::Ready);
    EXPECT_EQ(centre(), QColor(Qt::blue));
    EXPECT_EQ(source.sourcesStarted(), 1);

    // A rebuild hands the same values again, as new copies.
    source.setInputs(QByteArray(), QString(blueText.constData(), blueText.size()), QString());
    EXPECT_EQ(source.sourcesStarted(), 1);
    EXPECT_EQ(source.status(), AvatarSourceStatus::Ready);

    // A losing input that changes starts nothing either.
    source.setInputs(QByteArray(), blueText, QStringLiteral("https://photos.invalid/other.jpg"));
    EXPECT_EQ(source.sourcesStarted(), 1);
}

TEST_F(UserProfileAvatarImageSourceTest, RemovingThePendingBytesShowsTheStoredPhotoAgain)
{
    show({}, blueText, {});
    show(red, blueText, {});
    EXPECT_EQ(centre(), QColor(Qt::red));
    show(red, blueText, {});
    EXPECT_EQ(source.sourcesStarted(), 2);

    show({}, blueText, {});
    ASSERT_EQ(source.status(), AvatarSourceStatus::Ready);
    EXPECT_EQ(centre(), QColor(Qt::blue)) << "the stored photo, although its text did not change";
    EXPECT_EQ(source.sourcesStarted(), 3);
}

TEST_F(UserProfileAvatarImageSourceTest, OnlyTheNewestInputPublishes)
{
    source.setInputs({}, blueText, {});
    source.setInputs(red, blueText, {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return source.status() == AvatarSourceStatus::Ready; }, 10000));
    settleAvatarWorkers(); // the older decode arrives too
    EXPECT_EQ(centre(), QColor(Qt::red));
    source.setInputs({}, {}, {});
    settleAvatarWorkers();
    EXPECT_EQ(source.status(), AvatarSourceStatus::Empty);
    EXPECT_TRUE(source.image().isNull());
}

// What is no image: a stored text or pending bytes show initials or the placeholder; an address
// that fails leaves the plain background.
TEST_F(UserProfileAvatarImageSourceTest, InputsThatGiveNoImage)
{
    const struct {
        const char *why;
        QByteArray pending;
        QString base64;
        QString address;
        bool fallback;
        int started;
    } rows[] = {
        {"text that is not Base64", {}, QStringLiteral("not base64!"), {}, true, 1},
        {"Base64 of no image", {}, QString::fromLatin1(QByteArray("plain words").toBase64()), {}, true, 1},
        {"text longer than 1000000", {}, QString(1000004, QLatin1Char('A')), {}, true, 0},
        {"pending bytes of no image", QByteArray("no image"), {}, {}, true, 1},
        {"picture declaring a huge size", bmpHeaderDeclaring(30000, 30000), {}, {}, true, 1},
        {"plain http address", {}, {}, QStringLiteral("http://photos.invalid/7.jpg"), false, 1},
        {"file path", {}, {}, QStringLiteral("/etc/passwd"), false, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.why);
        UserProfileAvatarImageSource fresh(&loader);
        fresh.setInputs(row.pending, row.base64, row.address);
        ASSERT_TRUE(QTest::qWaitFor([&] { return fresh.status() != AvatarSourceStatus::Loading; }, 10000));
        EXPECT_EQ(fresh.status(), AvatarSourceStatus::Failed);
        EXPECT_TRUE(fresh.image().isNull());
        EXPECT_EQ(fresh.showsFallback(), row.fallback);
        EXPECT_EQ(fresh.sourcesStarted(), row.started);
    }
}

TEST_F(UserProfileAvatarImageSourceTest, LargePicturesAreKeptAtMost1024ASide)
{
    show(solidPhoto(Qt::green, 3000, 1500), {}, {});
    ASSERT_EQ(source.status(), AvatarSourceStatus::Ready);
    EXPECT_EQ(source.image().size(), QSize(1024, 512));
}

TEST_F(UserProfileAvatarImageSourceTest, ASourceGoneMidDecodeIsLeftAlone)
{
    auto doomed = std::make_unique<UserProfileAvatarImageSource>(&loader);
    doomed->setInputs(solidPhoto(Qt::green, 2000, 2000), {}, {});
    doomed.reset();
    settleAvatarWorkers(); // the worker's result arrives to nobody
    EXPECT_EQ(source.sourcesStarted(), 0);
}

TEST(UserProfileAvatarImageSourceAddress, AnHttpsAddressIsFetchedOnceAndDecoded)
{
    LoopbackHttpsServer server;
    server.setAnswer(QStringLiteral("/u/7.png"), {200, solidPhoto(Qt::green), {}});
    server.setAnswer(QStringLiteral("/u/8.png"), {200, "not a picture", {}});
    auto network = std::make_unique<QNetworkAccessManager>();
    LoopbackHttpsServer::trustIn(*network);
    UserProfilePhotoNetworkLoader loader(std::move(network));
    UserProfileAvatarImageSource source(&loader);

    const QString address = server.baseUrl() + QStringLiteral("/u/7.png");
    source.setInputs({}, {}, address);
    ASSERT_TRUE(QTest::qWaitFor([&] { return source.status() != AvatarSourceStatus::Loading; }, 10000));
    ASSERT_EQ(source.status(), AvatarSourceStatus::Ready);
    EXPECT_EQ(source.image().pixelColor(8, 8), QColor(Qt::green));
    source.setInputs({}, {}, QString(address));
    EXPECT_EQ(source.status(), AvatarSourceStatus::Ready);
    EXPECT_EQ(server.requestCount(QStringLiteral("/u/7.png")), 1);

    source.setInputs({}, {}, server.baseUrl() + QStringLiteral("/u/8.png"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return source.status() != AvatarSourceStatus::Loading; }, 10000));
    EXPECT_EQ(source.status(), AvatarSourceStatus::Failed);
    EXPECT_FALSE(source.showsFallback()) << "a failed address leaves the plain background";
}
