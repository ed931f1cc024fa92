import QtQuick 2.12
import QtTest 1.2
import Orvane 1.0

TestCase {
    name: "FeedModel"

    FeedModel { id: feed }

    Repeater {
        id: rows
        model: feed
        delegate: Item {
            property string itemTitle: title
            property url itemLink: link
            property var itemPublished: published
            property url itemEnclosure: enclosureUrl
            property int itemDuration: enclosureDuration
        }
    }

    function init() {
        feed.source = ""
        feed.lenient = true
        compare(feed.status, FeedModel.Null)
    }

    function test_readsAFeedFile() {
        feed.source = examplesDir + "blog-rss2.xml"
        tryCompare(feed, "status", FeedModel.Ready)
        compare(feed.title, "Field Notes on Small Software")
        compare(feed.count, 2)
        compare(rows.count, 2)
        compare(rows.itemAt(0).itemTitle, "Why I keep a changelog")
        verify(rows.itemAt(0).itemPublished.getTime() > 0)
        compare(feed.errorString, "")
    }

    function test_podcastRoles() {
        feed.source = examplesDir + "podcast-rss2.xml"
        tryCompare(feed, "status", FeedModel.Ready)
        verify(rows.count > 0)
        verify(rows.itemAt(0).itemEnclosure.toString().length > 0)
        verify(rows.itemAt(0).itemDuration > 0)
    }

    function test_missingFileIsAnError() {
        feed.source = examplesDir + "no-such-feed.xml"
        tryCompare(feed, "status", FeedModel.Error)
        verify(feed.errorString.length > 0)
        compare(feed.title, "")
    }

    function test_notAFeedIsAnError() {
        feed.source = examplesDir + "subscriptions.opml"
        tryCompare(feed, "status", FeedModel.Error)
        verify(feed.errorString.length > 0)
    }
}
