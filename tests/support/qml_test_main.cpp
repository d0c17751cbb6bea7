/*
 * Runs the QML tests in one process, with C++ driver objects that the tests import from the
 * QuorvalinTest module. Setup prepares the process before any QML loads: it replaces settings,
 * network and other process-wide services with simulated ones and registers one driver for each
 * area under test. A test then scripts a driver, works the real QML, and reads back what the
 * driver recorded. Drivers live as long as the process, so their state passes from one test to the
 * next unless the test resets it. QML warnings are counted during the run and added to the exit
 * code.
 */
#include "common/haptics/app_haptics.h"
#include "core/app/bundled_fonts.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/services/navigation_service.h"
#include "core/stores/app_settings.h"
#include "core/utils/app_error_handler.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/detached_task.h"
#include "features/account_deletion/controllers/account_deletion_controller.h"
#include "features/account_deletion/models/account_deletion_auth_exception.h"
#include "features/account_deletion/models/account_deletion_failed_exception.h"
#include "features/auth/models/app_user.h"
#include "features/record_access/controllers/record_access_sheet_session.h"
#include "features/record_access/widgets/record_access_sheet.h"
#include "features/shell/utils/app_shell_access_policy.h"
#include "features/shell/utils/app_shell_nav_destinations.h"
#include "platform/clock/virtual_clock.h"
#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/cloud_exception.h"
#include "features/network/controllers/network_controller.h"
#include "support/assembly_plan_page_test_driver.h"
#include "support/reporting_page_test_driver.h"
#include "support/assembly_plan_flows_test_driver.h"
#include "support/offer_detail_test_driver.h"
#include "support/order_detail_test_driver.h"
#include "support/order_documents_test_driver.h"
#include "support/assembly_plan_forms_test_driver.h"
#include "support/auth_screen_test_driver.h"
#include "support/configurator_template_fakes.h"
#include "support/bom_page_test_driver.h"
#include "support/configurator_controls_test_driver.h"
#include "support/debug_log_capture.h"
#include "support/fake_network.h"
#include "support/offers_list_test_driver.h"
#include "support/orders_list_test_driver.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "platform/share/share_sheet.h"
#include "support/qml_warning_guard.h"
#include "support/record_access_fakes.h"
#include "support/two_page_pdf.h"
#include "support/discount_request_sheet_fixture.h"
#include "support/edit_offer_customer_test_driver.h"
#include "support/create_offer_page_test_driver.h"
#include "support/create_order_page_test_driver.h"
#include "support/order_revision_detail_test_driver.h"
#include "support/order_revision_sales_setup_test_driver.h"
#include "support/pdf_viewer_screen_test_driver.h"
#include "support/user_form_test_driver.h"
#include "support/company_profile_test_driver.h"
#include "support/notification_preferences_test_driver.h"
#include "support/parameters_lists_test_driver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QFile>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtQuickTest>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {
// Raised by the warning guard that Setup installs and read by main() after the run, so a test run
// with passing checks still fails on a warning.
int qmlProblems = 0;

// The desktop's light or dark preference, set by the tests.
class QmlTestBrightness final : public quorvalin::SystemBrightnessSource {
public:
    quorvalin::PlatformBrightness brightness() const override { return m_brightness; }
    void set(quorvalin::PlatformBrightness brightness)
    {
        // Setting the same brightness again is silent, so a test that waits for a signal has to
        // make a real change.
        if (brightness == m_brightness)
            return;
        // Stored before the signal, so that receivers reading brightness() get the new value.
        m_brightness = brightness;
        Q_EMIT brightnessChanged();
    }

private:
    quorvalin::PlatformBrightness m_brightness = quorvalin::PlatformBrightness::Light;
};

// What the tests change of the simulated device: QuorvalinTest.AppSettingsDriver. The settings
// store of every QML test reads this device, never the desktop's, and keeps its preferences in
// memory.
class AppSettingsDriver : public QObject {
    Q_OBJECT

public:
    AppSettingsDriver()
    {
        // The memory-backed preferences go in before the settings store is built, so that the
        // store cannot pick up the preferences of the machine.
        quorvalin::PreferenceStore::replaceInstance(std::make_unique<quorvalin::PreferenceStore>(
            std::make_shared<quorvalin::MemoryPreferenceBackend>()));
        auto brightness = std::make_unique<QmlTestBrightness>();
        // The settings store takes ownership of the source below; this plain pointer is kept to
        // steer it afterwards.
        m_brightness = brightness.get();
        quorvalin::AppSettings::Environment environment;
        environment.brightness = std::move(brightness);
        // Read through the driver at each call instead of copied, so a later setDeviceLocaleName()
        // reaches the store that is already built.
        environment.deviceLocaleName = [this] { return m_deviceLocaleName; };
        quorvalin::AppSettings::replaceInstanceForTests(std::make_unique<quorvalin::AppSettings>(std::move(environment)));
    }

