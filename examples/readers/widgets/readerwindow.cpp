/*
 * Drives a feed reader window through its selections: a new current subscription loads its feed
 * into the item model, and a new current item fills the text pane with its sanitised HTML.
 * openList() comes first, since it sets the URL that relative feed addresses are resolved against.
 * Local files are parsed inside the selection call, other URLs through an asynchronous loader, and
 * both ways end in finishShowing().
 */
#include "readerwindow.h"

#include <Orvane/documentsource.h>
#include <Orvane/network/retriever.h>
#include <Orvane/opml.h>
#include <Orvane/parsercollection.h>
#include <Orvane/safehtml.h>
#include <Orvane/texttools.h>

#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTreeView>

ReaderWindow::ReaderWindow(QWidget *parent)
    : QMainWindow(parent),
      m_subscriptionView(new QTreeView),
      m_itemView(new QListView),
      m_text(new QTextBrowser),
      m_status(new QLabel)
{
    setWindowTitle(QStringLiteral("Orvane reader"));
    m_subscriptionView->setObjectName(QStringLiteral("subscriptions"));
    m_subscriptionView->setHeaderHidden(true);
    m_subscriptionView->setModel(&m_subscriptions);
    m_itemView->setObjectName(QStringLiteral("items"));
    m_itemView->setModel(&m_items);
    m_text->setObjectName(QStringLiteral("itemText"));
    m_text->setOpenExternalLinks(false);
    m_status->setObjectName(QStringLiteral("status"));
    statusBar()->addWidget(m_status);

    auto *splitter = new QSplitter;
    splitter->addWidget(m_subscriptionView);
    splitter->addWidget(m_itemView);
    splitter->addWidget(m_text);
    splitter->setSizes({200, 300, 400});
    setCentralWidget(splitter);
    resize(960, 540);

    // setModel() gives a view a new selection model, so these connections must come after it and
    // would be lost if another model were set.
    connect(m_subscriptionView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { showFeed(current); });
    connect(m_itemView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { showItem(current); });
}

bool ReaderWindow::openList(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_status->setText(tr("Cannot open %1: %2").arg(path, file.errorString()));
        return false;
    }
    m_listUrl = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    Orvane::DocumentSource source(file.readAll(), m_listUrl.toString());
    source.setLenient(true);
    const Orvane::Opml::Document list = Orvane::Opml::Document::read(source);
    if (!list.isValid()) {
        m_status->setText(tr("%1 is %2").arg(path, list.errorString()));
        return false;
    }
    m_subscriptions.setDocument(list);
    m_subscriptionView->expandAll();
    m_status->setText(list.title());
    return true;
}

void ReaderWindow::selectFirstFeed()
{
    // Depth first, the first outline that names a feed.
    QList<QModelIndex> pending{QModelIndex()};
    while (!pending.isEmpty()) {
        const QModelIndex parent = pending.takeFirst();
        for (int row = 0; row < m_subscriptions.rowCount(parent); ++row) {
            const QModelIndex index = m_subscriptions.index(row, 0, parent);
            if (!index.data(Orvane::SubscriptionModel::IsFolderRole).toBool()) {
                // Set before the selection moves: setCurrentIndex() runs showFeed() at once, and
                // for a local file finishShowing() has used the flag before the call returns.
                m_selectFirstItem = true;
                m_subscriptionView->setCurrentIndex(index);
                return;
            }
            // Only folders get here, so row equals the number already inserted from this parent:
            // folders A, B and C go in at 0, 1 and 2, ahead of older entries and in document
            // order.
            pending.insert(row, index);
        }
    }
}

