#include "features/settings/controllers/offer_archive_email_controller.h"

#include "core/firebase/firebase_connectivity_guard.h"
#include "core/utils/label_translation.h"
#include "features/settings/controllers/settings_effects_recorder.h"
#include "platform/errors/state_error.h"
#include "support/debug_log_capture.h"
#include "support/live_list_fakes.h"
#include "support/timed_task.h"
#include "support/virtual_time_test.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace quorvalin {
namespace {

using namespace std::chrono_literals;

// The stored document as the controller reaches it.
struct ArchiveEmailStoreFake {
    std::optional<OfferArchiveEmailConfig> stored;
    std::exception_ptr fetchFailure;
    std::exception_ptr saveFailure;
    test::ReadGate fetchGate;
    test::ReadGate saveGate;
    std::vector<OfferArchiveEmailConfig> written;
    int saveCalls = 0;
    int retries = 0;
};

QCoro::Task<std::optional<OfferArchiveEmailConfig>> fetchFromArchiveFake(std::shared_ptr<ArchiveEmailStoreFake> store)
{
    auto passing = store->fetchGate.pass();
    co_await passing;
    if (store->fetchFailure)
        std::rethrow_exception(store->fetchFailure);
    const std::optional<OfferArchiveEmailConfig> stored = store->stored;
    co_return stored;
}

QCoro::Task<void> saveToArchiveFake(std::shared_ptr<ArchiveEmailStoreFake> store, OfferArchiveEmailConfig config)
{
    ++store->saveCalls;
    auto passing = store->saveGate.pass();
    co_await passing;
    if (store->saveFailure)
        std::rethrow_exception(store->saveFailure);
    store->written.push_back(config);
    store->stored = config;
}

const QString kArchivePassword = QStringLiteral("Pa55 wörd ");

OfferArchiveEmailConfig storedArchiveConfig()
{
    OfferArchiveEmailConfig::Fields fields;
    fields.enabled = true;
    fields.smtpHost = "smtp.example.com";
    fields.smtpPort = 2525;
    fields.smtpUsername = "archive";
    fields.smtpPassword = kArchivePassword;
    fields.fromEmail = "archive@example.com";
    fields.useSsl = false;
    fields.ignoreBadCertificate = true;
    fields.recipientEmails = {"a@example.com", "b@example.com"};
    return OfferArchiveEmailConfig(fields);
}

class OfferArchiveEmailControllerTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        test::VirtualTimeTest::SetUp();
        makeController();
    }

    void makeController()
    {
        OfferArchiveEmailController::Service service;
        service.fetch = [store = store] { return fetchFromArchiveFake(store); };
        service.save = [store = store](OfferArchiveEmailConfig config) { return saveToArchiveFake(store, std::move(config)); };
        service.retryBlockedState = [store = store] { ++store->retries; };
        OfferArchiveEmailController::Dependencies dependencies;
        dependencies.service = service;
        dependencies.effects = test::recordingSettingsEffects(record);
        controller = std::make_unique<OfferArchiveEmailController>(std::move(dependencies));
        controller->setView(&page);
    }

    static void settle() { test::settleSettingsPage(); }

    void loadNow() { ASSERT_TRUE(test::settlesTrue(controller->loadSettings())); }

    bool saveNow() { return test::settlesTrue(controller->savePage()); }

    std::vector<QString> snackTexts() const
    {
        std::vector<QString> texts;
        for (const auto &snack : record->snackBars)
            texts.push_back(snack.text);
        return texts;
    }

    std::shared_ptr<ArchiveEmailStoreFake> store = std::make_shared<ArchiveEmailStoreFake>();
    std::shared_ptr<test::SettingsEffectsRecord> record = std::make_shared<test::SettingsEffectsRecord>();
    QQuickItem page;
    std::unique_ptr<OfferArchiveEmailController> controller;
};

