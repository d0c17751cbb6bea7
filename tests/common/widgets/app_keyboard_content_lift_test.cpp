/*
 * Checks how a lift value reaches the items below the one that holds it. A single lookup climbs
 * the ancestors, while the attached object keeps following when the value, the inset flag or the
 * item's parent changes.
 */
#include "common/widgets/app_keyboard_content_lift.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace quorvalin {
namespace {

TEST(AppKeyboardContentLift, MaybeOfGivesTheNearestLiftOrZero)
{
    auto root = std::make_unique<QQuickItem>();
    auto *bare = new QQuickItem(root.get());
    EXPECT_EQ(AppKeyboardContentLift::maybeOf(bare), 0);

    auto *outer = new AppKeyboardContentLift(root.get());
    outer->setLift(300);
    auto *inner = new AppKeyboardContentLift(outer);
    inner->setLift(340);
    auto *field = new QQuickItem(inner);
    EXPECT_EQ(AppKeyboardContentLift::maybeOf(field), 340);
    // The search begins above the item asked about, so inner reports the 300 of outer and not its
    // own 340.
    EXPECT_EQ(AppKeyboardContentLift::maybeOf(inner), 300);
}

TEST(AppKeyboardContentLift, AttachedLiftFollowsTheValueAndTheItemsPlace)
{
    auto root = std::make_unique<QQuickItem>();
    auto *lift = new AppKeyboardContentLift(root.get());
    auto *fill = new QQuickItem(root.get());
    // Called directly in place of the QML engine. It returns the base type, hence the cast and the
    // check before use.
    auto *attached = qobject_cast<AppKeyboardContentLiftAttached *>(AppKeyboardContentLift::qmlAttachedProperties(fill));
    ASSERT_NE(attached, nullptr);
    QSignalSpy changed(attached, &AppKeyboardContentLiftAttached::liftChanged);

    EXPECT_EQ(attached->lift(), 0);
    fill->setParentItem(lift);
    lift->setLift(300);
    EXPECT_EQ(attached->lift(), 300);
    EXPECT_FALSE(attached->insetConsumed());
    lift->setConsumesInset(true);
    EXPECT_TRUE(attached->insetConsumed());
    lift->setLift(300);
    // Four calls came before this, the move under lift and three setters, of which the last only
    // repeats 300.
    EXPECT_EQ(changed.count(), 3);
    fill->setParentItem(root.get());
    EXPECT_EQ(attached->lift(), 0);
}

} // namespace
} // namespace quorvalin
