import QtQuick 2.12
import QtQuick.Window 2.12
import Orvane 1.0

// The feeds of a subscription list on the left, the items of the selected one in the middle,
// the selected item's text on the right.
Window {
    id: window
    width: 960
    height: 540
    visible: true
    title: feedModel.title.length > 0 ? feedModel.title + " \u2014 Orvane reader" : "Orvane reader"

    property int currentFeed: 0

    FeedModel {
        id: feedModel
        objectName: "feedModel"
        source: subscriptions.length > 0 ? subscriptions[window.currentFeed].url : ""
    }

    Row {
        anchors.fill: parent

        ListView {
            id: feedList
            objectName: "feedList"
            width: 220
            height: parent.height
            model: subscriptions
            currentIndex: window.currentFeed
            highlight: Rectangle { color: "#dde6f0" }
            delegate: Text {
                width: feedList.width
                padding: 8
                text: modelData.name
                elide: Text.ElideRight
                MouseArea {
                    anchors.fill: parent
                    onClicked: window.currentFeed = index
                }
            }
        }

        ListView {
            id: itemList
            objectName: "itemList"
            width: 320
            height: parent.height
            clip: true
            model: feedModel
            highlight: Rectangle { color: "#eef2e6" }
            delegate: Item {
                width: itemList.width
                height: lines.height + 16
                property string itemTitle: title
                property string itemSummary: summary
                Column {
                    id: lines
                    x: 8
                    y: 8
                    width: parent.width - 16
                    Text { width: parent.width; text: title; font.bold: true; elide: Text.ElideRight }
                    Text { width: parent.width; text: summary; elide: Text.ElideRight; color: "#555" }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: itemList.currentIndex = index
                }
            }
        }

        Flickable {
            width: parent.width - feedList.width - itemList.width
            height: parent.height
            contentHeight: itemText.height
            clip: true
            Text {
                id: itemText
                objectName: "itemText"
                width: parent.width
                padding: 12
                wrapMode: Text.Wrap
                // Plain text: the feed's markup is a stranger's and is not rendered.
                textFormat: Text.PlainText
                text: itemList.currentItem
                      ? itemList.currentItem.itemTitle + "\n\n" + itemList.currentItem.itemSummary : ""
            }
        }
    }
}
