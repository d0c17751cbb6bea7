#pragma once

#include "features/auth/models/app_user.h"

#include <vector>

namespace quorvalin {

// To whom a discount request may be assigned.
namespace DiscountRequestManagerPickerService {

// The company's managers other than the requester, by name; only when there is none, its root
// users (a root user who is also a manager counts as root). Empty when neither exists.
std::vector<AppUser> eligibleManagers(const AppUser &requester, const std::vector<AppUser> &users);

} // namespace DiscountRequestManagerPickerService

} // namespace quorvalin
