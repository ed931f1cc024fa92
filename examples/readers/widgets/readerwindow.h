#ifndef READERWINDOW_H
#define READERWINDOW_H

#include <Orvane/feedmodel.h>
#include <Orvane/loader.h>
#include <Orvane/subscriptionmodel.h>

#include <QMainWindow>
#include <QPointer>

class QLabel;
class QListView;
class QTextBrowser;
class QTreeView;

// Subscriptions on the left, the selected feed's items in the middle, the selected item's text
// on the right.
class ReaderWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit ReaderWindow(QWidget *parent = nullptr);

    // Reads the subscription list at path; false (with a message in the status bar) if it cannot.
    bool openList(const QString &path);
    // Selects the first feed of the list, and the first item once the feed has loaded.
    void selectFirstFeed();
    // What the window shows, as lines of text: the list, the items and the item's text.
    QString describe() const;

Q_SIGNALS:
    // The selected feed has loaded (or failed to).
    void feedShown();

private:
    void showFeed(const QModelIndex &index);
    void showItem(const QModelIndex &index);
    void finishShowing();
    void loaded(Orvane::Loader *loader, Orvane::FeedPtr feed, Orvane::ErrorCode error);

    QUrl m_listUrl;
    Orvane::SubscriptionModel m_subscriptions;
    Orvane::FeedModel m_items;
    QTreeView *m_subscriptionView;
    QListView *m_itemView;
    QTextBrowser *m_text;
    QLabel *m_status;
    QPointer<Orvane::Loader> m_loader;
    bool m_selectFirstItem = false;
};

#endif
