#include "common/widgets/brand_icon_image_provider.h"
#include "core/app/app_bootstrap.h"
#include "core/app/app_entry_point.h"
#include "core/app/app_version.h"
#include "core/app/bundled_fonts.h"
#include "core/app/cloud_server_side.h"
#include "core/app/deployment_settings.h"
#include "core/utils/text_table.h"
#include "features/auth/controllers/auth_action_link_router.h"
#include "host/app_delegate.h"
#include "host/link_hand_over.h"
#include "host/main_app_window.h"
#include "host/seal_secret_command.h"
#include "host/single_instance_server.h"
#include "host/startup_trace.h"
#include "host/termination_signals.h"
#include "platform/cloud/cloud_service.h"
#include "platform/files/private_files.h"
#include "platform/preferences/preference_store.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDebug>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QThreadPool>

#include <QCoroTask>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// Everything the first screen needs, before the root view exists. A failure here ends the
// program before any window shows.
QCoro::Task<bool> prepareStartUp()
{
    try {
        auto preparing = quorvalin::AppBootstrap::initializeBeforeRunApp();
        co_await preparing;
    } catch (const std::exception &error) {
        qCritical().noquote() << "Start-up failed:" << error.what();
        co_return false;
    }
    co_return true;
}

// A start while the application runs on the same data directory gives its argument (an e-mail
// action link, or nothing) to the running instance and ends; nothing: this start runs the
// application. Needs no display, so that a link can be handed over from any terminal.
std::optional<int> handOverToRunningInstance(int &argc, char *argv[], QString &serverName)
{
    QCoreApplication probe(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quorvalin"));
    serverName = quorvalin::host::SingleInstanceServer::nameFor(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    quorvalin::host::LinkHandOver handOver;
    const auto outcome = QCoro::waitFor(handOver.send(serverName, QCoreApplication::arguments().value(1).toUtf8()));
    // The hand-over's retired timers go with this application object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    switch (outcome) {
    case quorvalin::host::LinkHandOver::Outcome::NobodyListens:
        return std::nullopt;
    case quorvalin::host::LinkHandOver::Outcome::Accepted:
        return 0;
    case quorvalin::host::LinkHandOver::Outcome::Refused:
        std::fprintf(stderr, "quorvalin: the running Quorvalin refused the argument: it is not an e-mail action link\n");
        return 1;
    case quorvalin::host::LinkHandOver::Outcome::NoAnswer:
        std::fprintf(stderr, "quorvalin: Quorvalin runs on this data directory but did not answer\n");
        return 1;
    }
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "--seal-secret") == 0) {
        // A command for the terminal: no window, no display needed.
        QCoreApplication command(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Quorvalin"));
        return quorvalin::runSealSecretCommand();
    }
    QString serverName;
    if (const std::optional<int> handedOver = handOverToRunningInstance(argc, argv, serverName))
        return *handedOver;

    QGuiApplication application(argc, argv);
    quorvalin::host::StartupTrace startupTrace;
    startupTrace.mark("application");
    // The fonts, the splash's logo and the texts are read on workers while the window is made.
    quorvalin::BundledFonts::startLoading();
    quorvalin::BrandIconImageProvider::startDecoding();
    quorvalin::TextTable::startLoading();
    // Qt's accessibility bridge connects to the session bus on this thread as the event loop
    // starts, and finding the bus may wait (without an address libdbus tries to launch one). Made
    // on a worker while the window is made, the connection is there when the bridge asks.
    QThreadPool::globalInstance()->start([] { QDBusConnection::sessionBus(); });
    QGuiApplication::setApplicationName(QStringLiteral("Quorvalin"));
    QGuiApplication::setApplicationVersion(QString::fromLatin1(quorvalin::kAppVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.velmoradev.quorvalin"));
    quorvalin::AppDelegate::install(application);
    // Earlier versions left the data, configuration and cache folders readable by other users.
    quorvalin::PrivateFiles::secureApplicationFolders();
    quorvalin::CloudService::instance().setServerModule(quorvalin::cloudServerSide(quorvalin::DeploymentSettings::instance().rootUserEmail));

    int status = 0;
    {
        // The window's engine, made first so that the root view's types load on its loader
        // thread while the window is made; it outlives the window.
        QQmlEngine engine;
        std::unique_ptr<QQmlComponent> rootTypes = quorvalin::prepareApplicationEngine(engine);
        std::unique_ptr<quorvalin::MainAppWindow> window;
        // A logout or Ctrl+C ends the program as closing its window does: the frame is saved,
        // the event loop ends, the preferences are written and the cloud layer closes below.
        quorvalin::host::TerminationSignals termination;
        QObject::connect(&termination, &quorvalin::host::TerminationSignals::terminationRequested, &application, [&] {
            if (window)
                window->close();
            else
                QCoreApplication::quit();
        });
        quorvalin::host::SingleInstanceServer handOvers(serverName);
        quorvalin::AuthActionLinkRouter &router = quorvalin::AuthActionLinkRouter::instance();
        QObject::connect(&handOvers, &quorvalin::host::SingleInstanceServer::linkReceived, &router, &quorvalin::AuthActionLinkRouter::open);
        QObject::connect(&handOvers, &quorvalin::host::SingleInstanceServer::showRequested, &router, &quorvalin::AuthActionLinkRouter::showWindow);
        auto preparing = prepareStartUp();
        // Made while the start-up waits for the cloud layer's thread: the view sets up its
        // graphics (loading the OpenGL driver) meanwhile. It is shown, and counts as the
        // program's window, once the start-up has prepared the first screen.
        auto unshownWindow = std::make_unique<quorvalin::MainAppWindow>(quorvalin::PreferenceStore::instance(), engine);
        startupTrace.watch(*unshownWindow);
        QCoro::connect(std::move(preparing), &application, [&](bool prepared) {
            if (!prepared) {
                QCoreApplication::exit(1);
                return;
            }
            startupTrace.mark("prepared");
            window = std::move(unshownWindow);
            window->awakeFromNib();
            rootTypes.reset();
            startupTrace.mark("window");
            window->show();
            handOvers.listen();
            // The start argument is outside input like a hand-over: the router checks it.
            const QString argument = QCoreApplication::arguments().value(1);
            if (!argument.isEmpty())
                router.open(argument);
        });
        status = application.exec();
    }
    // Drawings made in the background paint text: they finish while the application that owns
    // the fonts is still here.
    QThreadPool::globalInstance()->waitForDone();
    // The window saved its frame on close; make sure it reaches the file.
    quorvalin::PreferenceStore::replaceInstance(nullptr);
    // Qt's shader cache and other files written during the run follow the umask.
    quorvalin::PrivateFiles::secureApplicationFolders();
    return status;
}
