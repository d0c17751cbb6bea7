#pragma once

#include <QString>

namespace quorvalin {

// The ordering realms of the database. Everything under companies/{id} (the company document
// included) is the realm "companies/{id}"; every other top-level collection together is the one
// realm "top-level". Commits are numbered and timed per realm (see CloudDatabase::commit); a
// networked backend keys its counters by the same names.
namespace CloudRealm {

QString topLevel();
// The realm of a document path ("companies/c1/offers/o1" -> "companies/c1").
QString of(const QString &documentPath);

} // namespace CloudRealm

} // namespace quorvalin
