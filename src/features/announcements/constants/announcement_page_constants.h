#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>

namespace quorvalin {

// The compose form's limits and its table of permission keys with their label keys, in the
// order the permission picker shows them.
class AnnouncementPageConstants : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int titleMaxLength READ titleMaxLengthValue CONSTANT)
    Q_PROPERTY(int bodyMaxLength READ bodyMaxLengthValue CONSTANT)
    Q_PROPERTY(int maxSelectedUsers READ maxSelectedUsersValue CONSTANT)
    Q_PROPERTY(int maxSelectedPermissions READ maxSelectedPermissionsValue CONSTANT)

public:
    struct PermissionOption {
        QString field;
        QString labelKey;
        bool operator==(const PermissionOption &) const = default;
    };

    // Lengths in UTF-16 code units, after trimming.
    static constexpr int kTitleMaxLength = 50;
    static constexpr int kBodyMaxLength = 500;
    static constexpr int kMaxSelectedUsers = 100;
    static constexpr int kMaxSelectedPermissions = 8;
    static constexpr std::chrono::seconds kDeliveryWait{90};

    static const QList<PermissionOption> &permissionOptions();
    // The label key of a permission key; an unknown key gives itself.
    Q_INVOKABLE static QString permissionLabelKey(const QString &key);
    // The options for QML: [{ field, labelKey }].
    Q_INVOKABLE static QVariantList permissionOptionList();

    int titleMaxLengthValue() const { return kTitleMaxLength; }
    int bodyMaxLengthValue() const { return kBodyMaxLength; }
    int maxSelectedUsersValue() const { return kMaxSelectedUsers; }
    int maxSelectedPermissionsValue() const { return kMaxSelectedPermissions; }
};

} // namespace quorvalin
