#pragma once

#include "platform/cloud/cloud_map.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quorvalin {

// What the server side accepts as a new announcement document, for the access rules of its
// creation and for the delivery trigger, which fails what the rules would have refused (a
// document written before the rules, or by an administrator).
namespace AnnouncementDocumentCheck {

inline constexpr int kMaxTitleLength = 50;
inline constexpr int kMaxBodyLength = 500;
inline constexpr int kMaxUserIds = 100;
inline constexpr int kMaxPermissionKeys = 8;

// The targeting as the server reads it.
struct Targeting {
    QString mode; // "all", "users" or "permissions"
    QStringList userIds;
    QStringList permissions;
};

// The keys of a created document, in their written order.
const QStringList &createKeys();
// The eight permission keys a targeting may name.
const QStringList &permissionKeys();

// The targeting map with a known mode, its list as texts within its limit (duplicates refused)
// and the other list null; nothing otherwise.
std::optional<Targeting> targetingOf(const CloudValue &value);
// The fields a created document must hold, as the creating client writes them: the id of the
// document, "pending", texts, a title of 1-50 and a body of 1-500 UTF-16 units after trimming,
// a timestamp, a valid targeting and schema version 1. Keys beyond the create keys are not
// looked at here (the rules refuse them; the trigger's own fields follow later).
bool hasValidCreateFields(const CloudMap &data, const QString &documentId);
// Exactly the create keys, each valid.
bool isValidCreate(const CloudMap &data, const QString &documentId);

} // namespace AnnouncementDocumentCheck

} // namespace quorvalin
