#pragma once

#include "platform/cloud/cloud_document_snapshot.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace quorvalin::bench {

// The customer and tank of sample record i of a large company, as offers and orders both hold
// them: many customers, one city, the same tank.
template <typename Fields>
void fillRepositorySampleFields(Fields &fields, int i)
{
    fields.customerTitle = QStringLiteral("Müşteri %1 Su Deposu Ltd. Şti.").arg(i);
    fields.city = QStringLiteral("İzmir");
    fields.contactName = QStringLiteral("Ayşe Yılmaz");
    fields.aFull = 4;
    fields.bFull = 3;
    fields.hFull = 2;
    fields.volume = 26.4;
    fields.material = QStringLiteral("Pregalvanized Steel");
    fields.specialNotes = QStringLiteral("Teslimat Haziran başında; nakliye müşteriye ait.");
    fields.createdByUserId = QStringLiteral("user-%1").arg(i % 7);
    fields.visibleToUserIds = {QStringLiteral("user-1"), QStringLiteral("user-2")};
}

// The documents of a company of that many records of one kind, newest first as a list query
// answers them; made once per kind and size and kept for the program's life, since a hundred
// thousand take a while to make.
inline const std::vector<CloudDocumentSnapshot> &repositorySampleDocuments(const QString &kind, int count,
                                                                          const std::function<CloudDocumentSnapshot(int)> &makeDocument)
{
    static std::map<std::pair<QString, int>, std::vector<CloudDocumentSnapshot>> made;
    std::vector<CloudDocumentSnapshot> &documents = made[{kind, count}];
    if (documents.empty()) {
        documents.reserve(size_t(count));
        for (int i = count - 1; i >= 0; --i)
            documents.push_back(makeDocument(i));
    }
    return documents;
}

} // namespace quorvalin::bench
