/*
 * Checks method calls that travel through a messenger to a handler registered under a channel's
 * name and come back as a success, an error or "not implemented". Each test builds its own
 * messenger and channel, starts calls as coroutine tasks, and runs each task to its end to obtain
 * the result. Between them they cover when the handler runs, what happens without one, and which
 * values may pass in either direction.
 */
#include "platform/channels/method_channel.h"
#include "support/coroutines.h"

#include <QObject>

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {
const QString kTestChannel = QStringLiteral("test/channel");
}

TEST(BinaryMessengerTest, deliversCallsOnALaterTurnAndReturnsTheAnswer)
{
    BinaryMessenger messenger;
    MethodChannel channel(kTestChannel, messenger);
    bool called = false;
    channel.setMethodCallHandler([&](const MethodCall &call) {
        called = true;
        if (call.method == QLatin1String("echo"))
            return MethodResult::success(call.arguments);
        return MethodResult::error(QStringLiteral("bad"), QStringLiteral("no such thing"), 7);
    });

    // The task is held rather than run at once, so the moment between making the call and its
    // delivery can be observed.
    auto pending = channel.invokeMethod(QStringLiteral("echo"), QVariantMap{{QStringLiteral("n"), 1}});
    EXPECT_FALSE(called); // never inside the caller's own stack
    const MethodResult echoed = test::run(std::move(pending));
    ASSERT_TRUE(echoed.isSuccess());
    EXPECT_EQ(echoed.value().toMap().value(QStringLiteral("n")).toLongLong(), 1);

    // Any method but "echo" takes the error branch, and its code, message and details must all
    // come back unchanged, the details as the number 7.
    const MethodResult failed = test::run(channel.invokeMethod(QStringLiteral("other")));
    ASSERT_TRUE(failed.isError());
    EXPECT_EQ(failed.errorCode(), QStringLiteral("bad"));
    EXPECT_EQ(failed.errorMessage(), QStringLiteral("no such thing"));
    EXPECT_EQ(failed.errorDetails().toLongLong(), 7);
}

TEST(BinaryMessengerTest, missingOrRemovedHandlerAnswersNotImplemented)
{
    BinaryMessenger messenger;
    MethodChannel channel(kTestChannel, messenger);
    // A call without a handler still completes with an answer, so the caller is not left waiting.
    EXPECT_TRUE(test::run(channel.invokeMethod(QStringLiteral("any"))).isNotImplemented());

    channel.setMethodCallHandler([](const MethodCall &) { return MethodResult::success(true); });
    EXPECT_TRUE(messenger.hasHandler(kTestChannel));
    // An empty function removes the registration; it is not stored as a handler that would then be
    // called.
    channel.setMethodCallHandler({});
    EXPECT_FALSE(messenger.hasHandler(kTestChannel));
    EXPECT_TRUE(test::run(channel.invokeMethod(QStringLiteral("any"))).isNotImplemented());
}

TEST(BinaryMessengerTest, onlyPlainDataCrossesAndIsCopied)
{
    BinaryMessenger messenger;
    MethodChannel channel(kTestChannel, messenger);
    QVariant received;
    channel.setMethodCallHandler([&](const MethodCall &call) {
        received = call.arguments;
        // The pointer is null on purpose: the type alone must get the answer refused, whatever the
        // value.
        QObject *leak = nullptr;
        if (call.method == QLatin1String("pointer"))
            return MethodResult::success(QVariant::fromValue(leak));
        return MethodResult::success(QVariantList{true, 1.5, QByteArray("b")});
    });

    // The map mixes a string list, a number and an invalid variant, all of which must pass. 1 <<
    // 40 is 1099511627776, too large for 32 bits, so a narrowed number would show.
    const QVariantMap argument{{QStringLiteral("list"), QStringList{QStringLiteral("x")}},
                               {QStringLiteral("n"), qint64(1) << 40},
                               {QStringLiteral("none"), QVariant()}};
    const MethodResult plain = test::run(channel.invokeMethod(QStringLiteral("plain"), argument));
    ASSERT_TRUE(plain.isSuccess());
    EXPECT_EQ(plain.value().toList().size(), 3);
    EXPECT_EQ(received.toMap().value(QStringLiteral("n")).toLongLong(), qint64(1) << 40);
    EXPECT_EQ(received.toMap().value(QStringLiteral("list")).toList().value(0).toString(), QStringLiteral("x"));

    // An object pointer can cross in neither direction.
    const MethodResult badAnswer = test::run(channel.invokeMethod(QStringLiteral("pointer")));
    // The handler reported success here, so the refusal comes from the check on its answer.
    EXPECT_EQ(badAnswer.errorCode(), QStringLiteral("invalid-argument"));
    QObject object;
    // Cleared so that the last check speaks only of the next call and not of an argument received
    // earlier.
    received = {};
    const MethodResult badArgument = test::run(channel.invokeMethod(QStringLiteral("plain"), QVariant::fromValue(&object)));
    EXPECT_EQ(badArgument.errorCode(), QStringLiteral("invalid-argument"));
    EXPECT_FALSE(received.isValid()); // the handler never saw it
}
