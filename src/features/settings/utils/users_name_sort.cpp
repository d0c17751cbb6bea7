#include "features/settings/utils/users_name_sort.h"

#include "common/utils/turkish_alphabet_order.h"

#include <algorithm>
#include <vector>

namespace quorvalin {

namespace {

struct SortEntry {
    bool isCurrent = false;
    TurkishAlphabetOrder::SortKey name;
    TurkishAlphabetOrder::SortKey email;
    qsizetype index = 0;
};

} // namespace

QList<AppUser> sortUsersByName(const QList<AppUser> &users, const std::optional<AppUser> &currentUser)
{
    std::vector<SortEntry> entries;
    entries.reserve(std::size_t(users.size()));
    for (qsizetype i = 0; i < users.size(); ++i) {
        const AppUser &user = users[i];
        entries.push_back({currentUser && currentUser->id() == user.id(), TurkishAlphabetOrder::sortKey(user.name()),
                           TurkishAlphabetOrder::sortKey(user.email()), i});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const SortEntry &a, const SortEntry &b) {
        if (a.isCurrent != b.isCurrent)
            return a.isCurrent;
        if (const int byName = a.name.compare(b.name); byName != 0)
            return byName < 0;
        return a.email.compare(b.email) < 0;
    });
    QList<AppUser> sorted;
    sorted.reserve(users.size());
    for (const SortEntry &entry : entries)
        sorted.append(users[entry.index]);
    return sorted;
}

int compareUsersByName(const AppUser &a, const AppUser &b)
{
    if (const int byName = TurkishAlphabetOrder::compare(a.name(), b.name()); byName != 0)
        return byName;
    return TurkishAlphabetOrder::compare(a.email(), b.email());
}

} // namespace quorvalin
