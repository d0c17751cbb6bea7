/*
 * Sets up an isolated, headless stand for share tests: a QML window with a button, a PDF file
 * service confined to a temporary folder, and replacements for the process-wide configurator and
 * share sheet. A request raised by code under test goes through the installed sheet into a list
 * the test can read. Timers follow the inherited virtual clock, which moves only when a test
 * drives it, while worker threads run in real time. SetUp swaps the process-wide instances in and
 * TearDown takes them out, so later tests in the process start clean.
 */
#pragma once

#include "common/services/local_pdf_file_service.h"
#include "core/stores/app_settings_test_support.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/calculator/services/tank_configurator_preferences_service.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "platform/share/share_sheet.h"

#include <QList>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace quorvalin::test {

// Records what would have been shared.
class RecordingShareSheet final : public ShareSheet {
public:
    void shareFile(const ShareSheetRequest &request) override { requests.append(request); }
    QList<ShareSheetRequest> requests;
};

// A configurator state of its own as the process-wide one (what QML's TankConfigController
// reads), a recording share sheet, a temporary folder and a window with a share button.
class ShareFixture : public ProcessWideSettingsTest {
protected:
    void SetUp() override
    {
        // The base goes first because the controller below takes AppSettings::instance().
        ProcessWideSettingsTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        // The controller gets pointers to this fixture's own members, so it must leave the
        // process-wide slot before they are destroyed; TearDown sees to that.
        TankConfiguratorController::replaceInstanceForTests(std::make_unique<TankConfiguratorController>(
            TankConfiguratorController::Dependencies{.settings = &AppSettings::instance(),
                                                     .currentUser = QBindable<std::shared_ptr<const AppUser>>(&user),
                                                     .preferences = &preferencesService}));
        configurator = &TankConfiguratorController::instance();
        // setInstance hands back the sheet it replaces, which is kept so that TearDown can restore
        // it.
        previousSheet = ShareSheet::setInstance(sheet);
        LocalPdfFileService::Platform platform;
        // The lambdas copy the path, since they move into the service along with the platform.
        const QString root = folder.path();
        platform.applicationTemporaryDirectory = [root]() -> std::optional<QString> { return root + QStringLiteral("/generated"); };
        platform.downloadsDirectory = []() -> std::optional<QString> { return std::nullopt; };
        platform.systemTemporaryDirectory = [root] { return root; };
        // Reports success without launching a viewer, so a test never opens a window outside the
        // process.
        platform.openWithDefaultApplication = [](const QString &) {
            return LocalPdfFileService::OpenResult{LocalPdfFileService::OpenStatus::Opened, {}};
        };
        files = std::make_unique<LocalPdfFileService>(std::move(platform));

        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(engine.get());
        // The source is inline; the URL only serves as its base address for relative lookups.
        component.setData("import QtQuick\nWindow { width: 420; height: 600; visible: true\n"
                          "    Item { objectName: \"shareButton\"; x: 20; y: 500; width: 200; height: 48 } }",
                          QUrl(QStringLiteral("file:///views/ShareHost.qml")));
        window.reset(component.create());
        ASSERT_TRUE(window) << component.errorString().toStdString();
        // The window owns the button, so this raw pointer is valid only until TearDown resets the
        // window.
        button = window->findChild<QQuickItem *>(QStringLiteral("shareButton"));
        ASSERT_TRUE(button);
    }

    void TearDown() override
    {
        // A snack bar's timer runs on the virtual clock: let it end with the test.
        clock->advance(std::chrono::seconds(10));
        // Lets events queued by the advance run while the window and engine still exist.
        QTest::qWait(0);
        // Objects made by an engine must be gone before the engine itself.
        window.reset();
        engine.reset();
        TankConfiguratorController::replaceInstanceForTests(nullptr);
        ShareSheet::setInstance(previousSheet);
        ProcessWideSettingsTest::TearDown();
    }

    // Moves virtual time on in small steps until done (workers run in real time meanwhile).
    template <typename Done> bool driveUntil(Done done, int realLimitMs = 30000)
    {
        // The limit counts real time, while each poll adds at most 10 ms of virtual time: a 300 ms
        // timer needs about 30 steps. Gives false if the limit passes first.
        return QTest::qWaitFor(
            [&] {
                // Tested before advancing, so a condition that already holds leaves the virtual
                // clock alone.
                if (done())
                    return true;
                clock->advance(std::chrono::milliseconds(10));
                return done();
            },
            realLimitMs);
    }

    QTemporaryDir folder;
    QProperty<std::shared_ptr<const AppUser>> user;
    PreferenceStore preferenceStore{std::make_shared<MemoryPreferenceBackend>()};
    // Holds a pointer to the store, so it must stay declared after it.
    TankConfiguratorPreferencesService preferencesService{&preferenceStore};
    TankConfiguratorController *configurator = nullptr;
    std::shared_ptr<RecordingShareSheet> sheet = std::make_shared<RecordingShareSheet>();
    std::shared_ptr<ShareSheet> previousSheet;
    std::unique_ptr<LocalPdfFileService> files;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QObject> window;
    QQuickItem *button = nullptr;
};

} // namespace quorvalin::test
