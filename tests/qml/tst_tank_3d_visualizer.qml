import QtQuick
import QtTest
import Quorvalin

// The isometric view in a shown window: it draws through its texture node once its image is
// current, follows a new tank, and shows nothing in an area without height.
Item {
    id: rootView
    width: 420
    height: 600

    Component {
        id: viewComponent
        Tank3DVisualizer {
            width: 300
            height: 200
            widthModules: 2
            lengthModules: 2
            heightModules: 2
        }
    }

    TestCase {
        name: "Tank3DVisualizer"
        when: windowShown

        function drawnPixels(item) {
            const image = grabImage(item)
            let drawn = 0
            for (let y = 0; y < image.height; y += 10)
                for (let x = 0; x < image.width; x += 10)
                    if (String(image.pixel(x, y)) !== "#ffffff")
                        ++drawn
            return drawn
        }

        function test_drawsTheTankOnceItsImageIsCurrent() {
            const view = createTemporaryObject(viewComponent, rootView)
            compare(view.marginPercent, 0.05)
            tryVerify(() => view.imageCurrent, 5000)
            verify(drawnPixels(view) > 20, "the tank is drawn")

            view.widthModules = 3.5
            verify(!view.imageCurrent, "a new tank is not current yet")
            tryVerify(() => view.imageCurrent, 5000)
        }

        function test_anAreaWithoutHeightShowsNothing() {
            const view = createTemporaryObject(viewComponent, rootView, { height: 0 })
            verify(!view.imageCurrent)
            view.height = 120
            tryVerify(() => view.imageCurrent, 5000)
        }
    }
}
