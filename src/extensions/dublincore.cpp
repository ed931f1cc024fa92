// Dublin Core elements (http://purl.org/dc/elements/1.1/) and terms (http://purl.org/dc/terms/)
// as element-based families carry them.
#include "extensionreaders_p.h"

#include "../core/elementtext_p.h"

#include <Orvane/constants.h>
#include <Orvane/datetools.h>

namespace Orvane {
namespace Extensions {

namespace {

// Trims before the blank test, so an element holding only spaces or line breaks adds nothing.
// Repeated values are kept: two creators with the same name give two entries.
QStringList texts(const QDomElement &element, const QString &namespaceURI, const QString &localName)
{
    QStringList found;
    for (const QDomElement &child : childElements(element, namespaceURI, localName)) {
        const QString text = elementText(child).trimmed();
        if (!text.isEmpty())
            found.append(text);
    }
    return found;
}

// A category that is just a term. It answers false to isNull() without looking at the term, which
// holds because dublinCoreSubjectCategories() builds it only from subjects that texts() found not
// blank.
class SubjectCategory : public Category
{
public:
    explicit SubjectCategory(const QString &term) : m_term(term) {}

    bool isNull() const override { return false; }
    QString term() const override { return m_term; }
    QString scheme() const override { return QString(); }
    QString label() const override { return QString(); }

private:
    QString m_term;
};

} // namespace

QStringList dublinCoreCreators(const QDomElement &element)
{
    return texts(element, dublinCoreNamespace(), QStringLiteral("creator"));
}

QStringList dublinCoreSubjects(const QDomElement &element)
{
    return texts(element, dublinCoreNamespace(), QStringLiteral("subject"));
}

QList<CategoryPtr> dublinCoreSubjectCategories(const QDomElement &element)
{
    QList<CategoryPtr> categories;
    const QStringList subjects = dublinCoreSubjects(element);
    // Each new object goes straight into a CategoryPtr, so no raw pointer is left to manage here.
    for (const QString &subject : subjects)
        categories.append(CategoryPtr(new SubjectCategory(subject)));
    return categories;
}

QDateTime dublinCoreModified(const QDomElement &element)
{
    // Only the first modified child is read: when it is blank or not a date, a second one is not
    // tried.
    return parseDateTime(childText(element, dublinCoreTermsNamespace(), QStringLiteral("modified")), ISODate);
}

} // namespace Extensions
} // namespace Orvane
