/*
 * Hands the delegate's fixed answer about the last closed window to Qt.
 */
#include "host/app_delegate.h"

#include <QGuiApplication>

namespace quorvalin {

void AppDelegate::install(QGuiApplication &application)
{
    application.setQuitOnLastWindowClosed(applicationShouldTerminateAfterLastWindowClosed());
}

} // namespace quorvalin
