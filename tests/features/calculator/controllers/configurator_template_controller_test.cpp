#include "features/calculator/controllers/configurator_template_controller.h"

#include "core/hooks/auth_session_hooks.h"
#include "core/stores/app_settings.h"
#include "core/stores/app_settings_test_support.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/calculator/models/configurator_template_exception.h"
#include "features/calculator/services/configurator_template_service.h"
#include "features/calculator/services/tank_configurator_preferences_service.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/argument_error.h"
#include "platform/errors/state_error.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coroutines.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

ConfiguratorTemplate listedTemplate(const QString &id, int aFull, int bFull, int hFull, const QString &description)
{
    ConfiguratorTemplate::Fields fields;
    fields.id = id;
    fields.aFull = aFull;
    fields.bFull = bFull;
    fields.hFull = hFull;
    fields.description = description;
    return ConfiguratorTemplate(fields);
}

// Counts subscriptions and lets the test deliver lists and errors to the live one; create
// records what it was asked and fails when told to.
class FakeTemplateService final : public ConfiguratorTemplateService {
public:
    CloudListenerRegistration watch(ListListener onList, ErrorListener onError) const override
    {
        ++subscriptions;
        const int id = subscriptions;
        listeners = {std::move(onList), std::move(onError), id};
        return CloudListenerRegistration([this, id] {
            if (listeners.id == id)
                listeners = {};
        });
    }
    QCoro::Task<void> create(ConfiguratorTemplate value, QString userId) const override
    {
        created.push_back({value, userId});
        if (failure)
            std::rethrow_exception(failure);
        co_return;
    }

    void deliver(const std::vector<ConfiguratorTemplate> &list) const { listeners.onList(list); }
    void fail(const QString &code) const { listeners.onError(CloudException(code)); }
    bool live() const { return bool(listeners.onList); }

    struct Listeners {
        ListListener onList;
        ErrorListener onError;
        int id = 0;
    };
    mutable Listeners listeners;
    mutable int subscriptions = 0;
    mutable std::vector<std::pair<ConfiguratorTemplate, QString>> created;
    std::exception_ptr failure;
};

class ConfiguratorTemplateControllerTest : public ProcessWideSettingsTest {
protected:
    void SetUp() override
    {
        ProcessWideSettingsTest::SetUp();
        configurator = std::make_unique<TankConfiguratorController>(
            TankConfiguratorController::Dependencies{.settings = &AppSettings::instance(),
                                                     .currentUser = QBindable<std::shared_ptr<const AppUser>>(&configuratorUser),
                                                     .preferences = &preferencesService});
        ConfiguratorTemplateController::Dependencies dependencies;
        dependencies.service = service;
        dependencies.companyId = [this] { return companyId; };
        dependencies.currentUser = [this] { return user; };
        dependencies.cloudAvailable = [this] { return cloudAvailable; };
        dependencies.configurator = configurator.get();
        dependencies.settings = &AppSettings::instance();
        controller = std::make_unique<ConfiguratorTemplateController>(dependencies);
    }
    void TearDown() override
    {
        controller.reset();
        configurator.reset();
        ProcessWideSettingsTest::TearDown();
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    QString createCode(const ConfiguratorTemplate &value)
    {
        try {
            run(controller->create(value));
            return {};
        } catch (const ArgumentError &error) {
            return error.message();
        } catch (const StateError &error) {
            return error.message();
        } catch (const ConfiguratorTemplateException &error) {
            return error.code();
        }
    }

    std::shared_ptr<FakeTemplateService> service = std::make_shared<FakeTemplateService>();
    std::optional<QString> companyId = QStringLiteral("c1");
    std::optional<AppUser> user = AppUser(QStringLiteral("u1"), QStringLiteral("Ayla"), QStringLiteral("a@x.com"));
    bool cloudAvailable = true;
    QProperty<std::shared_ptr<const AppUser>> configuratorUser;
    PreferenceStore preferenceStore{std::make_shared<MemoryPreferenceBackend>()};
    TankConfiguratorPreferencesService preferencesService{&preferenceStore};
    std::unique_ptr<TankConfiguratorController> configurator;
    std::unique_ptr<ConfiguratorTemplateController> controller;
};

} // namespace

