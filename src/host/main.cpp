#include "host/app_delegate.h"
#include "host/main_app_window.h"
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
        status = application.exec();
    }
    // The window saved its frame on close; make sure it reaches the file.
    quorvalin::PreferenceStore::replaceInstance(nullptr);
    return status;
}