    Q_INVOKABLE void setSystemDark(bool dark)
    {
        m_brightness->set(dark ? quorvalin::PlatformBrightness::Dark : quorvalin::PlatformBrightness::Light);
    }
    Q_INVOKABLE void setDeviceLocaleName(const QString &name)
    {
        // The name has to be in place before the event: sendEvent() runs its receivers before it
        // returns, and they would otherwise read the old locale.
        m_deviceLocaleName = name;
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }

private:
    // Not owned, and valid only while the settings instance made in the constructor is in use.
    QmlTestBrightness *m_brightness = nullptr;
    QString m_deviceLocaleName = QStringLiteral("en_US");
};

QCoro::Task<void> qmlTestFailingWork(std::exception_ptr failure)
{
    std::rethrow_exception(failure);
    // Never reached, but it makes the function a coroutine. The exception is therefore kept in the
    // returned task and comes out where that is awaited; without this line it would leave the call
    // in raise() before any detached work had started.
    co_return;
}

// What the tests of the error handler and the snack bar drive: QuorvalinTest.ErrorTestDriver.
// Failures are raised as fire-and-forget work that throws; time is virtual once the test asks.
class ErrorTestDriver : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE void setSession(bool cloudAvailable, bool signedIn, bool closing)
    {
        // The three flags are copied into the reader, so the session stays as given until the next
        // call replaces the reader.
        quorvalin::AppErrorHandler::instance().setSessionReaderForTests(
            [=] { return quorvalin::AppErrorSuppression::SessionState{cloudAvailable, signedIn, closing}; });
    }
    // "connectivity", "permission-denied", or any other text for a plain failure with that text.
    Q_INVOKABLE void raise(const QString &kind)
    {
        // Each kind becomes a different exception type, which lets the error handler tell them
        // apart. A misspelt kind is no error here: it is raised as a runtime_error carrying the
        // misspelt text.
        std::exception_ptr failure;
        if (kind == QLatin1String("connectivity"))
            failure = std::make_exception_ptr(quorvalin::FirebaseConnectivityBlockedException());
        else if (kind == QLatin1String("permission-denied"))
            failure = std::make_exception_ptr(quorvalin::CloudException::permissionDenied());
        else
            failure = std::make_exception_ptr(std::runtime_error(kind.toStdString()));
        // Started as detached work, so the failure takes the route of a real one that no caller
        // awaits, and raise() itself does not throw into QML.
        quorvalin::DetachedTask::start(qmlTestFailingWork(failure));
    }
    Q_INVOKABLE void startLogCapture()
    {
        m_log.reset(); // one capture at a time: the old one puts its handler back first
        m_log = std::make_unique<quorvalin::test::DebugLogCapture>();
    }
    Q_INVOKABLE QStringList loggedLines() const { return m_log ? m_log->lines() : QStringList(); }
    // The shown views of a kind ("appErrorDialog", "appSnackBar") made over the root view.
    Q_INVOKABLE QVariantList shownViews(const QString &objectName) const
    {
        QVariantList views;
        // Without a navigator nothing can be shown yet, and the answer is an empty list.
        QObject *navigator = quorvalin::NavigationService::instance().navigator();
        if (!navigator)
            return views;
        // The search goes through all descendants by object name. Views that are still in the tree
        // but hidden, such as a closed dialog, are left out by the check of their visible
        // property.
        for (QObject *view : navigator->findChildren<QObject *>(objectName))
            if (view->property("visible").toBool())
                views.append(QVariant::fromValue(view));
        return views;
    }
    Q_INVOKABLE void useVirtualClock()
    {
        // The clock is made once and then stays for the rest of the process. Later calls keep it
        // and the time it has reached, so tests should advance it by amounts and not count on a
        // starting time.
        if (!m_clock) {
            m_clock = std::make_shared<quorvalin::VirtualClock>();
            quorvalin::Clock::setInstance(m_clock);
        }
    }
    // Needs useVirtualClock() first, which makes the clock that is moved here.
    Q_INVOKABLE void advance(int milliseconds) { m_clock->advance(std::chrono::milliseconds(milliseconds)); }

private:
    std::unique_ptr<quorvalin::test::DebugLogCapture> m_log;
    std::shared_ptr<quorvalin::VirtualClock> m_clock;
};

