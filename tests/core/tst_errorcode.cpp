/*
 * Checks that error codes can be turned into names and sentences, and that the types passed
 * through queued signals are registered. namedByTheMetaObject() compares each row with the enum's
 * meta-object in both directions and with errorString(). unknownCode() covers a value that has no
 * enumerator.
 */
#include <Orvane/feed.h>

#include <QMetaEnum>
#include <QSet>
#include <QtTest>

using namespace Orvane;

namespace {

// Looks a type up by its spelled-out name at run time, with the call that the Qt major release in
// use provides. A name that is not registered gives 0, the id of the unknown type.
int typeIdByName(const char *name)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QMetaType::fromName(name).id();
#else
    return QMetaType::type(name);
#endif
}

} // namespace

class tst_ErrorCode : public QObject
{
    Q_OBJECT

private slots:
    void namedByTheMetaObject_data();
    void namedByTheMetaObject();
    void unknownCode();
};

// The sentences are compared word for word, so rewording one in the library means changing its row
// here.
void tst_ErrorCode::namedByTheMetaObject_data()
{
    QTest::addColumn<ErrorCode>("code");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("sentence");

    QTest::newRow("0") << NoError << QByteArray("NoError") << QStringLiteral("The feed was read without error.");
    QTest::newRow("1") << Aborted << QByteArray("Aborted") << QStringLiteral("The load was aborted before it finished.");
    QTest::newRow("5") << RetrieverFailed << QByteArray("RetrieverFailed")
                       << QStringLiteral("The document could not be retrieved.");
    QTest::newRow("6") << MalformedXml << QByteArray("MalformedXml")
                       << QStringLiteral("The document is not well-formed XML, or it breaks one of the limits on markup.");
    QTest::newRow("7") << NoParserAccepted << QByteArray("NoParserAccepted")
                       << QStringLiteral("The document is XML, but not a feed of any known format.");
    QTest::newRow("8") << InvalidDocument << QByteArray("InvalidDocument")
                       << QStringLiteral("The document has the shape of a feed but holds no usable feed.");
}

void tst_ErrorCode::namedByTheMetaObject()
{
    QFETCH(ErrorCode, code);
    QFETCH(QByteArray, name);
    QFETCH(QString, sentence);

    const QMetaEnum meta = QMetaEnum::fromType<ErrorCode>();
    // The scope shows that the enum is exposed by the namespace itself and not by a class.
    QCOMPARE(QByteArray(meta.scope()), QByteArray("Orvane"));
    QCOMPARE(QByteArray(meta.valueToKey(code)), name);
    QCOMPARE(meta.keyToValue(name.constData()), int(code));
    QCOMPARE(errorString(code), sentence);
    // The name the queued connections of loadingComplete look the type up by.
    QCOMPARE(typeIdByName("Orvane::ErrorCode"), qMetaTypeId<ErrorCode>());
    QCOMPARE(typeIdByName("Orvane::FeedPtr"), qMetaTypeId<FeedPtr>());
}

void tst_ErrorCode::unknownCode()
{
    // The reserved values name nothing.
    QCOMPARE(QMetaEnum::fromType<ErrorCode>().valueToKey(3), nullptr);
    // A value without a name still gets a sentence, which carries the number.
    QCOMPARE(errorString(ErrorCode(3)), QStringLiteral("Unknown error code 3."));
}

QTEST_GUILESS_MAIN(tst_ErrorCode)
#include "tst_errorcode.moc"
