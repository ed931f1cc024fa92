#ifndef ORVANE_TESTS_WARNINGCOUNTER_H
#define ORVANE_TESTS_WARNINGCOUNTER_H

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects the warnings written while it lives, so a test can say exactly how many there were.
class WarningCounter
{
public:
    WarningCounter()
    {
        s_messages.clear();
        m_previous = qInstallMessageHandler(&WarningCounter::handle);
    }
    ~WarningCounter() { qInstallMessageHandler(m_previous); }

    int count() const { return s_messages.size(); }
    QStringList messages() const { return s_messages; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type == QtWarningMsg)
            s_messages.append(message);
    }

    QtMessageHandler m_previous;
    static inline QStringList s_messages;
};

#endif
