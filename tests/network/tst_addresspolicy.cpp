/*
 * Checks how host addresses are sorted into kinds, how the text of a URL host is read as a literal
 * address, and what refusal text each kind gets. The tables lean on the edges of ranges and on
 * unusual number formats, where a wrong mask or a lenient reader would let an internal address
 * pass as public or as a name. Each stage is tested by itself; no row resolves a name or opens a
 * connection.
 */
#include "network/addresspolicy_p.h"

#include <QtTest>

using Orvane::Network::AddressKind;
using Orvane::Network::addressKind;
using Orvane::Network::literalAddress;
using Orvane::Network::refusal;

// Qt Test keeps column values in QVariant, so the enum must be a known metatype before it can be a
// column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(AddressKind)

class tst_AddressPolicy : public QObject
{
    Q_OBJECT

private slots:
    void kinds_data();
    void kinds();
    void spellings_data();
    void spellings();
    void refusals();
};

void tst_AddressPolicy::kinds_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<AddressKind>("kind");

    const struct
    {
        const char *address;
        AddressKind kind;
    } rows[] = {
        {"93.184.216.34", AddressKind::Public},
        {"8.8.8.8", AddressKind::Public},
        {"0.0.0.0", AddressKind::Unspecified},
        {"0.1.2.3", AddressKind::Reserved},
        {"10.0.0.5", AddressKind::Private},
        {"100.64.0.1", AddressKind::Reserved},
        {"100.127.255.255", AddressKind::Reserved},
        {"100.128.0.1", AddressKind::Public},
        {"127.0.0.1", AddressKind::Loopback},
        {"127.255.255.254", AddressKind::Loopback},
        {"169.254.169.254", AddressKind::LinkLocal},
        {"172.15.255.255", AddressKind::Public},
        {"172.16.0.1", AddressKind::Private},
        {"172.31.255.255", AddressKind::Private},
        {"172.32.0.1", AddressKind::Public},
        {"192.0.0.8", AddressKind::Reserved},
        {"192.0.2.1", AddressKind::Reserved},
        {"192.168.1.1", AddressKind::Private},
        {"198.18.0.1", AddressKind::Reserved},
        {"198.19.255.255", AddressKind::Reserved},
        {"198.20.0.1", AddressKind::Public},
        {"198.51.100.7", AddressKind::Reserved},
        {"203.0.113.9", AddressKind::Reserved},
        {"224.0.0.1", AddressKind::Multicast},
        {"239.255.255.250", AddressKind::Multicast},
        {"240.0.0.1", AddressKind::Reserved},
        {"255.255.255.255", AddressKind::Reserved},
        {"2606:2800:220:1:248:1893:25c8:1946", AddressKind::Public},
        {"::", AddressKind::Unspecified},
        {"::1", AddressKind::Loopback},
        {"::ffff:127.0.0.1", AddressKind::Loopback},
        {"::ffff:169.254.169.254", AddressKind::LinkLocal},
        {"::ffff:10.1.2.3", AddressKind::Private},
        {"::ffff:93.184.216.34", AddressKind::Public},
        {"::127.0.0.1", AddressKind::Reserved},
        {"64:ff9b::7f00:1", AddressKind::Reserved},
        {"64:ff9b::5db8:d822", AddressKind::Reserved},
        {"100::1", AddressKind::Reserved},
        {"2001::1", AddressKind::Reserved},
        {"2001:db8::1", AddressKind::Reserved},
        {"2002:7f00:1::1", AddressKind::Loopback},
        {"2002:5db8:d822::1", AddressKind::Public},
        {"fc00::1", AddressKind::Private},
        {"fd12:3456::1", AddressKind::Private},
        {"fe80::1", AddressKind::LinkLocal},
        {"febf::1", AddressKind::LinkLocal},
        {"fec0::1", AddressKind::Private},
        {"ff02::1", AddressKind::Multicast},
        {"4000::1", AddressKind::Reserved},
    };
    for (const auto &row : rows)
        QTest::newRow(row.address) << QString::fromLatin1(row.address) << row.kind;
}

