import QtQuick
import Quorvalin

// The prices of the services: labour, electricity, transport and assembly.
PriceParametersPageFrame {
    id: page

    objectName: "servicesPage"
    titleKey: "services_title"
    controller: ServicesController {
        objectName: "servicesController"
        view: page
    }
}