TEST_F(ConfiguratorTemplateControllerTest, WatchingTwiceSubscribesOnceAndAnErrorSubscribesAgain)
{
    controller->startWatching();
    EXPECT_TRUE(controller->isLoading());
    controller->startWatching();
    EXPECT_EQ(service->subscriptions, 1);

    service->deliver({listedTemplate("a1_0_b1_0_h1_0", 1, 1, 1, "one")});
    EXPECT_FALSE(controller->isLoading());
    EXPECT_EQ(controller->count(), 1);

    // The stream fails: the error shows, the last list stays, the subscription is dropped.
    service->fail(QStringLiteral("permission-denied"));
    EXPECT_TRUE(controller->hasError());
    EXPECT_FALSE(controller->isLoading());
    EXPECT_EQ(controller->count(), 1);
    settle();
    EXPECT_FALSE(service->live());

    controller->startWatching();
    EXPECT_EQ(service->subscriptions, 2);
    EXPECT_FALSE(controller->hasError());
    EXPECT_TRUE(controller->isLoading());
    EXPECT_EQ(controller->count(), 0);
    settle(); // the dropped subscription's late removal leaves the new one alone
    EXPECT_TRUE(service->live());

    // Another company starts afresh; no company stops.
    companyId = QStringLiteral("c2");
    controller->startWatching();
    EXPECT_EQ(service->subscriptions, 3);
    companyId.reset();
    controller->startWatching();
    EXPECT_FALSE(service->live());
    EXPECT_FALSE(controller->isLoading());
    EXPECT_EQ(service->subscriptions, 3);
}

TEST_F(ConfiguratorTemplateControllerTest, StopWatchingClearsEverythingAndLocalOnlyStaysEmpty)
{
    controller->startWatching();
    service->deliver({listedTemplate("a1_0_b1_0_h1_0", 1, 1, 1, "one")});
    controller->stopWatching();
    EXPECT_FALSE(service->live());
    EXPECT_EQ(controller->count(), 0);
    EXPECT_FALSE(controller->isLoading());
    EXPECT_FALSE(controller->hasError());

    cloudAvailable = false;
    controller->startWatching();
    EXPECT_EQ(service->subscriptions, 1);
    EXPECT_FALSE(controller->isLoading());
    EXPECT_FALSE(controller->hasError());
    EXPECT_EQ(controller->count(), 0);
    EXPECT_FALSE(controller->canCreateTemplates());
}

TEST_F(ConfiguratorTemplateControllerTest, EntriesAreOrderedByVolumeThenDescriptionWithoutCase)
{
    controller->startWatching();
    service->deliver({listedTemplate("big", 4, 4, 2, "a"), listedTemplate("b", 2, 2, 2, "Beta"),
                      listedTemplate("a", 2, 2, 2, "alpha"), listedTemplate("small", 1, 1, 1, "zeta"),
                      listedTemplate("c", 2, 2, 2, "Ceta")});
    QStringList ids;
    for (const ConfiguratorTemplateController::Entry &entry : controller->sortedEntries())
        ids.append(entry.value.id());
    EXPECT_EQ(ids, (QStringList{"small", "a", "b", "c", "big"}));
    const std::vector<ConfiguratorTemplateController::Entry> &entries = controller->sortedEntries();
    EXPECT_LT(entries[0].volumeM3, entries[1].volumeM3);
    EXPECT_DOUBLE_EQ(entries[1].volumeM3, controller->volumeFor(listedTemplate("x", 2, 2, 2, "")));
    EXPECT_EQ(controller->sortedEntryMaps().size(), 5);
    EXPECT_EQ(controller->sortedEntryMaps()[1].toMap().value("description").toString(), "alpha");

    // Character codes after lower-casing, not a collation: "ä" comes after "b".
    std::vector<ConfiguratorTemplateController::Entry> tied{{listedTemplate("1", 1, 1, 1, "b"), 2.0},
                                                            {listedTemplate("2", 1, 1, 1, "Ä"), 2.0},
                                                            {listedTemplate("3", 1, 1, 1, "A"), 2.0}};
    const auto sorted = ConfiguratorTemplateController::sortEntries(tied);
    EXPECT_EQ(sorted[0].value.id(), "3");
    EXPECT_EQ(sorted[1].value.id(), "1");
    EXPECT_EQ(sorted[2].value.id(), "2");
}

