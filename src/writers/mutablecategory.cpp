/*
 * Holds a category's term, scheme and label in a private object behind plain getters and setters,
 * with no checks on the values.
 */
#include <Orvane/mutablecategory.h>

namespace Orvane {

class MutableCategoryPrivate
{
public:
    QString term;
    QString scheme;
    QString label;
};

MutableCategory::MutableCategory() : d(new MutableCategoryPrivate) {}
MutableCategory::~MutableCategory() = default;

// Only the term decides: a category with a scheme or label alone still counts as null.
bool MutableCategory::isNull() const
{
    return d->term.isEmpty();
}

QString MutableCategory::term() const { return d->term; }
void MutableCategory::setTerm(const QString &term) { d->term = term; }
QString MutableCategory::scheme() const { return d->scheme; }
void MutableCategory::setScheme(const QString &scheme) { d->scheme = scheme; }
QString MutableCategory::label() const { return d->label; }
void MutableCategory::setLabel(const QString &label) { d->label = label; }

} // namespace Orvane
