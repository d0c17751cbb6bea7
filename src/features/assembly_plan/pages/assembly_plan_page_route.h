#pragma once

#include <QUrl>

namespace quorvalin {

// Opens the plan page as a new route from the orders list's entry card.
namespace AssemblyPlanPageRoute {

inline const QUrl kPageUrl{QStringLiteral("qrc:/qt/qml/Quorvalin/features/assembly_plan/pages/AssemblyPlanPage.qml")};

// Gives the orders list its way to the page.
void install();

} // namespace AssemblyPlanPageRoute

} // namespace quorvalin
