#pragma once

#include "core/models/global_user.h"

#include <QString>

namespace quorvalin {

// A company just written: its id and the global user of its first member (not stored by the
// writer, which leaves that to its caller).
struct TenantBootstrapResult {
    QString companyId;
    GlobalUser globalUser;
};

} // namespace quorvalin
