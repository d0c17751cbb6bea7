#include "features/settings/controllers/settings_save_flow.h"

#include "core/utils/label_translation.h"
#include "platform/errors/state_error.h"
#include "support/live_list_fakes.h"
#include "support/timed_task.h"
#include "features/settings/controllers/settings_effects_recorder.h"

#include <QCoreApplication>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

namespace quorvalin {
namespace {

// A write held at a gate, failing or not when opened.
struct SaveFlowGatedWrite {
    test::ReadGate gate;
    std::exception_ptr failure;
    int started = 0;
    int finished = 0;
};

QCoro::Task<void> runSaveFlowWrite(std::shared_ptr<SaveFlowGatedWrite> write)
{
    ++write->started;
    auto passing = write->gate.pass();
    co_await passing;
    ++write->finished;
    if (write->failure)
        std::rethrow_exception(write->failure);
}

class SettingsSaveFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        flow = std::make_unique<SettingsSaveFlow>(test::recordingSettingsEffects(record));
        write->gate.close();
    }

    SettingsSaveFlow::Request request()
    {
        SettingsSaveFlow::Request r;
        r.inputValid = true;
        r.write = [write = write] { return runSaveFlowWrite(write); };
        r.commit = [this] { ++commits; };
        r.savedMessageKey = QStringLiteral("offer_archive_email_saved");
        r.isPageShown = [this] { return pageShown; };
        r.context = [this] { return &page; };
        return r;
    }

    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    std::shared_ptr<test::SettingsEffectsRecord> record = std::make_shared<test::SettingsEffectsRecord>();
    std::shared_ptr<SaveFlowGatedWrite> write = std::make_shared<SaveFlowGatedWrite>();
    std::unique_ptr<SettingsSaveFlow> flow;
    QQuickItem page;
    bool pageShown = true;
    int commits = 0;
};

TEST_F(SettingsSaveFlowTest, ASuccessfulSaveIsBusyDuringTheWriteThenCommitsShowsInfoAndLeaves)
{
    test::TimedTask<bool> saving(flow->run(request()));
    settle();
    EXPECT_TRUE(flow->isSaving());
    EXPECT_EQ(record->frames, 1) << "one frame is painted before the write";
    EXPECT_EQ(write->started, 1);
    EXPECT_EQ(commits, 0) << "the baseline waits for the write";

    write->gate.open();
    settle();
    ASSERT_TRUE(saving.finished());
    EXPECT_EQ(saving.outcome->value, std::optional<bool>(true));
    EXPECT_FALSE(flow->isSaving());
    EXPECT_EQ(commits, 1);
    ASSERT_EQ(record->snackBars.size(), 1u);
    EXPECT_FALSE(record->snackBars[0].text.isEmpty());
    EXPECT_EQ(record->snackBars[0].text, translate(QStringLiteral("offer_archive_email_saved")));
    EXPECT_EQ(record->snackBars[0].type, AppSnackBarType::Info);
    EXPECT_EQ(record->snackBars[0].context, &page);
    ASSERT_EQ(record->leaves.size(), 1u);
    EXPECT_EQ(record->leaves[0], &page);
    EXPECT_TRUE(record->failures.empty());
}

// A write that refuses the draft (a validator's message key): an alert, and the page stays.
TEST_F(SettingsSaveFlowTest, ARefusedWriteShowsItsMessageAsAnAlertAndStays)
{
    for (const bool shown : {true, false}) {
        record = std::make_shared<test::SettingsEffectsRecord>();
        flow = std::make_unique<SettingsSaveFlow>(test::recordingSettingsEffects(record));
        pageShown = shown;
        commits = 0;
        write->gate.open();
        SettingsSaveFlow::Request refusing = request();
        refusing.refusal = [] { return std::optional<QString>(QStringLiteral("thickness_rules_positive_required")); };
        test::TimedTask<bool> saving(flow->run(std::move(refusing)));
        settle();
        ASSERT_TRUE(saving.finished());
        EXPECT_EQ(saving.outcome->value, std::optional<bool>(false));
        EXPECT_FALSE(flow->isSaving());
        EXPECT_EQ(commits, 0);
        EXPECT_TRUE(record->leaves.empty());
        EXPECT_TRUE(record->failures.empty());
        if (!shown) {
            EXPECT_TRUE(record->snackBars.empty()) << "a page that has gone shows nothing";
            continue;
        }
        ASSERT_EQ(record->snackBars.size(), 1u);
        EXPECT_EQ(record->snackBars[0].text, translate(QStringLiteral("thickness_rules_positive_required")));
        EXPECT_EQ(record->snackBars[0].type, AppSnackBarType::Alert);
    }
}

