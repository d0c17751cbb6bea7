#pragma once

#include "core/services/company_context.h"
#include "core/services/firestore_organization_settings_service.h"
#include "core/services/organization_settings_persistence_service.h"
#include "core/stores/app_settings.h"
#include "platform/appearance/system_brightness_source.h"
#include "platform/cloud/cloud_database.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/virtual_time_test.h"

#include <QLocale>

#include <functional>
#include <memory>

namespace quorvalin::test {

// The desktop's light or dark preference, changed by the test.
class SimulatedSystemBrightness final : public SystemBrightnessSource {
public:
    PlatformBrightness brightness() const override { return m_brightness; }
    void set(PlatformBrightness brightness)
    {
        m_brightness = brightness;
        Q_EMIT brightnessChanged();
    }

private:
    PlatformBrightness m_brightness = PlatformBrightness::Light;
};

// One installation: its preferences, company context, organisation settings service and
// settings store, on a simulated device. The cloud is off unless a cloud service is given.
struct Installation {
    // With a database the cloud is available, and the document is that of the installation's
    // resolved company in it.
    explicit Installation(PreferenceMap stored = {}, std::shared_ptr<CloudDatabase> cloudDatabase = {})
        : backend(std::make_shared<MemoryPreferenceBackend>(std::move(stored))),
          preferences(std::make_unique<PreferenceStore>(backend)),
          company(std::make_unique<CompanyContext>(preferences.get())), database(std::move(cloudDatabase))
    {
        OrganizationSettingsPersistenceService::Dependencies dependencies;
        dependencies.preferences = preferences.get();
        dependencies.companyContext = company.get();
        dependencies.isCloudAvailable = [this] { return bool(database); };
        dependencies.cloud = std::make_shared<const FirestoreOrganizationSettingsService>([this]() -> std::optional<FirestorePathResolver> {
            if (!database || !company->isResolved())
                return std::nullopt;
            return FirestorePathResolver(database, company->companyId(), company->productId());
        });
        service = std::make_unique<OrganizationSettingsPersistenceService>(std::move(dependencies));
        makeSettings();
    }

    // A new store, which reads the device locale and brightness as they are now.
    void makeSettings()
    {
        settings.reset();
        auto simulated = std::make_unique<SimulatedSystemBrightness>();
        brightness = simulated.get();
        AppSettings::Environment environment;
        environment.brightness = std::move(simulated);
        environment.deviceLocaleName = [this] { return deviceLocale; };
        environment.preferences = preferences.get();
        environment.organizationSettings = service.get();
        settings = std::make_unique<AppSettings>(std::move(environment));
    }

    Installation(const Installation &) = delete;
    Installation &operator=(const Installation &) = delete;

    std::shared_ptr<MemoryPreferenceBackend> backend;
    std::unique_ptr<PreferenceStore> preferences;
    std::unique_ptr<CompanyContext> company;
    std::shared_ptr<CloudDatabase> database;
    std::unique_ptr<OrganizationSettingsPersistenceService> service;
    SimulatedSystemBrightness *brightness = nullptr;
    // The name the platform gives for the device locale.
    QString deviceLocale = QStringLiteral("en_US");
    std::unique_ptr<AppSettings> settings;
};

// Makes the installation's settings store the process-wide one (AppSettings::instance()); the
// caller removes it again with AppSettings::replaceInstanceForTests(nullptr).
inline void installProcessWideSettings(Installation &installation)
{
    AppSettings::replaceInstanceForTests(std::move(installation.settings));
}

// A test whose AppSettings::instance() is the settings store of its own installation.
class ProcessWideSettingsTest : public VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        installProcessWideSettings(m_installation);
    }
    void TearDown() override
    {
        AppSettings::replaceInstanceForTests(nullptr);
        VirtualTimeTest::TearDown();
    }

    Installation m_installation;
};

} // namespace quorvalin::test