void tst_AddressPolicy::kinds()
{
    QFETCH(QString, address);
    QFETCH(AddressKind, kind);
    const QHostAddress parsed(address);
    // Without this, a mistyped row would classify a null address instead of the one it shows.
    QVERIFY(!parsed.isNull());
    QCOMPARE(addressKind(parsed), kind);
}

// Every way a URL host can name 127.0.0.1 (or another address) without being a name.
void tst_AddressPolicy::spellings_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("address");

    // One to four parts are read, and the last fills the bytes that remain: in 169.254.43518 it
    // gives 169 * 256 + 254, so the address ends in 169.254. A leading 0x means hexadecimal and a
    // leading 0 octal, which is why 0177 is 127 and 08 is no number. 4294967296 is one more than
    // 32 bits hold. An empty address column means that the host must not be read as a literal.
    const struct
    {
        const char *host;
        const char *address;
    } rows[] = {
        {"127.0.0.1", "127.0.0.1"},
        {"2130706433", "127.0.0.1"},
        {"0x7f000001", "127.0.0.1"},
        {"0x7f.1", "127.0.0.1"},
        {"0X7F.0.0.1", "127.0.0.1"},
        {"0177.0.0.1", "127.0.0.1"},
        {"017700000001", "127.0.0.1"},
        {"127.1", "127.0.0.1"},
        {"127.0.1", "127.0.0.1"},
        {"127.0.0.0x1", "127.0.0.1"},
        {"0", "0.0.0.0"},
        {"127.0.0.1.", "127.0.0.1"},
        {"169.254.43518", "169.254.169.254"},
        {"::1", "::1"},
        {"[::1]", "::1"},
        {"::ffff:127.0.0.1", "::ffff:127.0.0.1"},
        {"::ffff:7f00:1", "::ffff:127.0.0.1"},
        {"0:0:0:0:0:0:0:1", "::1"},
        // Names, and numbers that are no address
        {"localhost", ""},
        {"feeds.example", ""},
        {"127.0.0.1.nip.io", ""},
        {"1.2.3.4.5", ""},
        {"256.0.0.1", ""},

        {"0x", ""},
        {"08.0.0.1", ""},
        {"4294967296", ""},
        {"-1", ""},
        {"+127.0.0.1", ""},
        {"1..1", ""},
        {"", ""},
    };
    // The host doubles as the row's name, so the empty one needs a substitute to be recognisable
    // in the output.
    for (const auto &row : rows)
        QTest::newRow(*row.host ? row.host : "(empty)") << QString::fromLatin1(row.host) << QString::fromLatin1(row.address);
}

void tst_AddressPolicy::spellings()
{
    QFETCH(QString, host);
    QFETCH(QString, address);
    const QHostAddress literal = literalAddress(host);
    // Kept apart from the comparison so that a failure prints the address that was wrongly read
    // from the host.
    if (address.isEmpty())
        QVERIFY2(literal.isNull(), qPrintable(literal.toString()));
    else
        QCOMPARE(literal, QHostAddress(address));
}

void tst_AddressPolicy::refusals()
{
    QCOMPARE(refusal(AddressKind::Loopback), QStringLiteral("refused: loopback address"));
    QCOMPARE(refusal(AddressKind::LinkLocal), QStringLiteral("refused: link-local address"));
    // Null, not merely empty, is the sign that nothing is refused.
    QVERIFY(refusal(AddressKind::Public).isNull());
    // For these kinds only the prefix is fixed, so the rest of their wording may change without
    // breaking the test.
    for (const AddressKind kind : {AddressKind::Private, AddressKind::Multicast, AddressKind::Unspecified, AddressKind::Reserved})
        QVERIFY(refusal(kind).startsWith(QLatin1String("refused: ")));
}

QTEST_GUILESS_MAIN(tst_AddressPolicy)
#include "tst_addresspolicy.moc"