// The shell's access rules for a member made from flags ({isRoot, isManager, createQuotes, ...}),
// so that a shell page under test shows what that member would see: QuorvalinTest.ShellTestDriver.
class ShellTestDriver : public QObject {
    Q_OBJECT

public:
    // The entries are wrapped as variants so that a QML shell page can take the list as its model,
    // in the order the real destinations give them.
    Q_INVOKABLE QVariantList navEntriesFor(const QVariantMap &flags) const
    {
        QVariantList entries;
        for (const quorvalin::AppShellNavEntry &entry : quorvalin::AppShellNavDestinations::entriesFor(member(flags)))
            entries.append(QVariant::fromValue(entry));
        return entries;
    }
    Q_INVOKABLE bool canAccessShellTab(int tabId, const QVariantMap &flags) const
    {
        return quorvalin::AppShellAccessPolicy::canAccessShellTab(tabId, member(flags));
    }
    Q_INVOKABLE int defaultShellTab(const QVariantMap &flags) const
    {
        return quorvalin::AppShellAccessPolicy::defaultShellTab(member(flags));
    }

private:
    static quorvalin::AppUser member(const QVariantMap &flags)
    {
        // A flag missing from the map becomes a definite false and not an empty optional, so
        // copyWith() is given a value for all six. {createQuotes: true} makes a member who may
        // create quotes and has the other five rights switched off.
        const auto flag = [&flags](const char *name) { return std::optional<bool>(flags.value(QLatin1String(name)).toBool()); };
        return quorvalin::AppUser(QStringLiteral("shell-member"), QStringLiteral("Shell Member"), QStringLiteral("member@firma.test"))
            .copyWith({.isRoot = flag("isRoot"),
                       .isManager = flag("isManager"),
                       .viewAllRecords = flag("viewAllRecords"),
                       .createQuotes = flag("createQuotes"),
                       .createOrders = flag("createOrders"),
                       .approveOrders = flag("approveOrders")});
    }
};

// What the tests of the connectivity gate publish: QuorvalinTest.ConnectivityTestDriver.
class ConnectivityTestDriver : public QObject {
    Q_OBJECT

public:
    // "noNetwork", "lookupFailed", "probeFailed", or anything else for a passed check.
    Q_INVOKABLE void publish(const QString &outcome)
    {
        using quorvalin::ConnectivityCheckResult;
        // Starts as passed, so an unknown or misspelt outcome also publishes a passed check.
        ConnectivityCheckResult result = ConnectivityCheckResult::passed();
        if (outcome == QLatin1String("noNetwork"))
            result = ConnectivityCheckResult::noNetwork();
        else if (outcome == QLatin1String("lookupFailed"))
            result = ConnectivityCheckResult::lookupFailed();
        else if (outcome == QLatin1String("probeFailed"))
            result = ConnectivityCheckResult::probeFailed();
        // Goes straight into the controller as a finished result, without a check being run.
        quorvalin::NetworkController::instance().applyCheckResult(result);
    }
};

// PDF files for the viewer's tests: QuorvalinTest.PdfTestDriver. Written once per process into
// a temporary folder that goes away with it.
class PdfTestDriver : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE QString twoPagePdfPath() { return m_files.twoPagePdfPath(); }
    Q_INVOKABLE QString missingPdfPath() const { return m_files.missingPdfPath(); }
    // Qt Quick Test moves its clock 500 ms on after every release, past the usual double-click
    // interval, so TapHandler never sees its double clicks as double taps. Called before the
    // first TapHandler is made (it reads the interval once).
    Q_INVOKABLE void lengthenDoubleClickInterval() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(1000); }
    // A file named .pdf that holds no PDF.
    Q_INVOKABLE QString damagedPdfPath()
    {
        const QString path = m_files.filePath(QStringLiteral("damaged.pdf"));
        // Written anew at each call, with any earlier content cut off, so a test that changed the
        // file does not affect the next. The first line is a PDF header, which gets past a look at
        // the opening bytes; what follows has none of the objects a document needs.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write("%PDF-1.4\nthis is not a document\n");
        return path;
    }

private:
    TwoPagePdfFolder m_files;
};

// Records what the process-wide haptics play: QuorvalinTest.HapticsTestDriver. recorded() names
// each feedback ("selection", "success", "warning", "lightImpact") in the order played.
class HapticsTestDriver : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE void startRecording()
    {
        // Each start empties the list, so a test sees only its own feedback. The sink stays
        // installed afterwards and goes on recording.
        m_recorded.clear();
        quorvalin::AppHaptics::instance().replaceSinkForTests([this](quorvalin::AppHaptics::Feedback feedback) {
            m_recorded.append(nameOf(feedback));
        });
    }
    Q_INVOKABLE QStringList recorded() const { return m_recorded; }

