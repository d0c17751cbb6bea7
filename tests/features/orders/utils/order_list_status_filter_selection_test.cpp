/*
 * Checks the set of statuses that the order list filters by: how it is written to and read from
 * storage, how a toggle changes it, and which label sums it up. Storage text goes through the two
 * storage classes, while the selection itself is compared by value, by hash and by its bits.
 * Throughout, a selection is never empty: whatever would leave no status either keeps the last one
 * or means everything. The summary test alone changes the translation language, which the fixture
 * resets after each test.
 */
#include "features/orders/utils/order_list_status_filter_selection.h"

#include "core/utils/translation_language.h"
#include "features/orders/utils/order_list_status_filter_selection_storage.h"
#include "features/orders/utils/order_list_status_filter_storage.h"

#include <gtest/gtest.h>

#include <optional>

using namespace quorvalin;

namespace {

using F = OrderListStatusFilter;
using Selection = OrderListStatusFilterSelection;

class OrderListStatusFilterSelectionTest : public testing::Test {
protected:
    // The summary test leaves "de" set through a static call; without this reset the language
    // would carry over into whichever test runs next in the process.
    void TearDown() override { TranslationLanguage::set(QString()); }
};

} // namespace

// Reading is all or nothing: one bad part rejects the whole text, so "onHold,shipped" gives no
// selection rather than just onHold.
TEST_F(OrderListStatusFilterSelectionTest, StoredTextsReadAsTheirSelectionOrAreIgnored)
{
    const struct {
        const char *name;
        // nullopt stands for a missing entry, which must read the same as an empty text.
        std::optional<QString> stored;
        // nullopt means the text is ignored. Blanks are accepted around a part of a list, as in
        // "onHold, cancelled", but a lone name must match exactly, so " onHold" is refused.
        std::optional<Selection> expected;
    } cases[] = {
        {"nothing stored", std::nullopt, std::nullopt},
        {"empty", QString(), std::nullopt},
        {"all", QStringLiteral("all"), Selection::all()},
        {"one name", QStringLiteral("onHold"), Selection::only(F::OnHold)},
        {"two names with a blank", QStringLiteral("onHold, cancelled"), Selection::of({F::OnHold, F::Cancelled})},
        {"a repeated name counts once", QStringLiteral("completed,completed"), Selection::only(F::Completed)},
        {"every name", QStringLiteral("pendingApproval,onHold,inProduction,completed,cancelled"), Selection::all()},
        {"a list that holds all", QStringLiteral("all,onHold"), std::nullopt},
        {"a trailing comma", QStringLiteral("onHold,"), std::nullopt},
        {"an unknown part", QStringLiteral("onHold,shipped"), std::nullopt},
        {"case matters in a list", QStringLiteral("OnHold,completed"), std::nullopt},
        {"a single name with a leading blank", QStringLiteral(" onHold"), std::nullopt},
        {"case matters alone", QStringLiteral("Completed"), std::nullopt},
        {"garbage", QStringLiteral("{\"x\":1}"), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OrderListStatusFilterSelectionStorage::fromStorageValue(c.stored), c.expected);
    }
}

