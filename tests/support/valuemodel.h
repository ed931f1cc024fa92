/*
 * Gives the abstract feed model a concrete form whose accessors just return public fields. Each
 * struct stands for one interface, and TestFeed and TestItem hold the others through the model's
 * shared pointer types, so a test fills in the fields and then hands the feed to code that knows
 * only the interfaces. Nothing is checked or derived, so contradictory or null values pass through
 * as they were set.
 */
#ifndef ORVANE_TESTS_VALUEMODEL_H
#define ORVANE_TESTS_VALUEMODEL_H

#include <Orvane/orvane.h>

// Plain value objects behind the abstract model, for tests of what is built on the interfaces
// alone (the dumps, the traversal): every field can be set on its own.
namespace ValueModel {

using namespace Orvane;

struct TestDocument : SpecificDocument
{
    // debugInfo() returns this text, so changing it alters the document's dump and nothing else in
    // the feed.
    QString dump = QStringLiteral("document dump\n");
    // Visits nothing and reports false, whatever visitor is passed.
    bool accept(DocumentVisitor *) override { return false; }
    bool isValid() const override { return true; }
    QString debugInfo() const override { return dump; }
};

struct TestSpecificItem : SpecificItem
{
    bool accept(SpecificItemVisitor *) override { return false; }
};

struct TestPerson : Person
{
    // Independent of the texts: isNull() reports this flag alone, so a person can be null with a
    // name, or not null with no name at all.
    bool null = false;
    QString n, u, e;
    bool isNull() const override { return null; }
    QString name() const override { return n; }
    QString uri() const override { return u; }
    QString email() const override { return e; }
};

struct TestImage : Image
{
    bool null = false;
    QString u, t, l, d;
    unsigned int w = 0, h = 0;
    bool isNull() const override { return null; }
    QString url() const override { return u; }
    QString title() const override { return t; }
    QString link() const override { return l; }
    QString description() const override { return d; }
    unsigned int width() const override { return w; }
    unsigned int height() const override { return h; }
};

struct TestEnclosure : Enclosure
{
    bool null = false;
    QString u, t, ty;
    // 64 bits wide, so sizes above 4 GiB fit.
    qint64 len = 0;
    unsigned int dur = 0;
    bool isNull() const override { return null; }
    QString url() const override { return u; }
    QString title() const override { return t; }
    QString type() const override { return ty; }
    qint64 length() const override { return len; }
    unsigned int duration() const override { return dur; }
};

struct TestCategory : Category
{
    bool null = false;
    QString te, s, l;
    bool isNull() const override { return null; }
    QString term() const override { return te; }
    QString scheme() const override { return s; }
    QString label() const override { return l; }
};

// A multimap, so one key can hold several elements; insert() adds to a key and does not replace.
typedef QMultiMap<QString, QDomElement> Elements;

struct TestItem : Item
{
    // Starts out non-null, so a new item has a specific item until a test resets it.
    SpecificItemPtr specific = SpecificItemPtr(new TestSpecificItem);
    QString i, t, l, d, c, lang, cl, cf, cp;
    time_t published = 0, updated = 0;
    // Unlike the dates, which start at 0, the count starts at -1, so that 0 can be set as a count
    // of its own.
    int comments = -1;
    QList<PersonPtr> people;
    QList<EnclosurePtr> files;
    QList<CategoryPtr> cats;
    Elements extra;
    SpecificItemPtr specificItem() const override { return specific; }
    QString title() const override { return t; }
    QString link() const override { return l; }
    QString description() const override { return d; }
    QString content() const override { return c; }
    time_t datePublished() const override { return published; }
    time_t dateUpdated() const override { return updated; }
    QString id() const override { return i; }
    QList<PersonPtr> authors() const override { return people; }
    QString language() const override { return lang; }
    QList<EnclosurePtr> enclosures() const override { return files; }
    QList<CategoryPtr> categories() const override { return cats; }
    int commentsCount() const override { return comments; }
    QString commentsLink() const override { return cl; }
    QString commentsFeed() const override { return cf; }
    QString commentPostUri() const override { return cp; }
    Elements additionalElements() const override { return extra; }
};

struct TestFeed : Feed
{
    // Present from the start, like the item's specific part; a test that wants the null case calls
    // reset().
    SpecificDocumentPtr document = SpecificDocumentPtr(new TestDocument);
    QString t, l, d, lang, copy;
    QList<ItemPtr> entries;
    QList<PersonPtr> people;
    QList<CategoryPtr> cats;
    // These start null, unlike the document. A feed meant to be complete has to set both, or the
    // traversal lists them as faults.
    ImagePtr img, ico;
    Elements extra;
    SpecificDocumentPtr specificDocument() const override { return document; }
    QList<ItemPtr> items() const override { return entries; }
    QList<CategoryPtr> categories() const override { return cats; }
    QString title() const override { return t; }
    QString link() const override { return l; }
    QString description() const override { return d; }
    ImagePtr image() const override { return img; }
    ImagePtr icon() const override { return ico; }
    QList<PersonPtr> authors() const override { return people; }
    QString language() const override { return lang; }
    QString copyright() const override { return copy; }
    Elements additionalElements() const override { return extra; }
};

} // namespace ValueModel

#endif