private:
    static QString nameOf(quorvalin::AppHaptics::Feedback feedback)
    {
        // There is no default branch: LightImpact leaves the switch for the return below, and a
        // kind without a case of its own would get that name too.
        switch (feedback) {
        case quorvalin::AppHaptics::Feedback::SelectionClick:
            return QStringLiteral("selection");
        case quorvalin::AppHaptics::Feedback::Success:
            return QStringLiteral("success");
        case quorvalin::AppHaptics::Feedback::Warning:
            return QStringLiteral("warning");
        case quorvalin::AppHaptics::Feedback::LightImpact:
            break;
        }
        return QStringLiteral("lightImpact");
    }

    QStringList m_recorded;
};

// What the delete-account tile's tests script: QuorvalinTest.AccountDeletionTestDriver. The
// deletion controller answers from here: availability, the eligibility, and how the deletion
// ends ("" success, "wrong-password", "failed", "auth"); the calls are recorded.
class AccountDeletionTestDriver : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE void reset(bool available)
    {
        // All the script's state goes back to a tenant-free success before the new controller
        // exists, so nothing is left over from the previous test.
        m_available = available;
        m_tenant = false;
        m_others = 0;
        m_failure.clear();
        m_eligibilityCalls = 0;
        m_deletions.clear();
        quorvalin::AccountDeletionController::Dependencies dependencies;
        // The three functions read the driver's fields when they are called. A test can therefore
        // call setEligibility() or setDeletionFailure() after reset() and the controller already
        // in place follows.
        dependencies.isCloudAvailable = [this] { return m_available; };
        dependencies.evaluateEligibility = [this](quorvalin::AppUser member) { return eligibilityOf(member); };
        dependencies.deleteAccount = [this](QString email, QString password) { return deletion(email, password); };
        quorvalin::AccountDeletionController::replaceInstanceForTests(
            std::make_unique<quorvalin::AccountDeletionController>(std::move(dependencies)));
    }
    Q_INVOKABLE void setEligibility(bool tenant, int others)
    {
        m_tenant = tenant;
        m_others = others;
    }
    Q_INVOKABLE void setDeletionFailure(const QString &kind) { m_failure = kind; }
    Q_INVOKABLE int eligibilityCalls() const { return m_eligibilityCalls; }
    // "email|password" per deletion asked for.
    Q_INVOKABLE QStringList deletions() const { return m_deletions; }

private:
    QCoro::Task<quorvalin::AccountDeletionEligibility> eligibilityOf(quorvalin::AppUser)
    {
        ++m_eligibilityCalls;
        // The count of others goes along only with the tenant scope: setEligibility(true, 3)
        // answers Tenant with 3, while setEligibility(false, 3) answers Personal and the 3 has no
        // effect.
        co_return m_tenant ? quorvalin::AccountDeletionEligibility::allowed(quorvalin::AccountDeletionScope::Tenant, m_others)
                           : quorvalin::AccountDeletionEligibility::allowed(quorvalin::AccountDeletionScope::Personal);
    }
    QCoro::Task<quorvalin::AccountDeletionScope> deletion(QString email, QString password)
    {
        // Recorded before the outcome is decided, so attempts that fail are listed as well, and a
        // retry after a wrong password shows as a second entry.
        m_deletions.append(email + QLatin1Char('|') + password);
        // Thrown inside a coroutine, so the controller meets the failure when it awaits the task,
        // as with a real request. A kind that matches none of the three ends in success, just like
        // the empty one.
        if (m_failure == QLatin1String("wrong-password"))
            throw quorvalin::AuthException(quorvalin::AuthException::kWrongPassword);
        if (m_failure == QLatin1String("failed"))
            throw quorvalin::AccountDeletionFailedException();
        if (m_failure == QLatin1String("auth"))
            throw quorvalin::AccountDeletionAuthException();
        // The scope follows the same flag as eligibilityOf(), so both answers agree unless a test
        // changes the flag between them.
        co_return m_tenant ? quorvalin::AccountDeletionScope::Tenant : quorvalin::AccountDeletionScope::Personal;
    }

    bool m_available = true;
    bool m_tenant = false;
    int m_others = 0;
    QString m_failure;
    int m_eligibilityCalls = 0;
    QStringList m_deletions;
};