// The order given to of() must not reach storage: {OnHold, PendingApproval} is written as
// "pendingApproval,onHold", so equal selections share one text.
TEST_F(OrderListStatusFilterSelectionTest, SelectionsAreStoredInDeclarationOrderAndReadBack)
{
    const struct {
        Selection selection;
        const char *stored;
    } cases[] = {
        {Selection::all(), "all"},
        {Selection::of({F::OnHold, F::PendingApproval}), "pendingApproval,onHold"},
        {Selection::of({F::Cancelled, F::InProduction}), "inProduction,cancelled"},
        {Selection::only(F::Completed), "completed"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(OrderListStatusFilterSelectionStorage::storageValue(c.selection), QLatin1String(c.stored));
        // Reads the expected literal instead of the text just produced, so a writer and a reader
        // that are wrong in the same way cannot hide each other.
        EXPECT_EQ(OrderListStatusFilterSelectionStorage::fromStorageValue(QLatin1String(c.stored)), c.selection) << c.stored;
    }
    // Single values by their exact names.
    for (F filter : OrderListStatusFilterStorage::values())
        EXPECT_EQ(OrderListStatusFilterStorage::fromStorageValue(OrderListStatusFilterStorage::storageValue(filter)), filter);
    // Differs from the accepted "onHold" in one capital only.
    EXPECT_FALSE(OrderListStatusFilterStorage::fromStorageValue(QStringLiteral("onhold")));
}

// From everything, toggling one status narrows to that status instead of removing it. From a
// single status, toggling it again changes nothing, since removing it would leave an empty set.
TEST_F(OrderListStatusFilterSelectionTest, TogglingKeepsTheLastStatusAndAllSelectsOneOrEverything)
{
    const Selection pendingOnly = Selection::only(F::PendingApproval);
    const Selection pendingAndHold = Selection::of({F::PendingApproval, F::OnHold});
    // Four of the five statuses, so adding Cancelled completes the set and must turn it into the
    // same value as all().
    const Selection allButCancelled = Selection::of({F::PendingApproval, F::OnHold, F::InProduction, F::Completed});
    const struct {
        const char *name;
        Selection from;
        F toggled;
        Selection expected;
    } cases[] = {
        {"all from one", pendingOnly, F::All, Selection::all()},
        {"all from all", Selection::all(), F::All, Selection::all()},
        {"a status while everything is selected", Selection::all(), F::OnHold, Selection::only(F::OnHold)},
        {"the only status stays", pendingOnly, F::PendingApproval, pendingOnly},
        {"a selected status goes", pendingAndHold, F::OnHold, pendingOnly},
        {"a new status is added", pendingOnly, F::OnHold, pendingAndHold},
        {"the fifth equals all", allButCancelled, F::Cancelled, Selection::all()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // toggle() returns a new selection and leaves the row's own one as it was.
        const Selection toggled = c.from.toggle(c.toggled);
        EXPECT_EQ(toggled, c.expected);
        // Equal selections need equal hashes, or a hash container would treat a set built by
        // toggling and all() as different keys.
        EXPECT_EQ(qHash(toggled), qHash(c.expected));
    }
    EXPECT_TRUE(allButCancelled.toggle(F::Cancelled).isAllSelected());
    // No bits would mean an empty selection, so it reads as everything; so does the lone sixth bit
    // on the next line.
    EXPECT_EQ(Selection::fromBits(0), Selection::all());
    EXPECT_EQ(Selection::fromBits(0b100000), Selection::all());
    EXPECT_EQ(Selection::fromBits(pendingAndHold.bits()), pendingAndHold);
}

// The labels follow the enum and not the call: {OnHold, PendingApproval} in English reads "Pending
// Approval, On Hold".
TEST_F(OrderListStatusFilterSelectionTest, SummaryNamesAllOrTheSelectedLabelsInDeclarationOrder)
{
    const struct {
        const char *language;
        Selection selection;
        const char *summary;
    } cases[] = {
        {"en", Selection::all(), "All"},
        {"en", Selection::of({F::OnHold, F::PendingApproval}), "Pending Approval, On Hold"},
        {"en", Selection::only(F::Cancelled), "Cancelled Orders"},
        {"tr", Selection::all(), "Tümü"},
        {"tr", Selection::of({F::OnHold, F::PendingApproval}), "Onay Bekliyor, Beklemede"},
        {"de", Selection::only(F::OnHold), "Zurückgestellt"},
    };
    for (const auto &c : cases) {
        // Must come before summaryLabel(), which takes its words from the language set at that
        // moment.
        TranslationLanguage::set(QLatin1String(c.language));
        EXPECT_EQ(c.selection.summaryLabel(), QString::fromUtf8(c.summary)) << c.language;
    }
}
