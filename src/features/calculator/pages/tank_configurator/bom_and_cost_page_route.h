#pragma once

#include <QUrl>

namespace quorvalin {

// Where the bill-of-materials and cost page lives; tests put a stand-in page in its place.
namespace BomAndCostPageRoute {

inline const QUrl kPageUrl{QStringLiteral("qrc:/qt/qml/Quorvalin/features/calculator/pages/bom_and_cost/BomAndCostPage.qml")};

QUrl pageUrl();
// An empty URL brings the real page back.
void setPageUrlForTests(const QUrl &url);

} // namespace BomAndCostPageRoute

} // namespace quorvalin