// The record access sheet over fake members and records: QuorvalinTest.RecordAccessTestDriver.
// Members are maps { id, name, isRoot, isManager, viewAllRecords, createQuotes, createOrders };
// writes() lists each grant-list write as it landed ("offer S: u2,u3"), savedLists() what the
// opener's onSaved received, joined by commas.
class RecordAccessTestDriver : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE void reset(const QVariantList &members)
    {
        // New fakes bring back open gates, zero counts and no failures in one step, whatever the
        // last test left. Sessions are handed plain pointers to the old ones, so a sheet has to be
        // finished with before the next reset().
        m_members = std::make_unique<quorvalin::test::RecordAccessFakeMembers>();
        m_records = std::make_unique<quorvalin::test::RecordAccessFakeRecords>();
        m_saved.clear();
        m_loadFailures = 0;
        for (const QVariant &entry : members) {
            const QVariantMap member = entry.toMap();
            // A flag that the test left out becomes false, so a member has just the rights that
            // are listed as true.
            const auto flag = [&member](const char *name) { return std::optional<bool>(member.value(QLatin1String(name)).toBool()); };
            const QString id = member.value(QStringLiteral("id")).toString();
            m_members->members.push_back(
                quorvalin::AppUser(id, member.value(QStringLiteral("name")).toString(), id + QStringLiteral("@firma.test"))
                    .copyWith({.isRoot = flag("isRoot"),
                               .isManager = flag("isManager"),
                               .viewAllRecords = flag("viewAllRecords"),
                               .createQuotes = flag("createQuotes"),
                               .createOrders = flag("createOrders")}));
        }
    }
    // config as RecordAccessSheet.show takes it.
    Q_INVOKABLE QObject *show(QQuickItem *context, const QVariantMap &config)
    {
        // Both callbacks write to the driver: a save of u2 and u3 adds the one entry "u2,u3", and
        // a save of an empty list still adds an empty entry, so the number of entries is the
        // number of saves. A failed load is only counted and its exception dropped.
        auto *session = new quorvalin::RecordAccessSheetSession(
            quorvalin::RecordAccessSheetConfig::fromVariantMap(config, [this](const QStringList &written) { m_saved.append(written.join(u',')); }),
            m_members.get(), &m_records->service, [this](std::exception_ptr) { ++m_loadFailures; });
        return quorvalin::RecordAccessSheet::present(session, context);
    }
    // A closed gate keeps loads waiting, so that a test can look at the sheet while it is loading;
    // opening it lets them go on.
    Q_INVOKABLE void holdLoads(bool hold) { hold ? m_members->gate.close() : m_members->gate.open(); }
    Q_INVOKABLE void failLoads(bool fail) { m_members->failLoads = fail; }
    // Writes have a gate of their own, so a test can hold a save while loads pass.
    Q_INVOKABLE void holdWrites(bool hold) { hold ? m_records->gate.close() : m_records->gate.open(); }
    Q_INVOKABLE void failWrites(bool fail) { m_records->failWrites = fail; }
    Q_INVOKABLE int loads() const { return m_members->loads; }
    Q_INVOKABLE int loadFailures() const { return m_loadFailures; }
    Q_INVOKABLE QStringList writes() const { return m_records->writes; }
    Q_INVOKABLE QStringList savedLists() const { return m_saved; }
    // The snack bar on screen: { message, type } (AppSnackBarType), or an empty map.
    Q_INVOKABLE QVariantMap snackBar() const
    {
        // A null view means that no snack bar is showing, which QML sees as a map without keys.
        QObject *view = quorvalin::AppSnackBar::instance().currentView();
        if (!view)
            return {};
        return {{QStringLiteral("message"), view->property("message")}, {QStringLiteral("type"), view->property("snackType")}};
    }

private:
    // Made here as well as in reset(), so that the switches and counts have something to work on
    // before the first reset.
    std::unique_ptr<quorvalin::test::RecordAccessFakeMembers> m_members = std::make_unique<quorvalin::test::RecordAccessFakeMembers>();
    std::unique_ptr<quorvalin::test::RecordAccessFakeRecords> m_records = std::make_unique<quorvalin::test::RecordAccessFakeRecords>();
    QStringList m_saved;
    int m_loadFailures = 0;
};

// The template controller over a fake collection: deliver(templates) lists maps of
// { description, aFull, aHalf, bFull, bHalf, hFull, hHalf }; failList() fails the live list;
// setCreateFailure("duplicate" | "limitReached" | "notFound" | "other" | "") decides the next
// creates.
class ConfiguratorTemplatesTestDriver : public QObject {
    Q_OBJECT

public:
    // The fixture goes in when the driver is made, which is before any page asks for the template
    // controller.
    ConfiguratorTemplatesTestDriver() { m_fixture.install(); }

