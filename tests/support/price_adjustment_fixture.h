/*
 * Gives tests of the price page's state a complete process-wide setting: SetUp() installs
 * settings, language, deployment, configurator and confirm actions, and TearDown() takes them out
 * in an order that lets the page state go first. A test sets the member and the settings, calls
 * open() for a page state, and reads the prices sent to the create offer page from
 * createPagePrices. The installed objects point at members of the fixture, so none of them may
 * stay installed after it.
 */
#pragma once

#include "core/app/deployment_settings.h"
#include "core/stores/app_settings.h"
#include "core/stores/app_settings_test_support.h"
#include "core/utils/translation_language.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/calculator/services/tank_configurator_preferences_service.h"
#include "features/offers/controllers/price_adjustment_controller.h"
#include "features/offers/services/price_adjustment_confirm_actions.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coroutines.h"
#include "support/offer_edit_fakes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QProperty>
#include <QQuickItem>

#include <memory>
#include <vector>

namespace quorvalin::test {

// A price page's state over the application's configurator and settings on their own
// installation, with the confirm actions recorded instead of run.
class PriceAdjustmentTest : public ProcessWideSettingsTest {
protected:
    void SetUp() override
    {
        // The base goes first, because the configurator below is given the address of the current
        // AppSettings instance.
        ProcessWideSettingsTest::SetUp();
        TranslationLanguage::set(QStringLiteral("en"));
        DeploymentSettings::setInstanceForTests(&deployment);
        // The configurator observes the user property through a bindable, so a test changes the
        // signed-in member by assigning to it, without a new configurator.
        TankConfiguratorController::replaceInstanceForTests(std::make_unique<TankConfiguratorController>(
            TankConfiguratorController::Dependencies{.settings = &AppSettings::instance(),
                                                     .currentUser = QBindable<std::shared_ptr<const AppUser>>(&user),
                                                     .preferences = &preferencesService}));
        PriceAdjustmentConfirmActions actions;
        // Only this action is replaced; the others keep what a default-constructed set holds.
        actions.openCreateOfferPage = [this](QQuickItem *, double finalPriceTl) -> QCoro::Task<void> {
            createPagePrices.push_back(finalPriceTl);
            co_return;
        };
        PriceAdjustmentConfirmActions::setCurrentForTests(actions);
    }
    void TearDown() override
    {
        // The page state goes while the configurator, settings and recorded actions it works with
        // are still installed.
        controller.reset();
        // The deferred reset of a destroyed page state runs before the configurator goes.
        QCoreApplication::processEvents();
        PriceAdjustmentConfirmActions::setCurrentForTests(std::nullopt);
        TankConfiguratorController::replaceInstanceForTests(nullptr);
        DeploymentSettings::setInstanceForTests(nullptr);
        TranslationLanguage::set(QString());
        ProcessWideSettingsTest::TearDown();
    }

    TankConfiguratorController &configurator() { return TankConfiguratorController::instance(); }
    AppSettings &settings() { return AppSettings::instance(); }

    void setManager(bool isManager)
    {
        run(settings().setIsManager(isManager));
    }

    // A state opened as the page opens it, with the contexts given.
    PriceAdjustmentController &open(const QVariant &editContext = {}, const QVariant &revisionContext = {})
    {
        controller = std::make_unique<PriceAdjustmentController>();
        // These are the calls a QML engine makes around setting an object's properties: the
        // contexts have to be set between classBegin() and componentComplete(), so that completion
        // already finds them.
        controller->classBegin();
        // An invalid variant means no context, and the setter is then not called at all.
        if (editContext.isValid())
            controller->setEditOfferContext(editContext);
        if (revisionContext.isValid())
            controller->setRevisionOfferContext(revisionContext);
        controller->componentComplete();
        return *controller;
    }

    // The device locale as the platform reports a change of it.
    void changeDeviceLocale(const QString &name)
    {
        // The name changes before the event, since sendEvent() delivers at once and its receivers
        // must already find the new one.
        m_installation.deviceLocale = name;
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }

    DeploymentSettings deployment;
    QProperty<std::shared_ptr<const AppUser>> user;
    // Declared before the service that takes its address, so it is built earlier and destroyed
    // later.
    PreferenceStore preferenceStore{std::make_shared<MemoryPreferenceBackend>()};
    TankConfiguratorPreferencesService preferencesService{&preferenceStore};
    OfferEditFakesInstalled editFakes;
    std::vector<double> createPagePrices;
    QQuickItem page;
    std::unique_ptr<PriceAdjustmentController> controller;
};

} // namespace quorvalin::test
