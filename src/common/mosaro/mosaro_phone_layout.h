#pragma once

#include "common/shell_layout/app_shell_media_query.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace quorvalin {

// How a feature screen chooses its chrome and how it presents transient panels: Mosaro phone
// chrome on phone-sized windows, sub-page chrome on every real window, Mosaro modal presentation
// on phones and wherever the screen shows panes.
class MosaroPhoneLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit MosaroPhoneLayout(QObject *parent = nullptr) : QObject(parent) {}

    static bool usesPhoneChrome(const AppShellMediaQuery &query);
    static bool usesSubpageChrome(const AppShellMediaQuery &query);
    static bool usesModalPresentation(const AppShellMediaQuery &query, bool insideSinglePaneScope);

    // context: the asking item (a single-pane scope above it counts); metrics: the window map.
    Q_INVOKABLE bool usesMosaroPhoneChrome(const QVariantMap &metrics) const;
    Q_INVOKABLE bool usesMosaroSubpageChrome(const QVariantMap &metrics) const;
    Q_INVOKABLE bool usesMosaroModalPresentation(QQuickItem *context, const QVariantMap &metrics) const;
};

} // namespace quorvalin