    Q_INVOKABLE void reset(bool manager)
    {
        // The watch ends before the member changes, so that the change does not play out on the
        // list watched by the previous test.
        quorvalin::ConfiguratorTemplateController::instance().stopWatching();
        m_fixture.setCreateFailure(QString());
        m_fixture.setManager(manager);
    }
    Q_INVOKABLE void deliver(const QVariantList &templates) { m_fixture.deliver(templates); }
    // The live list fails here, whereas setCreateFailure() leaves the list alone and touches only
    // creates.
    Q_INVOKABLE void failList() { m_fixture.service->fail(QStringLiteral("permission-denied")); }
    Q_INVOKABLE void setCreateFailure(const QString &kind) { m_fixture.setCreateFailure(kind); }
    Q_INVOKABLE int creates() const { return m_fixture.service->creates(); }
    Q_INVOKABLE int subscriptions() const { return m_fixture.service->subscriptions(); }

private:
    quorvalin::test::ConfiguratorTemplateFixture m_fixture;
};

// The share sheet of the tests: records what would have been shared.
class QmlRecordingShareSheet final : public quorvalin::ShareSheet {
public:
    // Only the path is kept, unlike in the PDF viewer's driver, which also records the type.
    void shareFile(const quorvalin::ShareSheetRequest &request) override { paths.append(request.filePath); }
    QStringList paths;
};

// Takes over the process-wide share sheet as soon as it is made, so no test opens the platform's.
// PdfViewerScreenTestDriver puts its own sheet in place from its reset() to its restore(), and
// shares made in between are recorded there and not here.
class ShareTestDriver : public QObject {
    Q_OBJECT

public:
    ShareTestDriver() { quorvalin::ShareSheet::setInstance(m_sheet); }

    Q_INVOKABLE void reset() { m_sheet->paths.clear(); }
    Q_INVOKABLE QStringList sharedPaths() const { return m_sheet->paths; }

private:
    // Shared with the process-wide slot, which holds the same object, so the paths can be read
    // here after the sheet was used through ShareSheet.
    std::shared_ptr<QmlRecordingShareSheet> m_sheet = std::make_shared<QmlRecordingShareSheet>();
};

// The discount request sheets over fake members and a fake send
// (support/discount_request_sheet_fixture.h).
class DiscountRequestTestDriver : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE void reset(const QVariantList &members)
    {
        // The whole fixture is replaced, and with it the gates, the failure switch and the list of
        // sent requests, before the members are filled in.
        m_fixture = std::make_unique<quorvalin::test::DiscountRequestSheetFixture>();
        m_fixture->setMembers(members);
    }
    Q_INVOKABLE QObject *showCreate(QQuickItem *context, const QString &requesterId) { return m_fixture->showCreate(context, requesterId); }
    // Loading the members and sending the request wait at separate gates, so that a test can hold
    // the sheet at either stage.
    Q_INVOKABLE void holdLoads(bool hold) { hold ? m_fixture->members.gate.close() : m_fixture->members.gate.open(); }
    Q_INVOKABLE void holdCreates(bool hold) { hold ? m_fixture->createGate.close() : m_fixture->createGate.open(); }
    Q_INVOKABLE void failCreates(bool fail) { m_fixture->failCreates = fail; }
    Q_INVOKABLE QStringList sent() const { return m_fixture->sent; }
    // A request value for the banner and the history: status "pending", "completed" or
    // "rejected"; day of March 2024 at 09:07.
    Q_INVOKABLE QVariant request(const QString &status, int day, const QString &reason) const
    {
        quorvalin::DiscountRequest::Fields fields;
        // The id comes from the day alone: day 5 gives "r5". Two requests in one history therefore
        // need different days to be told apart.
        fields.id = QStringLiteral("r") + QString::number(day);
        fields.requestedByUserId = QStringLiteral("staff");
        fields.assignedManagerUserId = QStringLiteral("boss");
        fields.reason = reason;
        fields.status = quorvalin::DiscountRequestStatusStorage::fromStorageValue(status);
        // A fixed date keeps the shown texts the same on every run: day 5 is 5 March 2024, 09:07
        // local time.
        fields.requestedAt = QDateTime(QDate(2024, 3, day), QTime(9, 7));
        // Only the date that belongs to the status is set, one day after the request: completed on
        // day 5 gives 6 March, 09:07. A pending request keeps neither date.
        if (fields.status == quorvalin::DiscountRequestStatus::completed)
            fields.completedAt = fields.requestedAt.addDays(1);
        if (fields.status == quorvalin::DiscountRequestStatus::rejected)
            fields.rejectedAt = fields.requestedAt.addDays(1);
        return QVariant::fromValue(quorvalin::DiscountRequest(fields));
    }

