#ifndef ORVANE_PARSERCOLLECTIONIMPL_H
#define ORVANE_PARSERCOLLECTIONIMPL_H

#include "abstractparser.h"
#include "documentsource.h"
#include "parsercollection.h"
#include "specificdocument.h"

#include <QHash>
#include <QList>

namespace Orvane {

namespace Internal {
// Where each thread keeps the last outcome of each collection: in the library, so that the
// library and its clients read the same slot.
ORVANE_EXPORT quint64 newParserCollectionId();
ORVANE_EXPORT ErrorCode &threadLastError(quint64 collectionId);
} // namespace Internal

/**
 * The registry behind parserCollection(); clients may build their own, too. It owns every
 * parser and mapper it accepted.
 *
 * parse() may run on several threads at once, each with its own DocumentSource; lastError() is
 * kept per thread, so it tells the outcome of the calling thread's last parse. Register parsers
 * and change mappers before parsing on several threads: those calls are not synchronised with
 * parse().
 */
template <class T>
class ParserCollectionImpl : public ParserCollection<T>
{
public:
    ParserCollectionImpl()
        : m_id(Internal::newParserCollectionId())
    {
    }
    ~ParserCollectionImpl() override
    {
        // The list holds the same pointers as the table, so only the tables are deleted.
        for (AbstractParser *parser : qAsConst(m_parsers))
            delete parser;
        for (Mapper<T> *mapper : qAsConst(m_mappers))
            delete mapper;
    }

    ParserCollectionImpl(const ParserCollectionImpl &) = delete;
    ParserCollectionImpl &operator=(const ParserCollectionImpl &) = delete;

    QSharedPointer<T> parse(const DocumentSource &source, const QString &formatHint = QString()) override
    {
        Internal::threadLastError(m_id) = NoError;

        if (!formatHint.isNull()) {
            AbstractParser *hinted = m_parsers.value(formatHint);
            if (hinted && hinted->accept(source))
                return build(hinted, source);
        }

        for (AbstractParser *parser : qAsConst(m_parserList)) {
            if (parser->accept(source))
                return build(parser, source);
        }

        Internal::threadLastError(m_id) = source.asDomDocument().isNull() ? MalformedXml : NoParserAccepted;
        return QSharedPointer<T>();
    }

    ErrorCode lastError() const override
    {
        // NoError in a thread that has not parsed with this collection yet.
        return Internal::threadLastError(m_id);
    }

    bool registerParser(AbstractParser *parser, Mapper<T> *mapper) override
    {
        const QString format = parser->format();
        if (m_parsers.contains(format))
            return false;
        m_parserList.append(parser);
        m_parsers.insert(format, parser);
        m_mappers.insert(format, mapper);
        return true;
    }

    void changeMapper(const QString &format, Mapper<T> *mapper) override
    {
        m_mappers[format] = mapper;
    }

private:
    QSharedPointer<T> build(AbstractParser *parser, const DocumentSource &source)
    {
        const SpecificDocumentPtr document = parser->parse(source);
        if (!document || !document->isValid()) {
            Internal::threadLastError(m_id) = InvalidDocument;
            return QSharedPointer<T>();
        }
        Mapper<T> *mapper = m_mappers.value(parser->format());
        if (!mapper) {
            // changeMapper() may have installed a null mapper; there is nothing to map with.
            Internal::threadLastError(m_id) = InvalidDocument;
            return QSharedPointer<T>();
        }
        document->setDocumentUrl(QUrl(source.url(), QUrl::TolerantMode));
        return mapper->map(document);
    }

    QHash<QString, AbstractParser *> m_parsers;
    QHash<QString, Mapper<T> *> m_mappers;
    QList<AbstractParser *> m_parserList;
    // Names this collection's per-thread last error (see lastError()).
    const quint64 m_id;
};

} // namespace Orvane

#endif
