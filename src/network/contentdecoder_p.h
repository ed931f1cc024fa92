#ifndef ORVANE_NETWORK_CONTENTDECODER_P_H
#define ORVANE_NETWORK_CONTENTDECODER_P_H

#include "network/autotest_p.h"

#include <QByteArray>
#include <QScopedPointer>
#include <QString>

namespace Orvane {
namespace Network {

/**
 * Undoes a Content-Encoding as the body arrives: identity, gzip (members one after another
 * included) or deflate (zlib-wrapped, or raw as some servers send it). The decoded size is
 * bounded while inflating, so a small body that inflates to gigabytes stops at the cap.
 */
class ORVANE_NETWORK_AUTOTEST_EXPORT ContentDecoder
{
public:
    enum Result { Ok, TooLarge, Corrupt };

    /// encoding as in the header (any case; empty or "identity" for none). maxSize 0: no cap.
    ContentDecoder(const QByteArray &encoding, qint64 maxSize);
    ~ContentDecoder();

    /// False when the encoding is not one this decoder knows.
    bool isSupported() const;
    /// Decodes size more bytes, appending to out.
    Result write(const char *data, qint64 size, QByteArray *out);
    /// True when the encoded stream ended where it should (or the body was empty), false when it was cut off.
    bool isComplete() const;

private:
    Q_DISABLE_COPY(ContentDecoder)
    struct Inflater;
    enum Kind { Identity, Gzip, Deflate, Unsupported };

    Result append(const char *data, qint64 size, QByteArray *out);
    Result inflate(const char *data, qint64 size, QByteArray *out);

    Kind m_kind = Identity;
    qint64 m_maxSize = 0;
    qint64 m_written = 0;
    bool m_received = false;
    QScopedPointer<Inflater> m_inflater;
};

} // namespace Network
} // namespace Orvane

#endif