TEST_F(OfferArchiveEmailControllerTest, ACompanyWithoutTheDocumentGetsTheDefaultsAndNoChanges)
{
    EXPECT_FALSE(controller->hasChanges());
    loadNow();
    EXPECT_TRUE(controller->isLoaded());
    EXPECT_FALSE(controller->isLoading());
    EXPECT_EQ(controller->smtpPort(), "587");
    EXPECT_FALSE(controller->enabled());
    EXPECT_FALSE(controller->useSsl());
    EXPECT_FALSE(controller->ignoreBadCertificate());
    EXPECT_TRUE(controller->recipients().isEmpty());
    EXPECT_FALSE(controller->hasChanges()) << "empty fields equal the default configuration";
    EXPECT_FALSE(controller->canSave());

    controller->setEnabled(true);
    EXPECT_TRUE(controller->canSave());
    EXPECT_TRUE(controller->hasUnsavedChanges());
}

TEST_F(OfferArchiveEmailControllerTest, OnlyRealEditsCountAsChanges)
{
    store->stored = storedArchiveConfig();
    loadNow();
    EXPECT_EQ(controller->smtpPassword(), kArchivePassword) << "the stored password fills its field";
    EXPECT_EQ(controller->smtpPort(), "2525");
    EXPECT_FALSE(controller->hasChanges());

    controller->setSmtpHost("smtp.other.com");
    EXPECT_TRUE(controller->hasChanges());
    controller->setSmtpHost("smtp.example.com");
    EXPECT_FALSE(controller->hasChanges()) << "typing the old value back";

    for (const auto &edit : std::vector<std::function<void()>>{
             [&] { controller->setSmtpHost("smtp.example.com  "); },
             [&] { controller->setSmtpUsername(" archive"); },
             [&] { controller->setFromEmail("archive@example.com "); },
             [&] { controller->setSmtpPort(" 2525 "); }}) {
        edit();
        EXPECT_FALSE(controller->hasChanges()) << "blanks around trimmed fields";
    }
    controller->setSmtpPassword(kArchivePassword.trimmed());
    EXPECT_TRUE(controller->hasChanges()) << "blanks of a password count";
    controller->setSmtpPassword(kArchivePassword);
    controller->setSmtpHost("SMTP.example.com");
    EXPECT_TRUE(controller->hasChanges()) << "letter case counts";
}

struct SslPortCase {
    const char *name;
    QString port;
    bool useSsl;
    QString expected;
};

void PrintTo(const SslPortCase &c, std::ostream *out)
{
    *out << c.name;
}

class OfferArchiveEmailSslPortTest : public OfferArchiveEmailControllerTest, public ::testing::WithParamInterface<SslPortCase> {};

