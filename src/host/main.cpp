#include "host/app_delegate.h"
#include "host/main_app_window.h"
#include "platform/cloud/auth/auth_action_link_handler.h"
#include "platform/cloud/auth/cloud_auth.h"
#include "platform/preferences/preference_store.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Quorvalin"));
    QGuiApplication::setApplicationVersion(QStringLiteral(QUORVALIN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.velmoradev.quorvalin"));
    quorvalin::AppDelegate::install(application);

    int status = 0;
    {
        quorvalin::MainAppWindow window(quorvalin::PreferenceStore::instance());
        window.awakeFromNib();
        window.show();
        // Started from an e-mail action link: apply it once the event loop runs.
        for (const QString &argument : application.arguments().mid(1)) {
            if (quorvalin::AuthActionLinkHandler::isActionLink(argument))
                QCoro::connect(quorvalin::AuthActionLinkHandler::apply(quorvalin::CloudAuth::instance(), argument),
                               &application, [](const quorvalin::AuthActionLinkHandler::Result &) {});
        }
        status = application.exec();
    }
    // The window saved its frame on close; make sure it reaches the file.
    quorvalin::PreferenceStore::replaceInstance(nullptr);
    return status;
}
