/*
 * Shows the outlines of an OPML document as a one-column tree model. setDocument() copies the
 * outlines into a tree of nodes, and each model index carries a pointer to its node, from which
 * outline(), parent(), rowCount() and data() work. The nodes live until the next setDocument(),
 * which replaces them all within a model reset.
 */
#include <Orvane/subscriptionmodel.h>

#include <QUrl>

#include <memory>
#include <vector>

namespace Orvane {

namespace {

// Each node is owned by its parent's children and knows its own position there. The unique_ptr
// keeps its address fixed while the vector grows, which the parent pointers and model indexes
// depend on.
struct Node
{
    Opml::Outline outline;
    Node *parent = nullptr;
    int row = 0;
    std::vector<std::unique_ptr<Node>> children;
};

// The tree of nodes for outlines, built level by level without recursion.
void buildChildren(Node *root, const QList<Opml::Outline> &outlines)
{
    // Lists still to be turned into nodes, each with the node they go under. The order they are
    // taken in does not matter, since each list fills only its own parent.
    std::vector<std::pair<Node *, QList<Opml::Outline>>> pending{{root, outlines}};
    while (!pending.empty()) {
        auto [parent, list] = std::move(pending.back());
        pending.pop_back();
        for (const Opml::Outline &outline : list) {
            auto node = std::make_unique<Node>();
            node->outline = outline;
            node->parent = parent;
            // Taken before the push below, so the first child gets 0.
            node->row = static_cast<int>(parent->children.size());
            // The pointer stays good after the move below, which passes on ownership and leaves
            // the node where it is.
            if (!outline.children().isEmpty())
                pending.emplace_back(node.get(), outline.children());
            parent->children.push_back(std::move(node));
        }
    }
}

} // namespace

class SubscriptionModelPrivate
{
public:
    Opml::Document document;
    // Stands above the top-level outlines and is never given an index of its own; an invalid index
    // means this node.
    Node root;

    Node *node(const QModelIndex &index) const
    {
        return index.isValid() ? static_cast<Node *>(index.internalPointer()) : const_cast<Node *>(&root);
    }
};

SubscriptionModel::SubscriptionModel(QObject *parent)
    : QAbstractItemModel(parent), d(new SubscriptionModelPrivate)
{
}

SubscriptionModel::~SubscriptionModel() = default;

Opml::Document SubscriptionModel::document() const
{
    return d->document;
}

void SubscriptionModel::setDocument(const Opml::Document &document)
{
    // Clearing the root deletes the nodes that existing indexes point to, so it has to happen
    // inside the reset, which tells views to drop those indexes.
    beginResetModel();
    d->document = document;
    d->root.children.clear();
    buildChildren(&d->root, document.outlines());
    endResetModel();
}

Opml::Outline SubscriptionModel::outline(const QModelIndex &index) const
{
    return index.isValid() ? d->node(index)->outline : Opml::Outline();
}

QModelIndex SubscriptionModel::index(int row, int column, const QModelIndex &parent) const
{
    const Node *parentNode = d->node(parent);
    if (column != 0 || row < 0 || row >= static_cast<int>(parentNode->children.size()))
        return QModelIndex();
    return createIndex(row, 0, parentNode->children[static_cast<size_t>(row)].get());
}

QModelIndex SubscriptionModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return QModelIndex();
    const Node *parentNode = d->node(child)->parent;
    // Top-level nodes report no parent, which keeps the root hidden from views.
    if (parentNode == &d->root)
        return QModelIndex();
    return createIndex(parentNode->row, 0, const_cast<Node *>(parentNode));
}

int SubscriptionModel::rowCount(const QModelIndex &parent) const
{
    // Only column 0 has children. The invalid index has column -1 and passes, giving the top-level
    // count.
    if (parent.column() > 0)
        return 0;
    return static_cast<int>(d->node(parent)->children.size());
}

int SubscriptionModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant SubscriptionModel::data(const QModelIndex &index, int role) const
{
    // Without this, an invalid index would be answered from the root's empty outline.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const Opml::Outline &outline = d->node(index)->outline;
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return outline.displayName();
    case XmlUrlRole:
        // A folder gets an empty URL here; IsFolderRole is true for whatever is not a feed.
        return outline.isFeed() ? QUrl(outline.xmlUrl()) : QUrl();
    case HtmlUrlRole:
        return QUrl(outline.htmlUrl());
    case TypeRole:
        return outline.type();
    case DescriptionRole:
        return outline.description();
    case CategoriesRole:
        return outline.categories();
    case IsFolderRole:
        return !outline.isFeed();
    case OutlineRole:
        return QVariant::fromValue(outline);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> SubscriptionModel::roleNames() const
{
    return {{NameRole, "name"},
            {XmlUrlRole, "xmlUrl"},
            {HtmlUrlRole, "htmlUrl"},
            {TypeRole, "type"},
            {DescriptionRole, "description"},
            {CategoriesRole, "categories"},
            {IsFolderRole, "isFolder"},
            {OutlineRole, "outline"}};
}

} // namespace Orvane