TEST_P(OfferArchiveEmailSslPortTest, SwitchingSslMovesOnlyTheStandardPorts)
{
    const SslPortCase &c = GetParam();
    loadNow();
    controller->updateUseSsl(!c.useSsl);
    controller->setSmtpPort(c.port);
    controller->updateUseSsl(c.useSsl);
    EXPECT_EQ(controller->useSsl(), c.useSsl);
    EXPECT_EQ(controller->smtpPort(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Ports, OfferArchiveEmailSslPortTest,
                         ::testing::Values(SslPortCase{"OnFrom587", "587", true, "465"}, SslPortCase{"OffFrom465", "465", false, "587"},
                                           SslPortCase{"OnFrom465", "465", true, "465"}, SslPortCase{"OffFrom587", "587", false, "587"},
                                           SslPortCase{"OnKeeps2525", "2525", true, "2525"},
                                           SslPortCase{"OffKeeps2525", "2525", false, "2525"},
                                           SslPortCase{"OnFromEmpty", "", true, "465"}, SslPortCase{"OffFromEmpty", "", false, "587"},
                                           SslPortCase{"OnFromGarbage", "abc", true, "465"},
                                           SslPortCase{"OnFrom587WithBlanks", " 587 ", true, "465"}),
                         [](const ::testing::TestParamInfo<SslPortCase> &info) { return info.param.name; });

TEST_F(OfferArchiveEmailControllerTest, RecipientEditsKeepTheListRules)
{
    loadNow();
    EXPECT_FALSE(controller->addRecipient("   "));
    EXPECT_FALSE(controller->addRecipient("someone@example"));
    EXPECT_TRUE(controller->addRecipient("  a@example.com "));
    EXPECT_EQ(controller->recipients(), QStringList{"a@example.com"}) << "stored trimmed";
    EXPECT_FALSE(controller->addRecipient("a@example.com")) << "the same address again";
    EXPECT_TRUE(controller->addRecipient("A@example.com")) << "other letter case is another entry";
    EXPECT_TRUE(controller->addRecipient("b@example.com"));

    EXPECT_FALSE(controller->updateRecipientAt(2, "a@example.com")) << "the address of another entry";
    EXPECT_TRUE(controller->updateRecipientAt(2, " b@example.com")) << "an entry saved unchanged";
    EXPECT_TRUE(controller->updateRecipientAt(0, "c@example.com"));
    EXPECT_FALSE(controller->updateRecipientAt(3, "d@example.com"));
    EXPECT_FALSE(controller->updateRecipientAt(-1, "d@example.com"));
    EXPECT_FALSE(controller->updateRecipientAt(1, "not an address"));
    EXPECT_EQ(controller->recipients(), (QStringList{"c@example.com", "A@example.com", "b@example.com"})) << "edits keep their place";

    controller->removeRecipientAt(7);
    controller->removeRecipientAt(-1);
    EXPECT_EQ(controller->recipients().size(), 3);
    controller->removeRecipientAt(1);
    EXPECT_EQ(controller->recipients(), (QStringList{"c@example.com", "b@example.com"}));
    EXPECT_TRUE(controller->hasChanges());
}

TEST_F(OfferArchiveEmailControllerTest, TheEleventhRecipientAndRefusedAddressesGiveInvalidEmailFromTheSheet)
{
    loadNow();
    QQuickItem sheet;
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(controller->submitRecipient(&sheet, -1, QStringLiteral("r%1@example.com").arg(i)));
    EXPECT_TRUE(controller->canAddRecipient());
    EXPECT_TRUE(controller->submitRecipient(&sheet, -1, "r9@example.com")) << "the tenth";
    EXPECT_FALSE(controller->canAddRecipient());
    EXPECT_TRUE(record->snackBars.empty());

    EXPECT_FALSE(controller->submitRecipient(&sheet, -1, "r10@example.com"));
    EXPECT_FALSE(controller->submitRecipient(&sheet, 0, "r1@example.com")) << "a duplicate by editing";
    EXPECT_EQ(controller->recipients().size(), 10);
    ASSERT_EQ(record->snackBars.size(), 2u);
    for (const auto &snack : record->snackBars) {
        EXPECT_EQ(snack.text, translate(QStringLiteral("invalid_email")));
        EXPECT_EQ(snack.type, AppSnackBarType::Alert);
        EXPECT_EQ(snack.context, &sheet);
    }
    EXPECT_TRUE(controller->submitRecipient(&sheet, 0, "r0@example.com"));

    EXPECT_TRUE(OfferArchiveEmailController::canConfirmRecipient(" x@example.com "));
    EXPECT_FALSE(OfferArchiveEmailController::canConfirmRecipient("x@example"));
    EXPECT_TRUE(controller->removeRecipientQuestion(0).contains("r0@example.com"));
    EXPECT_EQ(controller->removeRecipientQuestion(10), QString());
}

TEST_F(OfferArchiveEmailControllerTest, NoAnswerWithinFifteenSecondsLeavesThePageAndALateAnswerChangesNothing)
{
    store->stored = storedArchiveConfig();
    store->fetchGate.close();
    test::TimedTask<bool> loading(controller->loadSettings());
    settle();
    EXPECT_TRUE(controller->isLoading());
    clock->advance(14999ms);
    settle();
    EXPECT_FALSE(loading.finished());

    clock->advance(1ms);
    settle();
    ASSERT_TRUE(loading.finished());
    EXPECT_EQ(loading.outcome->value, std::optional<bool>(false));
    EXPECT_FALSE(controller->isLoading());
    EXPECT_FALSE(controller->isLoaded());
    EXPECT_EQ(snackTexts(), std::vector<QString>{translate(QStringLiteral("connectivity_database_unreachable_message"))});
    EXPECT_EQ(record->snackBars[0].type, AppSnackBarType::Alert);
    EXPECT_EQ(record->leaves, std::vector<QQuickItem *>{&page});
    EXPECT_EQ(store->retries, 1);

    store->fetchGate.open();
    settle();
    EXPECT_FALSE(controller->isLoaded()) << "the late answer is dropped";
    EXPECT_EQ(controller->smtpHost(), QString());
    EXPECT_FALSE(controller->canSave());
    EXPECT_EQ(record->snackBars.size(), 1u);
}

struct ArchiveLoadFailureCase {
    const char *name;
    std::exception_ptr failure;
    QString key;
};

void PrintTo(const ArchiveLoadFailureCase &c, std::ostream *out)
{
    *out << c.name;
}

class OfferArchiveEmailLoadFailureTest : public OfferArchiveEmailControllerTest,
                                         public ::testing::WithParamInterface<ArchiveLoadFailureCase> {};

TEST_P(OfferArchiveEmailLoadFailureTest, AFailedLoadShowsItsAlertAndLeavesOnlyWhileThePageIsShown)
{
    store->fetchFailure = GetParam().failure;
    test::TimedTask<bool> loading(controller->loadSettings());
    settle();
    ASSERT_TRUE(loading.finished());
    EXPECT_EQ(snackTexts(), std::vector<QString>{translate(GetParam().key)});
    EXPECT_EQ(record->leaves.size(), 1u);
    EXPECT_EQ(store->retries, 1);

    record->snackBars.clear();
    record->leaves.clear();
    makeController();
    controller->markGone();
    test::TimedTask<bool> unseen(controller->loadSettings());
    settle();
    ASSERT_TRUE(unseen.finished());
    EXPECT_TRUE(record->snackBars.empty());
    EXPECT_TRUE(record->leaves.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, OfferArchiveEmailLoadFailureTest,
    ::testing::Values(ArchiveLoadFailureCase{"Blocked", std::make_exception_ptr(FirebaseConnectivityBlockedException()),
                                             "connectivity_database_unreachable_message"},
                      ArchiveLoadFailureCase{"Other", std::make_exception_ptr(StateError("denied")), "login_error_firestore_unavailable"}),
    [](const ::testing::TestParamInfo<ArchiveLoadFailureCase> &info) { return info.param.name; });

TEST_F(OfferArchiveEmailControllerTest, SavingChecksTheFieldsFirstThenTheRecipients)
{
    loadNow();
    QSignalSpy invalid(controller.get(), &OfferArchiveEmailController::validationFailed);
    controller->setEnabled(true);
    EXPECT_FALSE(saveNow());
    EXPECT_EQ(invalid.count(), 1) << "empty host: only the field errors";
    EXPECT_TRUE(record->snackBars.empty());

    controller->setSmtpHost("smtp.example.com");
    controller->setSmtpUsername("archive");
    controller->setSmtpPassword("secret");
    controller->setFromEmail("archive@example.com");
    for (const char *port : {"0", "65536", "99999"}) {
        controller->setSmtpPort(port);
        EXPECT_FALSE(controller->isFormValid()) << port;
    }
    controller->setSmtpPort("65535");
    EXPECT_TRUE(controller->isFormValid());
    EXPECT_FALSE(saveNow());
    EXPECT_EQ(invalid.count(), 1);
    EXPECT_EQ(snackTexts(), std::vector<QString>{translate(QStringLiteral("offer_archive_email_recipients_required"))});
    EXPECT_EQ(store->saveCalls, 0);

    // Switched off, empty fields are accepted and saved.
    record->snackBars.clear();
    controller->setSmtpHost("");
    controller->setSmtpPort("");
    controller->setEnabled(false);
    EXPECT_TRUE(saveNow());
    ASSERT_EQ(store->written.size(), 1u);
    EXPECT_EQ(store->written[0].smtpHost(), QString());
    EXPECT_EQ(store->written[0].smtpPort(), 587) << "an unreadable port is stored as 587";
}

TEST_F(OfferArchiveEmailControllerTest, ASuccessfulSaveWritesTheDraftMakesItTheBaselineAndLeaves)
{
    store->stored = storedArchiveConfig();
    loadNow();
    controller->setSmtpHost("  smtp.new.com ");
    controller->setSmtpPassword(" new pass ");
    controller->updateUseSsl(true);
    controller->setIgnoreBadCertificate(false);
    ASSERT_TRUE(controller->addRecipient("c@example.com"));
    store->saveGate.close();
    test::TimedTask<bool> saving(controller->savePage());
    test::TimedTask<bool> again(controller->savePage());
    settle();
    EXPECT_TRUE(controller->isSaving());
    EXPECT_FALSE(controller->hasUnsavedChanges()) << "the guard lets the page go while saving";
    EXPECT_EQ(again.outcome->value, std::optional<bool>(false));
    EXPECT_EQ(store->saveCalls, 1) << "a second press does nothing";

    store->saveGate.open();
    settle();
    EXPECT_EQ(saving.outcome->value, std::optional<bool>(true));
    ASSERT_EQ(store->written.size(), 1u);
    OfferArchiveEmailConfig::Fields expected = storedArchiveConfig().fields();
    expected.smtpHost = "smtp.new.com";
    expected.smtpPassword = " new pass ";
    expected.useSsl = true;
    expected.ignoreBadCertificate = false;
    expected.recipientEmails.append("c@example.com");
    EXPECT_EQ(store->written[0], OfferArchiveEmailConfig(expected)) << "port 2525 stays with SSL switched on";
    EXPECT_EQ(controller->baseline(), store->written[0]);
    EXPECT_FALSE(controller->hasChanges());
    EXPECT_FALSE(controller->isSaving());
    EXPECT_EQ(snackTexts(), std::vector<QString>{translate(QStringLiteral("offer_archive_email_saved"))});
    EXPECT_EQ(record->snackBars[0].type, AppSnackBarType::Info);
    EXPECT_EQ(record->leaves, std::vector<QQuickItem *>{&page});
}

TEST_F(OfferArchiveEmailControllerTest, AFailedSaveKeepsTheDraftAndIsReportedEvenAfterThePageHasGone)
{
    store->stored = storedArchiveConfig();
    loadNow();
    controller->setSmtpUsername("other");
    store->saveFailure = std::make_exception_ptr(StateError("denied"));
    EXPECT_FALSE(saveNow());
    EXPECT_EQ(record->failures.size(), 1u);
    EXPECT_TRUE(controller->hasChanges());
    EXPECT_EQ(controller->smtpUsername(), "other");
    EXPECT_EQ(controller->baseline(), storedArchiveConfig());
    EXPECT_FALSE(controller->isSaving());
    EXPECT_TRUE(record->snackBars.empty());
    EXPECT_TRUE(record->leaves.empty());

    store->saveGate.close();
    test::TimedTask<bool> saving(controller->savePage());
    settle();
    controller->markGone();
    store->saveGate.open();
    settle();
    ASSERT_TRUE(saving.finished());
    EXPECT_EQ(record->failures.size(), 2u) << "a lost write is reported after the page closed";
    EXPECT_TRUE(record->leaves.empty());

    // A controller that goes during the write: the failure is still reported.
    store->saveGate.close();
    test::TimedTask<bool> orphaned(controller->savePage());
    settle();
    controller.reset();
    store->saveGate.open();
    settle();
    ASSERT_TRUE(orphaned.finished());
    EXPECT_EQ(record->failures.size(), 3u);
}

TEST_F(OfferArchiveEmailControllerTest, ThePasswordNeverReachesTheLogOrAMessage)
{
    test::DebugLogCapture log;
    store->stored = storedArchiveConfig();
    loadNow();
    controller->setSmtpHost("smtp.changed.com");
    EXPECT_TRUE(saveNow());
    store->saveFailure = std::make_exception_ptr(StateError("denied"));
    controller->setSmtpHost("smtp.failed.com");
    EXPECT_FALSE(saveNow());
    for (const QString &line : log.lines())
        EXPECT_FALSE(line.contains(kArchivePassword.trimmed())) << line.toStdString();
    for (const auto &snack : record->snackBars)
        EXPECT_FALSE(snack.text.contains(kArchivePassword.trimmed()));
}

} // namespace
} // namespace quorvalin