TEST_F(ConfiguratorTemplateControllerTest, CreateValidatesThenStoresForTheSignedInUser)
{
    const QString eighty(80, QLatin1Char('d'));
    const struct {
        ConfiguratorTemplate value;
        QString expected;
    } rows[] = {
        {listedTemplate("", 2, 2, 2, QStringLiteral("  ") + eighty + QStringLiteral(" ")), QString()},
        {listedTemplate("", 2, 2, 2, eighty + QStringLiteral("d")), ConfiguratorTemplateController::kDescriptionTooLong},
        {listedTemplate("", 0, 2, 2, ""), ConfiguratorTemplateController::kGeometryOutsideLimits},
        {listedTemplate("", 2, 2, 4, "").copyWith({.hHalf = true}), ConfiguratorTemplateController::kGeometryOutsideLimits},
        {listedTemplate("", 2, 2, 3, "").copyWith({.aFull = 0, .aHalf = true, .hHalf = true}), QString()},
        // An overlong description is named first, even on a layout outside the limits.
        {listedTemplate("", 0, 0, 9, eighty + QStringLiteral("dd")), ConfiguratorTemplateController::kDescriptionTooLong},
    };
    for (const auto &row : rows)
        EXPECT_EQ(createCode(row.value), row.expected) << row.value.geometryIdValue().toStdString();
    ASSERT_EQ(service->created.size(), 2u);
    EXPECT_EQ(service->created[0].second, "u1");

    service->failure = std::make_exception_ptr(ConfiguratorTemplateException::duplicate());
    EXPECT_EQ(createCode(listedTemplate("", 1, 1, 1, "")), "duplicate");
    service->failure = std::make_exception_ptr(ConfiguratorTemplateException::limitReached());
    EXPECT_EQ(createCode(listedTemplate("", 1, 1, 1, "")), "limitReached");

    const size_t asked = service->created.size();
    user.reset();
    EXPECT_EQ(createCode(listedTemplate("", 1, 1, 1, "")), ConfiguratorTemplateController::kSignedInUserRequired);
    EXPECT_EQ(service->created.size(), asked);
}

TEST_F(ConfiguratorTemplateControllerTest, ApplySetsTheLayoutInOrderAndTheConfiguratorResetsFollow)
{
    configurator->setDiscountPercent(5);
    controller->apply(listedTemplate("", 3, 2, 2, "").copyWith({.aHalf = true, .hHalf = true}));
    EXPECT_EQ(configurator->aFull(), 3);
    EXPECT_TRUE(configurator->aHalf());
    EXPECT_EQ(configurator->bFull(), 2);
    EXPECT_FALSE(configurator->bHalf());
    EXPECT_EQ(configurator->hFull(), 2);
    EXPECT_TRUE(configurator->hHalf());
    EXPECT_EQ(configurator->discountPercent(), 0);

    // A stored layout without layers gives one layer and no half layer.
    controller->apply(listedTemplate("", 1, 1, 0, "").copyWith({.hHalf = true}));
    EXPECT_EQ(configurator->hFull(), 1);
    EXPECT_FALSE(configurator->hHalf());

    controller->startWatching();
    service->deliver({listedTemplate("a4_0_b5_0_h3_0", 4, 5, 3, "x")});
    controller->applyById(QStringLiteral("a4_0_b5_0_h3_0"));
    EXPECT_EQ(configurator->bFull(), 5);
    controller->applyById(QStringLiteral("unknown"));
    EXPECT_EQ(configurator->bFull(), 5);
}

TEST_F(ConfiguratorTemplateControllerTest, DimensionsFollowTheModuleSizes)
{
    const ConfiguratorTemplate value = listedTemplate("", 2, 3, 2, "").copyWith({.aHalf = true, .hHalf = true});
    const ConfiguratorTemplateController::Dimensions dimensions = controller->dimensionsFor(value);
    EXPECT_DOUBLE_EQ(dimensions.length, (2 * AppSettings::instance().fullModuleWidth() + AppSettings::instance().halfModuleWidth()) / 1000);
    EXPECT_DOUBLE_EQ(dimensions.width, 3 * AppSettings::instance().fullModuleWidth() / 1000);
    EXPECT_DOUBLE_EQ(dimensions.height,
                     (2 * AppSettings::instance().fullModuleLength() + AppSettings::instance().halfModuleWidth()) / 1000);
}

TEST_F(ConfiguratorTemplateControllerTest, OnlyManagersAndTheRootUserMayCreate)
{
    EXPECT_FALSE(controller->canCreateTemplates());
    user = AppUser(QStringLiteral("m"), QStringLiteral("M"), QStringLiteral("m@x.com")).copyWith({.isManager = true});
    EXPECT_TRUE(controller->canCreateTemplates());
    user.reset();
    EXPECT_FALSE(controller->canCreateTemplates());
}

TEST_F(ConfiguratorTemplateControllerTest, SignOutEndsTheLiveList)
{
    ConfiguratorTemplateController::replaceInstanceForTests(std::move(controller));
    ConfiguratorTemplateController &shared = ConfiguratorTemplateController::instance();
    AuthSessionHooks hooks;
    ConfiguratorTemplateController::registerSessionHooks(hooks);
    shared.startWatching();
    service->deliver({listedTemplate("a1_0_b1_0_h1_0", 1, 1, 1, "one")});
    ASSERT_TRUE(hooks.stopConfiguratorTemplatesWatch);
    run(hooks.stopConfiguratorTemplatesWatch());
    EXPECT_FALSE(service->live());
    EXPECT_EQ(shared.count(), 0);
    ConfiguratorTemplateController::replaceInstanceForTests(nullptr);
}
