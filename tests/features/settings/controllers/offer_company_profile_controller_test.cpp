#include "features/settings/controllers/offer_company_profile_controller.h"

#include "core/utils/label_translation.h"
#include "features/offers/models/offer_company_logo_too_large_exception.h"
#include "features/settings/controllers/settings_effects_recorder.h"
#include "platform/errors/state_error.h"
#include "support/live_list_fakes.h"
#include "support/timed_task.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace quorvalin {
namespace {

struct CompanyProfileStoreFake {
    std::optional<OfferCompanyProfile> stored;
    std::exception_ptr fetchFailure;
    std::exception_ptr saveFailure;
    std::exception_ptr encodeFailure;
    std::vector<OfferCompanyProfile> written;
};

QCoro::Task<std::optional<OfferCompanyProfile>> fetchFromProfileFake(std::shared_ptr<CompanyProfileStoreFake> store)
{
    if (store->fetchFailure)
        std::rethrow_exception(store->fetchFailure);
    const std::optional<OfferCompanyProfile> stored = store->stored;
    co_return stored;
}

QCoro::Task<void> saveToProfileFake(std::shared_ptr<CompanyProfileStoreFake> store, OfferCompanyProfile profile)
{
    if (store->saveFailure)
        std::rethrow_exception(store->saveFailure);
    store->written.push_back(profile);
    store->stored = profile;
    co_return;
}

QCoro::Task<QString> encodeWithProfileFake(std::shared_ptr<CompanyProfileStoreFake> store, QByteArray bytes)
{
    if (store->encodeFailure)
        std::rethrow_exception(store->encodeFailure);
    co_return QString::fromLatin1(bytes.toBase64());
}

const QString kLeftLogoText = QString::fromLatin1(QByteArray("left-jpeg").toBase64());
// Not Base64: kept as stored, without a preview.
const QString kBrokenLogoText = QStringLiteral("@@not*base64@@");

OfferCompanyProfile fullCompanyProfile()
{
    OfferCompanyProfile::Fields fields;
    fields.companyName = "Quorvalin Tank";
    fields.address = "Main Street 1";
    fields.phone = "+90 212 000 00 00";
    fields.contactLine = "info@example.com";
    fields.taxOfficeInfo = "Office / 123";
    fields.jurisdictionCity = "Istanbul";
    fields.leftLogoBase64 = kLeftLogoText;
    fields.rightLogoBase64 = kBrokenLogoText;
    return OfferCompanyProfile(fields);
}

class OfferCompanyProfileControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OfferCompanyProfileController::Service service;
        service.fetch = [store = store] { return fetchFromProfileFake(store); };
        service.save = [store = store](OfferCompanyProfile profile) { return saveToProfileFake(store, std::move(profile)); };
        service.encodeLogo = [store = store](QByteArray bytes) { return encodeWithProfileFake(store, std::move(bytes)); };
        OfferCompanyProfileController::Dependencies dependencies;
        dependencies.service = service;
        dependencies.effects = test::recordingSettingsEffects(record);
        controller = std::make_unique<OfferCompanyProfileController>(std::move(dependencies));
        controller->setView(&page);
    }

    static void settle() { test::settleSettingsPage(); }

    void loadNow()
    {
        test::TimedTask<bool> loading(controller->loadSettings());
        settle();
        ASSERT_TRUE(loading.finished());
    }

    bool saveNow() { return test::settlesTrue(controller->savePage()); }

    bool chooseNow(OfferCompanyProfileController::LogoSide side, const QByteArray &bytes)
    {
        test::TimedTask<bool> choosing(controller->chooseLogo(side, bytes, &picker));
        settle();
        return choosing.finished() && choosing.outcome->value == std::optional<bool>(true);
    }

    std::shared_ptr<CompanyProfileStoreFake> store = std::make_shared<CompanyProfileStoreFake>();
    std::shared_ptr<test::SettingsEffectsRecord> record = std::make_shared<test::SettingsEffectsRecord>();
    QQuickItem page;
    QQuickItem picker;
    std::unique_ptr<OfferCompanyProfileController> controller;
};

TEST_F(OfferCompanyProfileControllerTest, WithoutTheDocumentBlankFieldsAreMarkedAndNothingIsWritten)
{
    loadNow();
    EXPECT_TRUE(controller->isLoaded());
    EXPECT_FALSE(controller->canSave());
    EXPECT_TRUE(controller->leftLogoPreview().isEmpty());

    controller->setCompanyName("Quorvalin Tank");
    EXPECT_TRUE(controller->canSave());
    QSignalSpy invalid(controller.get(), &OfferCompanyProfileController::validationFailed);
    EXPECT_FALSE(saveNow());
    EXPECT_EQ(invalid.count(), 1);
    EXPECT_TRUE(store->written.empty());
    EXPECT_EQ(OfferCompanyProfileController::requiredField("  "), QVariant(QStringLiteral("please_enter_value")));
    EXPECT_TRUE(OfferCompanyProfileController::requiredField("x").isNull());
}