private:
    std::unique_ptr<quorvalin::test::DiscountRequestSheetFixture> m_fixture = std::make_unique<quorvalin::test::DiscountRequestSheetFixture>();
};

// Qt Quick Test finds these slots by name and calls them itself: applicationAvailable() once the
// application object exists, qmlEngineAvailable() before the engine loads tests, and
// cleanupTestCase() at the end. Renaming a slot would silently stop it from running.
class Setup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    // Drawings made in the background paint text: they finish while the application that owns
    // the fonts is still here.
    void cleanupTestCase() { QThreadPool::globalInstance()->waitForDone(); }
    void applicationAvailable()
    {
        // Standard paths lead to test locations from here on, so it comes before the fonts and
        // drivers, which might ask for one.
        QStandardPaths::setTestModeEnabled(true);
        // The style has to be chosen before any QML that imports Qt Quick Controls is loaded;
        // afterwards it can no longer be changed.
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        quorvalin::BundledFonts::loadAll();
        // Installed before the drivers are made, so that warnings raised while they are built
        // count too.
        quorvalin::test::installQmlWarningGuard([](const QString &) { ++qmlProblems; });
        // The first driver, because its constructor replaces the preferences and the settings
        // store. Later drivers may hold on to the settings instance as they are built;
        // ParametersListsTestDriver connects to its signals, for example.
        static AppSettingsDriver *driver = new AppSettingsDriver();
        // QML only borrows the registered object, which must outlive the engine. For that reason
        // the drivers are made with new, kept in statics and never deleted.
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "AppSettingsDriver", driver);
        static ErrorTestDriver *errors = new ErrorTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "ErrorTestDriver", errors);
        static ShellTestDriver *shell = new ShellTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "ShellTestDriver", shell);
        // No test reaches the platform's network status or the resolver.
        quorvalin::test::FakeNetworkScope::installDefaultFakeNetwork();
        // Made after the fake network is installed, so that the network controller, once used,
        // finds the fake.
        static ConnectivityTestDriver *connectivity = new ConnectivityTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "ConnectivityTestDriver", connectivity);
        static PdfTestDriver *pdf = new PdfTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "PdfTestDriver", pdf);
        static RecordAccessTestDriver *recordAccess = new RecordAccessTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "RecordAccessTestDriver", recordAccess);
        static HapticsTestDriver *haptics = new HapticsTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "HapticsTestDriver", haptics);
        static AccountDeletionTestDriver *accountDeletion = new AccountDeletionTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "AccountDeletionTestDriver", accountDeletion);
        // A driver declared in a header needs a third entry besides its include and its
        // registration: its moc file among the includes at the end, since qml_test_main.moc covers
        // only the classes declared here.
        static auto *authScreens = new quorvalin::test::AuthScreenTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "AuthScreenTestDriver", authScreens);
        static auto *templates = new ConfiguratorTemplatesTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "ConfiguratorTemplatesTestDriver", templates);
        static auto *bomPage = new quorvalin::test::BomPageTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "BomPageTestDriver", bomPage);
        static auto *configuratorControls = new quorvalin::test::ConfiguratorControlsTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "ConfiguratorControlsTestDriver", configuratorControls);
        // Comes before any PDF viewer test runs, so the sheet that PdfViewerScreenTestDriver puts
        // back in restore() is this driver's recording one.
        static auto *share = new ShareTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "ShareTestDriver", share);
        static auto *discountRequests = new DiscountRequestTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "DiscountRequestTestDriver", discountRequests);
        static auto *editOfferCustomer = new quorvalin::test::EditOfferCustomerTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "EditOfferCustomerTestDriver", editOfferCustomer);
        static auto *offerDetail = new quorvalin::test::OfferDetailTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "OfferDetailTestDriver", offerDetail);
        static auto *orderDetail = new quorvalin::test::OrderDetailTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "OrderDetailTestDriver", orderDetail);
        static auto *userForm = new quorvalin::test::UserFormTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "UserFormTestDriver", userForm);
        static auto *createOfferPage = new quorvalin::test::CreateOfferPageTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "CreateOfferPageTestDriver", createOfferPage);
        static auto *createOrderPage = new quorvalin::test::CreateOrderPageTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "CreateOrderPageTestDriver", createOrderPage);
        static auto *salesSetup = new quorvalin::test::OrderRevisionSalesSetupTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "OrderRevisionSalesSetupTestDriver", salesSetup);
        static auto *revisionDetail = new quorvalin::test::OrderRevisionDetailTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "OrderRevisionDetailTestDriver", revisionDetail);
        static auto *offersList = new quorvalin::test::OffersListTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "OffersListTestDriver", offersList);
        static auto *ordersList = new quorvalin::test::OrdersListTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "OrdersListTestDriver", ordersList);
        static quorvalin::test::PdfViewerScreenTestDriver *pdfViewerScreen = new quorvalin::test::PdfViewerScreenTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "PdfViewerScreenTestDriver", pdfViewerScreen);
        static auto *companyProfile = new quorvalin::test::CompanyProfileTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "CompanyProfileTestDriver", companyProfile);
        static auto *notificationPreferences = new quorvalin::test::NotificationPreferencesTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "NotificationPreferencesTestDriver", notificationPreferences);
        // Has to stay after AppSettingsDriver: its constructor connects to the settings store of
        // that moment, and its change count would stay at 0 if the store were replaced later.
        static auto *parametersLists = new quorvalin::test::ParametersListsTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "ParametersListsTestDriver", parametersLists);
        static auto *orderDocuments = new quorvalin::test::OrderDocumentsTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "OrderDocumentsTestDriver", orderDocuments);
        static auto *assemblyPlanForms = new quorvalin::test::AssemblyPlanFormsTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "AssemblyPlanFormsTestDriver", assemblyPlanForms);
        static auto *assemblyPlanPage = new quorvalin::test::AssemblyPlanPageTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "AssemblyPlanPageTestDriver", assemblyPlanPage);
        static auto *reportingPage = new quorvalin::test::ReportingPageTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "ReportingPageTestDriver", reportingPage);
        static auto *assemblyPlanFlows = new quorvalin::test::AssemblyPlanFlowsTestDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "AssemblyPlanFlowsTestDriver", assemblyPlanFlows);
    }
    // Lets imports find the QML modules that are built into the program's resources under /qt/qml.
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/qt/qml")); }
};
} // namespace

