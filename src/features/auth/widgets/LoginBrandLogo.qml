import QtQuick
import Quorvalin

// The product logo of the sign-in page; the splash shows it above the product name.
AppBrandIcon {
    objectName: "loginBrandLogo"
    size: 88
}
