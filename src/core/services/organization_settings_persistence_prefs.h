#pragma once

#include "core/models/organization_settings.h"

#include <QStringList>

namespace quorvalin {

class PreferenceStore;

// The local copy of the organisation settings in the preference store: sixteen keys, so that a
// start without the cloud has the company's last values. Stateless.
namespace OrganizationSettingsPersistencePrefs {

inline const QString kRevisionKey = QStringLiteral("organization_settings_revision");

// The keys in the order they are written.
const QStringList &keys();
// Key by key: absent, mistyped or unreadable entries give their defaults; older forms (payment
// types as a list of labels, no tier list) are read as they were meant.
OrganizationSettings read(const PreferenceStore &store);
void write(PreferenceStore &store, const OrganizationSettings &value);
void clear(PreferenceStore &store);

} // namespace OrganizationSettingsPersistencePrefs

} // namespace quorvalin
