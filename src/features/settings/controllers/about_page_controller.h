#pragma once

#include "core/services/app_version_service.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class QQuickItem;

namespace quorvalin {

// The installed version and build, and the year of the local date when the about page loaded.
struct AboutPageMetadata {
    QString version;
    QString buildNumber;
    int currentYear = 0;
};

// One per about page: the package information it shows, and copying the contact address.
class AboutPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool hasMetadata READ hasMetadata NOTIFY changed)
    // "Version 0.9.3 BETA · Build 523".
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY changed)
    // The rights notice with the year.
    Q_PROPERTY(QString copyright READ copyright NOTIFY changed)
    Q_PROPERTY(QString supportContactEmail READ supportContactEmail CONSTANT)

public:
    struct Dependencies {
        Dependencies() {}
        std::function<QCoro::Task<AppPackageInfo>()> loadPackageInfo;
        std::function<int()> localYear;
        std::function<QString()> supportContactEmail;
        std::function<void(const QString &)> copyToClipboard;
        // The info snack bar "Copied to clipboard" from the context.
        std::function<void(QQuickItem *context)> showCopied;
    };

    explicit AboutPageController(QObject *parent = nullptr);
    AboutPageController(Dependencies dependencies, QObject *parent = nullptr);

    bool isLoading() const { return m_isLoading; }
    bool hasMetadata() const { return m_metadata.has_value(); }
    const std::optional<AboutPageMetadata> &metadata() const { return m_metadata; }
    QString versionLine() const;
    QString copyright() const;
    QString supportContactEmail() const;

    QCoro::Task<void> load();
    // Starts load(); a failure goes to the error handler and the page keeps its progress mark.
    Q_INVOKABLE void startLoading();
    // Copies the configured address (never the field's selection) and says so while the page is shown.
    Q_INVOKABLE void copyContactEmail(QQuickItem *context);

    static QString versionLineOf(const AboutPageMetadata &metadata);

Q_SIGNALS:
    void changed();

private:
    Dependencies m_dependencies;
    bool m_isLoading = true;
    std::optional<AboutPageMetadata> m_metadata;
};

} // namespace quorvalin