int main(int argc, char **argv)
{
    // Set before the application object is made, since Qt chooses its platform plugin then. Any
    // value from the environment is overwritten, so the tests need no display and open no windows
    // on the desktop.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives on the stack of main() and so outlasts the run that calls its slots.
    Setup setup;
    const int failures = quick_test_main_with_setup(argc, argv, "quorvalin", nullptr, &setup);
    // Warnings add to the failed tests: 0 failures with 2 warnings return 2, and 1 failure with 2
    // warnings returns 3. The message tells the reader why a run without a failed test did not end
    // with 0.
    if (qmlProblems > 0) {
        std::fprintf(stderr, "FAIL: %d QML warning(s) or error(s) while testing\n", qmlProblems);
        return failures + qmlProblems;
    }
    return failures;
}

#include "qml_test_main.moc"
// The sign-in screens' driver is a header of its own.
#include "moc_auth_screen_test_driver.cpp"
// The assembly plan forms' driver too.
#include "moc_assembly_plan_forms_test_driver.cpp"
// The bill-of-materials page's driver too.
#include "moc_bom_page_test_driver.cpp"
// The configurator controls' driver is a header of its own.
#include "moc_configurator_controls_test_driver.cpp"
// The customer edit page's driver too.
#include "moc_edit_offer_customer_test_driver.cpp"
// The offer detail page's driver is a header of its own.
#include "moc_offer_detail_test_driver.cpp"
#include "moc_order_detail_test_driver.cpp"
// The work order and accounting pages' driver too.
#include "moc_order_documents_test_driver.cpp"
// The offers list's driver too.
#include "moc_offers_list_test_driver.cpp"
// The orders list's driver too.
#include "moc_orders_list_test_driver.cpp"
// The create offer page's driver too.
#include "moc_create_offer_page_test_driver.cpp"
#include "moc_user_form_test_driver.cpp"
// The create order page's driver too.
#include "moc_create_order_page_test_driver.cpp"
#include "moc_order_revision_sales_setup_test_driver.cpp"
#include "moc_order_revision_detail_test_driver.cpp"
#include "moc_pdf_viewer_screen_test_driver.cpp"
// The company profile page's driver too.
#include "moc_company_profile_test_driver.cpp"
#include "moc_notification_preferences_test_driver.cpp"
// The parameter list pages' driver too.
#include "moc_parameters_lists_test_driver.cpp"
// The assembly plan page's driver too.
#include "moc_assembly_plan_page_test_driver.cpp"
// The report page's driver too.
#include "moc_reporting_page_test_driver.cpp"
// The assembly plan flows' driver too.
#include "moc_assembly_plan_flows_test_driver.cpp"
