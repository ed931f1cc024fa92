// Bytes through a Loader whose retriever answers at once: a page that is not a feed goes to
// feed discovery, which must stay linear in the page's size and never crash. The same bytes go
// through findFeedLinks(), which must keep the same promises.
#include <Orvane/dataretriever.h>
#include <Orvane/feed.h>
#include <Orvane/feedlinks.h>
#include <Orvane/loader.h>

#include "fuzzsetup.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Answers from within retrieveData(); the loader announces from the event loop.
class ImmediateRetriever : public Orvane::DataRetriever
{
public:
    explicit ImmediateRetriever(const QByteArray &data)
        : m_data(data)
    {
    }

    void retrieveData(const QUrl &) override { emit dataRetrieved(m_data, true); }
    int errorCode() const override { return 0; }
    void abort() override {}

private:
    QByteArray m_data;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    OrvaneFuzz::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QUrl pageUrl(QStringLiteral("http://example.org/blog/index.html"));
    for (const Orvane::FeedLink &link : Orvane::findFeedLinks(bytes, pageUrl)) {
        if (!link.url.isValid()) {
            std::fprintf(stderr, "findFeedLinks() handed out an invalid URL\n");
            std::abort();
        }
    }
    Orvane::Loader *loader = Orvane::Loader::create();
    bool completed = false;
    QObject::connect(loader, &Orvane::Loader::loadingComplete,
                     [&completed](Orvane::Loader *done, const Orvane::FeedPtr &feed, Orvane::ErrorCode error) {
                         // The loader is valid until the end of this emission.
                         volatile int sink = int(done->errorCode()) + int(error) + (feed ? 1 : 0)
                             + done->discoveredFeedURL().toString().size();
                         (void)sink;
                         completed = true;
                     });
    loader->loadFrom(pageUrl, new ImmediateRetriever(bytes));
    if (completed) {
        std::fprintf(stderr, "the load completed inside loadFrom()\n");
        std::abort();
    }
    // The announcement is queued, and the loader and retriever are released with deleteLater().
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!completed) {
        std::fprintf(stderr, "a load answered at once did not complete in the next event loop pass\n");
        std::abort();
    }
    return 0;
}
