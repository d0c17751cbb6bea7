#include "core/utils/app_snack_bar_slot.h"
#include "support/virtual_time_test.h"

#include <QStringList>

using namespace quorvalin;
using namespace std::chrono_literals;

namespace {

// Bars shown through one slot; each records when it was removed at once and when its dismiss
// action ran, by name.
class AppSnackBarSlotTest : public test::VirtualTimeTest {
protected:
    quint64 showBar(const QString &name)
    {
        const quint64 entry = slot->begin([this, name] { events.append(name + QStringLiteral(" removed at ") + QString::number(elapsedMs())); });
        slot->registerDismiss(entry, [this, name] { events.append(name + QStringLiteral(" dismissed at ") + QString::number(elapsedMs())); });
        return entry;
    }
    void TearDown() override
    {
        slot.reset(); // its timer belongs to the virtual clock
        test::VirtualTimeTest::TearDown();
    }

    std::unique_ptr<AppSnackBarSlot> slot = std::make_unique<AppSnackBarSlot>();
    QStringList events;
};

TEST_F(AppSnackBarSlotTest, ABarIsDismissedFourSecondsAfterItWasShown)
{
    showBar(QStringLiteral("first"));
    clock->advance(3999ms);
    EXPECT_TRUE(events.isEmpty());
    clock->advance(1ms);
    EXPECT_EQ(events, QStringList{QStringLiteral("first dismissed at 4000")});
}

TEST_F(AppSnackBarSlotTest, ASecondBarRemovesTheFirstAtOnceAndStaysItsOwnFourSeconds)
{
    showBar(QStringLiteral("first"));
    clock->advance(3000ms);
    const quint64 second = showBar(QStringLiteral("second"));
    EXPECT_EQ(events, QStringList{QStringLiteral("first removed at 3000")});
    // The first bar's timer (due at 4000) must not touch the second.
    clock->advance(3999ms);
    EXPECT_EQ(events.size(), 1);
    clock->advance(1ms);
    EXPECT_EQ(events.last(), QStringLiteral("second dismissed at 7000"));
    EXPECT_EQ(slot->current(), second);
}

TEST_F(AppSnackBarSlotTest, CallsOfAReplacedBarDoNotTouchItsSuccessor)
{
    const quint64 first = showBar(QStringLiteral("first"));
    const quint64 second = showBar(QStringLiteral("second"));
    // The replaced view finishes late: its registration, dismissal and removal are ignored.
    slot->registerDismiss(first, [this] { events.append(QStringLiteral("stale dismiss ran")); });
    slot->cancelTimer(first);
    slot->removed(first);
    EXPECT_EQ(slot->current(), second);
    EXPECT_TRUE(slot->isTimerRunning());
    clock->advance(4000ms);
    EXPECT_EQ(events, (QStringList{QStringLiteral("first removed at 0"), QStringLiteral("second dismissed at 4000")}));
}

TEST_F(AppSnackBarSlotTest, ATapStopsTheCountAndTheRemovedBarIsForgotten)
{
    const quint64 entry = showBar(QStringLiteral("first"));
    clock->advance(1000ms);
    slot->cancelTimer(entry);
    EXPECT_FALSE(slot->isTimerRunning());
    slot->removed(entry);
    EXPECT_FALSE(slot->current().has_value());
    clock->advance(10000ms);
    EXPECT_TRUE(events.isEmpty());
    // Nothing left to remove when the next bar comes.
    showBar(QStringLiteral("next"));
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(AppSnackBarSlotTest, ABarWhoseViewNeverRegisteredIsLeftToItsView)
{
    slot->begin([] {});
    clock->advance(5000ms);
    EXPECT_TRUE(slot->current().has_value());
    EXPECT_EQ(clock->pendingTimerCount(), 0);
}

} // namespace