void ReaderWindow::showFeed(const QModelIndex &index)
{
    const QUrl feedUrl = m_listUrl.resolved(index.data(Orvane::SubscriptionModel::XmlUrlRole).toUrl());
    if (feedUrl.isEmpty())
        return;
    // loaded() does not check which loader reports, so the previous load is stopped first. The
    // QPointer turns null when its loader is destroyed, so abort() is not called on a dead one.
    if (m_loader)
        m_loader->abort();
    m_text->clear();
    if (feedUrl.isLocalFile()) {
        // A local file is read at once; only the web needs a loader and a retriever.
        QFile file(feedUrl.toLocalFile());
        if (!file.open(QIODevice::ReadOnly)) {
            m_status->setText(tr("Cannot open %1: %2").arg(file.fileName(), file.errorString()));
            finishShowing();
            return;
        }
        Orvane::DocumentSource source(file.readAll(), feedUrl.toString());
        source.setLenient(true);
        const Orvane::FeedPtr feed = Orvane::parse(source);
        m_items.setFeed(feed);
        m_status->setText(feed ? Orvane::htmlToPlainText(feed->title()) : tr("%1 is not a feed").arg(file.fileName()));
        finishShowing();
        return;
    }
    m_status->setText(tr("Loading %1").arg(feedUrl.toString()));
    m_loader = Orvane::Loader::create(this, &ReaderWindow::loaded);
    m_loader->setLenient(true);
    m_loader->loadFrom(feedUrl, new Orvane::Network::Retriever);
}

void ReaderWindow::loaded(Orvane::Loader *loader, Orvane::FeedPtr feed, Orvane::ErrorCode error)
{
    if (error == Orvane::NoError) {
        m_items.setFeed(feed);
        m_status->setText(Orvane::htmlToPlainText(feed->title()));
    } else {
        m_items.setFeed(Orvane::FeedPtr());
        m_status->setText(error == Orvane::RetrieverFailed ? loader->retrieverErrorString() : Orvane::errorString(error));
    }
    finishShowing();
}

void ReaderWindow::finishShowing()
{
    // The selection comes before the signal: it runs showItem() synchronously, so a feedShown()
    // slot finds the text in place. The flag is cleared even when the feed failed or has no items,
    // so it cannot act on a later feed.
    if (m_selectFirstItem && m_items.rowCount() > 0)
        m_itemView->setCurrentIndex(m_items.index(0));
    m_selectFirstItem = false;
    Q_EMIT feedShown();
}

void ReaderWindow::showItem(const QModelIndex &index)
{
    const Orvane::ItemPtr item = m_items.item(index.row());
    if (!item) {
        m_text->clear();
        return;
    }
    // A feed's markup is a stranger's: only what the sanitiser allows is shown, with its links
    // made absolute against the item's base.
    const QString title = index.data(Orvane::FeedModel::TitleRole).toString();
    const QString body = Orvane::sanitizeHtml(index.data(Orvane::FeedModel::ContentRole).toString(), item->baseUrl());
    // The two-argument arg() fills both places in one pass. Chained calls would also replace a %2
    // that stands in the title itself, putting the body inside the heading.
    m_text->setHtml(QStringLiteral("<h2>%1</h2>%2").arg(title.toHtmlEscaped(), body));
}

QString ReaderWindow::describe() const
{
    QStringList lines;
    QList<QPair<QModelIndex, int>> pending{{QModelIndex(), 0}};
    while (!pending.isEmpty()) {
        const auto [parent, depth] = pending.takeLast();
        // Rows are pushed last to first because takeLast() pops the newest entry; row 0 and
        // everything below it is thus listed before row 1.
        for (int row = m_subscriptions.rowCount(parent) - 1; row >= 0; --row)
            pending.append({m_subscriptions.index(row, 0, parent), depth + 1});
        // The invisible root has depth 0 and gets no line; a top-level outline has depth 1 and no
        // indent, one inside a folder has depth 2 and two spaces.
        if (parent.isValid())
            lines.append(QStringLiteral("subscription: ") + QString(2 * (depth - 1), QLatin1Char(' ')) + parent.data().toString());
    }
    for (int row = 0; row < m_items.rowCount(); ++row)
        lines.append(QStringLiteral("item: ") + m_items.index(row).data().toString());
    lines.append(QStringLiteral("current item: ") + m_itemView->currentIndex().data().toString());
    lines.append(QStringLiteral("text: ") + m_text->toPlainText().simplified());
    lines.append(QStringLiteral("status: ") + m_status->text());
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
