import QtQuick
import QtTest
import Orvane

// Qt 6 imports modules without a version.
TestCase {
    name: "VersionlessImport"

    FeedModel { id: feed }

    function test_loads() {
        feed.source = examplesDir + "blog-rss2.xml"
        tryCompare(feed, "status", FeedModel.Ready)
        compare(feed.count, 2)
    }
}
