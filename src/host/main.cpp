#include "core/app/app_bootstrap.h"
#include "core/app/app_version.h"
#include "core/app/cloud_server_side.h"
#include "core/app/deployment_settings.h"
#include "host/app_delegate.h"
#include "host/main_app_window.h"
#include "host/seal_secret_command.h"
#include "platform/cloud/auth/auth_action_link_handler.h"
#include "platform/cloud/auth/cloud_auth.h"
#include "platform/cloud/cloud_service.h"
#include "platform/preferences/preference_store.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>

#include <cstring>
#include <memory>

namespace {

// Started from an e-mail action link: apply it once the cloud layer is up.
QCoro::Task<void> applyActionLinks(QStringList arguments)
{
    for (const QString &argument : arguments) {
        if (!quorvalin::AuthActionLinkHandler::isActionLink(argument))
            continue;
        auto starting = quorvalin::CloudService::instance().start();
        if (!co_await std::move(starting)) {
            qDebug() << "E-mail action link not applied: the cloud database is not available.";
            co_return;
        }
        auto applying = quorvalin::AuthActionLinkHandler::apply(quorvalin::CloudAuth::instance(), argument);
        co_await std::move(applying);
    }
}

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

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "--seal-secret") == 0) {
        // A command for the terminal: no window, no display needed.
        QCoreApplication command(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Quorvalin"));
        return quorvalin::runSealSecretCommand();
    }
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Quorvalin"));
    QGuiApplication::setApplicationVersion(QString::fromLatin1(quorvalin::kAppVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.velmoradev.quorvalin"));
    quorvalin::AppDelegate::install(application);
    quorvalin::CloudService::instance().setServerModule(quorvalin::cloudServerSide(quorvalin::DeploymentSettings::instance().rootUserEmail));

    int status = 0;
    {
        std::unique_ptr<quorvalin::MainAppWindow> window;
        QCoro::connect(prepareStartUp(), &application, [&](bool prepared) {
            if (!prepared) {
                QCoreApplication::exit(1);
                return;
            }
            window = std::make_unique<quorvalin::MainAppWindow>(quorvalin::PreferenceStore::instance());
            window->awakeFromNib();
            window->show();
            QCoro::connect(applyActionLinks(application.arguments().mid(1)), &application, [] {});
        });
        status = application.exec();
    }
    // The window saved its frame on close; make sure it reaches the file.
    quorvalin::PreferenceStore::replaceInstance(nullptr);
    return status;
}