TEST_F(SettingsSaveFlowTest, InvalidInputAndASecondSaveWhileSavingWriteNothing)
{
    SettingsSaveFlow::Request invalid = request();
    invalid.inputValid = false;
    test::TimedTask<bool> refused(flow->run(std::move(invalid)));
    settle();
    ASSERT_TRUE(refused.finished());
    EXPECT_EQ(refused.outcome->value, std::optional<bool>(false));
    EXPECT_FALSE(flow->isSaving());
    EXPECT_EQ(write->started, 0);

    test::TimedTask<bool> first(flow->run(request()));
    test::TimedTask<bool> second(flow->run(request()));
    settle();
    ASSERT_TRUE(second.finished());
    EXPECT_EQ(second.outcome->value, std::optional<bool>(false));
    EXPECT_EQ(write->started, 1) << "a double save starts one write";

    write->gate.open();
    settle();
    EXPECT_EQ(first.outcome->value, std::optional<bool>(true));
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(record->leaves.size(), 1u);
}

TEST_F(SettingsSaveFlowTest, AFailedWriteKeepsTheDraftAndGoesToTheErrorHandlerWithoutMessagesOrLeaving)
{
    write->failure = std::make_exception_ptr(StateError(QStringLiteral("refused")));
    test::TimedTask<bool> saving(flow->run(request()));
    settle();
    write->gate.open();
    settle();
    ASSERT_TRUE(saving.finished());
    EXPECT_EQ(saving.outcome->value, std::optional<bool>(false));
    EXPECT_FALSE(saving.outcome->failure) << "the flow reports the failure itself";
    EXPECT_FALSE(flow->isSaving());
    EXPECT_EQ(commits, 0);
    EXPECT_TRUE(record->snackBars.empty());
    EXPECT_TRUE(record->leaves.empty());
    ASSERT_EQ(record->failures.size(), 1u);
    EXPECT_EQ(record->failures[0], write->failure);

    // The page stays usable: the next save runs.
    write->failure = nullptr;
    test::TimedTask<bool> again(flow->run(request()));
    settle();
    EXPECT_EQ(write->started, 2);
}

TEST_F(SettingsSaveFlowTest, AfterThePageHasGoneSuccessIsSilentButAFailureIsStillReported)
{
    test::TimedTask<bool> saved(flow->run(request()));
    settle();
    pageShown = false;
    write->gate.open();
    settle();
    EXPECT_EQ(saved.outcome->value, std::optional<bool>(false));
    EXPECT_EQ(commits, 1) << "what was written is the baseline, page or not";
    EXPECT_TRUE(record->snackBars.empty());
    EXPECT_TRUE(record->leaves.empty());

    write->gate.close();
    write->failure = std::make_exception_ptr(StateError(QStringLiteral("refused")));
    test::TimedTask<bool> failed(flow->run(request()));
    settle();
    write->gate.open();
    settle();
    EXPECT_EQ(failed.outcome->value, std::optional<bool>(false));
    EXPECT_EQ(record->failures.size(), 1u);
    EXPECT_TRUE(record->leaves.empty());
}

TEST_F(SettingsSaveFlowTest, AFlowDestroyedDuringTheWriteTouchesNothingButReportsAFailure)
{
    test::TimedTask<bool> failing(flow->run(request()));
    settle();
    flow.reset();
    write->failure = std::make_exception_ptr(StateError(QStringLiteral("refused")));
    write->gate.open();
    settle();
    ASSERT_TRUE(failing.finished());
    EXPECT_EQ(record->failures.size(), 1u) << "a lost write is still reported";

    flow = std::make_unique<SettingsSaveFlow>(test::recordingSettingsEffects(record));
    write->gate.close();
    write->failure = nullptr;
    test::TimedTask<bool> succeeding(flow->run(request()));
    settle();
    flow.reset();
    write->gate.open();
    settle();
    ASSERT_TRUE(succeeding.finished());
    EXPECT_EQ(succeeding.outcome->value, std::optional<bool>(false));
    EXPECT_EQ(commits, 0) << "the owner's baseline is gone with it";
    EXPECT_TRUE(record->snackBars.empty());
    EXPECT_TRUE(record->leaves.empty());
}

} // namespace
} // namespace quorvalin