TEST_F(OfferCompanyProfileControllerTest, BlanksAroundTextsAreNoChangeAndAreNotStored)
{
    store->stored = fullCompanyProfile();
    loadNow();
    controller->setCompanyName("  Quorvalin Tank ");
    controller->setJurisdictionCity("Istanbul\t");
    EXPECT_FALSE(controller->hasChanges());
    controller->setPhone(" +90 212 000 00 01 ");
    EXPECT_TRUE(controller->hasChanges());
    EXPECT_TRUE(saveNow());
    ASSERT_EQ(store->written.size(), 1u);
    EXPECT_EQ(store->written[0].companyName(), "Quorvalin Tank");
    EXPECT_EQ(store->written[0].phone(), "+90 212 000 00 01");
    EXPECT_EQ(record->snackBars.size(), 1u);
    EXPECT_EQ(record->snackBars[0].text, translate(QStringLiteral("offer_company_profile_saved")));
    EXPECT_EQ(record->leaves, std::vector<QQuickItem *>{&page});
}

TEST_F(OfferCompanyProfileControllerTest, AnUndecodableStoredLogoHasNoPreviewAndIsWrittenBackUntouched)
{
    store->stored = fullCompanyProfile();
    loadNow();
    EXPECT_EQ(controller->leftLogoPreview(), QByteArray("left-jpeg"));
    EXPECT_TRUE(controller->rightLogoPreview().isEmpty());
    EXPECT_FALSE(controller->hasChanges());

    controller->setAddress("Main Street 2");
    EXPECT_TRUE(saveNow());
    ASSERT_EQ(store->written.size(), 1u);
    EXPECT_EQ(store->written[0].rightLogoBase64(), std::optional<QString>(kBrokenLogoText));
    EXPECT_EQ(store->written[0].leftLogoBase64(), std::optional<QString>(kLeftLogoText));
}

TEST_F(OfferCompanyProfileControllerTest, ARemovedLogoIsSavedAwayAndANewOneAfterRemovalIsSaved)
{
    store->stored = fullCompanyProfile();
    loadNow();
    controller->clearLeftLogo();
    EXPECT_TRUE(controller->canSave());
    EXPECT_TRUE(saveNow());
    ASSERT_EQ(store->written.size(), 1u);
    EXPECT_FALSE(store->written[0].leftLogoBase64().has_value());
    EXPECT_FALSE(controller->hasChanges()) << "the saved draft is the baseline";

    controller->clearRightLogo();
    EXPECT_TRUE(chooseNow(OfferCompanyProfileController::LogoSide::Right, QByteArray("new-right")));
    EXPECT_EQ(controller->rightLogoPreview(), QByteArray("new-right"));
    EXPECT_TRUE(saveNow());
    ASSERT_EQ(store->written.size(), 2u);
    EXPECT_EQ(store->written[1].rightLogoBase64(), std::optional<QString>(QString::fromLatin1(QByteArray("new-right").toBase64())));
    EXPECT_FALSE(store->written[1].leftLogoBase64().has_value());
}

TEST_F(OfferCompanyProfileControllerTest, ARefusedLogoShowsItsAlertAndTheSideKeepsItsLogo)
{
    store->stored = fullCompanyProfile();
    loadNow();
    store->encodeFailure = std::make_exception_ptr(OfferCompanyLogoTooLargeException());
    EXPECT_FALSE(chooseNow(OfferCompanyProfileController::LogoSide::Left, QByteArray(750001, 'x')));
    store->encodeFailure = std::make_exception_ptr(StateError("unreadable"));
    EXPECT_FALSE(chooseNow(OfferCompanyProfileController::LogoSide::Left, QByteArray("x")));
    EXPECT_EQ(controller->leftLogoPreview(), QByteArray("left-jpeg"));
    EXPECT_FALSE(controller->hasChanges());
    ASSERT_EQ(record->snackBars.size(), 2u);
    EXPECT_EQ(record->snackBars[0].text, translate(QStringLiteral("offer_company_profile_logo_too_large")));
    EXPECT_EQ(record->snackBars[1].text, translate(QStringLiteral("offer_company_profile_logo_upload_error")));
    EXPECT_EQ(record->snackBars[0].type, AppSnackBarType::Alert);
    EXPECT_EQ(record->snackBars[0].context, &picker);
}

TEST_F(OfferCompanyProfileControllerTest, FailuresOfLoadAndSaveGoToTheErrorHandler)
{
    store->fetchFailure = std::make_exception_ptr(StateError("unavailable"));
    loadNow();
    EXPECT_EQ(record->failures.size(), 1u);
    EXPECT_FALSE(controller->isLoaded());
    EXPECT_FALSE(controller->isLoading());
    controller->setCompanyName("Typed");
    EXPECT_FALSE(controller->canSave()) << "a page that did not load never saves";
    EXPECT_FALSE(saveNow());
    EXPECT_TRUE(store->written.empty());

    store->fetchFailure = nullptr;
    store->stored = fullCompanyProfile();
    loadNow();
    controller->setAddress("Elsewhere");
    store->saveFailure = std::make_exception_ptr(StateError("denied"));
    EXPECT_FALSE(saveNow());
    EXPECT_EQ(record->failures.size(), 2u);
    EXPECT_TRUE(controller->hasChanges());
    EXPECT_EQ(controller->address(), "Elsewhere");
    EXPECT_TRUE(record->leaves.empty());
}

} // namespace
} // namespace quorvalin
